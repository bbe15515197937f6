/*
 * Rebuilds four client tables to their described layouts and links FAMILY into the scheme file.
 * The rebuilds share one helper that reports progress and names the work table; steps that need
 * more then repair the data in the rebuilt table. That order matters, because the follow-up
 * statements rely on the new layout.
 */
#include <upgrade/client_steps.h>

#include "common_rebuild.h"

#include <kd/data/agency_file.h>
#include <kd/data/agency_tables.h>

#include <string>

namespace kd::upgrade::modLic_Conv {

namespace {

void crbRebuild(dao::Database& agent, const char* table, const char* work, const char* text, const ClientSay& say)
{
    // No empty text follows, so the message stays until the caller or a later step replaces it.
    if (say) say(text);
    CommonRebuildPlan plan;
    plan.options.workName = work;
    commonRebuild(agent, kd::data::agencyTable(table), plan);
}

}  // namespace

void ConvertIndividualTable(dao::Database& agent, const ClientSay& say)
{
    crbRebuild(agent, "INDIVIDUAL", "INDIVIDUAL_OLD", "Converting Old Version  -->  New Version (Individual)", say);
    // Null when either part is Null, as the name lists expect.
    agent.execute("UPDATE INDIVIDUAL SET Indv_NmPst = Indv_Name || ' ' || Indv_PostN", dao::opt::FailOnError);
    // Every list and account form counts on the placeholder client.
    dao::Recordset rs = agent.openRecordset("SELECT COUNT(*) AS n FROM INDIVIDUAL WHERE Indv_Sno = 1",
                                            dao::RecordsetType::Snapshot);
    // COUNT gives one row even for an empty table, so the value can be read without an eof test.
    const bool placeholder = rs.value("n").toLong() > 0;
    rs.close();
    // Added only when number 1 is absent, so a client already holding it is kept.
    if (!placeholder) kd::data::modLic2Cret::AddIndividualDefault(agent);
    kd::data::modLic2Cret::AddIndividualShownNameIndex(agent);
}

void ConvertChildTable(dao::Database& agent, const ClientSay& say)
{
    crbRebuild(agent, "CHILD_DBF", "Child_OLD", "Converting Old Version  -->  New Version (Child)", say);
}

void ConvertIndvPaddTable(dao::Database& agent, const ClientSay& say)
{
    crbRebuild(agent, "INDV_PADD", "INDV_PADD_OLD", "Converting Old Version  -->  New Version (INDV_PADD)", say);
}

void ConvertDespatchTable(dao::Database& agent, const ClientSay& say)
{
    crbRebuild(agent, "DESPATCH_DBF", "DESPATCH_OLD", "Converting Old Version  -->  New Version (Dispatch)", say);
    commonFillNull(agent, "DESPATCH_DBF", "Comp_Sno", std::int16_t{0});
}

void LinkFamilyTable(dao::Database& pos, dao::Database& agent)
{
    if (pos.hasTable("FAMILY")) return;
    // The two characters before the extension: the number of the file set.
    const auto number = [](const std::string& path) {
        // For a path ending in "05.mdb" this takes two characters from six before the end, giving
        // "05". The length test keeps the subtraction from wrapping round on a shorter path.
        return path.size() >= 6 ? path.substr(path.size() - 6, 2) : std::string();
    };
    // Files of different numbers are left unlinked without an error.
    if (number(pos.name()) != number(agent.name())) return;
    kd::data::modLic_Conv::CreateAttachedTable(pos, "FAMILY", ";DATABASE=" + agent.name(), "FAMILY");
}

}  // namespace kd::upgrade::modLic_Conv

namespace kd::upgrade::modLic2Indx {

void ReindexFamily(dao::Database& agent)
{
    commonAddMissingIndexes(agent, "FAMILY", kd::data::agencyTable("FAMILY").indexes);
}

}  // namespace kd::upgrade::modLic2Indx
