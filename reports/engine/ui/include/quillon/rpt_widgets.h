#pragma once
// The widget side of the engine as its platform: the CUPS printers through
// QPrinterInfo, the Qt printer device, the preview window and the progress
// window. The program installs it once its QApplication exists; until then
// (and in tools without windows) the engine runs headless (rpt_platform.h).

#include <quillon/rpt_platform.h>

namespace quillon {

class RptWidgetPlatform : public RptPlatform {
public:
    std::vector<std::string> PrinterNames() const override;
    std::string DefaultPrinter() const override;
    int DefaultPaper(const std::string& printer) const override;
    std::vector<RptPrinterPaper> PrinterPapers(const std::string& printer) const override;
    std::string PrinterModel(const std::string& printer) const override;

    // QtPrinterDevice: the printer, else a PDF file through QPrinter.
    std::shared_ptr<OutputDevice> CreatePrinterDevice(const QString& printerName,
                                                      const QString& pdfPath = {}) override;
    // A new preview window (frmRptPreview) on host; progress goes to its bar.
    std::shared_ptr<OutputDevice> CreatePreview(QWidget* host, std::function<void()> onAbort,
                                                std::unique_ptr<RptProgressDisplay>& progress) override;
    // frmRptProgress, shown at once.
    std::unique_ptr<RptProgressDisplay> CreateProgressWindow(QWidget* host,
                                                             std::function<void()> onAbort) override;
    // A message box when there is a screen, else the log.
    int ShowMessage(const std::string& text, int style, const std::string& title) override;
};

// Installs RptWidgetPlatform as the engine's platform.
void rptInstallWidgets();

}  // namespace quillon
