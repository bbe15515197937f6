/*
 * Reads the accounts for a month-wise status list, whole, by page or as a count, and prepares
 * chosen accounts for a ledger print. The list and the count build their FROM and WHERE in
 * mwsAccountsFrom, so a page and the total speak of the same accounts. The print takes account
 * ids, reads them with their family, place and branch names, gives each account a group name and
 * key, and sorts in memory by keys made for the chosen grouping. In both parts the question marks
 * are positional, so values must be added in the order of the text.
 */
#include <rd/monthwise_status.h>

#include <rd/ledger.h>

#include "rd_row_columns.h"

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>

#include <dao/query_where.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace kd::schemes::rd {

namespace {

// Codes of zero or less stand for "all", and the condition is then left out.
bool mwsChosen(std::int32_t code) { return code > 0; }

const dao::RowMap<RDMonthWiseAccount>& mwsAccountMap()
{
    using A = RDMonthWiseAccount;
    static const auto map = dao::RowMap<A>()
                                .add("RD_IdNo", &A::rdId)
                                .add("Indv_Name", &A::name)
                                .add("Card_No", &A::cardNo)
                                .add("Acnt_No", &A::acntNo)
                                .add("Deno_Amt", &A::deno)
                                .add(recDate("Pass_Date", &A::passDate));
    return map;
}

}  // namespace

namespace {

// The accounts the filter keeps: " FROM ... WHERE ..." and its parameters.
std::string mwsAccountsFrom(const RDMonthWiseFilter& f, std::vector<dao::Variant>& params)
{
    // The holders in their name's index first: a page of the list is then
    // read from the top of it, not sorted out of every account the agency has.
    std::string sql = " FROM INDIVIDUAL CROSS JOIN RD_Main ON RD_Main.Indv_Sno = INDIVIDUAL.Indv_Sno WHERE 1 = 1";
    if (mwsChosen(f.family)) dao::andBound(sql, params, "INDIVIDUAL.Fmly_Sno = ?", {f.family});
    if (mwsChosen(f.subscriber)) dao::andBound(sql, params, "RD_Main.Indv_Sno = ?", {f.subscriber});
    if (mwsChosen(f.city)) dao::andBound(sql, params, "INDIVIDUAL.Indv_City = ?", {f.city});
    if (mwsChosen(f.locality)) dao::andBound(sql, params, "INDIVIDUAL.City_Locat = ?", {f.locality});
    // The account is looked at only when a branch is chosen too; without a branch the account code
    // in the filter has no effect.
    if (mwsChosen(f.branch)) {
        dao::andBound(sql, params, "RD_Main.Brnc_Sno = ?", {f.branch});
        if (mwsChosen(f.account)) dao::andBound(sql, params, "RD_Main.RD_IdNo = ?", {f.account});
    }
    if (f.agency.groupMode)
        dao::andBound(sql, params, "RD_Main.Agnt_Sno = ?", {static_cast<std::int32_t>(f.agency.agntSno)});

    // The transaction conditions: an account must have a transaction meeting them all.
    std::string tran = "SELECT RD_Idno FROM RD_Tran WHERE 1 = 1";
    // Kept apart from params until the subquery is joined in, so that its values land behind those
    // of the outer conditions, as its question marks do.
    std::vector<dao::Variant> tranParams;
    if (!f.from.isZero()) dao::andBound(tran, tranParams, "DateValue(Tran_Date) >= ?", {f.from});
    if (!f.upto.isZero()) dao::andBound(tran, tranParams, "DateValue(Tran_Date) <= ?", {f.upto});
    if (f.irregular) tran += " AND IrRegular_Amt > 0";
    // The irregular condition binds no value, so an empty parameter list alone does not show that
    // the subquery is unneeded. With neither dates nor that flag, accounts without a transaction
    // stay in the list.
    if (!tranParams.empty() || f.irregular) {
        sql += " AND RD_Main.RD_IdNo IN (" + tran + ")";
        params.insert(params.end(), tranParams.begin(), tranParams.end());
    }
    return sql;
}

std::vector<RDMonthWiseAccount> mwsRead(const RDMonthWiseFilter& f, dao::Database& db, const std::string& limit,
                                        std::vector<dao::Variant> more)
{
    std::vector<dao::Variant> params;
    const std::string from = mwsAccountsFrom(f, params);
    // LIMIT and OFFSET stand at the very end of the statement, so their values follow all those of
    // the filter. The order ends in RD_IdNo, which keeps holders of one name in a fixed order from
    // one page to the next.
    params.insert(params.end(), more.begin(), more.end());
    return data::readRows(db,
                          "SELECT RD_Main.RD_IdNo AS RD_IdNo, INDIVIDUAL.Indv_Name AS Indv_Name, RD_Main.Card_No AS "
                          "Card_No, RD_Main.Acnt_No AS Acnt_No, RD_Main.Deno_Amt AS Deno_Amt, RD_Main.Pass_Date AS "
                          "Pass_Date" + from + " ORDER BY INDIVIDUAL.Indv_NmPst, RD_Main.RD_IdNo" + limit,
                          params, mwsAccountMap());
}

}  // namespace

std::vector<RDMonthWiseAccount> RDMonthWiseAccounts(const RDMonthWiseFilter& f, dao::Database db)
{
    return mwsRead(f, db, "", {});
}

std::vector<RDMonthWiseAccount> RDMonthWiseAccounts(const RDMonthWiseFilter& f, int first, int count, dao::Database db)
{
    // No rows asked for needs no query. A start below zero is read as the first row.
    if (count <= 0) return {};
    return mwsRead(f, db, " LIMIT ? OFFSET ?", {static_cast<std::int32_t>(count), static_cast<std::int32_t>(std::max(0, first))});
}

int RDMonthWiseAccountCount(const RDMonthWiseFilter& f, dao::Database db)
{
    std::vector<dao::Variant> params;
    const std::string from = mwsAccountsFrom(f, params);
    // Sorting plays no part in a count, so the ORDER BY of mwsRead is left out; the joined tables
    // and conditions are the same.
    return static_cast<int>(data::longOf(data::firstValue(db, "SELECT Count(*)" + from, params)));
}

namespace {

// A whole number's text that sorts as the number does.
std::string mwsPadded(const std::string& digits)
{
    // As text "9" sorts after "10"; with zeros in front, "000000000009" comes before
    // "000000000010". Text of 12 characters or more is returned as it is, since the min() stops
    // the subtraction from running below zero.
    return std::string(12 - std::min<std::size_t>(12, digits.size()), '0') + digits;
}

const dao::RowMap<RDLedgerPrintAccount>& mwsLedgerAccountMap()
{
    using P = RDLedgerPrintAccount;
    static const auto map = dao::RowMap<P>()
                                .add("RD_IdNo", &P::rdId)
                                .add("Indv_Name", &P::indvName)
                                .add("Indv_NmPst", &P::indvNmPst)
                                .add("Acnt_No", &P::acntNo)
                                .add("Card_No", &P::cardNo)
                                .add("Deno_Amt", &P::deno)
                                .add(recDate("Pass_Date", &P::passDate));
    return map;
}

// An account with the columns its group and its place in the print come from.
struct MwsKeyedAccount {
    // The sort keys are not read from the database but set by RDLedgerPrintAccounts. A key that a
    // grouping does not need stays empty and so is equal for all rows.
    std::string order1, order2;
    std::int64_t iAcnt = 0, indvSno = 0, fmlySno = 0, city = 0, locality = 0, brncSno = 0;
    std::string fmlyNmPst, cityName, localityName, brncName;
    RDLedgerPrintAccount account;
};

const dao::RowMap<MwsKeyedAccount>& mwsKeyMap()
{
    using K = MwsKeyedAccount;
    // The ledger map fills the nested account, and the names added after inside() fill the
    // wrapper. The keyed columns therefore never reach the caller, who gets just the account part.
    static const auto map = mwsLedgerAccountMap()
                                .inside(&K::account)
                                .add("iAcnt_No", &K::iAcnt)
                                .add("Indv_Sno", &K::indvSno)
                                .add("Fmly_Sno", &K::fmlySno)
                                .add("Indv_City", &K::city)
                                .add("City_Locat", &K::locality)
                                .add("Brnc_Sno", &K::brncSno)
                                .add("Fmly_NmPst", &K::fmlyNmPst)
                                .add("City", &K::cityName)
                                .add("Locat", &K::localityName)
                                .add("Brnc_Name", &K::brncName);
    return map;
}

}  // namespace

std::vector<RDLedgerPrintAccount> RDLedgerPrintAccounts(const std::vector<std::int32_t>& rdIds, RDListGrouping g,
                                                        dao::Database db)
{
    std::vector<RDLedgerPrintAccount> out;
    // Returns before the query, because an IN list with nothing between its brackets is not
    // portable SQL.
    if (rdIds.empty()) return out;
    std::vector<dao::Variant> ids;
    const std::string marks = dao::inMarks(rdIds, ids);
    // An account without a transaction prints nothing, not even its heading.
    std::vector<MwsKeyedAccount> rows = data::readRows(
        db,
        "SELECT m.RD_IdNo AS RD_IdNo, m.Acnt_No AS Acnt_No, m.iAcnt_No AS iAcnt_No, m.Card_No AS Card_No, "
        "m.Indv_Sno AS Indv_Sno, m.Deno_Amt AS Deno_Amt, m.Pass_Date AS Pass_Date, m.Brnc_Sno AS Brnc_Sno, "
        "i.Indv_Name AS Indv_Name, i.Indv_NmPst AS Indv_NmPst, i.Fmly_Sno AS Fmly_Sno, "
        "i.Indv_City AS Indv_City, i.City_Locat AS City_Locat, f.Fmly_NmPst AS Fmly_NmPst, "
        "gc.Help_Desc AS City, gl.Help_Desc AS Locat, bm.Brnc_Name AS Brnc_Name "
        "FROM (((((RD_Main AS m INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno) "
        "LEFT JOIN FAMILY AS f ON f.Fmly_Sno = i.Fmly_Sno) "
        "LEFT JOIN GENE_HELP AS gc ON gc.Help_Type = 11 AND gc.Help_Code = i.Indv_City) "
        "LEFT JOIN GENE_HELP AS gl ON gl.Help_Type = 12 AND gl.Help_Code = i.City_Locat) "
        "LEFT JOIN BranchMaster AS bm ON bm.Brnc_Sno = m.Brnc_Sno) "
        "WHERE m.RD_IdNo IN (" + marks + ") "
        "AND EXISTS (SELECT 1 FROM RD_Tran AS t WHERE t.RD_Idno = m.RD_IdNo)",
        ids, mwsKeyMap());
    for (MwsKeyedAccount& k : rows) {
        RDLedgerPrintAccount& p = k.account;
        switch (g) {
        case RDListGrouping::Subscriber:
            // Two holders of one name with post stay two groups.
            p.groupName = k.order1 = p.indvNmPst;
            p.groupKey = std::to_string(k.indvSno);
            k.order2 = mwsPadded(p.groupKey);
            break;
        case RDListGrouping::Family:
            p.groupName = k.fmlyNmPst;
            p.groupKey = std::to_string(k.fmlySno);
            // Families are sorted by their number, not by the name shown in the heading; branches
            // below do the same.
            k.order1 = mwsPadded(p.groupKey);
            break;
        case RDListGrouping::Locality:
            p.groupName = "City : " + k.cityName + " Locality : " + k.localityName;
            p.groupKey = std::to_string(k.city) + "/" + std::to_string(k.locality);
            k.order1 = k.cityName;
            // The separator sorts before a space and any letter, so the locality name is compared
            // in full before the codes: "Ram" stays ahead of "Ram Nagar". The codes then part two
            // places with the same names.
            k.order2 = k.localityName + '\x1f' + p.groupKey;
            break;
        case RDListGrouping::Branch:
            p.groupName = k.brncName;
            p.groupKey = std::to_string(k.brncSno);
            k.order1 = mwsPadded(p.groupKey);
            break;
        // Both keys stay empty, so the rows go straight by account number, and no group name is
        // set.
        case RDListGrouping::None: break;
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const MwsKeyedAccount& a, const MwsKeyedAccount& b) {
        // Compares the group keys first, then the account number as a number, then the account id,
        // so that accounts with one number still have a fixed order.
        return std::tie(a.order1, a.order2, a.iAcnt, a.account.rdId) <
               std::tie(b.order1, b.order2, b.iAcnt, b.account.rdId);
    });
    out.reserve(rows.size());
    // Moves the account out of each row; rows is not read again after this.
    for (MwsKeyedAccount& k : rows) out.push_back(std::move(k.account));
    return out;
}

}  // namespace kd::schemes::rd
