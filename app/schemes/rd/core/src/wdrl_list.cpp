/*
 * Builds the SQL behind two views of RD withdrawals: a listing with a row per withdrawal
 * transaction and a list of accounts that have a withdrawal. Both take their account columns,
 * joins and outstanding expression from the same helpers, so a change there reaches both. The
 * listing adds just the conditions its filter sets and returns them with their bound values. The
 * candidate query has named parameters that a Null switches off, and wdrlCandidateParams supplies
 * them under the same names. Nothing is run here. Each select is wrapped as w, so the default
 * order can use the output names.
 */
#include <rd/wdrl_list.h>

#include <dao/query_where.h>
#include <dao/text.h>

namespace kd::schemes::rd {

namespace {

// The holder, the account and the look-ups every grouping may need; a holder
// without a family, city, locality or branch row stays in the list.
// `accountsFirst` reads the accounts and finds each one's holder (SQLite
// keeps the left side of a CROSS JOIN outermost), where the planner would
// walk every client in name order to spare a sort.
std::string wdrlJoins(bool accountsFirst = false)
{
    // In SQLite the ON condition holds for the CROSS form too, so both forms give the same rows
    // and differ only in how the tables are visited. An account whose holder has no INDIVIDUAL row
    // drops out either way.
    return std::string(" FROM ((((RD_Main AS m ") + (accountsFirst ? "CROSS" : "INNER") +
           " JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno)"
           " LEFT JOIN FAMILY AS f ON f.Fmly_Sno = i.Fmly_Sno)"
           " LEFT JOIN GENE_HELP AS gc ON gc.Help_Type = 11 AND gc.Help_Code = i.Indv_City)"
           " LEFT JOIN GENE_HELP AS gl ON gl.Help_Type = 12 AND gl.Help_Code = i.City_Locat)"
           " LEFT JOIN BranchMaster AS b ON b.Brnc_Sno = m.Brnc_Sno";
}

// The COALESCE calls matter because joining text to Null gives Null in SQL: a holder without a
// family is headed 'Family : ' instead of having no heading at all.
std::string wdrlNameExpr(WdrlGrouping g)
{
    switch (g) {
    case WdrlGrouping::Subscriber: return "COALESCE(i.Indv_NmPst, '')";
    case WdrlGrouping::Family: return "'Family : ' || COALESCE(f.Fmly_NmPst, '')";
    case WdrlGrouping::Locality:
        return "'City : ' || COALESCE(gc.Help_Desc, '') || '     Locality : ' || COALESCE(gl.Help_Desc, '')";
    case WdrlGrouping::Branch: return "'Branch : ' || COALESCE(b.Brnc_Name, '')";
    case WdrlGrouping::None: break;
    }
    // Without grouping, the rows share one empty name, so sorting on Grp_Name leaves their order
    // to the later columns.
    return "''";
}

// The conditions both queries share, values bound.
void wdrlFilters(const WdrlListFilter& f, std::string& sql, dao::QueryParams& p)
{
    // A code of zero or less means no restriction. The text passed in must already hold a WHERE,
    // because the plain conditions below are appended with a leading AND.
    if (f.indv > 0) dao::andWhere(sql, p, "m.Indv_Sno = :Indv", f.indv);
    if (f.fmly > 0) dao::andWhere(sql, p, "i.Fmly_Sno = :Fmly", f.fmly);
    if (f.city > 0) dao::andWhere(sql, p, "i.Indv_City = :City", f.city);
    if (f.locality > 0) dao::andWhere(sql, p, "i.City_Locat = :Locality", f.locality);
    if (f.branch > 0) dao::andWhere(sql, p, "m.Brnc_Sno = :Branch", f.branch);
    // Trimmed before the test, so a number made of blanks counts as not given.
    const std::string acnt = dao::trim(f.acntNo);
    if (!acnt.empty()) dao::andWhere(sql, p, "m.Acnt_No = :AcntNo", acnt);
    if (!f.allStatuses) sql += " AND m.Status = 1";
    if (f.outstandingOnly) sql += " AND " + RDWdrlOutstandingSql("m") + " > 0";
    // There is no test for a positive number here: in group mode an agent number of 0 still
    // restricts the list, to accounts whose Agnt_Sno is 0.
    if (f.agency.groupMode) dao::andWhere(sql, p, "m.Agnt_Sno = :Agent", static_cast<std::int32_t>(f.agency.agntSno));
}

// The key follows the name so that two groups with the same name, such as two families, do not mix
// their rows. RD_IdNo settles what is still tied, which keeps the order the same from run to run.
std::string wdrlOrder(const WdrlListFilter& f)
{
    std::string order = "Grp_Name, Grp_Key, ";
    order += f.byAccountNo ? "iAcnt_No, Indv_NmPst" : "Indv_NmPst, iAcnt_No";
    return order + ", RD_IdNo";
}

// Each name must match an alias in kWdrlAccountCols. Selected columns that are not listed here,
// such as the address lines, are still in the result.
std::vector<dao::QueryColumn> wdrlColumns()
{
    using K = dao::ColumnKind;
    return {{.name = "Indv_NmPst", .caption = "Individual"},
            {.name = "Acnt_No", .caption = "Account No."},
            {.name = "Card_No", .caption = "Card No."},
            {.name = "Pass_Date", .caption = "Open Date", .kind = K::Date},
            {.name = "Deno_Amt", .caption = "Denomination", .kind = K::Money},
            {.name = "Wdrl_Date", .caption = "Withdrawal Date", .kind = K::Date},
            {.name = "Wdrl_Amt", .caption = "Withdrawal Amount", .kind = K::Money},
            {.name = "Wdrl_Bal", .caption = "Loan Bal. Amount", .kind = K::Money},
            {.name = "WdInt_Bal", .caption = "Interest Bal.", .kind = K::Money},
            {.name = "RD_IdNo", .caption = "RD_Idno", .kind = K::Integer}};
}

// These aliases become the column names of w. The column list and both default orders refer to
// them, so a renamed alias must be changed there too.
constexpr const char* kWdrlAccountCols =
    "m.RD_IdNo AS RD_IdNo, m.Acnt_No AS Acnt_No, m.iAcnt_No AS iAcnt_No, m.Card_No AS Card_No, "
    "m.Open_Date AS Open_Date, m.Pass_Date AS Pass_Date, m.Deno_Amt AS Deno_Amt, m.Acnt_Type AS Acnt_Type, "
    "m.Status AS Status, m.Brnc_Sno AS Brnc_Sno, m.Wdrl_Date AS Wdrl_Date, m.Wdrl_Amt AS Wdrl_Amt, "
    "m.Wdrl_Bal AS Wdrl_Bal, m.WdInt_Bal AS WdInt_Bal, i.Indv_Sno AS Indv_Sno, i.Indv_Name AS Indv_Name, "
    "i.Indv_NmPst AS Indv_NmPst, i.Indv_Add1 AS Indv_Add1, i.Indv_Add2 AS Indv_Add2, i.Indv_Add3 AS Indv_Add3, "
    "i.Indv_Add4 AS Indv_Add4, i.Fmly_Sno AS Fmly_Sno, i.Indv_City AS Indv_City, i.City_Locat AS City_Locat";

}  // namespace

// A Null balance counts as 0. Otherwise one Null would make the whole sum Null, and a test for
// more than 0 would drop an account that still owes 123.45 on the other balance.
std::string RDWdrlOutstandingSql(const std::string& alias)
{
    return "(COALESCE(" + alias + ".Wdrl_Bal, 0) + COALESCE(" + alias + ".WdInt_Bal, 0))";
}

const char* wdrlGroupingName(WdrlGrouping g)
{
    switch (g) {
    case WdrlGrouping::Subscriber: return "Subscriber";
    case WdrlGrouping::Family: return "Family";
    case WdrlGrouping::Locality: return "Locality";
    case WdrlGrouping::Branch: return "Branch";
    case WdrlGrouping::None: break;
    }
    return "";
}

RptRows wdrlListRows(const WdrlListFilter& f)
{
    RptRows r;
    // Only an account's first listed withdrawal carries its outstanding, so a total over the rows
    // counts it once: 5000 owed with three withdrawals gives 5000, 0, 0. The window is worked out
    // after the WHERE, so when January is filtered out, the March row becomes the first and
    // carries the amount.
    std::string sql = std::string("SELECT ") + kWdrlAccountCols + ", " + RDListGroupKeySql(f.grouping) + " AS Grp_Key, " +
                      wdrlNameExpr(f.grouping) +
                      " AS Grp_Name, t.Tran_Idno AS Tran_Idno, t.Tran_Date AS Tran_Date, t.Tran_Amt AS Tran_Amt, "
                      "CASE WHEN ROW_NUMBER() OVER (PARTITION BY m.RD_IdNo ORDER BY t.Tran_Date, t.Tran_Idno) = 1 "
                      "THEN " + RDWdrlOutstandingSql("m") + " ELSE 0 END AS Acnt_Outstanding" +
                      wdrlJoins() + " INNER JOIN RD_Tran AS t ON t.RD_Idno = m.RD_IdNo WHERE t.Tran_Type = 2";
    wdrlFilters(f, sql, r.params);
    if (!f.from.isZero()) dao::andWhere(sql, r.params, "t.Tran_Date >= :From", f.from.dateOnly());
    // The upper end is the start of the next day. For 31/03 the test is before 01/04, which keeps
    // a row stored as 31/03 15:30. A zero date leaves that end open.
    if (!f.upto.isZero()) dao::andWhere(sql, r.params, "t.Tran_Date < :UptoNext", f.upto.dateOnly().addDays(1));
    if (f.accounts) {
        std::string in;
        for (std::size_t k = 0; k < f.accounts->size(); ++k) {
            // Each account gets its own parameter, so two accounts give IN (:Acc0, :Acc1).
            const std::string name = "Acc" + std::to_string(k);
            in += (in.empty() ? ":" : ", :") + name;
            r.params[name] = (*f.accounts)[k];
        }
        // A list that is given but empty means no accounts, hence a condition that cannot hold. A
        // list that is not given leaves the accounts unrestricted.
        sql += in.empty() ? " AND 0 = 1" : " AND m.RD_IdNo IN (" + in + ")";
    }
    // The window above numbers each account's withdrawals; ordering is the outer query's.
    r.rows.sql = "SELECT * FROM (" + sql + ") AS w";
    r.rows.columns = wdrlColumns();
    r.rows.columns.push_back({.name = "Tran_Date", .caption = "Date", .kind = dao::ColumnKind::Date});
    r.rows.columns.push_back({.name = "Tran_Amt", .caption = "Amount", .kind = dao::ColumnKind::Money});
    r.rows.columns.push_back(
        {.name = "Acnt_Outstanding", .caption = "Outstanding", .kind = dao::ColumnKind::Money});
    // Ends on the same date and number as the window's order, so the row carrying the outstanding
    // comes first among its account's rows.
    r.rows.defaultOrder = wdrlOrder(f) + ", Tran_Date, Tran_Idno";
    return r;
}

// The text stays the same whatever is chosen, apart from the agent, whose number is written in.
// Every named parameter therefore needs a value, with Null for no choice. Accounts whose
// withdrawal amount is 0 or Null are left out.
dao::QueryDesc wdrlCandidateQuery(const RDAgencyRules& agency)
{
    dao::QueryDesc q;
    // The accounts lead; the order ends on the account, so the rows come as before.
    q.sql = std::string("SELECT * FROM (SELECT ") + kWdrlAccountCols + wdrlJoins(true) +
            " WHERE m.Wdrl_Amt > 0"
            " AND (:Subscriber IS NULL OR m.Indv_Sno = :Subscriber)"
            " AND (:Family IS NULL OR i.Fmly_Sno = :Family)"
            " AND (:City IS NULL OR i.Indv_City = :City)"
            " AND (:Locality IS NULL OR i.City_Locat = :Locality)"
            " AND (:Branch IS NULL OR m.Brnc_Sno = :Branch)"
            // an account number narrows the list only together with a branch
            " AND (:Branch IS NULL OR :AcntNo IS NULL OR TRIM(:AcntNo) = '' OR m.Acnt_No = TRIM(:AcntNo))"
            " AND (COALESCE(:Continue, 0) <> 0 OR m.Status = 1)"
            " AND (COALESCE(:OutStanding, 0) = 0 OR " + RDWdrlOutstandingSql("m") + " > 0)";
    // The current agency's number, a whole number of the program's own.
    if (agency.groupMode) q.sql += " AND m.Agnt_Sno = " + std::to_string(static_cast<std::int32_t>(agency.agntSno));
    // Closed only after the agent's condition, which names m and so must stand inside.
    q.sql += ") AS w";
    q.columns = wdrlColumns();
    q.defaultOrder = "Indv_NmPst, iAcnt_No, RD_IdNo";
    return q;
}

dao::QueryParams wdrlCandidateParams(const WdrlListFilter& f)
{
    // Zero would be compared as a real code and match only rows holding 0, so no choice is sent as
    // Null.
    auto code = [](std::int32_t v) { return v > 0 ? dao::Variant(v) : dao::Variant(dao::Null); };
    const std::string acnt = dao::trim(f.acntNo);
    // The keys must stay equal to the names in wdrlCandidateQuery. The agent is absent because
    // that query takes it separately.
    return {{"Subscriber", code(f.indv)},
            {"Family", code(f.fmly)},
            {"City", code(f.city)},
            {"Locality", code(f.locality)},
            {"Branch", code(f.branch)},
            {"AcntNo", acnt.empty() ? dao::Variant(dao::Null) : dao::Variant(acnt)},
            {"Continue", f.allStatuses},
            {"OutStanding", f.outstandingOnly}};
}

}  // namespace kd::schemes::rd
