#pragma once
// frmSCSSIntTran, "Senior Citizen Interest Withdrawal": the SCSS accounts of
// every status (one not Normal told by its status when chosen), then one
// account's quarterly interest paid on a date (the interest up to it offered
// on leaving the date, never past maturity), or, opened by Menu on a stored
// payment, that payment's amount changed (the account's latest only) or the
// payment taken back (any, after the question). PopUp lists one account
// number. Closing raises ProcessOver.

#include <scss/account_window.h>

#include <ui/interest_drawing.h>

#include <string>

class QLineEdit;

namespace kd::shell {
struct FormCall;
}

namespace kd::widgets {
class DateBox;
}

namespace kd::schemes::scss {

class frmSCSSIntTran : public ui::InterestDrawingWindowOf<SCSSAccountWindow> {
    Q_OBJECT
public:
    explicit frmSCSSIntTran(QWidget* parent = nullptr);

    // Shown with the list of the accounts numbered `acntNo`.
    void PopUp(const std::string& acntNo);
    // "Last Date of Interest Withdrawn" of the account shown (blank before
    // the first payment), then the focus on the box to fill.
    void SetLastWdrnDate();

protected:
    void showDetails() override;

private:
    QLineEdit *txtAccountType_, *txtBranch_, *txtMatAmt_;
    widgets::DateBox* mhdLstWdrlDate_;
};

// The form table's launcher: the list from the menu; Menu(Tran_Idno,
// SCSS_IdNo) on a stored payment; PopUp(account number).
void openScssInterestForm(const shell::FormCall& c);

}  // namespace kd::schemes::scss
