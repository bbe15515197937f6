#include "designer_forms.h"

#include <quillon/rpt_main.h>
#include <shell/rights.h>

namespace kd::designer {

namespace {

// Shipped by its mark, or by its key in the program's shipped file: a save
// writes the mark from the store (False), so once saved a shipped
// definition is known only by its key.
bool isShippedDefinition(quillon::clsRptMain& main, std::int16_t id, std::int32_t sub, std::int16_t user)
{
    dao::Recordset rs = main.oReportDb().openRecordset(
        "SELECT System_Created FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(id), dao::Variant(sub), dao::Variant(user)});
    const bool marked = !rs.eof() && !rs.value("System_Created").isNull() && rs.value("System_Created").toBool();
    rs.close();
    return marked || shell::shippedFileHolds("Reports", {{"Rpt_ID", dao::Variant(id)},
                                                         {"Rpt_SubId", dao::Variant(sub)},
                                                         {"Rpt_UserID", dao::Variant(user)}});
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
