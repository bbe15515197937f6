#pragma once
// "A/C Closure Form -S.B. 7A" (FrmPrClosure): the accounts of the chosen
// schemes closed in a range of dates (of one subscriber or all) listed for
// the user to tick; Ok prints the SB-7A form of each ticked account. The
// list is read again only when a selection control is left with a value
// other than the one last remembered for it, and a row still listed keeps
// its tick, so a date typed just before Ok loses none.

#include <letters/closure_list.h>

#include <QWidget>

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets
namespace kd::ui {
class EntryGrid;
struct RptLayoutChoice;
}  // namespace kd::ui

namespace kd::letters {

inline constexpr const char* kClosureFormName = "FrmPrClosure";
inline constexpr const char* kClosureTick = "Print";

class FrmPrClosure : public QWidget {
    Q_OBJECT
public:
    explicit FrmPrClosure(QWidget* parent = nullptr);
    ~FrmPrClosure() override;

    // Reads the list again when a selection changed since it was last read.
    void FillGrid();
    // The rows listed now, in list order.
    const std::vector<ClosureRow>& listed() const { return rows_; }

    ui::EntryGrid* grid() const { return grid_; }
    QCheckBox* schemeBox(ClosureScheme s) const { return checks_[static_cast<std::size_t>(s)]; }
    widgets::DateBox* dateFrom() const { return from_; }
    widgets::DateBox* dateUpto() const { return upto_; }
    widgets::QDBCombo* subscriber() const { return subscriber_; }
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetSubscriberCombo();
    // A selection control was left: notes whether it changed, then rebuilds.
    void controlLeft(QObject* control);
    void cmdOk_Click();
    ClosureFilter currentFilter() const;
    std::int32_t chosenSubscriber() const;

    std::array<QCheckBox*, kClosureSchemeCount> checks_{};
    widgets::DateBox* from_ = nullptr;
    widgets::DateBox* upto_ = nullptr;
    widgets::QDBCombo* subscriber_ = nullptr;
    ui::EntryGrid* grid_ = nullptr;

    // What each control held when last left.
    bool changed_ = false;
    std::array<bool, kClosureSchemeCount> rememberedSchemes_{};
    std::string rememberedFrom_, rememberedUpto_;
    std::int32_t rememberedSubscriber_ = 0;

    std::vector<ClosureRow> rows_;
    std::unique_ptr<ui::RptLayoutChoice> layout_;
};

// Opens a new window in the main window (the menu's "A/C Closure Form SB-7A").
void openFrmPrClosure();

}  // namespace kd::letters
