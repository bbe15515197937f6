#pragma once
// The agency's authority per scheme: one AgentMaster row per agency in the
// common file, one set of columns per scheme prefix. Scheme modes are the
// scheme codes the agency form's buttons pass (2 SAS, 3 KVP, 5 RD, 6 PPF,
// 7 FD, 8 MIS).

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <kd/data/record.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::masters {

struct AgentSchemeValues {
    std::optional<dao::Date> since, renewal;
    std::string authority, certificate;
    std::int16_t city = -1;    // -1: no choice, the stored column stays
    std::int16_t branch = -1;
    std::optional<dao::Currency> aslassLimit;  // RD only
    std::int16_t agntSno = 0;  // the agency whose row it is (the record's key)
};

// The columns of one scheme prefix ("NSC", "RD", ...) of an AgentMaster row;
// RD rows also carry the ASLASS limit.
dao::RowMap<AgentSchemeValues> agentMasterRowMap(const std::string& prefix);

// The AgentMaster row of an agency seen through one prefix's columns, found
// by the agency's number: a row added through one prefix leaves the others'
// columns Null, a row rewritten through it leaves them as they are.
const data::Record<AgentSchemeValues>& agentMasterRecord(const std::string& prefix);

// The column prefix a mode shows, and the prefixes it stores, in order.
std::string shownPrefix(int mode);
std::vector<std::string> storedPrefixes(int mode);
// "SAS", "RD" or "PPF" + " Agent Master Details".
std::string agentMasterCaption(int mode);

// Reads the shown prefix's columns of agency `agntSno`; false when the agency
// has no row (values left as given).
bool LoadAgentMaster(dao::Database& db, std::int16_t agntSno, int mode, AgentSchemeValues& values);

// Adds or rewrites the agency's row with the mode's columns, inside the
// caller's transaction if there is one. Errors go to the caller.
void StoreAgentMaster(dao::Database& db, std::int16_t agntSno, int mode, const AgentSchemeValues& values);

// The validation message for the values, empty when they may be stored.
// `field` names the box the focus goes to.
std::string ValidateAgentMaster(const AgentSchemeValues& values, std::string* field = nullptr);

}  // namespace kd::masters
