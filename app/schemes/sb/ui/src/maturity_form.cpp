#include <sb/maturity_form.h>

#include <schemes/sb_closure.h>

#include <ui/accountpicklist.h>
#include <ui/formdesc.h>

#include <kd/data/account_closing.h>
#include <kd/data/amount_words.h>
#include <kd/data/db_helpers.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QLineEdit>

#include <string>
#include <utility>

namespace kd::schemes::sb {

namespace {

constexpr const char* kSbMatMoney = "##,##,##,##0.00";

// The ledger's balance today, as the list and the detail show it (views only read: no interest is brought up).
dao::Currency sbMatBalanceNow(std::int32_t sbId) { return SBLedgerBalanceOn(sbId, dao::Date::today()); }

ui::AccountWindowDesc sbMatDesc()
{
    using K = dao::ColumnKind;
    ui::AccountWindowDesc d;
    d.objectName = "frmSBMatWdrl";
    d.caption = "SB Maturity Withdrawal";
    d.columns = {
        {"0", {"Sr", "Sr", K::Integer}},
        {"c.Indv_Name", {"Name", "Subscriber Name"}},
        {"a.Acnt_No", {"AcNo", "A/c No"}},
        {"a.Start_Date", {"StartDate", "Start Date", K::Date}, false, ui::listDate},
        {"a.SB_IdNo", {"Acnt_Bal", "A/c Balance", K::Money}, false,
         [](const dao::Variant& id) {
             return QString::fromStdString(data::modLibMisc::FormatIndian(
                 dao::Variant(sbMatBalanceNow(static_cast<std::int32_t>(data::longOf(id)))), kSbMatMoney));
         }},
        ui::statusColumn(),
        ui::hiddenIdColumn("a.SB_IdNo"),
    };
    // Accounts of every status: a closed one is opened to take its closing back.
    d.condition = "a.SB_IdNo > 0";
    return ui::closingWindowDesc(
        std::move(d), [](std::int32_t id) { return SBCloseUndoRefusal(id); },
        [](std::int32_t id) { SBCloseUndo(id); });
}

ui::FormDesc sbMatFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    ui::FormDesc d;
    d.section("", 2, S::Box, "fraAccount")
        .shown("Acnt_No", "A/c No.", "txtAcntNo")
        .shown("", "Branch", "txtBranch")
        .shown("Start_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("", "A/c Balance", "txtAmt")
        .section("", 2, S::Box, "fraClosing");
    return ui::ClosingEntry::addFields(d, false);
}

}  // namespace

frmSBMatWdrl::frmSBMatWdrl(QWidget* parent) : SBAccountWindow(sbMatDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", sbMatFields());
    txtBranch_ = field<QLineEdit>("txtBranch");
    txtAmt_ = field<QLineEdit>("txtAmt");
    mhrMatAmt_ = field<widgets::RealBox>("mhrMatAmt");
    closing_.emplace(*this, std::vector<QWidget*>{}, okButton(), deleteButton());
    closing_->whenChanged(this, [this] {
        if (closing_->stale()) offerBalance();
    });
    placeAndFill({detail});
}

void frmSBMatWdrl::showAccount()
{
    SBAccountWindow::showAccount();
    txtBranch_->setText(branchText(accountLong("Brnc_Sno")));
    dao::Currency balance;
    if (!readTold([&] { balance = sbMatBalanceNow(account()); })) return;
    txtAmt_->setText(QString::fromStdString(data::modLibMisc::FormatIndian(dao::Variant(balance), kSbMatMoney)));
    // Ok only for a running account; a closed one shows its closing as paid, with Delete.
    dao::Date closedOn;
    dao::Currency paid;
    const std::int32_t closingRow = static_cast<std::int32_t>(accountLong("End_TranId"));
    if (closingRow != 0 &&
        !readTold([&] {
            dao::Recordset rs = gdbPos.openRecordset(
                "SELECT Tran_Date, Tran_Amt FROM SB_Tran WHERE SB_IdNo = ? AND Tran_IdNo = ?",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {account(), closingRow});
            if (!rs.eof()) {
                closedOn = data::dateOf(rs.value("Tran_Date"));
                paid = data::curOf(rs.value("Tran_Amt"));
            }
            rs.close();
        }))
        return;
    closing_->show(static_cast<std::int16_t>(accountLong("Status")), closedOn, paid);
    // A running account is offered its whole balance: today's, with the interest due to it,
    // until a day is typed (the ledger's own figure leaves out what the closing credits).
    if (!closing_->running()) return;
    std::optional<dao::Currency> whole;
    if (!readTold([&] { whole = SBClosingBalance(account(), dao::Date::today()); })) return;
    mhrMatAmt_->setCurrency(whole.value_or(balance));
}

void frmSBMatWdrl::accountOpened() { closing_->focusFirst(); }

void frmSBMatWdrl::offerBalance()
{
    const std::optional<dao::Date> on = closing_->dateToOffer();
    if (!inDetail() || !on) return;
    // Told as the box is left, with no balance worked out for a day not yet come; Ok refuses it again.
    if (const std::string ahead = data::paidAheadRefusal(*on); !ahead.empty()) {
        closing_->offered();
        widgets::MsgBox(ahead, widgets::msgbox::OKOnly, widgets::kProgramTitle);
        return;
    }
    std::optional<dao::Currency> balance;
    if (!readTold([&] { balance = SBClosingBalance(account(), *on); })) return;
    if (balance) mhrMatAmt_->setCurrency(*balance);
    closing_->offered();
}

bool frmSBMatWdrl::okAccount()
{
    // A date typed anew (the focus still in its box): its balance is offered first.
    if (closing_->stale()) {
        offerBalance();
        return false;
    }
    const std::optional<dao::Date> on = closing_->date();
    const dao::Currency amount = mhrMatAmt_->currency();
    const std::int32_t id = account();
    std::string why;
    if (!readTold([&] { why = SBClosingRefusal(id, on, amount); })) return false;
    return postUnlessRefused(why, [&] { SBCloseApply(id, *on, amount); });
}

}  // namespace kd::schemes::sb
