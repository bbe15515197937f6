#pragma once
// The RD month-wise status window (frmPrRDMWSts): the user narrows the
// agency's RD accounts by holder, family, city and locality or branch and
// account, by transaction dates and two ticks, ticks accounts in the list and
// prints their ledger -- through the period-wise status report (Old Reports)
// or the ledger print (New Reports). Opened for ledger cards it hides the
// dates and the Old/New choice and its OK prints the ticked accounts' cards.

// moc cannot read the C++20 library headers these pull in; it needs only the names.
#ifndef Q_MOC_RUN
#include <quillon/rpt_ids.h>
#include <quillon/rpt_iprint.h>
#endif

#include <ui/form_wiring.h>
#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets
namespace kd::ui {
class EntryGrid;
class RptEngine;
}  // namespace kd::ui
namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::rd {

class frmPrRDMWSts : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Ledger, LedgerCard };

    // `engine` nullptr: the program's report engine.
    explicit frmPrRDMWSts(Mode mode = Mode::Ledger, std::shared_ptr<ui::RptEngine> engine = nullptr,
                          QWidget* parent = nullptr);
    ~frmPrRDMWSts() override;

    Mode mode() const { return mode_; }
    ui::EntryGrid* grid() const { return grid_; }
    // Rebuilds the list from the panel; the ticks of accounts still listed stay.
    void FillGrid();
    // The ticked accounts' RD_IdNo, in list order.
    std::vector<std::int32_t> tickedAccounts() const;

public slots:
    void cmdOk_Click();
    void cmDLdgCard_Click();
    void cmdPrintSetup_Click();
    void cmdRptDef_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void build();
    void connectControls();
    void comboLeft(widgets::QDBCombo* combo);
    void dateLeft(widgets::DateBox* box);
    void setAccountSource();
    void tickAll(bool ticked);
    std::uint8_t grouping() const;
    ui::RptEngine* engine() const;
    // The described controls by name.
    widgets::QDBCombo* combo(const char* name) const;
    std::int32_t code(const char* combo) const;  // its code, -1 when none
    widgets::DateBox* dateBox(const char* name) const;
    QPushButton* button(const char* name) const;
    QCheckBox* tick(const char* name) const;
    QString chosen(const char* group) const;  // the code of the option chosen

    Mode mode_;
    std::shared_ptr<ui::RptEngine> engine_;
    ui::FormFields fields_;
    ui::EntryGrid* grid_ = nullptr;

    ui::LeftFilters left_;  // the codes and dates the list was last built with
    // The period-wise status layout: Define Rpt.'s choice holds for the window.
    quillon::clsRptID statusId_;
    quillon::clsRptPrintParams printParams_;
    bool bUseDefault_ = true;
};

// Opens a new window for the menu call ("LedgerCard": ledger cards).
void openRDMonthWiseStatus(const shell::FormCall& call);

}  // namespace kd::schemes::rd
