// Commission and incentive summaries, the cash-flow work table, narrations,
// nominees' guardians, banks of payment and the branches' type.

#include "step_tools.h"

#include <upgrade/steps.h>

#include <kd/data/scheme_tables.h>
#include <kd/data/table_rebuild.h>
#include <kd/data/tables.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/text.h>

#include <algorithm>

namespace kd::upgrade {

namespace {

namespace tables = data::tables;

void commAddWhereMissing(dao::Database& db, const dao::TableDesc& desc, const char* field)
{
    if (db.hasTable(desc.name)) steptools::addDescribedField(db, desc, field);
}

// A field added here gets `value` in every row; one already there keeps its values.
void commAddFilled(dao::Database& db, const dao::TableDesc& desc, const char* field, const dao::Variant& value)
{
    if (!db.hasTable(desc.name)) return;
    if (steptools::addDescribedField(db, desc, field)) steptools::setEveryRow(db, desc.name, field, value);
}

void commConvertIncvNewAcnt(StepFiles& f)
{
    dao::Database& db = f.pos;
    const dao::TableDesc& desc = tables::Incv_Smry();
    if (!db.hasTable(desc.name)) return;
    dao::TableDesc layout = steptools::storedLayout(db, desc.name);
    auto& fields = layout.fields;
    const auto named = [&](const char* name) {
        return std::find_if(fields.begin(), fields.end(),
                            [&](const dao::FieldDesc& d) { return dao::iequals(d.name, name); });
    };
    auto count = named("New_Acnt");
    auto copy = named("New_Acnt_New");
    data::RebuildOptions options;
    if (copy != fields.end()) {
        // An older program's conversion cut off between its steps: its copy
        // holds the counts when the field itself is gone, and goes either way.
        if (count == fields.end()) options.renamed.emplace_back("New_Acnt", copy->name);
        fields.erase(copy);
        count = named("New_Acnt");
    } else if (count != fields.end() && count->type == dao::DataType::Long) {
        return;
    }
    if (count == fields.end()) {
        if (options.renamed.empty()) {
            steptools::addDescribedField(db, desc, "New_Acnt");
            return;
        }
        fields.push_back(steptools::describedField(desc, "New_Acnt"));
    } else {
        // The counts as CLng makes them, in the field's own place.
        db.execute("UPDATE Incv_Smry SET New_Acnt = CLng(New_Acnt) WHERE New_Acnt IS NOT NULL", dao::opt::FailOnError);
        *count = steptools::describedField(desc, "New_Acnt");
    }
    data::rebuildToDescription(db, layout, options);
}

void commAddCommBrncSno(StepFiles& f)
{
    commAddWhereMissing(f.pos, tables::Comm_Smry(), "Brnc_Sno");
    commAddWhereMissing(f.pos, tables::Incv_Smry(), "Brnc_Sno");
}

void commAddCommDuration(StepFiles& f) { commAddWhereMissing(f.pos, tables::Comm_Smry(), "Duration"); }

void commResetCashFlow(StepFiles& f)
{
    // The rows stay: the cash-flow window rebuilds them when it is asked to.
    if (!f.pos.hasTable("Cash_Flow")) {
        if (!data::DBCreate::CreateTblCash_Flow(f.pos))
            throw StepError("The table Cash_Flow could not be made in the scheme file; ErrLog.txt says why.");
        return;
    }
    steptools::addDescribedField(f.pos, tables::Cash_Flow(), "Agnt_Sno");
}

void commAddNarrationFields(StepFiles& f)
{
    const std::pair<const dao::TableDesc*, const char*> narrations[] = {
        {&tables::RD_Main(), "RD_NARRATION"},   {&tables::NscKvpTransaction(), "NscKvp_NARRATION"},
        {&tables::PPF_Main(), "PPF_NARRATION"}, {&tables::FD_Main(), "FD_NARRATION"},
        {&tables::MIS_Main(), "MIS_NARRATION"}, {&tables::SCSS_MAIN(), "SCSS_NARRATION"},
    };
    for (const auto& [desc, field] : narrations) commAddWhereMissing(f.pos, *desc, field);
}

void commRecreateSuggestivePlan(StepFiles& f)
{
    const dao::TableDesc& desc = tables::Suggestive_Plan();
    if (!f.pos.hasTable(desc.name)) {
        if (!data::modLic_Conv::CreateTblSuggestive_Plan(f.pos))
            throw StepError("The table Suggestive_Plan could not be made in the scheme file; ErrLog.txt says why.");
        return;
    }
    // The suggestions saved move into the current layout.
    const bool leftover = f.pos.hasTable(desc.name + "_OLD") && steptools::rowCount(f.pos, desc.name) == 0;
    if (leftover || !dao::checkTable(f.pos, desc).matches()) data::rebuildToDescription(f.pos, desc);
}

void commAddNomineeGuardianFields(StepFiles& f)
{
    const std::pair<const char*, dao::Variant> guardian[] = {
        {"NG_Name", ""}, {"NG_Relation", std::uint8_t{0}}, {"NG_Add1", ""}, {"NG_Add2", ""},
        {"NG_Add3", ""}, {"NG_Add4", ""},                 {"NG_Title", std::uint8_t{5}},
    };
    for (const dao::TableDesc* desc : {&tables::Nominee(), &tables::NscKvpNomination()})
        for (const auto& [field, value] : guardian) commAddFilled(f.pos, *desc, field, value);
}

void commAddBankSnoFields(StepFiles& f)
{
    // Each table on its own: one that has the field already stops nothing.
    for (const dao::TableDesc* desc : {&tables::FD_Main(), &tables::MIS_Main(), &tables::NscKvpTransaction(),
                                       &tables::PPF_Tran(), &tables::RD_Tran(), &tables::SB_Tran()})
        commAddFilled(f.pos, *desc, "Bank_Sno", 0);
}

void commSetBranchType(StepFiles& f)
{
    // Every agency's upgrade passes here, and the branches are shared: only a
    // branch without a type gets 0, a type set since stays.
    const dao::TableDesc& desc = tables::BranchMaster();
    if (!f.common.hasTable(desc.name)) throw StepError("The common file has no table BranchMaster.");
    steptools::addDescribedField(f.common, desc, "BR_TYPE");
    f.common.execute("UPDATE BranchMaster SET BR_TYPE = ? WHERE BR_TYPE IS NULL", dao::opt::FailOnError,
                     {std::int16_t{0}});
}

constexpr NamedStep kCommSteps[] = {
    {"modLic_Conv.ConvertIncvNewAcnt", commConvertIncvNewAcnt},
    {"DBCreate.AddCommBrncSno", commAddCommBrncSno},
    {"DBCreate.AddCommDuration", commAddCommDuration},
    {"DBCreate.ResetCashFlow", commResetCashFlow},
    {"modLic_Conv.AddNarrationFields", commAddNarrationFields},
    {"DBCreate.RecreateSuggestivePlan", commRecreateSuggestivePlan},
    {"DBCreate.AddNomineeGuardianFields", commAddNomineeGuardianFields},
    {"DBCreate.AddBankSnoFields", commAddBankSnoFields},
    {"DBCreate.SetBranchType", commSetBranchType},
};

}  // namespace

std::span<const NamedStep> commissionSteps() { return kCommSteps; }

}  // namespace kd::upgrade
