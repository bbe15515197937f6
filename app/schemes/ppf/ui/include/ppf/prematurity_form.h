#pragma once
// frmPPFPrematurity: closes a PPF account at or before its maturity at the
// value the ledger gives for the closing date, or reopens a closed one.

#include <ppf/account_window.h>

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

class QLabel;
namespace kd::schemes::ppf {

class frmPPFPrematurity : public PPFAccountWindow {
    Q_OBJECT
public:
    explicit frmPPFPrematurity(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;

private:
    // The closing-date checks with their messages and the premature
    // question; true when the date can close the account.
    bool ValidMatDate();
    void matDateLeft();

    widgets::DateBox *mhdMatDate_, *mhdMatOnDate_;
    widgets::RealBox *MhRAcMatAmt_, *MhRIrReg_;
    QLabel* lblMatStatus_;
};

}  // namespace kd::schemes::ppf
