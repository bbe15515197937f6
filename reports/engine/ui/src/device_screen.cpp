#include <quillon/device_screen.h>
#include <quillon/device_pagestore.h>
#include <quillon/preview_window.h>
#include <quillon/rpt_paper.h>

#include <cmath>

namespace quillon {

std::shared_ptr<clsRptScreen> clsRptScreen::Create(QWidget* parent)
{
    auto* window = new frmRptPreview(parent);
    window->show();
    window->raise();
    return window->Screen();
}

clsRptScreen::clsRptScreen()
{
    // The page as it prints: the layout fitted into the printable area, as
    // the PDF and the printer have it.
    setFitToPrintable(true);
    ensurePicture();
}

clsRptScreen::~clsRptScreen()
{
    if (painter_.isActive())
        painter_.end();
}

void clsRptScreen::AttachPages(const std::shared_ptr<clsRptPages>& pages)
{
    if (window_)
        window_->AttachPages(pages);
}

void clsRptScreen::SetViewZoom(int percent)
{
    viewZoom_ = std::clamp(percent, 10, 400);
}

void clsRptScreen::SetProgressValue(float v)
{
    progress_ = std::clamp(v, 0.0f, 100.0f);
    emit progressChanged(progress_);
}

void clsRptScreen::SetPageNumber(int n)
{
    pageNumber_ = n;
    emit pageNumberChanged(n);
}

// A fresh white picture of the page size at the view zoom.
void clsRptScreen::ensurePicture()
{
    if (painter_.isActive())
        painter_.end();
    const qreal pxPerTwip = qreal(viewZoom_) / 100.0 / 15.0;
    const int w = std::max(1, int(std::lround(Width() * pxPerTwip)));
    const int h = std::max(1, int(std::lround(Height() * pxPerTwip)));
    picture_ = QImage(w, h, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    painter_.begin(&picture_);
    SetPainter(&painter_, QTransform::fromTranslate(kRptPageLeftTwips, kRptPageTopTwips)
                              * QTransform::fromScale(pxPerTwip, pxPerTwip));
}

void clsRptScreen::ClearPage()
{
    ensurePicture();
    emit pictureChanged();
}

void clsRptScreen::NewPage()
{
    SetCurrentX(0);
    SetCurrentY(0);
    emit newPageStarted();
}

void clsRptScreen::EndDoc() { emit documentEnded(); }

float clsRptScreen::TextHeight(const QString& text)
{
    const float r = PainterDevice::TextHeight(text);
    if (isPrintCommand(text))
        emit pictureChanged();
    return r;
}

void clsRptScreen::PrintText(const QString& text)
{
    PainterDevice::PrintText(text);
    emit pictureChanged();
}

void clsRptScreen::Line(int flags, float x1, float y1, float x2, float y2, Colour colour)
{
    PainterDevice::Line(flags, x1, y1, x2, y2, colour);
    emit pictureChanged();
}

void clsRptScreen::PaintPicture(const QImage& picture, float x, float y, float width, float height)
{
    PainterDevice::PaintPicture(picture, x, y, width, height);
    emit pictureChanged();
}

}  // namespace quillon
