#pragma once
// The window every SCSS account operation (pass, extension, interest
// withdrawal, closing, branch transfer) is done in: the kit's window over the
// SCSS accounts (SCSS_MAIN), the agent's own alone in group mode. Each
// operation gives its own columns, filters and posting.

#include <ui/accountwindow.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::scss {

using SCSSAccountWindow = ui::SchemeAccountWindowOf<data::rules::SchemeCode::SCSS>;

}  // namespace kd::schemes::scss
