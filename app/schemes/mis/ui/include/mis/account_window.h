#pragma once
// The window every MIS account operation (pass, interest withdrawal,
// closing, branch transfer) is done in: the kit's window over the MIS
// accounts (MIS_Main), the agent's own alone in group mode. Each operation
// gives its own columns, filters and posting.

#include <ui/accountwindow.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::mis {

using MISAccountWindow = ui::SchemeAccountWindowOf<data::rules::SchemeCode::MIS>;

}  // namespace kd::schemes::mis
