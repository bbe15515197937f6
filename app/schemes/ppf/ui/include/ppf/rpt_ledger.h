#pragma once
// The PPF ledger print (1206) of one subscriber and its form "PPF Ledger
// Print". Each run writes the selection (ppf/ledger_print.h) into a work
// table of its own, one account after another, and prints from it: the
// printer's default layout (or the one Define Rpt. chose) on "Old Reports",
// the "New Reports" layout (user 2) on the other road. Both read the same rows.

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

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
    // The "New Reports" road: a selection without rows is said under the
    // form's own caption there.
    bool bNewReports = false;

    // The account's figures (ACNTBAL, CBSTR, TOTCR, TOTDR) are taken when
    // its group begins, so its header, rows and footer print the same; the
    // footer prints once the rows have moved on to the next account. A
    // layout without the account group takes them from the first row and
    // then from each printed row.
    void MoveFirst(std::int32_t& iSerialNumber) override;
    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    void takeAccountFigures();
    struct AccountFigures {
        dao::Date upto;
        dao::Currency closing, totalCredit, totalDebit, balance;
    } figures_;
    static const dao::RowMap<AccountFigures>& figuresMap();
};

ui::RptFormDesc ppfLedgerFormDesc();
void startPPFLedger(ui::RptRequest& request);
void openPPFLedgerForm();

}  // namespace kd::schemes::ppf
