/*
 * Builds the SQL behind the pay-in lists and the month-wise account lists, and answers whether an
 * account was passed in a given month. Apart from that last check nothing is run here: the
 * functions return query text or a description with its money and date columns marked, and the
 * caller binds the named parameters. Deposits are rows of Tran_Type 1, and dishonoured ones are
 * left out throughout, with a Null flag counting as not dishonoured.
 */
#include <rd/report_queries.h>

#include <rd/payin_list.h>

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>

namespace kd::schemes::rd {

namespace {

// One row per deposit. The person, family and place tables are left-joined, so a deposit stays in
// the list when its account has no matching person or place, with 0 for the missing codes. Net_Amt
// is deposit plus penalty less rebate: 500 + 10 - 5 gives 505. Cash_Amt and Chq_Amt split Tran_Amt
// so that one of them is always 0; a Null Depo_By falls on the cash side.
constexpr const char* kRqPayInRows =
    "SELECT m.RD_IdNo AS RD_IdNo, m.Agnt_Sno AS Agnt_Sno, m.Indv_Sno AS Indv_Sno, m.Brnc_Sno AS Brnc_Sno, "
    "m.Status AS Status, m.Acnt_No AS Acnt_No, m.iAcnt_No AS iAcnt_No, m.Card_No AS Card_No, m.Deno_Amt AS Deno_Amt, "
    "m.Pass_Date AS Pass_Date, m.Acnt_Type AS Acnt_Type, i.Indv_Name AS Indv_Name, i.Indv_NmPst AS Indv_NmPst, "
    "i.Indv_Add1 AS Indv_Add1, i.Indv_Add2 AS Indv_Add2, i.Indv_Add3 AS Indv_Add3, i.Indv_Add4 AS Indv_Add4, "
    "Coalesce(i.Fmly_Sno, 0) AS Fmly_Sno, Coalesce(i.Indv_City, 0) AS Indv_City, "
    "Coalesce(i.City_Locat, 0) AS City_Locat, f.Fmly_Name AS Fmly_Name, gc.Help_Desc AS City, gl.Help_Desc AS Locat, "
    "t.Tran_Idno AS Tran_Idno, t.Tran_Date AS Tran_Date, t.Tran_Amt AS Tran_Amt, t.Pnlt_Amt AS Pnlt_Amt, "
    "t.Rebate_Amt AS Rebate_Amt, t.Tran_Amt + t.Pnlt_Amt - t.Rebate_Amt AS Net_Amt, t.Depo_By AS Depo_By, "
    "t.Chk_No AS Chk_No, t.Chk_Bank AS Chk_Bank, "
    "CASE WHEN t.Depo_By > 2 THEN t.Tran_Amt ELSE 0 END AS Chq_Amt, "
    "CASE WHEN t.Depo_By > 2 THEN 0 ELSE t.Tran_Amt END AS Cash_Amt "
    "FROM RD_Tran AS t INNER JOIN RD_Main AS m ON m.RD_IdNo = t.RD_Idno "
    "LEFT JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno "
    "LEFT JOIN FAMILY AS f ON f.Fmly_Sno = i.Fmly_Sno "
    "LEFT JOIN GENE_HELP AS gc ON gc.Help_Code = i.Indv_City AND gc.Help_Type = 11 "
    "LEFT JOIN GENE_HELP AS gl ON gl.Help_Code = i.City_Locat AND gl.Help_Type = 12 "
    "WHERE t.Tran_Type = 1 AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0)";

// The date the lists go by: the passing date, or the opening date.
std::string rqMonthWiseListDate(bool byPass) { return byPass ? "RD_Main.Pass_Date" : "RD_Main.Open_Date"; }

// Names the table in full, without an alias, so it fits only in queries and subqueries that select
// from RD_Tran under its own name. The pay-in queries alias the table as t and spell the test out
// themselves.
constexpr const char* kRqMwNotDishonoured = "(RD_Tran.IsDisHonoured IS NULL OR RD_Tran.IsDisHonoured = 0)";

}  // namespace

// Wraps the deposit query with its default order. The transaction id comes last in that order, so
// two deposits of one account on the same day keep a fixed sequence.
dao::QueryDesc RDPayInRows()
{
    dao::QueryDesc q;
    q.sql = kRqPayInRows;
    q.defaultOrder = "iAcnt_No, RD_IdNo, Tran_Date, Tran_Idno";
    // These names must match the aliases in the SELECT list above; renaming an alias there means
    // renaming it here as well.
    for (const char* c : {"Tran_Amt", "Pnlt_Amt", "Rebate_Amt", "Net_Amt", "Cash_Amt", "Chq_Amt", "Deno_Amt"})
        q.columns.push_back({.name = c, .caption = c, .kind = dao::ColumnKind::Money});
    return q;
}

// Gives the accounts to choose from for the pay-in list. A Null parameter switches its filter off.
// Filters on family, city or locality test the left-joined person, so once one is set, an account
// with no person on file drops out.
std::string RDPayInAccountsSql(bool agencyOnly)
{
    // With no dates and the three kind flags equal, accounts are listed whether or not they have
    // deposits. Otherwise an account needs at least one deposit that is not dishonoured, lies
    // within the dates and meets the kind condition. DateValue strips the time, so a deposit made
    // during the :Upto day still counts. Unless :Continued is non-zero, only accounts of Status 1
    // are listed.
    std::string sql =
        "SELECT m.RD_IdNo AS RD_Idno, i.Indv_Name AS Indv_Name, m.Card_No AS Card_No, m.Acnt_No AS Acnt_No, "
        "m.Pass_Date AS Pass_Date, m.Deno_Amt AS Deno_Amt, m.iAcnt_No AS iAcnt_No "
        "FROM RD_Main AS m LEFT JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno "
        "WHERE (:Subscriber IS NULL OR m.Indv_Sno = :Subscriber) AND (:Family IS NULL OR i.Fmly_Sno = :Family) "
        "AND (:City IS NULL OR i.Indv_City = :City) AND (:Locality IS NULL OR i.City_Locat = :Locality) "
        "AND (:Branch IS NULL OR m.Brnc_Sno = :Branch) AND (:Account IS NULL OR m.RD_IdNo = :Account) "
        "AND (:Continued <> 0 OR m.Status = 1) "
        "AND ((:From IS NULL AND :Upto IS NULL AND :Regular = :Penalty AND :Penalty = :Rebate) "
        "OR m.RD_IdNo IN (SELECT t.RD_Idno FROM RD_Tran AS t WHERE t.Tran_Type = 1 "
        "AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0) "
        "AND (:From IS NULL OR DateValue(t.Tran_Date) >= :From) AND (:Upto IS NULL OR DateValue(t.Tran_Date) <= :Upto) "
        "AND " + payInKindCondition("t.") + "))";
    // An agency group shares the scheme file: the current agency's accounts only.
    if (agencyOnly) sql += " AND m.Agnt_Sno = :Agent";
    // The :Agent parameter appears in the text only when agencyOnly is set, so the caller binds it
    // only then.
    return sql;
}

// One row per account with its opening deposit: an account whose opening
// cheque was dishonoured is not a new account.
dao::QueryDesc RDMonthWiseRows(bool byPass)
{
    // The join on RD_Main.Tran_IdNo picks the single deposit the account names as its opening one,
    // which is what keeps the result to one row per account. Both joins are inner, so an account
    // without a person or without that deposit is absent.
    dao::QueryDesc q;
    q.sql = "SELECT RD_Main.RD_IdNo AS RD_IdNo, INDIVIDUAL.Indv_Name AS Indv_Name, RD_Main.Acnt_No AS Acnt_No, "
            "RD_Main.iAcnt_No AS iAcnt_No, RD_Main.Card_No AS Card_No, RD_Main.Deno_Amt AS Deno_Amt, "
            "RD_Main.Agnt_Sno AS Agnt_Sno, RD_Main.Status AS Status, RD_Main.AcMat_Date AS AcMat_Date, "
            "RD_Main.AcMat_Amt AS AcMat_Amt, RD_Tran.Tran_Amt AS Tran_Amt, " +
            rqMonthWiseListDate(byPass) +
            " AS ListDate "
            "FROM (RD_Main INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = RD_Main.Indv_Sno) "
            "INNER JOIN RD_Tran ON RD_Tran.RD_Idno = RD_Main.RD_IdNo AND RD_Tran.Tran_Idno = RD_Main.Tran_IdNo "
            "WHERE " +
            std::string(kRqMwNotDishonoured);
    q.columns = {{.name = "Deno_Amt", .kind = dao::ColumnKind::Money},
                 {.name = "Tran_Amt", .kind = dao::ColumnKind::Money},
                 {.name = "AcMat_Amt", .kind = dao::ColumnKind::Money},
                 {.name = "ListDate", .kind = dao::ColumnKind::Date},
                 {.name = "AcMat_Date", .kind = dao::ColumnKind::Date}};
    return q;
}

// One row per account with the deposits paid in each month of the period
// (:M1From to :M4To); an account with no deposit that was paid drops out.
dao::QueryDesc RDMonthWisePeriodRows(bool byPass, int months)
{
    // The month columns are built as correlated subqueries, one for each month asked for, and
    // Coalesce turns a month without deposits into 0.
    dao::QueryDesc q;
    std::string sums;
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        // Months beyond the period become a literal 0, so A1 to A4 exist whatever the length. With
        // months = 2 the text holds only :M1From to :M2To, and the parameters of months 3 and 4
        // must not be expected in it.
        if (k > months) {
            sums += ", 0 AS A" + n;
            continue;
        }
        // Each month includes its From and excludes its To. Passing the first day of the next
        // month as To therefore counts deposits made at any time on the last day.
        sums += ", Coalesce((SELECT Sum(RD_Tran.Tran_Amt) FROM RD_Tran WHERE RD_Tran.RD_Idno = RD_Main.RD_IdNo "
                "AND RD_Tran.Tran_Type = 1 AND " +
                std::string(kRqMwNotDishonoured) + " AND RD_Tran.Tran_Date >= :M" + n +
                "From AND RD_Tran.Tran_Date < :M" + n + "To), 0) AS A" + n;
    }
    // The EXISTS test carries no dates: an account whose paid deposits all lie outside the period
    // is still listed, with zeros in its month columns.
    q.sql = "SELECT RD_Main.RD_IdNo AS RD_IdNo, INDIVIDUAL.Indv_Name AS Indv_Name, RD_Main.Acnt_No AS Acnt_No, "
            "RD_Main.iAcnt_No AS iAcnt_No, RD_Main.Card_No AS Card_No, RD_Main.Deno_Amt AS Deno_Amt, "
            "RD_Main.Agnt_Sno AS Agnt_Sno, " +
            rqMonthWiseListDate(byPass) + " AS ListDate" + sums +
            " FROM RD_Main INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = RD_Main.Indv_Sno "
            "WHERE EXISTS (SELECT 1 FROM RD_Tran WHERE RD_Tran.RD_Idno = RD_Main.RD_IdNo AND RD_Tran.Tran_Type = 1 AND " +
            std::string(kRqMwNotDishonoured) + ")";
    // All four month columns are declared here whatever the months argument, which is why the loop
    // above has to supply every one of them.
    q.columns = {{.name = "Deno_Amt", .kind = dao::ColumnKind::Money}, {.name = "ListDate", .kind = dao::ColumnKind::Date},
                 {.name = "A1", .kind = dao::ColumnKind::Money},       {.name = "A2", .kind = dao::ColumnKind::Money},
                 {.name = "A3", .kind = dao::ColumnKind::Money},       {.name = "A4", .kind = dao::ColumnKind::Money}};
    return q;
}

bool RDAnyAccountPassedIn(dao::Database& db, int year, int month)
{
    // Counts from the first of the month up to, but not including, the first of the next. For
    // December the upper bound is asked for as month 13, so this relies on Date::serial carrying
    // over into January.
    const dao::Variant passed =
        data::firstValue(db, "SELECT Count(*) FROM RD_Main WHERE Pass_Date >= ? AND Pass_Date < ?",
                         {dao::Date::serial(year, month, 1), dao::Date::serial(year, month + 1, 1)});
    return data::longOf(passed) != 0;
}

}  // namespace kd::schemes::rd
