/*
 * Closes an MIS account at maturity or on death, and takes a closing back. Picking an account
 * shows its stored figures; a change in the closing fields makes offerAmounts work out the payable
 * amount, interest balance and bonus for the chosen date. okAccount offers again if those figures
 * are stale, then checks the amount actually entered and posts it. Both steps read the account
 * afresh, so neither relies on the row in the list.
 */
#include <mis/closure_form.h>

#include <mis/closure.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <utility>

namespace kd::schemes::mis {

namespace {

namespace St = data::rules::AcntStatus;

// The pattern groups by three digits and then by twos, as lakhs and crores are written:
// 12,34,567.50.
constexpr const char* kMcMoney = "##,##,##,##0.00";

ui::AccountWindowDesc mcDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d;
    d.objectName = "frmMISMat";
    d.caption = "MIS Maturity";
    // Accounts of every status: a closed one is shown to take its closing back.
    d.condition = "a.MIS_IdNo > 0";
    d.columns = {
        {"0", {"Sr", "Sr", K::Integer}},
        {"c.Indv_Name", {"Name", "Subscriber Name"}},
        {"a.Pass_Date", {"Start", "A/c Start Date", K::Date}, false, ui::listDate},
        {"a.MIS_Amt", {"Deno", "Denomination", K::Money, kMcMoney}},
        {"a.Status", {"Status", "Status"}, false, ui::listStatus},
        {"a.MIS_IdNo", {"ID", "ID", K::Integer}, true},
        {"a.Acnt_No", {"AcNo", "A/c No."}, true},  // orders the rows
    };
    // The first callback returns the reason a closing can't be taken back, the second takes it
    // back. An account that can't be found gives a reason too, so a missing row is told like any
    // other refusal.
    return ui::closingWindowDesc(
        std::move(d),
        [](std::int32_t misId) {
            const std::optional<MISClosingAccount> a = readMISClosingAccount(misId);
            return a ? data::rules::ClosingUndoRefusal(a->status) : std::string("Invalid Account");
        },
        [](std::int32_t misId) { UndoMISClosure(misId); });
}

}  // namespace

frmMISMat::frmMISMat(QWidget* parent) : MISAccountWindow(mcDesc(), parent)
{
    // The section has to be built first: the lookups below find its boxes by object name, and
    // closing_ is then given the pointers they return.
    QWidget* detail = fieldSection("fraDetail", ui::closingFields("MIS_Amt"));
    txtBranch_ = field<QLineEdit>("txtBranch");
    mhrMatAmt_ = field<widgets::RealBox>("mhrMatAmt");
    MhrIntBal_ = field<widgets::RealBox>("MhrIntBal");
    mhrBonus_ = field<widgets::RealBox>("mhrBonus");
    closing_.emplace(*this, std::vector<QWidget*>{MhrIntBal_, mhrBonus_}, okButton(), deleteButton());
    // Every change the closing part reports comes back here, so the amounts follow the date and
    // the death choice without a separate button.
    closing_->whenChanged(this, [this] { offerAmounts(); });
    placeAndFill({detail});
}

bool frmMISMat::accountShowable(std::int32_t misId)
{
    // Not passed, or removed meanwhile: the list stays, nothing said.
    std::optional<MISClosingAccount> a;
    // A failed read counts as not showable, the same as an account that is gone.
    if (!readTold([&] { a = readMISClosingAccount(misId); })) return false;
    return a && a->status != St::NotPassed;
}

void frmMISMat::showAccount()
{
    MISAccountWindow::showAccount();
    showWhole(txtBranch_, branchText(accountLong("Brnc_Sno")));
    // A death closure too shows the amount it paid, not one worked out again.
    closing_->show(static_cast<std::int16_t>(accountLong("Status")), accountDate("AcMat_Date"),
                   data::curOf(accountValue("AcMat_Amt")));
    MhrIntBal_->setCurrency(data::curOf(accountValue("Int_Bal")));
    // No bonus is taken from the stored account; the box stays at zero until offerAmounts fills
    // it.
    mhrBonus_->setCurrency(dao::Currency());
}

void frmMISMat::accountOpened()
{
    closing_->focusFirst();
}

// Returns false only when the read failed or the date was refused. Having nothing to offer,
// because no account is open in detail or there is no date, is a success, so okAccount goes on to
// its own checks.
bool frmMISMat::offerAmounts()
{
    const std::optional<dao::Date> on = closing_->dateToOffer();
    if (!inDetail() || !on) return true;
    const bool death = closing_->death();
    std::string why;
    MISClosingAmounts v;
    if (!readTold([&] {
            const std::optional<MISClosingAccount> a = readMISClosingAccount(account());
            why = a ? MISClosingDateRefusal(*a, *on) : std::string("Invalid Account");
            // Worked out only for a date that was not refused; v is not used otherwise, as the
            // refusal below returns first.
            if (why.empty()) v = MISClosingAmount(*a, *on, death);
        }))
        return false;
    if (!why.empty()) {
        widgets::MsgBox(why, widgets::msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    mhrMatAmt_->setCurrency(v.payable);
    MhrIntBal_->setCurrency(v.interestBal);
    mhrBonus_->setCurrency(v.bonus);
    // Reached only once all three boxes hold figures for this date. A failed read or a refused
    // date returns earlier and leaves the offer unmarked.
    closing_->offered();
    return true;
}

bool frmMISMat::okAccount()
{
    // Figures left over from an earlier date must not be posted: they are offered again first, and
    // if that fails nothing is posted.
    if (closing_->stale() && !offerAmounts()) return false;
    const std::optional<dao::Date> on = closing_->date();
    // Taken from the box after any new offer, so this is either the offered figure or what the
    // user typed over it.
    const dao::Currency amount = mhrMatAmt_->currency();
    const bool death = closing_->death();
    const std::int32_t id = account();
    std::string why;
    dao::Currency most;
    if (!readTold([&] {
            const std::optional<MISClosingAccount> a = readMISClosingAccount(id);
            why = a ? MISClosingRefusal(*a, on, amount) : std::string("Invalid Account");
            // The ceiling is read only for an account that may be closed; with a refusal it stays
            // unset and the test below skips it.
            if (why.empty()) most = MISClosingMost(*a);
        }))
        return false;
    // The post office's figure may differ from the one offered, but not pass
    // all the account could ever earn unasked: a slip of the keys, most likely.
    if (why.empty() && amount > most && !paidAboveMostConfirmed(amount, most)) {
        mhrMatAmt_->setFocus();
        mhrMatAmt_->selectAll();
        return false;
    }
    return postUnlessRefused(why, [&] { CloseMISAccount(id, *on, amount, death); });
}

bool frmMISMat::paidAboveMostConfirmed(dao::Currency amount, dao::Currency most)
{
    namespace mb = widgets::msgbox;
    const std::string question = "Maturity Amt. " + data::IndianAmount(amount) +
                                 " is more than this account can ever pay: " + data::IndianAmount(most) +
                                 " (the deposit, its bonus and all the interest not yet drawn). Post it all the same?";
    // The second button, No, is the default, so a stray Enter does not post the larger amount. Any
    // answer but Yes counts as No.
    return widgets::MsgBox(question, mb::YesNo | mb::Question | mb::DefaultButton2, widgets::kProgramTitle) == mb::Yes;
}

}  // namespace kd::schemes::mis
