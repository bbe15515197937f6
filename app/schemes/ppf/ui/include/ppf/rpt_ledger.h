#pragma once
// The PPF ledger print (1206) of one subscriber and its form "PPF Ledger
// Print". Each run writes the selection (ppf/ledger_print.h) into a work
// table of its own, one account after another, and prints from it: the
// printer's default layout (or the one Define Rpt. chose) on "Old Reports",
// the "New Reports" layout (user 2) on the other road. Both read the same rows.

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

class QWidget;

namespace kd::schemes::ppf {

inline constexpr std::int16_t kRptPPFLedger = 1206;
inline constexpr std::int16_t kRptPPFLedgerNewLayout = 2;

class clsPrPPFLedger : public ui::clsSchemeRpt {
public:
    static constexpr std::int16_t kAccountGroup = 1;

    clsPrPPFLedger();

    dao::Date GetStartDate;  // zero: from the first row
    dao::Date GetEndDate;    // zero: to the last row
    std::int32_t GetIndv = 0;
    bool bAfterFrozen = false;

    // The work table of the last run ("" before any); it goes with the next run or the class.
    const std::string& workTableName() const { return workTable_; }

    // Keeps the printed row's account figures for the account's footer,
    // which prints once the rows have moved on.
    void OnDetail() override;

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    std::string workTable_;
    struct Footer {
        dao::Date upto;
        dao::Currency closing, totalCredit, totalDebit, balance;
    } footer_;
};

ui::RptFormDesc ppfLedgerFormDesc();
void startPPFLedger(ui::RptRequest& request);
// "Define Rpt." is offered on the "Old Reports" road alone.
void wirePPFLedgerForm(ui::frmRptParams& form);
void openPPFLedgerForm();

}  // namespace kd::schemes::ppf
