#include <rd/deposit_incentive.h>

#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::rd {

namespace {

const char* const kDepositsAndAccounts = "RD_Tran AS tr INNER JOIN RD_Main AS m ON m.RD_IdNo = tr.RD_Idno";
// Plain SQL, no function of the program's: the test runs on every deposit of the file.
const char* const kHonouredDeposit = "tr.Tran_Type = 1 AND (tr.IsDisHonoured IS NULL OR tr.IsDisHonoured = 0)";
const std::string kCountingDeposits =
    std::string("FROM ") + kDepositsAndAccounts + " WHERE " + kHonouredDeposit;

// The same rows read down the index of them alone (O_RD_TRAN_HONOURED), its
// rows spelt as it spells them; named: with no statistics in the file the
// planner takes the wider date index.
const std::string kHonouredDeposits =
    "FROM RD_Tran AS tr INDEXED BY RD_Tran__O_RD_TRAN_HONOURED WHERE tr.Tran_Type = 1 AND "
    "Coalesce(tr.IsDisHonoured, 0) = 0";
// Where the file lacks that index (or holds another of its name), a statement
// naming it would fail: the same rows, left to the planner.
const std::string kHonouredDepositsUnindexed =
    "FROM RD_Tran AS tr WHERE tr.Tran_Type = 1 AND Coalesce(tr.IsDisHonoured, 0) = 0";

}  // namespace

const std::string& countingDepositsSql() { return kCountingDeposits; }
const std::string& honouredDepositsSql(dao::Database& db)
{
    const dao::IndexDesc& want = *data::tables::RD_Tran().index("O_RD_TRAN_HONOURED");
    const dao::TableDef td = db.tableDef("RD_Tran");
    const bool indexed = td.hasIndex(want.name) && td.index(want.name).where() == want.where;
    return indexed ? kHonouredDeposits : kHonouredDepositsUnindexed;
}

std::string countingDepositsOfAccountsSql(const std::string& accounts, bool fewRows)
{
    if (fewRows)
        return std::string("FROM RD_Tran AS tr WHERE ") + kHonouredDeposit +
               " AND EXISTS (SELECT 1 FROM RD_Main AS m WHERE m.RD_IdNo = tr.RD_Idno AND " + accounts + ")";
    // The unary plus keeps the planner off the account index: the date
    // range is the narrow side.
    return std::string("FROM RD_Tran AS tr WHERE ") + kHonouredDeposit +
           " AND +tr.RD_Idno IN (SELECT m.RD_IdNo FROM RD_Main AS m WHERE " + accounts + ")";
}

std::optional<std::vector<DepositRows>> uncountedDeposits(dao::Database& db, const std::string& accounts,
                                                          const std::vector<dao::Variant>& params, double share)
{
    // How many accounts fail the test, and the lowest and highest ids on file.
    dao::Recordset rs = db.openRecordset("SELECT Count(*) AS N, Sum(CASE WHEN " + accounts +
                                             " THEN 0 ELSE 1 END) AS F, Min(m.RD_IdNo) AS Lo, Max(m.RD_IdNo) AS Hi "
                                             "FROM RD_Main AS m",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    const double all = rs.value("N").toDouble();
    const double failing = rs.value("F").isNull() ? 0 : rs.value("F").toDouble();
    const dao::Variant lo = rs.value("Lo"), hi = rs.value("Hi");
    rs.close();
    // A deposit read by its account costs some four that are tested as the
    // date index passes them.
    if (failing > all * share / 4) return std::nullopt;
    // No account: every deposit is left out.
    if (lo.isNull()) return std::vector<DepositRows>{{honouredDepositsSql(db), {}}};
    // Named: with no statistics in the file SQLite may rather walk the date
    // index, or index the whole table, than look a few ids up.
    const std::string byAccount = "FROM RD_Tran AS tr INDEXED BY RD_Tran__O_RD_TRAN_RDIDNO ";
    std::vector<DepositRows> out;
    // No id, an id below or above every account's, and one between two ids
    // next to each other on file (a fraction lies between two whole ones):
    // an id of no account. An id held twice is one span: its gap is taken
    // away once.
    out.push_back({byAccount + "WHERE (tr.RD_Idno IS NULL OR tr.RD_Idno < ? OR tr.RD_Idno > ?) AND " + kHonouredDeposit,
                   {lo, hi}});
    // Each id's next is one look down the index (a window function over the
    // accounts cost half as much again).
    out.push_back({"FROM (SELECT m.RD_IdNo AS Lo, (SELECT n.RD_IdNo FROM RD_Main AS n WHERE n.RD_IdNo > m.RD_IdNo "
                   "ORDER BY n.RD_IdNo LIMIT 1) AS Hi FROM (SELECT DISTINCT RD_IdNo FROM RD_Main WHERE RD_IdNo IS NOT "
                   "NULL) AS m) AS gap CROSS JOIN RD_Tran AS tr INDEXED BY RD_Tran__O_RD_TRAN_RDIDNO "
                   "WHERE tr.RD_Idno > gap.Lo AND tr.RD_Idno < gap.Hi AND " +
                       std::string(kHonouredDeposit),
                   {}});
    // The ids of accounts that fail the test and are held by none that passes it.
    if (failing > 0) {
        std::vector<dao::Variant> twice = params;
        twice.insert(twice.end(), params.begin(), params.end());
        out.push_back({byAccount + "WHERE tr.RD_Idno IN (SELECT m.RD_IdNo FROM RD_Main AS m WHERE NOT Coalesce(" +
                           accounts + ", 0) AND m.RD_IdNo NOT IN (SELECT m.RD_IdNo FROM RD_Main AS m WHERE " +
                           accounts + " AND m.RD_IdNo IS NOT NULL)) AND " + kHonouredDeposit,
                       twice});
    }
    return out;
}

std::optional<data::Period> depositSpan(dao::Database& db)
{
    // Each end read down the date index (O_RD_TRAN_DATE): a Min/Max over the
    // join read every deposit of the file.
    const auto end = [](const char* order) {
        return "(SELECT tr.Tran_Date " + kCountingDeposits + " AND tr.Tran_Date IS NOT NULL ORDER BY tr.Tran_Date " +
               order + " LIMIT 1)";
    };
    return data::dateSpan(db, "SELECT " + end("ASC") + " AS First, " + end("DESC") + " AS Last");
}

std::string commissionDepositsSql()
{
    // The holders' file by its path: one query over both files.
    return std::string("SELECT tr.Tran_Idno AS Tran_Idno, m.RD_IdNo AS RD_IdNo, c.Indv_NmPst AS Indv_NmPst, "
                       "m.Acnt_No AS Acnt_No, m.Brnc_Sno AS Brnc_Sno, tr.Tran_Date AS Tran_Date, "
                       "tr.Tran_Amt AS Tran_Amt, m.Agnt_Sno AS Agnt_Sno FROM (") +
           kDepositsAndAccounts + ") INNER JOIN " + dao::bracketName(gdbAgent.name()) +
           ".INDIVIDUAL AS c ON c.Indv_Sno = m.Indv_Sno WHERE " + kHonouredDeposit;
}

data::PeriodCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params)
{
    return data::commissionOfRows(db, commissionDepositsSql(), "Tran_Date", "Tran_Amt", where, params,
                                  [](dao::Date d, dao::Currency a) { return data::rules::GetRDCommRate(d, a); });
}

std::string incentiveQuartersSql()
{
    return data::yearQuartersSql("(SELECT tr.Tran_Date AS Tran_Date, tr.Tran_Amt AS Tran_Amt, m.Agnt_Sno AS Agnt_Sno " +
                                     kCountingDeposits + ")",
                                 "Tran_Date", "Tran_Amt", "Agnt_Sno");
}

dao::Currency yearIncentive(dao::Currency total, int endYear)
{
    return data::rules::GetRDIncvRate(data::rules::IncentiveRateDayOfYear(endYear), total).roundedBankers(0);
}

}  // namespace kd::schemes::rd
