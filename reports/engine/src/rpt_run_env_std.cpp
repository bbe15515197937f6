// The environment of a print run in the program: definitions from the
// definition store, the platform printers, the engine's devices and windows.
#include <quillon/rpt_run_env.h>

#include <quillon/device_draft.h>
#include <quillon/device_pagestore.h>
#include <quillon/device_progress.h>
#include <quillon/device_qtprinter.h>
#include <quillon/device_richtext.h>
#include <quillon/device_screen.h>
#include <quillon/rpt_defaults.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_paint.h>
#include <quillon/rpt_printers.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace quillon {

namespace {

class WindowProgress : public RptProgressDisplay {
public:
    explicit WindowProgress(frmRptProgress* w) : w_(w) {}
    ~WindowProgress() override { Close(); }
    QString Line(int n) const override
    {
        if (!w_)
            return {};
        return n == 1 ? w_->sLine1() : n == 2 ? w_->sLine2() : w_->sLine3();
    }
    void SetLine(int n, const QString& text) override
    {
        if (!w_)
            return;
        if (n == 1)
            w_->SetLine1(text);
        else if (n == 2)
            w_->SetLine2(text);
        else
            w_->SetLine3(text);
    }
    void SetPageNumber(int n) override
    {
        if (w_)
            w_->SetPageNumber(n);
    }
    float Percent() const override { return w_ ? static_cast<float>(w_->Progress()) : 0.0f; }
    void SetPercent(float p) override
    {
        if (w_)
            w_->SetProgress(p);
    }
    void Close() override
    {
        if (w_) {
            w_->hide();
            w_->deleteLater();
        }
        w_ = nullptr;
    }

private:
    QPointer<frmRptProgress> w_;
};

// The preview shows the bar and the page count; it has no caption lines.
class ScreenProgress : public RptProgressDisplay {
public:
    explicit ScreenProgress(std::weak_ptr<clsRptScreen> s) : s_(std::move(s)) {}
    void SetPageNumber(int n) override
    {
        if (auto s = s_.lock())
            s->SetPageNumber(n);
    }
    float Percent() const override
    {
        auto s = s_.lock();
        return s ? s->ProgressValue() : 0.0f;
    }
    void SetPercent(float p) override
    {
        if (auto s = s_.lock())
            s->SetProgressValue(p);
    }

private:
    std::weak_ptr<clsRptScreen> s_;
};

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
        auto dev = std::make_shared<QtPrinterDevice>(QString::fromStdString(p.DeviceName()));
        dev->SetOrientation(p.Orientation());
        dev->SetPaperSize(p.PaperSize());
        return dev;
    }

    std::shared_ptr<OutputDevice> CreateScreen(std::function<void()> onAbort,
                                               std::unique_ptr<RptProgressDisplay>& progress) override
    {
        auto screen = clsRptScreen::Create(clsRptMain::HostWindow());
        QObject::connect(screen.get(), &clsRptScreen::Aborted, [onAbort] { onAbort(); });
        progress = std::make_unique<ScreenProgress>(screen);
        return screen;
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
        auto* w = new frmRptProgress(clsRptMain::HostWindow());
        QObject::connect(w, &frmRptProgress::Aborted, [onAbort] { onAbort(); });
        w->show();
        return std::make_unique<WindowProgress>(w);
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
