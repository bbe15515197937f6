#pragma once
// A standing-instruction relationship: MIS interest pays RD instalments and
// an SB or SELF account takes the difference. Saving one writes a SISMaster
// row per account and a SISTran due per account and month, in one write
// transaction. (Reopening and marking a due is the postings' rule:
// schemes/sis_postings.h, MarkSISDue.)

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::sis {

inline constexpr const char* kDeposit = "DEPOSIT";        // money into the pool from the account
inline constexpr const char* kWithdrawal = "WITHDRAWAL";  // money out of the pool into the account
inline constexpr const char* kConfirmed = "CONFIRMED";
inline constexpr const char* kUnconfirmed = "UNCONFIRMED";

// One account of the relationship as the form's work table holds it.
struct SISWorkRow {
    std::uint8_t accountType = 0;  // 8 MIS, 5 RD, 1 SB, 10 SELF
    std::string accountIdNo;
    dao::Currency amtRecvd;    // received from the account each month
    dao::Currency amtDeposit;  // paid into it each month
    std::string openDate;      // "dd/mm"
    std::int16_t brncSno = 0;
    std::int32_t individualSNo = 0;
};

struct SISHeader {
    std::int32_t sisNo = 0;
    dao::Date defnDt;
    dao::Date effFromDt;
    dao::Date effUptoDt;
};

struct SISDirection {
    std::string crDr;
    dao::Currency amount;
};
// MIS always pays in, RD always takes out; SB and SELF take out when they
// have an amount to receive, else pay in.
SISDirection SISDirectionOf(std::uint8_t accountType, dao::Currency amtRecvd, dao::Currency amtDeposit);
// Only an SB or SELF account that receives an excess waits for confirmation.
std::string SISConfirmationOf(std::uint8_t accountType, const std::string& crDr);

// First and last due of one account: the first is its start S when later
// than the effective-from F, else F a month on; the last has S's day in U's
// month, or the month before when S's day is past U's (short months keep
// their last day). A first due after the last means the account gets no dues.
struct SISDueRange {
    dao::Date first;
    dao::Date last;
};
SISDueRange GetDueDateRange(dao::Date accountStart, dao::Date effFrom, dao::Date effUpto);
// Every due from first to last, a month apart, each step from the previous
// due (a day cut short by February stays short).
std::vector<dao::Date> SISDueDates(dao::Date accountStart, dao::Date effFrom, dao::Date effUpto);

// The "dd/mm" text of the work table as a date in `year`; nullopt when it
// names no such day.
std::optional<dao::Date> SISStartDate(const std::string& dayMonth, int year);

// Next free SISIdNo over all relationships; inside the save's write
// transaction only (std::logic_error otherwise).
std::int32_t GetMaxSISId(dao::Database& db = kd::gdbPos);

// Whether an MIS or RD account is still engaged: its relationship's last due
// falls after `date`. SB and SELF accounts serve any number of relationships.
bool InExistingRelationship(std::uint8_t accountType, const std::string& accountNo, dao::Date date,
                            dao::Database& db = kd::gdbPos);
// The refusal the form shows for such an account.
std::string ExistingRelationshipMessage(std::uint8_t accountType);

// Saves the relationship (one SISMaster row per work row, numbered from
// GetMaxSISId) and its dues, all or nothing; start days take `year` (the
// machine's current year on the form), all for `agency`. Returns the SISIdNo
// numbers written.
std::vector<std::int32_t> SaveSISMaster(const SISHeader& header, const std::vector<SISWorkRow>& rows, int year,
                                        const AgencyRules& agency, dao::Database& db = kd::gdbPos);

// Writes the dues of relationship `sisNo` for every SISMaster row it has.
void CreateSISTranDues(std::int32_t sisNo, dao::Date effFrom, dao::Date effUpto, const AgencyRules& agency,
                       dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::sis
