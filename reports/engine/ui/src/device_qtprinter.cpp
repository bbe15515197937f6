#include <quillon/device_qtprinter.h>
#include <quillon/device_settings.h>
#include <quillon/rpt_printers.h>

#include <QFile>
#include <QPrinterInfo>

#include <algorithm>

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
        if (pdfPath_.isEmpty())
            pdfPath_ = reservePdfFile();
        printer_->setOutputFileName(pdfPath_);
        name_ = QString::fromLatin1(kRptPdfPrinterName);
    } else {
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    printer_->setDocName(DocumentName());
    setTarget(printer_.get(), "cannot start printing on " + name_.toStdString());
    // The print dialog is over before the first page: nothing looks at the
    // printer while the pages are drawn.
    setDrawnOnOwnThread(true);
    SetPaperSize(PaperSize());
}

QtPrinterDevice::~QtPrinterDevice()
{
    if (unfinished())
        KillDoc();
}

QString QtPrinterDevice::DeviceName() const { return name_; }

int QtPrinterDevice::resolution() const { return printer_->resolution(); }

void QtPrinterDevice::SetCopies(int v)
{
    OutputDevice::SetCopies(v);
    callOnTarget([p = printer_.get(), n = std::max(1, v)] { p->setCopyCount(n); });
}

void QtPrinterDevice::SetDocumentName(const QString& v)
{
    OutputDevice::SetDocumentName(v);
    callOnTarget([p = printer_.get(), v] { p->setDocName(v); });
}

void QtPrinterDevice::abortTarget() { printer_->abort(); }

void QtPrinterDevice::KillDoc()
{
    PagedPainterDevice::KillDoc();
    if (pdf_)
        QFile::remove(pdfPath_);
}

}  // namespace quillon
