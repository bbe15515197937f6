#pragma once
// Transaction postings of the Daily RD, standing-instruction, SELF and SB
// entry forms: each form's OK and Delete share these.
//
// Every posting is one write transaction with all it writes, nested in the
// caller's when a form makes several calls for one OK, so a failure midway
// leaves nothing. New numbers are drawn inside it (rules_ids.h) and handed
// back, so no form has to find its row again by maximum. A posting on an
// account that does not exist raises dao::Error; nothing here changes a
// table's design.

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::data::rules {

// ---- Daily RD ----------------------------------------------------------------
// Acnt_Bal moves only by rows dated after the account's ForceOB_Date (the
// forced opening balance already holds the rest), on apply and undo alike.

// Pays the row `tranId` names (a due row or an earlier extra deposit, re-posted
// with the new date and amount) or, when none has that number, adds an extra
// deposit. Returns the row's number. A deposit dated after the account's
// End_Date is refused: dao::Error with kDlyRDEndDateRefusal, nothing written.
std::int32_t DlyRDDepoApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                            const std::string& remark, dao::Database& db = gdbPos);
// A withdrawal: re-posts the row or adds one of type 5. Returns its number.
std::int32_t DlyRDWdrlApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                            const std::string& remark, dao::Database& db = gdbPos);
// A paid due row goes back to unpaid (kept); an extra deposit or a withdrawal
// is deleted. A missing row raises dao::Error.
void DlyRDDepoUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db = gdbPos);
void DlyRDWdrlUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db = gdbPos);

inline constexpr const char* kDlyRDEndDateRefusal =
    "Account Ending Date is less than Current Deposit Date...!!!..Plz enter correct date";

// ---- standing-instruction allocations ----------------------------------------
// A child row belongs to the transaction named by its scheme (1 SB, 10 SELF)
// and number together: SB and SELF number their transactions apart.

struct SISChild {
    std::int32_t schmIdNo = 0;  // SB_IdNo for SB, Indv_Sno for SELF
    std::int32_t tranIdNo = 0;
    std::int32_t sisNo = 0;
    std::int32_t sisIdNo = 0;
    std::uint8_t scheme = 0;
    std::string sisCrDr;  // "DEPOSIT" / "WITHDRAWAL"
    dao::Currency tranAmount;
    dao::Date tranDate;
    dao::Date dueDate;
};

// Writes the allocation, or updates the one of that transaction and due date
// (amount and date only). In group mode Agnt_Sno is the agency's.
void SISChildApply(const SISChild& child, const AgencyRules& agency, dao::Database& db = gdbPos);
// Reopens (IsDeposited false) every due the transaction's allocations point
// to and deletes those allocations. Returns how many were removed.
int SISChildUndo(std::uint8_t scheme, std::int32_t tranIdNo, dao::Database& db = gdbPos);

// The marking rule shared with the SB and SELF forms: sets IsDeposited of the
// due (relationship, line, scheme, due date). Returns the rows changed.
int MarkSISDue(std::int32_t sisNo, std::int32_t sisIdNo, std::uint8_t accountType, dao::Date dueDate,
               bool deposited, dao::Database& db = gdbPos);

// ---- SELF --------------------------------------------------------------------

// SELFTRAN's largest number plus one, 1 for none; inside the save's write
// transaction only (std::logic_error otherwise), as rules_ids.h.
std::int32_t NextSelfTranId(dao::Database& db = gdbPos);

struct SelfTran {
    std::int32_t sisNo = 0;
    std::int32_t tranIdNo = 0;  // 0 (or unknown) for a new row
    std::int32_t indvSno = 0;
    std::int32_t agntSno = 0;
    std::uint8_t tranType = 0;  // 1 receipt, 5 payment
    dao::Date tranDate;
    dao::Currency tranAmount;
    std::uint8_t depoBy = 0;
    dao::Date chkDate;
    std::string chkNo;
    std::string chkBank;
    std::int16_t brncSno = 0;
};
// Adds or rewrites the row; returns its number.
std::int32_t SelfTranApply(const SelfTran& tran, dao::Database& db = gdbPos);

// ---- SB ----------------------------------------------------------------------

struct SBTran {
    std::int32_t sbIdNo = 0;
    std::int32_t tranIdNo = 0;  // 0 (or unknown) for a new row
    std::uint8_t tranType = 0;  // 1 deposit, 5 withdrawal
    dao::Date tranDate;
    dao::Currency tranAmt;
    dao::Date chkDate;
    std::string chkNo;
    std::string chkBank;
    std::int32_t bankSno = 0;
};
// Adds or rewrites the row, then has the account's interest rebuilt from the
// earlier of its old and new dates, all in one write transaction. Returns the
// row's number. Raises dao::Error for an unknown account and
// std::logic_error when no interest engine is joined (setSBQuarterRebuild).
std::int32_t SBTranApply(const SBTran& tran, dao::Database& db = gdbPos);

// The SB interest engine lives in a scheme library above this one; it joins
// itself here.
using SBQuarterRebuildFn = std::function<void(std::int32_t sbId, dao::Date from, dao::Database& db)>;
void setSBQuarterRebuild(SBQuarterRebuildFn rebuild);
bool hasSBQuarterRebuild();

}  // namespace kd::data::rules
