#pragma once
// The window every savings-account operation (transactions, branch
// transfer, maturity withdrawal) is done in: the kit's window over the SB
// accounts (SB_Main), the agent's own alone in group mode. Each operation
// gives its own columns, filters and posting.

#include <ui/accountwindow.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::sb {

using SBAccountWindow = ui::SchemeAccountWindowOf<data::rules::SchemeCode::SB>;

}  // namespace kd::schemes::sb
