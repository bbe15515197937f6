/*
 * Supplies what the FD reports share: the account rows in holder order, and a token that prints an
 * account's term by name.
 */
#include <td/rpt_frame.h>

#include <td/td_rules.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::td {

dao::QueryDesc fdAccountRows()
{
    dao::QueryDesc q = ui::holderAccountRows("FD_Main");
    q.defaultOrder = "Indv_Name, Indv_Sno, Open_Date, FD_IdNo";
    return q;
}

namespace fdtok {

quillon::RptDescToken period(std::string token, std::string column)
{
    return quillon::rptCallback(std::move(token), [column](quillon::clsRptDescribed& r) -> dao::Variant {
        const std::int32_t term = ui::rptCode(r, column);
        // A code outside 0 to 255 prints blank; the cast alone would turn 260 into 4.
        return term < 0 || term > 255 ? std::string() : GetFDPeriodName(static_cast<std::uint8_t>(term));
    });
}

}  // namespace fdtok

}  // namespace kd::schemes::td
