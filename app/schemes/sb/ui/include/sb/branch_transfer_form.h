#pragma once
// frmSBBrncTran ("SB Branch Transfer"): moves a Normal savings account to
// another post-office branch, or corrects a recorded move or takes it back
// (Delete, after the question): the account picked from the list of every
// account (a matured or prematured one is not opened) or given by
// Menu(SB_IdNo) from the branch transfer view. Ok goes back to the list
// (a view's opening closes); Delete closes; every close raises ProcessOver.

#include <sb/account_window.h>

#include <ui/branchmove.h>

namespace kd::schemes::sb {

class frmSBBrncTran : public ui::BranchMoveWindow<SBAccountWindow> {
    Q_OBJECT
public:
    explicit frmSBBrncTran(QWidget* parent = nullptr);
};

}  // namespace kd::schemes::sb
