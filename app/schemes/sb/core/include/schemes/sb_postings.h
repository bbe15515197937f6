#pragma once
// Transaction postings of the SB entry form: its OK and Delete share these.
//
// Every posting is one write transaction with all it writes, nested in the
// caller's when a form makes several calls for one OK, so a failure midway
// leaves nothing. New numbers are drawn inside it and handed back, so no form
// has to find its row again by maximum. A posting on an account that does not
// exist raises dao::Error.
//
// The refusals are read before the posting's transaction opens (the form
// tells them and writes nothing); the posting itself does not repeat them.

#include <schemes/sb_ledger.h>
#include <schemes/sb_records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::sb {

class SBInterestRun;

struct SBTran {
    std::int32_t sbIdNo = 0;
    std::int32_t tranIdNo = 0;  // 0 (or unknown) for a new row
    std::uint8_t tranType = 0;  // 1 deposit, 5 withdrawal
    dao::Date tranDate;
    dao::Currency tranAmt;
    std::uint8_t depoBy = 2;    // Depo_By (GENE_HELP type 19): 2 cash, 3 cheque, 4 draft, 5 pay order
    dao::Date chkDate;
    std::string chkNo;
    std::string chkBank;
    std::int32_t bankSno = 0;
};

// Adds or rewrites the row (its deposit mode and instrument with it), then
// rebuilds the account's quarters from the earlier of its old and new dates
// (CalcSBQtrInt), all in one write transaction. Returns the row's number.
// Raises dao::Error for an unknown account.
std::int32_t SBTranApply(const SBTran& tran, dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);
// The same inside a run of postings on `run`'s file (a standing-instruction
// run): the quarters rebuilt by the run, its rates read once for all. The
// caller has found the account in its open transaction, which the posting
// joins without one of its own (a failure rolls the caller's back); an
// unknown account still raises dao::Error, from the rebuild. `around`, what
// the balance check of this same new row counted just before, spares the
// rebuild reading the account's rows again; one for another account or day
// is not used.
std::int32_t SBTranApply(const SBTran& tran, SBInterestRun& run, const SBRowsAround* around = nullptr);

// Why account `sbId` takes no deposit or withdrawal: "Invalid Account" when
// it is not stored, "Status is :" and its status when it is not Normal; ""
// when it takes them.
std::string SBAccountRefusal(std::int32_t sbId, dao::Database& db = kd::gdbPos);
// The same for the account as the caller has just read it.
std::string SBAccountRefusal(const SBAccount& account);

// Why `tran` (a deposit or withdrawal, new or a change of a stored one) may
// not be posted; "" when it may. In this order: the account gone ("Invalid
// Account") or not Normal ("Status is :" and its status), no date or one
// before the start ("Invalid Transaction Date"), no amount, no deposit mode,
// a stored row that is not the account's deposit or withdrawal, a date after
// today, a date (old or new) on or before the balance edit, an instrument
// without its number, date or bank, and a change that takes the balance of
// any day below 0 (the ledger: the balance edit, then the rows after it).
std::string SBTranRefusal(const SBTran& tran, dao::Database& db = kd::gdbPos);
// The last check of SBTranRefusal alone, for postings made elsewhere (the
// account form's opening deposit): "" unless `tran` takes the balance of a
// day of the ledger below 0, and lower than it stood. A row dated on or
// before the balance edit is not on the ledger and changes nothing there.
std::string SBTranBalanceRefusal(const SBTran& tran, dao::Database& db = kd::gdbPos);
// The same for `tran` of `account`, as the caller has just read it.
// With `around`, the check of a new row fills it as it reads the ledger
// (left empty, sbId 0, when it reads none) for SBTranApply to hand on.
std::string SBTranBalanceRefusal(const SBTran& tran, const SBAccount& account, dao::Database& db = kd::gdbPos,
                                 SBRowsAround* around = nullptr);
// The account `sbId` as a run reads it, its reading kept prepared for the
// run's next accounts; false, and `out` untouched, when there is none. The
// run's balance check of the account just found reads its row no more: the
// row must not be written in between but by the run's own postings.
bool SBAccountFind(SBInterestRun& run, std::int32_t sbId, SBAccount& out);
// The same inside a run, its ledger reading kept prepared for the run's next accounts.
std::string SBTranBalanceRefusal(const SBTran& tran, const SBAccount& account, SBInterestRun& run,
                                 SBRowsAround* around = nullptr);
// The same for taking back the stored deposit or withdrawal `tranId` of
// account `sbId`: "Invalid Delete.." when the row is gone.
std::string SBTranDeleteRefusal(std::int32_t sbId, std::int32_t tranId, dao::Database& db = kd::gdbPos);

// Deletes the row and rebuilds the account's quarters from its date, in one
// write transaction. Raises dao::Error "Invalid Delete.." when the row is
// not the account's.
void SBTranDelete(std::int32_t sbId, std::int32_t tranId, dao::Database& db = kd::gdbPos,
                  dao::Database& rates = kd::gdbRates);

}  // namespace kd::schemes::sb
