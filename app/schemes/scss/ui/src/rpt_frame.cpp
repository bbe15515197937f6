#include <scss/rpt_frame.h>

namespace kd::schemes::scss {

SCSSListReportHooks& scssListReportHooks()
{
    static SCSSListReportHooks hooks;
    return hooks;
}

dao::QueryDesc scssAccountRows()
{
    dao::QueryDesc q = ui::holderAccountRows("SCSS_MAIN", "Indv_Sno", true);
    q.defaultOrder = scssOrderBy(ScssRptWise::Subscriber);
    return q;
}

std::string scssOrderBy(ScssRptWise wise, const std::string& within) { return ui::rptWiseOrderBy(wise, within); }

namespace scsstok {

quillon::RptDescToken jointHolder(std::string token, bool second)
{
    return ui::rpttok::jointHolder(std::move(token), kScssSchemeCode, second, "SCSS_IdNo");
}

}  // namespace scsstok

}  // namespace kd::schemes::scss
