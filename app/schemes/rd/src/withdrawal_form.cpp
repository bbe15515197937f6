/*
 * Takes, corrects and removes the one withdrawal that an RD account carries, and drives the window
 * used for it. The window loads an account into its boxes, gets the limit for the typed date from
 * RDWithdrawalPossible, lets RDWithdrawalRefusal judge date and amount, and calls PostRDWithdrawal
 * when the refusal text is empty. A withdrawal is held in two places that have to change together:
 * the Wdrl_ columns of RD_Main and a type-2 row of RD_Tran with the same date. A zero Wdrl_Date
 * means no withdrawal. Wdrl_Poss holds the full sum, and is halved when shown.
 */
#include <rd/withdrawal_form.h>

#include "account_list_window.h"
#include <rd/rd_posting_util.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace kd::rd {

namespace {

namespace msgbox = widgets::msgbox;

constexpr const char* kWdDateRefused = "Invalid Withdrawal Date!";
// Used for an amount that is not above zero, one over the limit, and one below what has already
// been repaid.
constexpr const char* kWdAmountRefused = "Invalid Withdrawal Amount!";

// Reads a floating-point column, with Null taken as 0. It serves Wdrl_Bal, which is stored as a
// double while the other sums are Currency.
double wdSingle(const dao::Variant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Adds the first column of the selected rows in Currency, so no rows give zero and the total does
// not pass through floating point.
dao::Currency wdSum(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    dao::Currency sum;
    for (; !rs.eof(); rs.moveNext()) sum += posting::curOf(rs.field(0).value());
    rs.close();
    return sum;
}

// A Null flag counts as honoured. The text opens with AND because it is appended to a WHERE clause
// that already has a condition.
constexpr const char* kWdUndishonoured = " AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)";

// The account's type-2 rows dated on its withdrawal date (there is one).
std::vector<std::int32_t> wdRowsOn(dao::Database& db, std::int32_t rdId, dao::Date day, dao::Currency* amount)
{
    std::vector<std::int32_t> ids;
    dao::Recordset rs = db.openRecordset("SELECT Tran_Idno, Tran_Date, Tran_Amt FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 2",
                                         dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
    // The day is compared here and not in the SQL. Matching amounts are added to what amount
    // already holds, so a caller starts it at zero; a null pointer skips the sum.
    for (; !rs.eof(); rs.moveNext())
        if (posting::dateOf(rs.value("Tran_Date")) == day) {
            ids.push_back(static_cast<std::int32_t>(rs.value("Tran_Idno").toLong()));
            if (amount) *amount += posting::curOf(rs.value("Tran_Amt"));
        }
    rs.close();
    return ids;
}

// Returns an open dynaset standing on the account's row, ready for edit(). The caller closes it.
// An unknown number throws, so callers need no check for an empty result.
dao::Recordset wdAccount(dao::Database& db, std::int32_t rdId)
{
    dao::Recordset rs = db.openRecordset("SELECT * FROM RD_Main WHERE RD_IdNo = ?", dao::RecordsetType::Dynaset,
                                         dao::opt::None, {rdId});
    if (rs.eof()) {
        rs.close();
        throw std::runtime_error("RD account " + std::to_string(rdId) + " is not on file");
    }
    return rs;
}

QString wdMoneyText(dao::Currency c) { return QString::number(c.toDouble(), 'f', 2); }

}  // namespace

// Half of the sum, rounded to whole rupees with an exact half going to the even rupee: 1501 gives
// 750.50 and so 750, while 1503 gives 751.50 and so 752.
dao::Currency RDHalfWithdrawal(dao::Currency base)
{
    return dao::Currency::fromUnits(base.units() / 2).roundedBankers(0);
}

// Type 1 and type 3 rows that were not dishonoured, less type 2 rows, all dated before the day.
// The strict comparison leaves out a withdrawal dated on the day itself, so an existing withdrawal
// can be worked out again on its own date without being deducted from its own limit.
dao::Currency RDWithdrawalBase(dao::Database& db, std::int32_t rdId, dao::Date day)
{
    const dao::Currency in = wdSum(db,
                                   std::string("SELECT Tran_Amt FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type IN (1, 3) "
                                               "AND Tran_Date < ?") + kWdUndishonoured,
                                   {rdId, day.dateOnly()});
    const dao::Currency out = wdSum(db, "SELECT Tran_Amt FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 2 AND Tran_Date < ?",
                                    {rdId, day.dateOnly()});
    return in - out;
}

// Half the base on the day, or zero while the account is under 12 months from its pass date or has
// paid less than 12 instalments. At a denomination of 500 the deposits before that day have to
// reach 6000; 5500 gives zero.
dao::Currency RDWithdrawalPossible(dao::Database& db, std::int32_t rdId, dao::Date passDate, std::int64_t deno,
                                   dao::Date day)
{
    const dao::Currency possible = RDHalfWithdrawal(RDWithdrawalBase(db, rdId, day));
    dao::Recordset rs = db.openRecordset(std::string("SELECT COUNT(*), SUM(Tran_Amt) FROM RD_Tran WHERE RD_Idno = ? AND "
                                                     "Tran_Type = 1 AND Tran_Date < ?") + kWdUndishonoured,
                                         dao::RecordsetType::Snapshot, dao::opt::None, {rdId, day.dateOnly()});
    const long deposits = rs.field(0).value().toLong();
    const dao::Currency paid = posting::curOf(rs.field(1).value());
    rs.close();
    // With no type 1 row before the day, the age and instalment tests are skipped. This also keeps
    // the sum over no rows from being compared.
    if (deposits == 0) return possible;
    const bool young = posting::monthsBetween(passDate, day) < 12;
    // A denomination of zero or less counts as too few; otherwise the 12-instalment target would
    // be zero and would be met by anything.
    const bool few = deno <= 0 || paid < dao::Currency::fromWhole(deno) * 12;
    return young || few ? dao::Currency() : possible;
}

// False when there is no withdrawal, or when an honoured type 3 row is dated after it. Such a row
// on the withdrawal date itself does not block the removal.
bool RDWithdrawalRemovable(dao::Database& db, std::int32_t rdId)
{
    dao::Recordset acc = wdAccount(db, rdId);
    const dao::Date wd = posting::dateOf(acc.value("Wdrl_Date"));
    acc.close();
    if (wd.isZero()) return false;
    dao::Recordset rs = db.openRecordset(std::string("SELECT COUNT(*) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 3 AND "
                                                     "Tran_Date > ?") + kWdUndishonoured,
                                         dao::RecordsetType::Snapshot, dao::opt::None, {rdId, wd});
    const bool none = rs.field(0).value().toLong() == 0;
    rs.close();
    return none;
}

// Returns the text to show, or an empty string when the withdrawal may be posted. The caller
// supplies the limit, so it has to be worked out for the same date.
std::string RDWithdrawalRefusal(dao::Database& db, std::int32_t rdId, dao::Date date, dao::Currency amount,
                                dao::Currency possible)
{
    dao::Recordset acc = wdAccount(db, rdId);
    const dao::Date pass = posting::dateOf(acc.value("Pass_Date"));
    const dao::Date mat = posting::dateOf(acc.value("Mat_Date"));
    const bool onRecord = !posting::dateOf(acc.value("Wdrl_Date")).isZero();
    // What has been repaid is the amount taken less the balance still owed: 3000 taken with 1000
    // owed means 2000 repaid, and a correction to 1500 is then refused.
    const dao::Currency repaid = onRecord ? posting::curOf(acc.value("Wdrl_Amt")) - dao::Currency::fromDouble(wdSingle(acc.value("Wdrl_Bal")))
                                          : dao::Currency();
    acc.close();
    // The pass date and the maturity date are both allowed. The zero-date test also catches an
    // empty date box, which okAccount passes on as a zero date.
    if (date.isZero() || date.dateOnly() < pass || date.dateOnly() > mat) return kWdDateRefused;
    if (amount <= dao::Currency() || amount > possible) return kWdAmountRefused;
    // A correction cannot make the withdrawal smaller than what has come back of it.
    if (amount < repaid) return kWdAmountRefused;
    return {};
}

// Posts the withdrawal, replacing one already on record. The account's columns and the RD_Tran row
// are written in one transaction. Date and amount are not judged here; okAccount does that first.
void PostRDWithdrawal(dao::Database& db, std::int32_t rdId, dao::Date date, dao::Currency amount)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acc = wdAccount(db, rdId);
        const dao::Date earlier = posting::dateOf(acc.value("Wdrl_Date"));
        dao::Currency poss = posting::curOf(acc.value("Wdrl_Poss"));
        dao::Currency repaid;
        // The earlier withdrawal is undone first: its rows go, their amount returns to Wdrl_Poss,
        // and what was repaid is carried over. With Wdrl_Poss at 3000 after taking 3000, a
        // correction to 2000 leaves 3000 + 3000 - 2000 = 4000; if 500 had been repaid, the new
        // balance is 1500.
        if (!earlier.isZero()) {
            dao::Currency back;
            for (std::int32_t id : wdRowsOn(db, rdId, earlier, &back))
                db.execute("DELETE FROM RD_Tran WHERE Tran_Idno = ?", dao::opt::None, {id});
            poss += back;
            repaid = posting::curOf(acc.value("Wdrl_Amt")) - dao::Currency::fromDouble(wdSingle(acc.value("Wdrl_Bal")));
        }
        const dao::Currency balance = amount - repaid;
        acc.edit();
        acc.setValue("Wdrl_Poss", poss - amount);
        acc.setValue("Wdrl_Date", date.dateOnly());
        acc.setValue("Wdrl_Amt", amount);
        acc.setValue("Wdrl_Bal", balance.toDouble());
        acc.update();
        acc.close();
        const std::int32_t tranId = data::rules::NextRDTranId(db);
        db.execute("INSERT INTO RD_Tran (Form_Grp, RD_Idno, Tran_Idno, Tran_Date, Tran_Type, Tran_Amt, IrRegular_Amt, "
                   "Pnlt_Amt, Rebate_Amt, Gap_Mnth, IsDisHonoured) VALUES (0, ?, ?, ?, 2, ?, 0, 0, 0, 0, 0)",
                   dao::opt::None, {rdId, tranId, date.dateOnly(), amount});
    });
}

// Puts the type-2 amount back into Wdrl_Poss, clears the Wdrl_ columns and deletes the rows. It
// does not ask RDWithdrawalRemovable itself; showAccount enables the Delete button by that answer.
void RemoveRDWithdrawal(dao::Database& db, std::int32_t rdId)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset acc = wdAccount(db, rdId);
        const dao::Date wd = posting::dateOf(acc.value("Wdrl_Date"));
        dao::Currency back;
        // The rows are found while the old date is still known, since it is cleared below. Without
        // a date the list is empty and nothing is added back.
        const std::vector<std::int32_t> ids = wd.isZero() ? std::vector<std::int32_t>{} : wdRowsOn(db, rdId, wd, &back);
        acc.edit();
        acc.setValue("Wdrl_Poss", posting::curOf(acc.value("Wdrl_Poss")) + back);
        acc.setValue("Wdrl_Date", dao::Date());
        acc.setValue("Wdrl_Amt", dao::Currency());
        acc.setValue("Wdrl_Bal", 0.0);
        acc.update();
        acc.close();
        for (std::int32_t id : ids) db.execute("DELETE FROM RD_Tran WHERE Tran_Idno = ?", dao::opt::None, {id});
    });
}

// ---- the window -----------------------------------------------------------

frmRDWithdrawl::frmRDWithdrawl(QWidget* parent)
    : RDAccountListWindow({.objectName = "frmRDWithdrawl",
                           .caption = "RD Withdrawal",
                           .gridName = "SSDBGAcInfo",
                           .headers = {"Subscriber Name", "A/c No", "Card No", "Start Date", "Denomination", "Status",
                                       "Wdrl. Poss. Amt", "ID"},
                           .zoomText = "&Zoom",
                           .okText = "&Ok",
                           .deleteText = "&Delete",
                           .cancelText = "&Cancel",
                           .deleteBeforeOk = true,
                           .emptyListDisabled = false},
                          parent)
{
    using listwin::named;
    Frame1_ = named(new QGroupBox, "Frame1");
    // The account's own figures are for display; input goes into the second frame.
    Frame1_->setEnabled(false);
    auto* f1 = new QFormLayout(Frame1_);
    f1->addRow("Account No", txtAcntNo_ = named(new QLineEdit, "txtAcntNo"));
    f1->addRow("Card No", txtCardNo_ = named(new QLineEdit, "txtCardNo"));
    f1->addRow("A/c Start Date", MhDAcSDate_ = named(new widgets::DateBox, "MhDAcSDate"));
    f1->addRow("Maturity Date", MhDMatDate_ = named(new widgets::DateBox, "MhDMatDate"));
    f1->addRow("Denomination", MhRAmt_ = named(new widgets::RealBox, "MhRAmt"));
    f1->addRow("Maturity Value", MhRMatAmt_ = named(new widgets::RealBox, "MhRMatAmt"));
    f1->addRow("Wdrl. Possible", mhrWdrlPoss_ = named(new widgets::RealBox, "mhrWdrlPoss"));
    Frame2_ = named(new QGroupBox, "Frame2");
    auto* f2 = new QFormLayout(Frame2_);
    f2->addRow("Withdrawal Date", mhdWDate_ = named(new widgets::DateBox, "mhdWDate"));
    f2->addRow("Withdrawal Taken", mhrWTaken_ = named(new widgets::RealBox, "mhrWTaken"));
    for (widgets::RealBox* r : {MhRAmt_, MhRMatAmt_, mhrWdrlPoss_, mhrWTaken_}) r->setDecimals(2);
    CmdBack_ = named(new QPushButton("&Back"), "CmdBack");

    connect(CmdBack_, &QPushButton::clicked, this, [this] {
        listChosenSubscriber();
        backToList();
    });
    connect(mhdWDate_, &QLineEdit::editingFinished, this, &frmRDWithdrawl::dateLeft);
    // Qt sends editingFinished on Enter and also when the box loses focus, as it does when the
    // view changes, so the focus is moved only while the detail view is up.
    connect(mhrWTaken_, &QLineEdit::editingFinished, this, [this] {
        if (inDetail()) (okButton()->isEnabled() ? static_cast<QWidget*>(okButton()) : CmdBack_)->setFocus();
    });
    placeAndFill({Frame1_, Frame2_}, {CmdBack_});
}

void frmRDWithdrawl::showView(bool detail)
{
    RDAccountListWindow::showView(detail);
    for (QPushButton* b : {CmdBack_, okButton(), deleteButton()}) b->setVisible(detail);
    if (detail) okButton()->setEnabled(true);
}

std::vector<QStringList> frmRDWithdrawl::listRows()
{
    // The rows wanted are passed accounts with 12 or more instalments, nothing owed on a
    // withdrawal and something left to take. In SQL a Null in either balance makes the sum Null,
    // which drops the row.
    std::string sql =
        "SELECT Indv_Sno, Acnt_No, Card_No, Pass_Date, Deno_Amt, Status, Wdrl_Poss, RD_IdNo FROM RD_Main WHERE RD_IdNo > 0 "
        "AND Status = 1 AND Deno_Cnt >= 12 AND Wdrl_Bal + WdInt_Bal = 0 AND Wdrl_Poss > 0";
    struct WdRow {
        std::string name, acnt, card;
        dao::Date pass;
        dao::Currency deno, poss;
        int status;
        std::int32_t id;
    };
    std::vector<WdRow> rows;
    eachListed(sql, "Indv_NmPst", [&](dao::Recordset& rs, const std::string& name) {
        rows.push_back({name, posting::textOf(rs.value("Acnt_No")), posting::textOf(rs.value("Card_No")),
                        posting::dateOf(rs.value("Pass_Date")), posting::curOf(rs.value("Deno_Amt")),
                        posting::curOf(rs.value("Wdrl_Poss")), static_cast<int>(rs.value("Status").toLong()),
                        static_cast<std::int32_t>(rs.value("RD_IdNo").toLong())});
    });
    // Sorted here because the name comes from eachListed and is not a column of the query. Rows
    // equal in all five keys keep the order in which they were read.
    std::stable_sort(rows.begin(), rows.end(), [](const WdRow& a, const WdRow& b) {
        return std::tie(a.name, a.acnt, a.card, a.pass, a.deno) < std::tie(b.name, b.acnt, b.card, b.pass, b.deno);
    });
    std::vector<QStringList> cells;
    // The cells follow the order of the headers given in the constructor, with the account number
    // last under ID.
    for (const WdRow& r : rows)
        cells.push_back({QString::fromStdString(r.name), QString::fromStdString(r.acnt), QString::fromStdString(r.card),
                         QString::fromStdString(r.pass.toDmy()), wdMoneyText(r.deno),
                         QString::fromStdString(data::rules::GetStatusName(static_cast<std::int16_t>(r.status))),
                         wdMoneyText(RDHalfWithdrawal(r.poss)), QString::number(r.id)});
    return cells;
}

void frmRDWithdrawl::showAccount()
{
    // Delete starts off and is enabled below only for a withdrawal that can be removed.
    deleteButton()->setEnabled(false);
    dao::Recordset acc = wdAccount(kd::gdbPos, account());
    showSubscriber(acc.value("Indv_Sno"));
    txtAcntNo_->setText(QString::fromStdString(posting::textOf(acc.value("Acnt_No"))));
    txtCardNo_->setText(QString::fromStdString(posting::textOf(acc.value("Card_No"))));
    passDate_ = posting::dateOf(acc.value("Pass_Date"));
    matDate_ = posting::dateOf(acc.value("Mat_Date"));
    deno_ = posting::longOf(acc.value("Deno_Amt"));
    MhDAcSDate_->setDate(passDate_);
    MhDMatDate_->setDate(matDate_);
    MhRAmt_->setCurrency(dao::Currency::fromWhole(deno_));
    MhRMatAmt_->setCurrency(posting::curOf(acc.value("Mat_Amt")));
    const dao::Date wd = posting::dateOf(acc.value("Wdrl_Date"));
    const int status = static_cast<int>(acc.value("Status").toLong());
    const long count = acc.value("Deno_Cnt").toLong();
    const dao::Currency poss = posting::curOf(acc.value("Wdrl_Poss"));
    const dao::Currency amt = posting::curOf(acc.value("Wdrl_Amt"));
    acc.close();
    if (!wd.isZero()) {
        // Wdrl_Poss already has this withdrawal deducted, so the limit is worked out again from
        // the rows before its date. Without a withdrawal, half of the column is shown.
        mhrWdrlPoss_->setCurrency(RDHalfWithdrawal(RDWithdrawalBase(kd::gdbPos, account(), wd)));
        mhdWDate_->setDate(wd);
        mhrWTaken_->setCurrency(amt);
        deleteButton()->setEnabled(RDWithdrawalRemovable(kd::gdbPos, account()));
    } else {
        mhrWdrlPoss_->setCurrency(status == data::rules::AcntStatus::Normal && count >= 12 ? RDHalfWithdrawal(poss)
                                                                                           : dao::Currency());
        mhdWDate_->setDate(std::nullopt);
        mhrWTaken_->setCurrency(dao::Currency());
    }
}

void frmRDWithdrawl::accountOpened() { mhdWDate_->setFocus(); }

void frmRDWithdrawl::dateLeft()
{
    if (!inDetail()) return;
    const std::optional<dao::Date> d = mhdWDate_->date();
    // An empty date gives a limit of zero.
    mhrWdrlPoss_->setCurrency(d ? RDWithdrawalPossible(kd::gdbPos, account(), passDate_, deno_, *d) : dao::Currency());
}

bool frmRDWithdrawl::okAccount()
{
    // The limit is refreshed for the date now in the box, so the amount is not judged against an
    // earlier date's figure.
    dateLeft();
    const std::optional<dao::Date> d = mhdWDate_->date();
    const std::string refusal = RDWithdrawalRefusal(kd::gdbPos, account(), d ? *d : dao::Date(), mhrWTaken_->currency(),
                                                    mhrWdrlPoss_->currency());
    if (!refusal.empty()) {
        widgets::MsgBox(refusal, msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    // Reading *d is sound here: an empty date was turned into a zero date above and refused.
    if (!listwin::savedOrTold("The withdrawal", [&] { PostRDWithdrawal(kd::gdbPos, account(), *d, mhrWTaken_->currency()); }))
        return false;
    listChosenSubscriber();
    return true;
}

bool frmRDWithdrawl::deleteAccount()
{
    if (!listwin::savedOrTold("The removal of the withdrawal", [&] { RemoveRDWithdrawal(kd::gdbPos, account()); }))
        return false;
    listChosenSubscriber();
    return true;
}

}  // namespace kd::rd
