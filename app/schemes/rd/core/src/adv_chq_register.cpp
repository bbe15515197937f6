/*
 * Builds the advance cheque register as a described query and words the heading that goes over it.
 * Both take their holder restriction from one ranking of the filter, so a family or place named in
 * the heading is the one the rows were limited to. Filter values travel as named parameters beside
 * the SQL; nothing is run here.
 */
#include <rd/adv_chq_register.h>

#include <dao/query_where.h>

namespace kd::schemes::rd {

// The narrowest choice wins and the rest are ignored: fmly 7 with city 3 gives 2, so the city
// plays no part. City with locality must be tested before either alone, or 5 could never be
// returned.
int advChqSelectType(const AdvChqRegisterFilter& f)
{
    if (f.indv > 0) return 1;
    if (f.fmly > 0) return 2;
    if (f.city > 0 && f.locality > 0) return 5;
    if (f.locality > 0) return 4;
    if (f.city > 0) return 3;
    return 0;
}

std::string advChqRegisterHeading(const AdvChqRegisterFilter& f, const std::string& familyText,
                                  const std::string& cityText, const std::string& localityText,
                                  const std::string& fromText, const std::string& uptoText)
{
    std::string prefix;
    switch (advChqSelectType(f)) {
    case 2: prefix = "Family: " + familyText + " "; break;
    case 3: prefix = "City: " + cityText + " "; break;
    case 4: prefix = "Locality: " + localityText + " "; break;
    case 5: prefix = "Locality: " + localityText + " City: " + cityText + " "; break;
    // A single holder (1) and no choice (0) add no prefix: the heading is the period alone.
    default: break;
    }
    return prefix + "Period: " + fromText + " - " + uptoText;
}

RptRows advChqRegisterRows(const AdvChqRegisterFilter& f)
{
    RptRows r;
    // One of two fixed literals, so joining it into the SQL text brings in nothing typed. It
    // serves both the range and Reg_Date, which keeps the order on the date filtered by.
    const char* dateCol = f.basis == AdvChqBasis::Due ? "c.Due_Date" : "c.DateOfChqRec";
    std::string sql =
        "SELECT c.RD_IdNo AS RD_IdNo, c.Acnt_No AS Acnt_No, m.iAcnt_No AS iAcnt_No, m.Card_No AS Card_No, "
        "m.Deno_Amt AS Deno_Amt, i.Indv_Sno AS Indv_Sno, i.Indv_Name AS Indv_Name, i.Indv_NmPst AS Indv_NmPst, "
        "c.DateOfChqRec AS DateOfChqRec, c.Bank_name AS Bank_name, c.Chq_No AS Chq_No, c.Cheque_Date AS Cheque_Date, "
        "c.Amnt AS Amnt, c.NoOfMonths AS NoOfMonths, c.Periodfrom AS Periodfrom, c.PeriodTo AS PeriodTo, "
        "c.Due_Date AS Due_Date, c.Deposit AS Deposit, c.Deposit_Date AS Deposit_Date, c.Exhaust AS Exhaust, "
        "c.Return AS Chq_Return, c.Return_Date AS Return_Date, " +
        std::string(dateCol) +
        " AS Reg_Date FROM (RDAdvChq AS c INNER JOIN RD_Main AS m ON m.RD_IdNo = c.RD_IdNo)"
        " INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno WHERE 1 = 1";
    dao::andWhere(sql, r.params, "m.Agnt_Sno = :Agent", f.agent);
    switch (advChqSelectType(f)) {
    case 1: dao::andWhere(sql, r.params, "i.Indv_Sno = :Indv", f.indv); break;
    case 2: dao::andWhere(sql, r.params, "i.Fmly_Sno = :Fmly", f.fmly); break;
    case 3: dao::andWhere(sql, r.params, "i.Indv_City = :City", f.city); break;
    case 4: dao::andWhere(sql, r.params, "i.City_Locat = :Locality", f.locality); break;
    case 5:
        dao::andWhere(sql, r.params, "i.Indv_City = :City", f.city);
        dao::andWhere(sql, r.params, "i.City_Locat = :Locality", f.locality);
        break;
    default: break;
    }
    dao::andWhere(sql, r.params, std::string(dateCol) + " >= :From", f.from.dateOnly());
    // Below the next day, so an upto of 31 March still takes a row timed 15:00 that day.
    dao::andWhere(sql, r.params, std::string(dateCol) + " < :UptoNext", f.upto.dateOnly().addDays(1));
    // On the received basis the flag is ignored. SaveAdvChqRun clears the account's earlier marks,
    // so a superseded run's last cheque is not listed here.
    if (f.basis == AdvChqBasis::Due && f.exhaustingOnly) sql += " AND c.Exhaust <> 0";
    using K = dao::ColumnKind;
    r.rows.sql = "SELECT * FROM (" + sql + ") AS w";
    r.rows.columns = {{.name = "Indv_NmPst", .caption = "Name"},
                      {.name = "Acnt_No", .caption = "Account No."},
                      {.name = "DateOfChqRec", .caption = "Received", .kind = K::Date},
                      {.name = "Bank_name", .caption = "Bank"},
                      {.name = "Chq_No", .caption = "Cheque No.", .kind = K::Integer},
                      {.name = "Cheque_Date", .caption = "Cheque Date", .kind = K::Date},
                      {.name = "Due_Date", .caption = "Due Date", .kind = K::Date},
                      {.name = "Amnt", .caption = "Amount", .kind = K::Money},
                      {.name = "Reg_Date", .caption = "Date", .kind = K::Date}};
    // Numeric account order within a day: 9 comes before 10, as text it would not.
    r.rows.defaultOrder = "Reg_Date, iAcnt_No, Chq_No";
    return r;
}

}  // namespace kd::schemes::rd
