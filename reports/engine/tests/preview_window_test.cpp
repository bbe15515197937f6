// The preview window over a run recorded by the page store: it shows page 1
// while the run goes on, navigates, prints a range and outlives the run.
#include "device_recording.h"
#include <testsupport/qtapp.h>

#include <quillon/device_pagestore.h>
#include <quillon/device_progress.h>
#include <quillon/device_screen.h>
#include <quillon/preview_window.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_printers.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;
using quillon_test::RecordingDevice;

namespace {

// Fixture with one preview window fed by a page store, its messages and print devices replaced by
// recorders. A test may release the store or the screen early or let the window close, so TearDown
// has to cope with each of them being gone already.
struct PreviewTest : ::testing::Test {
    std::shared_ptr<clsRptScreen> screen;
    // Owns nothing and turns null when the window is deleted, which is how tests check that a
    // closed window is really gone.
    QPointer<frmRptPreview> window;
    std::unique_ptr<clsRptOutput> store;
    QStringList messages;
    // Filled as devices are destroyed, not as they are created, so an entry appears once the
    // window has let go of its device.
    std::vector<std::unique_ptr<RecordingDevice>> keep;
    QList<int> factoryCalls;

    void SetUp() override
    {
        kd::test::ensureApp();
        screen = clsRptScreen::Create();
        window = screen->PreviewForm();
        ASSERT_TRUE(window);
        window->SetMessageHandler([this](const QString& text, const QString&) { messages << text; });
        // Replacing the factory keeps real printers and files out of the tests. The requested type
        // is logged, so an empty factoryCalls proves that no print was started.
        window->SetDeviceFactory([this](int type) -> std::unique_ptr<OutputDevice> {
            factoryCalls << type;
            // The window drops its device when printing is over; keep what it drew.
            return std::make_unique<ForwardingRecorder>(this);
        });
        store = std::make_unique<clsRptOutput>();
        store->SetTarget(screen, 2);
    }
    void TearDown() override
    {
        // The fixture gives up its own shares first; the window still has its pages and can be
        // told through them that the run is over.
        store.reset();
        screen.reset();
        if (window) {
            if (auto pages = window->Pages())
                pages->MarkComplete();  // a run left unfinished: let the window go
            window->close();
        }
        // No event loop runs between tests, so a deferred delete would stay queued. Delivering it
        // here removes the window while the fixture its handlers point to still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A recording device whose calls survive it.
    struct ForwardingRecorder : RecordingDevice {
        PreviewTest* t;
        explicit ForwardingRecorder(PreviewTest* owner) : t(owner) {}
        ~ForwardingRecorder() override
        {
            // The copy is a plain RecordingDevice on purpose: a ForwardingRecorder in keep would
            // add another entry to keep from its own destructor.
            auto copy = std::make_unique<RecordingDevice>();
            copy->pages = pages;
            copy->events = events;
            t->keep.push_back(std::move(copy));
        }
    };

    // Page k carries its number and a black block at k inches down.
    void drawPage(int k)
    {
        // The page break comes before the content, so page k stays open after this call. It is
        // finished by the next drawPage, a NewPage or EndDoc, and several tests depend on that.
        if (k > 1)
            store->NewPage();
        drawContent(k);
    }
    // The items of page k on the page being recorded.
    void drawContent(int k)
    {
        store->SetCurrentX(720);
        store->SetCurrentY(360);
        // The leading backtick makes the call print instead of measure; the recorded text comes
        // back without it, as "Page 2".
        store->TextHeight(QStringLiteral("`Page %1").arg(k));
        // Blocks are 720 twips high and start 1440 apart, so those of different pages never
        // overlap: page 1 fills 1440 to 2160 down, page 2 fills 2880 to 3600. A dark block
        // therefore identifies its page.
        store->Line(linekind::FilledBox, 1440, float(k) * 1440, 1440, 720, 0);
    }
    // Whether the page picture shows the block of page k.
    bool showsBlock(int k) const
    {
        const QImage& img = screen->picFront();
        // At zoom 100 a pixel is 15 twips, so page 1 is probed at (144, 120), the nominal centre
        // of its block, and at zoom 200 at (288, 240). The slight fit of the layout into the
        // printable area is ignored, as the block is large enough for the probe to stay inside it.
        const double pxPerTwip = screen->ViewZoom() / 100.0 / 15.0;
        const QPoint p(int(2160 * pxPerTwip), int((k * 1440 + 360) * pxPerTwip));
        return qGray(img.pixel(p)) < 64;
    }
};

}  // namespace

TEST_F(PreviewTest, ShowsPageOneWhileTheRunGoesOn)
{
    drawPage(1);
    EXPECT_FALSE(showsBlock(1)) << "nothing shown before page 1 is complete";
    // Starting page 2 is what completes page 1 and puts it on the picture; page 2 itself is still
    // open and not shown, yet TotalPages already counts it.
    drawPage(2);
    EXPECT_TRUE(showsBlock(1));
    EXPECT_FALSE(showsBlock(2));
    EXPECT_EQ(window->TotalPages(), 2);
    EXPECT_TRUE(window->isVisible());
    // This completes page 2, so the step forward below lands on a finished page.
    drawPage(3);
    // The user moves on before the run ends.
    window->NextPage();
    EXPECT_EQ(window->ShownPage(), 2);
    EXPECT_TRUE(showsBlock(2));
    EXPECT_FALSE(showsBlock(1));
    // Printing all pages waits for the end of the run.
    window->PrintToDevice(dtype::Printer, 0, 0, 0);
    // No device has even been requested, since the number of pages is not final before EndDoc.
    EXPECT_TRUE(factoryCalls.isEmpty());
    store->EndDoc();
    EXPECT_EQ(window->ShownPage(), 2) << "the end of the run leaves the page shown";
}

// Last Page while the run is still on a page shows that page as it stands
// and draws it whole once it is finished, by the next page or the end of
// the run; it did stay blank.
TEST_F(PreviewTest, LastPageDuringTheRunFillsInWhenThePageIsFinished)
{
    for (int k = 1; k <= 3; ++k)
        drawPage(k);
    // Also completes page 3, so the window has three whole pages and an empty fourth to go to.
    store->NewPage();  // page 4 begun, nothing on it yet
    window->LastPage();
    EXPECT_EQ(window->ShownPage(), 4);
    EXPECT_FALSE(showsBlock(4));
    drawContent(4);
    EXPECT_FALSE(showsBlock(4)) << "not drawn again before it is finished";
    // Page 4 is finished and page 5 begun in one step. The window has to redraw page 4 without
    // following the run to page 5.
    store->NewPage();
    EXPECT_EQ(window->ShownPage(), 4) << "stays on the page asked for";
    EXPECT_TRUE(showsBlock(4));
    EXPECT_FALSE(showsBlock(3));

    // The last page is now the empty page 5. This time no further page follows, so EndDoc has to
    // trigger the redraw.
    window->LastPage();
    EXPECT_EQ(window->ShownPage(), 5);
    EXPECT_FALSE(showsBlock(5));
    drawContent(5);
    store->EndDoc();
    EXPECT_TRUE(showsBlock(5)) << "the end of the run finishes the last page";
    EXPECT_FALSE(showsBlock(4));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print Preview - Page : 5/5"));
}

TEST_F(PreviewTest, NavigatesAmongTheRecordedPages)
{
    for (int k = 1; k <= 3; ++k)
        drawPage(k);
    store->EndDoc();
    store.reset();  // the run is over; the window keeps the pages
    window->LastPage();
    EXPECT_EQ(window->ShownPage(), 3);
    EXPECT_TRUE(showsBlock(3));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print Preview - Page : 3/3"));
    // Moving past either end does nothing: Next on page 3 stays there, and Previous on page 1 does
    // the same below.
    window->NextPage();
    EXPECT_EQ(window->ShownPage(), 3);
    window->FirstPage();
    window->PreviousPage();
    EXPECT_EQ(window->ShownPage(), 1);
    EXPECT_TRUE(showsBlock(1));
    EXPECT_FALSE(showsBlock(3)) << "the picture is cleared between pages";

    window->SetPageBoxText(QStringLiteral("2"));
    window->EnterPageBox();
    EXPECT_EQ(window->ShownPage(), 2);
    window->SetPageBoxText(QStringLiteral("0"));
    window->EnterPageBox();
    EXPECT_EQ(window->ShownPage(), 2) << "out of range keeps the page shown";
    // The refused entry is also replaced in the box by the number of the page shown.
    EXPECT_EQ(window->PageBoxText(), QStringLiteral("2"));
    // Letters do not get into the box at all, so it is empty rather than put back to the old
    // number.
    window->SetPageBoxText(QStringLiteral("two"));
    EXPECT_EQ(window->PageBoxText(), QString());

    const int width = screen->picFront().width();
    window->SetZoom(200);
    // One pixel of tolerance allows for rounding the page width at each zoom.
    EXPECT_NEAR(screen->picFront().width(), 2 * width, 1);
    // The probe point follows ViewZoom, so this also shows that the page was redrawn at the new
    // scale.
    EXPECT_TRUE(showsBlock(2));
}

TEST_F(PreviewTest, PrintRangePanelChecksAndPrints)
{
    for (int k = 1; k <= 4; ++k)
        drawPage(k);
    store->EndDoc();
    // Records what the screen passes on for each accepted print: device type, choice, from and to.
    QSignalSpy requests(screen.get(), &clsRptScreen::PrintToDevice);

    window->ShowPrintPanel();
    EXPECT_FALSE(window->NavigationEnabled());
    // The arguments are device type, choice (1 the current page, 2 a range), from and to. Here the
    // start is negative; the next attempt runs backwards, from 5 to 3.
    window->SetPrintChoice(1, 2, -1, 3);
    EXPECT_FALSE(window->AcceptPrintPanel());
    window->SetPrintChoice(1, 2, 5, 3);
    EXPECT_FALSE(window->AcceptPrintPanel());
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Range must be positive."),
                                     QStringLiteral("Page To value must be greater or equal to Page From value.")}));
    // A refused range leaves the panel open for correction and creates no device.
    EXPECT_TRUE(window->PrintPanelVisible());
    EXPECT_TRUE(factoryCalls.isEmpty());

    window->SetPrintChoice(1, 2, 2, 3);
    EXPECT_TRUE(window->AcceptPrintPanel());
    EXPECT_FALSE(window->PrintPanelVisible());
    EXPECT_TRUE(window->NavigationEnabled());
    ASSERT_EQ(keep.size(), 1u);
    const RecordingDevice& range = *keep[0];
    // texts() counts pages of the printed output, not of the report: printing 2 to 3 makes report
    // page 2 the first output page.
    EXPECT_EQ(range.texts(1), QStringList{QStringLiteral("Page 2")});
    EXPECT_EQ(range.texts(2), QStringList{QStringLiteral("Page 3")});
    // Two pages need a single NewPage between them; one before the first page would put out a
    // blank sheet.
    EXPECT_EQ(range.events, (QStringList{QStringLiteral("NewPage"), QStringLiteral("EndDoc")}));

    // "Current Page" to a file still reports the last accepted range.
    window->GoToPage(4);
    window->ShowPrintPanel();
    window->SetPrintChoice(2, 1, 0, 0);
    EXPECT_TRUE(window->AcceptPrintPanel());
    // Two, because the refused attempts sent no request.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(1), (QList<QVariant>{2, 1, 2, 3}));
    EXPECT_EQ(factoryCalls, (QList<int>{1, 2}));
    ASSERT_EQ(keep.size(), 2u);
    EXPECT_EQ(keep[1]->texts(1), QStringList{QStringLiteral("Page 4")});
    // A single page has no page break, only the end of the document.
    EXPECT_EQ(keep[1]->events, QStringList{QStringLiteral("EndDoc")});
}

TEST_F(PreviewTest, ClosingDuringTheRunAsksToAbort)
{
    QSignalSpy aborts(screen.get(), &clsRptScreen::Aborted);
    drawPage(1);
    drawPage(2);
    window->close();
    // Closing during a run is turned into a request to abort, and the window stays until the run
    // reacts.
    EXPECT_EQ(aborts.size(), 1);
    EXPECT_TRUE(window) << "the run still draws on it";
    EXPECT_TRUE(window->isVisible());
    // The run answers the abort by abandoning the document.
    store->KillDoc();
    // The window is deleted through a posted event, so it is gone only after this delivery.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "an abandoned preview closes";
}

TEST_F(PreviewTest, AfterTheRunTheUserClosesIt)
{
    drawPage(1);
    store->EndDoc();
    store.reset();
    // Watches the screen without keeping it alive. Once the fixture drops its share, only the
    // window's remains, so the screen must survive until the window is deleted and no longer.
    std::weak_ptr<clsRptScreen> weak = screen;
    screen.reset();
    EXPECT_FALSE(weak.expired()) << "the window holds its screen device";
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_TRUE(weak.expired());
}

TEST_F(PreviewTest, ProgressBarReadsAsItAlwaysHas)
{
    window->SetProgressValue(45);
    // The text is 20 spaces and then the percentage with a space after each character: 45 becomes
    // "45.00%" and is spread out from there.
    EXPECT_EQ(window->ProgressText(), QString(20, u' ') + QStringLiteral("4 5 . 0 0 % "));
    EXPECT_FLOAT_EQ(window->ProgressValue(), 45.0f);
    // From here the calls go to the screen, which has to hand them on to the window.
    screen->SetProgressValue(0);
    EXPECT_EQ(window->ProgressText(), QString(20, u' ') + QStringLiteral("0 . 0 0 % "));
    screen->SetPageNumber(7);
    // The title during a run has neither the dash nor the page total that navigation puts there
    // afterwards.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print Preview Page : 7"));
}

TEST_F(PreviewTest, KeysActLikeTheButtonsWhenTheyAreEnabled)
{
    for (int k = 1; k <= 3; ++k)
        drawPage(k);
    store->EndDoc();
    window->activateWindow();
    // Key handling depends on the window being active, which some platforms never grant; the test
    // is then skipped, as a failure would say nothing about the keys.
    if (!QTest::qWaitForWindowActive(window))
        GTEST_SKIP() << "the platform does not activate windows";
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window->ShownPage(), 2);
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(window->ShownPage(), 3);
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(window->ShownPage(), 1);
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->ShownPage(), 1) << "Ctrl+Shift+N is not Next";
    window->ShowPrintPanel();
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window->ShownPage(), 1) << "the toolbar is off while the panel is open";
    // Cancelling the panel has to switch the keys back on, which the last key press proves by
    // moving from page 1 to 2.
    window->CancelPrintPanel();
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window->ShownPage(), 2);
}

TEST(PreviewPlace, OpensAsLargeAsTheWindowItIsShownFor)
{
    kd::test::ensureApp();
    QWidget host;
    host.setGeometry(40, 30, 1280, 900);
    host.show();
    // The host sets the place and size only: the preview is still a top-level window, as
    // isWindow() confirms.
    auto screen = clsRptScreen::Create(&host);
    QPointer<frmRptPreview> window = screen->PreviewForm();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->geometry(), QRect(40, 30, 1280, 900));
    EXPECT_TRUE(window->isWindow());
    // Nothing was recorded or ended here, so without this the close would count as one during a
    // run and the window would stay.
    if (auto pages = window->Pages()) pages->MarkComplete();
    window->close();
    screen.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PreviewTest, PagesFromTheSpoolShowAndPrintAndTheSpoolGoesWithTheWindow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Folder and limit are set before the first page is drawn, so they apply to the whole run.
    store->Pages()->SetSpoolFolder(folder.path());
    store->Pages()->SetPagesInMemory(1);
    for (int k = 1; k <= 6; ++k)
        drawPage(k);
    store->EndDoc();
    // The name is fetched now because the store is released before the file is looked for.
    const QString spool = store->Pages()->SpoolFileName();
    // Four of the six pages are in the file, so the limit of 1 does not cover every page that
    // stays out of the spool.
    EXPECT_EQ(store->Pages()->SpooledCount(), 4);
    store.reset();
    ASSERT_TRUE(QFileInfo::exists(spool));

    // Going to the last page first forces page 1 to be drawn anew instead of staying on the
    // picture.
    window->LastPage();
    window->FirstPage();
    EXPECT_EQ(window->ShownPage(), 1);
    EXPECT_TRUE(showsBlock(1)) << "page 1 is read back from the spool";
    EXPECT_FALSE(showsBlock(6));
    window->PrintToDevice(dtype::Printer, 0, 0, 0);
    ASSERT_EQ(keep.size(), 1u);
    ASSERT_EQ(keep[0]->pages.size(), 6u);
    EXPECT_EQ(keep[0]->texts(3), QStringList{QStringLiteral("Page 3")});

    // With the screen released too, the window is the last to hold the pages. The temporary folder
    // still exists at the final check, so a missing file was removed with them and not with the
    // folder.
    screen.reset();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_FALSE(QFileInfo::exists(spool)) << "the spool file is removed with the pages";
}

// A print that goes into a file (no printer: a PDF) says where the file is,
// for all pages and for the page shown; a printer's print says nothing.
TEST_F(PreviewTest, PrintIntoAFileSaysWhereItWent)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("report.pdf"));
    // Acts as a device that writes a file: it reports a path, and EndDoc leaves an empty file
    // there, so the file exists when the note is given.
    struct FileRecorder : ForwardingRecorder {
        QString path;
        FileRecorder(PreviewTest* owner, QString p) : ForwardingRecorder(owner), path(std::move(p)) {}
        QString OutputFile() const override { return path; }
        void EndDoc() override
        {
            ForwardingRecorder::EndDoc();
            QFile f(path);
            f.open(QIODevice::WriteOnly);
        }
    };
    // Read by reference in the factory, so clearing it later turns the next print into one without
    // a file.
    bool intoFile = true;
    window->SetDeviceFactory([&](int) -> std::unique_ptr<OutputDevice> {
        if (intoFile) return std::make_unique<FileRecorder>(this, file);
        return std::make_unique<ForwardingRecorder>(this);
    });
    QStringList notes;
    // Counted while the note is being given, because a progress window closed only afterwards
    // would go unnoticed at the end of the test.
    int progressShown = 0;
    window->SetNoteHandler([&](const QString& text, const QString&) {
        notes << text;
        // The work is over: its progress window is not left behind the note.
        for (const auto* p : window->findChildren<frmRptProgress*>())
            progressShown += p->isVisible();
    });
    drawPage(1);
    drawPage(2);
    store->EndDoc();

    window->PrintToDevice(dtype::Printer, 0, 0, 0);
    // Choice 1 prints the page shown, choice 0 all pages; both must give the same note.
    window->PrintToDevice(dtype::Printer, 1, 0, 0);
    const QString said = QStringLiteral("The report has been saved in %1.").arg(QDir::toNativeSeparators(file));
    EXPECT_EQ(notes, (QStringList{said, said}));
    EXPECT_EQ(progressShown, 0);
    intoFile = false;
    window->PrintToDevice(dtype::Printer, 0, 0, 0);
    EXPECT_EQ(notes.size(), 2);
    EXPECT_TRUE(messages.isEmpty());
}

// Print to Printer with only the PDF printer, and Print to File, go where a
// run's printing goes: the user names each file, the folder chosen last is
// offered next, and the PDF carries the report's name, not "Report".
TEST_F(PreviewTest, PrintingIntoAFileAsksWhereAndTitlesItWithTheReport)
{
    auto printer = std::make_shared<RptFixedPrinter>();
    printer->printers = {kRptPdfPrinterName};
    printer->current = kRptPdfPrinterName;
    printer->SetPaperSize(9);
    setRptPrinter(printer);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<std::string> suggested;
    // The suggestion is stored before the count is tested, so the first call sees a size of 1 and
    // answers flow.pdf, and the second answers flow.rtf.
    setRptSaveFileHook([&](const std::string&, const std::string& suggestion, const std::string&) {
        suggested.push_back(suggestion);
        return folder.filePath(suggested.size() == 1 ? QStringLiteral("flow.pdf") : QStringLiteral("flow.rtf"))
            .toStdString();
    });
    // A window of its own, without the recording factory of the fixture, so that real files are
    // written.
    auto own = clsRptScreen::Create();
    QPointer<frmRptPreview> w = own->PreviewForm();
    QStringList notes;
    w->SetNoteHandler([&](const QString& text, const QString&) { notes << text; });
    w->SetMessageHandler([&](const QString& text, const QString&) { messages << text; });
    {
        // The store lives only in this block; printing below works from the pages the window kept.
        clsRptOutput s;
        s.SetTarget(own, 2);
        s.SetDocumentName(QStringLiteral("Cash Flow"));
        s.SetCurrentX(720);
        s.SetCurrentY(360);
        s.TextHeight(QStringLiteral("`Opening balance"));
        s.EndDoc();
    }
    w->PrintToDevice(dtype::Printer, 0, 0, 0);
    w->PrintToDevice(dtype::RichText, 0, 0, 0);
    // Hook and printer are set for the whole program, and the hook refers to locals of this test.
    // They are taken back before the first ASSERT that follows, since a failing ASSERT returns at
    // once and would leave them to later tests.
    setRptSaveFileHook({});
    setRptPrinter(nullptr);

    ASSERT_EQ(suggested.size(), 2u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(suggested[1])).absolutePath(), QFileInfo(folder.path()).absoluteFilePath())
        << "the folder chosen for the PDF is offered for the file";
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("flow.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("flow.rtf"))));
    EXPECT_EQ(notes.size(), 2) << "each file's place is told once it is written";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // The title inside the PDF is checked only where the pdfinfo tool is installed; the rest of
    // the test does not need it.
    if (!pdfinfo.isEmpty()) {
        QProcess info;
        info.start(pdfinfo, {folder.filePath(QStringLiteral("flow.pdf"))});
        ASSERT_TRUE(info.waitForFinished(30000));
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Title:           Cash Flow\n")));
    }
    // TearDown knows only the fixture's window, so this one is closed and deleted here.
    if (w) {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
