/*
 * Lets a user pass an RD account, giving it a pass date, account number and card number, or undo
 * that passing. The list window's layout and the detail fields are built as descriptions and
 * handed to the base window, which the overrides below then steer. Choosing an account leads
 * through a check that it still exists to the filling of its fields; OK and Delete each read the
 * standing again, ask for a refusal, and only then post through one shared helper. A successful
 * posting sets done_, which lets the window close without the quit question.
 */
#include <rd/pass_form.h>

#include <rd/deposit.h>
#include <rd/form_parts.h>
#include <rd/pass_update.h>
#include <rd/rd_posting_util.h>

#include <kd/data/databases.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace kd::schemes::rd {

namespace {

constexpr const char* kRdPassCaption = "RD Pass Account";
constexpr const char* kRdPassTitle = "VELTRA";

void rdPassInfo(const std::string& text)
{
    widgets::MsgBox(text, widgets::msgbox::OKOnly | widgets::msgbox::Information, kRdPassTitle);
}

// Runs a passing or its undoing on `rdId` (its own transaction); a refusal
// (nothing written) is told once the posting has let go of the files.
bool rdPassPosted(std::int32_t rdId, const std::function<void(clsRDPassUpdt&)>& work)
{
    std::string refused;
    try {
        // The posting object lives only inside the try, so unwinding destroys it before either
        // handler runs and before any message box waits on the user.
        clsRDPassUpdt pass(gdbPos);
        pass.init(rdId);
        work(pass);
    } catch (const RDPostingRefused& e) {
        refused = e.what();
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(
            posting::failedPostingText("The account's passing could not be saved; nothing was changed.", e),
            widgets::msgbox::OKOnly | widgets::msgbox::Critical, kRdPassTitle);
        return false;
    }
    if (refused.empty()) return true;
    rdPassInfo(refused);
    return false;
}

// A status column: a blank one is an account not passed yet.
QString rdPassListStatus(const dao::Variant& v) { return ui::listStatus(v.isNull() ? dao::Variant(0) : v); }

ui::AccountWindowDesc rdPassDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmRDPassAccount";
    d.caption = kRdPassCaption;
    d.gridName = "SSDBGAcInfo";
    d.columns = {{"c.Indv_Name", {"Indv_Name", "Subscriber"}},
                 {"a.Open_Date", {"Open_Date", "Start Date"}, false, ui::listDate},
                 {"a.Deno_Amt", {"Deno_Amt", "Denomination", dao::ColumnKind::Money}, false, rdListMoneyOf},
                 {"a.Mat_Date", {"Mat_Date", "Maturity Date"}, false, ui::listDate},
                 {"a.RD_IdNo", {"RD_IdNo", "TransNo"}, true},
                 {"a.Status", {"Status", "Status"}, false, rdPassListStatus}};
    d.order = "Indv_Name, Open_Date";
    d.emptyListMessage = " No Entry Found ";
    d.emptyListTitle = kRdPassTitle;
    d.subscriberText = "Subscriber :";
    d.subscriberName = "QDBSubscriber";
    d.subscribersOffered = ui::SubscribersOffered::AccountHolders;
    d.subscriberPicked = ui::SubscriberPicked::Refills;
    d.accountFilter = ui::AccountFilter::None;
    d.filtersInDetail = ui::FiltersInDetail::SubscriberLocked;
    d.buttonTexts("   &Zoom", "   &Ok", "   &Delete", "   &Cancel");
    d.deletePlace = ui::DeletePlace::BeforeOk;
    d.okPlace = ui::OkPlace::Last;
    d.shownFields = ui::ShownFields::InTabOrder;
    // Works together with done_: OK and Delete set it before returning true, so the close that
    // follows does not ask "Quit Y/N".
    d.closes = ui::Closes::AfterWork;
    return d;
}

// The chosen account's fields: its terms shown, its pass typed.
ui::FormDesc rdPassFields()
{
    using ui::EntryKind;
    // The third name of each field is the key that field<>() looks up in the methods below, so
    // renaming one here means renaming it there too.
    return ui::FormDesc()
        .section({}, 2, ui::SectionDesc::Shape::Box, "fraPass")
        .field("Open_Date", "A/c Start Date", "txtAcStDate", EntryKind::Date).readOnly()
        .field("Pass_Date", "A/c Pass Date", "mhdAcPassDate", EntryKind::Date)
        .field("Mat_Date", "Maturity Date", "txtMatDate", EntryKind::Date).readOnly()
        .field("Card_No", "Card Number", "txtBSerialNo").size(12)
        .field("Acnt_No", "Account No.", "txtAcntNo").size(12)
        .field({}, "Branch", "txtBranch").readOnly()
        .field("Deno_Amt", "Denomination", "txtAmt", EntryKind::Money).readOnly()
        .field("Mat_Amt", "Maturity Amount", "txtMatAmt", EntryKind::Money).readOnly();
}

// A box holding only spaces comes back empty, so okAccount treats it just like one left blank.
std::string rdPassTrimmed(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

}  // namespace

frmRDPassAccount::frmRDPassAccount(QWidget* parent) : SchemeAccountWindowOf(rdPassDesc(), parent)
{
    placeAndFill({fieldSection("fraAccount", rdPassFields())});
    // The focused box coloured, Enter moving on, as on the other entry forms.
    ui::installFormBehaviour(this);
}

// False keeps the account from being shown, either because the read did not succeed or because the
// row has gone. In the second case the choice is dropped and the list filled again, so the stale
// row is not left on offer.
bool frmRDPassAccount::accountShowable(std::int32_t id)
{
    RDPassStanding now;
    bool found = false;
    if (!readTold([&] { found = readPassStanding(gdbPos, id, now); })) return false;
    if (found) return true;
    rdPassInfo("This account is no longer on file.");
    forgetAccount();
    refill();
    return false;
}

void frmRDPassAccount::showAccount()
{
    // The base class goes first, so that the values, enabled states and focus set below are the
    // ones that stand.
    SchemeAccountWindowOf::showAccount();
    RDPassStanding now;
    if (!readTold([&] { readPassStanding(gdbPos, account(), now); })) return;
    auto* passDate = field<widgets::DateBox>("mhdAcPassDate");
    // For any other status the boxes keep what the base class put in them, so an existing passing
    // can be seen and changed.
    if (now.account.status == 0) {
        // Not passed yet: the numbers are the post office's to give, passed today unless told.
        field<QLineEdit>("txtBSerialNo")->clear();
        field<QLineEdit>("txtAcntNo")->clear();
        passDate->setDate(dao::Date::today());
    }
    field<QLineEdit>("txtBranch")->setText(branchText(now.account.brncSno));
    okButton()->setEnabled(true);
    // Delete undoes a passing, and is offered only while the standing reports nothing beyond the
    // opening.
    deleteButton()->setEnabled(now.openingOnly());
    passDate->setEnabled(!now.passDateFixed());
    // A disabled widget cannot take the focus, so with a fixed pass date the cursor starts in the
    // card number instead.
    if (passDate->isEnabled())
        passDate->setFocus();
    else
        field<QLineEdit>("txtBSerialNo")->setFocus();
}

// The standing is read afresh here, since the account may have changed since showAccount read it.
// Refusals come before any posting, and each returns false with the window left open for
// correction.
bool frmRDPassAccount::okAccount()
{
    using Box = RDPassRefusal::Box;
    const std::string acntNo = rdPassTrimmed(field<QLineEdit>("txtAcntNo"));
    const std::string cardNo = rdPassTrimmed(field<QLineEdit>("txtBSerialNo"));
    auto* passBox = field<widgets::DateBox>("mhdAcPassDate");
    const std::optional<dao::Date> passDate = passBox->date();
    RDPassStanding now;
    bool found = false;
    RDPassRefusal refusal;
    if (!readTold([&] {
            // With no account number typed the read is skipped and found stays false.
            found = !acntNo.empty() && readPassStanding(gdbPos, account(), now);
            // A null standing means a number was typed but the account is gone. With "" typed,
            // found is false yet &now is passed, still at its defaults, so a missing number is not
            // mistaken for a missing account; with "123" typed and no row, nullptr is passed.
            refusal = passRefusal(found || acntNo.empty() ? &now : nullptr, acntNo, cardNo, passDate,
                                  field<widgets::DateBox>("txtAcStDate")->date());
        }))
        return false;
    if (!refusal.why.empty()) {
        if (refusal.plainBox)
            widgets::MsgBox(refusal.why);
        else
            rdPassInfo(refusal.why);
        if (refusal.box == Box::AccountNo) field<QLineEdit>("txtAcntNo")->setFocus();
        if (refusal.box == Box::CardNo) field<QLineEdit>("txtBSerialNo")->setFocus();
        // The date box may have been disabled by showAccount; then the focus stays where it was.
        if (refusal.box == Box::PassDate && passBox->isEnabled()) passBox->setFocus();
        return false;
    }
    // The date is dereferenced without a test, so passRefusal has to have turned away an empty one
    // before this point.
    if (!rdPassPosted(account(), [&](clsRDPassUpdt& pass) { pass.RDPassUpdt(*passDate, acntNo, cardNo); })) return false;
    done_ = true;
    return true;
}

bool frmRDPassAccount::deleteAccount()
{
    RDPassStanding now;
    bool found = false;
    if (!readTold([&] { found = readPassStanding(gdbPos, account(), now); })) return false;
    if (!found) {
        rdPassInfo("This account is no longer on file.");
        return false;
    }
    // Set by unpassRefusal for the one kind of refusal that disables the Delete button; after
    // other refusals the button stays as it was and can be tried again.
    bool paidOn = false;
    if (const std::string why = unpassRefusal(now, &paidOn); !why.empty()) {
        rdPassInfo(why);
        if (paidOn) deleteButton()->setEnabled(false);
        return false;
    }
    if (!rdPassPosted(account(), [](clsRDPassUpdt& pass) { pass.RDDeletePass(); })) return false;
    done_ = true;
    return true;
}

void frmRDPassAccount::closeEvent(QCloseEvent* e)
{
    // No is the default button, so a stray Enter keeps the window open. Any answer but Yes ignores
    // the event, and the base class never sees it.
    if (!done_ && widgets::MsgBox("Quit Y/N",
                                  widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2,
                                  kRdPassCaption) != widgets::msgbox::Yes) {
        e->ignore();
        return;
    }
    // Set here as well, so a further close event on this window does not repeat the question.
    done_ = true;
    ui::setGctlLastFocus(nullptr);
    SchemeAccountWindowOf::closeEvent(e);
}

}  // namespace kd::schemes::rd
