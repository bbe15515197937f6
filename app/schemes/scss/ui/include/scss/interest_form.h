#pragma once
// frmSCSSIntTran, "Senior Citizen Interest Withdrawal". From the menu it
// lists the agency's SCSS accounts; an account is chosen, a date typed, and
// the quarters due by then are offered with the balance left over; each
// payment posted brings the list back. A view opens it by Menu on one
// recorded payment: the latest may be corrected, any one taken back, and the
// window closes when done. An account that is not Normal is only told.
// ProcessOver is raised on closing.

#include <scss/account_window.h>

#include <ui/interest_drawing.h>

#include <string>

class QLineEdit;

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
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
    QLineEdit *txtAccountType_, *txtBranch_;
    widgets::RealBox* txtMatAmt_;
    widgets::DateBox* mhdLstWdrlDate_;
};

// The form table's launcher: the list from the menu; Menu(Tran_Idno,
// SCSS_IdNo) on a stored payment; PopUp(account number).
void openScssInterestForm(const shell::FormCall& c);

}  // namespace kd::schemes::scss
