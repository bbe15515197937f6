#pragma once
// frmPPFFinYrDtl: the financial years of one PPF account, kept by hand. An
// old account is taken over without its whole history by forcing the
// closing balance of a past year (with the loan balance of that moment):
// the ledger is recalculated from that year and keeps the forced balance.
// "Add New Year" closes the last year (interest credited, balance carried)
// and opens the next one.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <ppf/recalc.h>
#endif

#include <ui/formdesc.h>

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QGroupBox;

namespace kd::widgets {
class RealBox;
}
namespace kd::ui {
class Binder;
class EntryGrid;
}
namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::ppf {

class frmPPFFinYrDtl : public QWidget {
    Q_OBJECT
public:
    explicit frmPPFFinYrDtl(QWidget* parent = nullptr);
    ~frmPPFFinYrDtl() override;

    // Shows account `ppfId` (not modal). A missing account is refused with
    // its message and the form closes.
    void Menu(std::int32_t ppfId);

    std::int32_t account() const { return ppfId_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    bool load();
    // Back in front: the account and its years read again when another
    // window (the status view, its edit form) changed them since.
    void rereadIfChanged();
    void fillYearGrid();
    // The one year chosen in the grid; none when no line or several are.
    const PPFYear* selectedYear() const;
    void gridClicked();
    void cmdEdit();
    void cmdGetCalculated();
    void cmdUpdate();
    // Writes the forced balance of `year` (and the loan it resets) inside the caller's transaction.
    void storeForced(dao::Date year, dao::Currency forcedCB, dao::Currency loanBal, bool resetsLoan);
    void cmdNextYear();
    void cmdZoom();
    void clearForced();

    std::int32_t ppfId_ = 0;
    dao::Date editing_;       // FinYearB of the year chosen for forcing; zero: none
    dao::Date latestForced_;  // FinYearB of the last forced year listed; zero: none
    std::vector<PPFYear> years_;  // as listed, a grid line each
    dao::RowValues shownAccount_;  // the account's row as the header shows it
    bool watchingFrame_ = false;
    bool rereading_ = false;

    ui::FormFields fields_;
    ui::Binder* binder_ = nullptr;
    ui::EntryGrid* GrdFinYr_;
    QGroupBox* fraFrozen_;
    widgets::RealBox *mhrFrozenCB_, *mhrFrozenLoanBalance_;
};

// The form's opening by "Menu" (PPF_Idno).
void openPPFFinYrDtl(const shell::FormCall& call);

}  // namespace kd::schemes::ppf
