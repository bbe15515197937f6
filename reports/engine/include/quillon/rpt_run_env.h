#pragma once
// What a print run needs from outside its layout: the stored definition, the
// printers and paper, the output devices and the progress display. The
// standard environment uses the definition store, the platform printers and
// the engine's devices; tests and the benchmark give their own.

#include <quillon/device.h>
#include <quillon/rpt_ids.h>
#include <quillon/rpt_model.h>

#include <QString>

#include <functional>
#include <memory>

namespace quillon {

class clsRptMain;

// The progress display of a run: the progress window, or the preview's bar
// and page caption (the preview has no caption lines).
class RptProgressDisplay {
public:
    virtual ~RptProgressDisplay() = default;
    virtual QString Line(int n) const { return {}; }  // n = 1..3
    virtual void SetLine(int n, const QString& text) {}
    virtual void SetPageNumber(int n) {}
    virtual float Percent() const { return 0; }
    virtual void SetPercent(float percent) {}
    // The window's caption, and whether its cancel button can be used (a
    // run that cannot be stopped turns it off).
    virtual void SetTitle(const QString& title) {}
    virtual void SetCancellable(bool cancellable) {}
    virtual void Close() {}
};

// Thrown when the user cancels the question of where a run's file goes: the
// run ends without output and without a message.
struct RptRunCancelled {};

// Where a file of printed pages goes: the user names it (RptSaveFileHook),
// starting in the folder chosen last, else `folder`, else the home folder,
// on the name `base` (a report's name, made fit for a file name; empty: the
// date and time) with `ext`. Without a file
// picker (no windows) a name no file has yet in `folder`. The folder chosen
// is remembered. Cancel throws RptRunCancelled.
QString rptAskOutputFile(const QString& folder, const QString& base, const QString& ext, const std::string& filter);

// A report's name as a file's base name: characters no file name may hold
// become spaces, spaces run together, no trailing point.
QString rptFileBaseName(const QString& reportName);

// Where the user's printing goes, for a run and for the preview alike.
// The current printer; when it is the PDF printer, or no queue of that name
// is installed, a PDF file the user names (the folder chosen last is
// offered). `title` names the document, the print job and the file offered.
struct RptOutputChoice {
    std::shared_ptr<OutputDevice> device;
    QString file;  // the file written, "" for a printer queue
};
RptOutputChoice rptChoosePrinterOutput(const QString& title);
// A rich-text file: `fileName` when the report named one, else a file the
// user names (offered under the configured name, else `title`).
RptOutputChoice rptChooseRichTextOutput(const QString& title, const std::string& fileName = {});

class RptRunEnv {
public:
    virtual ~RptRunEnv() = default;

    // The definition (report row, sections with their items, groups) of the
    // identity; raises 1011 when there is none.
    virtual RptReportPtr LoadDefinition(const clsRptID& id) = 0;
    // Adapts a loaded definition to the current printer and paper (only
    // called when a printer is installed).
    virtual void FitToPrinter(clsRptReport& report) {}

    // The name of the report about to run, before its output device is
    // made: the file offered for it is named after it.
    virtual void SetReportName(const QString& name) {}

    // Printers.
    virtual void CheckPrinter() {}
    virtual int InstalledPrinterCount() const = 0;
    virtual void SetupPrinterPaper(const clsRptReport& report, OutputDevice* device, int devType,
                                   float& iSpaceLeft) {}
    virtual void RestorePrinter() {}

    // Devices. onAbort lowers the run's bPrintContinue (the user stopped it).
    virtual std::shared_ptr<OutputDevice> PlatformPrinter() = 0;
    // The preview's screen device; the progress of a preview run goes to it.
    virtual std::shared_ptr<OutputDevice> CreateScreen(std::function<void()> onAbort,
                                                       std::unique_ptr<RptProgressDisplay>& progress) = 0;
    virtual std::shared_ptr<OutputDevice> CreateRichTextFile(const clsRptPrintParams& params) = 0;
    // Set up for the platform printer's name and page size.
    virtual std::shared_ptr<OutputDevice> CreateDraft() = 0;
    // Gives the recorded pages of a preview run to the screen device's window.
    virtual void AttachPreviewPages(OutputDevice& screen, const std::shared_ptr<class clsRptPages>& pages) {}
    // The progress window of a run that is not a preview (none: no display).
    virtual std::unique_ptr<RptProgressDisplay> CreateProgressWindow(std::function<void()> onAbort)
    {
        return nullptr;
    }
    // Lets the window system act (stop buttons) during long runs.
    virtual void ProcessEvents() {}
    // The run has ended its document on `device` (not called for a run that
    // was stopped or failed).
    virtual void DocumentEnded(OutputDevice& device) {}
};
using RptRunEnvPtr = std::shared_ptr<RptRunEnv>;

// The environment of a run of the program: definition store of `main`, the
// platform printers, the engine's devices and windows.
RptRunEnvPtr rptStandardRunEnv(const std::shared_ptr<clsRptMain>& main);

}  // namespace quillon
