/*
 * Gives report callback classes their base behaviour: an id and a parameter object made on demand,
 * row movement passed on to the table source, and lookups that throw until a report class answers
 * them.
 */
#include <dao/text.h>
#include <quillon/rpt_iprint.h>

#include <dao/error.h>

#include <algorithm>
#include <cctype>

namespace quillon {

std::shared_ptr<clsRptID> clsRptIPrint::oRptID()
{
    // Made on first request and then shared, so a change through one returned pointer shows
    // through the others.
    if (!oRptID_)
        oRptID_ = std::make_shared<clsRptID>();
    return oRptID_;
}

std::shared_ptr<clsRptPrintParams> clsRptIPrint::oRptPrintParams()
{
    if (!oRptPrintParams_)
        oRptPrintParams_ = std::make_shared<clsRptPrintParams>();
    return oRptPrintParams_;
}

bool clsRptIPrint::IsCompatibleRptID(std::int16_t vnRptID, std::int32_t*, std::int16_t*)
{
    // Only the report id decides; the two pointer arguments are not read.
    return vnRptID == oRptID()->nRptID;
}

void RptIPrntTemplate::MoveFirst(std::int32_t&)
{
    // Without a table source the move does nothing.
    if (auto s = tblSource())
        s->MoveFirst();
}

void RptIPrntTemplate::MoveNext(std::int32_t&)
{
    if (auto s = tblSource())
        s->MoveNext();
}

dao::Variant RptIPrntTemplate::GetFldValue(const std::string& sText)
{
    const std::string name = dao::upper(sText);
    // A report class puts one case per item name here, e.g.
    //   if (name == "NAME") return tblSource()->Value("Name");
    throw dao::Error(12345, "RptIPrntTemplate", "No value for item " + name);
}

std::shared_ptr<clsRptIPrint> RptIPrntTemplate::GetCallBackObject(std::int16_t nSubRptID)
{
    throw dao::Error(59751, "RptIPrntTemplate",
                     "No report class for sub-report " + std::to_string(nSubRptID));
}

}  // namespace quillon
