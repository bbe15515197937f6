// The print object's default-definition, printer and language members: the
// work is clsRptDefaults', over the engine main object of this run.
#include <quillon/rpt_print.h>

#include <quillon/rpt_defaults.h>
#include <quillon/rpt_main.h>

namespace quillon {

// The helper is built on the first call and the same object is returned afterwards, so every
// member below works on one shared instance. moRptMain is read only at that first call; a later
// change of it does not cause the helper to be rebuilt.
clsRptDefaults& clsRptPrint::Defaults()
{
    if (!defaults_)
        defaults_ = std::make_unique<clsRptDefaults>(moRptMain);
    return *defaults_;
}

std::string clsRptPrint::GetRptLanguage(std::int16_t nRptID, std::int32_t nRptSubID,
                                        std::int16_t nRptUserId)
{
    return Defaults().GetRptLanguage(nRptID, nRptSubID, nRptUserId);
}

// nRptUserId is a non-const reference handed straight through, so the lookup can change the
// caller's variable. Keep a copy if the user id asked for is still needed afterwards.
bool clsRptPrint::GetDefault(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t& nRptUserId,
                             bool bRptDraft)
{
    return Defaults().GetDefault(nRptID, nRptSubID, nRptUserId, bRptDraft);
}

void clsRptPrint::DefaultMaster(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId,
                                std::int16_t vnPrinterCode, std::int16_t vnPaperSizeCode)
{
    Defaults().DefaultMaster(nRptID, nRptSubID, nRptUserId, vnPrinterCode, vnPaperSizeCode);
}

void clsRptPrint::CheckPrinter()
{
    Defaults().CheckPrinter();
}

bool clsRptPrint::IsDraftTypeReport(std::int16_t nRptID, std::int32_t nRptSubID,
                                    std::int16_t nRptUserId)
{
    return Defaults().IsDraftTypeReport(nRptID, nRptSubID, nRptUserId);
}

std::int16_t clsRptPrint::PrinterOrientation()
{
    return Defaults().PrinterOrientation();
}

// The value goes on unchecked, so any range rule is the helper's.
void clsRptPrint::SetPrinterOrientation(std::int16_t v)
{
    Defaults().SetPrinterOrientation(v);
}

}  // namespace quillon
