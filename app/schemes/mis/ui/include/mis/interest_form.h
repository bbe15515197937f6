#pragma once
// frmMISIntTran, "MIS Interest Withdrawal": the MIS accounts of every status
// (one not Normal told by its status when chosen), then one account's
// monthly interest drawn on a date (the interest up to it offered on leaving
// the date, never past the maturity payout), or, opened by Menu on a stored
// drawing, that drawing's amount changed (the account's latest only) or the
// drawing taken back (any). PopUp lists one account number (the
// standing-instruction relationship view). Closing raises ProcessOver, then
// CalledBySIS.

#include <mis/account_window.h>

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
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::mis {

// A window drawing interest from one MIS account: its list as `d` describes
// it, then the account's details (denomination, type, start and maturity,
// branch, maturity amount, a month's interest, the last day drawn) above
// the drawing part.
class MISInterestWindow : public ui::InterestDrawingWindowOf<MISAccountWindow> {
    Q_OBJECT
public:
    MISInterestWindow(ui::AccountWindowDesc d, QWidget* parent);

    // "Last Date of Interest Withdrawn" of the account shown (blank before
    // the first drawing), then the focus on the withdrawal date.
    void SetLastWdrnDate();

protected:
    void showDetails() override;
    // The focus on the withdrawal date, as SetLastWdrnDate puts it.
    void accountOpened() override;

private:
    QLineEdit *txtAccountType_, *txtBranch_;
    widgets::RealBox* txtMatAmt_;
    widgets::RealBox* mhdMnthlyInt_;
    widgets::DateBox* mhdLstWdrlDate_;
    widgets::DateBox* mhdTranDate_ = nullptr;
};

class frmMISIntTran : public MISInterestWindow {
    Q_OBJECT
public:
    explicit frmMISIntTran(QWidget* parent = nullptr);

    // Shown with the list of the accounts numbered `acntNo`.
    void PopUp(const std::string& acntNo);

signals:
    // Raised after ProcessOver whenever the window closes (the relationship view refreshes).
    void CalledBySIS();

protected:
    void closed() override;
};

// The form table's launcher: the list from the menu; Menu(Tran_Idno,
// MIS_IdNo) on a stored drawing; PopUp(account number).
void openMisInterestForm(const shell::FormCall& c);

}  // namespace kd::schemes::mis
