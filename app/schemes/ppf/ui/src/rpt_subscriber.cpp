/*
 * Offers the holders who have at least one PPF account as a picker for report forms, and formats
 * amounts for PPF reports with Indian digit grouping.
 */
#include <ppf/rpt_subscriber.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

namespace kd::schemes::ppf {

ui::RptFormDesc& addPPFSubscriberPicker(ui::RptFormDesc& d, std::string name, std::string caption)
{
    dao::QueryDesc q;
    q.sql = "SELECT Indv_Sno, Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno >= 2 AND EXISTS (SELECT 1 FROM PPF_Main "
            "WHERE PPF_Main.Indv_Idno = INDIVIDUAL.Indv_Sno";
    // In group mode the list is held to one agency; the :Agent value is bound below under the same
    // flag, and the two must stay in step.
    if (gbGroupMode) q.sql += " AND PPF_Main.Agnt_Sno = :Agent";
    q.sql += ")";
    q.defaultOrder = "Indv_NmPst, Indv_Sno";
    d.account(std::move(name), std::move(caption), q, "Indv_Sno", "Indv_NmPst");
    if (gbGroupMode) d.last().programValues["Agent"] = dao::Variant(static_cast<std::int32_t>(gnAgntSno));
    d.last().database = &gdbPos;
    return d;
}

std::string PPFReportAmount(dao::Currency amount)
{
    return data::modLibMisc::FormatIndian(dao::Variant(amount), "##,##,##,##0.00");
}

}  // namespace kd::schemes::ppf
