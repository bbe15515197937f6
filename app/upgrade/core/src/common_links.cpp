/*
 * Gives the pos file attached tables for the common file's Bank_Mast and BranchMaster, under the
 * same names.
 */
#include <upgrade/common_steps.h>


#include <kd/data/agency_file.h>

namespace kd::upgrade::modConnectMDBs {

namespace {

void cbLinkCommonTable(dao::Database& pos, dao::Database& common, const char* table)
{
    // Anything already bearing the name is kept, so a second run does not attach it twice.
    if (pos.hasTable(table)) return;
    kd::data::modLic_Conv::CreateAttachedTable(pos, table, ";DATABASE=" + common.name(), table);
}

}  // namespace

void AttachBankMast(dao::Database& pos, dao::Database& common) { cbLinkCommonTable(pos, common, "Bank_Mast"); }
void AttachBranchMaster(dao::Database& pos, dao::Database& common) { cbLinkCommonTable(pos, common, "BranchMaster"); }

}  // namespace kd::upgrade::modConnectMDBs
