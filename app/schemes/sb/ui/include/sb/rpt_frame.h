#pragma once
// What the six SB reports of Reports > SB share: their numbers and form
// names, the report class they stand on (the kit's scheme report over the
// scheme file: the agency's header fields first, an agency group's other
// agencies left out, "No Entry Found" for nothing to print), the frame of
// their parameter forms (caption, report number, the run going to the
// preview) and the subscriber picker of the forms that have one. Each
// menu item opens a new form of its own every time.
//
// Each report's own file makes the form of one opening (built on
// sbReportForm) and the start of its Ok:
//
//   SBReportOpening sbLedgerOpening() {
//       SBReportOpening o{sbReportForm(SBRpt::Ledger), {}};
//       sbSubscriberPicker(o.desc, "qdbSubscriber", "Subscriber", true);
//       o.start = ui::keptReportStart<clsPrSBLedg>(...);
//       return o;
//   }

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kd::schemes::sb {

// The report numbers the scheme table does not carry.
inline constexpr std::int16_t kRptSBBrTran = 1405;
inline constexpr std::int16_t kRptSBQtrDtl = 1406;

// The reports in the order of the menu's items.
enum class SBRpt : std::uint8_t { Account, Nominee, Ledger, BranchTransfer, MaturityDetail, QuarterlyLedger };

// What names a report: its form (the menu calls it), the form's caption
// and the report number.
struct SBRptInfo {
    const char* formName;
    const char* caption;
    std::int16_t reportId;
};
const SBRptInfo& sbReportInfo(SBRpt which);

// An SB report class: the kit's scheme report over the scheme file, the
// agency held in SB_Main's Agnt_Sno.
class clsSBRpt : public ui::clsSchemeRpt {
public:
    explicit clsSBRpt(quillon::RptDescription description);
};

// The form of one opening of a report and what its Ok starts.
struct SBReportOpening {
    ui::RptFormDesc desc;
    ui::RptStart start;
};

// The frame of a report's form: its name, caption and report number, the
// four buttons, every run to the screen preview (the quarterly ledger and
// the maturity details print where Print Setup says).
ui::RptFormDesc sbReportForm(SBRpt which);

// The subscriber picker `name` of a form: the agency's clients above 1
// and, with `withAccount`, only those holding an SB account (in an agency
// group, one of this agency's).
ui::RptFormDesc& sbSubscriberPicker(ui::RptFormDesc& d, const std::string& name, const std::string& caption,
                                    bool withAccount);

// `start` run with the form already closed: a report that finds nothing
// says so with no form left behind it. A check that refuses, or a layout
// chooser cancelled, still leaves the form open (both come before).
ui::RptStart sbClosedForTheRun(ui::RptStart start);

// The opening of a report as the menu gives it: made by the report's own
// file, no value kept from one opening to the next, and the form closed
// before the run starts (sbClosedForTheRun).
SBReportOpening sbReportOpening(SBRpt which);
// Reports > SB: a new form of the report each time.
void openSBReport(SBRpt which);

}  // namespace kd::schemes::sb
