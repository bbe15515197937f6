#pragma once
// The window every RD account operation (closing, branch transfer,
// withdrawal, extension) is done in: the kit's account window over RD_Main,
// its subscribers the agency's clients. A window says what it lists and
// shows; the list, the filters and the flow between list and detail are the
// kit's.

#include <rd/form_parts.h>
#include <rd/records.h>
#include <ui/accountwindow.h>

#include <QString>

#include <cstdint>
#include <string>

namespace kd::schemes::rd {

using RDAccountListWindow = ui::AccountWindow;

// `d` over the RD accounts: the scheme and agency files, RD_Main by RD_IdNo,
// subscribers by Indv_Sno, the agent's own accounts alone in group mode.
ui::AccountWindowDesc rdAccountWindow(ui::AccountWindowDesc d);

// The posting named `what`; Delete runs `undo` (none: no undo) on the
// scheme file, named `undoWhat` when it fails.
ui::AccountPosting rdPosting(std::string what, std::string undoWhat = {},
                             void (*undo)(dao::Database&, std::int32_t) = nullptr);

// The RD lists' column of an account's status, by its name (a pop-up filter reads the name typed).
ui::AccountColumn rdStatusColumn();
// The denomination to the paisa ("500.00").
ui::AccountColumn rdDenoColumn();
// The years the account has been extended by.
ui::AccountColumn rdExtnColumn();
// A date column of the list: dd/mm/yyyy, blank for none.
ui::AccountColumn rdDateColumn(std::string expr, std::string alias, std::string heading);

// The summary the term windows share: account and card number, start and
// maturity dates, denomination and maturity value; the date and amount
// boxes under the names each window gives them.
ui::FormDesc rdTermSummary(const char* startDate, const char* matDate, const char* deno, const char* matAmt);

}  // namespace kd::schemes::rd
