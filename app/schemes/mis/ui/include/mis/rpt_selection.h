#pragma once
// "frmPrMISAcnt", the one parameter form behind the MIS lists of Reports >
// MIS: opened by Menu with a report code (ui::ListRptCode), it offers the
// grouping and the filters of that report and, on every Ok, hands the
// report class it made for the opening the choices and prints it to the
// preview. The form stays open for further runs with other filters.

#include <mis/rpt_frame.h>

#include <ui/rptparams.h>

#include <cstdint>
#include <functional>

namespace kd::schemes::mis {

// The form of a report code: caption "MIS Account Detail", the grouping
// (account, family, subscriber and, for codes 0 and 5, branch) with the
// picker of each, the date frame of the code (one "Interest On" date,
// today, for code 5) and, for code 0, "Print Address" and "Continued A/c Only".
ui::RptFormDesc misSelectionFormDesc(std::uint8_t code);

// The report number of a code.
std::int16_t misSelectionReportId(std::uint8_t code);

// The form's values as the report of `code` takes them.
ui::ListRptChoices misSelectionChoices(const ui::RptParamValues& v, std::uint8_t code);
// The report class of a code, made anew.
MISRptPtr makeMisReport(std::uint8_t code);
using MISRptMaker = std::function<MISRptPtr(std::uint8_t code)>;

// The start of Ok for a new opening of code `code`: its report, made at the
// first Ok (by `make`), is handed the choices and printed at each.
ui::RptStart misSelectionStart(std::uint8_t code, MISRptMaker make = makeMisReport);
// Reports > MIS: a new form for the code each time.
void openMisSelectionForm(std::uint8_t code);

}  // namespace kd::schemes::mis
