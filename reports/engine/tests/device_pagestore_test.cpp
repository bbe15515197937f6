// The page store: recording, replay to another device, preview navigation and
// printing of recorded pages.
#include "device_recording.h"
#include <testsupport/qtapp.h>

#include <quillon/device_pagestore.h>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>

using namespace quillon;
using quillon_test::RecordingDevice;

namespace {

// The tests draw into a store that records the calls page by page, then replay the pages into
// recording devices that keep each drawing call as a string, so a whole page can be compared as a
// list. Control runs from the drawing calls and NewPage, through EndDoc, which completes the run,
// to the navigation and print calls; printing before EndDoc produces nothing. The screen given to
// the store stays in the fixture, so a test can see what the preview drew. The second fixture adds
// a small memory limit that sends finished pages to disk. Page numbers count from 1, a device's
// page list from 0.
struct PageStoreTest : ::testing::Test {
    std::shared_ptr<RecordingDevice> screen = std::make_shared<RecordingDevice>();
    clsRptOutput store;
    // Numbers received by the handler, in call order. Each NewPage reports the page it starts, so
    // three pages give 2, 3; a run of one page reports 1 at EndDoc.
    QList<int> pageNumbers;

    void SetUp() override
    {
        kd::test::ensureApp();
        store.SetTarget(screen, 2);
        store.SetPageNumberHandler([this](int n) { pageNumbers << n; });
    }
    // Draws n pages, each with a heading "Page k" and a rule.
    void drawPages(int n)
    {
        // NewPage goes before every page but the first, so n pages take n - 1 calls and the last
        // page is left open until the test calls NewPage or EndDoc.
        for (int k = 1; k <= n; ++k) {
            if (k > 1)
                store.NewPage();
            store.SetCurrentX(720);
            store.SetCurrentY(1440);
            // The leading backquote makes TextHeight record the text instead of measuring it.
            // Replay drops the mark, so page 2 shows "Page 2".
            store.TextHeight(QStringLiteral("`Page %1").arg(k));
            store.Line(linekind::Line, 720, 1700, 5000, 0, 0x0000FF);
        }
    }
    // Texts drawn on the screen since the last clear.
    QStringList shown() const { return screen->texts(int(screen->pages.size())); }
};

}  // namespace

TEST_F(PageStoreTest, RecordsAndReplaysEveryKindOfItem)
{
    DeviceFont bold{QStringLiteral("Times New Roman"), 12.0f, true};
    store.SetFont(bold);
    store.SetForeColor(0x00FF00);
    store.SetCurrentX(100);
    store.SetCurrentY(200);
    // A marked text is stored and returns a height of 0; the unmarked call below returns a real
    // height and must leave no item, which the replayed list confirms by holding "Total" once.
    EXPECT_EQ(store.TextHeight(QStringLiteral("`Total")), 0.0f);
    EXPECT_GT(store.TextHeight(QStringLiteral("Total")), 0.0f) << "a text without the mark is measured";
    store.Line(linekind::Box, 100, 200, 500, 300, 0xFF0000);
    store.Line(linekind::FilledBox, 10, 20, 30, 40, 0x123456);
    store.Line(linekind::Line, 1, 2, 3, 4, 0);
    // The pixels are left unset because the recording describes a picture by its size and target
    // rectangle alone.
    store.PaintPicture(QImage(4, 2, QImage::Format_RGB32), 50, 60, 70, 80);
    EXPECT_TRUE(screen->pages.back().isEmpty()) << "nothing is drawn while recording";
    store.EndDoc();

    RecordingDevice printer;
    store.PrintCurrentPage(printer);
    // The list checks order as well as content: items come back in the order they were drawn, and
    // the text carries the font, colour and position in force when it was recorded.
    EXPECT_EQ(printer.pages.at(0), (QStringList{
                                        QStringLiteral("text 100,200 Times New Roman 12 bold #00ff00|Total"),
                                        QStringLiteral("line 30 100,200 500x300 #ff0000"),
                                        QStringLiteral("line 46 10,20 30x40 #123456"),
                                        QStringLiteral("line 14 1,2 3x4 #000000"),
                                        QStringLiteral("picture 4x2 at 50,60 70x80"),
                                    }));
    EXPECT_EQ(printer.events, QStringList{QStringLiteral("EndDoc")});
}

TEST_F(PageStoreTest, ReplayRestoresTheDeviceState)
{
    store.SetFont(DeviceFont{QStringLiteral("Arial"), 8.0f});
    store.SetCurrentX(10);
    store.SetCurrentY(20);
    store.TextHeight(QStringLiteral("`a"));
    store.EndDoc();
    RecordingDevice d;
    // Font, colour and position all differ from what page 1 uses, so a replay that left any of its
    // own settings behind would show up in the checks below.
    DeviceFont own{QStringLiteral("Courier New"), 14.0f, false, true};
    d.SetFont(own);
    d.SetForeColor(0xABCDEF);
    d.SetCurrentX(5);
    d.SetCurrentY(6);
    renderRecordedPage(*store.Pages(), 1, d);
    EXPECT_EQ(d.Font(), own);
    EXPECT_EQ(d.ForeColor(), 0xABCDEFu);
    EXPECT_EQ(d.CurrentX(), 5.0f);
    EXPECT_EQ(d.CurrentY(), 6.0f);
}

TEST_F(PageStoreTest, OnePageIsShownAtTheEnd)
{
    drawPages(1);
    // With one page there is no second page to trigger the preview, so the screen stays untouched
    // until EndDoc.
    EXPECT_EQ(screen->clears, 0);
    store.EndDoc();
    EXPECT_EQ(screen->clears, 1);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Page 1")});
    EXPECT_EQ(pageNumbers, QList<int>{1});
}

TEST_F(PageStoreTest, FirstPageIsShownWhenTheSecondStarts)
{
    drawPages(2);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Page 1")});
    EXPECT_EQ(store.Pages()->Count(), 2);
    EXPECT_FALSE(store.Pages()->Complete());
    drawPages(0);
    store.NewPage();
    EXPECT_EQ(screen->clears, 1) << "page 1 is shown once";
    EXPECT_EQ(pageNumbers, (QList<int>{2, 3}));
    // NewPage also moves the position back to the origin, so a caller must set X and Y again on
    // each page.
    EXPECT_EQ(store.CurrentX(), 0.0f);
    EXPECT_EQ(store.CurrentY(), 0.0f);
}

TEST_F(PageStoreTest, NavigationStaysWithinTheRecordedPages)
{
    drawPages(3);
    store.EndDoc();
    int pg = 0, total = 0;
    store.PrintLastPage(total);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Page 3")});
    // pg is still 0 here and comes back as 3: Next works from the page the store last showed and
    // uses pg only to report the result.
    store.PrintNextPage(pg, total);
    EXPECT_EQ(pg, 3) << "Next on the last page redraws it";
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Page 3")});
    store.PrintPreviousPage(pg, total);
    EXPECT_EQ(pg, 2);
    store.PrintFirstPage(total);
    store.PrintPreviousPage(pg, total);
    EXPECT_EQ(pg, 1);
    // A number outside 1 to 3 is not clamped to the nearest page. Page 1 was shown last, so even 4
    // leaves page 1 on the screen and writes 1 back to pg.
    for (int wrong : {0, 4, -1}) {
        pg = wrong;
        store.PrintPageNo(pg, total);
        EXPECT_EQ(pg, 1) << wrong;
        EXPECT_EQ(shown(), QStringList{QStringLiteral("Page 1")});
    }
    pg = 2;
    store.PrintPageNo(pg, total);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Page 2")});
}

TEST_F(PageStoreTest, PrintRangeIsClippedWithFeedsBetweenPages)
{
    drawPages(5);
    store.EndDoc();
    struct Case {
        int from, to;
        QStringList texts;
        int feeds;
    };
    // The range 2 to 99 is cut to 2 to 5: four pages with three feeds between them. A range
    // starting at 0 begins at page 1, and the reversed range 4 to 3 prints no page but still ends
    // the document.
    const Case cases[] = {
        {2, 99, {"Page 2", "Page 3", "Page 4", "Page 5"}, 3},
        {0, 1, {"Page 1"}, 0},
        {4, 3, {}, 0},
    };
    for (const Case& c : cases) {
        RecordingDevice d;
        store.PrintRange(d, c.from, c.to);
        QStringList texts;
        for (int p = 1; p <= int(d.pages.size()); ++p)
            texts << d.texts(p);
        EXPECT_EQ(texts, c.texts) << c.from << "-" << c.to;
        EXPECT_EQ(d.events.count(QStringLiteral("NewPage")), c.feeds);
        EXPECT_EQ(d.events.last(), QStringLiteral("EndDoc"));
    }
}

TEST_F(PageStoreTest, PrintingWaitsForTheEndOfTheRun)
{
    drawPages(2);
    RecordingDevice d;
    store.StartPrinting(d);
    store.PrintRange(d, 1, 2);
    // The early calls must not even send EndDoc, since the same device is used for the real print
    // below and its event list has to start empty.
    EXPECT_TRUE(d.events.isEmpty());
    EXPECT_TRUE(d.texts(1).isEmpty());
    store.EndDoc();
    store.StartPrinting(d);
    EXPECT_EQ(d.texts(1), QStringList{QStringLiteral("Page 1")});
    EXPECT_EQ(d.texts(2), QStringList{QStringLiteral("Page 2")});
    EXPECT_EQ(d.events, (QStringList{QStringLiteral("NewPage"), QStringLiteral("EndDoc")}));
}

TEST_F(PageStoreTest, CancelStopsAfterThePageAndKillsTheDocument)
{
    drawPages(4);
    store.EndDoc();
    RecordingDevice d;
    int pages = 0;
    PrintProgress progress;
    progress.page = [&](int) { ++pages; };
    // After page 1 the count is 1 and printing goes on with one feed. After page 2 it is 2, so
    // printing stops with no second feed, and KillDoc takes the place of EndDoc.
    progress.keepGoing = [&] { return pages < 2; };
    store.StartPrinting(d, progress);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(d.texts(2), QStringList{QStringLiteral("Page 2")});
    EXPECT_EQ(d.events, (QStringList{QStringLiteral("NewPage"), QStringLiteral("KillDoc")}));
}

TEST_F(PageStoreTest, PagesKeepTheirPaper)
{
    store.SetOrientation(orientation::Landscape);
    store.SetPaperSize(8);
    store.SetWidth(23811);
    store.SetHeight(16838);
    drawPages(1);
    store.NewPage();
    // The paper is changed after NewPage, so it belongs to page 2; page 1 must keep the landscape
    // values it was drawn with. The paper size is not set again and stays 8.
    store.SetOrientation(orientation::Portrait);
    store.SetWidth(11906);
    store.SetHeight(16838);
    store.EndDoc();
    RecordingDevice d;
    int orientations[2] = {0, 0};
    int widths[2] = {0, 0};
    PrintProgress p;
    // The device holds just its current paper, so each page's values have to be copied while that
    // page is being printed. After the run only those of page 2 would be left.
    p.page = [&](int n) {
        orientations[n - 1] = d.Orientation();
        widths[n - 1] = d.Width();
    };
    store.StartPrinting(d, p);
    EXPECT_EQ(orientations[0], orientation::Landscape);
    EXPECT_EQ(widths[0], 23811);
    EXPECT_EQ(d.PaperSize(), 8);
    EXPECT_EQ(orientations[1], orientation::Portrait);
    EXPECT_EQ(widths[1], 11906);
}

TEST_F(PageStoreTest, KillDocTellsTheViewers)
{
    bool killed = false;
    QObject::connect(store.Pages().get(), &clsRptPages::killed, [&] { killed = true; });
    drawPages(2);
    store.KillDoc();
    EXPECT_TRUE(killed);
    EXPECT_TRUE(store.Pages()->Killed());
    EXPECT_FALSE(store.Pages()->Complete());
}

TEST_F(PageStoreTest, DottedRulesReplayExactlyAndStaySmall)
{
    RecordingDevice direct;
    // Sends the same line to the store and straight to a device, so the direct output serves as
    // the expected replay.
    auto both = [&](int flags, float x, float y, float w, float h, Colour c) {
        store.Line(flags, x, y, w, h, c);
        direct.Line(flags, x, y, w, h, c);
    };
    // A dotted rule built by adding the step, as a layout does.
    float x = 720;
    // Adding 27.3f over and over gathers float rounding, so the gaps are not all equal.
    // Recomputing a dot as 720 + i * 27.3 could give another value, and the replay has to match
    // the summed positions.
    for (int i = 0; i < 400; ++i, x += 27.3f)
        both(linekind::Line, x, 2000, 10, 0, 0);
    // A vertical dotted rule, then irregular segments and a colour change.
    for (int i = 0; i < 100; ++i)
        both(linekind::Line, 500, 100.0f + float(i) * 40.0f, 0, 15, 0);
    // The starts 10, 25 and 37 are 15 and then 12 apart. The next line keeps the step of 12 but
    // changes colour, and the box repeats its place and colour with another kind; none of these
    // may be folded into a wrong run.
    both(linekind::Line, 10, 10, 10, 0, 0);
    both(linekind::Line, 25, 10, 10, 0, 0);
    both(linekind::Line, 37, 10, 10, 0, 0);
    both(linekind::Line, 49, 10, 10, 0, 0xFF);
    both(linekind::Box, 49, 10, 10, 0, 0xFF);
    store.TextHeight(QStringLiteral("`between"));
    // The step from 49 to 61 is 12 again, but a box and a text lie in between, so the line must
    // still come after the box.
    both(linekind::Line, 61, 10, 10, 0, 0xFF);
    store.EndDoc();

    RecordingDevice replay;
    store.PrintCurrentPage(replay);
    QStringList lines = replay.pages.at(0);
    // The text went to the store alone, so it is taken out before the comparison with the direct
    // output.
    lines.removeIf([](const QString& c) { return c.startsWith(QLatin1String("text ")); });
    EXPECT_EQ(lines, direct.pages.at(0));
    // 506 lines and one text were drawn, so fewer than 60 items means that runs of dots share an
    // item.
    EXPECT_LT(store.Pages()->Page(1)->items.size(), 60u) << "the dots are not kept one by one";
}

namespace {

// A long run whose finished pages beyond two in memory go to a spool in a
// folder of the test's own.
struct SpoolTest : ::testing::Test {
    // Declared before the store, so it is destroyed after it and the folder still exists while the
    // store shuts down.
    QTemporaryDir folder;
    std::shared_ptr<RecordingDevice> screen = std::make_shared<RecordingDevice>();
    clsRptOutput store;
    // The two pictures differ in size, which is what tells them apart in the recorded strings.
    const QImage logo = QImage(4, 2, QImage::Format_RGB32);
    const QImage chart = QImage(8, 3, QImage::Format_RGB32);

    void SetUp() override
    {
        kd::test::ensureApp();
        ASSERT_TRUE(folder.isValid());
        store.SetTarget(screen, 2);
        store.Pages()->SetSpoolFolder(folder.path());
        store.Pages()->SetPagesInMemory(2);
    }
    // Page k: a heading, a name in Kannada with the rupee sign, a dotted rule,
    // a box, and on pages 2 and 6 a picture (the logo, then a chart).
    static void drawPage(OutputDevice& d, int k, const QImage& logo, const QImage& chart)
    {
        // The store and a plain device both take these calls, so the pages must be drawn in order
        // from 1 on the same target.
        if (k > 1)
            d.NewPage();
        // Size and weight vary with the page number: page 1 is 10 point, page 2 is 12, page 3 is
        // 10 bold and page 6 is 12 bold. A page read back in the wrong place or with another
        // page's font would not match.
        d.SetFont(DeviceFont{QStringLiteral("Arial"), k % 2 ? 10.0f : 12.0f, k % 3 == 0});
        d.SetCurrentX(720);
        d.SetCurrentY(1440);
        d.TextHeight(QStringLiteral("`Ledger page %1").arg(k));
        d.SetCurrentY(1700);
        d.TextHeight(QStringLiteral("`ಶಾರದಾ ₹ %1,500.00").arg(k));
        for (int i = 0; i < 20; ++i)
            d.Line(linekind::Line, 720.0f + float(i) * 30.0f, 2000, 10, 0, 0);
        d.Line(linekind::Box, 700, 1400, 5000, 800, 0xFF0000);
        if (k == 2)
            d.PaintPicture(logo, 50, 60, 70, 80);
        if (k == 6)
            d.PaintPicture(chart, 90, 60, 70, 80);
    }
    void draw(int pages)
    {
        for (int k = 1; k <= pages; ++k)
            drawPage(store, k, logo, chart);
    }
    // The same pages straight on a device.
    std::vector<QStringList> direct(int pages) const
    {
        RecordingDevice d;
        for (int k = 1; k <= pages; ++k)
            drawPage(d, k, logo, chart);
        return d.pages;
    }
    std::vector<QStringList> printed()
    {
        RecordingDevice printer;
        // Printing does nothing before EndDoc, so the caller must have ended the run.
        store.PrintRange(printer, 1, store.Pages()->Count());
        return printer.pages;
    }
};

}  // namespace

TEST_F(SpoolTest, PagesReadBackFromTheSpoolAsRecorded)
{
    draw(7);
    store.EndDoc();
    const auto pages = store.Pages();
    EXPECT_EQ(pages->SpooledCount(), 4) << "pages 1 to 4 spooled, 5 and 6 kept, 7 being made";
    EXPECT_FALSE(pages->SpoolFailed());
    ASSERT_FALSE(pages->SpoolFileName().isEmpty());
    EXPECT_TRUE(pages->SpoolFileName().startsWith(folder.path()));
    EXPECT_TRUE(QFileInfo::exists(pages->SpoolFileName()));

    const std::vector<QStringList> got = printed();
    EXPECT_EQ(got, direct(7));
    ASSERT_EQ(got.size(), 7u);
    // Page 2 comes back from the spool and page 6 from memory, so a picture is checked on both
    // paths.
    EXPECT_EQ(got[1].last(), QStringLiteral("picture 4x2 at 50,60 70x80"));
    EXPECT_EQ(got[5].last(), QStringLiteral("picture 8x3 at 90,60 70x80"));

    // A spooled page's own record: the items, the Kannada text and the
    // index of the shared picture.
    const RptPageHandle second = pages->Page(2);
    ASSERT_EQ(second->items.size(), 5u) << "two texts, one dotted rule, a box, a picture";
    EXPECT_EQ(second->text(second->items[1]), QStringLiteral("`ಶಾರದಾ ₹ 2,500.00"));
    // For a line, repeat is the number of dots in the run; for a picture it is the index in the
    // list shared by all pages, 0 for the logo and 1 for the chart.
    EXPECT_EQ(second->items[2].repeat, 20u);
    EXPECT_EQ(second->items[4].nType, RecordedItem::Picture);
    EXPECT_EQ(second->items[4].repeat, 0u);
    EXPECT_EQ(pages->Page(6)->items[4].repeat, 1u);
    EXPECT_EQ(pages->pictureCount(), 2);
    EXPECT_TRUE(pages->Page(99)->items.empty()) << "a page out of range is empty";
}

TEST_F(SpoolTest, AHeldPageOutlivesTheCacheOfRecentPages)
{
    draw(14);
    store.EndDoc();
    const auto pages = store.Pages();
    // Of 14 pages the last was still open and the two before it stay in memory, which leaves 11 on
    // disk.
    EXPECT_EQ(pages->SpooledCount(), 11);
    // This handle is kept while every other page is fetched twice, so its contents must survive
    // whatever the store drops to make room.
    const RptPageHandle first = pages->Page(1);
    for (int round = 0; round < 2; ++round)
        for (int n = 2; n <= 14; ++n)
            EXPECT_EQ(pages->Page(n)->text(pages->Page(n)->items[0]), QStringLiteral("`Ledger page %1").arg(n));
    // Page 1 has no picture, hence four items: two texts, the rule and the box.
    ASSERT_EQ(first->items.size(), 4u);
    EXPECT_EQ(first->text(first->items[0]), QStringLiteral("`Ledger page 1"));
    // No width was set on the store, so the page carries the one of the target screen.
    EXPECT_EQ(first->geometry.Width, screen->Width());
}

TEST_F(SpoolTest, ASpoolThatCannotBeMadeKeepsThePagesInMemory)
{
    // The parent folders do not exist, so the spool file cannot be created and all seven pages
    // have to stay in memory.
    store.Pages()->SetSpoolFolder(folder.filePath(QStringLiteral("no/such/folder")));
    draw(7);
    store.EndDoc();
    EXPECT_TRUE(store.Pages()->SpoolFailed());
    EXPECT_EQ(store.Pages()->SpooledCount(), 0);
    EXPECT_TRUE(store.Pages()->SpoolFileName().isEmpty());
    EXPECT_EQ(printed(), direct(7));
}

TEST_F(SpoolTest, ADiskThatFillsDuringTheRunLosesNoPage)
{
    draw(5);  // pages 1 and 2 spooled
    ASSERT_EQ(store.Pages()->SpooledCount(), 2);
    const qint64 used = QFileInfo(store.Pages()->SpoolFileName()).size();
    ASSERT_GT(used, 0);
    // The file may grow no further: the next write fails as on a full disk.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit full = saved;
    // Only the soft limit is lowered, which lets the process raise it again afterwards without
    // privileges.
    full.rlim_cur = rlim_t(used);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    // Starting page 6 finishes page 5, which makes page 3 due for the spool. That write fails, so
    // pages 3 to 9 must remain in memory.
    for (int k = 6; k <= 9; ++k)
        drawPage(store, k, logo, chart);
    // The limit covers every file the process writes, so it is lifted before the rest of the test
    // runs.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    store.EndDoc();

    EXPECT_TRUE(store.Pages()->SpoolFailed());
    EXPECT_EQ(store.Pages()->SpooledCount(), 2) << "what was spooled before stays there";
    // Pages 1 and 2 must still be readable from the spool after the failure, while the others come
    // from memory.
    EXPECT_EQ(printed(), direct(9));
}

// A text handed over without its mark is kept as the marked call keeps it,
// other scripts too, and replays the same.
TEST_F(PageStoreTest, PrintTextIsRecordedAsTheMarkedText)
{
    store.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
    store.SetForeColor(0x0000FF);
    // The last text is a null string: it still has to make an item, holding just the mark.
    const QString texts[] = {QStringLiteral("Ledger 1,500.00"), QStringLiteral("ಶಾರದಾ ₹ 2"), QString()};
    float y = 100;
    for (const QString& t : texts) {
        store.SetCurrentX(50);
        store.SetCurrentY(y);
        store.PrintText(t);
        store.SetCurrentY(y + 20);
        store.TextHeight(u'`' + t);
        y += 400;
    }
    store.EndDoc();
    const RptPageHandle page = store.Pages()->Page(1);
    ASSERT_EQ(page->items.size(), 6u);
    // Items come in pairs, the PrintText call at i and the marked call at i + 1, so i / 2 maps 0,
    // 2 and 4 to the three texts.
    for (std::size_t i = 0; i < 6; i += 2) {
        EXPECT_EQ(page->text(page->items[i]), u'`' + texts[i / 2]);
        EXPECT_EQ(page->text(page->items[i]), page->text(page->items[i + 1]));
    }
    RecordingDevice printer;
    store.PrintCurrentPage(printer);
    EXPECT_EQ(printer.pages.at(0).at(0), QStringLiteral("text 50,100 Arial 10 #0000ff|Ledger 1,500.00"));
    // Index 2 is the second PrintText call: index 1 is the marked copy of the first text, and y
    // has moved from 100 to 500.
    EXPECT_EQ(printer.pages.at(0).at(2), QStringLiteral("text 50,500 Arial 10 #0000ff|ಶಾರದಾ ₹ 2"));
}
