#pragma once
// The SELF money views: what the agent still owes each client, and the
// SELF transactions recorded on each relationship.

#include <ui/browseview.h>

class QWidget;

namespace kd::schemes::sis {

inline constexpr const char* kSelfEntryForm = "frmSELFAcntEntry";

// Client by client: confirmed and unconfirmed SELF withdrawal dues, what
// was paid on them and the balance; a client's dues one by one as its detail.
ui::BrowseDesc selfClosingBalanceViewDesc();
// The SELF rows of relationships with SELF transactions and their net
// amount; a row's allocations as its detail, zooming into the entry form.
ui::BrowseDesc selfTranViewDesc();

ui::BrowseWindow* newSelfClosingBalanceView(QWidget* parent = nullptr);
ui::BrowseWindow* newSelfTranView(QWidget* parent = nullptr);

}  // namespace kd::schemes::sis
