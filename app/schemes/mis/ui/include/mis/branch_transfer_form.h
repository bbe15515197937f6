#pragma once
// frmMISBrTrOut ("MIS Branch Transfer"): moves a running MIS account to
// another post-office branch, or corrects a recorded move or takes it back
// (Delete, after the question): the account picked from the list of every
// status (one neither Normal nor Transferred is not opened) or given by
// `Menu(MIS_IdNo)` from the branch transfer view. Ok and
// Delete close the window; every close raises ProcessOver.

#include <mis/account_window.h>

#include <ui/branchmove.h>

class QLineEdit;

namespace kd::schemes::mis {

class frmMISBrTrOut : public ui::BranchMoveWindow<MISAccountWindow> {
    Q_OBJECT
public:
    explicit frmMISBrTrOut(QWidget* parent = nullptr);

protected:
    void showAccount() override;

private:
    QLineEdit* txtAccountType_;
};

}  // namespace kd::schemes::mis
