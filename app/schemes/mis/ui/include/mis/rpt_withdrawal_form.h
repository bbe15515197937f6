#pragma once
// The interest withdrawal form of one MIS account (report 1362) and its
// window "MIS Interest Withdrawal Form" (frmPrMisIntTran): the accounts
// listed as the interest withdrawal window lists them (without the holder's
// name), one zoomed into with its details, a withdrawal date and amount
// typed and checked as that window checks them, then the form printed with
// its five values: the branch, the account number, the date, the amount and
// the interest left after it. Nothing is written: the withdrawal is posted
// in frmMISIntTran. The window stays on the account to print again; Back
// goes to the list.

#include <mis/interest_form.h>
#include <mis/rpt_frame.h>

#include <ui/rptlayout.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kd::schemes::mis {

inline constexpr std::int16_t kRptMISWithdrawalForm = 1362;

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

class frmPrMisIntTran : public MISInterestWindow {
    Q_OBJECT
public:
    explicit frmPrMisIntTran(QWidget* parent = nullptr);

    // The report class the window prints with, made with it and kept while it is open.
    const std::shared_ptr<clsPrMISIntWdrlForm>& report() const { return report_; }

protected:
    // Prints the checked drawing; the window stays on the account.
    bool okAccount() override;

private:
    std::shared_ptr<clsPrMISIntWdrlForm> report_ = std::make_shared<clsPrMISIntWdrlForm>();
    ui::RptLayoutChoice layout_{.report = kRptMISWithdrawalForm};
};

void openMisWithdrawalForm();

}  // namespace kd::schemes::mis
