#pragma once
// A view's Zoom into a scheme's entry form through the form table: the view
// names the form and the arguments of its Menu, so it needs no link to the
// package that builds the form. The view stays disabled while the form is
// open and reads its list again when the form is over (its ProcessOver).

#include <ui/browseview.h>

#include <dao/value.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::masters {

// The arguments of the form's Menu for the row's key.
using ZoomArgs = std::function<std::vector<dao::Variant>(const dao::Variant& key)>;

// Zoom into `form` by Menu with `args` of the key (the key alone as a 32-bit
// number when null). A form not registered yet is said ("This form is not
// yet available.", titled `caption`) and nothing opens.
std::function<bool(const dao::Variant& key, ui::BrowseZoomOver over)> zoomIntoForm(std::string form,
                                                                                   std::string caption,
                                                                                   ZoomArgs args = {});

// Opens `form` by Menu on `key` (as a 32-bit number) and leaves it: the view
// does not wait for it. A form not registered yet is said as zoomIntoForm
// says it; false when nothing opened.
bool openFormOnKey(const std::string& form, const std::string& caption, const dao::Variant& key);

}  // namespace kd::masters
