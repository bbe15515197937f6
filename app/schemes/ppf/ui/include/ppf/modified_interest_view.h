#pragma once
// The interest credits the user edited by hand, with each one's Recalculate
// switch: on, later recalculations offer the recalculated interest for the
// credit; off, its edited amount stays. Narrowed to an individual or an
// account number typed whole, the open agency's alone in group mode; the
// switch is the one thing the list changes, stored as it is ticked.

#include <ui/browseview.h>

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::ppf {

ui::BrowseDesc ppfModifiedInterestDesc();

class frmPPFModifiedInterest : public ui::BrowseWindow {
    Q_OBJECT
public:
    explicit frmPPFModifiedInterest(QWidget* parent = nullptr);
};

// The launcher of the form table: a new window each time.
void openPPFModifiedInterest(const shell::FormCall& call);

}  // namespace kd::schemes::ppf
