/*
 * Keeps one agency record per agent scheme in a single shared array, filled from the agent's
 * master row and read by scheme or by scheme code. LoadSchemeAgencies replaces all records at
 * once, and references handed out earlier then show the new values.
 */
#include <kd/data/scheme_agency.h>

#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/error.h>

namespace kd {

namespace {

// Indexed by the AgentScheme value itself, so the enumerators must run from 0 without gaps and
// stay within the size of kAgentSchemes.
std::array<SchemeAgency, kAgentSchemes.size()>& agencies() {
    static std::array<SchemeAgency, kAgentSchemes.size()> a;
    return a;
}

// The field's value; Empty when the row has no such field.
dao::Variant field(const dao::Recordset& rs, const std::string& name) {
    try {
        return rs.value(name);
    } catch (const dao::Error&) {
        return {};
    }
}

bool absent(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }

const data::SchemeInfo* agentSchemeInfo(AgentScheme scheme) {
    namespace code = data::rules::SchemeCode;
    std::uint8_t c = 0;
    switch (scheme) {
    case AgentScheme::RD: c = code::RD; break;
    case AgentScheme::PPF: c = code::PPF; break;
    case AgentScheme::NSC: c = code::NSC; break;
    case AgentScheme::KVP: c = code::KVP; break;
    case AgentScheme::FD: c = code::FD; break;
    case AgentScheme::MIS: c = code::MIS; break;
    }
    return data::findScheme(c);
}

}  // namespace

const char* agentSchemePrefix(AgentScheme scheme) {
    // AgentMaster's fields carry the scheme's short name.
    const data::SchemeInfo* info = agentSchemeInfo(scheme);
    return info ? info->name : "";
}

SchemeAgency& schemeAgency(AgentScheme scheme) { return agencies()[static_cast<std::size_t>(scheme)]; }

// Returns null for a code that no agent scheme carries, so callers must test the result.
SchemeAgency* schemeAgencyOf(std::uint8_t code)
{
    for (AgentScheme scheme : kAgentSchemes)
        if (const data::SchemeInfo* info = agentSchemeInfo(scheme); info && info->code == code)
            return &schemeAgency(scheme);
    return nullptr;
}

void ClearSchemeAgencies() { agencies().fill(SchemeAgency{}); }

void LoadSchemeAgencies(const dao::Recordset& agentMaster) {
    // Cleared first, because absent fields are skipped below and would otherwise keep the previous
    // agent's numbers.
    ClearSchemeAgencies();
    for (AgentScheme scheme : kAgentSchemes) {
        SchemeAgency& a = schemeAgency(scheme);
        const std::string prefix = agentSchemePrefix(scheme);
        if (const dao::Variant v = field(agentMaster, agentSchemeInfo(scheme)->certificateColumn); !absent(v))
            a.certificateNo = v.toString();
        // Column names are built from the scheme's short name, so a scheme named RD reads
        // RD_AuthorityNumber; renaming a scheme would silently leave its fields at their defaults.
        if (const dao::Variant v = field(agentMaster, prefix + "_AuthorityNumber"); !absent(v))
            a.authorityNumber = v.toString();
        if (const dao::Variant v = field(agentMaster, prefix + "_Branch"); !absent(v)) a.branch = v.toLong();
    }
    if (const dao::Variant v = field(agentMaster, "RD_AslassLimit"); !absent(v))
        schemeAgency(AgentScheme::RD).aslassLimit = v.toCurrency();
}

}  // namespace kd
