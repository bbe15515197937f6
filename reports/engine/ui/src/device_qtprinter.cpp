#include <quillon/device_qtprinter.h>
#include <quillon/device_settings.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_printers.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>

#include <stdexcept>

namespace quillon {

QtPrinterDevice::QtPrinterDevice(const QString& printerName, const QString& pdfPath)
{
    name_ = printerName;
    if (name_.isEmpty())
        name_ = deviceSettings().printerName;
    if (name_.isEmpty())
        name_ = QString::fromStdString(rptPrinter().DeviceName());
    const QPrinterInfo info = QPrinterInfo::printerInfo(name_);
    pdf_ = name_.isEmpty() || name_ == QLatin1String(kRptPdfPrinterName) || info.isNull();
    if (pdf_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        pdfPath_ = pdfPath;
        if (pdfPath_.isEmpty()) {
            QString folder = deviceSettings().pdfFolder;
            if (folder.isEmpty())
                folder = QDir::tempPath();
            pdfPath_ = reserveFileName(folder,
                                       QStringLiteral("report-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")),
                                       QStringLiteral(".pdf"));
        }
        printer_->setOutputFileName(pdfPath_);
        name_ = QString::fromLatin1(kRptPdfPrinterName);
    } else {
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    printer_->setFullPage(true);
    printer_->setDocName(QStringLiteral("Report"));
    SetPaperSize(PaperSize());
}

QtPrinterDevice::~QtPrinterDevice()
{
    if (begun_ && !ended_)
        KillDoc();
}

QString QtPrinterDevice::DeviceName() const { return name_; }

float QtPrinterDevice::TwipsPerPixelX() const { return kTwipsPerInch / float(printer_->resolution()); }
float QtPrinterDevice::TwipsPerPixelY() const { return kTwipsPerInch / float(printer_->resolution()); }

// Page size and scale follow the paper; the run may then set them itself.
void QtPrinterDevice::SetPaperSize(int v)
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

void QtPrinterDevice::SetCopies(int v)
{
    OutputDevice::SetCopies(v);
    printer_->setCopyCount(std::max(1, v));
}

void QtPrinterDevice::SetOrientation(int v)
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

// The layout for the next page: the stored paper, or the page size in twips
// for a paper the table does not know.
void QtPrinterDevice::applyLayout()
{
    printer_->setPageLayout(rptPageLayout(PaperSize(), Orientation(), Width(), Height()));
}

void QtPrinterDevice::begin()
{
    if (begun_)
        return;
    applyLayout();
    if (!painter_.begin(printer_.get()))
        throw std::runtime_error("cannot start printing on " + name_.toStdString());
    begun_ = true;
    const qreal scale = qreal(printer_->resolution()) / qreal(kTwipsPerInch);
    SetPainter(&painter_, QTransform::fromScale(scale, scale));
}

void QtPrinterDevice::NewPage()
{
    begin();
    applyLayout();
    printer_->newPage();
    updateTransform();
    SetCurrentX(0);
    SetCurrentY(0);
    setPageNumber(Page() + 1);
}

void QtPrinterDevice::EndDoc()
{
    begin();
    painter_.end();
    ended_ = true;
}

void QtPrinterDevice::KillDoc()
{
    if (begun_ && !ended_) {
        printer_->abort();
        if (painter_.isActive())
            painter_.end();
    }
    ended_ = true;
    if (pdf_)
        QFile::remove(pdfPath_);
}

void QtPrinterDevice::Line(int flags, float x1, float y1, float x2, float y2, Colour colour)
{
    begin();
    PainterDevice::Line(flags, x1, y1, x2, y2, colour);
}

void QtPrinterDevice::PaintPicture(const QImage& picture, float x, float y, float width, float height)
{
    begin();
    PainterDevice::PaintPicture(picture, x, y, width, height);
}

float QtPrinterDevice::TextHeight(const QString& text)
{
    if (isPrintCommand(text))
        begin();
    return PainterDevice::TextHeight(text);
}

}  // namespace quillon
