#pragma once
// "Maturity Detail View": the NSC/KVP purchases paid out to their holders,
// at maturity or before it, with the date and amount paid and their totals.
// Check boxes choose the certificate names (NSC, KVP, IVP) and the kinds of
// payment listed; a column that could only repeat one value is hidden. Zoom
// opens the purchase form on the line's purchase; the view waits, disabled,
// and lists again when that form is over.

#include <nsckvp/purchase_view.h>

#include <ui/browseview.h>

namespace kd::schemes::nsckvp {

// The list (of the open agency alone in group mode).
ui::BrowseDesc maturedViewDesc(PurchaseZoom zoom);

class frmViewNKIMatDetail : public ui::BrowseWindow {
    Q_OBJECT
public:
    explicit frmViewNKIMatDetail(PurchaseZoom zoom, QWidget* parent = nullptr);
};

// Opens a new view as a window of the main window, its Zoom the purchase form
// opened from a view with caller code 5.
frmViewNKIMatDetail* showMaturedView();

}  // namespace kd::schemes::nsckvp
