#pragma once
// The current agent's own values per scheme, from its AgentMaster row: the
// certificate and authority numbers, the post office branch it works with
// and, for RD, its cash limit. Filled when an agent is made current, cleared
// with the agency.

#include <dao/dao.h>
#include <dao/value.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kd {

enum class AgentScheme { RD, PPF, NSC, KVP, FD, MIS };

inline constexpr std::array<AgentScheme, 6> kAgentSchemes{AgentScheme::RD,  AgentScheme::PPF, AgentScheme::NSC,
                                                          AgentScheme::KVP, AgentScheme::FD,  AgentScheme::MIS};

struct SchemeAgency {
    std::string certificateNo;
    std::string authorityNumber;
    int branch = 0;
    dao::Currency aslassLimit;  // kept for RD only (RD_AslassLimit)
};

// "RD", "PPF", ...: the prefix of the scheme's AgentMaster fields.
const char* agentSchemePrefix(AgentScheme scheme);

// The current agent's values for one scheme.
SchemeAgency& schemeAgency(AgentScheme scheme);
// Those of the scheme of `code`; nullptr for a scheme without an agent's
// certificate (SB, daily collection, senior citizens).
SchemeAgency* schemeAgencyOf(std::uint8_t code);

// Fills every scheme from the AgentMaster row the recordset stands on. A Null
// field, or one the file does not have (files made before FD and MIS were
// added), leaves that value empty: nothing of the agent made current before
// is kept.
void LoadSchemeAgencies(const dao::Recordset& agentMaster);
void ClearSchemeAgencies();

}  // namespace kd
