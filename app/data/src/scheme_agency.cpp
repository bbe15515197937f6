#include <kd/data/scheme_agency.h>

#include <dao/error.h>

namespace kd {

namespace {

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

}  // namespace

const char* agentSchemePrefix(AgentScheme scheme) {
    switch (scheme) {
    case AgentScheme::RD: return "RD";
    case AgentScheme::PPF: return "PPF";
    case AgentScheme::NSC: return "NSC";
    case AgentScheme::KVP: return "KVP";
    case AgentScheme::FD: return "FD";
    case AgentScheme::MIS: return "MIS";
    }
    return "";
}

SchemeAgency& schemeAgency(AgentScheme scheme) { return agencies()[static_cast<std::size_t>(scheme)]; }

void ClearSchemeAgencies() { agencies().fill(SchemeAgency{}); }

void LoadSchemeAgencies(const dao::Recordset& agentMaster) {
    ClearSchemeAgencies();
    for (AgentScheme scheme : kAgentSchemes) {
        SchemeAgency& a = schemeAgency(scheme);
        const std::string prefix = agentSchemePrefix(scheme);
        if (const dao::Variant v = field(agentMaster, prefix + "_CertificateNo"); !absent(v))
            a.certificateNo = v.toString();
        if (const dao::Variant v = field(agentMaster, prefix + "_AuthorityNumber"); !absent(v))
            a.authorityNumber = v.toString();
        if (const dao::Variant v = field(agentMaster, prefix + "_Branch"); !absent(v)) a.branch = v.toLong();
    }
    if (const dao::Variant v = field(agentMaster, "RD_AslassLimit"); !absent(v))
        schemeAgency(AgentScheme::RD).aslassLimit = v.toCurrency();
}

}  // namespace kd
