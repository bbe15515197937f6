#pragma once
// The drawing part of an interest withdrawal window (TD, MIS): the interest
// available ("Interest Bal."), the withdrawal date and amount. A new drawing
// is offered the interest up to the date on leaving it, its amount cleared
// to be typed for that offer (a date after today is told, offered only
// Int_Bal, and refused by Ok and the posting); a stored drawing
// (the window opened on it) keeps its date, changes its amount only while it
// is the account's latest, and can be taken back. Ok asks before drawing
// less than is available, Delete before taking a drawing back; each posting
// is one transaction of the scheme's shared drawing checks
// (kd/data/interest_withdrawal.h). The window keeps the list, the account's
// own fields and its signals, and hands its Ok, Delete and account checks
// here.

#include <ui/accountwindow.h>
#include <ui/formdesc.h>

#include <QObject>

#ifndef Q_MOC_RUN
#include <kd/data/interest_withdrawal.h>

#include <dao/dao.h>
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPushButton;

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::ui {

// The section "fraWithdrawal": "Interest Bal." (MhrIntBal, shown only),
// "Interest Wdrl. Date" (mhdTranDate) and "Interest Wdrl. Amount" (mhrTranAmt).
FormDesc interestDrawingFields();

// A monthly or quarterly drawing window's list and buttons: the accounts
// counted (" A/cs."), the chosen account's holder and number kept in the
// filters, Ok only with an account, the windows' button captions and the
// posting's names.
void useDrawingWindow(AccountWindowDesc& d);
// Its section "fraAccount": the deposit (`depositColumn`, txtAmt), "A/c
// Type", the start and maturity dates (Pass_Date, Mat_Date), "Branch",
// "Maturity Amt", the scheme's own fields (`more`), then "Last Date of
// Interest Withdrawn" (mhdLstWdrlDate). The window fills those without a
// column.
FormDesc drawingAccountFields(const std::string& depositColumn, const std::function<void(FormDesc&)>& more = {});

// What the part uses of its window (made inside the window, which reaches its own protected parts).
struct InterestDrawingWindow {
    AccountWindow* window = nullptr;  // holding the fields of interestDrawingFields()
    QPushButton* ok = nullptr;
    QPushButton* del = nullptr;  // none: a window that takes no drawing back
    // The window's one transaction under a name: a failure told, false.
    std::function<bool(const std::string& what, const std::function<void()>& work)> inOneTransaction;
    // An account that cannot be shown: the list read again, when there is one.
    std::function<void()> relist;
};

class InterestDrawingPart {
public:
    InterestDrawingPart(data::InterestDrawingDesc desc, InterestDrawingWindow w);

    // The stored drawing to show with the next account (0: a new drawing).
    void setDrawing(std::int32_t tranId) { tranId_ = tranId; }
    // Whether the account can be shown: one gone is not, one not Normal is
    // told; either way the list comes back.
    bool showable(std::int32_t id);
    // Fills the part for the window's account, its fields just shown: Ok
    // enabled, the boxes empty, Int_Bal offered; the stored drawing, when it
    // is the account's, in the boxes with Delete enabled and Ok only for the
    // latest.
    void show();
    // The focus on the box to fill: the amount of a stored drawing, else the date.
    void focus();
    bool storedShown() const { return storedDate_.has_value(); }

    // Ok: refusals told, the question for a smaller drawing, then the
    // posting; true once posted (the next drawing is a new one).
    bool ok();
    // Ok's checks and question alone, for a window that hands the drawing
    // on (prints it) instead of posting: the drawing as typed, nullopt when
    // refused or not confirmed.
    std::optional<data::InterestDrawingEntry> checked();
    // The interest available for the date in the box, as "Interest Bal." shows it.
    dao::Currency available() const;
    // Delete on a stored drawing: its refusal told, the question, the undo.
    bool remove();

private:
    void dateLeft();
    void amountLeft();
    // The interest available for the date in the box (Int_Bal alone without one).
    void offer();

    data::InterestDrawingDesc desc_;
    InterestDrawingWindow w_;
    // The boxes' signals reach the part only while it lives (the window's
    // own teardown moves the focus out of them).
    QObject alive_;
    widgets::RealBox* available_;
    widgets::DateBox* date_;
    widgets::RealBox* amount_;
    std::int32_t tranId_ = 0;
    // The stored drawing as shown, while one is.
    std::optional<dao::Date> storedDate_;
    dao::Currency storedAmt_;
};

// A scheme's account window (`Window`, an AccountWindow taking its
// description and parent) that draws interest: the part made on it and
// wired to its Ok, Delete, transaction and list, and Menu on a stored
// drawing. The scheme gives its account's own fields (showDetails).
template <class Window>
class InterestDrawingWindowOf : public Window {
public:
    InterestDrawingWindowOf(AccountWindowDesc d, data::InterestDrawingDesc drawings, QWidget* parent)
        : Window(std::move(d), parent), drawings_(std::move(drawings))
    {
    }

    // The stored drawing `tranId` of account `id`, to change or take back;
    // the window closes when done, or at once when the account cannot be shown.
    void Menu(std::int32_t tranId, std::int32_t id)
    {
        part_->setDrawing(tranId);
        Window::Menu(id);
        if (!this->inDetail()) this->close();
    }

protected:
    // Lays the window out: `detail`, then the drawing section.
    void placeWithDrawing(std::vector<QWidget*> detail)
    {
        detail.push_back(this->fieldSection("fraWithdrawal", interestDrawingFields()));
        part_ = std::make_unique<InterestDrawingPart>(
            drawings_, InterestDrawingWindow{this, this->okButton(), this->deleteButton(),
                                             [this](const std::string& what, const std::function<void()>& work) {
                                                 return this->inOneTransaction(what, work);
                                             },
                                             [this] {
                                                 if (!this->single()) this->refill();
                                             }});
        this->placeAndFill(detail);
    }
    InterestDrawingPart& drawingPart() { return *part_; }
    // The account's own fields, once its row's are shown and before the drawing's.
    virtual void showDetails() {}

    bool accountShowable(std::int32_t id) override { return part_->showable(id); }
    void showAccount() override
    {
        Window::showAccount();
        showDetails();
        part_->show();
    }
    void accountOpened() override { part_->focus(); }
    bool okAccount() override { return part_->ok(); }
    bool deleteAccount() override { return part_->remove(); }

private:
    data::InterestDrawingDesc drawings_;
    std::unique_ptr<InterestDrawingPart> part_;
};

}  // namespace kd::ui
