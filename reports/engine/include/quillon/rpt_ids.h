#pragma once
// The small value classes that travel with every report: which definition to
// print (clsRptID), how to print it (clsRptPrintParams), and the run-time
// fields a report class offers to the designer.

#include <quillon/rpt_enums.h>
#include <quillon/rpt_model.h>

#include <cstdint>
#include <memory>
#include <string>

namespace quillon {

class clsRptID {
public:
    std::int16_t nRptID = 0;
    std::int32_t nRptSubID = 0;
    std::int16_t nRptUserId = 0;
    bool bDraftType = false;
    std::string sRptLanguage;
    void Init() {}
};

class clsRptPrintParams {
public:
    bool bRptFooterOnFreshPage = false;
    std::int32_t iCopies = 1;  // 1 to 9999 from the page control
    std::int16_t iPageStart = 1;
    std::int16_t iPageFrom = 1;
    std::int32_t iPageUpto = rptPAGE_TO_END;  // a page typed (1 to 9999) or the end
    bool bPrintToFile = false;
    std::string sPrintFileName;
    bool bPrintToScreen = false;
    bool bPrintToExcel = false;
    bool bPrintDraft = false;
    void Init() {}
};

class clsRptRunTimeField {
public:
    std::string sFldName;
    std::string sFldText;
    void Init() {}
};
using RptRunTimeFieldPtr = std::shared_ptr<clsRptRunTimeField>;

// Keyed by name (case-insensitive); an empty name adds without a key.
class clsRptRunTimeFields : public RptCollection<clsRptRunTimeField> {
public:
    RptRunTimeFieldPtr Add(const std::string& sFldName = {}, const std::string& sFldText = {});
    void Init() {}
};

}  // namespace quillon
