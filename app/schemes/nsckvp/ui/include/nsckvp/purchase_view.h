#pragma once
// The purchase view: the stored NSC/KVP purchases, one line each, for one
// individual, the members of one family or every holder, within a range of
// purchase dates and with or without a registration number, with the total
// of their amounts. Zoom opens the purchase form on the line's purchase; the
// view waits, disabled, until that form is over and lists again when the
// purchase was saved with a change or deleted.

#include <ui/browseview.h>

#ifndef Q_MOC_RUN
#include <masters/view_launchers.h>
#endif

#include <cstdint>
#include <functional>

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::nsckvp {

// What the purchase form reports when it closes: 1 saved, 2 closed, 3 deleted,
// and whether anything was ever changed.
using PurchaseOver = std::function<void(std::int16_t nAction, bool modifiedEver)>;
// Opens the purchase form on `transSno`, called from the view; false when
// nothing was opened.
using PurchaseZoom = std::function<bool(std::int32_t transSno, PurchaseOver over)>;

// The list for `s` (view type 3 one individual, 0 the family's members, a
// date range that counts both days), of the open agency alone in group mode.
ui::BrowseDesc purchaseViewDesc(const masters::AccountViewChoice& s, PurchaseZoom zoom);

class frmViewNKIPurchase : public ui::BrowseWindow {
    Q_OBJECT
public:
    frmViewNKIPurchase(const masters::AccountViewChoice& s, PurchaseZoom zoom, QWidget* parent = nullptr);
};

// Opens a new view (a window of the main window) for the Menu arguments.
frmViewNKIPurchase* showPurchaseView(const masters::AccountViewChoice& s, PurchaseZoom zoom);
// The form table's launcher: Menu(indvSele, indv, dateSele, sDate, eDate, viewType).
void openPurchaseViewCall(const shell::FormCall& call, PurchaseZoom zoom);

}  // namespace kd::schemes::nsckvp
