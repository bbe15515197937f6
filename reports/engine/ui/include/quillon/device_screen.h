#pragma once
// The screen device: the preview run's target. It measures texts, keeps the
// drawing state and draws recorded pages on the preview window's page
// picture. The window (frmRptPreview) owns it and the recorded pages, so the
// preview stays usable after the run has returned.

#include <quillon/device_painter.h>
#include <quillon/device_pagestore.h>
#include <quillon/preview_window.h>

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPointer>

#include <memory>

namespace quillon {

class clsRptScreen : public QObject, public PainterDevice, public RptPageViewer {
    Q_OBJECT
public:
    // Opens a preview window and returns its screen device. The window
    // deletes itself when closed once the run is over.
    static std::shared_ptr<clsRptScreen> Create(QWidget* parent = nullptr);

    clsRptScreen();
    ~clsRptScreen() override;

    frmRptPreview* PreviewForm() const { return window_; }
    void SetPreviewForm(frmRptPreview* window) { window_ = window; }
    void AttachPages(const std::shared_ptr<clsRptPages>& pages) override;

    // The current page picture, at the view zoom (100: 96 dpi).
    const QImage& picFront() const { return picture_; }
    // The page as it prints, fitted as the printer fits it.
    bool PrintsWholePage() const override { return true; }
    int ViewZoom() const { return viewZoom_; }
    void SetViewZoom(int percent);

    // For the run controller: bar and page count in the window.
    float ProgressValue() const { return progress_; }
    void SetProgressValue(float v);
    int PageNumber() const { return pageNumber_; }
    void SetPageNumber(int n);

    float TwipsPerPixelX() const override { return 15.0f; }
    float TwipsPerPixelY() const override { return 15.0f; }

    void ClearPage() override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override {}
    float TextHeight(const QString& text) override;
    void PrintText(const QString& text) override;
    void Line(int flags, float x1, float y1, float x2, float y2, Colour colour) override;
    void PaintPicture(const QImage& picture, float x, float y, float width, float height) override;

signals:
    // Raised for the run controller: the user ended the preview.
    void Aborted();
    // The user asked to print recorded pages (device 1 printer, 2 file,
    // 3 draft; option 0 all, 1 shown page, 2 range).
    void PrintToDevice(int DeviceType, int PrnOption, int PageFrom, int PageTo);
    // For the window.
    void pictureChanged();
    void pageNumberChanged(int n);
    void progressChanged(float percent);
    void newPageStarted();
    void documentEnded();

private:
    void ensurePicture();

    QPointer<frmRptPreview> window_;
    QImage picture_;
    QPainter painter_;
    int viewZoom_ = 100;
    float progress_ = 0;
    int pageNumber_ = 0;
};

}  // namespace quillon
