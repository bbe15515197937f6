/*
 * Supplies the building blocks of described reports: the queries that fetch the rows, the groups
 * that break them and the tokens that print them. Groups and tokens read a row by column name
 * through clsRptDescribed::Value, so an alias changed in a query must be changed in them too.
 * Their callbacks run after the function that made them has returned, and so hold copies of names
 * and callbacks. Order and grouping go together: rptWiseOrderBy sorts by the column that
 * rptWiseGroup breaks on.
 */
#include <ui/rpttokens.h>

#include <kd/data/amount_words.h>
#include <kd/data/datevalid.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/clock.h>

#include <string>

namespace kd::ui {

// An account whose holder has no INDIVIDUAL row drops out, while one whose holder has no family
// stays. accountsFirst changes only the order in which SQLite reads the tables, not which rows
// come back. Pass withBranch when the report is ordered or headed by branch: BrncName exists only
// then.
dao::QueryDesc holderAccountRows(const std::string& mainTable, const std::string& holderColumn, bool withBranch,
                                 bool accountsFirst)
{
    dao::QueryDesc q;
    // A holder without a stored family groups under family 0, blank-named.
    // SQLite keeps the left side of a CROSS JOIN outermost.
    const std::string accounts = "(" + mainTable + (accountsFirst ? " CROSS JOIN" : " INNER JOIN") + " INDIVIDUAL ON INDIVIDUAL.Indv_Sno = " + mainTable +
                                 "." + holderColumn + ") LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno";
    q.sql = "SELECT " + mainTable +
            ".*, INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, Nz(INDIVIDUAL.Fmly_Sno, 0) AS Fmly_Sno, "
            "INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, "
            "INDIVIDUAL.Indv_PhnR, INDIVIDUAL.Indv_PhnO, INDIVIDUAL.Indv_Mobil, FAMILY.Fmly_Name" +
            (withBranch ? ", Nz(BM.Brnc_Name, '') AS BrncName FROM (" + accounts +
                              ") LEFT JOIN BranchMaster AS BM ON BM.Brnc_Sno = " + mainTable + ".Brnc_Sno"
                        : " FROM " + accounts);
    // The holder's number after the name keeps two holders of one name apart.
    q.defaultOrder = "Indv_Name, " + holderColumn;
    return q;
}

// The key is chosen row by row: for holder 27 of family 4 it is 4 when familyWise(r) holds and 27
// otherwise. Rows with the same key must follow one another, or the group breaks more than once
// for it.
quillon::RptDescGroup holderGroup(std::int16_t id, RptFamilyWise familyWise)
{
    quillon::RptDescGroup g;
    g.id = id;
    g.key = [familyWise](quillon::clsRptDescribed& r) -> dao::Variant {
        return r.Value(familyWise(r) ? "Fmly_Sno" : "Indv_Sno");
    };
    return g;
}

// One row for each withdrawal, so an account without any does not appear. Amounts are rounded
// before they are added up: two of 100.40 total 200, where rounding the sum would give 201.
dao::QueryDesc withdrawalRows(const std::string& mainTable, const std::string& idColumn, const std::string& tranTable,
                              const std::string& tranIdColumn, const std::string& amountColumn)
{
    const std::string m = mainTable + ".", t = tranTable + ".";
    dao::QueryDesc q;
    q.sql = "SELECT " + t + "Tran_Idno, " + t + "Tran_Date, CCur(Round(" + t + "Tran_Amt, 0)) AS Tran_Rs, " + m +
            idColumn + ", " + m + "Agnt_Sno, " + m + "Indv_Sno, " + m + "Acnt_No, " + m + "Pass_Date, " + m +
            amountColumn +
            ", INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, Nz(INDIVIDUAL.Fmly_Sno, 0) AS Fmly_Sno, "
            "FAMILY.Fmly_Name FROM ((" + tranTable + " INNER JOIN " + mainTable + " ON " + m + idColumn + " = " +
            t + tranIdColumn + ") INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = " + m +
            "Indv_Sno) LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno";
    // A computed column has no declared type in SQLite, so its kind is stated here.
    q.columns = {{.name = "Tran_Rs", .kind = dao::ColumnKind::Money}};
    // Holder, then account, then date: the nesting withdrawalGroups has when it groups by holder.
    // A family-wise report needs an order that puts the family first.
    q.defaultOrder = "Indv_NmPst, Indv_Sno, CAST(Acnt_No AS INTEGER), Acnt_No, " + idColumn + ", Tran_Date, Tran_Idno";
    return q;
}

// An account with two matching Branch_Tran rows gives two rows here. The family number goes out as
// Fmly_Key, not as the Fmly_Sno that holderGroup and rptWiseGroup read.
dao::QueryDesc transferredAccountRows(const std::string& mainTable, const std::string& idColumn,
                                      std::uint8_t schemeCode, const std::vector<std::string>& accountColumns)
{
    const std::string m = mainTable + ".";
    std::string columns;
    // Each name carries its own trailing comma, so an empty list still leaves valid SQL. For table
    // T, Acnt_No and Pass_Date give "T.Acnt_No, T.Pass_Date, ".
    for (const std::string& c : accountColumns) columns += m + c + ", ";
    dao::QueryDesc q;
    // The join tests the scheme as well as the id, so a Branch_Tran row of another scheme with the
    // same id does not match. The LEFT JOIN keeps an account whose holder row is missing.
    q.sql = "SELECT " + columns +
            "Branch_Tran.Old_Brch, Branch_Tran.BrDT_Upto, INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, "
            "Nz(INDIVIDUAL.Fmly_Sno, 0) AS Fmly_Key, INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, "
            "INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4 FROM (" + mainTable +
            " INNER JOIN Branch_Tran ON Branch_Tran.Schm_Idno = " + m + idColumn +
            " AND Branch_Tran.Scheme = " + std::to_string(static_cast<int>(schemeCode)) +
            ") LEFT JOIN INDIVIDUAL ON " + m + "Indv_Sno = INDIVIDUAL.Indv_Sno WHERE " + m + "Status = " +
            std::to_string(data::rules::AcntStatus::Transferred);
    q.defaultOrder = "BrDT_Upto, " + idColumn;
    return q;
}

// Account has no column of its own and gives empty text, which rptWiseGroup tests for.
const char* rptWiseColumn(RptWise wise)
{
    switch (wise) {
    case RptWise::Family: return "Fmly_Sno";
    case RptWise::Subscriber: return "Indv_Sno";
    case RptWise::Branch: return "Brnc_Sno";
    default: return "";
    }
}

quillon::RptDescGroup rptWiseGroup(std::int16_t id, RptWiseOf wiseOf)
{
    quillon::RptDescGroup g;
    g.id = id;
    // A layout whose group has another number groups the same.
    g.anyOther = true;
    g.key = [wiseOf](quillon::clsRptDescribed& r) -> dao::Variant {
        const std::string column = rptWiseColumn(wiseOf(r));
        // Without a column each row gets the same empty key, so the group never breaks and spans
        // the whole report.
        return column.empty() ? dao::Variant(std::string()) : r.Value(column);
    };
    return g;
}

// Family with within "Tran_Date" gives Fmly_Name, Fmly_Sno, Indv_Name, Indv_Sno, the account
// number by value and by text, then Tran_Date. The Branch order needs rows that carry BrncName, as
// holderAccountRows gives with withBranch.
std::string rptWiseOrderBy(RptWise wise, const std::string& within)
{
    // An account number orders by its value first: 10 comes after 9.
    const std::string accounts = "CAST(Acnt_No AS INTEGER), Acnt_No";
    // The comma comes only with something after it; a dangling one would be a syntax error.
    const std::string tail = within.empty() ? "" : ", " + within;
    switch (wise) {
    case RptWise::Account: return accounts + tail;
    // A family (or branch) of one name as another still stands apart.
    case RptWise::Family: return "Fmly_Name, Fmly_Sno, Indv_Name, Indv_Sno, " + accounts + tail;
    case RptWise::Branch: return "BrncName, Brnc_Sno, Indv_Name, Indv_Sno, " + accounts + tail;
    default: return "Indv_Name, Indv_Sno, " + accounts + tail;
    }
}

// Outer group first: the holder's (or family's), then the account's within it. Pass the same two
// ids to appendWithdrawalTokens, whose totals refer to these groups by number.
std::vector<quillon::RptDescGroup> withdrawalGroups(std::int16_t holderId, std::int16_t accountId,
                                                    std::string idColumn, RptFamilyWise familyWise)
{
    quillon::RptDescGroup account;
    account.id = accountId;
    account.column = std::move(idColumn);
    // The holder's group keeps its number whatever else the layout holds; any other is an account's.
    account.anyOther = true;
    return {holderGroup(holderId, familyWise), account};
}

// Gives a plain number, so a caller that must print Null as blank tests the value itself first, as
// status and jointHolder do.
std::int32_t rptCode(const quillon::clsRptDescribed& r, const std::string& column)
{
    return data::longOf(r.Value(column));
}

dao::Variant holderPlaceKey(const quillon::clsRptDescribed& r, int grouping)
{
    switch (grouping) {
    case 1: return rptCode(r, "Indv_Sno");
    case 2: return rptCode(r, "Fmly_Sno");
    // The slash keeps the pairs apart: city 1 with location 23 gives "1/23" and city 12 with
    // location 3 gives "12/3", where bare digits would give "123" for both.
    case 3: return std::to_string(rptCode(r, "Indv_City")) + "/" + std::to_string(rptCode(r, "City_Locat"));
    case 4: return rptCode(r, "Brnc_Sno");
    default: return std::string();
    }
}

// A Null or empty amount is formatted as a default Currency, so it goes through the same pattern
// as the others.
std::string rptAmountText(const dao::Variant& amount)
{
    const dao::Variant shown = amount.isNull() || amount.isEmpty() ? dao::Variant(dao::Currency()) : amount;
    return data::modLibMisc::FormatIndian(shown, kRptAmountPattern);
}

namespace rpttok {

using quillon::clsRptDescribed;
using quillon::rptCallback;

quillon::RptDescToken amount(std::string token, std::string column)
{
    return rptCallback(std::move(token),
                       [column](clsRptDescribed& r) -> dao::Variant { return rptAmountText(r.Value(column)); });
}

quillon::RptDescToken date(std::string token, std::string column)
{
    // An account not yet passed holds the zero date: nothing to print.
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(column);
        return data::ComnConvZenw::IsInvalidDate(v) ? dao::Variant(std::string()) : v;
    });
}

quillon::RptDescToken status(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        // Tested before rptCode, so that a missing status prints blank instead of being looked up
        // as a code.
        if (r.Value(column).isNull()) return std::string();
        return data::rules::GetStatusName(static_cast<std::int16_t>(rptCode(r, column)));
    });
}

// Give it the same familyWise as holderGroup, so that the heading appears just where the key is
// the family's.
quillon::RptDescToken familyHeading(std::string token, RptFamilyWise familyWise)
{
    return rptCallback(std::move(token), [familyWise](clsRptDescribed& r) -> dao::Variant {
        if (!familyWise(r)) return std::string();
        return "Family : " + data::textOf(r.Value("Fmly_Name"));
    });
}

// Give it the same wiseOf as rptWiseGroup, so that heading and key agree. Subscriber and Account
// groupings print no heading here; Branch needs BrncName in the rows.
quillon::RptDescToken groupHeading(std::string token, RptWiseOf wiseOf)
{
    return rptCallback(std::move(token), [wiseOf](clsRptDescribed& r) -> dao::Variant {
        switch (wiseOf(r)) {
        case RptWise::Family: return "Family : " + data::textOf(r.Value("Fmly_Name"));
        case RptWise::Branch: return "Branch : " + data::textOf(r.Value("BrncName"));
        default: return std::string();
        }
    });
}

quillon::RptDescToken jointHolder(std::string token, std::uint8_t schemeCode, bool second, std::string idColumn)
{
    // An idColumn passed in wins; otherwise the scheme table supplies it, once when the token is
    // made and not for each row. This must come before the lambda, which copies idColumn as it
    // then stands.
    if (idColumn.empty())
        if (const data::SchemeInfo* s = data::findScheme(schemeCode)) idColumn = s->idColumn;
    return rptCallback(std::move(token), [schemeCode, second, idColumn](clsRptDescribed& r) -> dao::Variant {
        if (r.Value(idColumn).isNull()) return std::string();
        return data::GetName::GetJointHolderName(schemeCode, rptCode(r, idColumn), second, true);
    });
}

quillon::RptDescToken relation(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const std::int32_t code = rptCode(r, column);
        // Zero and negative codes mean no relation to print, so only positive ones are looked up.
        return code <= 0 ? std::string() : data::GetName::GetRelationDesc(static_cast<std::int16_t>(code));
    });
}

quillon::RptDescToken branchName(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(column);
        // Only Null prints blank; unlike in relation, a zero is still looked up.
        return v.isNull() ? std::string() : data::GetName::GetBranchName(static_cast<std::int16_t>(v.toInt()));
    });
}

quillon::RptDescToken accountType(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(column);
        return v.isNull() ? std::string() : data::GetName::GetAcntTypeDesc(static_cast<std::int16_t>(v.toInt()));
    });
}

quillon::RptDescToken text(std::string token, std::string column)
{
    return rptCallback(std::move(token),
                       [column](clsRptDescribed& r) -> dao::Variant { return data::textOf(r.Value(column)); });
}

// The date is read when the token is filled, not when it is made, so a description kept overnight
// prints the new day.
quillon::RptDescToken runDate(std::string token)
{
    return rptCallback(std::move(token),
                       [](clsRptDescribed&) -> dao::Variant { return "Date : " + dao::Date::today().toDmy(); });
}

// Rows must carry Status, Mat_Date and AcMat_Date. An account of Normal status prints Mat_Date,
// any other AcMat_Date, and a zero date prints blank.
quillon::RptDescToken maturityOrClosed(std::string token)
{
    return rptCallback(std::move(token), [](clsRptDescribed& r) -> dao::Variant {
        const bool running = data::longOf(r.Value("Status")) == data::rules::AcntStatus::Normal;
        const dao::Variant v = r.Value(running ? "Mat_Date" : "AcMat_Date");
        return data::dateOf(v).isZero() ? dao::Variant(std::string()) : v;
    });
}

quillon::RptDescToken phones(std::string token)
{
    return rptCallback(std::move(token), [](clsRptDescribed& r) -> dao::Variant {
        // The two spaces stay even when one of the numbers is empty.
        return data::textOf(r.Value("Indv_PhnR")) + "  " + data::textOf(r.Value("Indv_PhnO"));
    });
}

// Prefix "ADDR" gives tokens ADDR1 to ADDR4, reading Indv_Add1 to Indv_Add4. shown is asked for
// each row, so one report can print some holders' addresses and leave others blank.
void appendAddresses(std::vector<quillon::RptDescToken>& tokens, RptShown shown, const std::string& prefix)
{
    for (int i = 1; i <= 4; ++i) {
        const std::string column = "Indv_Add" + std::to_string(i);
        tokens.push_back(rptCallback(prefix + std::to_string(i), [column, shown](clsRptDescribed& r) -> dao::Variant {
            return shown(r) ? data::textOf(r.Value(column)) : std::string();
        }));
    }
}

// Meant for the rows of withdrawalRows; depositColumn is the amountColumn given there.
void appendWithdrawalTokens(std::vector<quillon::RptDescToken>& tokens, const std::string& depositColumn,
                            std::int16_t holderId, std::int16_t accountId)
{
    tokens.push_back(text("SUBSCRIBERNAME", "Indv_Name"));
    tokens.push_back(text("ACCOUNTNO", "Acnt_No"));
    tokens.push_back(date("ISSUEDATE", "Pass_Date"));
    tokens.push_back(amount("DENOMINATION", depositColumn));
    tokens.push_back(amount("AMOUNT", "Tran_Rs"));
    // If a holder withdraws 500 and 300 from one account and 200 from another, the account totals
    // are 800 and 200 and the holder's is 1000. The running total below belongs to no group and
    // carries on into the next holder.
    tokens.push_back(quillon::rptGroupTotal("ACNTTOTTRANAMT", accountId, "Tran_Rs", kRptAmountPattern));
    tokens.push_back(quillon::rptGroupTotal("GRPTOTTRANAMT", holderId, "Tran_Rs", kRptAmountPattern));
    tokens.push_back(quillon::rptRunningTotal("RPTTOTTRANAMT", "Tran_Rs", kRptAmountPattern));
}

}  // namespace rpttok

}  // namespace kd::ui
