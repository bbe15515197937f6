#include <upgrade/common_steps.h>

#include "common_rebuild.h"

#include <kd/data/agency_file.h>
#include <kd/data/tables.h>

namespace kd::upgrade::DBCreate {

void SetBranchType(dao::Database& common)
{
    // BranchMaster serves every agency of the installation: a type set after
    // one agency's upgrade must survive the next agency's.
    commonFillNull(common, "BranchMaster", "BR_TYPE", std::int16_t{0});
}

void AddBankSnoFields(dao::Database& pos)
{
    namespace cbTables = kd::data::tables;
    // Each table on its own: one that has the field already (made anew by an
    // earlier step) does not keep the field from the others.
    for (const dao::TableDesc* desc : {&cbTables::FD_Main(), &cbTables::MIS_Main(), &cbTables::NscKvpTransaction(), &cbTables::PPF_Tran(),
                                       &cbTables::RD_Tran(), &cbTables::SB_Tran()}) {
        if (!pos.hasTable(desc->name)) continue;
        dao::TableDef td = pos.tableDef(desc->name);
        commonAddMissingFields(td, {commonDescribedField(*desc, "Bank_Sno")});
        // A bank already chosen for a payment stays.
        commonFillNull(pos, desc->name, "Bank_Sno", 0);
    }
}

}  // namespace kd::upgrade::DBCreate

namespace kd::upgrade::modConnectMDBs {

namespace {

void cbLinkCommonTable(dao::Database& pos, dao::Database& common, const char* table)
{
    if (pos.hasTable(table)) return;
    kd::data::modLic_Conv::CreateAttachedTable(pos, table, ";DATABASE=" + common.name(), table);
}

}  // namespace

void AttachBankMast(dao::Database& pos, dao::Database& common) { cbLinkCommonTable(pos, common, "Bank_Mast"); }
void AttachBranchMaster(dao::Database& pos, dao::Database& common) { cbLinkCommonTable(pos, common, "BranchMaster"); }

}  // namespace kd::upgrade::modConnectMDBs
