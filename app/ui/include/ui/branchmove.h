#pragma once
// The part of an account window that moves the account to another
// post-office branch through the one transfer of every scheme
// (kd/data/account_transfer.h): it shows where the account is, or came
// from, the branch it goes to and the day, and hands what was chosen to the
// transfer. The window asks its questions and opens the transaction.

#ifndef Q_MOC_RUN
#include <kd/data/account_transfer.h>
#endif

#include <ui/accountwindow.h>
#include <ui/formdesc.h>

#include <QPushButton>

#include <cstdint>
#include <string>
#include <utility>

class QLineEdit;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::ui {

class BranchMoveFields {
public:
    BranchMoveFields() = default;
    // The window's controls: the branch shown, the new branch and the day.
    BranchMoveFields(const data::TransferDesc& d, QLineEdit* fromBranch, widgets::QDBCombo* newBranch,
                     widgets::DateBox* day);
    // The same over `w`'s described fields txtBranch, QDBBranch and mhdTDate.
    // Either way the day is told as it is left when it has not come
    // (tellTransferDayAhead).
    BranchMoveFields(const data::TransferDesc& d, const AccountWindow& w);

    // Whether account `id` is on file in a status the transfer takes (a
    // window opens no other).
    bool movable(std::int32_t id) const;
    // Shows account `id`, in `branch` with `status`: a running account its
    // own branch, no new branch and no day; a transferred one the branch its
    // Branch_Tran row says it came from (its own when the row is missing),
    // the branch it is in as the new one and the day it moved (blank
    // without the row). True for a transferred account (Delete undoes it).
    // The branch shown and the new branch's box are made wide enough for
    // any branch's name to read whole.
    bool show(std::int32_t id, long branch, long status) const;
    // The new branch chosen, -1 when none.
    std::int32_t chosenBranch() const;
    // Why the move chosen would be refused ("" : it would not).
    std::string refusal(std::int32_t id) const;
    // Records the move chosen, or takes the account's move back, inside the
    // caller's transaction.
    void post(std::int32_t id) const;
    void undo(std::int32_t id) const;
    void focusNewBranch() const;

private:
    const data::TransferDesc* desc_ = nullptr;
    QLineEdit* fromBranch_ = nullptr;
    widgets::QDBCombo* newBranch_ = nullptr;
    widgets::DateBox* day_ = nullptr;
};

// A transfer dated after today, told as the user leaves `day` (the
// transfer's own refusal, "Transfer Date can't be after today", in a box of
// `style` under `title`): the focus comes back to the box, the date
// selected. Left by a click or Alt+key on a button it is not told there: Ok
// tells it in its own order, a button that only closes drops it. Ok and the
// transfer refuse it again.
void tellTransferDayAhead(widgets::DateBox* day, int style, const std::string& title);

// A transfer window's detail over an account whose deposit is
// `depositColumn`: the account ("A/c Type" txtAccountType, "Start Date"
// txtAcStDate, "Maturity Date" txtMatDate, "Denomination" txtAmt,
// "Maturity Amt" txtMatAmt, "Branch" txtBranch) and the move ("New Branch"
// QDBBranch, "Transfer Date" mhdTDate).
FormDesc transferFields(const std::string& depositColumn);
// `account` (a transfer window's own summary of the account, with its
// "Branch" txtBranch) followed by the move: "New Branch" QDBBranch and
// "Transfer Date" mhdTDate.
FormDesc withMoveFields(FormDesc account);

// `d`'s posting as the move chosen in `move` (the window's own, set up once
// its controls are made): Ok refused as the move's refusal says, else the
// move recorded; Delete asks "Confirm About Delete?? Continue...." and takes
// the move back.
void useBranchMove(AccountWindowDesc& d, const BranchMoveFields& move);

// A scheme's transfer window over its account window `Window` (a
// SchemeAccountWindow taking a description and a parent): the detail
// `fields` (withMoveFields or transferFields, naming txtBranch, QDBBranch
// and mhdTDate), Ok and Delete posting the move on `transfer`. An account
// the transfer does not take stays unopened; one shown has Ok, and Delete
// when it is moved already; the new branch takes the focus.
template <class Window>
class BranchMoveWindow : public Window {
public:
    // The posting reaches move_ only once the window is made and the fields are set.
    BranchMoveWindow(AccountWindowDesc d, const FormDesc& fields, const data::TransferDesc& transfer, QWidget* parent)
        : Window((useBranchMove(d, move_), std::move(d)), parent)
    {
        QWidget* detail = this->fieldSection("fraDetail", fields);
        move_ = BranchMoveFields(transfer, *this);
        this->placeAndFill({detail});
    }

protected:
    bool accountShowable(std::int32_t id) override
    {
        bool movable = false;
        return AccountWindow::readTold([&] { movable = move_.movable(id); }) && movable;
    }
    void showAccount() override
    {
        Window::showAccount();
        this->okButton()->setEnabled(true);
        bool moved = false;
        AccountWindow::readTold(
            [&] { moved = move_.show(this->account(), this->accountLong("Brnc_Sno"), this->accountLong("Status")); });
        this->deleteButton()->setEnabled(moved);
        // The branch boxes may have grown.
        this->fitView();
    }
    void accountOpened() override { move_.focusNewBranch(); }

    BranchMoveFields move_;
};

}  // namespace kd::ui
