#pragma once
// The RD lists printed by holder: the account list, the collection-due list
// and the lapsed-account list. They share their tables (an account with its
// holder, the holder's family, city and locality, the account's branch), their
// filters and their groupings; each adds its own rows and conditions. The
// queries are SQL with :Name parameters, read by the report classes and the
// forms' grids alike.

#include <rd/collection_due.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kd::schemes::rd {

// How the lists group and order their rows.
enum class RDListGrouping : std::uint8_t { None = 0, Subscriber = 1, Family = 2, Locality = 3, Branch = 4 };
RDListGrouping RDListGroupingOf(int code);  // outside 1..4: None

// What a list's report class was asked to group by and keep to: the
// grouping (1 subscriber, 2 family, 3 city and locality, 4 branch; else one
// group) and holder codes, 0 or less (a blank picker) for any.
struct RDListSelection {
    std::uint8_t iGrpOrder = 1;
    std::int32_t nIndv = -1;
    std::int32_t nFmly = -1;
    std::int32_t nCity = -1;
    std::int32_t nLoclty = -1;
    std::int32_t nBranch = -1;

    RDListGrouping grouping() const { return RDListGroupingOf(iGrpOrder); }
};

// The filters the lists share: a code of 0 or less, a blank account number
// leave that filter out.
struct RDHolderFilter {
    std::int32_t subscriber = 0;
    std::int32_t family = 0;
    std::int32_t city = 0;
    std::int32_t locality = 0;
    std::int32_t branch = 0;
    std::string acntNo;  // matched trimmed, as a bound value
};

// A list's rows: the query (the same for every run of a list), the
// conditions of this run on its columns (:Name parameters), the ORDER BY
// (group keys first) and the parameter values.
struct RDListQuery {
    dao::QueryDesc rows;
    std::string where;
    std::string orderBy;
    dao::QueryParams params;
};
// The rows, conditions and order applied.
dao::Recordset RDOpenList(dao::Database& db, const RDListQuery& q);

// Columns every list row carries besides RD_Main.*: the holder's
// (Indv_Name, Indv_NmPst, Fmly_Sno, Indv_City, City_Locat, addresses and
// phones), Fmly_Name, City, Locat (code-list names), BrncName, and the group
// keys KeyFmly (family number) and KeyPlace (city and locality codes as one
// number). Holders without a family, city or locality are kept, with Null
// names and a key of 0 for what they lack.
//
// The column holding the grouping's key ("" for None).
std::string RDListGroupKeyColumn(RDListGrouping g);
// The same key as an SQL expression over INDIVIDUAL `i` and RD_Main `m`, as
// text ('' for a holder without a family, city or locality).
std::string RDListGroupKeySql(RDListGrouping g);
// The group heading of the row the recordset stands on ("" for None); a
// holder's heading is the name `subscriberColumn` holds.
std::string RDListGroupHeading(RDListGrouping g, const dao::Recordset& row, const char* subscriberColumn = "Indv_Name");

// ---- the account list ---------------------------------------------------------

struct RDAccountListFilter {
    RDHolderFilter holder;
    bool matured = true;    // status 3 and 4
    bool running = true;    // status 1
    bool transferred = true;  // status 2
    bool extended = true;   // any account carrying an extension, whatever its status
    dao::Date passFrom, passUpto;  // zero: no bound
    RDListGrouping grouping = RDListGrouping::Subscriber;
};
// Of RD_Main its rows carry only what the list prints, orders and picks by
// (RD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, iAcnt_No, Card_No, Pass_Date,
// Status, Mat_Date, AcMat_Date, Mat_Amt, Deno_Amt, Extn_Type, Extn_Yrs).
RDListQuery RDAccountListQuery(const RDAccountListFilter& f);
// The account's ledger balance at the upper bound (zero: open), the rows
// before `from` brought forward: a deposit's penalty added and rebate taken
// off when `withPenaltyRebate`. Nullopt when it has no transaction in the bounds.
std::optional<dao::Currency> RDAccountListBalance(dao::Database& db, std::int32_t rdId, dao::Date from, dao::Date upto,
                                                  bool withPenaltyRebate);
// The same balance for every account the filter lists, read in one query: an
// account missing from the map has no transaction in the bounds.
std::unordered_map<std::int32_t, dao::Currency> RDAccountListBalances(dao::Database& db, const RDAccountListFilter& f,
                                                                      bool withPenaltyRebate);

// ---- the collection-due list --------------------------------------------------

// The deposits not dishonoured with a collection due left, each with its
// account and holder (Tran_Date, Tran_Amt, Pnlt_Amt, Rebate_Amt,
// Due_Collection, NetDeposit, DueTranId), shared with the collection window.
// `normalOnly` keeps accounts of status 1 alone; a zero upto date leaves
// that side open. Without `groupNames` the rows carry no Fmly_Name, City,
// Locat or BrncName (a list that shows and groups by none of them).
RDListQuery RDCollectionDueListQuery(RDCollectionDueFilter f, RDListGrouping g, bool normalOnly,
                                     bool groupNames = true);

// ---- the lapsed-account list --------------------------------------------------

// The "Due Mnth" of a lapsed account: calendar months unpaid on `asOn`
// counted from the first unpaid due date (days play no part), less the six allowed.
int RDLapseDueMonths(dao::Date fupDate, dao::Date asOn);
// A normal account is lapsed when 7 to 60 months are unpaid (at most
// `boundMonths` + 7 when that is not 0) and its maturity plus one month is
// not before the as-on date.
bool RDIsLapsed(int status, dao::Date fupDate, dao::Date matDate, dao::Date asOn, int boundMonths = 0);
// The as-on date a new lapsed list starts on: the last day of today's month.
dao::Date RDLapsedAsOnDefault(dao::Date today);

struct RDLapsedFilter {
    RDHolderFilter holder;
    dao::Date asOn;
    int boundMonths = 0;  // 0: no bound beyond sixty months
    RDListGrouping grouping = RDListGrouping::None;
    RDAgencyRules agency;  // group mode: the agency's accounts only (grids; the report frame adds its own)
};
RDListQuery RDLapsedListQuery(const RDLapsedFilter& f);
// The lapsed accounts as a form's grid reads them (with DueMnth), bound
// from the form's values :AsOn, :Bound, :Subscriber, :Family, :City,
// :Locality and :Branch (Null or 0 or less: any); in group mode the
// agency's accounts only.
dao::QueryDesc RDLapsedGridQuery(RDListGrouping g, const AgencyRules& agency);

// A lapsed account as the lapsed form's grid shows it.
struct RDLapsedRow {
    std::int32_t rdId = 0;
    std::string name;
    std::string acntNo;
    std::string cardNo;
    dao::Currency deno;
    int dueMonths = 0;
    dao::Currency deposited;  // Regular_Bal
    dao::Date fupDate;
};
std::vector<RDLapsedRow> RDLapsedAccounts(const RDLapsedFilter& f, dao::Database db = gdbPos);

}  // namespace kd::schemes::rd
