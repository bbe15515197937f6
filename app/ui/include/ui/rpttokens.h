#pragma once
// What the account lists of every scheme print the same way: the accounts
// of a scheme's main table with their holders, the holder (or family) group,
// amounts with Indian grouping, dates blank while unset, statuses and
// relations by their names, joint holders and the family heading.
//
//   d.rows = ui::holderAccountRows("MIS_Main", "Indv_Sno");
//   d.groups = {ui::holderGroup(1, familyWise)};
//   d.tokens = {ui::rpttok::amount("MIS_AMT", "MIS_Amt"), ui::rpttok::date("START_DATE", "Pass_Date")};

#include <quillon/rpt_described.h>

#include <dao/querydesc.h>
#include <dao/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::ui {

// Amounts in the lists: two decimals with Indian grouping (12,34,567.00).
inline constexpr const char* kRptAmountPattern = "##,##,##,##0.00";

// The accounts of `mainTable` with their holders: every column of the table,
// the holder's name, name with post, addresses and telephones, Fmly_Sno (0
// for a holder without a family), Fmly_Name and, with `withBranch`, the
// account's branch name as BrncName (blank for a branch not listed).
// `holderColumn`: the table's column holding the holder's Indv_Sno.
// `accountsFirst` reads the accounts and finds each one's holder, where the
// planner would rather walk every client in name order to spare the sort:
// for a scheme with fewer accounts than the agency has clients.
dao::QueryDesc holderAccountRows(const std::string& mainTable, const std::string& holderColumn = "Indv_Sno",
                                 bool withBranch = false, bool accountsFirst = false);

// Whether a class's current run prints family-wise.
using RptFamilyWise = bool (*)(quillon::clsRptDescribed&);
// The holder group of a list: each family by its number when family-wise,
// else each holder by Indv_Sno (two holders of one name stay apart).
quillon::RptDescGroup holderGroup(std::int16_t id, RptFamilyWise familyWise);

// How a list is ordered and grouped: by account number without groups, by
// family, by subscriber or by branch.
enum class RptWise : std::uint8_t { Account, Family, Subscriber, Branch };
// How a class's current run is grouped.
using RptWiseOf = RptWise (*)(quillon::clsRptDescribed&);
// The column a list groups by: Fmly_Sno, Indv_Sno (two subscribers of one
// name stay apart), Brnc_Sno; "" by account (one group).
const char* rptWiseColumn(RptWise wise);
// The group of a list by its run's grouping, whatever number the layout gives it.
quillon::RptDescGroup rptWiseGroup(std::int16_t id, RptWiseOf wiseOf);
// The rows' order within the grouping (rows of holderAccountRows with the
// branch): the group's name and column first, then the holder's name, the
// account number's value and text and `within`.
std::string rptWiseOrderBy(RptWise wise, const std::string& within);

// The rows of every withdrawal (`tranTable`, its account in `tranIdColumn`)
// with its account of `mainTable` (keyed by `idColumn`, its deposit in
// `amountColumn`) and the holder: Tran_Idno, Tran_Date, Tran_Rs (the amount
// in whole rupees, a half going to the even rupee), the account's id,
// Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date and deposit, Indv_Name,
// Indv_NmPst, Fmly_Sno (0 for none) and Fmly_Name. An account without
// withdrawals has no row.
dao::QueryDesc withdrawalRows(const std::string& mainTable, const std::string& idColumn, const std::string& tranTable,
                              const std::string& tranIdColumn, const std::string& amountColumn);

// The accounts of `mainTable` (keyed by `idColumn`) now Transferred, each
// with its move recorded under `schemeCode` in Branch_Tran and its holder:
// the account's `accountColumns`, Old_Brch, BrDT_Upto, Indv_Name,
// Indv_NmPst, Fmly_Key (0 for none) and Indv_Add1 to Indv_Add4. An account
// whose holder is missing from the agency file stays listed, its name blank.
dao::QueryDesc transferredAccountRows(const std::string& mainTable, const std::string& idColumn,
                                      std::uint8_t schemeCode, const std::vector<std::string>& accountColumns);

// A withdrawal list's groups: the holder (holderGroup) as `holderId` and,
// within it, the account (`idColumn`) as `accountId` and as every other
// group number of the layout.
std::vector<quillon::RptDescGroup> withdrawalGroups(std::int16_t holderId, std::int16_t accountId,
                                                    std::string idColumn, RptFamilyWise familyWise);

// A code column of the current row as a number; 0 for a Null.
std::int32_t rptCode(const quillon::clsRptDescribed& r, const std::string& column);
// The key of a list grouped by the holder's place, by the lists' numbers: 1
// the subscriber (Indv_Sno), 2 the family (Fmly_Sno), 3 the city with the
// locality ("city/locality"), 4 the branch (Brnc_Sno); codes, never names, so
// two of one name stay apart; a Null code is 0. "" for any other number.
dao::Variant holderPlaceKey(const quillon::clsRptDescribed& r, int grouping);
// An amount with Indian grouping; a Null prints 0.00.
std::string rptAmountText(const dao::Variant& amount);

// A list's row number and whether the row opens its group, counted as the
// rows are walked: `restart` at the start of every copy, `row` on each row
// with the key of its group.
class RptGroupRows {
public:
    void restart()
    {
        rowNo_ = 0;
        first_ = true;
        lastKey_ = dao::Variant();
    }
    // `perGroup`: the number starts from 1 again in every group.
    void row(const dao::Variant& key, bool perGroup)
    {
        first_ = lastKey_.isEmpty() || !(key == lastKey_);
        lastKey_ = key;
        rowNo_ = perGroup && first_ ? 1 : rowNo_ + 1;
    }
    // The row of `r` in a list grouped `wise`: each family and each branch
    // counts from 1, subscribers and accounts run on.
    void row(const quillon::clsRptDescribed& r, RptWise wise)
    {
        const char* column = rptWiseColumn(wise);
        row(*column ? r.Value(column) : dao::Variant(std::string()),
            wise == RptWise::Family || wise == RptWise::Branch);
    }
    std::int32_t rowNo() const { return rowNo_; }
    bool firstOfGroup() const { return first_; }

private:
    std::int32_t rowNo_ = 0;
    bool first_ = true;
    dao::Variant lastKey_;
};

// An amount added up for the current group and for the report as the rows
// are printed: `restart` at the start of every copy, `restartGroup` as a
// group opens, `add` on each row printed.
class RptSum {
public:
    void restart() { group_ = report_ = dao::Currency(); }
    void restartGroup() { group_ = dao::Currency(); }
    void add(dao::Currency amount)
    {
        group_ += amount;
        report_ += amount;
    }
    dao::Currency group() const { return group_; }
    dao::Currency report() const { return report_; }

private:
    dao::Currency group_, report_;
};

namespace rpttok {
// The column's amount with Indian grouping.
quillon::RptDescToken amount(std::string token, std::string column);
// The column's date; blank while it holds none (a Null or the zero date).
quillon::RptDescToken date(std::string token, std::string column);
// "Not Passed", "Normal", "Transferred", "Matured", "Prematured", "Expired".
quillon::RptDescToken status(std::string token, std::string column = "Status");
// "Family : " and the family's name (Fmly_Name) when family-wise; blank otherwise.
quillon::RptDescToken familyHeading(std::string token, RptFamilyWise familyWise);
// "Family : " and the family's name, "Branch : " and the branch's name
// (BrncName) by the run's grouping; blank otherwise.
quillon::RptDescToken groupHeading(std::string token, RptWiseOf wiseOf);
// The first (or second) joint holder of the account of `idColumn` (the
// scheme's id column when none is given) under `schemeCode`, with the
// relation; blank when none.
quillon::RptDescToken jointHolder(std::string token, std::uint8_t schemeCode, bool second,
                                  std::string idColumn = {});
// The name of the branch whose serial the column holds (a branch not
// listed gets the master's placeholder); blank for a Null or a serial of 0.
quillon::RptDescToken branchName(std::string token, std::string column);
// The account type's name (code list 18); blank for a Null.
quillon::RptDescToken accountType(std::string token, std::string column = "Acnt_Type");
// The relation's name; blank for a code not listed.
quillon::RptDescToken relation(std::string token, std::string column);
// The column as text; a Null prints blank.
quillon::RptDescToken text(std::string token, std::string column);
// "Date : " and today's date, the day the list is printed.
quillon::RptDescToken runDate(std::string token);
// A running (Normal) account's maturity date (Mat_Date), any other's
// closing date (AcMat_Date); blank while the date is unset.
quillon::RptDescToken maturityOrClosed(std::string token);
// The holder's telephones (Indv_PhnR, Indv_PhnO), two blanks between.
quillon::RptDescToken phones(std::string token);

// Whether the current row prints something (the holder's address, say).
using RptShown = bool (*)(quillon::clsRptDescribed&);
// Every row shows it.
inline bool shownAlways(quillon::clsRptDescribed&) { return true; }
// ADD1 to ADD4 (or `prefix` and 1 to 4): the holder's address lines
// (Indv_Add1 to Indv_Add4) where `shown` says so, blank elsewhere.
void appendAddresses(std::vector<quillon::RptDescToken>& tokens, RptShown shown, const std::string& prefix = "ADD");
// A withdrawal list's items (rows of withdrawalRows, groups of
// withdrawalGroups): SUBSCRIBERNAME, ACCOUNTNO, ISSUEDATE (the pass date),
// DENOMINATION (the deposit, `depositColumn`), AMOUNT (Tran_Rs) and its
// totals added up from the rows walked: ACNTTOTTRANAMT per account,
// GRPTOTTRANAMT per holder, RPTTOTTRANAMT for the report.
void appendWithdrawalTokens(std::vector<quillon::RptDescToken>& tokens, const std::string& depositColumn,
                            std::int16_t holderId, std::int16_t accountId);
}  // namespace rpttok

}  // namespace kd::ui
