// The screen device draws on the preview's page picture; the progress window
// of printing.
#include <testsupport/qtapp.h>

#include <quillon/device_progress.h>
#include <quillon/device_screen.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace quillon;

namespace {

// The page as it prints: an A4 layout fitted into the printable area
// (11186 of 11906 twips across) from its corner 360 twips in.
constexpr float kFit = 11186.0f / 11906.0f;
// Layout twips to page-picture pixels at zoom 100 (15 twips a pixel).
QPoint at(float x, float y) { return QPoint(int((360 + x * kFit) / 15), int((360 + y * kFit) / 15)); }
bool dark(const QImage& img, QPoint p) { return qGray(img.pixel(p)) < 128; }
// Lines are antialiased: look at the pixel and its neighbours.
bool darkNear(const QImage& img, QPoint p)
{
    // The 3x3 block around the pixel is searched because at() truncates to whole pixels, so an
    // edge may land in the next one.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dark(img, p + QPoint(dx, dy)))
                return true;
    return false;
}

}  // namespace

TEST(ScreenDevice, LineKindsOnThePicture)
{
    kd::test::ensureApp();
    struct Case {
        int flags;
        bool edge, inside, diagonal;
    };
    const Case cases[] = {
        {linekind::Box, true, false, false},
        {linekind::FilledBox, true, true, true},
        {linekind::Line, false, false, true},
    };
    for (const Case& c : cases) {
        clsRptScreen s;
        s.ClearPage();
        // Left 100, top 200, width 500, height 300: the shape spans 100 to 600 across and 200 to
        // 500 down, and its diagonal passes x = 200 at y = 260. The probe at (200, 450) is thus
        // clear of the edges and of the diagonal, and only a fill can darken it.
        s.Line(c.flags, 100, 200, 500, 300, 0);
        const QImage& img = s.picFront();
        EXPECT_EQ(darkNear(img, at(100, 350)), c.edge) << c.flags << " left edge";
        EXPECT_EQ(dark(img, at(200, 450)), c.inside) << c.flags << " inside, off the diagonal";
        EXPECT_EQ(darkNear(img, at(350, 350)), c.diagonal) << c.flags << " middle of the diagonal";
        EXPECT_FALSE(dark(img, at(800, 800))) << c.flags << " outside";
    }
}

TEST(ScreenDevice, TextsPrintAtTheStoredPosition)
{
    kd::test::ensureApp();
    clsRptScreen s;
    s.ClearPage();
    s.SetFont(DeviceFont{QStringLiteral("Arial"), 20.0f, true});
    s.SetCurrentX(1440);
    s.SetCurrentY(1440);
    // Without a leading backtick TextHeight only measures: 20 points are 400 twips, so the result
    // must exceed 300. With the backtick, below, it prints at the stored position and returns 0.
    EXPECT_GT(s.TextHeight(QStringLiteral("MMMM")), 300.0f) << "measured, not drawn";
    auto inkIn = [&](QRect r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += dark(s.picFront(), QPoint(x, y));
        return n;
    };
    // at() gives pixels (114, 114) to (239, 139) here. The area checked for stray ink further down
    // ends at pixel 111, just short of where the text starts.
    const QRect line(at(1440, 1440), at(1440 + 2000, 1440 + 400));
    EXPECT_EQ(inkIn(line), 0);
    EXPECT_EQ(s.TextHeight(QStringLiteral("`MMMM")), 0.0f);
    EXPECT_GT(inkIn(line), 20);
    EXPECT_EQ(inkIn(QRect(at(0, 0), at(1400, 1400))), 0);
    EXPECT_EQ(s.CurrentX(), 1440.0f) << "printing does not move the stored position";
    s.NewPage();
    EXPECT_EQ(s.CurrentY(), 0.0f);
    EXPECT_GT(inkIn(line), 20) << "a new page does not clear the picture";
    s.ClearPage();
    EXPECT_EQ(inkIn(line), 0);
}

TEST(ProgressWindow, CancelAsksFirst)
{
    kd::test::ensureApp();
    frmRptProgress w;
    QSignalSpy aborted(&w, &frmRptProgress::Aborted);
    // The confirm callback reads this by reference, so setting it later changes the answer without
    // installing a new callback.
    bool answer = false;
    int asked = 0;
    w.SetConfirm([&] {
        ++asked;
        return answer;
    });
    w.SetLine2(QStringLiteral("Second"));
    EXPECT_EQ(w.sLine2(), QStringLiteral("Second"));
    EXPECT_EQ(w.sLine3(), QStringLiteral(" "));
    w.SetPageNumber(3);
    w.RequestCancel();
    EXPECT_EQ(asked, 1);
    // A refused cancel sends no signal and leaves the title alone; the confirmed one below does
    // both.
    EXPECT_EQ(aborted.size(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Print Progress ..."));
    answer = true;
    w.RequestCancel();
    EXPECT_EQ(aborted.size(), 1);
    EXPECT_TRUE(w.WasAborted());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Printing Aborted ..."));
}
