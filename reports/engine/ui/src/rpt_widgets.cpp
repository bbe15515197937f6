/*
 * Connects the report engine to Qt Widgets: printer queries, output devices, progress displays and
 * message boxes. rptInstallWidgets registers the platform object, and the engine's requests then
 * arrive through its methods. Printer queries look the printer up by name on each call and answer
 * with an empty value or 0 when Qt does not know it. A run gets a device plus a progress display,
 * which is either a separate window or an adapter onto the preview itself. Both adapters hold
 * non-owning references, so progress calls that arrive after the window or preview has gone do
 * nothing.
 */
#include <quillon/rpt_widgets.h>

#include <quillon/device_progress.h>
#include <quillon/device_qtprinter.h>
#include <quillon/device_screen.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_paper.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QtDebug>

#include <cmath>

namespace quillon {

namespace {

// The progress window of a run to a printer or file.
class WindowProgress : public RptProgressDisplay {
public:
    explicit WindowProgress(frmRptProgress* w) : w_(w) {}
    // Dropping the handle also takes the window off the screen, so a run that ends early leaves
    // none behind.
    ~WindowProgress() override { Close(); }
    QString Line(int n) const override
    {
        if (!w_)
            return {};
        // Any number other than 1 or 2 means the third line; SetLine follows the same rule.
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
    void SetTitle(const QString& title) override
    {
        if (w_)
            w_->setWindowTitle(title);
    }
    void SetCancellable(bool cancellable) override
    {
        if (w_)
            w_->SetCancellable(cancellable);
    }
    void Close() override
    {
        if (w_) {
            w_->hide();
            // Deletion waits for the event loop, because Close may be reached from a handler of
            // the window's own signal, where an immediate delete would destroy the sender in
            // mid-call.
            w_->deleteLater();
        }
        // Clearing the pointer makes a second Close, such as the one from the destructor, a no-op.
        w_ = nullptr;
    }

private:
    // Becomes null by itself if the host widget destroys the window first, hence the test in each
    // method.
    QPointer<frmRptProgress> w_;
};

// The preview shows the bar and the page count; it has no caption lines.
class ScreenProgress : public RptProgressDisplay {
public:
    explicit ScreenProgress(std::weak_ptr<clsRptScreen> s) : s_(std::move(s)) {}
    void SetPageNumber(int n) override
    {
        // The locked pointer keeps the preview alive until the call returns.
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
    // Weak, so that holding the progress display does not keep a preview alive once its owners
    // have released it.
    std::weak_ptr<clsRptScreen> s_;
};

}  // namespace

std::vector<std::string> RptWidgetPlatform::PrinterNames() const
{
    std::vector<std::string> names;
    for (const QString& n : QPrinterInfo::availablePrinterNames())
        names.push_back(n.toStdString());
    return names;
}

std::string RptWidgetPlatform::DefaultPrinter() const
{
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    return def.isNull() ? std::string() : def.printerName().toStdString();
}

// Returns the engine's paper code, or 0 both for an unknown printer and for a default size that
// the paper table does not list.
int RptWidgetPlatform::DefaultPaper(const std::string& printer) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer));
    if (info.isNull())
        return 0;
    const RptPaperSize* p = rptPaperByPageSize(info.defaultPageSize().id());
    return p ? p->code : 0;
}

std::vector<RptPrinterPaper> RptWidgetPlatform::PrinterPapers(const std::string& printer) const
{
    std::vector<RptPrinterPaper> out;
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer));
    if (info.isNull())
        return out;
    for (const QPageSize& ps : info.supportedPageSizes()) {
        if (const RptPaperSize* p = rptPaperByPageSize(ps.id())) {
            out.push_back({p->code, p->name, p->widthTenthMm(), p->heightTenthMm()});
        } else {
            // Sizes outside the paper table are described from Qt's own data, in tenths of a
            // millimetre: a width of 98.4 mm becomes 984. Rounding matters because the
            // floating-point product can fall just below the whole number, and a plain cast would
            // then lose a tenth.
            const QSizeF mm = ps.size(QPageSize::Millimeter);
            out.push_back({static_cast<std::int16_t>(ps.windowsId()), ps.name().toStdString(),
                           static_cast<std::int32_t>(std::lround(mm.width() * 10)),
                           static_cast<std::int32_t>(std::lround(mm.height() * 10))});
        }
    }
    return out;
}

std::string RptWidgetPlatform::PrinterModel(const std::string& printer) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer));
    return info.isNull() ? std::string() : info.makeAndModel().toStdString();
}

std::shared_ptr<OutputDevice> RptWidgetPlatform::CreatePrinterDevice(const QString& printerName,
                                                                     const QString& pdfPath)
{
    return std::make_shared<QtPrinterDevice>(printerName, pdfPath);
}

std::shared_ptr<OutputDevice> RptWidgetPlatform::CreatePreview(QWidget* host, std::function<void()> onAbort,
                                                               std::unique_ptr<RptProgressDisplay>& progress)
{
    auto screen = clsRptScreen::Create(host);
    // The connection has no context object, so it lasts as long as the screen; whatever onAbort
    // captures must stay valid for that time.
    QObject::connect(screen.get(), &clsRptScreen::Aborted, [onAbort = std::move(onAbort)] { onAbort(); });
    // The caller receives two linked objects: the returned device owns the preview, while progress
    // only observes it. Anything progress held before is destroyed here.
    progress = std::make_unique<ScreenProgress>(screen);
    return screen;
}

std::unique_ptr<RptProgressDisplay> RptWidgetPlatform::CreateProgressWindow(QWidget* host,
                                                                            std::function<void()> onAbort)
{
    auto* w = new frmRptProgress(host);
    QObject::connect(w, &frmRptProgress::Aborted, [onAbort = std::move(onAbort)] { onAbort(); });
    w->show();
    // The host is the window's Qt parent, while the returned handle closes it at the end of the
    // run; whichever goes first, the other copes.
    return std::make_unique<WindowProgress>(w);
}

int RptWidgetPlatform::ShowMessage(const std::string& text, int style, const std::string& title)
{
    const QString q = QString::fromStdString(text);
    // The order of the tests matters: the platform name is asked for only once a widgets
    // application is known to exist. The cast also yields null when there is no application object
    // at all.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())
        || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // nobody to answer: the log, and the default button
        qWarning().noquote() << QString::fromStdString(title) << q;
        return rptDefaultAnswer(style);
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(q);
    // The style packs two choices into one number: bits 4 to 6 pick the icon and bits 0 to 2 the
    // buttons. For example, 36 (0x24) splits into 0x20 here and 4 in the next switch.
    switch (style & 0x70) {
    case msgstyle::Critical: box.setIcon(QMessageBox::Critical); break;
    case msgstyle::Question: box.setIcon(QMessageBox::Question); break;
    case msgstyle::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case msgstyle::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (style & 7) {
    case msgstyle::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case msgstyle::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    // Button sets other than the two above are shown with a lone Ok, so the answer to them is Ok.
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // Blocks in a nested event loop until the user answers, so other events, timers included, can
    // run meanwhile. Dismissing an Ok/Cancel box with Escape counts as Cancel.
    switch (box.exec()) {
    case QMessageBox::Cancel: return msgresult::Cancel;
    case QMessageBox::Yes: return msgresult::Yes;
    case QMessageBox::No: return msgresult::No;
    default: return msgresult::Ok;
    }
}

// Has to run before any report work that relies on these printers, windows or message boxes.
void rptInstallWidgets() { setRptPlatform(std::make_shared<RptWidgetPlatform>()); }

}  // namespace quillon
