#include <ui/rptlayout.h>

#include <ui/rptparams.h>

#include <quillon/rpt_ids.h>

namespace kd::ui {

bool RptLayoutChoice::settle(RptEngine& engine, quillon::clsRptID& id, QWidget* parent)
{
    id.nRptID = report;
    id.nRptSubID = 0;
    if (fixed) {
        id.nRptUserId = user;
        return true;
    }
    if (!engine.defaultDefinition(id) && !engine.chooseDefinition(id, true, parent)) return false;
    user = id.nRptUserId;
    fixed = keepFirst;
    return true;
}

bool RptLayoutChoice::define(RptEngine& engine, QWidget* parent)
{
    quillon::clsRptID id;
    id.nRptID = report;
    id.nRptUserId = user;
    if (!engine.chooseDefinition(id, false, parent)) return false;
    user = id.nRptUserId;
    fixed = true;
    return true;
}

}  // namespace kd::ui
