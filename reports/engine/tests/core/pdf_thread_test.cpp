// The PDF device draws its pages on a thread of their own while the run lays
// out the next ones: the file must be the one drawing in place gives, and a
// run stopped half way must leave nothing behind.
#include <quillon/device_pdf.h>
#include <quillon/device_settings.h>
#include <quillon/device_text.h>
#include <quillon/paint_queue.h>

#include "pdf_bytes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <stdexcept>

#include <sched.h>

using namespace quillon;
using namespace quillon_test;

namespace {

// The PDF device as it drew before: every call made in place.
class InPlacePdf : public PdfWriterDevice {
public:
    explicit InPlacePdf(const QString& path) : PdfWriterDevice(path) { setDrawnOnOwnThread(false); }
};

int processorsOfThisThread()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

// The calling thread kept to one of its processors while it lives, as a
// machine or a container with one processor keeps the program.
class OneProcessor {
public:
    OneProcessor()
    {
        CPU_ZERO(&saved_);
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &saved_)) {
                CPU_SET(c, &one);
                break;
            }
        kept_ = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof saved_, &saved_); }
    bool kept() const { return kept_; }

private:
    cpu_set_t saved_;
    bool kept_ = false;
};

// Pages of everything a report draws: texts in several fonts, a second
// script, lines of more than one row, opaque texts over rules, boxes, filled
// boxes, dotted rules, pictures, and a change of paper and orientation.
void drawMixedPages(OutputDevice& d, int pages)
{
    QImage logo(24, 24, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    const DeviceFont plain{QStringLiteral("Arial"), 10.0f};
    DeviceFont bold{QStringLiteral("Arial"), 12.0f};
    bold.Bold = true;
    const DeviceFont fixed{QStringLiteral("Courier New"), 9.0f};
    for (int n = 1; n <= pages; ++n) {
        if (n > 1) {
            if (n % 7 == 0)
                d.SetOrientation(d.Orientation() == orientation::Portrait ? orientation::Landscape : orientation::Portrait);
            d.NewPage();
        }
        d.SetFont(bold);
        d.SetCurrentX(720);
        d.SetCurrentY(500);
        d.TextHeight(QStringLiteral("`Statement of accounts, page %1").arg(n));
        d.PaintPicture(logo, 9000, 400, 480, 480);
        for (int k = 0; k < 120; ++k)
            d.Line(linekind::Line, 720 + float(k) * 80, 1000, 40, 0, 0);
        for (int row = 0; row < 12; ++row) {
            const float y = 1200 + float(row) * 300;
            d.Line(linekind::Line, 720, y + 240, 9000, 0, 0x808080);
            d.SetFont(row % 3 == 0 ? fixed : plain);
            d.SetFontTransparent(row % 2 == 0);
            d.SetForeColor(row % 4 == 0 ? 0x0000FF : 0);
            d.SetCurrentX(720);
            d.SetCurrentY(y);
            d.TextHeight(QStringLiteral("`%1").arg(1000000 + n * 100 + row));
            d.SetCurrentX(2400);
            d.SetCurrentY(y);
            d.PrintText(row == 5 ? QStringLiteral("रमेश शर्मा") : QStringLiteral("Holder %1 %2").arg(n).arg(row));
            d.SetCurrentX(6000);
            d.SetCurrentY(y);
            d.TextHeight(QStringLiteral("`%1.00").arg(250 * (row + 1)));
        }
        d.SetFontTransparent(true);
        d.Line(linekind::Box, 720, 5000, 8000, 1200, 0);
        d.Line(linekind::FilledBox, 720, 6400, 8000, 200, 0xDDDDDD);
        d.SetCurrentX(720);
        d.SetCurrentY(6800);
        d.TextHeight(QStringLiteral("`Carried over\r\nto the next page"));
    }
}

struct PdfThread : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override { deviceSettings().pdfFolder = dir.path(); }
    void TearDown() override { deviceSettings().pdfFolder.clear(); }
};

// More pages than the queue holds calls, so the run waits for the drawing.
TEST_F(PdfThread, FileIsTheSameAsDrawnInPlace)
{
    const QString inPlace = dir.filePath(QStringLiteral("in-place.pdf"));
    const QString threaded = dir.filePath(QStringLiteral("threaded.pdf"));
    for (const QString& path : {inPlace, threaded}) {
        std::unique_ptr<PdfWriterDevice> d =
            path == inPlace ? std::make_unique<InPlacePdf>(path) : std::make_unique<PdfWriterDevice>(path);
        d->SetDocumentName(QStringLiteral("Mixed pages"));
        drawMixedPages(*d, 200);
        if (path == threaded && processorsOfThisThread() > 1) {
            EXPECT_TRUE(d->drawingOnOwnThread());
        }
        d->EndDoc();
    }
    const QByteArray a = pdfBytesWithoutDates(inPlace);
    const QByteArray b = pdfBytesWithoutDates(threaded);
    ASSERT_TRUE(a.startsWith("%PDF-"));
    EXPECT_EQ(pdfPageCount(a), 200);
    EXPECT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b) << "the PDF drawn on its own thread differs from the one drawn in place";
}

// With one processor the thread would only take turns with the layout: the
// pages are drawn in place, and the file is the same.
TEST_F(PdfThread, OnOneProcessorThePagesAreDrawnInPlace)
{
    const QString inPlace = dir.filePath(QStringLiteral("in-place.pdf"));
    const QString one = dir.filePath(QStringLiteral("one.pdf"));
    {
        InPlacePdf d(inPlace);
        drawMixedPages(d, 30);
        d.EndDoc();
    }
    {
        OneProcessor kept;
        ASSERT_TRUE(kept.kept());
        ASSERT_EQ(processorsOfThisThread(), 1);
        PdfWriterDevice d(one);
        drawMixedPages(d, 30);
        EXPECT_FALSE(d.drawingOnOwnThread());
        d.EndDoc();
    }
    const QByteArray a = pdfBytesWithoutDates(inPlace);
    ASSERT_EQ(pdfPageCount(a), 30);
    EXPECT_TRUE(a == pdfBytesWithoutDates(one)) << "the PDF drawn on one processor differs from the one drawn in place";
}

TEST_F(PdfThread, RunStoppedWhileDrawingLeavesNoFile)
{
    const QString path = dir.filePath(QStringLiteral("stopped.pdf"));
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "abandoned" : "dropped");
        {
            PdfWriterDevice d(path);
            drawMixedPages(d, 40);
            if (killed)
                d.KillDoc();
        }
        EXPECT_FALSE(QFile::exists(path));
    }
}

// The queue on its own: the same image drawn in place and from its thread,
// and a call that fails is told where the drawing ends.
TEST(PaintQueueTest, ThreadDrawsTheSameImageAndTellsItsFailure)
{
    auto drawOn = [](QImage& image, bool threaded) {
        QPainter p(&image);
        PaintQueue q;
        q.setPainter(&p);
        if (threaded)
            q.startThread();
        q.setTransform(QTransform::fromScale(0.5, 0.5));
        for (int k = 0; k < 5000; ++k) {
            q.setLinePen(QPen(QColor(k % 255, 0, 0), 1.0));
            q.drawLine(QPointF(k % 400, k % 390), QPointF(k % 400 + 6, k % 390 + 8));
            if (k % 50 == 0) {
                const DeviceFont arial{QStringLiteral("Arial"), 10.0f};
                q.setFont(arial, twipsFont(arial));
                q.setTextPen(Qt::black);
                q.drawText(QPointF(10, 20 + k / 50 * 3), QStringLiteral("row %1").arg(k));
            }
        }
        q.fillRect(QRectF(300, 300, 80, 80), Qt::blue);
        q.finish([](QPainter& painter) { painter.end(); });
        EXPECT_FALSE(p.isActive());
    };
    QImage inPlace(200, 200, QImage::Format_ARGB32);
    QImage threaded(200, 200, QImage::Format_ARGB32);
    inPlace.fill(Qt::white);
    threaded.fill(Qt::white);
    drawOn(inPlace, false);
    drawOn(threaded, true);
    EXPECT_NE(inPlace.pixel(150, 150), qRgb(255, 255, 255));
    EXPECT_TRUE(inPlace == threaded);

    QImage image(50, 50, QImage::Format_ARGB32);
    QPainter p(&image);
    PaintQueue q;
    q.setPainter(&p);
    q.startThread();
    q.call([](QPainter&) { throw std::runtime_error("the disk is full"); });
    for (int k = 0; k < 3000; ++k)
        q.drawLine(QPointF(0, 0), QPointF(k % 50, 50));
    try {
        q.finish([](QPainter& painter) { painter.end(); });
        ADD_FAILURE() << "the failure was not told";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the disk is full");
    }
    EXPECT_FALSE(p.isActive());
}

}  // namespace
