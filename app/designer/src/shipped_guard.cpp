#include "designer_forms.h"

#include <quillon/rpt_main.h>
#include <shell/rights.h>

namespace kd::designer {

namespace {

bool isShippedDefinition(quillon::clsRptMain& main, std::int16_t id, std::int32_t sub, std::int16_t user)
{
    dao::Recordset rs = main.oReportDb().openRecordset(
        "SELECT System_Created FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(id), dao::Variant(sub), dao::Variant(user)});
    const bool shipped = !rs.eof() && !rs.value("System_Created").isNull() && rs.value("System_Created").toBool();
    rs.close();
    return shipped;
}

}  // namespace

bool maySaveDefinition(quillon::clsRptMain& main, std::int16_t nRptID, std::int32_t nRptSubID,
                       std::int16_t nRptUserId, const std::string& guard)
{
    if (shell::rightHeld(guard)) return true;
    if (!isShippedDefinition(main, nRptID, nRptSubID, nRptUserId)) return true;
    return shell::checkRight(guard, shell::GuardPoint::Saving);
}

}  // namespace kd::designer
