#pragma once
// The printer device: draws through QPrinter on a real (CUPS) printer, or
// into a PDF file when the printer is the PDF printer or none is installed.
// Paper numbers are the stored ones (see rpt_paper.h).

#include <quillon/device_paged.h>

#include <QPrinter>

#include <memory>

namespace quillon {

class QtPrinterDevice : public PagedPainterDevice {
public:
    // printerName empty: the current printer (rptPrinter()); "PDF", or a name
    // no printer has: a PDF file at pdfPath (empty: a new file in the PDF
    // folder of deviceSettings()).
    explicit QtPrinterDevice(const QString& printerName = {}, const QString& pdfPath = {});
    ~QtPrinterDevice() override;

    bool IsPdf() const { return pdf_; }
    QString OutputFile() const override { return pdfPath_; }
    QPrinter& printer() { return *printer_; }

    QString DeviceName() const override;
    void SetCopies(int v) override;
    void SetDocumentName(const QString& v) override;
    // Aborts the print job; a PDF file is removed.
    void KillDoc() override;

protected:
    int resolution() const override;
    void abortTarget() override;

private:
    std::unique_ptr<QPrinter> printer_;
    QString name_;
    QString pdfPath_;
    bool pdf_ = false;
};

}  // namespace quillon
