// The environment of a print run in the program: definitions from the
// definition store, the printers, devices and windows of the installed
// platform (rpt_platform.h), the engine's file and draft devices.
#include <quillon/rpt_run_env.h>

#include <quillon/device_draft.h>
#include <quillon/device_richtext.h>
#include <quillon/device_settings.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_defaults.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_paint.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_printers.h>

#include <dao/format.h>
#include <dao/value.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

namespace quillon {

namespace {

bool listed(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Turns a report title into a file name: "Sales: Q1/Q2.." becomes "Sales Q1 Q2". A title made up
// only of forbidden characters gives an empty string, which rptAskOutputFile replaces with a time
// stamp.
QString rptFileBaseName(const QString& reportName)
{
    // Characters no file name on either system may hold.
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    QString out;
    for (QChar c : reportName.simplified()) {
        if (bad.contains(c) || c.unicode() < 32)
            c = u' ';
        out += c;
    }
    out = out.simplified();
    while (out.endsWith(u'.'))
        out.chop(1);
    return out;
}

// Without a save-file hook nobody is asked and a name is reserved in the given folder, or in the
// temporary one. With a hook the last folder used comes before the given one. Cancelling throws
// RptRunCancelled, so callers never receive an empty path from the dialog.
QString rptAskOutputFile(const QString& folder, const QString& base, const QString& ext, const std::string& filter)
{
    const QString named = rptFileBaseName(base);
    const QString stamp = named.isEmpty()
        ? QString::fromStdString(dao::format(dao::Date::now(), "yyyymmddhhnnss"))
        : named;
    if (!hasRptSaveFileHook())
        return reserveFileName(folder.isEmpty() ? QDir::tempPath() : folder, stamp, ext);
    QString start = deviceSettings().lastFileFolder;
    if (start.isEmpty())
        start = folder.isEmpty() ? QDir::homePath() : folder;
    const std::string answer = rptAskSaveFile("Save the Report As", QDir(start).filePath(stamp + ext).toStdString(),
                                              filter);
    if (answer.empty())
        throw RptRunCancelled{};
    QFileInfo fi(QString::fromStdString(answer));
    // "sales" becomes "sales.pdf" when ext is ".pdf", but a name with any suffix, such as
    // "plan.v2", is kept as typed.
    if (fi.suffix().isEmpty())
        fi.setFile(fi.filePath() + ext);
    // Stored only after an answer, so a cancelled dialog leaves the remembered folder alone.
    deviceSettings().lastFileFolder = fi.absolutePath();
    return fi.absoluteFilePath();
}

RptOutputChoice rptChoosePrinterOutput(const QString& title)
{
    auto& p = rptPrinter();
    const std::string name = p.DeviceName();
    QString pdf;
    // Both the PDF printer and a printer the platform no longer lists end in a PDF file; only the
    // second case shows the message. An empty pdf therefore means that a real printer is used.
    if (name == kRptPdfPrinterName || !listed(rptPlatform().PrinterNames(), name)) {
        if (name != kRptPdfPrinterName)
            rptMsgBox("The printer \"" + name + "\" is not available. The report will be saved as a PDF file.",
                      msgstyle::Exclamation, "Printing Error");
        pdf = rptAskOutputFile(deviceSettings().pdfFolder, title, QStringLiteral(".pdf"), "PDF files (*.pdf)");
    }
    auto dev = rptPlatform().CreatePrinterDevice(QString::fromStdString(name), pdf);
    // The new device takes over the engine printer's orientation and paper number, so both
    // describe the same page.
    dev->SetOrientation(p.Orientation());
    dev->SetPaperSize(p.PaperSize());
    if (!title.isEmpty())
        dev->SetDocumentName(title);
    return {dev, pdf};
}

RptOutputChoice rptChooseRichTextOutput(const QString& title, const std::string& fileName)
{
    std::shared_ptr<clsRptPrintFile> dev;
    if (!fileName.empty()) {
        // the report named its file itself
        QFileInfo fi(QString::fromStdString(fileName));
        // The device gets folder and name separately and without the last suffix:
        // "north.sales.rtf" is passed as "north.sales". This branch asks nothing and removes no
        // file.
        dev = std::make_shared<clsRptPrintFile>(fi.absolutePath(), fi.completeBaseName());
    } else {
        const auto& s = deviceSettings();
        const QFileInfo fi(rptAskOutputFile(s.printFileFolder, s.printFileName.isEmpty() ? title : s.printFileName,
                                            QStringLiteral(".rtf"),
                                         "Rich Text files (*.rtf)"));
        // the picker has asked about replacing a file; the one reserved without it is empty
        QFile::remove(fi.absoluteFilePath());
        dev = std::make_shared<clsRptPrintFile>(fi.absolutePath(), fi.completeBaseName());
    }
    if (!title.isEmpty())
        dev->SetDocumentName(title);
    // The path is asked of the device, since the suffix was cut off above and the device decides
    // the final name.
    return {dev, dev->FilePath()};
}

namespace {

// Connects a run to the installed platform and keeps what its steps share: the loaded definition's
// paint object, the report name and the file being written. LoadDefinition has to come before
// FitToPrinter, and SetReportName before a device is created, because the name is read at that
// moment.
class StandardRunEnv : public RptRunEnv {
public:
    explicit StandardRunEnv(std::shared_ptr<clsRptMain> main) : main_(std::move(main)) {}

    RptReportPtr LoadDefinition(const clsRptID& id) override
    {
        RptReportPtr report;
        // paint_ outlives the load because FitToPrinter reformats through it; another load
        // replaces it.
        paint_ = main_->RptPaintOpen(report);
        paint_->Store(2, id.nRptID, id.nRptSubID, id.nRptUserId);
        return report;
    }

    // The report passed in is ignored: the definition loaded last is the one reformatted. paint_
    // is released at the end, so a second call without a new load does nothing.
    void FitToPrinter(clsRptReport&) override
    {
        if (!paint_)
            return;
        dao::Variant code = main_->GetPrinterCode(rptPrinter().DeviceName());
        // A printer without a stored code is passed on as 0.
        std::int16_t printerCode = code.isEmpty() || code.isNull() ? 0 : code.toInt();
        paint_->ReformatReport(printerCode, static_cast<std::int16_t>(rptPrinter().PaperSize()));
        paint_.reset();
    }

    void SetReportName(const QString& name) override { reportName_ = name; }

    void CheckPrinter() override { defaults().CheckPrinter(); }
    int InstalledPrinterCount() const override
    {
        return static_cast<int>(rptPrinter().InstalledPrinters().size());
    }
    void SetupPrinterPaper(const clsRptReport& report, OutputDevice* device, int devType,
                           float& iSpaceLeft) override
    {
        defaults().SetupPrinterPaper(report, device, devType, iSpaceLeft);
    }
    void RestorePrinter() override { defaults().RestorePrinter(); }

    std::shared_ptr<OutputDevice> PlatformPrinter() override
    {
        // Device and path are remembered together for DocumentEnded. The path is empty for a real
        // printer, which suppresses the message there.
        RptOutputChoice out = rptChoosePrinterOutput(reportName_);
        file_ = out.device;
        filePath_ = out.file;
        return out.device;
    }

    std::shared_ptr<OutputDevice> CreateScreen(std::function<void()> onAbort,
                                               std::unique_ptr<RptProgressDisplay>& progress) override
    {
        return rptPlatform().CreatePreview(clsRptMain::HostWindow(), std::move(onAbort), progress);
    }

    std::shared_ptr<OutputDevice> CreateRichTextFile(const clsRptPrintParams& params) override
    {
        RptOutputChoice out = rptChooseRichTextOutput(reportName_, params.sPrintFileName);
        file_ = out.device;
        filePath_ = out.file;
        return out.device;
    }

    void DocumentEnded(OutputDevice& device) override
    {
        // Other devices can end documents too, so only the one that wrote the file is announced.
        // The weak pointer does not keep that device alive; once it is gone, lock() gives null and
        // nothing matches.
        if (filePath_.isEmpty() || file_.lock().get() != &device)
            return;
        rptMsgBox("The report has been saved in " + QDir::toNativeSeparators(filePath_).toStdString() + ".",
                  msgstyle::Information, "Print to file");
    }

    std::shared_ptr<OutputDevice> CreateDraft() override
    {
        auto& p = rptPrinter();
        auto d = std::make_shared<clsRptDraft>();
        d->SetPrinterName(QString::fromStdString(p.DeviceName()));
        d->SetHeight(static_cast<int>(p.Height()));
        d->SetWidth(static_cast<int>(p.Width()));
        // The scale is taken from the whole-number height, not from the printer's fraction, so the
        // two can agree. clsRptPrMain::PageSpace relies on that comparison: equal values make it
        // subtract a bottom reserve.
        d->SetScaleHeight(static_cast<float>(d->Height()));
        d->SetScaleWidth(static_cast<float>(d->Width()));
        return d;
    }

    std::unique_ptr<RptProgressDisplay> CreateProgressWindow(std::function<void()> onAbort) override
    {
        return rptPlatform().CreateProgressWindow(clsRptMain::HostWindow(), std::move(onAbort));
    }

    // Asked after every detail row: the window answers as well when its
    // events are seen every few milliseconds, and a row costs less than
    // looking at an empty queue.
    void ProcessEvents() override
    {
        // The timer is invalid before the first call, so that call always handles events. With
        // rows of 1 ms each, about one call in ten gets past this test.
        if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsEveryMs)
            return;
        QCoreApplication::processEvents();
        // Restarted after the events are handled, so time spent in a slow handler does not count
        // towards the next interval.
        sinceEvents_.start();
    }

private:
    // One object serves CheckPrinter, SetupPrinterPaper and RestorePrinter, so a restore runs on
    // the same instance that did the setup.
    clsRptDefaults& defaults()
    {
        if (!defaults_)
            defaults_ = std::make_unique<clsRptDefaults>(main_);
        return *defaults_;
    }

    static constexpr qint64 kEventsEveryMs = 10;
    QElapsedTimer sinceEvents_;
    std::shared_ptr<clsRptMain> main_;
    // the device writing a file the user is told about, and that file
    std::weak_ptr<OutputDevice> file_;
    QString filePath_;
    QString reportName_;
    std::shared_ptr<clsRptPaint> paint_;
    std::unique_ptr<clsRptDefaults> defaults_;
};

}  // namespace

RptRunEnvPtr rptStandardRunEnv(const std::shared_ptr<clsRptMain>& main)
{
    return std::make_shared<StandardRunEnv>(main);
}

}  // namespace quillon
