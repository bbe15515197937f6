#pragma once
// The printer device: draws through QPrinter on a real (CUPS) printer, or
// into a PDF file when the printer is the PDF printer or none is installed.
// Paper numbers are the stored ones (see rpt_paper.h).

#include <quillon/device_painter.h>

#include <QPainter>
#include <QPrinter>

#include <memory>

namespace quillon {

class QtPrinterDevice : public PainterDevice {
public:
    // printerName empty: the current printer (rptPrinter()); "PDF", or a name
    // no printer has: a PDF file at pdfPath (empty: a new file in the PDF
    // folder of deviceSettings()).
    explicit QtPrinterDevice(const QString& printerName = {}, const QString& pdfPath = {});
    ~QtPrinterDevice() override;

    bool IsPdf() const { return pdf_; }
    QString OutputFile() const { return pdfPath_; }
    QPrinter& printer() { return *printer_; }

    QString DeviceName() const override;
    void SetOrientation(int v) override;
    void SetPaperSize(int v) override;
    void SetCopies(int v) override;
    float TwipsPerPixelX() const override;
    float TwipsPerPixelY() const override;

    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;
    void Line(int flags, float x1, float y1, float x2, float y2, Colour colour) override;
    void PaintPicture(const QImage& picture, float x, float y, float width, float height) override;
    float TextHeight(const QString& text) override;

private:
    void applyLayout();
    void begin();

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QString name_;
    QString pdfPath_;
    bool pdf_ = false;
    bool begun_ = false;
    bool ended_ = false;
};

}  // namespace quillon
