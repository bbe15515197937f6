// The environment of a print run in the program: definitions from the
// definition store, the printers, devices and windows of the installed
// platform (rpt_platform.h), the engine's file and draft devices.
#include <quillon/rpt_run_env.h>

#include <quillon/device_draft.h>
#include <quillon/device_richtext.h>
#include <quillon/rpt_defaults.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_paint.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_printers.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace quillon {

namespace {

class StandardRunEnv : public RptRunEnv {
public:
    explicit StandardRunEnv(std::shared_ptr<clsRptMain> main) : main_(std::move(main)) {}

    RptReportPtr LoadDefinition(const clsRptID& id) override
    {
        RptReportPtr report;
        paint_ = main_->RptPaintOpen(report);
        paint_->Store(2, id.nRptID, id.nRptSubID, id.nRptUserId);
        return report;
    }

    void FitToPrinter(clsRptReport&) override
    {
        if (!paint_)
            return;
        dao::Variant code = main_->GetPrinterCode(rptPrinter().DeviceName());
        std::int16_t printerCode = code.isEmpty() || code.isNull() ? 0 : code.toInt();
        paint_->ReformatReport(printerCode, static_cast<std::int16_t>(rptPrinter().PaperSize()));
        paint_.reset();
    }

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
        auto& p = rptPrinter();
        auto dev = rptPlatform().CreatePrinterDevice(QString::fromStdString(p.DeviceName()));
        dev->SetOrientation(p.Orientation());
        dev->SetPaperSize(p.PaperSize());
        return dev;
    }

    std::shared_ptr<OutputDevice> CreateScreen(std::function<void()> onAbort,
                                               std::unique_ptr<RptProgressDisplay>& progress) override
    {
        return rptPlatform().CreatePreview(clsRptMain::HostWindow(), std::move(onAbort), progress);
    }

    std::shared_ptr<OutputDevice> CreateRichTextFile(const clsRptPrintParams& params) override
    {
        if (params.sPrintFileName.empty())
            return std::make_shared<clsRptPrintFile>();
        QFileInfo fi(QString::fromStdString(params.sPrintFileName));
        return std::make_shared<clsRptPrintFile>(fi.absolutePath(), fi.completeBaseName());
    }

    std::shared_ptr<OutputDevice> CreateDraft() override
    {
        auto& p = rptPrinter();
        auto d = std::make_shared<clsRptDraft>();
        d->SetPrinterName(QString::fromStdString(p.DeviceName()));
        d->SetHeight(static_cast<int>(p.Height()));
        d->SetWidth(static_cast<int>(p.Width()));
        d->SetScaleHeight(static_cast<float>(d->Height()));
        d->SetScaleWidth(static_cast<float>(d->Width()));
        return d;
    }

    std::unique_ptr<RptProgressDisplay> CreateProgressWindow(std::function<void()> onAbort) override
    {
        return rptPlatform().CreateProgressWindow(clsRptMain::HostWindow(), std::move(onAbort));
    }

    void ProcessEvents() override { QCoreApplication::processEvents(); }

private:
    clsRptDefaults& defaults()
    {
        if (!defaults_)
            defaults_ = std::make_unique<clsRptDefaults>(main_);
        return *defaults_;
    }

    std::shared_ptr<clsRptMain> main_;
    std::shared_ptr<clsRptPaint> paint_;
    std::unique_ptr<clsRptDefaults> defaults_;
};

}  // namespace

RptRunEnvPtr rptStandardRunEnv(const std::shared_ptr<clsRptMain>& main)
{
    return std::make_shared<StandardRunEnv>(main);
}

}  // namespace quillon
