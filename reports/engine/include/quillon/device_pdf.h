#pragma once
// The PDF device: the PDF printer of a workstation without a window system.
// It draws through QPdfWriter (no print dialog, no printer driver) on pages of
// the stored paper numbers (see rpt_paper.h). The widget library prints to
// PDF through QPrinter instead; both give the same pages.

#include <quillon/device_paged.h>
#include <quillon/device_pagestore.h>
#include <quillon/device_text.h>

#include <QObject>

#include <memory>

class QPdfWriter;

namespace quillon {

class PdfWriterDevice : public PagedPainterDevice {
public:
    // pdfPath empty: a new file in the PDF folder of deviceSettings() (the
    // temp folder when none is set).
    explicit PdfWriterDevice(const QString& pdfPath = {});
    ~PdfWriterDevice() override;

    QString OutputFile() const override { return path_; }

    QString DeviceName() const override;
    QString Port() const override { return QStringLiteral("FILE:"); }
    void SetDocumentName(const QString& v) override;
    // Removes the file: an abandoned run leaves nothing behind.
    void KillDoc() override;

protected:
    int resolution() const override;

private:
    std::unique_ptr<QPdfWriter> writer_;
    QString path_;
};

// The preview of a headless run: it measures like the drawing devices, and
// when the run has recorded its last page it writes every page to a PDF file
// through PdfWriterDevice. A run that is stopped writes nothing.
class PdfPreviewDevice : public MeasuringDevice, public RptPageViewer {
public:
    // pdfPath as for PdfWriterDevice.
    explicit PdfPreviewDevice(const QString& pdfPath = {});
    ~PdfPreviewDevice() override;

    void AttachPages(const std::shared_ptr<clsRptPages>& pages) override;
    std::shared_ptr<clsRptPages> Pages() const { return pages_; }
    // The written file; empty until the pages are complete.
    QString OutputFile() const override { return written_; }

private:
    void write();

    QString path_;
    QString written_;
    std::shared_ptr<clsRptPages> pages_;
    // Context of the page signals: they go quiet with the device.
    QObject guard_;
};

}  // namespace quillon
