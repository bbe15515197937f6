#pragma once
// frmNKIBranchTransfer, "Branch Transfer": the agency's purchases, then one
// purchase moved to another post-office branch, or its latest move taken
// back. `Menu(transSno, true)` shows a purchase and its latest move with
// nothing that can be changed (the transfer view's Zoom).

#include <ui/accountwindow.h>

#include <cstdint>

class QFocusEvent;
class QLineEdit;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::schemes::nsckvp {

class frmNKIBranchTransfer : public ui::AccountWindow {
    Q_OBJECT
public:
    explicit frmNKIBranchTransfer(QWidget* parent = nullptr);

    // The purchase `transSno` alone; `fromTransferView`: shown, never changed.
    void Menu(std::int32_t transSno, bool fromTransferView);

protected:
    bool accountShowable(std::int32_t transSno) override;
    void showAccount() override;
    void accountOpened() override;
    bool okAccount() override;
    bool deleteAccount() override;
    bool cancelAsks() const override { return changed_; }
    bool cancelReturnsToList() const override { return !display_ && branchChosen_; }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::int32_t chosenBranch() const;
    void branchPicked(bool fromList);
    // The branch box left holding a name that is no branch: told, the text
    // kept and the focus given back.
    void branchBoxLeft(QFocusEvent* e);
    void openBranchMaster(bool add);

    QLineEdit *txtBranch_, *txtCerName_, *txtFromBranch_;
    widgets::QDBCombo* QDBBranch_;
    widgets::DateBox* mhdTDate_;
    bool display_ = false;
    bool changed_ = false;        // either combo's text changed by the user
    bool branchChosen_ = false;   // a new branch chosen for the purchase shown
    bool branchTyped_ = false;    // the branch box typed in since the purchase was shown
    bool tellingBranch_ = false;  // an unknown branch being told, the focus not yet back
};

}  // namespace kd::schemes::nsckvp
