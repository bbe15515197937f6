#pragma once
// frmPPFWithdrawal: a partial withdrawal from a PPF account, its limit
// worked out when the date is left, the loan repaid with it on OK.

#include <ppf/account_window.h>

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::ppf {

class frmPPFWithdrawal : public PPFAccountWindow {
    Q_OBJECT
public:
    explicit frmPPFWithdrawal(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;

private:
    // The date check with its messages (the extension offered past the
    // maturity); true when the date can take a withdrawal.
    bool checkWdrlDate();
    void wdrlDateLeft();
    // Withdrawal Allowed and Possible for the date in the box; `say` shows
    // why a date too early allows nothing.
    void showWdrlAllowed(bool say);

    widgets::RealBox *mhrLoanBal_, *MhRWdrlAllowed_, *MhRWdrlPoss_, *mhrWdrlTaken_;
    widgets::DateBox* mhdWdrlDate_;
};

}  // namespace kd::schemes::ppf
