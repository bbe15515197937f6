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

namespace kd::schemes::rd {

namespace {


constexpr const char* kWdDateRefused = "Invalid Withdrawal Date!";
constexpr const char* kWdAmountRefused = "Invalid Withdrawal Amount!";

dao::Currency wdSum(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    dao::Currency sum;
    for (; !rs.eof(); rs.moveNext()) sum += posting::curOf(rs.field(0).value());
    rs.close();
    return sum;
}

constexpr const char* kWdUndishonoured = " AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)";

// The account's type-2 rows dated on its withdrawal date (there is one).
std::vector<std::int32_t> wdRowsOn(dao::Database& db, std::int32_t rdId, dao::Date day, dao::Currency* amount)
{
    std::vector<std::int32_t> ids;
    dao::Recordset rs = db.openRecordset("SELECT Tran_Idno, Tran_Date, Tran_Amt FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 2",
                                         dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
    for (; !rs.eof(); rs.moveNext())
        if (posting::dateOf(rs.value("Tran_Date")) == day) {
            ids.push_back(static_cast<std::int32_t>(rs.value("Tran_Idno").toLong()));
            if (amount) *amount += posting::curOf(rs.value("Tran_Amt"));
        }
    rs.close();
    return ids;
}

QString wdMoneyText(dao::Currency c) { return QString::number(c.toDouble(), 'f', 2); }

}  // namespace

dao::Currency RDHalfWithdrawal(dao::Currency base)
{
    return dao::Currency::fromUnits(base.units() / 2).roundedBankers(0);
}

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
    if (deposits == 0) return possible;
    const bool young = posting::monthsBetween(passDate, day) < 12;
    const bool few = deno <= 0 || paid < dao::Currency::fromWhole(deno) * 12;
    return young || few ? dao::Currency() : possible;
}

bool RDWithdrawalRemovable(dao::Database& db, std::int32_t rdId)
{
    const dao::Date wd = rdAccountOnFile(db, rdId).wdrlDate;
    if (wd.isZero()) return false;
    dao::Recordset rs = db.openRecordset(std::string("SELECT COUNT(*) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 3 AND "
                                                     "Tran_Date > ?") + kWdUndishonoured,
                                         dao::RecordsetType::Snapshot, dao::opt::None, {rdId, wd});
    const bool none = rs.field(0).value().toLong() == 0;
    rs.close();
    return none;
}

std::string RDWithdrawalRefusal(dao::Database& db, std::int32_t rdId, dao::Date date, dao::Currency amount,
                                dao::Currency possible)
{
    const RDAccount acc = rdAccountOnFile(db, rdId);
    const dao::Currency repaid = acc.wdrlDate.isZero() ? dao::Currency() : acc.wdrlAmt - acc.wdrlBal;
    if (date.isZero() || date.dateOnly() < acc.passDate || date.dateOnly() > acc.matDate) return kWdDateRefused;
    if (amount <= dao::Currency() || amount > possible) return kWdAmountRefused;
    // A correction cannot make the withdrawal smaller than what has come back of it.
    if (amount < repaid) return kWdAmountRefused;
    return {};
}

void PostRDWithdrawal(dao::Database& db, std::int32_t rdId, dao::Date date, dao::Currency amount)
{
    dao::inTransaction(db.workspace(), [&] {
        const RDAccount was = rdAccountOnFile(db, rdId);
        dao::Currency poss = was.wdrlPoss;
        dao::Currency repaid;
        if (!was.wdrlDate.isZero()) {
            dao::Currency back;
            for (std::int32_t id : wdRowsOn(db, rdId, was.wdrlDate, &back))
                db.execute("DELETE FROM RD_Tran WHERE Tran_Idno = ?", dao::opt::None, {id});
            poss += back;
            repaid = was.wdrlAmt - was.wdrlBal;
        }
        RDAccount acc = was;
        acc.wdrlPoss = poss - amount;
        acc.wdrlDate = date.dateOnly();
        acc.wdrlAmt = amount;
        acc.wdrlBal = amount - repaid;
        RDAccount::record().update(db, acc, was);
        const std::int32_t tranId = data::rules::NextRDTranId(db);
        db.execute("INSERT INTO RD_Tran (Form_Grp, RD_Idno, Tran_Idno, Tran_Date, Tran_Type, Tran_Amt, IrRegular_Amt, "
                   "Pnlt_Amt, Rebate_Amt, Gap_Mnth, IsDisHonoured) VALUES (0, ?, ?, ?, 2, ?, 0, 0, 0, 0, 0)",
                   dao::opt::None, {rdId, tranId, date.dateOnly(), amount});
    });
}

void RemoveRDWithdrawal(dao::Database& db, std::int32_t rdId)
{
    dao::inTransaction(db.workspace(), [&] {
        const RDAccount was = rdAccountOnFile(db, rdId);
        dao::Currency back;
        const std::vector<std::int32_t> ids =
            was.wdrlDate.isZero() ? std::vector<std::int32_t>{} : wdRowsOn(db, rdId, was.wdrlDate, &back);
        RDAccount acc = was;
        acc.wdrlPoss = was.wdrlPoss + back;
        acc.wdrlDate = dao::Date();
        acc.wdrlAmt = dao::Currency();
        acc.wdrlBal = dao::Currency();
        RDAccount::record().update(db, acc, was);
        for (std::int32_t id : ids) db.execute("DELETE FROM RD_Tran WHERE Tran_Idno = ?", dao::opt::None, {id});
    });
}

// ---- the window -----------------------------------------------------------

namespace {

ui::AccountWindowDesc wdDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmRDWithdrawl";
    d.caption = "RD Withdrawal";
    d.gridName = "SSDBGAcInfo";
    d.condition = "a.RD_IdNo > 0 AND a.Status = 1 AND a.Deno_Cnt >= 12 AND a.Wdrl_Bal + a.WdInt_Bal = 0 AND "
                  "a.Wdrl_Poss > 0";
    d.columns = {{"c.Indv_NmPst", {"Name", "Subscriber Name"}},
                 {"a.Acnt_No", {"AcNo", "A/c No"}},
                 {"a.Card_No", {"CardNo", "Card No"}},
                 {"a.Pass_Date", {"Start", "Start Date", dao::ColumnKind::Date}},
                 rdDenoColumn(),
                 rdStatusColumn(),
                 {"a.Wdrl_Poss", {"Poss", "Wdrl. Poss. Amt", dao::ColumnKind::Money}, false,
                  [](const dao::Variant& v) { return wdMoneyText(RDHalfWithdrawal(posting::curOf(v))); }},
                 {"a.RD_IdNo", {"Id", "ID"}, true}};
    d.order = "Name, AcNo, CardNo, Start, Deno";
    d.deleteText = "&Delete";
    d.deletePlace = ui::DeletePlace::BeforeOk;
    d.emptyList = ui::EmptyList::Usable;
    d.posting = rdPosting("The withdrawal", "The removal of the withdrawal", RemoveRDWithdrawal);
    d.afterDelete = ui::AfterDelete::ChosenSubscriber;
    return rdAccountWindow(std::move(d));
}

}  // namespace

frmRDWithdrawl::frmRDWithdrawl(QWidget* parent) : RDAccountListWindow(wdDesc(), parent)
{
    using K = ui::EntryKind;
    Frame1_ = fieldSection("Frame1",
                           rdTermSummary("MhDAcSDate", "MhDMatDate", "MhRAmt", "MhRMatAmt")
                               .shown("", "Wdrl. Possible", "mhrWdrlPoss", K::Money),
                           new QGroupBox);
    Frame1_->setEnabled(false);
    Frame2_ = fieldSection("Frame2",
                           ui::FormDesc()
                               .field("", "Withdrawal Date", "mhdWDate", K::Date)
                               .field("", "Withdrawal Taken", "mhrWTaken", K::Money),
                           new QGroupBox);
    mhrWdrlPoss_ = field<widgets::RealBox>("mhrWdrlPoss");
    mhdWDate_ = field<widgets::DateBox>("mhdWDate");
    mhrWTaken_ = field<widgets::RealBox>("mhrWTaken");
    CmdBack_ = listwin::named(new QPushButton("&Back"), "CmdBack");

    connect(CmdBack_, &QPushButton::clicked, this, [this] {
        listChosenSubscriber();
        backToList();
    });
    connect(mhdWDate_, &QLineEdit::editingFinished, this, &frmRDWithdrawl::dateLeft);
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

void frmRDWithdrawl::showAccount()
{
    deleteButton()->setEnabled(false);
    RDAccountListWindow::showAccount();
    passDate_ = posting::dateOf(accountValue("Pass_Date"));
    deno_ = posting::longOf(accountValue("Deno_Amt"));
    const dao::Date wd = posting::dateOf(accountValue("Wdrl_Date"));
    if (!wd.isZero()) {
        mhrWdrlPoss_->setCurrency(RDHalfWithdrawal(RDWithdrawalBase(kd::gdbPos, account(), wd)));
        mhdWDate_->setDate(wd);
        mhrWTaken_->setCurrency(posting::curOf(accountValue("Wdrl_Amt")));
        deleteButton()->setEnabled(RDWithdrawalRemovable(kd::gdbPos, account()));
    } else {
        const bool eligible = posting::longOf(accountValue("Status")) == data::rules::AcntStatus::Normal &&
                              posting::longOf(accountValue("Deno_Cnt")) >= 12;
        mhrWdrlPoss_->setCurrency(eligible ? RDHalfWithdrawal(posting::curOf(accountValue("Wdrl_Poss"))) : dao::Currency());
        mhdWDate_->setDate(std::nullopt);
        mhrWTaken_->setCurrency(dao::Currency());
    }
}

void frmRDWithdrawl::accountOpened() { mhdWDate_->setFocus(); }

void frmRDWithdrawl::dateLeft()
{
    if (!inDetail()) return;
    const std::optional<dao::Date> d = mhdWDate_->date();
    mhrWdrlPoss_->setCurrency(d ? RDWithdrawalPossible(kd::gdbPos, account(), passDate_, deno_, *d) : dao::Currency());
}

bool frmRDWithdrawl::okAccount()
{
    dateLeft();
    const std::optional<dao::Date> d = mhdWDate_->date();
    const std::string why = RDWithdrawalRefusal(kd::gdbPos, account(), d ? *d : dao::Date(), mhrWTaken_->currency(),
                                                mhrWdrlPoss_->currency());
    if (!postUnlessRefused(why, [&] { PostRDWithdrawal(kd::gdbPos, account(), *d, mhrWTaken_->currency()); })) return false;
    listChosenSubscriber();
    return true;
}

}  // namespace kd::schemes::rd
