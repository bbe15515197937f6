#pragma once
// frmSBBrncTran ("SB Branch Transfer"): moves a Normal savings account to
// another post-office branch, or corrects a recorded move or takes it back
// (Delete, after the question): the account picked from the list of every
// account (a matured or prematured one is not opened) or given by
// Menu(SB_IdNo) from the branch transfer view. Ok goes back to the list
// (a view's opening closes); Delete closes; every close raises ProcessOver.

#include <sb/account_window.h>

#include <ui/branchmove.h>

namespace kd::widgets {
class QDBCombo;
}  // namespace kd::widgets

namespace kd::schemes::sb {

class frmSBBrncTran : public SBAccountWindow {
    Q_OBJECT
public:
    explicit frmSBBrncTran(QWidget* parent = nullptr);

protected:
    bool accountShowable(std::int32_t sbId) override;
    void showAccount() override;
    void accountOpened() override;

private:
    widgets::QDBCombo* QDBBranch_;
    // Ok and Delete post through it (the window's posting).
    ui::BranchMoveFields move_;
};

}  // namespace kd::schemes::sb
