/*
 * Prints the slips of a request by listing the deposits again, filling a report object with them
 * and handing it to the request's own run.
 */
#include <letters/depo_slip_print.h>

#include <letters/deposit_slip_values.h>
#include <letters/rpt_pr_form_depo.h>

#include <kd/data/databases.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <exception>
#include <memory>
#include <string>

namespace kd::letters {

void DepoSlipPrint::print(const crossscheme::DocumentPrintRequest& request)
{
    // Nothing ticked, or no run to print through, ends quietly without a message.
    if (!request.run || request.ids.empty()) return;
    auto r = std::make_shared<clsPrFormDepo>();
    try {
        r->GetTranSet = crossscheme::DepoListRows(gdbPos, request.scheme, request.date, request.subscriber);
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The deposits could not be listed.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    // A request id of 0 means the standard slip, 1282; another id is used as given.
    r->oRptID()->nRptID = request.reportId ? request.reportId : kRptDepoSlip;
    r->GetTranDate = request.date;
    r->GetTranStr = depoSlipSelection(request.ids);
    r->bPrintBal = request.printBal;
    request.run->print(r);
}

}  // namespace kd::letters
