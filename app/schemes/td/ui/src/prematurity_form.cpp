/*
 * Closes a running FD account by paying it out, or undoes such a closing. Showing an account fills
 * the boxes and hands its stored closing to the closing entry, which calls for the amounts again
 * whenever its date or death tick changes. Ok first refreshes amounts that have gone stale, then
 * reads the account anew, asks for a refusal and posts. Every step reads the account from the
 * database by its id, so a change made elsewhere since the list was filled is noticed.
 */
#include <td/prematurity_form.h>

#include <td/closure.h>
#include <td/td_rules.h>

#include <kd/data/account_closing.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <ui/binder.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <utility>

namespace kd::schemes::td {

namespace {

namespace pfmsg = widgets::msgbox;
namespace St = data::rules::AcntStatus;

QString pfPeriod(const dao::Variant& v)
{
    return QString::fromStdString(
        GetFDPeriodName(static_cast<std::uint8_t>(data::longOf(v))));
}

ui::AccountWindowDesc pfDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d;
    d.objectName = "frmFDPrematurity";
    d.caption = "FD Withdrawal (Maturity)";
    // Running accounts only.
    d.condition = "a.FD_IdNo > 0 AND a.Status = " + std::to_string(St::Normal);
    d.columns = {
        {"0", {"Sr", "Sr", K::Integer}},
        {"c.Indv_Name", {"Name", "Subscriber Name"}},
        {"a.Open_Date", {"Start", "Start Date", K::Date}, false, ui::listDate},
        {"a.FD_Amt", {"Deno", "Denomination", K::Money, "###########0.00"}},
        {"a.Status", {"Status", "Status"}, false, ui::listStatus},
        {"a.FD_Code", {"Duration", "Duration"}, false, pfPeriod},
        {"a.FD_IdNo", {"ID", "ID", K::Integer}, true},
        {"a.Acnt_No", {"AcNo", "A/c No."}, true},  // orders the rows
    };
    // The first function gives the reason an undo is refused, the second carries it out. The first
    // reads the account again, so an account removed since it was listed is answered with a
    // refusal instead of reaching the undo.
    return ui::closingWindowDesc(
        std::move(d),
        [](std::int32_t fdId) {
            const std::optional<TDClosingAccount> a = readTDClosingAccount(fdId, gdbPos);
            return a ? TDUndoRefusal(*a) : std::string("Invalid Account");
        },
        [](std::int32_t fdId) { UndoTDClosure(fdId, gdbPos); });
}

ui::FormDesc pfFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    ui::FormDesc d;
    // The fields with an empty column name have nothing to load from the account row; showAccount
    // fills them.
    d.section("", 2, S::Box, "fraAccount")
        .shown("FD_Amt", "Denomination", "txtAmt", K::Money)
        .shown("Open_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("", "Maturity Due Date", "txtMatDate", K::Date)
        .shown("", "Branch", "txtBranch")
        .shown("", "A/c Type", "txtAccountType")
        .shown("", "Duration", "txtDuration")
        .section("", 2, S::Box, "fraClosing");
    // The closing section is left open above so that the shared entry fields go into it, with the
    // interest balance after them.
    return ui::ClosingEntry::addFields(d).shown("Int_Bal", "Interest Bal.", "MhrIntBal", K::Money);
}

}  // namespace

frmFDPrematurity::frmFDPrematurity(QWidget* parent) : TDAccountWindow(pfDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", pfFields());
    txtBranch_ = field<QLineEdit>("txtBranch");
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtDuration_ = field<QLineEdit>("txtDuration");
    txtMatDate_ = field<widgets::DateBox>("txtMatDate");
    mhrMatAmt_ = field<widgets::RealBox>("mhrMatAmt");
    MhrIntBal_ = field<widgets::RealBox>("MhrIntBal");
    // Interest withdrawn beyond what is due shows as a negative balance.
    MhrIntBal_->setAllowNegative(true);
    // Made after the field section, when the window already has its boxes. From here on a changed
    // date or tick leads to computeAmounts.
    closing_.emplace(*this, std::vector<QWidget*>{}, okButton(), deleteButton());
    closing_->whenChanged(this, [this] { computeAmounts(); });
    placeAndFill({detail});
}

bool frmFDPrematurity::accountShowable(std::int32_t fdId)
{
    // Not passed, or removed meanwhile: the list stays, nothing said.
    std::optional<TDClosingAccount> a;
    // A failed read and a missing account both keep the account from being shown. The optional is
    // declared outside the function passed in, so that its value outlives the read.
    if (!readTold([&] { a = readTDClosingAccount(fdId, gdbPos); })) return false;
    return a && a->status != St::NotPassed;
}

void frmFDPrematurity::showAccount()
{
    TDAccountWindow::showAccount();
    // The due date counts from the pass date, while the Start Date box shows the opening date; the
    // two can differ.
    txtMatDate_->setDate(TDMaturityDueDate(accountDate("Pass_Date"), static_cast<std::uint8_t>(accountLong("FD_Code"))));
    txtBranch_->setText(branchText(accountLong("Brnc_Sno")));
    txtAccountType_->setText(accountTypeText());
    txtDuration_->setText(periodText());
    closing_->show(static_cast<std::int16_t>(accountLong("Status")), accountDate("Wdrl_Date"),
                   data::curOf(accountValue("Wdrl_Amt")));
}

void frmFDPrematurity::accountOpened()
{
    closing_->focusFirst();
}

// False stops an Ok: the day is still ahead or the read failed. True does not promise new amounts,
// since it is also returned when no account is open, no date is offered or the account is gone.
bool frmFDPrematurity::computeAmounts()
{
    const std::optional<dao::Date> on = closing_->dateToOffer();
    if (!inDetail() || !on) return true;
    // Told as the box is left; nothing is offered for a day not yet come, and Ok refuses it again.
    if (const std::string ahead = data::paidAheadRefusal(*on); !ahead.empty()) {
        // Zeros replace amounts worked out for an earlier date, which would otherwise stand beside
        // the new one.
        mhrMatAmt_->setCurrency(dao::Currency());
        MhrIntBal_->setCurrency(dao::Currency());
        closing_->offered();
        widgets::MsgBox(ahead, pfmsg::OKOnly, widgets::kProgramTitle);
        // Told once: an Ok that worked the amounts out first stops here.
        return false;
    }
    return readTold([&] {
        const std::optional<TDClosingAccount> a = readTDClosingAccount(account(), gdbPos);
        if (!a) return;
        // The account comes from one database and the rates from another. The boxes are set only
        // after the calculation has returned, so an error in it leaves the former amounts in
        // place.
        const TDClosingAmounts v = TDClosingAmount(*a, *on, closing_->death(), gdbRates);
        mhrMatAmt_->setCurrency(v.payable);
        MhrIntBal_->setCurrency(v.interestBal);
        closing_->offered();
    });
}

bool frmFDPrematurity::okAccount()
{
    // A date or tick changed since the amounts were worked out: work them out again first.
    if (closing_->stale() && !computeAmounts()) return false;
    // The date may still be missing here. The refusal check is given the optional itself and has
    // to refuse an empty one, because the posting below reads *on without a test.
    const std::optional<dao::Date> on = closing_->date();
    std::optional<TDClosingAccount> a;
    if (!readTold([&] { a = readTDClosingAccount(account(), gdbPos); })) return false;
    if (!a) {
        widgets::MsgBox("Invalid Account", pfmsg::OKOnly, widgets::kProgramTitle);
        return false;
    }
    // Rounded to two places with halves going to the even digit: 100.125 becomes 100.12 and
    // 100.135 becomes 100.14. The same rounded amount is checked and then posted.
    const dao::Currency amount = mhrMatAmt_->currency().roundedBankers(2);
    const bool death = closing_->death();
    const std::string why = TDClosingRefusal(*a, on, amount);
    const std::int32_t id = account();
    return postUnlessRefused(why, [&] { CloseTDAccount(id, *on, amount, death, gdbPos); });
}

}  // namespace kd::schemes::td
