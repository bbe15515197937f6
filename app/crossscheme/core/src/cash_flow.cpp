/*
 * Gathers the money movements of the small savings accounts into one cash flow table and tells
 * which years that table covers. Each CfStep describes one INSERT that reads an account or
 * transaction table, and cfInsert turns it into SQL. FillCashFlow joins the fixed steps of cfSteps
 * with those cfDepositSteps builds from the scheme table, then clears the old rows and runs the
 * steps in one transaction. CashFlowYears reads the table that results, so it has to run after a
 * fill to see its rows.
 */
#include <crossscheme/cash_flow.h>

#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace kd::crossscheme {

namespace {

// Which amount column a step's amount goes to.
enum class CfColumn { In, Out, Other };

// The strings are SQL fragments pasted in unchanged, so they may use only the aliases that `from`
// defines: m, and t where transactions are joined. The steps are written as positional lists, so
// the field order here must stay as it is.
struct CfStep {
    std::string from;    // FROM clause: the account table aliased m, its transactions t
    std::string scheme;  // Scheme value
    std::string idno;    // account fields, of m
    std::string indv;
    std::string acnt;
    std::string pass;
    std::string deno;
    std::string date;  // the movement's date
    std::string type;  // Tran_Type value
    CfColumn column;
    std::string amount;
    std::string where;  // "" for every row
};

// A date column with the zero date (30/12/1899, a date never set) read as no date.
std::string cfDate(const std::string& column)
{
    // The zero date has year 1899 and so becomes NULL. A NULL date fails the comparison, takes the
    // ELSE branch and stays NULL.
    return "CASE WHEN Year(" + column + ") < 1900 THEN NULL ELSE " + column + " END";
}

// Movements read from a transaction table carry its own Tran_Type, while openings and closures
// read from an account table get the fixed types 1 and 51. Dishonoured rows are left out, and
// COALESCE makes a NULL flag count as not dishonoured.
const std::vector<CfStep>& cfSteps()
{
    static const std::vector<CfStep> steps = {
        {"NSCKVPTransaction m", "m.NK_Type", "m.Trans_Sno", "m.Indv_Sno", "m.NK_RegNo", "m.NK_Date", "m.NK_Amount",
         "m.NK_Date", "1", CfColumn::In, "m.NK_Amount", ""},
        {"NSCKVPTransaction m", "m.NK_Type", "m.Trans_Sno", "m.Indv_Sno", "m.NK_RegNo", "m.NK_Date", "m.NK_Amount",
         "m.NK_PrematDate", "51", CfColumn::Out, "m.NK_PrematAmt", "m.NK_Status IN (3, 6)"},
#define CF_PPF "PPF_Tran t INNER JOIN PPF_Main m ON m.PPF_Idno = t.PPF_Idno", "6", "m.PPF_Idno", "m.Indv_Idno", \
               "m.Acnt_No", "m.Pass_Date", "m.Open_Amt"
        {CF_PPF, "t.Tran_Date", "t.Tran_Type", CfColumn::In, "t.Tran_Amt",
         "t.Tran_Type IN (1, 3, 11) AND NOT COALESCE(t.IsDisHonoured, 0)"},
        {CF_PPF, "t.Tran_Date", "t.Tran_Type", CfColumn::Other, "t.Tran_Amt",
         "t.Tran_Type = 4 AND NOT COALESCE(t.IsDisHonoured, 0)"},
        {CF_PPF, "t.Tran_Date", "t.Tran_Type", CfColumn::Out, "t.Tran_Amt",
         "t.Tran_Type IN (2, 5, 6) AND NOT COALESCE(t.IsDisHonoured, 0)"},
#undef CF_PPF
        {"PPF_Main m", "6", "m.PPF_Idno", "m.Indv_Idno", "m.Acnt_No", "m.Pass_Date", "m.Open_Amt", "m.PreMat_Date",
         "51", CfColumn::Out, "m.PreMat_Amt", "m.Acnt_Status IN (3, 4)"},
#define CF_RD "RD_Tran t INNER JOIN RD_Main m ON m.RD_IdNo = t.RD_Idno", "5", "m.RD_IdNo", "m.Indv_Sno", "m.Acnt_No", \
              "m.Pass_Date", "m.Deno_Amt"
        {CF_RD, "t.Tran_Date", "t.Tran_Type", CfColumn::In, "t.Tran_Amt",
         "t.Tran_Type IN (1, 3) AND NOT COALESCE(t.IsDisHonoured, 0)"},
        {CF_RD, "t.Tran_Date", "t.Tran_Type", CfColumn::Other, "t.Tran_Amt",
         "t.Tran_Type = 4 AND NOT COALESCE(t.IsDisHonoured, 0)"},
        {CF_RD, "t.Tran_Date", "t.Tran_Type", CfColumn::Out, "t.Tran_Amt",
         "t.Tran_Type = 2 AND NOT COALESCE(t.IsDisHonoured, 0)"},
#undef CF_RD
        {"RD_Main m", "5", "m.RD_IdNo", "m.Indv_Sno", "m.Acnt_No", "m.Pass_Date", "m.Deno_Amt", "m.AcMat_Date", "51",
         CfColumn::Out, "m.AcMat_Amt", "m.Status IN (3, 4)"},
    };
    return steps;
}

// The TD, MIS and SCSS steps: opening, interest paid out, closure.
std::vector<CfStep> cfDepositSteps()
{
    namespace code = data::rules::SchemeCode;
    std::vector<CfStep> steps;
    // Three steps for each of the three schemes, with the table and column names taken from the
    // scheme table.
    for (const std::uint8_t c : {code::FD, code::MIS, code::SCSS}) {
        const data::SchemeInfo& d = data::scheme(c);
        const std::string m = "m.";
        const std::string main = std::string(d.mainTable) + " m";
        // Uses the scheme's first transaction table, so tranTables must not be empty for these
        // schemes.
        const std::string tran =
            std::string(d.tranTables.front()) + " t INNER JOIN " + d.mainTable + " m ON m." + d.idColumn + " = t." +
            d.tranIdColumn;
        const std::string scheme = std::to_string(d.code);
        const std::string idno = m + d.idColumn, indv = m + d.columns.subscriber, acnt = m + d.acntNoColumn,
                          pass = m + d.columns.passDate, amount = m + d.columns.amount;
        // The account row is its own deposit: the pass date is the movement date, and the amount
        // serves as both denomination and inflow.
        steps.push_back({main, scheme, idno, indv, acnt, pass, amount, pass, "1", CfColumn::In, amount, ""});
        steps.push_back({tran, scheme, idno, indv, acnt, pass, amount, "t.Tran_Date", "61", CfColumn::Out,
                         "t.Tran_Amt", ""});
        // Only accounts whose status passes the closed test give a closure row.
        steps.push_back({main, scheme, idno, indv, acnt, pass, amount, m + d.columns.closedOn, "51", CfColumn::Out,
                         m + d.columns.closedAmount, data::closedStatusTest(d, m + d.columns.status)});
    }
    return steps;
}

// The calendar quarter of a movement's date; none without a date.
std::string cfQuarter(const std::string& column)
{
    // The NULL and zero date test must come first, since such dates would otherwise end in quarter
    // 4: a NULL fails every comparison, and 30/12/1899 is in month 12. A date in August has month
    // 8, fails < 4 and < 7, passes < 10 and gives 3.
    return "CASE WHEN " + column + " IS NULL OR Year(" + column + ") < 1900 THEN NULL WHEN Month(" + column +
           ") < 4 THEN 1 WHEN Month(" + column + ") < 7 THEN 2 WHEN Month(" + column + ") < 10 THEN 3 ELSE 4 END";
}

// Builds the INSERT of one step. With `byAgency` it holds exactly one `?`, the agency number,
// which the caller must supply.
std::string cfInsert(const std::string& table, const CfStep& s, bool byAgency)
{
    const std::string amount = "COALESCE(" + s.amount + ", 0)";
    // The quarter goes in with the row: a second pass would rewrite every row of the table.
    std::string sql = "INSERT INTO " + dao::bracketName(table) +
                      " (Agnt_Sno, Scheme, Schm_Idno, Indv_Sno, Acnt_No, Pass_Date, Deno_Amt, Tran_Date, Tran_Type, "
                      "InFlow_Amt, OutFlow_Amt, Other_Amt, Tran_Qtr) SELECT m.Agnt_Sno, " +
                      s.scheme + ", " + s.idno + ", " + s.indv + ", " + s.acnt + ", " + cfDate(s.pass) + ", " +
                      s.deno + ", " + cfDate(s.date) + ", " + s.type + ", " +
                      (s.column == CfColumn::In ? amount : "0") + ", " + (s.column == CfColumn::Out ? amount : "0") +
                      ", " + (s.column == CfColumn::Other ? amount : "0") + ", " + cfQuarter(s.date) + " FROM " + s.from;
    std::string where = s.where;
    // The brackets keep the agency test applied to the whole condition, even if a step's own
    // condition contains an OR.
    if (byAgency) where = where.empty() ? "m.Agnt_Sno = ?" : "(" + where + ") AND m.Agnt_Sno = ?";
    if (!where.empty()) sql += " WHERE " + where;
    return sql;
}

}  // namespace

void FillCashFlow(dao::Database& db, const std::string& table, std::optional<long> agency,
                  const std::function<void(int done)>& progress)
{
    // A copy, because cfSteps returns a shared constant list that must not grow with each fill.
    std::vector<CfStep> steps = cfSteps();
    for (const CfStep& s : cfDepositSteps()) steps.push_back(s);
    std::vector<dao::Variant> params;
    // The same list serves the DELETE and every INSERT. It is empty without an agency, when none
    // of these statements has a `?`.
    if (agency) params.push_back(dao::Variant(static_cast<std::int32_t>(*agency)));
    const std::string name = dao::bracketName(table);
    dao::inTransaction(db.workspace(), {db}, [&] {
        // One agency's rows go, the other agencies' of a group stay.
        if (agency)
            db.execute("DELETE FROM " + name + " WHERE Agnt_Sno = ?", dao::opt::FailOnError, params);
        else
            db.execute("DELETE FROM " + name, dao::opt::FailOnError);
        int done = 0;
        // The count passed to `progress` rises after each finished step, while the transaction is
        // still open.
        for (const CfStep& s : steps) {
            db.execute(cfInsert(table, s, agency.has_value()), dao::opt::FailOnError, params);
            if (progress) progress(++done);
        }
    });
    if (progress) progress(kCashFlowSteps);
}

namespace {

// The years of the movements of the rows `agency` picks ("Agnt_Sno = ?" with
// its number, or "Agnt_Sno IS NULL"): a seek by the agency-and-date index
// for each year, as the table may hold every movement of a large agency and
// DISTINCT would read them all.
void cfYearsOf(dao::Database& db, const std::string& table, const std::string& agency,
               const std::vector<dao::Variant>& params, std::set<long>& years)
{
    // The agency condition comes before the date, so its parameter must be bound first.
    const std::string sql = "SELECT Tran_Date FROM " + dao::bracketName(table) + " WHERE " + agency +
                            " AND Tran_Date >= ? ORDER BY Agnt_Sno, Tran_Date LIMIT 1";
    // Starting at 1900 passes over zero dates, and NULL dates never satisfy the comparison.
    dao::Date from = dao::Date::fromYmd(1900, 1, 1);
    for (;;) {
        std::vector<dao::Variant> p = params;
        p.emplace_back(from);
        dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, p);
        const bool found = !r.eof();
        const long year = found ? r.value("Tran_Date").toDate().year() : 0;
        r.close();
        // Year 9999 ends the search, as the next seek would have to start in year 10000.
        if (!found || year >= 9999) break;
        years.insert(year);
        // If the first date found is in May 2003, 2003 is noted and the next seek starts at 1
        // January 2004, skipping the rest of that year's rows.
        from = dao::Date::fromYmd(static_cast<int>(year) + 1, 1, 1);
    }
}

}  // namespace

std::vector<long> CashFlowYears(dao::Database& db, const std::string& table, std::optional<long> agency)
{
    // The set drops years shared by several agencies and returns them in ascending order.
    std::set<long> years;
    if (agency) {
        cfYearsOf(db, table, "Agnt_Sno = ?", {dao::Variant(static_cast<std::int32_t>(*agency))}, years);
        return {years.begin(), years.end()};
    }
    // Every agency's: each agency of the table found by the same index in turn.
    cfYearsOf(db, table, "Agnt_Sno IS NULL", {}, years);
    // Rows without an agency never satisfy `>`, which is why they are searched separately above.
    const std::string next = "SELECT Agnt_Sno FROM " + dao::bracketName(table) +
                             " WHERE Agnt_Sno > ? ORDER BY Agnt_Sno LIMIT 1";
    dao::Variant after(std::numeric_limits<std::int32_t>::min());
    for (;;) {
        dao::Recordset r = db.openRecordset(next, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, {after});
        if (r.eof()) break;
        // The number found becomes both the agency whose years are read and the lower bound of the
        // next seek, so each agency is visited once.
        after = r.value("Agnt_Sno");
        r.close();
        cfYearsOf(db, table, "Agnt_Sno = ?", {after}, years);
    }
    return {years.begin(), years.end()};
}

}  // namespace kd::crossscheme
