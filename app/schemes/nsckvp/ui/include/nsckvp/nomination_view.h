#pragma once
// The nomination view: the nominees recorded for NSC/KVP purchases, one line
// per nominee, the nominees of one purchase under one serial number; for
// every holder, one holder, one holder's purchases bought within a range of
// dates, or one purchase of a holder. Zoom opens the purchase form on the
// line's purchase with its OK, Nominee and Guardian buttons off.

#include <nsckvp/purchase_view.h>

#include <ui/browseview.h>

#ifndef Q_MOC_RUN
#include <dao/value.h>
#endif

#include <cstdint>

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::nsckvp {

// What the view lists. A purchase given with a holder takes no date range;
// a range without a holder lists every holder's purchases bought in it.
struct NominationChoice {
    bool holderChosen = false;
    std::int32_t holder = 0;    // Indv_Sno
    std::int32_t transSno = 0;  // one purchase of the holder, 0: all of them
    bool dated = false;
    dao::Date from, upto;       // purchase dates, both days counting whole
};

ui::BrowseDesc nominationViewDesc(const NominationChoice& s, PurchaseZoom zoom);

class frmViewNKINomination : public ui::BrowseWindow {
    Q_OBJECT
public:
    frmViewNKINomination(const NominationChoice& s, PurchaseZoom zoom, QWidget* parent = nullptr);
};

// Opens a new view (a window of the main window); an empty list says so.
frmViewNKINomination* showNominationView(const NominationChoice& s, PurchaseZoom zoom);
// The form table's launcher: Menu(indvSele, indv, transac, dateSele, sDate, eDate).
void openNominationViewCall(const shell::FormCall& call, PurchaseZoom zoom);

}  // namespace kd::schemes::nsckvp
