#pragma once
// The SB views (Views > SB): the accounts with their stored balance and
// last balance edit, and the ledger (the accounts with the balance their
// transactions add up to, then one account's transactions). They only read;
// Zoom opens the entry form by name and the list is read again after it.

#include <ui/browseview.h>

class QWidget;

namespace kd::schemes::sb {

inline constexpr const char* kSbAccountForm = "frmSBAcnt";
inline constexpr const char* kSbTranForm = "frmSBtran";

ui::BrowseDesc sbAccountViewDesc();
ui::BrowseDesc sbLedgerViewDesc();

ui::BrowseWindow* newSBAccountView(QWidget* parent = nullptr);
ui::BrowseWindow* newSBLedgerView(QWidget* parent = nullptr);

}  // namespace kd::schemes::sb
