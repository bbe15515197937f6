/*
 * Describes the list of MIS interest withdrawals and builds its browse window, naming
 * frmMISIntTran as the form behind it.
 */
#include <mis/interest_view.h>

#include "views_common.h"

#include <QPushButton>

namespace kd::schemes::mis {

ui::BrowseDesc misInterestViewDesc()
{
    return masters::interestViewDesc(misViewTables(), "MIS Interest Withdrawal View", "frmMISIntTran");
}

ui::BrowseWindow* newMISInterestView(QWidget* parent)
{
    ui::BrowseWindow* w = masters::viewWindow(misInterestViewDesc(), "frmVMISIntTran", "ssdbgAcInfo", "       &Zoom",
                                              "       C&lose", parent);
    // viewWindow takes only the main grid's name, so the detail grid and Back button are named
    // once the window exists.
    w->detailGrid()->setObjectName("ssdbgTran");
    w->cmdBack()->setObjectName("cmdBack");
    w->cmdBack()->setText("       Back");
    return w;
}

}  // namespace kd::schemes::mis
