#pragma once
// frmPPFTransferBranch: moves a PPF account to another post-office branch,
// corrects that move, or takes it back; one account per opening.

#include <ppf/account_window.h>

#include <ui/branchmove.h>

namespace kd::schemes::ppf {

class frmPPFTransferBranch : public PPFAccountWindow {
    Q_OBJECT
public:
    explicit frmPPFTransferBranch(QWidget* parent = nullptr);

protected:
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;

private:
    ui::BranchMoveFields move_;
};

}  // namespace kd::schemes::ppf
