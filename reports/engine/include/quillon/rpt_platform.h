#pragma once
// What the engine takes from the window system: the workstation's printers
// and their papers, the device that prints on one of them, the preview and
// progress windows. The engine itself links no widgets; the program installs
// the widget library's platform at start-up (kd_reports_ui: rptInstallWidgets
// in quillon/rpt_widgets.h).
//
// With none installed the engine runs headless:
// - the PDF printer is the only printer (and the current one);
// - a print run draws on the PDF device: a PDF file in the PDF folder of
//   deviceSettings() (else the temp folder);
// - a preview run is recorded in the page store and, once complete, written
//   out through the same PDF device (PdfPreviewDevice::OutputFile());
// - no progress window is shown; a message nobody handles goes to stderr.

#include <quillon/rpt_printers.h>
#include <quillon/rpt_run_env.h>

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace quillon {

class RptPlatform {
public:
    virtual ~RptPlatform() = default;

    // The system's printers in its order, without the PDF printer (which the
    // engine always adds).
    virtual std::vector<std::string> PrinterNames() const { return {}; }
    // The system's default printer, "" when there is none.
    virtual std::string DefaultPrinter() const { return {}; }
    // The stored paper number a printer starts with (0: not known).
    virtual int DefaultPaper(const std::string& printer) const { return 0; }
    // The papers a printer's driver offers; empty for a printer the system
    // does not know (the PDF printer takes every paper of the engine).
    virtual std::vector<RptPrinterPaper> PrinterPapers(const std::string& printer) const { return {}; }
    // The make and model the system gives a printer's queue ("Generic
    // CUPS-PDF Printer", "Local Raw Printer"); "" when it does not say.
    virtual std::string PrinterModel(const std::string& printer) const { return {}; }

    // The device that prints on the named printer; the PDF device (into
    // pdfPath, empty: a new file of deviceSettings()) for the PDF printer or
    // a name no printer has.
    virtual std::shared_ptr<OutputDevice> CreatePrinterDevice(const QString& printerName,
                                                              const QString& pdfPath = {});
    // A preview of a run: its screen device (in a new window on host), and
    // the progress display the run reports to (may stay empty). onAbort is
    // called when the user ends the preview during the run.
    virtual std::shared_ptr<OutputDevice> CreatePreview(QWidget* host, std::function<void()> onAbort,
                                                        std::unique_ptr<RptProgressDisplay>& progress);
    // The progress window of a run to a printer or file; none: no display.
    virtual std::unique_ptr<RptProgressDisplay> CreateProgressWindow(QWidget* host,
                                                                     std::function<void()> onAbort);
    // A message box nobody handles (see rptMsgBox): shown, or written to
    // stderr; returns the answer (the default button when nobody can answer).
    virtual int ShowMessage(const std::string& text, int style, const std::string& title);
};

// The installed platform; the headless one until another is installed.
RptPlatform& rptPlatform();
std::shared_ptr<RptPlatform> rptPlatformPtr();
// nullptr goes back to the headless platform. A current printer the engine
// made by itself is made again for the new platform on its next use.
void setRptPlatform(std::shared_ptr<RptPlatform> platform);

// The printers of a platform, read afresh on every call, plus the PDF
// printer, which is listed last. The current printer follows the platform's
// default (else its first printer, else the PDF printer) until one is chosen
// with SetDeviceName.
class RptSystemPrinter : public RptPlatformPrinter {
public:
    explicit RptSystemPrinter(std::shared_ptr<const RptPlatform> platform = rptPlatformPtr());
    std::vector<std::string> InstalledPrinters() const override;
    std::string DeviceName() const override;
    // "" goes back to following the platform's default.
    void SetDeviceName(const std::string& name) override { chosen_ = name; }
    std::string Port() const override;
    std::vector<RptPrinterPaper> Papers() const override;

private:
    std::shared_ptr<const RptPlatform> platform_;
    std::string chosen_;
};

}  // namespace quillon
