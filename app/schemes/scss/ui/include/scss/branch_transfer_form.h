#pragma once
// frmSCSSBrnhTransfer ("Senior Citizen Branch Transfer"): moves a running
// SCSS account (extended or not) to another post-office branch, or corrects
// a recorded move or takes it back (Delete, after the question): the
// account picked from the list of every status (one neither Normal nor
// Transferred is not opened) or given by Menu(SCSS_IdNo) from the branch
// transfer view. Ok and Delete close the window; every close raises
// ProcessOver.

#include <scss/account_window.h>

#include <ui/branchmove.h>

class QLineEdit;

namespace kd::schemes::scss {

class frmSCSSBrnhTransfer : public ui::BranchMoveWindow<SCSSAccountWindow> {
    Q_OBJECT
public:
    explicit frmSCSSBrnhTransfer(QWidget* parent = nullptr);

protected:
    void showAccount() override;

private:
    QLineEdit* txtAccountType_;
};

}  // namespace kd::schemes::scss
