#pragma once
// Keeping the client masters consistent when an individual is added, moved,
// saved or deleted: its addresses, its family's member count (and the removal
// of a family that lost its last member), its member number, the sex code and
// the stale row of the open view after a deletion. Boxes are titled
// "KALVO DUNET"; database errors reach the caller.

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::ui {

// Deletes an individual (on the caller's INDIVIDUAL table recordset) with
// its addresses and lowers its family's count. `familyCode` receives the
// row's family. False, with nothing changed, when policies are recorded for it.
bool DeleteIndividual(std::int32_t indvCode, std::int32_t& familyCode, std::int32_t prevFamilyCode,
                      dao::Recordset& individuals);

// Saves (adds, changes or, when all four lines are empty, deletes) the
// permanent address of an individual.
void SaveIndvPermAddress(std::int32_t indvCode, const std::string& add1, const std::string& add2,
                         const std::string& add3, const std::string& add4, const std::string& phoneO,
                         const std::string& phoneR);

namespace modComnNscL {

bool DeleteIndvOldAddresses(std::int32_t indvCode);
void DeleteIndvPermAddress(std::int32_t indvCode);
// mode 1: a member added; 2: saved, maybe moved from prevFamily; 3: removed
// (a family left with no member is offered for deletion).
void UpdFmlyMemberCount(std::uint8_t mode, const dao::Variant& familyCode, const dao::Variant& prevFamilyCode);
// The member number the next member of the family gets; the recordset keeps
// its index and row.
std::int16_t CountFmlyMembers(std::int32_t familyCode, dao::Recordset& individuals);
bool CheckSexCode(const std::string& sexCode);
// After a deletion: clears the saved row of open-view entry `entry` (in the
// list's buffer) and the deleted flag.
void ResetViewAfterDelete(std::int16_t entry);

}  // namespace modComnNscL
}  // namespace kd::ui
