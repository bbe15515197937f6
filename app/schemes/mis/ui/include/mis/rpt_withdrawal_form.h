#pragma once
// The interest withdrawal form of one MIS account (report 1360) and its
// window "MIS Interest Withdrawal Form" (frmPrMisIntTran): an account
// picked, its details shown, a withdrawal date and amount typed and checked
// as the interest withdrawal window checks them, then the form printed with
// its five values: the branch, the account number, the date, the amount and
// the interest left after it. Nothing is written: the withdrawal is posted
// in frmMISIntTran.

#include <mis/rpt_frame.h>

#include <ui/rptparams.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis {

inline constexpr std::int16_t kRptMISWithdrawalForm = 1360;

class clsPrMISIntWdrlForm : public clsMISRpt {
public:
    clsPrMISIntWdrlForm();

    std::int32_t nMisIdNo = 0;  // the account (its holder's fields print too)
    // What the form prints: the tokens NBRANCH, NACNT_NO, NDATE, NAMNT and NBALANCE.
    std::string sBranch;
    std::string sAcntNo;
    dao::Date dWdrlDate;
    dao::Currency cWdrlAmt;
    dao::Currency cBalance;

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

// The window's values: the account picked (txtFilterAcntNo), the date
// (mhdTranDate) and the amount (mhrTranAmt).
ui::RptFormDesc misWithdrawalFormDesc();
// OK once the values pass: the question for an amount below the interest
// available, then the form printed by one report class kept for the window.
ui::RptStart misWithdrawalFormStart();
void openMisWithdrawalForm();

}  // namespace kd::schemes::mis
