#include <rd/rpt_forms_bills.h>

#include <rd/comm_bill_form.h>
#include <rd/rpt_branch_transfer.h>
#include <rd/rpt_cheque_bill.h>
#include <rd/rpt_nomination.h>

#include <ui/rptparams.h>

namespace kd::schemes::rd {

void registerReportFormsBills(const shell::FormRegistrar& reg)
{
    // The descriptions are made at each opening: they start on today's month.
    reg("frmPrRDChqClearBill", [](const shell::FormCall&) {
        // startChequeBill is passed uncalled for OpenRptParams to use, while the description is
        // built on the spot; the other three openers follow the same pattern.
        ui::OpenRptParams(chequeBillFormDesc(), startChequeBill, shell::mainWindowWidget());
    });
    reg("frmPrRDBrTransfered", [](const shell::FormCall&) {
        ui::OpenRptParams(branchTransferFormDesc(), startBranchTransfer, shell::mainWindowWidget());
    });
    reg("frmPrRDNomination", [](const shell::FormCall&) {
        ui::OpenRptParams(nominationFormDesc(), startNomination, shell::mainWindowWidget());
    });
    reg("frmPrRdCommBill", [](const shell::FormCall&) {
        ui::OpenRptParams(commBillFormDesc(), startCommBill, shell::mainWindowWidget());
    });
}

}  // namespace kd::schemes::rd
