#pragma once
// "frmPrSCSSAcnt", the one parameter form behind the SCSS lists of Reports >
// Senior Citizen Saving Scheme: opened by Menu with a report code
// (ui::ListRptCode), it offers the grouping and the filters of that report and,
// on every Ok, hands the report class it made for the opening the choices
// and prints it to the preview. The form stays open for further runs.

#include <scss/rpt_frame.h>

#include <ui/rptparams.h>

#include <cstdint>
#include <functional>

namespace kd::schemes::scss {

// The pickers the form names besides the kit's.
inline constexpr const char* kScssSelAccount = "qdbAcno";
inline constexpr const char* kScssSelBranch = "qdbBranch";

// The form of a report code: caption "Senior Citizen Account Holder List";
// the grouping by subscriber or family and, for codes 0 and 5, by branch
// (with the branch and account number pickers); the date frame of the code
// (one "Interest On" date, today, for code 5) and, for code 0, "Print
// Address" and "Continued A/c Only".
ui::RptFormDesc scssSelectionFormDesc(std::uint8_t code);

// The report number of a code.
std::int16_t scssSelectionReportId(std::uint8_t code);

// The form's values as the report of `code` takes them.
ui::ListRptChoices scssSelectionChoices(const ui::RptParamValues& v, std::uint8_t code);
// The report class of a code, made anew.
SCSSRptPtr makeScssReport(std::uint8_t code);
using SCSSRptMaker = std::function<SCSSRptPtr(std::uint8_t code)>;

// The start of Ok for a new opening of code `code`: its report, made at the
// first Ok (by `make`), is handed the choices and printed at each.
ui::RptStart scssSelectionStart(std::uint8_t code, SCSSRptMaker make = makeScssReport);
// Reports > Senior Citizen Saving Scheme: a new form for the code each time.
void openScssSelectionForm(std::uint8_t code);

}  // namespace kd::schemes::scss
