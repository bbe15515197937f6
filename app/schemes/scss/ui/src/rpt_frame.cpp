/*
 * Gives the scheme's reports their account rows, by default subscriber by subscriber, then by pass
 * date.
 */
#include <scss/rpt_frame.h>

namespace kd::schemes::scss {

dao::QueryDesc scssAccountRows()
{
    dao::QueryDesc q = ui::holderAccountRows("SCSS_MAIN", "Indv_Sno", true);
    q.defaultOrder = ui::rptWiseOrderBy(ui::RptWise::Subscriber, "Pass_Date, SCSS_IdNo");
    return q;
}

}  // namespace kd::schemes::scss
