#pragma once
// The rewriting of PPF data: every account's ledger rebuilt from its own
// transactions. The transactions are first copied into PPF_TranBackUp; then
// each account goes back to its first year holding only its opening
// deposit, and its deposits, loans, repayments, loan-interest payments and
// withdrawals are posted again through the engine in date order, so the
// engine makes the years, the ceiling splits, the made-good default years
// and the interest credits anew. The whole run is one write transaction: a
// failure anywhere leaves the file as it was, backup table included.

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>

namespace kd::schemes::ppf {

// The layout of PPF_TranBackUp: PPF_Tran's columns, no index.
const data::TableDesc& PPFTranBackupTable();

// Makes PPF_TranBackUp anew and copies into it every PPF_Tran row except
// each account's first one (its lowest Tran_Idno), Tran_Amt holding the
// whole amount (with NonIntBar_Amt) and Tran_Idno the old number. Joins the
// caller's write transaction and refuses to run without one.
void BackupPPFTran(dao::Database& db = kd::gdbPos);

// Where a run stands, for the rewriting window's bar and caption: the
// posting about to be made, and how many of all there are came before it.
struct PPFRewriteStep {
    std::int32_t ppfId = 0;
    dao::Date date;
    int done = 0;
    int total = 0;
};
// Called inside the transaction: it shows, it never asks.
using PPFRewriteProgress = std::function<void(const PPFRewriteStep&)>;

// Rebuilds every account that has a financial year; in group mode only the
// agency's own, and another agency's rows keep even their numbers. What
// stays in PPF_Tran as it was (outside group mode renumbered from 1 in
// account and number order): each account's first row, dishonoured rows,
// miscellaneous entries and maturity or interest withdrawals. Interest
// credits and loan-interest deductions are the engine's to make again; a
// credit the user edited keeps the amount chosen, and its marks, and a year
// keeps its miscellaneous totals and a forced closing balance.
// Accounts without years are left alone. No account changes nothing.
void RewritePPFData(dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates,
                    const PPFRewriteProgress& progress = {}, const AgencyRules& agency = currentAgencyRules());

}  // namespace kd::schemes::ppf
