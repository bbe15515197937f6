#pragma once
// The agency (client) file's upgrade steps, callable one by one. Each works
// inside the caller's transaction, writes its progress through `say` and
// throws when it cannot be done. An empty progress text gives the status
// line back its standing text.

#include <dao/dao.h>

#include <functional>
#include <string>

namespace kd::upgrade {

using ClientSay = std::function<void(const std::string&)>;

}  // namespace kd::upgrade

namespace kd::upgrade::modLic_Conv {

void UpgradeIndividualFields(dao::Database& agent, const ClientSay& say);
void UpgradeFamilyFields(dao::Database& agent, const ClientSay& say);
void ConvertIndividualTable(dao::Database& agent, const ClientSay& say);
void ConvertChildTable(dao::Database& agent, const ClientSay& say);
void ConvertIndvPaddTable(dao::Database& agent, const ClientSay& say);
void ConvertDespatchTable(dao::Database& agent, const ClientSay& say);
// Links the agency file's FAMILY into the scheme file of the same number
// when the scheme file has no table of that name.
void LinkFamilyTable(dao::Database& pos, dao::Database& agent);

}  // namespace kd::upgrade::modLic_Conv

namespace kd::upgrade::modLic2Indx {

// The described indexes of FAMILY that the stored table lacks.
void ReindexFamily(dao::Database& agent);

}  // namespace kd::upgrade::modLic2Indx
