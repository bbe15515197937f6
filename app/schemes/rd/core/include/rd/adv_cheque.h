#pragma once
// Advance (post-dated) cheques of an RD account, table RDAdvChq: the register
// that saves a run of cheques, changes one and deletes some. The deposit
// windows read the table and mark a cheque used (clsRDDeposit); here nothing
// of a used cheque is changed or deleted. Each run, change and delete is one
// write transaction; messages come after it.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// The account the cheques pay, as the list shows it.
struct AdvChqAccount {
    std::int32_t rdId = 0;
    std::int16_t brncSno = 0;
    std::string acntNo, holder;
    dao::Currency deno;
    dao::Date fup, open;
    int extnYrs = 0, denoCnt = 0;
    std::int32_t status = 0;  // data::rules::AcntStatus
    // Instalments still due until maturity: the five-year term and every
    // year of extension, less the instalments paid.
    int instalmentsLeft() const { return 60 + 12 * extnYrs - denoCnt; }
};

std::optional<AdvChqAccount> LoadAdvChqAccount(dao::Database& db, std::int32_t rdId);

// Why the account takes no advance cheques: closed, transferred or expired,
// it takes no instalment they could pay. Empty when it takes them.
std::string AdvChqAccountRefusal(const AdvChqAccount& account);

// The amounts a cheque of a run of `count` may carry: item k (from 1) pays k
// instalments less their advance rebate; k stops where k x count passes
// `allowed`. No count: the instalment alone.
std::vector<dao::Currency> AdvChqAmountChoices(const AdvChqAccount& account, int count, int allowed);

struct AdvChqRun {
    std::string bank;
    int count = 0;             // N cheques
    int monthsPerCheque = 0;   // k instalments each; 0: no amount chosen
    dao::Currency amount;
    std::int32_t firstNo = 0;  // consecutive numbers from here
    dao::Date received, periodFrom, firstChequeDate;
};

// The first reason the run cannot be saved, in the register's order of
// checks; empty when it can.
std::string AdvChqRunRefusal(const AdvChqRun& run);

struct AdvChqRunOutcome {
    std::vector<std::int32_t> saved;    // cheque numbers written
    std::vector<std::string> skipped;   // one message per cheque left out
};

// Saves the run in one write transaction. A cheque whose number is already
// recorded for the bank, or whose due date the account already has a cheque
// for, is left out (its message in `skipped`); the others keep their places
// in the run. The last cheque of the run, when saved, is the account's
// Exhaust cheque; any earlier Exhaust mark of the account is cleared once a
// cheque is saved. A refused run (see AdvChqRunRefusal) writes nothing; an
// account found closed inside the write (AdvChqAccountRefusal) throws
// RDPostingRefused, nothing written.
AdvChqRunOutcome SaveAdvChqRun(dao::Database& db, const AdvChqAccount& account, const AdvChqRun& run);

struct AdvChqChange {
    dao::Date received;
    std::string bank;
    dao::Currency amount;
    std::int32_t chequeNo = 0;
    dao::Date periodFrom, periodTo, chequeDate;
    bool returned = false;
    dao::Date returnDate;
};

// Changes cheque `chequeNo` of the account; a cheque that paid a deposit is
// refused ("You Can't Update Deposit Cheque"). Returns the refusal or empty.
std::string UpdateAdvCheque(dao::Database& db, std::int32_t rdId, std::int32_t chequeNo, const AdvChqChange& change);

// Deletes the account's cheques numbered firstNo .. firstNo + count - 1 in
// one write transaction. When any of them paid a deposit nothing is deleted
// and the refusal names it.
std::string DeleteAdvCheques(dao::Database& db, std::int32_t rdId, std::int32_t firstNo, int count);

}  // namespace kd::schemes::rd
