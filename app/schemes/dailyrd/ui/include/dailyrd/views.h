#pragma once
// The Daily RD views: the accounts with their forced opening balance and
// stored balance, and the accounts' ledger (opening balance, deposits,
// withdrawals and closing balance of all time or of one financial year).
// They only read.

#include <ui/browseview.h>

#include <cstdint>

class QWidget;

namespace kd::schemes::dailyrd {

inline constexpr const char* kDlyRDAccountForm = "frmDlyRDNewAccount";
inline constexpr const char* kDlyRDBalanceForm = "frmDlyRDEditBal";
inline constexpr const char* kDlyRDAcntLedgerForm = "frmVDlyRDAcntLdgr";

// The accounts summary: one row per account of the open agency, narrowed
// by family, subscriber within it and a range of start dates (either side
// may be blank). Zoom opens the account form, "Edit Bal." the forced
// opening balance form, each by Menu(id); the list is read again after.
ui::BrowseDesc dlyRDAccountViewDesc();
ui::BrowseWindow* newDlyRDAccountView(QWidget* parent = nullptr);

// The accounts' ledger: each account of the open agency with its opening
// balance, the deposits and withdrawals of the period and its closing
// balance, totalled under the list; narrowed by family and subscriber
// within it. The period is all time (from each account's forced opening
// balance to the last day any transaction is dated) or, with "Financial
// Year Wise" ticked, one financial year stepped by "<" and ">". Zoom opens
// the account's own ledger by Menu(id); the list is read again after.
ui::BrowseWindow* newDlyRDLedgerView(QWidget* parent = nullptr);

inline constexpr const char* kDlyRDExtraDepoForm = "frmDlyRDExtraDepo";
inline constexpr const char* kDlyRDWdrlForm = "frmDlyRDWdrl";

// One account's ledger between two dates (both included; at first its
// transactions' own first and last days, or its start to today): each
// transaction, deposits and withdrawals each hidden by unticking, with the
// period's opening balance, the totals counted from it and the closing
// balance. With the forced opening balance strictly inside the period a
// "****" line shows it before the first transaction it counts; rows before
// it are listed, not counted. Zoom opens an ad-hoc deposit or a withdrawal
// in its form by Menu(account, transaction), never a regular deposit.
ui::BrowseWindow* newDlyRDAcntLedgerView(std::int32_t idNo, QWidget* parent = nullptr);

}  // namespace kd::schemes::dailyrd
