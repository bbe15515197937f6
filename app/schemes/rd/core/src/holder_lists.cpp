#include <rd/holder_lists.h>

#include <rd/deposit.h>
#include <rd/rd_posting_util.h>
#include <rd/records.h>

#include "rd_row_columns.h"

#include <kd/data/rules_codes.h>

#include <dao/format.h>
#include <dao/query_where.h>
#include <dao/text.h>

#include <iterator>

namespace kd::schemes::rd {

namespace {

// What each grouping keys its rows by: the key column, the order (the
// rows' own names first for the reader, the key keeping a group's rows
// together however the names repeat) and the key as text over INDIVIDUAL
// `i` and RD_Main `m`.
struct HlGrouping {
    const char* keyColumn;
    const char* order;
    const char* orderByName;  // for a list that orders families by name
    const char* keySql;
};

const HlGrouping& hlGrouping(RDListGrouping g)
{
    static const HlGrouping table[] = {
        {"", "", "", "''"},
        {"Indv_Sno", "Indv_NmPst, Indv_Sno", "Indv_NmPst, Indv_Sno", "CAST(i.Indv_Sno AS TEXT)"},
        {"KeyFmly", "KeyFmly", "Fmly_Name, KeyFmly", "COALESCE(CAST(i.Fmly_Sno AS TEXT), '')"},
        {"KeyPlace", "City, Locat, KeyPlace", "City, Locat, KeyPlace",
         "COALESCE(CAST(i.Indv_City AS TEXT), '') || '/' || COALESCE(CAST(i.City_Locat AS TEXT), '')"},
        {"Brnc_Sno", "Brnc_Sno", "Brnc_Sno", "COALESCE(CAST(m.Brnc_Sno AS TEXT), '')"},
    };
    const auto i = static_cast<std::size_t>(g);
    return table[i < std::size(table) ? i : 0];
}

std::string hlOrder(RDListGrouping g, bool familyByName, const std::string& own)
{
    const std::string keys = familyByName ? hlGrouping(g).orderByName : hlGrouping(g).order;
    return keys.empty() ? own : keys + ", " + own;
}

// `accountColumns` are RD_Main's a list reads (all of them when blank);
// `accountsFirst` reads the accounts and finds each one's holder (SQLite
// keeps the left side of a CROSS JOIN outermost), where the planner would
// walk every client in name order to spare a sort. Without `groupNames` the
// family, city, locality and branch names are left out: SQLite joins them
// for every row, read or not (their keys are not unique).
std::string hlSelect(const std::string& extraColumns, const std::string& extraTables,
                     const std::string& accountColumns = {}, bool accountsFirst = false, bool groupNames = true)
{
    return "SELECT " + (accountColumns.empty() ? std::string("RD_Main.*") : accountColumns) +
           ", INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, INDIVIDUAL.Fmly_Sno, "
           "INDIVIDUAL.Indv_City, INDIVIDUAL.City_Locat, INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, "
           "INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, INDIVIDUAL.Indv_PhnR, INDIVIDUAL.Indv_PhnO, "
           "INDIVIDUAL.Indv_Mobil, INDIVIDUAL.Indv_PagNo, INDIVIDUAL.Indv_EMail, INDIVIDUAL.Indv_FaxNo, "
           "INDIVIDUAL.Indv_DobAc, " +
           std::string(groupNames ? "FAMILY.Fmly_Name, G_C.Help_Desc AS City, G_L.Help_Desc AS Locat, "
                                    "BM.Brnc_Name AS BrncName, "
                                  : "") +
           "Nz(INDIVIDUAL.Fmly_Sno, 0) AS KeyFmly, "
           "Nz(INDIVIDUAL.Indv_City, 0) * 65536 + Nz(INDIVIDUAL.City_Locat, 0) AS KeyPlace" +
           extraColumns + " FROM RD_Main" + (accountsFirst ? " CROSS JOIN" : " INNER JOIN") +
           " INDIVIDUAL ON INDIVIDUAL.Indv_Sno = RD_Main.Indv_Sno" + extraTables +
           (groupNames ? " LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno"
                         " LEFT JOIN GENE_HELP AS G_C ON G_C.Help_Type = 11 AND G_C.Help_Code = INDIVIDUAL.Indv_City"
                         " LEFT JOIN GENE_HELP AS G_L ON G_L.Help_Type = 12 AND G_L.Help_Code = INDIVIDUAL.City_Locat"
                         " LEFT JOIN BranchMaster AS BM ON BM.Brnc_Sno = RD_Main.Brnc_Sno"
                       : "");
}

void hlAnd(std::string& where, const std::string& condition)
{
    where += (where.empty() ? "" : " AND ") + condition;
}

// The conditions name RD_Main's columns and the holder's Fmly_Sno, Indv_City and
// City_Locat alone: the balances pick the listed accounts by those.
void hlHolderConditions(const RDHolderFilter& f, std::string& where, dao::QueryParams& p)
{
    if (f.subscriber > 0) dao::andWhere(where, p, "Indv_Sno = :Indv", f.subscriber);
    if (f.family > 0) dao::andWhere(where, p, "Fmly_Sno = :Fmly", f.family);
    if (f.city > 0) dao::andWhere(where, p, "Indv_City = :City", f.city);
    if (f.locality > 0) dao::andWhere(where, p, "City_Locat = :Loclty", f.locality);
    if (f.branch > 0) dao::andWhere(where, p, "Brnc_Sno = :Brnc", f.branch);
    const std::string acnt = dao::trim(f.acntNo);
    if (!acnt.empty()) dao::andWhere(where, p, "Acnt_No = :AcntNo", acnt);
}

std::string hlText(const dao::Recordset& r, const char* column) { return posting::textOf(r.value(column)); }

}  // namespace

dao::Recordset RDOpenList(dao::Database& db, const RDListQuery& q)
{
    return dao::openQuery(db, q.rows, q.params, q.where, q.orderBy);
}

std::string RDListGroupKeyColumn(RDListGrouping g) { return hlGrouping(g).keyColumn; }

std::string RDListGroupKeySql(RDListGrouping g) { return hlGrouping(g).keySql; }

RDListGrouping RDListGroupingOf(int code)
{
    return code >= 1 && code <= 4 ? static_cast<RDListGrouping>(code) : RDListGrouping::None;
}

std::string RDListGroupHeading(RDListGrouping g, const dao::Recordset& row, const char* subscriberColumn)
{
    switch (g) {
    case RDListGrouping::Subscriber: return hlText(row, subscriberColumn);
    case RDListGrouping::Family: return "Family : " + dao::trim(hlText(row, "Fmly_Name"));
    case RDListGrouping::Locality:
        return "City : " + hlText(row, "City") + "     Locality : " + hlText(row, "Locat");
    case RDListGrouping::Branch: return "Branch : " + hlText(row, "BrncName");
    case RDListGrouping::None: break;
    }
    return {};
}

// ---- the account list ---------------------------------------------------------

namespace {

// The statuses listed: none ticked lists status 0 (not yet passed) alone.
std::vector<int> RDAccountListStatuses(const RDAccountListFilter& f)
{
    using namespace data::rules;
    std::vector<int> s;
    if (f.matured) s.insert(s.end(), {AcntStatus::Matured, AcntStatus::Prematured});
    if (f.running) s.push_back(AcntStatus::Normal);
    if (f.transferred) s.push_back(AcntStatus::Transferred);
    if (s.empty()) s.push_back(AcntStatus::NotPassed);
    return s;
}

}  // namespace

RDListQuery RDAccountListQuery(const RDAccountListFilter& f)
{
    RDListQuery q;
    // What the list prints, orders and picks by (the agent's number too, for
    // a group's run): the sort keeps no more.
    q.rows.sql = hlSelect({}, {},
                          "RD_Main.RD_IdNo, RD_Main.Agnt_Sno, RD_Main.Indv_Sno, RD_Main.Brnc_Sno, RD_Main.Acnt_No, RD_Main.iAcnt_No, "
                          "RD_Main.Card_No, RD_Main.Pass_Date, RD_Main.Status, RD_Main.Mat_Date, RD_Main.AcMat_Date, "
                          "RD_Main.Mat_Amt, RD_Main.Deno_Amt, RD_Main.Extn_Type, RD_Main.Extn_Yrs",
                          true);
    hlHolderConditions(f.holder, q.where, q.params);
    if (!f.passFrom.isZero()) dao::andWhere(q.where, q.params, "Pass_Date >= :PassFrom", f.passFrom.dateOnly());
    if (!f.passUpto.isZero())
        dao::andWhere(q.where, q.params, "Pass_Date < :PassTo", f.passUpto.dateOnly().addDays(1));
    std::string statuses;
    for (int s : RDAccountListStatuses(f)) statuses += (statuses.empty() ? "" : ", ") + std::to_string(s);
    hlAnd(q.where, "(Status IN (" + statuses + ")" + (f.extended ? " OR Nz(Extn_Type, '') <> ''" : "") + ")");
    q.orderBy = hlOrder(f.grouping, true,
                        f.grouping == RDListGrouping::Locality || f.grouping == RDListGrouping::Branch
                            ? "iAcnt_No, RD_IdNo"
                            : "Pass_Date, iAcnt_No, RD_IdNo");
    return q;
}

namespace {

// The ledger balances of the accounts whose RD_Tran rows `where` selects, of
// those with a row from `from` on; every row up to `upto` counts, so a
// From date brings the earlier balance forward rather than starting afresh.
// The rows are added up by the database, an account at a time, in the order
// of the index by account: only paid deposits move the balance (the ledger's
// own rule, RDLedgerMove), their amounts summed exactly as money. A
// deposit's penalty and rebate are Single columns rounded to the paisa row
// by row, so they are read apart, grouped by the two values, and each
// group's rounded pair counted as often as the group has paid deposits: the
// same figure as a walk row by row. Most deposits carry neither: only the
// accounts with one are read a second time, for those rows alone.
std::unordered_map<std::int32_t, dao::Currency> hlBalances(dao::Database& db, std::string where,
                                                           dao::QueryParams params, dao::Date from, dao::Date upto,
                                                           bool withPenaltyRebate, std::size_t accountsExpected)
{
    using namespace posting;
    static_assert(RDTran::Deposit == 1, "the paid-deposit test below names the deposit's code");
    constexpr const char* paid = "Tran_Type = 1 AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)";
    constexpr const char* carries = "(Pnlt_Amt <> 0 OR Rebate_Amt <> 0)";
    std::string bounds;
    dao::QueryParams boundParams;
    if (!upto.isZero()) dao::andWhere(bounds, boundParams, "Tran_Date < :BalUpto", upto.dateOnly().addDays(1));
    if (!bounds.empty()) {
        where += " AND " + bounds;
        params.insert(boundParams.begin(), boundParams.end());
    }
    std::string sql = std::string("SELECT RD_Idno, kd_sumcur(CASE WHEN ") + paid + " THEN Tran_Amt END) AS PaidAmt, ";
    if (from.isZero()) {
        sql += "1 AS InBounds";
    } else {
        sql += "MAX(CASE WHEN Tran_Date >= :BalFrom THEN 1 ELSE 0 END) AS InBounds";
        params["BalFrom"] = from.dateOnly();
    }
    // Any row with a penalty or rebate, paid or not: the second read takes the paid ones.
    sql += withPenaltyRebate ? std::string(", MAX(") + carries + ")" : std::string(", 0");
    sql += " AS Carrying FROM RD_Tran WHERE " + where + " GROUP BY RD_Idno";
    struct Sum {
        dao::Currency balance;
        bool inBounds = false;
    };
    std::unordered_map<std::int32_t, Sum> sums;
    std::string carrying;  // the accounts with a penalty or rebate, as a JSON array
    {
        const dao::BoundQuery bound = dao::bindQuery(sql, params);
        dao::Recordset r =
            db.openRecordset(bound.sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, bound.values);
        const dao::Field idF = r.field(0), amtF = r.field(1), inF = r.field(2), carryF = r.field(3);
        // A row of the list asks for one account: room for thousands would be cleared for it every row.
        sums.reserve(accountsExpected);
        for (; !r.eof(); r.moveNext()) {
            Sum& s = sums[static_cast<std::int32_t>(longOf(idF.value()))];
            s.balance += curOf(amtF.value());
            s.inBounds = longOf(inF.value()) != 0;
            if (longOf(carryF.value()) != 0) carrying += (carrying.empty() ? "[" : ",") + std::to_string(longOf(idF.value()));
        }
        r.close();
    }
    if (!carrying.empty()) {
        std::string pairs = std::string("SELECT RD_Idno, Pnlt_Amt, Rebate_Amt, COUNT(*) AS PaidRows FROM RD_Tran "
                                        "WHERE RD_Idno IN (SELECT value FROM json_each(:BalCarrying)) AND ") +
                            paid + " AND " + carries + (bounds.empty() ? "" : " AND " + bounds) +
                            " GROUP BY RD_Idno, Pnlt_Amt, Rebate_Amt";
        boundParams["BalCarrying"] = carrying + "]";
        const dao::BoundQuery bound = dao::bindQuery(pairs, boundParams);
        dao::Recordset r =
            db.openRecordset(bound.sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, bound.values);
        const dao::Field idF = r.field(0), pnltF = r.field(1), rebateF = r.field(2), rowsF = r.field(3);
        // Read as the Single the row holds, then rounded as a walk rounds it.
        const auto single = [](const dao::Variant& v) {
            return v.isNull() || v.isEmpty() ? dao::Currency()
                                             : singleOf(dao::Variant(static_cast<float>(v.toDouble())));
        };
        for (; !r.eof(); r.moveNext()) {
            const auto it = sums.find(static_cast<std::int32_t>(longOf(idF.value())));
            if (it == sums.end()) continue;
            it->second.balance += (single(pnltF.value()) - single(rebateF.value())) * longOf(rowsF.value());
        }
        r.close();
    }
    std::unordered_map<std::int32_t, dao::Currency> balances;
    balances.reserve(sums.size());
    for (const auto& [id, s] : sums)
        if (s.inBounds) balances.emplace(id, s.balance);
    return balances;
}

}  // namespace

std::optional<dao::Currency> RDAccountListBalance(dao::Database& db, std::int32_t rdId, dao::Date from, dao::Date upto,
                                                  bool withPenaltyRebate)
{
    const auto balances =
        hlBalances(db, "RD_Idno = :BalAccount", {{"BalAccount", rdId}}, from, upto, withPenaltyRebate, 1);
    const auto it = balances.find(rdId);
    if (it == balances.end()) return std::nullopt;
    return it->second;
}

std::unordered_map<std::int32_t, dao::Currency> RDAccountListBalances(dao::Database& db, const RDAccountListFilter& f,
                                                                      bool withPenaltyRebate)
{
    const RDListQuery list = RDAccountListQuery(f);
    // The listed accounts by the columns the conditions name alone: the
    // names and places the rows print play no part in which are listed.
    const std::string where = "RD_Idno IN (SELECT RD_IdNo FROM (SELECT RD_Main.*, INDIVIDUAL.Fmly_Sno, "
                              "INDIVIDUAL.Indv_City, INDIVIDUAL.City_Locat FROM RD_Main INNER JOIN INDIVIDUAL "
                              "ON INDIVIDUAL.Indv_Sno = RD_Main.Indv_Sno) AS q" +
                              (list.where.empty() ? std::string() : " WHERE " + list.where) + ")";
    return hlBalances(db, where, list.params, f.passFrom, f.passUpto, withPenaltyRebate, 4096);
}

// ---- the collection-due list --------------------------------------------------

RDListQuery RDCollectionDueListQuery(RDCollectionDueFilter f, RDListGrouping g, bool normalOnly, bool groupNames)
{
    RDListQuery q;
    // The key as a worked-out value: ordered by it, a list's count would walk
    // the instalments' number index over every row instead of the few with a due.
    q.rows.sql = hlSelect(", t.Tran_Idno + 0 AS DueTranId, t.Tran_Type, t.Tran_Date, t.Tran_Amt, t.Pnlt_Amt, "
                          "t.Rebate_Amt, t.Due_Collection, t.IsDisHonoured, "
                          "t.Tran_Amt + Nz(t.Pnlt_Amt, 0) - Nz(t.Rebate_Amt, 0) AS NetDeposit",
                          // Named: with no statistics in the file, SQLite may
                          // rather walk every account's instalments (seconds at
                          // a large agency) than the few rows with a due.
                          " INNER JOIN RD_Tran AS t INDEXED BY RD_Tran__O_RD_TRAN_DUE ON t.RD_Idno = RD_Main.RD_IdNo",
                          {}, false, groupNames);
    q.where = "Tran_Type = 1";
    dao::andWhere(q.where, q.params, "Tran_Date >= :DueFrom", f.from.dateOnly());
    dao::andWhere(q.where, q.params, "Tran_Date < :DueTo",
                  (f.upto.isZero() ? dao::Date::fromYmd(9999, 12, 30) : f.upto.dateOnly()).addDays(1));
    hlAnd(q.where, "Due_Collection > 0 AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)");
    RDHolderFilter h;
    h.subscriber = f.subscriber;
    h.family = f.family;
    h.city = f.city;
    h.locality = f.locality;
    h.branch = f.branch;
    h.acntNo = f.acntNo;
    hlHolderConditions(h, q.where, q.params);
    if (normalOnly) hlAnd(q.where, "Status = 1");
    if (f.agency.groupMode) dao::andWhere(q.where, q.params, "Agnt_Sno = :DueAgent", f.agency.agntSno);
    q.orderBy = hlOrder(g, false, "iAcnt_No, RD_IdNo, Tran_Date, DueTranId");
    return q;
}

// ---- the lapsed-account list --------------------------------------------------

int RDLapseDueMonths(dao::Date fupDate, dao::Date asOn) { return posting::monthsBetween(fupDate, asOn) - 6; }

bool RDIsLapsed(int status, dao::Date fupDate, dao::Date matDate, dao::Date asOn, int boundMonths)
{
    if (status != data::rules::AcntStatus::Normal) return false;
    const int m = posting::monthsBetween(fupDate, asOn);
    if (m < 7 || m > 60) return false;
    if (boundMonths != 0 && m > boundMonths + 7) return false;
    return !(RDAddMonths(matDate, 1).dateOnly() < asOn.dateOnly());
}

dao::Date RDLapsedAsOnDefault(dao::Date today) { return dao::Date::serial(today.year(), today.month() + 1, 0); }

namespace {
// Months unpaid counted by the months' numbers alone, as RDIsLapsed counts them.
const char* const kHlLapsedMonths = "((Year(:AsOn) * 12 + Month(:AsOn)) - (Year(FUP_Date) * 12 + Month(FUP_Date)))";

// The lapse test on a list row, with :AsOn and :Bound (months, 0 or Null: none).
std::string RDLapsedCondition()
{
    const std::string months = kHlLapsedMonths;
    // The bound may come as a form's text: "+ 0" makes it a number.
    return "Status = 1 AND " + months + " >= 7 AND " + months + " <= 60 AND (Nz(:Bound, 0) + 0 = 0 OR " + months +
           " <= Nz(:Bound, 0) + 7) AND DateAdd('m', 1, Mat_Date) >= :AsOn";
}

}  // namespace

RDListQuery RDLapsedListQuery(const RDLapsedFilter& f)
{
    RDListQuery q;
    q.rows.sql = hlSelect({}, {});
    q.where = RDLapsedCondition();
    q.params = {{"AsOn", f.asOn.dateOnly()}, {"Bound", f.boundMonths}};
    hlHolderConditions(f.holder, q.where, q.params);
    if (f.agency.groupMode) dao::andWhere(q.where, q.params, "Agnt_Sno = :LapseAgent", f.agency.agntSno);
    q.orderBy = hlOrder(f.grouping, false, "iAcnt_No, RD_IdNo");
    return q;
}

dao::QueryDesc RDLapsedGridQuery(RDListGrouping g, const AgencyRules& agency)
{
    dao::QueryDesc q;
    // The accounts lead (their order ends on the account, so rows come as before):
    // walking the holders by name instead looks up every holder's accounts.
    q.sql = std::string("SELECT l.*, ") + kHlLapsedMonths + " - 6 AS DueMnth FROM (" + hlSelect({}, {}, {}, true) +
            ") AS l WHERE " + RDLapsedCondition() +
            " AND (Nz(:Subscriber, 0) <= 0 OR Indv_Sno = :Subscriber)"
            " AND (Nz(:Family, 0) <= 0 OR Fmly_Sno = :Family)"
            " AND (Nz(:City, 0) <= 0 OR Indv_City = :City)"
            " AND (Nz(:Locality, 0) <= 0 OR City_Locat = :Locality)"
            " AND (Nz(:Branch, 0) <= 0 OR Brnc_Sno = :Branch)";
    // The agency's own number, never a typed one.
    if (agency.groupMode) q.sql += " AND Agnt_Sno = " + std::to_string(static_cast<long>(agency.agntSno));
    q.defaultOrder = hlOrder(g, false, "iAcnt_No, RD_IdNo");
    return q;
}

std::vector<RDLapsedRow> RDLapsedAccounts(const RDLapsedFilter& f, dao::Database db)
{
    using namespace posting;
    std::vector<RDLapsedRow> out;
    using L = RDLapsedRow;
    static const dao::RowMap<L> map = dao::RowMap<L>()
                                          .add("RD_IdNo", &L::rdId)
                                          .add("Indv_Name", &L::name)
                                          .add("Acnt_No", &L::acntNo)
                                          .add("Card_No", &L::cardNo)
                                          .add("Deno_Amt", &L::deno)
                                          .add(recDate("FUP_Date", &L::fupDate))
                                          .add("Regular_Bal", &L::deposited);
    dao::Recordset r = RDOpenList(db, RDLapsedListQuery(f));
    for (; !r.eof(); r.moveNext()) {
        RDLapsedRow row;
        map.read(r, row);
        row.dueMonths = RDLapseDueMonths(row.fupDate, f.asOn);
        out.push_back(std::move(row));
    }
    r.close();
    return out;
}

}  // namespace kd::schemes::rd
