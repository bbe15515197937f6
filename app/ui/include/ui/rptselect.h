#pragma once
// The pieces of a scheme's report selection form (one parameter form behind
// several lists, chosen by the menu's code) that every scheme's form has:
// one report class per opening, given the form's values before each print;
// the check that a report built elsewhere is there; the date frame whose
// blank box is an open bound.

#include <ui/rptlists.h>
#include <ui/rptparams.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kd::ui {

// The controls every selection form has, by the names the forms were drawn with.
namespace selctl {
inline constexpr const char* Wise = "optWise";  // the grouping
inline constexpr const char* Family = "qdbFamily";
inline constexpr const char* Subscriber = "qdbSubscriber";
inline constexpr const char* From = "mhdDateFrom";
inline constexpr const char* Upto = "mhdDateUpto";
inline constexpr const char* Address = "chkAdd";
inline constexpr const char* Continued = "chkContinued";
}  // namespace selctl

// The grouping options every selection form has. The subscriber's keeps the
// name the forms were drawn with (the kept value); the screen shows it spelt right.
inline constexpr const char* kRptFamilyWise = "Family Wise";
inline constexpr const char* kRptSubscriberWise = "Subcriber Wise";
inline constexpr const char* kRptAccountWise = "Account Wise";
inline constexpr const char* kRptBranchWise = "Branch Wise";

// The grouping of an option's name (the subscriber's for any other).
RptWise rptWiseOf(const std::string& option);

// A selection form `formName` captioned `caption` for the report `reportId`:
// every OK prints to the preview and (unless `keepOpen` is false) the form
// stays open for further runs; no Print Setup.
RptFormDesc selectionForm(std::string formName, std::string caption, std::int16_t reportId, bool keepOpen = true);

// The selection's grouping (selctl::Wise) among `options` (kRptFamilyWise
// and kRptSubscriberWise among them; the subscriber's chosen at the start),
// the family picker (the families' own names) offered under the family's
// option and the subscriber picker under the subscriber's.
RptFormDesc& selectionGrouping(RptFormDesc& d, std::vector<std::string> options);

// The holder list's "Print Address" (unchecked) and "Continued A/c Only" (checked).
RptFormDesc& holderListChecks(RptFormDesc& d);

// OK of one opening: the class made at the first OK that gets this far
// (none: nothing prints), then given the values and printed, the same
// object at every later OK.
template <class Report>
RptStart keptReportStart(std::function<std::shared_ptr<Report>()> make,
                         std::function<void(Report&, const RptParamValues&)> give)
{
    auto kept = std::make_shared<std::shared_ptr<Report>>();
    return [kept, make = std::move(make), give = std::move(give)](RptRequest& request) {
        if (!*kept) *kept = make();
        if (!*kept) return;
        give(**kept, request.values);
        request.print(*kept);
    };
}

// While `available` says no, OK says "The <reportName> report is not yet
// available." (an information box) before any layout is looked up.
void requireReport(RptFormDesc& d, std::string reportName, std::function<bool()> available);

// The selection's dates in a frame captioned `frame`: From and Upto
// (selctl::From, selctl::Upto), both starting blank, or (`singleCaption`)
// one date selctl::Upto starting on `singleStart`. A box without a date is
// an open bound; From after Upto is left to the report (which then finds
// nothing).
RptFormDesc& selectionDates(RptFormDesc& d, const std::string& frame,
                            std::optional<std::string> singleCaption = std::nullopt, dao::Date singleStart = {});

// The branch picker `name` (the branches of BranchMaster), offered under kRptBranchWise.
RptFormDesc& selectionBranch(RptFormDesc& d, const std::string& name);
// The account number picker `name` ("Account No.") over the account numbers
// of `mainTable` in the scheme file: the agency's own in an agency group and,
// when a branch picker `branchName` is chosen, that branch's. Offered under
// each of `options`.
RptFormDesc& selectionAccount(RptFormDesc& d, const std::string& name, const std::string& mainTable,
                              const std::string& branchName, const std::vector<std::string>& options);
// The date frame of a list's code (one "Interest On" date, today, for the
// interest due list) and, for the holder list, its checks.
RptFormDesc& listSelectionDates(RptFormDesc& d, std::uint8_t code);
// The form's values as the list of `code` takes them; `branchName` and
// `accountName` the names of the branch and account pickers ("": none).
ListRptChoices listRptChoices(const RptParamValues& v, std::uint8_t code, const std::string& branchName = {},
                              const std::string& accountName = {});

// A holder picker `name` (value Indv_Sno, showing Indv_NmPst) over the
// agency's clients above 1 and, when `accountsTable` is given, only those
// holding an account in that table of the scheme file (in an agency group,
// one of this agency's), the table naming its holder in `holderColumn`.
RptFormDesc& holderPicker(RptFormDesc& d, const std::string& name, const std::string& caption,
                          const std::string& accountsTable, const std::string& holderColumn = "Indv_Sno");

// A grid `name` of the accounts of `mainTable` in the scheme file held by
// the client of the picker `holderName` (in an agency group, this agency's
// only): `select` (columns of the table, or expressions named AS the
// `columns` that caption them) and the key `idColumn`, in the order of
// `order`. Its current row is the account chosen, without ticks; OK with
// no row does nothing.
RptFormDesc& holderAccountGrid(RptFormDesc& d, const std::string& name, const std::string& holderName,
                               const std::string& mainTable, const std::string& idColumn, const std::string& select,
                               std::vector<dao::QueryColumn> columns, const std::string& order);

// Every opening starts as the form is drawn: no value is kept for the next.
RptFormDesc& forgetValues(RptFormDesc& d);

}  // namespace kd::ui
