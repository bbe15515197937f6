#include <quillon/device_pdf.h>
#include <quillon/device_settings.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_printers.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPdfWriter>

#include <stdexcept>

namespace quillon {

namespace {

constexpr int kPdfDpi = 1200;

QString newPdfFile()
{
    QString folder = deviceSettings().pdfFolder;
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return reserveFileName(folder,
                           QStringLiteral("report-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")),
                           QStringLiteral(".pdf"));
}

}  // namespace

// ---- PdfWriterDevice ----

PdfWriterDevice::PdfWriterDevice(const QString& pdfPath)
    : path_(pdfPath.isEmpty() ? newPdfFile() : pdfPath)
{
    writer_ = std::make_unique<QPdfWriter>(path_);
    writer_->setResolution(kPdfDpi);
    writer_->setTitle(QStringLiteral("Report"));
    writer_->setCreator(QStringLiteral("Quillon"));
    SetPaperSize(PaperSize());
}

PdfWriterDevice::~PdfWriterDevice()
{
    if (begun_ && !ended_)
        KillDoc();
}

QString PdfWriterDevice::DeviceName() const { return QString::fromLatin1(kRptPdfPrinterName); }

float PdfWriterDevice::TwipsPerPixelX() const { return kTwipsPerInch / float(kPdfDpi); }
float PdfWriterDevice::TwipsPerPixelY() const { return kTwipsPerInch / float(kPdfDpi); }

// Page size and scale follow the paper; the run may then set them itself.
void PdfWriterDevice::SetPaperSize(int v)
{
    OutputDevice::SetPaperSize(v);
    if (const RptPaperSize* paper = rptPaperByCode(v)) {
        const bool land = Orientation() == orientation::Landscape;
        const int w = land ? paper->heightTwips() : paper->widthTwips();
        const int h = land ? paper->widthTwips() : paper->heightTwips();
        SetWidth(w);
        SetHeight(h);
        SetScaleWidth(float(w));
        SetScaleHeight(float(h));
    }
}

void PdfWriterDevice::SetOrientation(int v)
{
    if (v == Orientation())
        return;
    OutputDevice::SetOrientation(v);
    const int w = Width(), h = Height();
    SetWidth(h);
    SetHeight(w);
    SetScaleWidth(float(h));
    SetScaleHeight(float(w));
}

// The file is only started by the first drawing, so the page set up before it
// is the first page's.
void PdfWriterDevice::begin()
{
    if (begun_)
        return;
    writer_->setPageLayout(rptPageLayout(PaperSize(), Orientation(), Width(), Height()));
    if (!painter_.begin(writer_.get()))
        throw std::runtime_error("cannot write the PDF file " + path_.toStdString());
    begun_ = true;
    const qreal scale = qreal(kPdfDpi) / qreal(kTwipsPerInch);
    SetPainter(&painter_, QTransform::fromScale(scale, scale));
}

void PdfWriterDevice::NewPage()
{
    begin();
    writer_->setPageLayout(rptPageLayout(PaperSize(), Orientation(), Width(), Height()));
    writer_->newPage();
    updateTransform();
    SetCurrentX(0);
    SetCurrentY(0);
    setPageNumber(Page() + 1);
}

void PdfWriterDevice::EndDoc()
{
    begin();
    painter_.end();
    ended_ = true;
}

void PdfWriterDevice::KillDoc()
{
    if (painter_.isActive())
        painter_.end();
    ended_ = true;
    writer_.reset();
    QFile::remove(path_);
}

void PdfWriterDevice::Line(int flags, float x1, float y1, float x2, float y2, Colour colour)
{
    begin();
    PainterDevice::Line(flags, x1, y1, x2, y2, colour);
}

void PdfWriterDevice::PaintPicture(const QImage& picture, float x, float y, float width, float height)
{
    begin();
    PainterDevice::PaintPicture(picture, x, y, width, height);
}

float PdfWriterDevice::TextHeight(const QString& text)
{
    if (isPrintCommand(text))
        begin();
    return PainterDevice::TextHeight(text);
}

// ---- PdfPreviewDevice ----

PdfPreviewDevice::PdfPreviewDevice(const QString& pdfPath) : path_(pdfPath) {}

PdfPreviewDevice::~PdfPreviewDevice() = default;

void PdfPreviewDevice::AttachPages(const std::shared_ptr<clsRptPages>& pages)
{
    if (pages_)
        QObject::disconnect(pages_.get(), nullptr, &guard_, nullptr);
    pages_ = pages;
    written_.clear();
    if (!pages_)
        return;
    if (pages_->Complete()) {
        write();
        return;
    }
    QObject::connect(pages_.get(), &clsRptPages::completed, &guard_, [this] { write(); });
}

void PdfPreviewDevice::write()
{
    if (!pages_ || pages_->Killed() || !written_.isEmpty())
        return;
    // Called from the page store's signal: nothing may be thrown through it.
    try {
        PdfWriterDevice pdf(path_);
        printRecordedPages(*pages_, 1, pages_->Count(), pdf);
        written_ = pdf.OutputFile();
    } catch (const std::exception& e) {
        deviceMessage(QString::fromStdString(e.what()));
    }
}

}  // namespace quillon
