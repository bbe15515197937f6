/*
 * Describes the list of matured MIS accounts and builds its browse window, naming frmMISMat as the
 * form behind it.
 */
#include <mis/maturity_view.h>

#include "views_common.h"

namespace kd::schemes::mis {

ui::BrowseDesc misMaturityViewDesc() { return masters::maturityViewDesc(misViewTables(), "MIS Maturity View", "frmMISMat"); }

ui::BrowseWindow* newMISMaturityView(QWidget* parent)
{
    return masters::viewWindow(misMaturityViewDesc(), "frmVMISMat", "SSDBGMatInfo", "       &Zoom", "       &Close",
                               parent);
}

}  // namespace kd::schemes::mis
