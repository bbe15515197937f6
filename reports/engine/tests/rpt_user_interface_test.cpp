// One set of callbacks for everything the engine shows the user: the
// dialogs' messages, help and print setup, the paper set-up's messages, the
// devices' and the preview window's. The page control is driven with keys.
#include <quillon/device_draft.h>
#include <quillon/device_pagestore.h>
#include <quillon/device_screen.h>
#include <quillon/device_settings.h>
#include <quillon/device_text.h>
#include <quillon/preview_window.h>
#include <quillon/rpt_defaults.h>
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_message.h>

#include "rpt_db_fixture.h"

#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace quillon;
using quillon_test::RptDbFixture;

namespace {

// Before each test this fixture installs callbacks that record what the engine would show the
// user, and the tests compare the records after driving dialogs, devices or the preview. The
// message callback pushes to messages and styles together, so one index describes one message in
// both. The callbacks capture the fixture itself, so they must be gone before it is destroyed.
struct UserInterfaceFixture : RptDbFixture {
    std::vector<std::string> messages;  // "title|text"
    std::vector<int> styles;
    std::vector<int> topics;
    std::vector<QWidget*> setupParents;
    // A box shown past the handler would wait for a user who never comes:
    // it is closed and counted.
    QTimer strayBoxes;
    int strays = 0;

    void SetUp() override
    {
        RptDbFixture::SetUp();
        RptUserInterface ui;
        // Answering Ok at once lets the asking code return without waiting for a user.
        ui.message = [this](const std::string& text, int style, const std::string& title) {
            messages.push_back(title + "|" + text);
            styles.push_back(style);
            return msgresult::Ok;
        };
        ui.help = [this](int topic) { topics.push_back(topic); };
        ui.printerSetup = [this](QWidget* parent) { setupParents.push_back(parent); };
        setRptUserInterface(std::move(ui));
        // A modal box runs its own event loop, so this timer still fires while the test is blocked
        // inside the box. The page control is left alone because it is the dialog under test.
        QObject::connect(&strayBoxes, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget(); w && !dynamic_cast<frmRptPageControl*>(w)) {
                ++strays;
                w->close();
            }
        });
        strayBoxes.start(50);
    }
    void TearDown() override
    {
        // The timer and the callbacks both refer to this object, so they are detached before the
        // base fixture is taken down.
        strayBoxes.stop();
        setRptUserInterface({});
        RptDbFixture::TearDown();
    }

    static void type(QLineEdit* box, const QString& text)
    {
        // Selecting all and deleting first removes what Load put in the box, so the typed text
        // replaces it. An empty text leaves the box empty, which the cases with no ending page or
        // no copies rely on.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // The whole caption is compared, including the & of its shortcut. The result is null when no
    // button matches, so callers check it before clicking.
    static QPushButton* button(QWidget* w, const QString& text)
    {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
};

}  // namespace

TEST_F(UserInterfaceFixture, PageControlRefusesWithAMessageAndStaysOpen)
{
    struct Case {
        // The values are text, so an empty box can be a case too. With 5 and 2 the lower limit in
        // the message is the beginning page just typed, not 1.
        const char *begin, *end, *copies;
        const char* message;  // "" when OK closes the dialog
        // Compared only when the dialog closes; the refused cases carry 0 as a filler.
        int wantCopies;
    } cases[] = {
        {"5", "2", "1", "Page Control|Ending Page No. Should be Between 5, 9999", 0},
        {"10000", "", "1", "Page Control|Beginning Page No. Should be Between 1, 9999", 0},
        // 40000 once came back as -25536 copies
        {"1", "", "40000", "Page Control|No. of Copies Should be Between 1, 9999", 0},
        {"1", "", "10000", "Page Control|No. of Copies Should be Between 1, 9999", 0},
        {"1", "", "0", "Page Control|No. of Copies Should be Between 1, 9999", 0},
        {"1", "", "", "Page Control|No. of Copies Should be Between 1, 9999", 0},
        {"1", "", "9999", "", 9999},
        {"1", "", "1", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + "/" + c.end + "/" + c.copies);
        messages.clear();
        clsRptPrintParams p;
        // Neither accepted case expects 2, so a dialog that kept the loaded value instead of the
        // typed one would be noticed.
        p.iCopies = 2;
        frmRptPageControl dlg;
        dlg.Load(p);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        type(dlg.txtBeginPage, c.begin);
        type(dlg.txtEndPage, c.end);
        type(dlg.mhCopies, c.copies);
        QTest::keyClick(dlg.mhCopies, Qt::Key_Return);  // the default button, Ok
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
            EXPECT_FALSE(dlg.Result());
            EXPECT_TRUE(dlg.isVisible()) << "the user corrects the box and tries again";
        } else {
            EXPECT_TRUE(messages.empty()) << messages.front();
            ASSERT_TRUE(dlg.Result());
            EXPECT_FALSE(dlg.isVisible());
            // A fresh structure, so the copies checked below come from WriteBack and not from the
            // parameters loaded earlier.
            clsRptPrintParams out;
            dlg.WriteBack(out);
            EXPECT_EQ(out.iCopies, c.wantCopies);
        }
    }
    EXPECT_EQ(strays, 0);
}

TEST_F(UserInterfaceFixture, HelpAndPrinterSetupGoToTheirCallbacks)
{
    frmRptPageControl dlg;
    dlg.Load(clsRptPrintParams{});
    dlg.show();
    QPushButton* help = button(&dlg, "&Help");
    QPushButton* setup = button(&dlg, "&Printer Setup");
    ASSERT_TRUE(help && setup);
    QTest::mouseClick(help, Qt::LeftButton);
    QTest::mouseClick(setup, Qt::LeftButton);
    EXPECT_EQ(topics, std::vector<int>{25});
    EXPECT_EQ(setupParents, std::vector<QWidget*>{&dlg});

    // without a printer the dialog says so instead of opening the setup
    printer->printers.clear();
    QTest::mouseClick(setup, Qt::LeftButton);
    // Still 1 from the first click: the second one never reached the callback.
    EXPECT_EQ(setupParents.size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
    // the message is left open.
    EXPECT_EQ(messages[0].rfind("Printing Error|There is no default printer.", 0), 0u);
}

TEST_F(UserInterfaceFixture, DeviceMessagesTakeTheSameRoute)
{
    // a handler the devices had before no longer hears them
    QStringList old;
    // Installed after SetUp has set its callbacks, so the interface has to be set once more below
    // to displace it. With the order reversed, this handler would be the last one set.
    setDeviceMessageHandler([&](const QString& m) { old << m; });
    RptUserInterface ui;
    ui.message = [this](const std::string& text, int style, const std::string& title) {
        messages.push_back(title + "|" + text);
        styles.push_back(style);
        return msgresult::Ok;
    };
    setRptUserInterface(std::move(ui));

    auto& s = deviceSettings();
    // A copy, not a reference: the settings are shared, and they are put back before the first
    // assertion that could leave the test early.
    const DeviceSettings saved = s;
    // The command false does nothing and exits with a failure status, so sending the output fails
    // without a real print queue.
    s.rawCommand = QStringLiteral("false");
    s.rawArguments = {};
    {
        clsRptDraft d(dir.filePath("Draft.Prn"), QStringLiteral("nosuchqueue"));
        d.TextHeight(QStringLiteral("`x"));
        d.EndDoc();
    }
    s = saved;
    EXPECT_TRUE(old.isEmpty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::string(kRptMsgTitle) + "|The Printer Name you typed wasn't recognized.");
    EXPECT_EQ(styles[0], msgstyle::Exclamation);
}

TEST_F(UserInterfaceFixture, PreviewMessagesTakeTheSameRoute)
{
    auto screen = clsRptScreen::Create();
    // QPointer turns null when the window is deleted, which makes the check before close at the
    // end of the test valid.
    QPointer<frmRptPreview> window = screen->PreviewForm();
    ASSERT_TRUE(window);
    auto store = std::make_unique<clsRptOutput>();
    store->SetTarget(screen, 2);
    store->TextHeight(QStringLiteral("`page one"));
    window->ShowPrintPanel();
    // The range 5 to 2 runs backwards, so the panel refuses it and stays open.
    window->SetPrintChoice(1, 2, 5, 2);
    EXPECT_FALSE(window->AcceptPrintPanel());
    EXPECT_TRUE(window->PrintPanelVisible());
    // a device that cannot be made is reported, not thrown through the window
    window->SetDeviceFactory([](int) -> std::unique_ptr<OutputDevice> { throw std::runtime_error("no device"); });
    // The factory's exception must end here as a message: its text follows the title Print.
    window->PrintToDevice(1, 1, 0, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Print Setup|Page To value must be greater or equal to Page From value.");
    EXPECT_EQ(messages[1], "Print|no device");
    EXPECT_EQ(styles[0], msgstyle::Critical);
    EXPECT_EQ(strays, 0);
    store->EndDoc();
    store.reset();
    screen.reset();
    if (window)
        window->close();
    // Deletions asked for with deleteLater wait for an event loop, so they are delivered here
    // rather than left for a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// A driver that fails while the paper is being set up.
class FailingPrinter : public RptFixedPrinter {
public:
    // The exception carries no number, so the message shows 0 and then this text.
    int Orientation() const override { throw std::runtime_error("driver gone"); }
};

}  // namespace

TEST_F(UserInterfaceFixture, PaperSetupMessagesTakeTheSameRoute)
{
    clsRptDefaults defaults(main);
    clsRptReport r;
    r.bCustomSizedPaper = true;
    r.lCustomPaperWidth = 9000;  // no paper of the driver is near
    r.lCustomPaperHeight = 9000;
    // A4 is the only paper on offer, its size given in tenths of a millimetre: 2100 by 2970 is 210
    // x 297 mm.
    printer->papers = {{9, "A4", 2100, 2970}};
    MeasuringDevice dev;
    float space = 0;
    defaults.SetupPrinterPaper(r, &dev, dtype::Printer, space);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::string(kRptMsgTitle)
                               + "|Report Paper Size not Defined on Printer. Printing will Proceed with Default "
                                 "Printer Paper Size");

    auto failing = std::make_shared<FailingPrinter>();
    failing->printers = {"Laser"};
    failing->current = "Laser";
    // The defaults object was built before this swap, yet the next call must meet the new printer,
    // so the printer is looked up at the time of the call.
    setRptPrinter(failing);
    defaults.SetupPrinterPaper(r, &dev, dtype::Printer, space);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Printer Error|Error during setting Printer information.\nError Number : 0\n"
                           "Error Description : driver gone");
    EXPECT_EQ(styles[1], msgstyle::Critical);
}

TEST_F(UserInterfaceFixture, EmptyCallbacksRestoreTheDefaults)
{
    setRptUserInterface({});
    // nobody to ask: the default button, and no box waits (offscreen)
    EXPECT_EQ(rptMsgBox("Continue?", msgstyle::YesNo), msgresult::Yes);
    EXPECT_EQ(rptMsgBox("Done", msgstyle::OkOnly), msgresult::Ok);
    frmRptPageControl dlg;
    dlg.cmdHelp_Click();  // no help viewer: nothing happens
    // The recording callbacks from SetUp were replaced, so nothing may arrive in these lists any
    // more.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(topics.empty());
    EXPECT_EQ(strays, 0);
}

// The engine's messages are watched as the program's are: one asked while a
// transaction holds the report file fails the test; one after it is said.
TEST_F(UserInterfaceFixture, AMessageInsideATransactionFailsTheRunningTest)
{
    dao::Workspace ws = clsRptMain::Workspace();
    ws.beginTrans();
    // The macro turns the expected failure into a pass, and itself fails if the message box raises
    // none with this text.
    EXPECT_NONFATAL_FAILURE(rptMsgBox("Asked while the report file is locked", msgstyle::YesNo),
                            "Asked while the report file is locked");
    // The transaction must end before the next message, which would otherwise fail this test for
    // real.
    ws.rollback();
    rptMsgBox("Said afterwards", msgstyle::OkOnly);
    ASSERT_FALSE(messages.empty());
    // Only the last message is looked at, so it does not matter whether the one asked inside the
    // transaction was recorded as well.
    EXPECT_NE(messages.back().find("|Said afterwards"), std::string::npos) << messages.back();
}
