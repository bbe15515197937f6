/*
 * Builds the queries for the list of maturing or matured accounts and for the letters to their
 * holders; it runs none of them. Both functions put together an inner SELECT with its group key,
 * let matFilters add conditions and named parameters, and wrap the result so that the default
 * order can use plain column names. The list chooses between expected and actual maturity columns,
 * while the letters work on the expected ones and add a name and address to write to.
 */
#include <rd/maturity_list.h>

#include <rd/holder_lists.h>

#include <dao/query_where.h>

namespace kd::schemes::rd {

namespace {

// The aliases m, i, f and b are used by the columns, keys, headings and filters below. An account
// needs its holder to appear, but one without a family or branch row is kept by the LEFT JOINs.
constexpr const char* kMatJoins =
    " FROM (((RD_Main AS m INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno)"
    " LEFT JOIN FAMILY AS f ON f.Fmly_Sno = i.Fmly_Sno)"
    " LEFT JOIN BranchMaster AS b ON b.Brnc_Sno = m.Brnc_Sno)";

// Each column gets a plain alias, because the outer SELECT and the sort order no longer see the
// table prefixes.
constexpr const char* kMatCols =
    "m.RD_IdNo AS RD_IdNo, m.Acnt_No AS Acnt_No, m.iAcnt_No AS iAcnt_No, m.Card_No AS Card_No, "
    "m.Pass_Date AS Pass_Date, m.Open_Date AS Open_Date, m.Deno_Amt AS Deno_Amt, m.Acnt_Type AS Acnt_Type, "
    "m.Status AS Status, m.Brnc_Sno AS Brnc_Sno, m.Regular_Bal AS Regular_Bal, m.Mat_Date AS Mat_Date, "
    "m.Mat_Amt AS Mat_Amt, m.AcMat_Date AS AcMat_Date, m.AcMat_Amt AS AcMat_Amt, i.Indv_Sno AS Indv_Sno, "
    "i.Indv_Name AS Indv_Name, i.Indv_NmPst AS Indv_NmPst, i.Indv_Add1 AS Indv_Add1, i.Indv_Add2 AS Indv_Add2, "
    "i.Indv_Add3 AS Indv_Add3, i.Indv_Add4 AS Indv_Add4, i.Indv_PhnR AS Indv_PhnR, i.Indv_PhnO AS Indv_PhnO, "
    "i.Fmly_Sno AS Fmly_Sno, f.Fmly_Name AS Fmly_Name, f.Fmly_NmPst AS Fmly_NmPst, b.Brnc_Name AS Brnc_Name";

std::string matKey(MatGrouping g)
{
    switch (g) {
    case MatGrouping::Subscriber: return RDListGroupKeySql(RDListGrouping::Subscriber);
    case MatGrouping::Family: return RDListGroupKeySql(RDListGrouping::Family);
    case MatGrouping::Branch: return RDListGroupKeySql(RDListGrouping::Branch);
    case MatGrouping::None: break;
    }
    return RDListGroupKeySql(RDListGrouping::None);
}

std::string matHeading(MatGrouping g)
{
    // Joining text to a NULL gives NULL in SQL, so COALESCE keeps the fixed part of the heading
    // when the family or branch is not found.
    switch (g) {
    case MatGrouping::Subscriber: return "COALESCE(i.Indv_Name, '')";
    case MatGrouping::Family: return "'Family : ' || TRIM(COALESCE(f.Fmly_Name, ''))";
    case MatGrouping::Branch: return "'Branch : ' || COALESCE(b.Brnc_Name, '')";
    case MatGrouping::None: break;
    }
    return "''";
}

// The chosen first key, then the group field; the group's id after its field
// keeps two holders of one name in groups of their own.
std::string matOrder(MatOrder order, const std::string& groupField, const char* dateCol)
{
    const std::string group = groupField + ", Grp_Key";
    const std::string first = order == MatOrder::AccountNo      ? std::string("iAcnt_No")
                              : order == MatOrder::MaturityDate ? std::string(dateCol)
                                                                : group;
    // RD_IdNo at the end settles any tie, so the order is the same on each run. Sorted by account
    // number and grouped by family, the keys are iAcnt_No, Fmly_Name, Grp_Key, iAcnt_No,
    // Rpt_Mat_Date, RD_IdNo; the repeated key does no harm.
    return first + ", " + group + ", iAcnt_No, " + dateCol + ", RD_IdNo";
}

std::string matListGroupField(MatGrouping g)
{
    switch (g) {
    case MatGrouping::Subscriber: return "Indv_NmPst";
    case MatGrouping::Family: return "Fmly_Name";
    case MatGrouping::Branch:
    case MatGrouping::None: break;
    }
    return "Brnc_Sno";
}

void matFilters(const MatListFilter& f, const char* dateCol, std::string& sql, dao::QueryParams& p)
{
    if (!f.from.isZero()) dao::andWhere(sql, p, std::string("m.") + dateCol + " >= :From", f.from.dateOnly());
    // The upper bound is the day after, exclusive, so a date stored with a time of day on the last
    // day is still found: up to 31 March becomes before 1 April.
    if (!f.upto.isZero())
        dao::andWhere(sql, p, std::string("m.") + dateCol + " < :UptoNext", f.upto.dateOnly().addDays(1));
    if (f.agency.groupMode) dao::andWhere(sql, p, "m.Agnt_Sno = :Agent", static_cast<std::int32_t>(f.agency.agntSno));
    if (f.indv > 0) dao::andWhere(sql, p, "m.Indv_Sno = :Indv", f.indv);
    if (f.fmly > 0) dao::andWhere(sql, p, "i.Fmly_Sno = :Fmly", f.fmly);
}

std::vector<dao::QueryColumn> matColumns()
{
    using K = dao::ColumnKind;
    return {{.name = "Acnt_No", .caption = "Account No."},
            {.name = "Card_No", .caption = "Card No."},
            {.name = "Pass_Date", .caption = "Start Date", .kind = K::Date},
            {.name = "Deno_Amt", .caption = "Denomination", .kind = K::Money},
            {.name = "Regular_Bal", .caption = "Balance", .kind = K::Money},
            {.name = "Rpt_Mat_Date", .caption = "Maturity Date", .kind = K::Date},
            {.name = "Rpt_Mat_Amt", .caption = "Maturity Amount", .kind = K::Money}};
}

}  // namespace

RptRows maturityListRows(const MatListFilter& f)
{
    const bool matured = f.kind == MatListKind::Matured;
    // The same choice supplies the date shown, the amount shown and the date filtered on, so these
    // three cannot disagree. The outer query knows them only as Rpt_Mat_Date and Rpt_Mat_Amt.
    const char* dateCol = matured ? "AcMat_Date" : "Mat_Date";
    const char* amtCol = matured ? "AcMat_Amt" : "Mat_Amt";
    RptRows r;
    std::string sql = std::string("SELECT ") + kMatCols + ", m." + dateCol + " AS Rpt_Mat_Date, m." + amtCol +
                      " AS Rpt_Mat_Amt, " + matKey(f.grouping) + " AS Grp_Key, " + matHeading(f.grouping) +
                      " AS Grp_Name" + kMatJoins + (matured ? " WHERE m.Status IN (3, 4)" : " WHERE m.Status = 1");
    matFilters(f, dateCol, sql, r.params);
    if (f.branch > 0) dao::andWhere(sql, r.params, "m.Brnc_Sno = :Branch", f.branch);
    r.rows.sql = "SELECT * FROM (" + sql + ") AS w";
    r.rows.columns = matColumns();
    r.rows.defaultOrder = matOrder(f.order, matListGroupField(f.grouping), "Rpt_Mat_Date");
    return r;
}

RptRows maturityLetterRows(const MatListFilter& f)
{
    const bool family = f.grouping == MatGrouping::Family;
    RptRows r;
    // A family letter goes to the family's name and address.
    const std::string who = family ? "f.Fmly_NmPst" : "i.Indv_Name";
    const std::string add = family ? "f.Fmly_Add" : "i.Indv_Add";
    std::string sql = std::string("SELECT ") + kMatCols + ", m.Mat_Date AS Rpt_Mat_Date, m.Mat_Amt AS Rpt_Mat_Amt, " +
                      matKey(f.grouping) + " AS Grp_Key, COALESCE(" + who + ", '') AS Grp_Name, COALESCE(" + who +
                      ", '') AS Ltr_Name";
    // Appends the digit to the column stem, giving i.Indv_Add1 to i.Indv_Add4 or the family's
    // four, under the same names Ltr_Add1 to Ltr_Add4 either way.
    for (int k = 1; k <= 4; ++k)
        sql += ", COALESCE(" + add + std::to_string(k) + ", '') AS Ltr_Add" + std::to_string(k);
    sql += std::string(kMatJoins) + " WHERE m.Status = 1";
    matFilters(f, "Mat_Date", sql, r.params);
    r.rows.sql = "SELECT * FROM (" + sql + ") AS w";
    r.rows.columns = matColumns();
    // Letters grouped by subscriber follow the holder's name; the other groupings go by family
    // number, which keeps the letters of one family together.
    r.rows.defaultOrder =
        matOrder(f.order, f.grouping == MatGrouping::Subscriber ? "Indv_NmPst" : "Fmly_Sno", "Rpt_Mat_Date");
    return r;
}

}  // namespace kd::schemes::rd
