/*
 * Puts RD_Tran deposits into numbered groups, each with its own row in RD_Aslass_Grp, and lists,
 * totals, checks, renumbers and dissolves them. Membership is kept on the deposit: Form_Grp holds
 * the group's number, and 0 or NULL means no group. The writing methods of AslaasGroups open a
 * transaction and do their work in it, partly through the free functions above them; group()
 * passes the deposits that are still free to addAslaasGroup, which refuses to run outside a
 * transaction. The limit rule works only on the picked amounts and touches no table; group() does
 * not consult it, so a caller that wants the limit kept asks it first.
 */
#include <rd/aslaas_groups.h>

#include <rd/deposit.h>
#include <rd/rd_posting_util.h>
#include <rd/records.h>

#include "rd_row_columns.h"

#include <kd/data/tds_years.h>
#include <kd/data/genehelp.h>
#include <kd/data/row_reads.h>
#include <kd/data/scheme_tables.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>

#include <dao/query_where.h>
#include <dao/text.h>

#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace kd::schemes::rd {

namespace {

// To the whole rupee, a half to the even rupee.
std::int64_t agWhole(dao::Currency c) { return c.roundedBankers(0).units() / dao::Currency::Scale; }

constexpr const char* kAgChangeLimit = " For Change Aslass Group Cash Limit Modify Agent Information -> RD Information ";

// Turns the chosen order into a column of the query in deposits(), whose aliases i, m and t it
// relies on. nullptr stands for the default order, which deposits() then spells out itself.
const char* agOrderColumn(AslaasOrder o)
{
    switch (o) {
    case AslaasOrder::Name: return "i.Indv_NmPst";
    case AslaasOrder::AcntNo: return "m.Acnt_No";
    case AslaasOrder::CardNo: return "m.Card_No";
    case AslaasOrder::Deno: return "m.Deno_Amt";
    case AslaasOrder::TranDate: return "t.Tran_Date";
    case AslaasOrder::Amount: return "t.Tran_Amt";
    case AslaasOrder::Default: break;
    }
    return nullptr;
}

// The deposits that count for a group: types 1 and 3, with a NULL dishonoured flag read as not
// dishonoured. It brings no leading AND, so the text before it must end in one, and the brackets
// keep its OR from loosening the conditions joined to it.
constexpr const char* kAgListed =
    "t.Tran_Type IN (1, 3) AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0)";

const dao::RowMap<LotBook::LotLine>& agLineMap()
{
    using L = LotBook::LotLine;
    // Built once on the first call and shared from then on, so the returned reference stays valid
    // for the life of the program.
    static const auto map = dao::RowMap<L>()
                                .add("Acnt_No", &L::acntNo)
                                .add("Card_No", &L::cardNo)
                                .add("Tran_Amt", &L::amount)
                                .add("Pnlt_Amt", &L::penalty)
                                .add("Rebate_Amt", &L::rebate);
    return map;
}

const dao::RowMap<AslaasDeposit>& agDepositMap()
{
    using D = AslaasDeposit;
    using Column = dao::RowMap<D>::Column;
    static const auto map =
        dao::RowMap<D>()
            .add("Tran_Idno", &D::tranId)
            .add("Indv_NmPst", &D::name)
            .add("Acnt_No", &D::acntNo)
            .add("Card_No", &D::cardNo)
            .add("Deno_Amt", &D::deno)
            .add("Tran_Date", &D::tranDate)
            .add("Tran_Amt", &D::amount)
            .add("Depo_By", &D::depoBy)
            .add(recSingle("Pnlt_Amt", &D::penalty))
            .add(recSingle("Rebate_Amt", &D::rebate))
            // Both read after the amount and the denomination they come from.
            .add(Column{"Tran_Type",
                        [](D& d, const dao::Variant& v) {
                            // Only a type 3 row fills loanRepay; it repeats the amount read just
                            // before, so 500 of type 3 gives amount 500 and loanRepay 500, while
                            // type 1 leaves loanRepay at its default.
                            if (data::longOf(v) == 3) d.loanRepay = d.amount;
                        },
                        {}})
            .add(Column{"Deno_Cnt", [](D& d, const dao::Variant& v) { d.balance = d.deno * data::longOf(v); }, {}});
    return map;
}

// A deposit still free to group, with the account's agent and branch.
struct AgFreeRow {
    std::int32_t tranId = 0, agntSno = 0, brncSno = 0;
};

const dao::RowMap<AgFreeRow>& agFreeMap()
{
    using F = AgFreeRow;
    static const auto map = dao::RowMap<F>()
                                .add("Tran_Idno", &F::tranId)
                                .add("Agnt_Sno", &F::agntSno)
                                .add("Brnc_Sno", &F::brncSno);
    return map;
}

// Adds the period to a query that already has a WHERE condition and names RD_Tran as t. A zero
// date leaves its side open. The text and the parameters grow together, because the values are
// matched to the question marks by position.
void agDateRange(const AslaasFilter& f, std::string& sql, std::vector<dao::Variant>& params)
{
    // The bare column against the days' bounds, so the date index serves: a
    // deposit taken at any hour of the last day still counts.
    if (!f.from.isZero()) dao::andBound(sql, params, "t.Tran_Date >= ?", {f.from.dateOnly()});
    // For an upto of 31 March the bound is "before 1 April", so a deposit stamped 31 March 18:00
    // is in and one at midnight of 1 April is out.
    if (!f.upto.isZero()) dao::andBound(sql, params, "t.Tran_Date < ?", {f.upto.dateOnly().addDays(1)});
}

// The deposit into group `formGrp` (0: none), its other columns as they are.
void agSetFormGrp(dao::Database& db, std::int32_t tranId, std::int32_t formGrp)
{
    RDTransaction was;
    // A transaction that is not found is passed over without an error, so one vanished id does not
    // stop the rest of a group.
    if (!RDTransaction::find(db, tranId, was)) return;
    // The row as read is kept beside the changed copy, since the update takes both.
    RDTransaction t = was;
    t.formGrp = formGrp;
    RDTransaction::record().update(db, t, was);
}

}  // namespace

// ---- numbers ------------------------------------------------------------------

void clearAslaasGroup(dao::Database& db, std::int32_t formGrp)
{
    // 0 is the mark of an ungrouped deposit, so without this guard the query below would pick up
    // every deposit stored with 0.
    if (formGrp <= 0) return;
    // No filter on type or dishonour here: every deposit that carries the number has to let go of
    // it, or it would point at a lot that is gone.
    for (const dao::Variant& id : data::firstColumn(db, "SELECT Tran_Idno FROM RD_Tran WHERE Form_Grp = ?", {formGrp}))
        agSetFormGrp(db, data::longOf(id), 0);
    // The lot row goes last and only if it exists, so a number that is left on deposits without a
    // lot can be cleared the same way.
    if (RDLot::record().exists(db, {dao::Variant(formGrp)})) RDLot::record().remove(db, {dao::Variant(formGrp)});
}

namespace {

// A lot as the repairs read it: a missing owner or month number stays missing.
struct AgLotRow {
    std::int32_t formGrp = 0;
    std::optional<std::int32_t> agent, branch;
    dao::Date depoDate;
    std::int32_t serial = 0;
    std::optional<std::int32_t> monthSerial;
    std::optional<std::int32_t> depositsAgent, depositsBranch;  // of its deposits' accounts

    // One row type serves two queries. The numbering reads the stored serials, the owner repair
    // reads A and B, and each narrows this map with only() to the columns it selects; the other
    // fields keep their defaults.
    static const dao::RowMap<AgLotRow>& rowMap()
    {
        using L = AgLotRow;
        static const dao::RowMap<L> map = dao::RowMap<L>()
                                              .add("Form_Grp", &L::formGrp)
                                              .add("Agnt_Sno", &L::agent)
                                              .add("Brnc_Sno", &L::branch)
                                              .add(recDate("Depo_Date", &L::depoDate))
                                              .add("Form_Grp_SrNo", &L::serial)
                                              .add("Form_Grp_Month_SrNo", &L::monthSerial)
                                              .add("A", &L::depositsAgent)
                                              .add("B", &L::depositsBranch);
        return map;
    }
};


// Every lot in its agency's, branch's and day's order, with the serials that
// order gives it: among the lots of its day, and of its calendar month.
struct AgNumbered {
    AgLotRow lot;
    // What the order gives, to be set against lot.serial and lot.monthSerial, which hold what is
    // stored.
    std::int32_t daySerial = 0, monthSerial = 0;
};

// Counts in one pass over sorted rows, so it depends on the ORDER BY: a run ends as soon as agent,
// branch or day differs from the row before. For one agent and branch with two lots on 3 April,
// one on 5 April and one on 2 May, the day serials are 1, 2, 1, 1 and the month serials 1, 2, 3,
// 1. It writes nothing; the callers decide which serials to store.
std::vector<AgNumbered> agNumberedLots(dao::Database& db)
{
    static const dao::RowMap<AgLotRow> numbering =
        AgLotRow::rowMap().only({"Form_Grp", "Agnt_Sno", "Brnc_Sno", "Depo_Date", "Form_Grp_SrNo", "Form_Grp_Month_SrNo"});
    std::vector<AgNumbered> out;
    long agent = 0, branch = 0;
    dao::Date day;
    std::int32_t daySerial = 0, monthSerial = 0;
    for (const AgLotRow& r : data::readRows(
             db,
             "SELECT Form_Grp, Agnt_Sno, Brnc_Sno, Depo_Date, Form_Grp_SrNo, Form_Grp_Month_SrNo FROM RD_Aslass_Grp "
             "ORDER BY Agnt_Sno, Brnc_Sno, Depo_Date, Form_Grp",
             {}, numbering)) {
        // A missing owner counts as 0 here, for comparing only; the lot handed out still shows it
        // as missing.
        const long a = r.agent.value_or(0), b = r.branch.value_or(0);
        const dao::Date d = r.depoDate;
        if (a == agent && b == branch && d == day) {
            ++daySerial;
            ++monthSerial;
        } else {
            daySerial = 1;
            // A new day restarts the day count but carries the month count on. The month restarts
            // with another agent, branch, month or year; the year is compared too, so that April
            // of one year does not run on into April of the next.
            monthSerial = a != agent || b != branch || d.year() != day.year() || d.month() != day.month() ? 1 : monthSerial + 1;
            agent = a;
            branch = b;
            day = d;
        }
        out.push_back({r, daySerial, monthSerial});
    }
    return out;
}

}  // namespace

// Brings both serials of every lot in line with agNumberedLots, overwriting numbers already given,
// and returns how many lots it had to change. It opens no transaction itself, so a caller that
// needs all or nothing has to hold one.
long renumberAslaasGroups(dao::Database& db)
{
    long changed = 0;
    for (const AgNumbered& n : agNumberedLots(db)) {
        // A missing month serial is unequal to any number, so such a lot is always written.
        if (n.lot.serial == n.daySerial && n.lot.monthSerial == n.monthSerial) continue;
        db.execute("UPDATE RD_Aslass_Grp SET Form_Grp_SrNo = ?, Form_Grp_Month_SrNo = ? WHERE Form_Grp = ?",
                   dao::opt::FailOnError, {n.daySerial, n.monthSerial, n.lot.formGrp});
        ++changed;
    }
    return changed;
}

// Works in two passes whose order matters. First each lot with deposits that are not dishonoured
// takes the agent and branch of their accounts; then whatever still lacks an agent or branch is
// dissolved. The other way round, lots whose owner could be found from their deposits would be
// lost. No transaction is opened here.
AslaasOwnerRepair repairAslaasGroupOwners(dao::Database& db)
{
    AslaasOwnerRepair out;
    // A lot takes the owner of its deposits' accounts.
    static const dao::RowMap<AgLotRow> owning = AgLotRow::rowMap().only({"Form_Grp", "Agnt_Sno", "Brnc_Sno", "A", "B"});
    const std::vector<AgLotRow> lots = data::readRows(
        db,
        "SELECT g.Form_Grp, g.Agnt_Sno, g.Brnc_Sno, Min(m.Agnt_Sno) AS A, Min(m.Brnc_Sno) AS B "
        "FROM (RD_Aslass_Grp AS g INNER JOIN RD_Tran AS t ON t.Form_Grp = g.Form_Grp) "
        "INNER JOIN RD_Main AS m ON m.RD_IdNo = t.RD_Idno "
        "WHERE (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0) GROUP BY g.Form_Grp, g.Agnt_Sno, g.Brnc_Sno",
        {}, owning);
    for (const AgLotRow& o : lots) {
        // Skipped when the accounts give no full owner or the lot already has the right one. An
        // empty agent or branch on the lot never equals a filled one, so a lot without an owner
        // gets past this test and is given one.
        if (!o.depositsAgent || !o.depositsBranch || (o.agent == o.depositsAgent && o.branch == o.depositsBranch))
            continue;
        db.execute("UPDATE RD_Aslass_Grp SET Agnt_Sno = ?, Brnc_Sno = ? WHERE Form_Grp = ?", dao::opt::FailOnError,
                   {*o.depositsAgent, *o.depositsBranch, o.formGrp});
        ++out.owned;
    }

    std::vector<std::int32_t> ownerless;
    for (const dao::Variant& g : data::firstColumn(
             db, "SELECT DISTINCT Form_Grp FROM RD_Aslass_Grp WHERE Agnt_Sno IS NULL OR Brnc_Sno IS NULL"))
        ownerless.push_back(data::longOf(g));
    for (const std::int32_t formGrp : ownerless) {
        // Frees the deposits before the lot row goes, so they can be grouped again.
        clearAslaasGroup(db, formGrp);
        // A lot numbered 0 or kept twice under one number goes too.
        db.execute("DELETE FROM RD_Aslass_Grp WHERE Form_Grp = ? AND (Agnt_Sno IS NULL OR Brnc_Sno IS NULL)",
                   dao::opt::FailOnError, {formGrp});
    }
    // Counts group numbers, not rows: two rows under one number add 1.
    out.removed = static_cast<long>(ownerless.size());
    return out;
}

// One entry for each group with its date, rate and the sum of its deposits. Only deposits within
// the period are summed, so a lot with 3000 on 31 March and 2000 on 1 April shows 3000 for a
// period that ends on 31 March. The order text goes into the query as it stands and must be an
// expression over t, g or m.
std::vector<LotEntry> aslaasGroupTotals(dao::Database& db, const AgencyRules& agency, const AslaasFilter& dates,
                                        const std::string& order)
{
    // The lots' sums over their deposits of the period: one aggregate of three tables.
    // A period's deposits are found down the date index, not lot by lot.
    const bool dated = !dates.from.isZero() || !dates.upto.isZero();
    // The plus sign leaves the value as it is but makes the column an expression, which keeps an
    // index on Form_Grp from driving the join when dates are given. Without dates the plain column
    // lets that index serve.
    std::string sql =
        std::string("SELECT t.Form_Grp AS G, g.Depo_Date AS D, g.TDS_RATE AS R, Sum(t.Tran_Amt) AS T FROM (RD_Tran AS t "
                    "INNER JOIN RD_Aslass_Grp AS g ON g.Form_Grp = ") +
        (dated ? "+t.Form_Grp" : "t.Form_Grp") +
        ") INNER JOIN RD_Main AS m ON m.RD_IdNo = t.RD_Idno "
        "WHERE t.Form_Grp <> 0 AND ";
    sql += kAgListed;
    std::vector<dao::Variant> params;
    if (agency.groupMode) dao::andBound(sql, params, "m.Agnt_Sno = ?", {agency.agntSno});
    agDateRange(dates, sql, params);
    sql += std::string(" GROUP BY ") + (dated ? "+t.Form_Grp" : "t.Form_Grp") + ", g.Depo_Date, g.TDS_RATE ORDER BY " +
           order;
    return data::readRows(db, sql, params, LotEntry::rowMap());
}

// Stores a new lot and marks its deposits. It does not check that the deposits are free or share
// one owner; group() has done that. lotAgent only decides whose serials are counted, while agent
// and branch are written to the lot as its owner.
std::int32_t addAslaasGroup(dao::Database& db, const std::vector<std::int32_t>& tranIds, dao::Date day,
                            std::int32_t lotAgent, std::int32_t agent, std::int32_t branch)
{
    // The next number is worked out here and stored further down; outside a transaction another
    // desk could draw the same one in between.
    if (!db.workspace().inTransaction())
        throw std::logic_error("ASLAAS group numbers are drawn inside the transaction that stores the group");
    RDLot row;
    row.formGrp = data::modNSC_Get::NextAslassGrp(db);
    // The serials among the agency's groups of the date and of the month; the rate in force on the date.
    row.serial = data::modNSC_Get::NextAslassGrpSrNo(db, day, lotAgent);
    row.monthSerial = data::modNSC_Get::NextAslassGrpMonthSrNo(db, day, lotAgent);
    row.tdsRate = data::rules::TdsTermsOwedOn(day.dateOnly(), db).rate;
    row.depoDate = day.dateOnly();
    row.agntSno = agent;
    row.brncSno = static_cast<std::int16_t>(branch);
    for (const std::int32_t id : tranIds) agSetFormGrp(db, id, row.formGrp);
    RDLot::record().insert(db, row);
    return row.formGrp;
}

// ---- the limit rule -------------------------------------------------------------

AslaasSelection aslaasSelection(const std::vector<AslaasPick>& picks)
{
    AslaasSelection s;
    int reference = 0;
    for (const AslaasPick& p : picks) {
        // The first pick sets the mode the others are compared with. Modes 3, 3, 2 start as all
        // cheques; the third pick then clears allCheques and sets mixed. Modes 2, 2 are neither
        // mixed nor all cheques.
        if (s.count == 0) {
            reference = p.depoBy;
            s.allCheques = p.depoBy == 3;
        } else if (p.depoBy != reference) {
            s.allCheques = false;
            s.mixed = true;
        }
        ++s.count;
        s.sum += p.amount;
        if (p.amount > s.largest) s.largest = p.amount;
    }
    return s;
}

std::string aslaasAmountText(dao::Currency c) { return c.toString(); }

std::string aslaasSelectionWarning(const AslaasSelection& s, dao::Currency limit)
{
    // The limit is taken in whole rupees, as in checkAslaasGroup, and a sum exactly at the limit
    // gives no warning.
    return s.mixed && s.sum > dao::Currency::fromWhole(agWhole(limit)) ? kAslaasMixedModes : "";
}

// Decides between refusing, asking and going ahead. The tests run from the strictest down and the
// first that fits returns, so Ready is what remains when nothing objects.
AslaasGroupCheck checkAslaasGroup(const AslaasSelection& s, dao::Currency limit)
{
    using V = AslaasGroupCheck::Verdict;
    AslaasGroupCheck c;
    if (s.count == 0) {
        c.verdict = V::NoSelection;
        c.message = kAslaasNoSelection;
        return c;
    }
    const std::int64_t l = agWhole(limit);
    const dao::Currency lc = dao::Currency::fromWhole(l);
    // The upper limit binds only two or more deposits that are not all cheques. A single deposit
    // above the limit, or a pile of cheques, drops through to the check for too small a sum.
    if (s.count >= 2 && !s.allCheques && s.sum > lc) {
        // Must come before the remainder and the division below, which a limit of 0 would break.
        if (l <= 0) {
            c.verdict = V::Refused;
            c.message = "Aslass Group Cash Limit is " + std::to_string(l) + " !!\r\n" + kAgChangeLimit;
            return c;
        }
        const std::int64_t m = agWhole(s.largest);
        // A largest deposit that is an exact multiple of the limit fills its share by itself. With
        // a limit of 10000 and a largest deposit of 20000, a sum of 23000 is refused with 20000
        // named as the most.
        if (m % l == 0) {
            c.verdict = V::Refused;
            c.message = "This Group Can't have Cash Deposit Sum More than " + std::to_string(m) + " !!";
            return c;
        }
        // The next multiple of the limit above the largest deposit. With a limit of 10000, 12000
        // and 3000 are allowed up to 20000, so their 15000 only brings a question; 7000 and 4000
        // are allowed up to 10000, so their 11000 is refused.
        const std::int64_t allowed = (m / l + 1) * l;
        if (s.sum > dao::Currency::fromWhole(allowed)) {
            c.verdict = V::Refused;
            c.message = "This Group Can't have Cash Deposit Sum More than " + std::to_string(allowed) + " !!\r\n" +
                        kAgChangeLimit;
            return c;
        }
        c.verdict = V::AskAbove;
        c.title = kAslaasAboveTitle;
        c.message = "This Group has Cash Deposit Sum equal to " + aslaasAmountText(s.sum) + "!!\r\n" +
                    std::string(24, ' ') + "Do you wish to continue?";
        return c;
    }
    // A sum equal to the limit is not below it and goes on to Ready.
    if (s.sum < lc) {
        c.verdict = V::AskBelow;
        c.title = kAslaasBelowTitle;
        c.message = "Deposit Sum is Less than " + std::to_string(l) + "!!...Continue?";
        return c;
    }
    c.verdict = V::Ready;
    return c;
}

// ---- the grouping window's book ---------------------------------------------------

AslaasGroups::AslaasGroups(RDAgencyRules agency, dao::Database db) : db_(std::move(db)), agency_(agency)
{
    // A file from before 32-bit group numbers is widened before one is drawn.
    data::DBCreate::UpgradeRD_Aslass_GrpFormGrp(db_);
}

// Fills in month serials that are missing or 0 and leaves the others alone, even where the order
// would give another number; renumberAslaasGroups is the one that overwrites.
void AslaasGroups::numberMonthSerials()
{
    dao::inTransaction(db_.workspace(), [&] {
        for (const AgNumbered& n : agNumberedLots(db_)) {
            RDLot was;
            if (n.lot.monthSerial.value_or(0) != 0 || !RDLot::find(db_, n.lot.formGrp, was)) continue;
            RDLot lot = was;
            lot.monthSerial = static_cast<std::int16_t>(n.monthSerial);
            RDLot::record().update(db_, lot, was);
        }
    });
}

// Lists the deposits that can still be grouped. The holder is joined loosely, so an account
// without a holder row is still listed, unless a schedule number is asked for.
std::vector<AslaasDeposit> AslaasGroups::deposits(const AslaasFilter& f) const
{
    std::string sql =
        "SELECT t.Tran_Idno, i.Indv_NmPst, m.Acnt_No, m.Card_No, m.Deno_Amt, m.Deno_Cnt, t.Tran_Date, t.Tran_Amt, "
        "t.Pnlt_Amt, t.Rebate_Amt, t.Tran_Type, t.Depo_By FROM (RD_Tran AS t INNER JOIN RD_Main AS m "
        "ON m.RD_IdNo = t.RD_Idno) LEFT JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno "
        "WHERE coalesce(t.Form_Grp, 0) = 0 AND ";  // not the group index: most deposits are in no group
    sql += kAgListed;
    std::vector<dao::Variant> params;
    // With both flags set, or neither, the modes are not filtered; one alone narrows to mode 2 for
    // cash or 3 for cheques.
    if (f.cashOnly != f.chequeOnly) dao::andBound(sql, params, "t.Depo_By = ?", {f.cashOnly ? 2 : 3});
    if (agency_.groupMode) dao::andBound(sql, params, "m.Agnt_Sno = ?", {agency_.agntSno});
    const std::string schedule = dao::trim(f.scheduleNo);
    if (!schedule.empty()) dao::andBound(sql, params, "i.Indv_ScheduleNo = ?", {schedule});
    agDateRange(f, sql, params);
    // Tran_Idno closes every order, so deposits that tie on the chosen column keep the same
    // sequence from one reading to the next.
    if (const char* column = agOrderColumn(f.order))
        sql += std::string(" ORDER BY ") + column + (f.descending ? " DESC" : "") + ", t.Tran_Idno";
    else
        sql += " ORDER BY t.Tran_Date, t.Tran_Idno";

    std::vector<AslaasDeposit> out = data::readRows(db_, sql, params, agDepositMap());
    // Each mode's text is looked up once and reused, however many deposits share it.
    std::map<int, std::string> modes;
    for (AslaasDeposit& d : out) {
        auto [it, fresh] = modes.try_emplace(d.depoBy);
        if (fresh) it->second = data::modComnNscL::GetHelpDesc(19, static_cast<std::int16_t>(d.depoBy), false);
        d.depoByText = it->second;
    }
    return out;
}

std::vector<LotEntry> AslaasGroups::groups(const AslaasFilter& f) const
{
    return aslaasGroupTotals(db_, agency_, f, "t.Form_Grp");
}

std::vector<LotBook::LotLine> AslaasGroups::groupLines(std::int32_t formGrp) const
{
    std::string sql =
        "SELECT m.Acnt_No, m.Card_No, t.Tran_Amt, t.Pnlt_Amt, t.Rebate_Amt FROM RD_Tran AS t INNER JOIN RD_Main AS m "
        "ON m.RD_IdNo = t.RD_Idno WHERE t.Form_Grp = ? AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0)";
    std::vector<dao::Variant> params{formGrp};
    // In group mode only the agency's own accounts are shown, the same cut that groups() makes in
    // its totals.
    if (agency_.groupMode) dao::andBound(sql, params, "m.Agnt_Sno = ?", {agency_.agntSno});
    sql += " ORDER BY t.Tran_Idno";
    return data::readRows(db_, sql, params, agLineMap());
}

// Gives the refusal text, or an empty one when the deposits share an agent and branch. It changes
// nothing and holds no lock, which is why group() tests the owners again when it stores.
std::string AslaasGroups::mixRefusal(const std::vector<std::int32_t>& tranIds) const
{
    if (tranIds.empty()) return {};
    std::vector<dao::Variant> params;
    // Builds the question marks and fills params with the ids in the same step, so it has to run
    // before the query uses params.
    const std::string marks = dao::inMarks(tranIds, params);
    // The owners of the deposits, one row each: more than one is a mix.
    const std::size_t kinds =
        data::firstColumn(db_,
                          "SELECT DISTINCT m.Agnt_Sno, m.Brnc_Sno FROM RD_Tran AS t INNER JOIN RD_Main AS m "
                          "ON m.RD_IdNo = t.RD_Idno WHERE t.Tran_Idno IN (" + marks + ")",
                          params)
            .size();
    return kinds > 1 ? kAslaasMixedGroup : "";
}

// Groups those of the given deposits that are still free and returns the new number, or 0 if none
// is left. Of five ids with two already taken, three are grouped and no error is raised, so the
// caller should read the lot back to see what went in.
std::int32_t AslaasGroups::group(const std::vector<std::int32_t>& tranIds, dao::Date day)
{
    if (tranIds.empty()) return 0;
    std::int32_t formGrp = 0;
    dao::inTransaction(db_.workspace(), [&] {
        // Only what is still in no group now: another desk may have taken some.
        std::vector<dao::Variant> params;
        std::string sql =
            "SELECT t.Tran_Idno, m.Agnt_Sno, m.Brnc_Sno FROM RD_Tran AS t INNER JOIN RD_Main AS m "
            "ON m.RD_IdNo = t.RD_Idno WHERE t.Tran_Idno IN (" + dao::inMarks(tranIds, params) +
            ") AND coalesce(t.Form_Grp, 0) = 0 AND ";
        sql += kAgListed;
        if (agency_.groupMode) dao::andBound(sql, params, "m.Agnt_Sno = ?", {agency_.agntSno});
        std::vector<std::int32_t> found;
        std::set<std::pair<std::int32_t, std::int32_t>> owners;
        for (const AgFreeRow& free : data::readRows(db_, sql, params, agFreeMap())) {
            found.push_back(free.tranId);
            owners.emplace(free.agntSno, free.brncSno);
        }
        // Leaves only the lambda; formGrp is still 0 and no number has been drawn.
        if (found.empty()) return;
        // Thrown before addAslaasGroup runs, so nothing has been written for the refused group.
        if (owners.size() > 1) throw RDPostingRefused(kAslaasMixedGroup);
        formGrp = addAslaasGroup(db_, found, day, agency_.lotAgent, owners.begin()->first, owners.begin()->second);
    });
    return formGrp;
}

void AslaasGroups::ungroup(std::int32_t formGrp)
{
    if (formGrp <= 0) return;
    dao::inTransaction(db_.workspace(), [&] { clearAslaasGroup(db_, formGrp); });
}

// Changes only the date and the rate. The serials stay as they were, although they are counted by
// date, until renumberAslaasGroups is run.
void AslaasGroups::setGroup(std::int32_t formGrp, dao::Date depoDate, dao::Currency tdsRate)
{
    if (formGrp <= 0) return;
    dao::inTransaction(db_.workspace(), [&] {
        RDLot was;
        if (!RDLot::find(db_, formGrp, was)) return;
        RDLot lot = was;
        lot.depoDate = depoDate.dateOnly();
        lot.tdsRate = tdsRate;
        RDLot::record().update(db_, lot, was);
    });
}

}  // namespace kd::schemes::rd
