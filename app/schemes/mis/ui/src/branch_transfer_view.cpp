/*
 * Describes the list of MIS branch transfers and builds its browse window; the description names
 * frmMISBrTrOut, the form that works on a transfer.
 */
#include <mis/branch_transfer_view.h>

#include "views_common.h"

namespace kd::schemes::mis {

ui::BrowseDesc misBranchTransferViewDesc()
{
    return masters::transferViewDesc(misViewTables(), "MIS Branch Transfer View", "frmMISBrTrOut");
}

ui::BrowseWindow* newMISBranchTransferView(QWidget* parent)
{
    return masters::viewWindow(misBranchTransferViewDesc(), "frmVMISBrTrOut", "SSDBGAcStatus", "       &Zoom",
                               "       &Close", parent);
}

}  // namespace kd::schemes::mis
