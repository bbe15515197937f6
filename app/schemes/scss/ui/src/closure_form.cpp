/*
 * Closes a Senior Citizen account at maturity or on death, and takes a closing back. A pick from
 * the list is first tested by accountShowable, and showAccount fills the boxes. closing_ holds the
 * date and the death tick: a change in it leads to showAmounts, which offers the figures, and
 * okAccount posts the closing. Both read the account afresh through readSCSSClosingAccount, so a
 * row changed or removed at another desk is judged as it now stands. Undoing is handed over as two
 * callbacks in the window's description.
 */
#include <scss/closure_form.h>

#include <scss/closure.h>

#include <ui/accountpicklist.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QLineEdit>

#include <string>
#include <utility>

namespace kd::schemes::scss {

namespace {

// Said of an account removed at another desk since it was listed.
constexpr const char* kScssGone = "Invalid Account";

ui::AccountWindowDesc scssClosingDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmSCSSMaturity";
    d.caption = "Senior Citizen Maturity";
    ui::useAccountPickList(d, {.dateExpr = "a.Pass_Date",
                               .amountExpr = "a.SCSS_Amt",
                               .idExpr = "a.SCSS_IdNo",
                               .extra = {{"a.Acnt_No", {"AcNo", "A/c No."}, true}}});
    // Accounts of every status: a closed one is shown to take its closing back.
    d.condition = "a.SCSS_IdNo > 0";
    d.subscriberText = "Subscriber :";
    d.accountFilterText = "A/c No. :";
    return ui::closingWindowDesc(
        std::move(d),
        [](std::int32_t id) {
            // A row that is gone gives the kScssGone text, so the status is never read from an
            // empty result.
            const std::optional<SCSSClosingAccount> a = readSCSSClosingAccount(id);
            return a ? data::rules::ClosingUndoRefusal(a->status) : std::string(kScssGone);
        },
        [](std::int32_t id) { UndoSCSSClosure(id); });
}

}  // namespace

frmSCSSMaturity::frmSCSSMaturity(QWidget* parent) : SCSSAccountWindow(scssClosingDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", ui::closingFields("SCSS_Amt"));
    txtBranch_ = field<QLineEdit>("txtBranch");
    mhrMatAmt_ = field<widgets::RealBox>("mhrMatAmt");
    MhrIntBal_ = field<widgets::RealBox>("MhrIntBal");
    mhrBonus_ = field<widgets::RealBox>("mhrBonus");
    // The amount paid is the rules' for the date and the tick: shown, never typed.
    mhrMatAmt_->setReadOnly(true);
    // Built only after the boxes are looked up, because it takes their pointers, and before
    // whenChanged is called on it.
    closing_.emplace(*this, std::vector<QWidget*>{MhrIntBal_, mhrBonus_}, okButton(), deleteButton());
    closing_->whenChanged(this, [this] { showAmounts(); });
    placeAndFill({detail});
}

bool frmSCSSMaturity::accountShowable(std::int32_t scssId)
{
    std::optional<SCSSClosingAccount> a;
    // False here means that the read itself failed. A read that went through but left the account
    // empty means the row is gone, which is told separately below.
    if (!readTold([&] { a = readSCSSClosingAccount(scssId); })) return false;
    if (!a) {
        widgets::MsgBox(kScssGone, widgets::msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    // An account not yet passed is turned away with no message from here; every other status may
    // be shown, closed ones included.
    return a->status != data::rules::AcntStatus::NotPassed;
}

void frmSCSSMaturity::showAccount()
{
    SCSSAccountWindow::showAccount();
    showWhole(txtBranch_, branchText(accountLong("Brnc_Sno")));
    // Ok only for a running account (extended or not); a closed one shows
    // its closing as paid, with Delete.
    closing_->show(static_cast<std::int16_t>(accountLong("Status")), accountDate("AcMat_Date"),
                   data::curOf(accountValue("AcMat_Amt")));
    MhrIntBal_->setCurrency(data::curOf(accountValue("Int_Bal")));
    // The row's figures are not used for the bonus: it starts at zero for each pick, so the last
    // account's bonus does not linger, until showAmounts sets it.
    mhrBonus_->setCurrency(dao::Currency());
}

void frmSCSSMaturity::accountOpened() { closing_->focusFirst(); }

void frmSCSSMaturity::showAmounts()
{
    const std::optional<dao::Date> on = closing_->dateToOffer();
    // With the list in view, or no date to offer, the boxes keep what they show.
    if (!inDetail() || !on) return;
    const bool death = closing_->death();
    std::string why;
    data::ClosingAmounts v;
    if (!readTold([&] {
            const std::optional<SCSSClosingAccount> a = readSCSSClosingAccount(account());
            why = a ? SCSSClosingDateRefusal(*a, *on, death) : std::string(kScssGone);
            // Worked out from the same read as the refusal, so the two agree. An empty reason also
            // proves that the account was found, which makes the dereference valid.
            if (why.empty()) v = SCSSClosingAmount(*a, *on, death);
        }))
        return;
    if (!why.empty()) {
        widgets::MsgBox(why, widgets::msgbox::OKOnly, widgets::kProgramTitle);
        return;
    }
    mhrMatAmt_->setCurrency(v.payable);
    MhrIntBal_->setCurrency(v.interestBal);
    mhrBonus_->setCurrency(v.bonus);
    // Reached only once all three amounts are in their boxes; a failed read or a refusal returns
    // earlier.
    closing_->offered();
}

bool frmSCSSMaturity::okAccount()
{
    // May be empty. The optional itself goes to SCSSClosingRefusal, and the posting's *on relies
    // on a missing date being refused there.
    const std::optional<dao::Date> on = closing_->date();
    const bool death = closing_->death();
    const std::int32_t id = account();
    std::string why;
    if (!readTold([&] {
            const std::optional<SCSSClosingAccount> a = readSCSSClosingAccount(id);
            why = a ? SCSSClosingRefusal(*a, on, death) : std::string(kScssGone);
        }))
        return false;
    // The posting works the amount out again from the row as it stands.
    return postUnlessRefused(why, [&] { CloseSCSSAccount(id, *on, death); });
}

}  // namespace kd::schemes::scss
