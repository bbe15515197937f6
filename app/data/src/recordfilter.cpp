/*
 * Decides row by row what a pick list shows. RecordFilter tests the current row against the rule
 * of its filter id, in part using the program's current agent and group mode, and
 * RecordFilterFields names the columns that rule reads.
 */
#include <kd/data/recordfilter.h>

#include <kd/data/current_agency.h>

namespace kd::data::modLicGetDF {

namespace {
// A Null or Empty field counts as 0.
long num(dao::Recordset& rs, const char* field) {
    const dao::Variant v = rs.value(field);
    return v.isNull() || v.isEmpty() ? 0 : static_cast<long>(v.toLong());
}
}  // namespace

bool RecordFilter(std::int32_t filterId, dao::Recordset& rs) {
    switch (filterId) {
    case ListFilterId::Users:
        return rs.value("User_Code").toLong() != 1;
    case ListFilterId::AgentAdd:
        return num(rs, "Agnt_Sno") != 2;
    case ListFilterId::AgentChange: {
        const long sno = num(rs, "Agnt_Sno");
        const long agrp = num(rs, "Agnt_Agrp");
        // The row must belong to the current agent's group and must not be the selected agent
        // itself.
        return sno > 2 && sno != gnSelAgntSno && agrp != 2 && agrp == gnDataAgntSno;
    }
    case ListFilterId::AgentOther: {
        const long sno = num(rs, "Agnt_Sno");
        return sno != 1 && sno != 2;
    }
    case ListFilterId::Family:
        return num(rs, "Fmly_SNo") > 1;
    case ListFilterId::Individual:
        return num(rs, "Indv_Sno") > 1;
    case ListFilterId::Branch:
        return num(rs, "Brnc_Sno") > 1;
    case ListFilterId::SchemeAccount:
        if (gbGroupMode || gbGroupModeB) return num(rs, "Agnt_Sno") == gnAgntSno;
        return true;
    case ListFilterId::ExtraCommission: {
        const dao::Variant v = rs.value("IsExtra");
        return !v.isNull() && v.toBool();
    }
    // An unknown id hides nothing.
    default:
        return true;
    }
}

// Keep this in step with RecordFilter: a rule that starts reading another column needs it listed
// here.
std::vector<std::string> RecordFilterFields(std::int32_t filterId) {
    switch (filterId) {
    case ListFilterId::Users: return {"User_Code"};
    case ListFilterId::AgentAdd:
    case ListFilterId::AgentOther:
    case ListFilterId::SchemeAccount: return {"Agnt_Sno"};
    case ListFilterId::AgentChange: return {"Agnt_Sno", "Agnt_Agrp"};
    case ListFilterId::Family: return {"Fmly_SNo"};
    case ListFilterId::Individual: return {"Indv_Sno"};
    case ListFilterId::Branch: return {"Brnc_Sno"};
    case ListFilterId::ExtraCommission: return {"IsExtra"};
    default: return {};
    }
}

bool HelpTypeFilter(std::int32_t listCode, dao::Recordset& rs) {
    // Codes 201 to 221 stand for help types 1 to 21, so 205 keeps the rows of type 5. Other codes
    // pass every row.
    if (listCode < 201 || listCode > 221) return true;
    return num(rs, "Help_Type") == listCode - 200;
}

}  // namespace kd::data::modLicGetDF
