#pragma once
// The window every RD account operation (closing, branch transfer,
// withdrawal, extension) is done in: the kit's account window over RD_Main,
// its subscribers the agency's clients. A window says what it lists and
// shows; the list, the filters and the flow between list and detail are the
// kit's.

#include <rd/form_parts.h>
#include <ui/accountwindow.h>

#include <QString>

namespace kd::rd {

using RDAccountListWindow = ui::AccountWindow;

// `d` over the RD accounts: the scheme and agency files, RD_Main by RD_IdNo,
// subscribers by Indv_Sno, the agent's own accounts alone in group mode.
ui::AccountWindowDesc rdAccountWindow(ui::AccountWindowDesc d);

// The RD lists' column of an account's status, by its name.
ui::AccountColumn rdStatusColumn();

}  // namespace kd::rd
