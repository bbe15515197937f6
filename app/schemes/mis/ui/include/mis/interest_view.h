#pragma once
// frmVMISIntTran ("MIS Interest Withdrawal View"): the agency's MIS accounts
// of every status by family and subscriber (a subscriber chosen within the
// family: none when not of it), then one account's interest drawings. Zoom
// on a drawing opens the interest withdrawal form (frmMISIntTran, by its
// name, Menu(Tran_Idno, MIS_IdNo)); when that form is over the view shows
// the accounts again, read afresh.

#include <ui/browseview.h>

class QWidget;

namespace kd::schemes::mis {

ui::BrowseDesc misInterestViewDesc();
// The view, its grids ssdbgAcInfo and ssdbgTran.
ui::BrowseWindow* newMISInterestView(QWidget* parent = nullptr);

}  // namespace kd::schemes::mis
