/*
 * Checks interest on PPF accounts for the date typed in a small window. Ticking the
 * all-subscribers box runs the whole list at once, while leaving the subscriber box runs that
 * subscriber's accounts; OK only closes the window. Both ways take their accounts from
 * PPFAccountsToCheck, narrowed to one agent in group mode, and call CheckPPFInterest once for each
 * account that qualifies. An exception on one account is kept for the closing message and the loop
 * goes on with the next.
 */
#include <ppf/chkinterest_form.h>

#include <ppf/interest_check.h>
#include <ppf/records.h>

#include <kd/data/databases.h>
#include <ui/described_part.h>
#include <ui/formdesc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>

#include <exception>

namespace kd::schemes::ppf {

namespace {

namespace cimsg = widgets::msgbox;

// In group mode the searches are limited to this agent; nullopt means no limit, which
// subscriberLeft also passes by itself to look beyond the agent.
std::optional<std::int32_t> ciAgent()
{
    return kd::gbGroupMode ? std::optional<std::int32_t>(static_cast<std::int32_t>(kd::gnAgntSno)) : std::nullopt;
}

const ui::FormDesc& ciDesc()
{
    using K = ui::EntryKind;
    static const ui::FormDesc d = ui::FormDesc()
                                      .section({}, 1)
                                      .field({}, "Current Date", "mhdCurntDate", K::Date)
                                      .field({}, "All Subscribers", "chkAllIndv", K::Tick).indented()
                                      .field({}, "Subscriber", "qdbSubscriber", K::CodeList)
                                      .holder("fraProgress")
                                      .bar()
                                      .button("cmdOK", "&OK").pushedRight();
    return d;
}

}  // namespace

frmPpfChkInterest::frmPpfChkInterest(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmPpfChkInterest");
    setWindowTitle("Check Interest Application");
    fields_.build(this, ciDesc());
    // The names must match those in ciDesc, and build has to run first; the slots use these
    // pointers without testing them.
    mhdCurntDate_ = fields_.get<widgets::DateBox>("mhdCurntDate");
    mhdCurntDate_->setDate(dao::Date::today());
    chkAllIndv_ = fields_.get<QCheckBox>("chkAllIndv");
    qdbSubscriber_ = fields_.get<widgets::QDBCombo>("qdbSubscriber");
    // Individual 1 is the agency's own row, never a subscriber.
    ui::fillCombo(qdbSubscriber_, ui::lookup(ui::look::Clients),
                  [](dao::Recordset& r) { return r.value("Indv_Sno").toLong() > 1; });
    pbPPFAll_ = ui::progressIn(fields_, "fraProgress", "pbPPFAll");

    // Connected last, because the slots use the boxes and the progress bar found above.
    connect(chkAllIndv_, &QCheckBox::toggled, this, &frmPpfChkInterest::allToggled);
    connect(qdbSubscriber_, &QLineEdit::editingFinished, this, &frmPpfChkInterest::subscriberLeft);
    connect(mhdCurntDate_, &QLineEdit::editingFinished, this, &frmPpfChkInterest::dateLeft);
    // close() passes through closeEvent, so OK asks for confirmation as well.
    fields_.onPress("cmdOK", this, [this] { close(); });
}

void frmPpfChkInterest::dateLeft()
{
    if (mhdCurntDate_->date()) return;
    widgets::MsgBox("Please enter Valid Date");
    mhdCurntDate_->setFocus();
}

void frmPpfChkInterest::allToggled(bool ticked)
{
    pbPPFAll_->setEnabled(ticked);
    pbPPFAll_->setVisible(ticked);
    // Unticking only hides the bar; a check already posted stays posted.
    if (!ticked) return;
    const std::optional<dao::Date> date = mhdCurntDate_->date();
    if (!date) {
        widgets::MsgBox("Please enter Valid Date");
        return;
    }
    const std::vector<std::int32_t> ids = PPFAccountsToCheck(gdbPos, std::nullopt, true, ciAgent());
    // The range ends one past the number of accounts, so three accounts give 0 to 4. An empty list
    // gives 0 to 1, since Qt shows a range of 0 to 0 as a busy bar.
    pbPPFAll_->setRange(0, static_cast<int>(ids.size()) + 1);
    pbPPFAll_->setValue(0);
    if (ids.empty()) return;
    int posted = 0;
    std::string failed;
    for (const std::int32_t id : ids) {
        PPFAccount a;
        // Only accounts running on that date: strictly after the pass, before the maturity.
        if (PPFAccount::find(gdbPos, id, a) && a.passDate.dateOnly() < *date && *date < a.matDate.dateOnly()) {
            try {
                // An account for which the check returns false is neither counted nor listed as
                // failed.
                if (CheckPPFInterest(id, *date)) ++posted;
            } catch (const std::exception& e) {
                failed += "\nA/c " + a.acntNo + ": " + e.what();
            }
        }
        // Stands outside the date test, so accounts passed over move the bar too.
        pbPPFAll_->setValue(pbPPFAll_->value() + 1);
        // Lets the bar repaint during the loop, which otherwise keeps control until the last
        // account.
        QApplication::processEvents();
    }
    widgets::MsgBox(std::to_string(posted) + " Records Checked" + failed);
    pbPPFAll_->setEnabled(false);
    pbPPFAll_->setVisible(false);
}

void frmPpfChkInterest::subscriberLeft()
{
    // An empty box is left without a message, so the user can tab through it; with the tick set,
    // the subscriber plays no part.
    if (chkAllIndv_->isChecked() || qdbSubscriber_->text().trimmed().isEmpty()) return;
    const dao::Variant v = qdbSubscriber_->Value();
    if (v.isNull() || v.isEmpty()) return;
    const auto indv = static_cast<std::int32_t>(v.toLong());
    const std::vector<std::int32_t> ids = PPFAccountsToCheck(gdbPos, indv, false, ciAgent());
    if (ids.empty()) {
        // The second search, without the agent, runs only in group mode after an empty result. It
        // tells an account held under another agent from no account at all.
        const bool elsewhere = kd::gbGroupMode && !PPFAccountsToCheck(gdbPos, indv, false, std::nullopt).empty();
        widgets::MsgBox(elsewhere ? "PPF Account Does not exist for selected Agent" : "PPF Account Does not exist");
        qdbSubscriber_->setFocus();
        return;
    }
    const std::optional<dao::Date> date = mhdCurntDate_->date();
    if (!date) {
        widgets::MsgBox("Please enter Valid Date");
        mhdCurntDate_->setFocus();
        return;
    }
    // Every account of the subscriber, each in its own posting.
    int posted = 0;
    std::string refused;
    bool dateRefused = false;
    for (const std::int32_t id : ids) {
        // An empty text means the account may be checked. The same string later takes an
        // exception's text, so both kinds of refusal end in one list.
        std::string why = PPFInterestCheckRefusal(gdbPos, id, *date);
        if (why.empty()) {
            try {
                CheckPPFInterest(id, *date);
                ++posted;
                continue;
            } catch (const std::exception& e) {
                why = e.what();
            }
        } else if (why.rfind("Account status", 0) != 0) {
            // Refusals that do not begin with "Account status" are treated as being about the date
            // and send the focus back to the date box at the end. Exceptions do not.
            dateRefused = true;
        }
        PPFAccount a;
        PPFAccount::find(gdbPos, id, a);
        // The account number is put in front only when the subscriber has several accounts, where
        // the reason alone would not show which one is meant.
        refused += (refused.empty() ? "" : "\n") + (ids.size() > 1 ? "A/c " + a.acntNo + ": " : std::string()) + why;
    }
    // Both messages can appear: with three accounts and one refused, the reason comes first, then
    // a single "Done".
    if (!refused.empty()) widgets::MsgBox(refused);
    if (posted > 0) widgets::MsgBox("Done");
    if (dateRefused) mhdCurntDate_->setFocus();
}

void frmPpfChkInterest::closeEvent(QCloseEvent* e)
{
    // The second button is the default, so pressing Enter at once answers No and the window stays
    // open.
    if (widgets::MsgBox("Confirm", cimsg::YesNo | cimsg::Question | cimsg::DefaultButton2) != cimsg::Yes) {
        e->ignore();
        return;
    }
    e->accept();
}

}  // namespace kd::schemes::ppf
