#include <ppf/rewrite.h>

#include "ledger_walk.h"

#include <ppf/engine.h>
#include <ppf/ledger_rules.h>
#include <ppf/recalc.h>
#include <ppf/records.h>

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

#include <dao/tabledesc.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::ppf {

namespace {

namespace tt = data::rules::PPFTranType;

constexpr const char* kBackupTable = "PPF_TranBackUp";

// The account's own activity, which the engine posts again.
bool rwReposted(const PPFTransaction& t)
{
    return !t.isDisHonoured && !t.machGen && t.tranType >= tt::Deposit && t.tranType <= tt::Withdrawal;
}

// What the engine writes when it closes a year; it makes them again.
bool rwMachineMade(const PPFTransaction& t)
{
    return t.machGen || t.tranType == tt::IntCredit || t.tranType == tt::LoanIntDeduction;
}

struct RwAccount {
    std::int32_t ppfId = 0;
    dao::Date firstYearB;
    std::vector<PPFTranRecord> postings;        // in date order
    std::vector<PPFTransaction> editedCredits;  // interest credits the user edited
    std::vector<PPFYear> handYears;             // years holding figures typed by hand
};

// Figures of a year that no transaction makes: miscellaneous totals and a
// forced closing balance, typed in the financial-year master.
bool rwHasHandFigures(const PPFYear& y)
{
    return y.isForzenCB || y.miscTDr != dao::Currency() || y.miscTCr != dao::Currency() ||
           y.forzenLoanBal != dao::Currency();
}

// The record that posts `t` again as it was first posted. A deposit that
// paid default fees carried what the years it made good lacked: it sits in
// its Tran_Amt but belongs to those years, not to the deposit's own.
PPFTranRecord rwRecordOf(const PPFTransaction& t, const std::vector<PPFTransaction>& trans,
                         const std::vector<PPFYear>& years)
{
    PPFTranRecord r;
    r.type = static_cast<std::int16_t>(t.tranType);
    r.ppfId = t.ppfId;
    r.date = t.tranDate;
    r.amount = t.tranAmt;
    if (t.tranType == tt::Deposit) {
        const dao::Currency whole = t.tranAmt + t.nonIntBarAmt;
        r.backPay = std::min(walk_detail::backPaymentOf(t, trans, years), whole);
        r.amount = whole - r.backPay;
        r.penalty = t.pnltAmt;
    }
    r.depoBy = static_cast<std::int16_t>(t.depoBy);
    const bool cash = t.depoBy == 2;
    r.chkBank = cash ? std::string() : t.chkBank.value_or(std::string());
    r.chkNo = cash ? std::string() : t.chkNo.value_or(std::string());
    r.chkDate = t.chkDate;
    r.chlnNo = t.chlnNo;
    r.bankSno = t.bankSno;
    return r;
}

// Takes the account back to its first year holding the opening deposit
// alone, and answers what is to be posted again.
RwAccount rwReset(dao::Database& db, std::int32_t ppfId)
{
    RwAccount out;
    out.ppfId = ppfId;
    PPFAccount was;
    const std::vector<PPFYear> years = PPFYear::ofAccount(db, ppfId);
    if (!PPFAccount::find(db, ppfId, was) || years.empty()) return out;

    std::vector<PPFTransaction> trans = PPFTransaction::ofAccount(db, ppfId);
    std::int32_t first = 0;
    for (const PPFTransaction& t : trans)
        if (first == 0 || t.tranId < first) first = t.tranId;
    for (const PPFTransaction& t : trans) {
        if (t.tranType == tt::IntCredit && !t.isDisHonoured && t.editAmt != dao::Currency())
            out.editedCredits.push_back(t);
        if (t.tranId == first) continue;
        const bool repost = rwReposted(t);
        if (repost) out.postings.push_back(rwRecordOf(t, trans, years));
        if (repost || rwMachineMade(t)) PPFTransaction::record().remove(db, {t.tranId});
    }
    for (const PPFYear& y : years)
        if (rwHasHandFigures(y)) out.handYears.push_back(y);

    db.execute("DELETE FROM PPF_FinYr WHERE PPF_Idno = ?", dao::opt::FailOnError, {ppfId});
    PPFYear firstYear;
    firstYear.ppfId = ppfId;
    firstYear.finYearB = out.firstYearB = years.front().finYearB;
    firstYear.finYearE = FinYearEnd(firstYear.finYearB);
    firstYear.depoCnt = 1;
    firstYear.depoAmt = was.openAmt;
    PPFYear::record().insert(db, firstYear);

    PPFAccount now = was;
    now.totAmt = was.openAmt;
    now.noOfUse = 1;
    now.nonIntBarBal = dao::Currency();
    SetLoanBook(now, LoanBook{});  // no loan: the postings made again take it anew
    PPFAccount::record().update(db, now, was);
    return out;
}

// What stays gets the numbers from 1 on, in account and old number order;
// the postings made again draw theirs above them.
void rwRenumber(dao::Database& db)
{
    std::vector<std::int32_t> old;
    // Every posting of the file at once, by key only: the numbering is the file's, not an account's.
    for (const dao::Variant& id :
         data::firstColumn(db, "SELECT Tran_Idno FROM PPF_Tran ORDER BY PPF_Idno, Tran_Idno"))
        old.push_back(data::longOf(id));
    // Through negative numbers, so a new number never meets an old one on the way.
    db.execute("UPDATE PPF_Tran SET Tran_Idno = -Tran_Idno", dao::opt::FailOnError);
    std::int32_t next = 1;
    for (std::int32_t id : old)
        db.execute("UPDATE PPF_Tran SET Tran_Idno = ? WHERE Tran_Idno = ?", dao::opt::FailOnError, {next++, -id});
}

// The year-end credit the engine made again on `date`; false when that year is gone.
bool rwCreditOn(dao::Database& db, std::int32_t ppfId, dao::Date date, PPFTransaction& out)
{
    for (const PPFTransaction& t : PPFTransaction::ofAccount(db, ppfId))
        if (t.tranType == tt::IntCredit && !t.isDisHonoured && t.tranDate.dateOnly() == date.dateOnly()) {
            out = t;
            return true;
        }
    return false;
}

// What the user typed stands again: the hand figures go back on their
// years, the edited amounts on the credits, and the account is recalculated
// from its first year keeping them, with no question (the user answered
// when editing).
void rwKeepUserFigures(dao::Database& db, dao::Database& rates, const RwAccount& a)
{
    bool any = false;
    for (const PPFYear& hand : a.handYears) {
        PPFYear made;
        if (!PPFYear::find(db, a.ppfId, hand.finYearB, made)) continue;
        PPFYear y = made;
        y.isForzenCB = hand.isForzenCB;
        if (hand.isForzenCB) y.closeBal = hand.closeBal;
        y.miscTDr = hand.miscTDr;
        y.miscTCr = hand.miscTCr;
        y.forzenLoanBal = hand.forzenLoanBal;
        PPFYear::record().update(db, y, made);
        any = true;
    }
    EditedCreditAnswers keep;
    for (const PPFTransaction& e : a.editedCredits) {
        PPFTransaction made;
        if (!rwCreditOn(db, a.ppfId, e.tranDate, made)) continue;
        PPFTransaction marked = made;
        marked.tranAmt = e.tranAmt;
        marked.editAmt = e.editAmt;
        marked.narration = e.narration;
        // Kept through the recalculation whatever the user's later choice was.
        marked.reCalInt = true;
        PPFTransaction::record().update(db, marked, made);
        keep[e.tranDate.dateOnly()] = true;
    }
    if (!any && keep.empty()) return;
    ReCalcPPFAcntAnswered(a.ppfId, a.firstYearB, keep, db, rates);
    for (const PPFTransaction& e : a.editedCredits) {
        PPFTransaction made;
        if (e.reCalInt || !rwCreditOn(db, a.ppfId, e.tranDate, made)) continue;
        PPFTransaction marked = made;
        marked.reCalInt = false;
        PPFTransaction::record().update(db, marked, made);
    }
}

}  // namespace

const data::TableDesc& PPFTranBackupTable()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    static const data::TableDesc t{
        kBackupTable,
        {Fld("PPF_Idno", DataType::Long),       Fld("Tran_Date", DataType::Date),
         Fld("Tran_Amt", DataType::Currency),   Fld("Edit_Amt", DataType::Currency),
         Fld("NonIntBar_Amt", DataType::Currency), Fld("Tran_Type", DataType::Byte),
         Fld("Tran_Idno", DataType::Long),      Fld("Pnlt_Amt", DataType::Single),
         Fld("Depo_By", DataType::Byte),        Text("Chk_No", 12),
         Fld("Chk_Date", DataType::Date),       Text("Chk_Bank", 30),
         Fld("Chk_Amt", DataType::Currency),    Text("Narration", 50),
         Text("Fin_Year", 12),                  Fld("Mach_Gen", DataType::Boolean),
         Text("Chln_No", 12),                   Fld("Chln_Date", DataType::Date),
         Fld("Bank_Sno", DataType::Long),       Fld("ReCal_Int", DataType::Boolean),
         Fld("IsDisHonoured", DataType::Boolean), Fld("DisHonouredDate", DataType::Date)},
        {},
        " : PPF_TranBackUp"};
    return t;
}

void BackupPPFTran(dao::Database& db)
{
    if (!db.workspace().inTransaction())
        throw std::logic_error("BackupPPFTran needs the caller's write transaction");
    if (db.hasTable(kBackupTable)) db.deleteTableDef(kBackupTable);
    dao::createTable(db, PPFTranBackupTable());

    dao::Recordset in = db.openRecordset("SELECT * FROM PPF_Tran ORDER BY PPF_Idno, Tran_Idno",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    dao::Recordset out = db.openRecordset(kBackupTable, dao::RecordsetType::Table);
    bool any = false;
    std::int32_t before = 0;
    for (; !in.eof(); in.moveNext()) {
        PPFTransaction t;
        PPFTransaction::rowMap().read(in, t);
        // An account's first row is its opening deposit, which the account's Open_Amt stands for.
        if (any && t.ppfId == before) {
            t.tranAmt = t.tranAmt + t.nonIntBarAmt;
            out.addNew();
            PPFTransaction::rowMap().write(t, out);
            out.update();
        }
        any = true;
        before = t.ppfId;
    }
    out.close();
    in.close();
}

void RewritePPFData(dao::Database& db, dao::Database& rates, const PPFRewriteProgress& progress,
                    const AgencyRules& agency)
{
    dao::inTransaction(db.workspace(), {db}, [&] {
        // Ids only: each account is read whole as the rewrite reaches it.
        const std::vector<std::int32_t> ids =
            PPFAccount::idsOfAgent(db, agency.groupMode ? static_cast<std::int32_t>(agency.agntSno) : 0);
        if (ids.empty()) return;
        BackupPPFTran(db);

        std::vector<RwAccount> plan;
        for (std::int32_t id : ids) plan.push_back(rwReset(db, id));
        // Numbers are shared by the group's agencies: renumbering would touch the others' rows.
        if (!agency.groupMode) rwRenumber(db);

        int total = 0;
        for (const RwAccount& a : plan) total += static_cast<int>(a.postings.size());
        int done = 0;
        for (const RwAccount& a : plan) {
            PPFRewriteState state;
            for (const PPFTranRecord& rec : a.postings) {
                if (progress) progress({a.ppfId, rec.date, done, total});
                PostPPFTran(rec, db, rates, &state);
                ++done;
            }
            rwKeepUserFigures(db, rates, a);
        }
    });
}

}  // namespace kd::schemes::ppf
