// The print object of a run: its own controller over this engine object,
// with the standard environment (definition store, printers, devices).
#include <quillon/rpt_main.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_run_env.h>

namespace quillon {

std::shared_ptr<clsRptPrint> clsRptMain::RptPrintOpen()
{
    auto controller = std::make_shared<clsRptPrMain>(shared_from_this(), rptStandardRunEnv(shared_from_this()));
    auto print = std::make_shared<clsRptPrint>();
    print->Attach(controller);
    return print;
}

}  // namespace quillon
