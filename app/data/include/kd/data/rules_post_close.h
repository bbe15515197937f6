#pragma once
// Closure postings of the fixed-term schemes: the closing (or encashment)
// form's OK writes the closing date, the amount paid and the new status on
// the account's row; its Delete puts the row back.
//
// Each posting is one write transaction with all it writes, nested in the
// caller's when a form makes several calls for one OK, so a failure midway
// leaves nothing. A posting on an account that does not exist raises
// dao::Error. Nothing here changes a table's design.
//
// Undo gives an account back the status it had before closing, derived from
// the row: 0 (not passed) when it has no pass date, else 1 (normal).
// Certificates have no pass date and go back to open (1), or to transferred
// (2) when they were moved to another branch before being paid out.

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <kit/services.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::data::rules {

// The status a closure on `closing` gives an account maturing on `maturity`.
// An MIS or SCSS account is due on its maturity date (the day before the
// term's anniversary; an extended SCSS account's extended one) and closing
// on it is Matured. The death case (where the scheme has one) is Expired
// whatever the dates. PPF is not among them: its own rule (PPFMaturedOn)
// makes the last day of the term a day before maturity.
enum class ClosureKind { Certificate, FD, MIS, SCSS, RD };
std::int16_t ClosureStatus(ClosureKind kind, dao::Date closing, dao::Date maturity, bool death);

// Matured, Prematured or Expired: an account a closing form has closed.
bool IsClosedStatus(std::int16_t status);
// Why an account of `status` cannot be closed ("" when it can: it is
// running), so a closed account is never posted twice.
std::string ClosingRefusal(std::int16_t status);
// Why an account of `status` has no closing to take back ("" when it has).
std::string ClosingUndoRefusal(std::int16_t status);

// PPF's first maturity: the 31 March ending the fifteenth complete financial
// year after the one `passDate` falls in.
dao::Date PPFFirstMaturity(dao::Date passDate);
// Whether a closure on `day` is at maturity: from the 1 April after the first
// maturity, the fifteenth year being complete only when it has ended. The
// closing check, the status written and the credit all ask this.
bool PPFMaturedOn(dao::Date passDate, dao::Date day);
// The day the closure brings the PPF ledger up to, crediting the years it
// completes; the zero date when the closure completes none (a premature
// closure from 1 January to 31 March).
dao::Date PPFCloseCreditDate(dao::Date passDate, dao::Date closing);

// The encashment refuses a certificate already encashed, the PPF closure an
// account already closed, with dao::Error: read inside the posting, so two
// desks paying out the same account post it once. A change of an
// encashment takes the old one back first.
inline constexpr const char* kCertificateEncashed = "The certificate is already encashed.";
void NKIPrematApply(std::int32_t transSno, dao::Date closing, dao::Currency amount, dao::Database& db = gdbPos);
void NKIPrematUndo(std::int32_t transSno, dao::Database& db = gdbPos);
void PPFCloseApply(std::int32_t ppfId, dao::Date closing, dao::Currency amount, dao::Database& db = gdbPos);
void PPFCloseUndo(std::int32_t ppfId, dao::Database& db = gdbPos);
void FDWdrlApply(std::int32_t fdId, dao::Date closing, dao::Currency amount, bool death, dao::Database& db = gdbPos);
void FDWdrlUndo(std::int32_t fdId, dao::Database& db = gdbPos);
void MISMatApply(std::int32_t misId, dao::Date closing, dao::Currency amount, bool death, dao::Database& db = gdbPos);
void MISMatUndo(std::int32_t misId, dao::Database& db = gdbPos);
void SCSSMatApply(std::int32_t scssId, dao::Date closing, dao::Currency amount, bool death,
                  dao::Database& db = gdbPos);
void SCSSMatUndo(std::int32_t scssId, dao::Database& db = gdbPos);
void RDMatApply(std::int32_t rdId, dao::Date closing, dao::Currency amount, dao::Database& db = gdbPos);
void RDMatUndo(std::int32_t rdId, dao::Database& db = gdbPos);

// The PPF ledger engine lives in a scheme library above this one. On a
// closure it brings the account's financial-year rows up to `creditDate`
// (an interest credit of amount 0), inside the closure's transaction; then,
// on every closure, it ends the ledger at the closing date: the year-end
// interest its running year was given ahead goes, for the amount paid
// already holds that year's interest up to the closing day. Until it is
// provided, a closure credits nothing.
struct PPFClosureCredit {
    virtual ~PPFClosureCredit() = default;
    virtual void credit(std::int32_t ppfId, dao::Date creditDate, dao::Database& db) = 0;
    virtual void endAt(std::int32_t ppfId, dao::Date closing, dao::Database& db) = 0;
};
kit::ServiceSlot<PPFClosureCredit>& ppfClosureCredit();

}  // namespace kd::data::rules
