// "RD Withdrawal": the accounts that may take their withdrawal, then one
// account's withdrawal typed, corrected or removed.
#include <rd/withdrawal_form.h>

#include "account_list_window.h"
#include <rd/rd_posting_util.h>
#include <rd/form_parts.h>

#include <kd/data/account_entry.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::rd {

namespace {


ui::AccountWindowDesc wdDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmRDWithdrawl";
    d.caption = "RD Withdrawal";
    d.gridName = "SSDBGAcInfo";
    // An account is offered at a Deno_Cnt of 12 but not at 11, and only while Wdrl_Bal and
    // WdInt_Bal add up to zero. A null in either makes the sum null, which also keeps the account
    // out.
    d.condition = "a.RD_IdNo > 0 AND a.Status = 1 AND a.Deno_Cnt >= 12 AND a.Wdrl_Bal + a.WdInt_Bal = 0 AND "
                  "a.Wdrl_Poss > 0";
    // The order clause below uses the short names given here, such as AcNo and Start, so renaming
    // one means changing both. Wdrl_Poss is passed through RDHalfWithdrawal for display, as
    // showAccount does, so the list shows the amount that may be drawn and not the stored figure.
    d.columns = {{"c.Indv_NmPst", {"Name", "Subscriber Name"}},
                 {"a.Acnt_No", {"AcNo", "A/c No"}},
                 {"a.Card_No", {"CardNo", "Card No"}},
                 {"a.Pass_Date", {"Start", "Start Date", dao::ColumnKind::Date}},
                 rdDenoColumn(),
                 rdStatusColumn(),
                 {"a.Wdrl_Poss", {"Poss", "Wdrl. Poss. Amt", dao::ColumnKind::Money}, false,
                  [](const dao::Variant& v) { return rdListMoney(RDHalfWithdrawal(posting::curOf(v))); }},
                 {"a.RD_IdNo", {"Id", "ID"}, true}};
    d.order = "Name, AcNo, CardNo, Start, Deno";
    d.deleteText = "&Delete";
    d.deletePlace = ui::DeletePlace::BeforeOk;
    d.okInView = ui::OkInView::DetailOnly;
    d.deleteInView = ui::DeleteInView::DetailOnly;
    d.emptyList = ui::EmptyList::Usable;
    d.posting = rdPosting("The withdrawal", "The removal of the withdrawal", RemoveRDWithdrawal);
    d.afterDelete = ui::AfterDelete::ChosenSubscriber;
    // Back to the list of the subscriber chosen, from an account zoomed into.
    d.buttons = {{"&Back", "CmdBack", ui::ButtonShown::WithDetail, nullptr}};
    return rdAccountWindow(std::move(d));
}

}  // namespace

frmRDWithdrawl::frmRDWithdrawl(QWidget* parent) : RDAccountListWindow(wdDesc(), parent)
{
    using K = ui::EntryKind;
    QWidget* frame1 = boxedSection("Frame1", rdTermSummary("MhDAcSDate", "MhDMatDate", "MhRAmt", "MhRMatAmt")
                                                 .shown("", "Wdrl. Possible", "mhrWdrlPoss", K::Money));
    // The account's terms and the possible amount are for reading only; typing is confined to
    // Frame2.
    frame1->setEnabled(false);
    QWidget* frame2 = boxedSection("Frame2", ui::FormDesc()
                                                 .field("", "Withdrawal Date", "mhdWDate", K::Date)
                                                 .field("", "Withdrawal Taken", "mhrWTaken", K::Money));
    // The boxes are looked up by the object names given in the sections above, so these strings
    // must match them and the sections must be built first.
    mhrWdrlPoss_ = field<widgets::RealBox>("mhrWdrlPoss");
    mhdWDate_ = field<widgets::DateBox>("mhdWDate");
    mhrWTaken_ = field<widgets::RealBox>("mhrWTaken");
    CmdBack_ = button("CmdBack");

    connect(CmdBack_, &QPushButton::clicked, this, [this] {
        listChosenSubscriber();
        backToList();
    });
    connect(mhdWDate_, &QLineEdit::editingFinished, this, &frmRDWithdrawl::dateLeft);
    // A day that has not come is told as the box is left; Ok and the posting refuse it again.
    auto* dateAhead = new RDLeaveRefusal(mhdWDate_, [this]() -> std::optional<std::string> {
        // Returning text holds the focus in the date box with that message, and nullopt lets it
        // go. A blank date passes here, and nothing is refused while the list is showing.
        const std::optional<dao::Date> d = mhdWDate_->date();
        if (inDetail() && d && data::StartsAfterToday(*d)) return std::string(kWdDateAhead);
        return std::nullopt;
    });
    // The focus taken back to the date is not the amount left by the user.
    connect(mhrWTaken_, &QLineEdit::editingFinished, this, [this, dateAhead] {
        // Leaving the amount moves on to Ok, or to Back when Ok is disabled.
        if (inDetail() && !dateAhead->refusing())
            (okButton()->isEnabled() ? static_cast<QWidget*>(okButton()) : CmdBack_)->setFocus();
    });
    placeAndFill({frame1, frame2});
}

void frmRDWithdrawl::showView(bool detail)
{
    RDAccountListWindow::showView(detail);
    // Set after the base class has switched views, so that its own handling cannot leave Ok
    // disabled on an opened account.
    if (detail) okButton()->setEnabled(true);
}

// Fills the form from the account on file in one of two ways: with the stored withdrawal, ready to
// correct or remove, or blank for a new one.
void frmRDWithdrawl::showAccount()
{
    // Delete is off until a withdrawal is found on file and RDWithdrawalRemovable agrees, so the
    // state left by the previous account does not carry over.
    deleteButton()->setEnabled(false);
    RDAccountListWindow::showAccount();
    const RDAccount acc = rdAccountOnFile(kd::gdbPos, account());
    passDate_ = acc.passDate;
    // Scaled units divided by Scale give the denomination in whole currency units. It is kept with
    // passDate_ because dateLeft passes both to RDWithdrawalPossible; they must belong to the
    // account now shown.
    deno_ = acc.deno.units() / dao::Currency::Scale;
    if (!acc.wdrlDate.isZero()) {
        // With a withdrawal on file, the possible amount is worked out from the base as of the
        // withdrawal's own date, not from the account's current wdrlPoss.
        mhrWdrlPoss_->setCurrency(RDHalfWithdrawal(RDWithdrawalBase(kd::gdbPos, account(), acc.wdrlDate)));
        mhdWDate_->setDate(acc.wdrlDate);
        mhrWTaken_->setCurrency(acc.wdrlAmt);
        deleteButton()->setEnabled(RDWithdrawalRemovable(kd::gdbPos, account()));
    } else {
        // With no withdrawal date yet, the stored wdrlPoss serves as the base. At a denoCnt of 11
        // the box shows zero; at 12, on a Normal account, it shows the result of RDHalfWithdrawal.
        const bool eligible = acc.status == data::rules::AcntStatus::Normal && acc.denoCnt >= 12;
        mhrWdrlPoss_->setCurrency(eligible ? RDHalfWithdrawal(acc.wdrlPoss) : dao::Currency());
        mhdWDate_->setDate(std::nullopt);
        mhrWTaken_->setCurrency(dao::Currency());
    }
}

void frmRDWithdrawl::accountOpened() { mhdWDate_->setFocus(); }

// Works out the possible amount afresh for the date in the box. A blank or future date gives zero,
// and outside the detail view nothing changes.
void frmRDWithdrawl::dateLeft()
{
    if (!inDetail()) return;
    const std::optional<dao::Date> d = mhdWDate_->date();
    // Nothing may be drawn on a day that has not come.
    if (d && data::StartsAfterToday(*d)) {
        mhrWdrlPoss_->setCurrency(dao::Currency());
        return;
    }
    mhrWdrlPoss_->setCurrency(d ? RDWithdrawalPossible(kd::gdbPos, account(), passDate_, deno_, *d) : dao::Currency());
}

bool frmRDWithdrawl::okAccount()
{
    // The refusal below compares the amount taken with the possible amount in the box, so that box
    // is first brought into line with the date as it now stands.
    dateLeft();
    const std::optional<dao::Date> d = mhdWDate_->date();
    // A blank date is passed as an empty dao::Date for the refusal to judge. The posting
    // dereferences d, so it relies on a blank date having been refused here.
    const std::string why = RDWithdrawalRefusal(kd::gdbPos, account(), d ? *d : dao::Date(), mhrWTaken_->currency(),
                                                mhrWdrlPoss_->currency());
    if (!postUnlessRefused(why, [&] { PostRDWithdrawal(kd::gdbPos, account(), *d, mhrWTaken_->currency()); })) return false;
    // Reached only when the posting went through; after a refusal or failure the method returns
    // false and the typed entry is left as it is.
    listChosenSubscriber();
    return true;
}

}  // namespace kd::schemes::rd
