/*
 * Writes reports as PDF files, either drawn straight into a QPdfWriter or replayed from a page
 * store once it is complete. The replay builds a writer device of its own and prints the recorded
 * pages into it, so both ways end in the same writer. A writer device left unfinished is killed
 * when it goes, and killing it deletes its file.
 */
#include <quillon/device_pdf.h>
#include <quillon/device_settings.h>
#include <quillon/rpt_printers.h>

#include <QFile>
#include <QPdfWriter>

namespace quillon {

namespace {

constexpr int kPdfDpi = 1200;

}  // namespace

// ---- PdfWriterDevice ----

PdfWriterDevice::PdfWriterDevice(const QString& pdfPath)
    : path_(pdfPath.isEmpty() ? reservePdfFile() : pdfPath)
{
    writer_ = std::make_unique<QPdfWriter>(path_);
    writer_->setResolution(kPdfDpi);
    writer_->setTitle(DocumentName());
    writer_->setCreator(QStringLiteral("Quillon"));
    setTarget(writer_.get(), "cannot write the PDF file " + path_.toStdString());
    // Nothing looks at a PDF while it is written.
    setDrawnOnOwnThread(true);
    SetPaperSize(PaperSize());
}

PdfWriterDevice::~PdfWriterDevice()
{
    if (unfinished())
        KillDoc();
}

void PdfWriterDevice::SetDocumentName(const QString& v)
{
    OutputDevice::SetDocumentName(v);
    if (writer_)
        callOnTarget([w = writer_.get(), v] { w->setTitle(v); });
}

QString PdfWriterDevice::DeviceName() const { return QString::fromLatin1(kRptPdfPrinterName); }

int PdfWriterDevice::resolution() const { return kPdfDpi; }

void PdfWriterDevice::KillDoc()
{
    // The base goes first, while the writer it draws to still exists.
    PagedPainterDevice::KillDoc();
    // The writer holds the file open until it goes.
    writer_.reset();
    setTarget(nullptr, {});
    QFile::remove(path_);
}

// ---- PdfPreviewDevice ----

PdfPreviewDevice::PdfPreviewDevice(const QString& pdfPath) : path_(pdfPath) {}

PdfPreviewDevice::~PdfPreviewDevice() = default;

void PdfPreviewDevice::AttachPages(const std::shared_ptr<clsRptPages>& pages)
{
    // Otherwise the former store, completing later, would start a write of the new one's pages.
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
    // A second completion writes nothing, as written_ is set by then.
    if (!pages_ || pages_->Killed() || !written_.isEmpty())
        return;
    // Called from the page store's signal: nothing may be thrown through it.
    try {
        PdfWriterDevice pdf(path_);
        pdf.SetDocumentName(DocumentName());
        printRecordedPages(*pages_, 1, pages_->Count(), pdf);
        // Reached only when printing threw nothing: after a failure written_ stays empty.
        written_ = pdf.OutputFile();
    } catch (const std::exception& e) {
        deviceMessage(QString::fromStdString(e.what()));
    }
}

}  // namespace quillon
