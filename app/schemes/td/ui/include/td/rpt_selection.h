#pragma once
// "frmPrFDAcnt", the one parameter form behind the TD lists of Reports > FD
// (TD): opened by Menu with a report code (ui::ListRptCode), it offers the filters
// of that report and, on every Ok, hands the report class it made for the
// opening the choices and prints it to the preview. The form stays open for
// further runs with other filters.

#include <td/rpt_frame.h>

#include <ui/rptparams.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace kd::schemes::td {

// The form of a report code: caption "FD Account Detail", the holder or
// family selection, the date frame of the code (one "Interest On" date,
// today, for code 5) and, for code 0, "Print Address" and "Continued A/c Only".
ui::RptFormDesc fdSelectionFormDesc(std::uint8_t code);

// The report number of a code.
std::int16_t fdSelectionReportId(std::uint8_t code);

// What one opening of the form keeps from Ok to Ok besides its report
// class: the maturity date order of codes 1 and 3, which stays once a run
// had both dates.
struct FdSelectionState {
    std::uint8_t code = ui::ListRptCode::HolderList;
    bool dueMaturityDateWise = false;
};

// The form's values as the report of the state's code takes them (the
// maturity date order noted in the state as it goes).
FDRptChoices fdSelectionChoices(const ui::RptParamValues& v, FdSelectionState& state);
// The report class of a code, made anew.
FDRptPtr makeFdReport(std::uint8_t code);
using FDRptMaker = std::function<FDRptPtr(std::uint8_t code)>;

// The start of Ok for a new opening of code `code`: its report, made at the
// first Ok (by `make`), is handed the choices and printed at each.
ui::RptStart fdSelectionStart(std::uint8_t code, FDRptMaker make = makeFdReport);
// Reports > FD (TD): a new form for the code each time.
void openFdSelectionForm(std::uint8_t code);

}  // namespace kd::schemes::td
