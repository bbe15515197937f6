#pragma once
// A report's parameter form that always prints to the screen preview, offers
// no Print Setup and stays open for the next printout: the shape most
// scheme printouts take, said once.
//
//   ui::RptFormDesc d = ui::previewRptForm("frmPrPPFLedger", "PPF Ledger Print", kRptPPFLedger);
//   d.dateRange(...);

#include <ui/rptparams.h>

#include <cstdint>
#include <string>
#include <utility>

namespace kd::ui {

inline RptFormDesc previewRptForm(std::string formName, std::string caption, std::int16_t reportId,
                                  bool keepOpen = true)
{
    RptFormDesc d;
    d.formName = std::move(formName);
    d.caption = std::move(caption);
    d.reportId = reportId;
    d.keepOpen = keepOpen;
    d.forcePreview = true;
    d.printSetup = false;
    return d;
}

}  // namespace kd::ui
