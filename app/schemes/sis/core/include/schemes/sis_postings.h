#pragma once
// Postings of the standing instructions: a transaction's allocations to the
// relationship's dues, the marking of those dues, the SELF account's rows,
// and the dues an MIS or SCSS interest drawing covers.
//
// Every posting is one write transaction with all it writes, nested in the
// caller's when a form makes several calls for one OK, so a failure midway
// leaves nothing. New numbers are drawn inside it and handed back.

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <string>

namespace kd::schemes::sis {

// ---- allocations -----------------------------------------------------------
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

    // Its row of SISTRAN_CHILD; the amount and date are all a posting again rewrites.
    static const dao::RowMap<SISChild>& rowMap();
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

    // Its row of SELFTRAN; the number, holder, instruction and agency are
    // written when the row is added only.
    static const dao::RowMap<SelfTran>& rowMap();
};
// Adds or rewrites the row; returns its number.
std::int32_t SelfTranApply(const SelfTran& tran, dao::Database& db = gdbPos);


// The standing-instruction dues of account `acntNo` of `scheme` (MIS or
// SCSS) after `after` (zero: from the first) up to `upto` go deposited (`on`)
// or back; for MIS the SB and SELF lines of its relationships are confirmed
// (or unconfirmed) with them.
void MarkDrawingDues(std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on,
                     dao::Database& db);

// Joins MarkDrawingDues to the interest drawings (kd/data/rules_post_interest.h).
void installSISDueMarking();

}  // namespace kd::schemes::sis
