#include <upgrade/common_steps.h>

#include "common_rebuild.h"

#include <kd/data/common_tables.h>
#include <kd/data/datevalid.h>

namespace kd::upgrade::modLic_Conv {

namespace {

bool caSameDate(const dao::Variant& a, const dao::Variant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a.toDate().serialValue() == b.toDate().serialValue();
}

// Dates that are not valid dates: the start of the agency becomes its first
// financial year's start, a qualification date the zero date. A row that
// already holds them is not written again.
void caMendAgentDates(dao::Database& common)
{
    using kd::data::ComnConvZenw::IsInvalidDate;
    dao::Recordset rs = common.openRecordset("AGENT", dao::RecordsetType::Table);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant since = rs.value("Agnt_Since");
        const dao::Variant qualified = rs.value("Agnt_Qual_Since");
        const dao::Variant newSince = IsInvalidDate(since) ? rs.value("Fin_YearB") : since;
        const dao::Variant newQualified = IsInvalidDate(qualified) ? dao::Variant(dao::Date()) : qualified;
        if (caSameDate(since, newSince) && caSameDate(qualified, newQualified)) continue;
        rs.edit();
        rs.setValue("Agnt_Since", newSince);
        rs.setValue("Agnt_Qual_Since", newQualified);
        rs.update();
    }
    rs.close();
}

}  // namespace

void ConvertAgentTable(dao::Database& common)
{
    CommonRebuildPlan plan;
    plan.options.renamed = {{"Agnt_BnkSno", "Abnt_BnkSno"}};
    // Fields of older layouts that AGENT no longer has go with the old copy.
    plan.dropAnyExtra = true;
    commonRebuild(common, kd::data::tblAGENT(), plan);
    commonFillNull(common, "AGENT", "Comp_Sno", std::int16_t{0});
    for (const char* f : {"Ver_Major", "Ver_Minor", "Ver_Revision"}) commonFillNull(common, "AGENT", f, std::int16_t{0});
    caMendAgentDates(common);
    commonFillNull(common, "AGENT", "Under_DO", false);
}

void ConvertBranchTable(dao::Database& common)
{
    CommonRebuildPlan plan;
    plan.dropped = {"Brnc_Phon"};
    commonRebuild(common, kd::data::tblBRANCH(), plan);
    commonFillNull(common, "BRANCH", "Comp_Sno", std::int16_t{0});
}

}  // namespace kd::upgrade::modLic_Conv

namespace kd::upgrade::modLic1Indx {

void ReindexAgent(dao::Database& common)
{
    commonAddMissingIndexes(common, "AGENT", kd::data::tblAGENT().indexes);
}

}  // namespace kd::upgrade::modLic1Indx
