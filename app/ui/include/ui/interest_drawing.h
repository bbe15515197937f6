#pragma once
// The drawing part of an interest withdrawal window (TD, MIS): the interest
// available ("Interest Bal."), the withdrawal date and amount. A new drawing
// is offered the interest up to the date on leaving it; a stored drawing
// (the window opened on it) keeps its date, changes its amount only while it
// is the account's latest, and can be taken back. Ok asks before drawing
// less than is available, Delete before taking a drawing back; each posting
// is one transaction of the scheme's shared drawing checks
// (kd/data/interest_withdrawal.h). The window keeps the list, the account's
// own fields and its signals, and hands its Ok, Delete and account checks
// here.

#include <ui/formdesc.h>

#include <QObject>

#ifndef Q_MOC_RUN
#include <kd/data/interest_withdrawal.h>

#include <dao/dao.h>
#endif

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QPushButton;

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::ui {

class AccountWindow;

// The section "fraWithdrawal": "Interest Bal." (MhrIntBal, shown only),
// "Interest Wdrl. Date" (mhdTranDate) and "Interest Wdrl. Amount" (mhrTranAmt).
FormDesc interestDrawingFields();

// What the part uses of its window (made inside the window, which reaches its own protected parts).
struct InterestDrawingWindow {
    AccountWindow* window = nullptr;  // holding the fields of interestDrawingFields()
    QPushButton* ok = nullptr;
    QPushButton* del = nullptr;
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

}  // namespace kd::ui
