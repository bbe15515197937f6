#pragma once
// A SELF transaction of a subscriber: his SELF relationships, the stored
// transaction, the checks before a save, and the save and delete, each one
// write transaction with the transaction's allocations to the SELF dues.

#include <schemes/sis_dues.h>
#include <schemes/sis_postings.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::sis {

// The SELF row (account type 10) of a relationship.
struct SelfRelationship {
    std::int32_t sisNo = 0;
    std::int32_t sisIdNo = 0;
    std::int32_t indvSno = 0;
    dao::Date defined;
    dao::Date effFrom;
    dao::Date effUpto;
    std::string acntNo;  // the SELF account the dues stand on
    std::string crDr;    // "DEPOSIT" / "WITHDRAWAL"
};

// The SELF rows of subscriber `indvSno` (every subscriber's when 0 or
// less), in group mode only the agency's; by relationship number.
std::vector<SelfRelationship> SelfRelationships(std::int32_t indvSno, const AgencyRules& agency,
                                                dao::Database& db = kd::gdbPos);
std::optional<SelfRelationship> FindSelfRelationship(std::int32_t sisNo, dao::Database& db = kd::gdbPos);

std::optional<SelfTran> FindSelfTran(std::int32_t tranIdNo, dao::Database& db = kd::gdbPos);
// The newest SELF transaction's number (0 for none): only it may be changed or deleted.
std::int32_t NewestSelfTranId(dao::Database& db = kd::gdbPos);

// Money changes hands on a day that has come (the program's clock): a later
// one is a typing slip.
inline constexpr const char* kSelfTranDateAhead = "Tran. Date can't be after today";

// The first reason the transaction may not be saved, as said to the user;
// nullopt when it may. `cap` is what the listed dues still lack together.
std::optional<std::string> SelfTranRefusal(const std::optional<SelfRelationship>& relationship,
                                           std::optional<dao::Date> tranDate, dao::Currency amount, int depoBy,
                                           dao::Currency cap);

// Writes the SELFTRAN row (a new number drawn inside, or `tran.tranIdNo`
// rewritten) and replaces its allocations by the lines' shares, marking the
// dues they pay in full. One write transaction; returns the number. A date
// after today takes it all back there (data::AccountWriteRefused,
// kSelfTranDateAhead), whatever the window checked before.
std::int32_t SaveSelfTran(const SelfTran& tran, const std::vector<SISDueLine>& lines,
                          const AgencyRules& agency, dao::Database& db = kd::gdbPos);

// Deletes the SELFTRAN row and its allocations, reopening the dues they
// paid. One write transaction; false when the row is gone.
bool DeleteSelfTran(std::int32_t tranIdNo, dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::sis
