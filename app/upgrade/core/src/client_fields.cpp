/*
 * Brings the INDIVIDUAL and FAMILY tables up to date by appending fields in guarded groups. Each
 * public step hands its list of groups to one shared routine, which takes the field definitions
 * from the table's description, so only names and exceptions are listed here. Groups are handled
 * in list order, and progress is reported only for a group that is really added.
 */
#include <upgrade/client_steps.h>

#include "common_rebuild.h"
#include "step_tools.h"

#include <kd/data/agency_tables.h>
#include <kd/data/upgrade_helpers.h>

#include <string>
#include <vector>

namespace kd::upgrade::modLic_Conv {

namespace {

// ShownAndLeft never sends the empty text, so its message stays on the status line after the group
// is done.
enum class CfPanel { None, ShownThenBack, ShownAndLeft };

struct CfGroup {
    // Must not be empty, since front() is read unconditionally. If the guard exists, a later field
    // of the group that is missing stays missing.
    std::vector<const char*> fields;  // the first guards the group
    bool emptyDefault = false;        // the fields default to the empty text
    CfPanel panel = CfPanel::None;
    const char* text = "";
    const char* zeroFill = nullptr;  // the field given 0 where Null
};

// A group whose guarding field is there is left alone; of a group being
// added, only the fields still missing are appended, so a second run adds
// nothing.
void cfAddGroups(dao::Database& agent, const char* table, const std::vector<CfGroup>& groups, const ClientSay& say)
{
    const dao::TableDesc& desc = kd::data::agencyTable(table);
    dao::TableDef td = agent.tableDef(table);
    for (const CfGroup& g : groups) {
        // Skipping here also skips the zero fill, so Nulls in a field that was already there are
        // not touched.
        if (kd::data::modLic_Conv::FieldExists(td, g.fields.front())) continue;
        if (g.panel != CfPanel::None && say) say(g.text);
        std::vector<dao::FieldDesc> fields;
        for (const char* name : g.fields) {
            dao::FieldDesc f = steptools::describedField(desc, name);
            // Changes only this copy; the shared description keeps its own default.
            if (g.emptyDefault) f.defaultValue = std::string();
            fields.push_back(f);
        }
        commonAddMissingFields(td, fields);
        // Runs after the append because the column must exist before it can be filled. The name
        // must be one the table's description has, as the pointer is used unchecked. A Boolean
        // field gets false, any other type 0.
        if (g.zeroFill) {
            const dao::FieldDesc* f = desc.field(g.zeroFill);
            commonFillNull(agent, table, g.zeroFill,
                           f->type == dao::DataType::Boolean ? dao::Variant(false) : dao::Variant(0));
        }
        if (g.panel == CfPanel::ShownThenBack && say) say(std::string());
    }
}

constexpr const char* kCfIndividualText = "Converting Old Version  -->  New Version (Individual)";

}  // namespace

void UpgradeIndividualFields(dao::Database& agent, const ClientSay& say)
{
    cfAddGroups(agent, "INDIVIDUAL",
                {
                    {{"ECS_IdNo"}, false, CfPanel::ShownThenBack, kCfIndividualText, "ECS_IdNo"},
                    {{"Indv_AskECS"}, false, CfPanel::ShownThenBack, kCfIndividualText, "Indv_AskECS"},
                    {{"Indv_FNamH", "Indv_NameH", "Indv_PostNH", "Indv_Add1H", "Indv_Add2H", "Indv_Add3H", "Indv_Add4H"},
                     false,
                     CfPanel::ShownThenBack,
                     kCfIndividualText},
                    {{"Indv_CityNm", "Indv_LocatNm"}, true, CfPanel::ShownAndLeft, kCfIndividualText},
                    {{"Indv_ScheduleNo"}, true},
                },
                say);
}

void UpgradeFamilyFields(dao::Database& agent, const ClientSay& say)
{
    cfAddGroups(agent, "FAMILY",
                {
                    {{"Fmly_NameH", "Fmly_PostNH", "Fmly_Add1H", "Fmly_Add2H", "Fmly_Add3H", "Fmly_Add4H"},
                     false,
                     CfPanel::ShownThenBack,
                     "Converting Old Version  -->  New Version (FAMILY)"},
                    {{"Fmly_CityNm", "Fmly_LocatNm"},
                     true,
                     CfPanel::ShownThenBack,
                     "Converting Old Version  -->  New Version (Fmly)"},
                    {{"Fmly_ScheduleNo"}, true},
                },
                say);
}

}  // namespace kd::upgrade::modLic_Conv
