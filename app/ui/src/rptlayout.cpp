/*
 * Settles which layout a report prints with, remembers it, and runs page setup. The three methods
 * share user and fixed: while fixed is set, settle uses the remembered layout without asking the
 * engine.
 */
#include <ui/rptlayout.h>

#include <ui/rptparams.h>

#include <quillon/rpt_ids.h>
#include <quillon/rpt_printers.h>

#include <string>

namespace kd::ui {

bool RptLayoutChoice::settle(RptEngine& engine, quillon::clsRptID& id, QWidget* parent)
{
    id.nRptID = report;
    id.nRptSubID = 0;
    if (fixed) {
        id.nRptUserId = user;
        return true;
    }
    // The chooser opens only when there is no default. If it returns false, user and fixed stay as
    // they were.
    if (!engine.defaultDefinition(id) && !engine.chooseDefinition(id, true, parent)) return false;
    user = id.nRptUserId;
    fixed = keepFirst;
    return true;
}

bool RptLayoutChoice::define(RptEngine& engine, QWidget* parent)
{
    quillon::clsRptID id;
    id.nRptID = report;
    id.nRptUserId = user;
    if (!engine.chooseDefinition(id, false, parent)) return false;
    user = id.nRptUserId;
    fixed = true;
    return true;
}

void RptLayoutChoice::pageSetup(RptEngine& engine, quillon::clsRptPrintParams& params, QWidget* parent)
{
    quillon::clsRptID printed;
    printed.nRptID = report;
    printed.nRptUserId = fixed ? user : std::int16_t(-1);
    // A changed printer or paper size releases the layout, so the next settle asks the engine
    // again.
    if (pageSetupKeepsPrinter(engine, params, parent, &printed)) fixed = false;
}

bool pageSetupKeepsPrinter(RptEngine& engine, quillon::clsRptPrintParams& params, QWidget* parent,
                           const quillon::clsRptID* printed)
{
    const quillon::RptPlatformPrinter& printer = quillon::rptPrinter();
    // Name and size are copied before the dialog runs, because they are compared with the
    // printer's state afterwards.
    const std::string device = printer.DeviceName();
    const int paper = printer.PaperSize();
    if (printed)
        engine.pageControlFor(params, *printed, parent);
    else
        engine.pageControl(params, parent);
    const quillon::RptPlatformPrinter& after = quillon::rptPrinter();
    return after.DeviceName() == device && after.PaperSize() == paper;
}

}  // namespace kd::ui
