#include <rd/lot_book.h>
#include <rd/aslaas_groups.h>
#include <rd/rd_posting_util.h>

#include <kd/data/db_helpers.h>
#include <kd/data/current_agency.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>
#include <rd/rules_rd.h>
#include <kd/data/scheme_tables.h>
#include <kd/data/tables.h>
#include <kd/data/work_tables.h>

#include <dao/format.h>

#include <algorithm>
#include <cstdio>

namespace kd::schemes::rd {

namespace {

using posting::curOf;
std::int32_t lotLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }
using posting::textOf;
dao::Date lotDate(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Date() : v.toDate(); }

std::string lotIdList(const std::vector<std::int32_t>& ids)
{
    std::string s;
    for (std::int32_t id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
    return s;
}

dao::Date lastOfMonth(dao::Date d) { return dao::dateAdd("d", -1, dao::Date::serial(d.year(), d.month() + 1, 1)); }

}  // namespace

std::string LotGroupCheck::message() const
{
    const std::string l = limit.toString();
    switch (verdict) {
    case Verdict::NoDeposits: return "No deposit available for group";
    case Verdict::Refused: return "One Group Can't have Cash Deposit Sum More than " + l + "!!";
    case Verdict::AskBelow: return "Deposit Sum is Less than " + l + "!!...Continue?";
    case Verdict::Ready: break;
    }
    return {};
}

LotBook::LotBook(dao::Date depoDate, std::int32_t branch, dao::Currency cashLimit, RDAgencyRules agency,
                 dao::Database db)
    : db_(std::move(db)), depoDate_(depoDate.dateOnly()), branch_(branch), limit_(cashLimit), agency_(agency)
{
    // A file from before 32-bit lot numbers is widened before a lot is drawn.
    data::DBCreate::UpgradeRD_Aslass_GrpFormGrp(db_);
    workTable_ = std::make_unique<data::WorkTable>(db_, data::kLotWorkTablePrefix, data::tables::TmpRD_Tran());
}

LotBook::~LotBook() = default;

dao::Date LotBook::dueFrom() const
{
    return dao::Date::serial(depoDate_.year(), depoDate_.month() - 6, 1);
}

dao::Date LotBook::dueUpto() const { return lastOfMonth(depoDate_); }

// The accounts of the branch due in the entry window, at most five months
// behind (FUP_Date + 5 months on or after the deposit date), of the agency
// in group mode and of the client when one is given.
std::vector<std::int32_t> LotBook::dueAccounts(std::int32_t rdId, std::int32_t indvSno) const
{
    std::string sql =
        "SELECT RD_IdNo FROM RD_Main WHERE Brnc_Sno = ? AND DateValue(FUP_Date) >= ? "
        "AND DateValue(FUP_Date) <= ? AND FUP_Date < Mat_Date AND DateValue(FUP_Date) >= ?";
    std::vector<dao::Variant> p{branch_, dueFrom(), dueUpto(), dao::dateAdd("m", -5, depoDate_)};
    if (rdId > 0) {
        sql += " AND RD_IdNo = ?";
        p.emplace_back(rdId);
    }
    if (agency_.groupMode) {
        sql += " AND Agnt_Sno = ?";
        p.emplace_back(agency_.agntSno);
    }
    if (indvSno > 0) {
        sql += " AND Indv_Sno = ?";
        p.emplace_back(indvSno);
    }
    sql += " ORDER BY RD_IdNo";
    std::vector<std::int32_t> ids;
    dao::Recordset r = db_.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, p);
    for (; !r.eof(); r.moveNext()) ids.push_back(lotLong(r.value("RD_IdNo")));
    return ids;
}

bool LotBook::acceptAccount(std::int32_t rdId, const std::vector<std::int32_t>& otherRows, std::int32_t indvSno) const
{
    if (rdId <= 0 || std::find(otherRows.begin(), otherRows.end(), rdId) != otherRows.end()) return false;
    return !dueAccounts(rdId, indvSno).empty();
}

std::vector<std::int32_t> LotBook::offeredAccounts(const std::vector<std::int32_t>& otherRows,
                                                   std::int32_t indvSno) const
{
    std::vector<std::int32_t> out;
    for (std::int32_t id : dueAccounts(0, indvSno))
        if (std::find(otherRows.begin(), otherRows.end(), id) == otherRows.end()) out.push_back(id);
    return out;
}

std::string LotBook::whyNotOffered(const std::string& typed, bool byCard, const std::vector<std::int32_t>& otherRows,
                                   std::int32_t indvSno) const
{
    const std::string what = (byCard ? "card number " : "account number ") + typed;
    dao::Recordset a = db_.openRecordset(std::string("SELECT RD_IdNo, Status, Indv_Sno, Agnt_Sno, FUP_Date, Mat_Date, "
                                                     "AcMat_Date, Wdrl_Date FROM RD_Main WHERE Brnc_Sno = ? AND ") +
                                             (byCard ? "Card_No" : "Acnt_No") + " = ? ORDER BY RD_IdNo",
                                         dao::RecordsetType::Snapshot, dao::opt::None, {branch_, typed});
    if (a.eof()) return "There is no RD account with " + what + " in this branch.";
    const std::int32_t rdId = lotLong(a.value("RD_IdNo"));
    const int status = lotLong(a.value("Status"));
    const dao::Date fup = lotDate(a.value("FUP_Date")).dateOnly();
    const dao::Date mat = lotDate(a.value("Mat_Date")).dateOnly();
    const dao::Date closed = lotDate(a.value("AcMat_Date")).dateOnly();
    const dao::Date withdrawn = lotDate(a.value("Wdrl_Date")).dateOnly();
    const std::int32_t indv = lotLong(a.value("Indv_Sno"));
    const std::int32_t agent = lotLong(a.value("Agnt_Sno"));
    a.close();
    const std::string acc = "The account with " + what;
    namespace st = data::rules::AcntStatus;
    if (status == st::Matured || !closed.isZero())
        return acc + " is matured and closed" + (closed.isZero() ? std::string() : " on " + closed.toDmy()) +
               ": it takes no deposit.";
    if (status == st::Prematured) return acc + " was closed before maturity: it takes no deposit.";
    if (status == st::Transferred) return acc + " is transferred to another office: it takes no deposit.";
    if (!withdrawn.isZero()) return acc + " had a withdrawal on " + withdrawn.toDmy() + ": it takes no deposit.";
    if (!mat.isZero() && !fup.isZero() && !(fup < mat))
        return acc + " has every deposit up to its maturity on " + mat.toDmy() + ".";
    if (agency_.groupMode && agent != agency_.agntSno) return acc + " is another agency's.";
    if (indvSno > 0 && indv != indvSno) return acc + " is not the chosen client's.";
    if (std::find(otherRows.begin(), otherRows.end(), rdId) != otherRows.end())
        return acc + " is already on another row.";
    return acc + " is not due in this lot: its next deposit is due on " + (fup.isZero() ? "no date" : fup.toDmy()) +
           ", and this lot takes those due from " + dueFrom().toDmy() + " to " + dueUpto().toDmy() +
           " at most five months behind.";
}

LotRowFigures LotBook::figures(std::int32_t rdId, int months, bool gap, const PostedRow* posted) const
{
    LotRowFigures f;
    RDAccount a;
    if (!RDAccount::find(db_, rdId, a)) return f;
    f.rdId = rdId;
    f.indvSno = a.indvSno;
    f.acntNo = a.acntNo;
    f.cardNo = a.cardNo;
    f.deno = a.deno;
    f.dueDate = a.fupDate;
    f.matDate = a.matDate;
    f.instalmentsBefore = a.denoCnt;
    dao::Currency regular = a.regularBal;
    const dao::Currency wdrl = a.wdrlBal;
    dao::Recordset who = gdbAgent.openRecordset("SELECT Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {f.indvSno});
    if (!who.eof()) f.name = textOf(who.value("Indv_NmPst"));
    who.close();
    if (posted) {
        f.dueDate = posted->dueDate.dateOnly();
        f.instalmentsBefore = posted->instalmentsBefore;
        regular = f.deno * posted->instalmentsBefore;
    }

    f.months = months > 0 ? months : static_cast<int>(dao::dateDiff("m", f.dueDate, depoDate_)) + 1;
    if (f.months < 1) f.months = 1;
    f.gap = gap;
    std::uint8_t late = static_cast<std::uint8_t>(std::min(f.months, 255));
    if (gap) {
        late = 0;
    } else {
        f.penalty =
            GetRDPenalty(f.deno, f.dueDate, depoDate_, late, agency_.dueDateRule, agency_.roundPenalty);
    }
    // Rebate only on the months paid that are not late.
    f.rebate = GetRDRebateRate(depoDate_, f.deno, static_cast<std::int16_t>(f.months - late));
    f.net = f.deno * f.months + f.penalty - f.rebate;
    f.balanceAfter = regular + f.deno * std::max(f.months, 1) - wdrl;

    dao::Recordset c = db_.openRecordset(
        "SELECT Chq_No, Cheque_Date, Due_Date, Bank_name, Amnt FROM RDAdvChq WHERE RD_IdNo = ? "
        "AND (Deposit IS NULL OR Deposit = 0) AND ([Return] IS NULL OR [Return] = 0) AND DateValue(Due_Date) <= ? "
        "ORDER BY Due_Date, Chq_No",
        dao::RecordsetType::Snapshot, dao::opt::None, {rdId, depoDate_});
    for (; !c.eof(); c.moveNext())
        f.cheques.push_back({static_cast<std::int64_t>(c.value("Chq_No").isNull() ? 0 : c.value("Chq_No").toLongLong()),
                             lotDate(c.value("Cheque_Date")), lotDate(c.value("Due_Date")),
                             textOf(c.value("Bank_name")), curOf(c.value("Amnt"))});
    c.close();

    if (!f.acntNo.empty()) {
        dao::Recordset s = db_.openRecordset(
            "SELECT SISIdNo FROM SISMaster WHERE Account_Type = 5 AND Account_IdNo = ? AND DateValue(SISEffFromDt) <= ? "
            "AND DateValue(SISEffUptoDt) >= ? AND DateValue(SISDefnDt) <= ?",
            dao::RecordsetType::Snapshot, dao::opt::None, {f.acntNo, depoDate_, depoDate_, depoDate_});
        if (!s.eof()) f.sisId = lotLong(s.value("SISIdNo"));
        s.close();
    }
    return f;
}

std::int32_t LotBook::post(std::int32_t rdId, std::int32_t tranId, RDDepositArgs args,
                           const std::vector<std::int64_t>& cheques)
{
    if (tranId != 0) {
        dao::Recordset w = db_.openRecordset("SELECT RD_Idno FROM " + dao::bracketName(workTable()) + " WHERE Tran_Idno = ?",
                                             dao::RecordsetType::Snapshot, dao::opt::None, {tranId});
        const bool mine = !w.eof() && lotLong(w.value("RD_Idno")) == rdId;
        w.close();
        if (!mine) throw RDPostingRefused("The deposit of this row belongs to another account: delete it first.");
    }
    args.depoDate = depoDate_;
    args.toWorkCopy = true;
    args.advanceChequeNo.reset();
    if (!cheques.empty()) {
        args.advanceChequeNo = cheques.front();
        args.chequeReceived = depoDate_;
    }
    clsRDDeposit d(workTable(), db_);
    d.init(rdId, tranId, true);
    dao::inTransaction(db_.workspace(), [&] {
        d.RDDeposit(args);
        for (std::size_t i = 1; i < cheques.size(); ++i) {
            db_.execute("UPDATE RDAdvChq SET Deposit = 1, Deposit_Date = ?, Tran_Idno = ? WHERE RD_IdNo = ? AND Chq_No = ?"
                        " AND (Tran_Idno IS NULL OR Tran_Idno = 0) AND ([Return] IS NULL OR [Return] = 0)",
                        dao::opt::FailOnError,
                        {depoDate_, d.tranId(), rdId, dao::Variant(static_cast<long long>(cheques[i]))});
            if (db_.recordsAffected() == 0)
                throw RDPostingRefused("The advance cheque " + std::to_string(cheques[i]) +
                                       " is already used or returned.");
        }
    });
    return d.tranId();
}

std::vector<std::int64_t> LotBook::chequesOf(std::int32_t rdId, std::int32_t tranId) const
{
    std::vector<std::int64_t> out;
    if (tranId <= 0) return out;
    dao::Recordset r = db_.openRecordset("SELECT Chq_No FROM RDAdvChq WHERE RD_IdNo = ? AND Tran_Idno = ? ORDER BY Due_Date, Chq_No",
                                         dao::RecordsetType::Snapshot, dao::opt::None, {rdId, tranId});
    for (; !r.eof(); r.moveNext())
        if (!r.value("Chq_No").isNull()) out.push_back(r.value("Chq_No").toLongLong());
    r.close();
    return out;
}

std::vector<LotBook::LotLine> LotBook::lotLines(std::int32_t formGrp) const
{
    return aslaasGroupLines(db_, formGrp, agency_);
}

void LotBook::remove(std::int32_t tranId)
{
    dao::Recordset w = db_.openRecordset("SELECT RD_Idno, Form_Grp FROM " + dao::bracketName(workTable()) + " WHERE Tran_Idno = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::None, {tranId});
    if (w.eof()) throw RDPostingRefused("No such deposit in this window.");
    const std::int32_t rdId = lotLong(w.value("RD_Idno"));
    const bool inLot = lotLong(w.value("Form_Grp")) != 0;
    w.close();
    if (inLot) throw RDPostingRefused("The deposit is in a lot: un-group it first.");
    clsRDDeposit d(workTable(), db_);
    d.init(rdId, tranId, true);
    d.RDDeleteDeposit(true);
}

LotGroupCheck LotBook::checkGroup(const std::vector<std::int32_t>& tranIds) const
{
    LotGroupCheck c;
    c.limit = limit_;
    dao::Recordset any = db_.openRecordset("SELECT Count(*) AS N FROM " + dao::bracketName(workTable()) + " WHERE Form_Grp = 0",
                                           dao::RecordsetType::Snapshot);
    const bool none = lotLong(any.value("N")) == 0;
    any.close();
    if (none) {
        c.verdict = LotGroupCheck::Verdict::NoDeposits;
        return c;
    }
    bool first = true;
    int firstMode = 0;
    bool sameModes = true;
    if (!tranIds.empty()) {
        dao::Recordset r = db_.openRecordset("SELECT Tran_Amt, Depo_By FROM " + dao::bracketName(workTable()) + " WHERE Form_Grp = 0"
                                             " AND Tran_Idno IN (" + lotIdList(tranIds) + ") ORDER BY Tran_Idno",
                                             dao::RecordsetType::Snapshot);
        for (; !r.eof(); r.moveNext()) {
            ++c.count;
            c.sum += curOf(r.value("Tran_Amt"));
            const int mode = lotLong(r.value("Depo_By"));
            if (first) firstMode = mode;
            else if (mode != firstMode) sameModes = false;
            first = false;
        }
        r.close();
    }
    // Only cheques may pass the limit together: their amounts are not cash.
    c.allCheque = c.count > 0 && firstMode == 3 && sameModes;
    if (c.sum > limit_ && c.count >= 2 && !c.allCheque) c.verdict = LotGroupCheck::Verdict::Refused;
    else if (c.sum < limit_) c.verdict = LotGroupCheck::Verdict::AskBelow;
    else c.verdict = LotGroupCheck::Verdict::Ready;
    return c;
}

std::int32_t LotBook::group(const std::vector<std::int32_t>& tranIds)
{
    if (tranIds.empty()) return 0;
    std::int32_t lot = 0;
    dao::inTransaction(db_.workspace(), [&] {
        std::vector<std::int32_t> found;
        std::int32_t lastRd = 0;
        dao::Recordset r = db_.openRecordset("SELECT w.Tran_Idno, w.RD_Idno FROM " + dao::bracketName(workTable()) + " AS w INNER JOIN "
                                             "RD_Tran AS t ON t.Tran_Idno = w.Tran_Idno WHERE w.Form_Grp = 0"
                                             " AND w.Tran_Idno IN (" + lotIdList(tranIds) + ") ORDER BY w.Tran_Idno",
                                             dao::RecordsetType::Snapshot);
        for (; !r.eof(); r.moveNext()) {
            found.push_back(lotLong(r.value("Tran_Idno")));
            lastRd = lotLong(r.value("RD_Idno"));
        }
        r.close();
        if (found.empty()) return;
        dao::Recordset acc = db_.openRecordset("SELECT Agnt_Sno, Brnc_Sno FROM RD_Main WHERE RD_IdNo = ?",
                                               dao::RecordsetType::Snapshot, dao::opt::None, {lastRd});
        if (acc.eof()) return;
        const std::int32_t agnt = lotLong(acc.value("Agnt_Sno"));
        const std::int32_t brnc = lotLong(acc.value("Brnc_Sno"));
        acc.close();
        const AslaasNumbers n = drawAslaasNumbers(db_, depoDate_, agency_.lotAgent);
        lot = n.formGrp;
        const std::string ids = lotIdList(found);
        for (const std::int32_t id : found) setAslaasFormGrp(db_, id, lot);
        db_.execute("UPDATE " + dao::bracketName(workTable()) + " SET Form_Grp = ? WHERE Tran_Idno IN (" + ids + ")",
                    dao::opt::FailOnError, {lot});
        RDLot row;
        row.formGrp = lot;
        row.depoDate = depoDate_;
        row.tdsRate = n.tdsRate;
        row.agntSno = agnt;
        row.brncSno = static_cast<std::int16_t>(brnc);
        row.serial = n.daySerial;
        row.monthSerial = n.monthSerial;
        RDLot::record().insert(db_, row);
    });
    return lot;
}

void LotBook::ungroup(std::int32_t formGrp)
{
    if (formGrp <= 0) return;
    dao::inTransaction(db_.workspace(), [&] {
        clearAslaasGroup(db_, formGrp);
        db_.execute("UPDATE " + dao::bracketName(workTable()) + " SET Form_Grp = 0 WHERE Form_Grp = ?", dao::opt::FailOnError, {formGrp});
    });
}

void LotBook::setLot(std::int32_t formGrp, dao::Date depoDate, dao::Currency tdsRate)
{
    if (formGrp <= 0) return;
    dao::inTransaction(db_.workspace(), [&] { setAslaasGroup(db_, formGrp, depoDate, tdsRate); });
}

std::vector<LotDeposit> LotBook::deposits() const
{
    std::vector<LotDeposit> out;
    dao::Recordset m = db_.openRecordset(
        "SELECT w.*, m.Indv_Sno, m.Acnt_No, m.Card_No, m.Deno_Amt, m.Deno_Cnt FROM " + dao::bracketName(workTable()) +
            " AS w INNER JOIN RD_Main AS m ON m.RD_IdNo = w.RD_Idno WHERE w.Form_Grp = 0 AND m.Agnt_Sno = ?"
            " ORDER BY w.Tran_Idno",
        dao::RecordsetType::Snapshot, dao::opt::None, {agency_.lotAgent});
    for (; !m.eof(); m.moveNext()) {
        LotDeposit d;
        d.tranId = lotLong(m.value("Tran_Idno"));
        d.rdId = lotLong(m.value("RD_Idno"));
        d.indvSno = lotLong(m.value("Indv_Sno"));
        d.acntNo = textOf(m.value("Acnt_No"));
        d.cardNo = textOf(m.value("Card_No"));
        d.deno = curOf(m.value("Deno_Amt"));
        d.amount = curOf(m.value("Tran_Amt"));
        const std::int64_t denoUnits = d.deno.units();
        d.months = denoUnits > 0 ? static_cast<int>(d.amount.units() / denoUnits) : 0;
        d.penalty = curOf(m.value("Pnlt_Amt"));
        d.rebate = curOf(m.value("Rebate_Amt"));
        d.net = d.amount + d.penalty - d.rebate;
        d.instalmentsBefore = lotLong(m.value("Deno_Cnt")) - d.months;
        d.balanceAfter = d.deno * d.instalmentsBefore + d.amount;
        d.dueCollection = curOf(m.value("Due_Collection"));
        d.dueOn = lotDate(m.value("DtDueOn"));
        d.gap = lotLong(m.value("Gap_Mnth")) > 0;
        d.depoBy = static_cast<std::uint8_t>(lotLong(m.value("Depo_By")));
        d.bank = textOf(m.value("Chk_Bank"));
        d.chequeNo = textOf(m.value("Chk_No"));
        out.push_back(std::move(d));
    }
    m.close();
    // Names live in the agency file: looked up per deposit, then sorted.
    for (LotDeposit& d : out) {
        dao::Recordset i = gdbAgent.openRecordset("SELECT Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                                  dao::RecordsetType::Snapshot, dao::opt::None, {d.indvSno});
        if (!i.eof()) d.name = textOf(i.value("Indv_NmPst"));
        i.close();
    }
    std::stable_sort(out.begin(), out.end(), [](const LotDeposit& a, const LotDeposit& b) { return a.name < b.name; });
    return out;
}

std::vector<LotEntry> LotBook::lots() const
{
    std::vector<LotEntry> out;
    dao::Recordset r = db_.openRecordset(
        "SELECT w.Form_Grp AS G, g.Depo_Date AS D, g.TDS_RATE AS R, Sum(w.Tran_Amt) AS T FROM " + dao::bracketName(workTable()) +
            " AS w INNER JOIN RD_Aslass_Grp AS g ON g.Form_Grp = w.Form_Grp WHERE w.Form_Grp <> 0"
            " GROUP BY w.Form_Grp, g.Depo_Date, g.TDS_RATE ORDER BY w.Form_Grp",
        dao::RecordsetType::Snapshot);
    for (; !r.eof(); r.moveNext())
        out.push_back({lotLong(r.value("G")), lotDate(r.value("D")), curOf(r.value("R")), curOf(r.value("T"))});
    r.close();
    return out;
}

std::vector<LotEntry> LotBook::postedLots() const
{
    std::vector<LotEntry> out;
    const dao::Date from = dao::dateAdd("m", -1, depoDate_);
    const dao::Date upto = lastOfMonth(depoDate_);
    std::string sql =
        "SELECT t.Form_Grp AS G, g.Depo_Date AS D, g.TDS_RATE AS R, Sum(t.Tran_Amt) AS T FROM (RD_Tran AS t "
        "INNER JOIN RD_Aslass_Grp AS g ON g.Form_Grp = t.Form_Grp) INNER JOIN RD_Main AS m ON m.RD_IdNo = t.RD_Idno "
        "WHERE t.Form_Grp <> 0 AND t.Tran_Type IN (1, 3) AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0) "
        "AND DateValue(t.Tran_Date) >= ? AND DateValue(t.Tran_Date) <= ?";
    std::vector<dao::Variant> params{from, upto};
    if (agency_.groupMode) {
        sql += " AND m.Agnt_Sno = ?";
        params.emplace_back(agency_.agntSno);
    }
    sql += " GROUP BY t.Form_Grp, g.Depo_Date, g.TDS_RATE ORDER BY g.Depo_Date DESC, t.Form_Grp DESC";
    dao::Recordset r = db_.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    for (; !r.eof(); r.moveNext())
        out.push_back({lotLong(r.value("G")), lotDate(r.value("D")), curOf(r.value("R")), curOf(r.value("T"))});
    r.close();
    return out;
}

std::string LotBook::lotLabel(std::int32_t formGrp, dao::Date depoDate, bool monthWise)
{
    char buf[40];
    if (monthWise)
        std::snprintf(buf, sizeof buf, "Form-%02d-%03d", depoDate.month(),
                      static_cast<int>(data::modNSC_Get::GetAslassGrpMonthSrNo(formGrp)));
    else
        std::snprintf(buf, sizeof buf, "Form-%02d/%02d-%03d", depoDate.day(), depoDate.month(),
                      static_cast<int>(data::modNSC_Get::GetAslassGrpSrNo(formGrp)));
    return buf;
}

}  // namespace kd::schemes::rd
