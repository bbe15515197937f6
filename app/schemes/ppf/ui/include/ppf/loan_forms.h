#pragma once
// frmPPFLoan ("PPF Loan"): a loan taken against a PPF account, up to the
// loan possible on its date. frmPPFLoanRepayment ("PPF Loan Repayment"):
// the loan repaid and its interest paid, on one day with one set of
// payment details. Both post through the ledger engine; every check runs
// again at Ok from what the boxes then hold.

#include <ppf/account_window.h>

#include <masters/account_parts.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::ppf {

class frmPPFLoan : public PPFAccountWindow {
    Q_OBJECT
public:
    explicit frmPPFLoan(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;

private:
    // The loan date's refusal ("" when it passes); `date` the date taken.
    std::string loanDateRefusal(std::optional<dao::Date>& date) const;
    void loanDateLeft();
    void loanTakenLeft();

    bool entryOpen_ = false;
    widgets::DateBox* mhdLDate_;
    widgets::RealBox *mhrLPossible_, *mhrLTaken_;
};

class frmPPFLoanRepayment : public PPFAccountWindow {
    Q_OBJECT
public:
    explicit frmPPFLoanRepayment(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;

private:
    // The repay date's check, its refusal told; the extension question
    // asked for a date after maturity.
    bool repayDateAccepted(bool tell);
    void repayDateLeft();
    void loanRepayLeft();
    void interestRepayLeft();
    // The interest shown for what Loan Repay now holds: the clearing
    // repayment's interest, else 0.
    void showRepayInterest(bool dateAccepted);
    void showTotal();
    void filtersLeft();

    bool loading_ = false;
    masters::DepositInstrument instrument_;
    widgets::DateBox *mhdMatDate_, *mhdLDate_, *mhdLstRepayDate_, *mhdIntCalUpto_, *mhdDepDate_;
    widgets::RealBox *mhrLoan_, *mhrLnBalAmt_, *MhrIntBal_, *mhrLnAmount_, *mhrIntAmount_, *MhrTotDepAmt_;
};

}  // namespace kd::schemes::ppf
