#include <upgrade/steps.h>

#include <upgrade/common_steps.h>

#include "common_rebuild.h"

#include <kd/data/common_file.h>
#include <kd/data/common_masters.h>
#include <kd/data/tables.h>

#include <array>

namespace kd::upgrade {

namespace {

void scConvertAgentTable(StepFiles& f) { modLic_Conv::ConvertAgentTable(f.common); }
void scConvertBranchTable(StepFiles& f) { modLic_Conv::ConvertBranchTable(f.common); }
void scConvertGeneHelpTable(StepFiles& f) { modLic_Conv::ConvertGeneHelpTable(f.common); }
void scUpgradeGeneHelpFields(StepFiles& f) { modLic_Conv::UpgradeGeneHelpFields(f.common); }
void scAddGeneHelpRetirement(StepFiles& f) { modLic_Conv::AddGeneHelpRetirement(f.common); }
void scReindexAgent(StepFiles& f) { modLic1Indx::ReindexAgent(f.common); }
void scAttachBankMast(StepFiles& f) { modConnectMDBs::AttachBankMast(f.pos, f.common); }
void scAttachBranchMaster(StepFiles& f) { modConnectMDBs::AttachBranchMaster(f.pos, f.common); }
void scUpgradeCommonTables(StepFiles& f) { kd::data::ComnConvZenw::UpgradeCommonTables(f.common); }

// A common file that has the bank master keeps it as it is.
void scCreateTblBank_Mast(StepFiles& f)
{
    if (f.common.hasTable(kd::data::tables::Bank_Mast().name)) return;
    // Its statements log their own failures; a bank master not made whole
    // fails the step, so the next start tries again.
    if (!kd::data::DBCreate::CreateTblBank_Mast(f.common)) throw StepError("Bank_Mast could not be made in the common file");
}

// The FD and MIS fields of AgentMaster, added only where missing, then the
// branch names trimmed (trimming twice changes nothing).
void scAddAgentMasterFdMisFields(StepFiles& f)
{
    const auto& fields = kd::data::tables::AgentMaster().fields;
    std::vector<dao::FieldDesc> later;
    bool from = false;
    for (const dao::FieldDesc& d : fields) {
        from = from || d.name == "FD_AgentSince";
        if (from) later.push_back(d);
    }
    dao::TableDef td = f.common.tableDef("AgentMaster");
    commonAddMissingFields(td, later);
    f.common.execute("UPDATE BranchMaster SET Brnc_Name = trim(Brnc_Name) WHERE Brnc_Name <> trim(Brnc_Name)",
                     dao::opt::FailOnError);
}

constexpr std::array kScSteps{
    NamedStep{"modLic_Conv.ConvertAgentTable", scConvertAgentTable},
    NamedStep{"modLic_Conv.ConvertBranchTable", scConvertBranchTable},
    NamedStep{"modLic_Conv.ConvertGeneHelpTable", scConvertGeneHelpTable},
    NamedStep{"modLic_Conv.UpgradeGeneHelpFields", scUpgradeGeneHelpFields},
    NamedStep{"modLic_Conv.AddGeneHelpRetirement", scAddGeneHelpRetirement},
    NamedStep{"modLic1Indx.ReindexAgent", scReindexAgent},
    NamedStep{"ComnConvZenw.UpgradeCommonTables", scUpgradeCommonTables},
    NamedStep{"DBCreate.CreateTblBank_Mast", scCreateTblBank_Mast},
    NamedStep{"DBCreate.AddAgentMasterFdMisFields", scAddAgentMasterFdMisFields},
    // The common file's masters as the scheme file sees them.
    NamedStep{"modConnectMDBs.AttachBankMast", scAttachBankMast},
    NamedStep{"modConnectMDBs.AttachBranchMaster", scAttachBranchMaster},
};

}  // namespace

std::span<const NamedStep> commonFileSteps() { return kScSteps; }

}  // namespace kd::upgrade
