#pragma once
// Default definitions per printer and paper, the installed printers in the
// Printers table, the draft and language columns of a definition, and the
// paper set-up of a run. The print object (clsRptPrint) holds one of these
// and forwards its members of the same names.

#include <quillon/rpt_model.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillon {

class clsRptMain;
class OutputDevice;
struct RptPrinterPaper;

class clsRptDefaults {
public:
    explicit clsRptDefaults(std::shared_ptr<clsRptMain> main);

    // Which definition (user id) of the report to print with the current
    // printer and paper; nRptUserId is read and written.
    bool GetDefault(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t& nRptUserId,
                    bool bRptDraft = false);
    // Makes nRptUserId the default of the report for that printer and paper.
    void DefaultMaster(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId,
                       std::int16_t vnPrinterCode, std::int16_t vnPaperSizeCode);
    // Enters every installed printer into Printers (never removes one).
    void CheckPrinter();
    bool IsDraftTypeReport(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId);
    // "ENGLISH" when there is no such definition or no language.
    std::string GetRptLanguage(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId);

    std::int16_t PrinterOrientation() const;
    void SetPrinterOrientation(std::int16_t v);

    // Puts the definition's paper on the printer and sizes the device's page
    // (not for the draft device: devType dtype::Draft); sets iSpaceLeft.
    // Errors are shown ("Printer Error") and the run goes on.
    void SetupPrinterPaper(const clsRptReport& report, OutputDevice* device, int devType,
                           float& iSpaceLeft);
    // After the run: puts back the printer's orientation and paper.
    void RestorePrinter();
    // The printer driver's papers (numbers and sizes in tenths of a millimetre).
    std::vector<RptPrinterPaper> GetPrinterPapers() const;

    std::int16_t mnPrinterCode = 0;
    std::int16_t mnPaperSize = 0;
    std::int16_t mnOrientation = 0;

private:
    bool AllPrintersKnown();
    void OpenPrinterTables(bool bReadOnly);
    void ClosePrinterTables();
    void setupPaper(const clsRptReport& report, OutputDevice* device, int devType,
                    float& iSpaceLeft);

    std::shared_ptr<clsRptMain> main_;
    dao::Recordset mtblRptDefaults_, mtblPrinters_;
    bool mbReopened_ = false;
};

}  // namespace quillon
