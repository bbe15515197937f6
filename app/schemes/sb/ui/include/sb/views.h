#pragma once
// The SB views (Views > SB): the accounts with their stored balance and
// last balance edit, the ledger (the accounts with the balance their
// transactions add up to, then one account's transactions), the transferred and the matured
// accounts. They only read;
// Zoom opens the entry form by name and the list is read again after it.

#include <ui/browseview.h>

class QWidget;

namespace kd::schemes::sb {

inline constexpr const char* kSbAccountForm = "frmSBAcnt";
inline constexpr const char* kSbTranForm = "frmSBtran";
inline constexpr const char* kSbBalanceEditForm = "frmSBEditBal";
inline constexpr const char* kSbTransferForm = "frmSBBrncTran";
inline constexpr const char* kSbMaturityForm = "frmSBMatWdrl";

ui::BrowseDesc sbAccountViewDesc();
ui::BrowseDesc sbLedgerViewDesc();

ui::BrowseWindow* newSBAccountView(QWidget* parent = nullptr);
ui::BrowseWindow* newSBLedgerView(QWidget* parent = nullptr);
// The transferred accounts, one row per move, and the matured ones, each
// narrowed by family or subscriber (a subscriber chosen replaces the family).
ui::BrowseWindow* newSBBranchTransferView(QWidget* parent = nullptr);
ui::BrowseWindow* newSBMaturityView(QWidget* parent = nullptr);

}  // namespace kd::schemes::sb
