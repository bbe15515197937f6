#pragma once
// frmFDBranchTransfer ("FD Transfer Branch"): moves a running TD account to
// another post-office branch from the list of Normal accounts; opened by
// `Menu(FD_IdNo)` from the branch transfer view, it changes a recorded move
// or takes it back (Delete, after the question).

#include <td/account_window.h>

#include <ui/branchmove.h>

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

class QLineEdit;

namespace kd::schemes::td {

class frmFDBranchTransfer : public TDAccountWindow {
    Q_OBJECT
public:
    explicit frmFDBranchTransfer(QWidget* parent = nullptr);

protected:
    bool accountShowable(std::int32_t fdId) override;
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool deleteAccount() override;

private:
    QLineEdit *txtAccountType_, *txtBranch_, *txtDuration_;
    widgets::QDBCombo* QDBBranch_;
    ui::BranchMoveFields move_;
};

}  // namespace kd::schemes::td
