// The program's own wiring sets every hook that the report engine and the
// report-parameter forms need in the running program (tests set doubles;
// this checks the real thing).
#include "program_help.h"
#include "wiring.h"

#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <shell/mainwindow.h>
#include <shell/selectdialog.h>
#include <shell/startup.h>

#include <kd/data/common_file.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <ui/common_pickers.h>
#include <ui/libmisc.h>
#include <ui/picklists.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <quillon/device_draft.h>
#include <quillon/device_progress.h>
#include <quillon/device_screen.h>
#include <quillon/device_settings.h>
#include <quillon/device_text.h>
#include <quillon/preview_window.h>
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_library.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_run_env.h>
#include <quillon/rpt_widgets.h>

#include <dao/dao.h>
#include <kit/dialogs.h>

#include <gtest/gtest.h>

#include <testsupport/qtapp.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

namespace kd {
namespace {

// The hooks are process-wide and are emptied first, so a provider left by an earlier test cannot
// make the checks pass. The checks cast to the concrete classes because a mere non-null test would
// also accept a double.
TEST(Wiring, ReportHooksAreTheProgramsOwn)
{
    test::ensureApp();
    quillon::setRptPlatform(nullptr);
    ui::rptParamServices().clear();
    AgntServ::agencyReportEngine().clear();

    WireProgram();

    // printers, preview and progress windows come from the widget library
    EXPECT_NE(dynamic_cast<quillon::RptWidgetPlatform*>(quillon::rptPlatformPtr().get()), nullptr);
    EXPECT_TRUE(AgntServ::agencyReportEngine());
    // parameter forms print through the open agency's engine
    ASSERT_TRUE(ui::rptParamServices());
    EXPECT_NE(dynamic_cast<ui::QuillonRptEngine*>(ui::rptParamServices()->engine().get()), nullptr);
    // Set only after the wiring on purpose: the provided services hold a function that reads both
    // globals when asked. Had the wiring copied the dates, workingPeriod would not give back 1
    // April 2026 to 31 March 2027.
    gdPeriodFrom = dao::Date::fromYmd(2026, 4, 1);
    gdPeriodUpto = dao::Date::fromYmd(2027, 3, 31);
    const auto period = ui::rptParamServices()->workingPeriod();
    ASSERT_TRUE(period);
    const auto [from, upto] = *period;
    EXPECT_EQ(from, gdPeriodFrom);
    EXPECT_EQ(upto, gdPeriodUpto);
}


namespace msgbox = widgets::msgbox;

// The progress windows on screen.
std::vector<quillon::frmRptProgress*> progressWindows()
{
    // allWidgets lists whatever widget is still alive, in no promised order. A window that waits
    // for its deferred deletion is therefore counted too, which is why tests that make windows
    // flush those deletions before they end.
    std::vector<quillon::frmRptProgress*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<quillon::frmRptProgress*>(w)) out.push_back(p);
    return out;
}

// One box as the engine raises it, with the answer the user is scripted to give. Style and answer
// are plain ints because the wiring hands both through without translating them.
struct EngineBox {
    const char* text;
    int style;
    const char* title;
    int answer;
};

// Guards the moment at which the password is read. The engine class asks for it inside
// openReportEngine; if it were taken during WireProgram, it would be read while the password table
// is still empty and the protected report file would not open.
TEST(Wiring, ReportEngineOpensWithTheInstallationsPasswordReadAfterTheWiring)
{
    test::ensureApp();
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    {
        // The block ends the QFile's life, which closes it and writes its buffer out, before
        // LoadInstallationSettings reads the ini.
        QFile ini(program.filePath(QStringLiteral("KalvoDunet.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Passwords]\nReport=r-secret\n");
    }
    const std::string reportFile = program.filePath(QStringLiteral("Report07.QDW")).toStdString();
    // Created with the password the ini names and closed at once, so the engine under test has to
    // open the file by itself.
    dao::Engine::instance().defaultWorkspace().createDatabase(reportFile, "r-secret").close();

    // The password table outlives a test. It is emptied here so that only LoadInstallationSettings
    // can supply the report password, and again at the end so that later tests do not inherit this
    // one.
    kd::data::filePasswords().clear();
    // the program's order: the wiring first, the installation's settings at start-up
    WireProgram();
    LoadInstallationSettings(program.path());

    ASSERT_TRUE(AgntServ::agencyReportEngine());
    EXPECT_NO_THROW(AgntServ::agencyReportEngine()->openReportEngine(reportFile, nullptr));
    // Drops the shared engine object the wiring keeps, so that it does not live on after the
    // temporary folder is removed.
    AgntServ::agencyReportEngine()->releaseReportEngine();
    kd::data::filePasswords().clear();
}

// The handler is emptied before wiring, so the boxes can only arrive through the function
// WireProgram installs. For example, the Yes/No question is scripted with No: its text, style and
// title must reach the message component unchanged, and rptMsgBox must return that same No.
TEST(Wiring, EngineBoxesGoThroughTheMessageComponentAndBringTheAnswerBack)
{
    test::ensureApp();
    quillon::setRptMessageHandler({});
    WireProgram();
    const EngineBox boxes[] = {
        {"Unable to update", quillon::msgstyle::Critical, quillon::kRptMsgTitle, msgbox::OK},
        {"Starting Page No. Should be Between 1, 9999", quillon::msgstyle::Information, "Page Control", msgbox::OK},
        {"Delete this definition?", quillon::msgstyle::YesNo | quillon::msgstyle::Question, "Quillon", msgbox::No},
        {"Print anyway?", quillon::msgstyle::YesNo | quillon::msgstyle::Exclamation, "Printer Error", msgbox::Yes},
        {"Go on?", quillon::msgstyle::OkCancel, "Paper Size", msgbox::Cancel},
    };
    for (const EngineBox& b : boxes) {
        // A new script for each case, so the count of 1 and the last message belong to this box
        // alone.
        widgets::ScriptedAnswers sa;
        sa.answer(b.answer);
        EXPECT_EQ(quillon::rptMsgBox(b.text, b.style, b.title), b.answer) << b.text;
        ASSERT_EQ(sa.count(), 1u) << b.text;
        EXPECT_EQ(sa.last().text, b.text);
        EXPECT_EQ(sa.last().title, b.title);
        EXPECT_EQ(sa.last().style, b.style) << b.text;
    }

    // one of the engine's own: Printer Setup with no printer installed
    widgets::ScriptedAnswers sa;
    quillon::rptNoPrinterMessage();
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().title, "Printing Error");
    EXPECT_EQ(sa.last().style, msgbox::Information);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix; whatever follows the first line is left open.
    EXPECT_EQ(sa.last().text.rfind("There is no default printer.\n", 0), 0u) << sa.last().text;
}

TEST(Wiring, LibraryQuestionsOfTheEngineAreAskedThroughTheMessageComponent)
{
    test::ensureApp();
    // A reference to the engine's one shared library object. WireProgram sets messageBox on that
    // same object, so lib sees the new hook without being fetched again.
    sorvik::LibRemote& lib = quillon::rptLibRemote();
    {
        // unwired, the library gives up without asking anyone
        lib.messageBox = nullptr;
        widgets::ScriptedAnswers sa;
        EXPECT_EQ(lib.FileErrors(53), 2);
        EXPECT_EQ(sa.count(), 0u);
    }
    WireProgram();
    widgets::ScriptedAnswers sa;
    // The answers are used up in the order queued: the first call gets Retry and returns 0, the
    // second gets Cancel and returns 2.
    sa.answer(msgbox::Retry).cancel();
    EXPECT_EQ(lib.FileErrors(53), 0);  // Retry: try again
    EXPECT_EQ(lib.FileErrors(53), 2);  // Cancel: give up
    ASSERT_EQ(sa.count(), 2u);
    EXPECT_EQ(sa.messages()[0].text, "File not Found");
    EXPECT_EQ(sa.messages()[0].title, "File Error");
    EXPECT_EQ(sa.messages()[0].style, msgbox::RetryCancel | msgbox::DefaultButton2 | msgbox::Exclamation);
}

TEST(Wiring, DraftDeviceTellsTheUserOfAnUnknownPrinter)
{
    test::ensureApp();
    quillon::setDeviceMessageHandler({});
    WireProgram();
    QTemporaryDir dir;
    auto& settings = quillon::deviceSettings();
    // A copy of the shared device settings, since the next lines change them in place. They are
    // put back before the first ASSERT, because a failing ASSERT leaves the test at once and later
    // tests would then print through a command that always fails.
    const quillon::DeviceSettings saved = settings;
    settings.rawCommand = QStringLiteral("false");  // the queue refuses the job
    settings.rawArguments = {};
    widgets::ScriptedAnswers sa;
    {
        quillon::clsRptDraft d(dir.filePath("Draft.Prn"), QStringLiteral("nosuchqueue"));
        d.TextHeight(QStringLiteral("`x"));
        d.EndDoc();
    }
    settings = saved;
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "The Printer Name you typed wasn't recognized.");
    EXPECT_EQ(sa.last().title, quillon::kRptMsgTitle);
    EXPECT_EQ(sa.last().style, msgbox::OKOnly | msgbox::Exclamation);
}

// Hindi texts on screen take the Devanagari font the reports print them in;
// the program's own font stays first.
TEST(Wiring, ScreenTextFallsBackToTheReportsDevanagariFont)
{
    test::ensureApp();
    const QString deva = quillon::devanagariFontFamily();
    if (deva.isEmpty())
        GTEST_SKIP() << "no Devanagari font is installed (scripts/setup.sh installs one)";
    // The application font is global, so it is kept here and restored before any check can fail.
    // If an earlier test has already wired the program, this font holds the fallback already and
    // the expected list still comes out the same.
    const QFont before = QApplication::font();
    WireProgram();
    WireProgram();  // wired twice: still one fallback
    const QFont after = QApplication::font();
    QApplication::setFont(before);
    // The expected first family is the resolved one from QFontInfo, not the name the font was
    // asked for, because the wiring replaces an alias with the family behind it. The second
    // WireProgram finds the Devanagari family in the list and returns early, so it appears once.
    EXPECT_EQ(after.families(), (QStringList{QFontInfo(before).family(), deva}));
    // Latin text keeps the font it had: the fallback is only for what that font lacks.
    EXPECT_EQ(QFontInfo(after).family(), QFontInfo(before).family());
    EXPECT_EQ(after.pointSizeF(), before.pointSizeF());
}

TEST(Wiring, PreviewWindowRefusesARangeThroughTheMessageComponent)
{
    test::ensureApp();
    WireProgram();
    std::unique_ptr<quillon::RptProgressDisplay> progress;
    auto device = quillon::rptPlatform().CreatePreview(nullptr, [] {}, progress);
    auto* screen = dynamic_cast<quillon::clsRptScreen*>(device.get());
    ASSERT_NE(screen, nullptr);
    quillon::frmRptPreview* window = screen->PreviewForm();
    ASSERT_NE(window, nullptr);

    struct Range {
        int from, to;
        const char* message;
    };
    // Each range breaks just one rule, so each message can be traced to its cause: -1 to 3 is in
    // order but not positive, while 5 to 3 is positive but ends before it starts.
    for (const Range r : {Range{-1, 3, "Range must be positive."},
                          Range{5, 3, "Page To value must be greater or equal to Page From value."}}) {
        widgets::ScriptedAnswers sa;
        window->ShowPrintPanel();
        window->SetPrintChoice(1, 2, r.from, r.to);
        EXPECT_FALSE(window->AcceptPrintPanel());
        ASSERT_EQ(sa.count(), 1u) << r.message;
        EXPECT_EQ(sa.last().text, r.message);
        EXPECT_EQ(sa.last().title, "Print Setup");
        EXPECT_EQ(sa.last().style, msgbox::OKOnly | msgbox::Critical);
    }
    window->close();
    device.reset();
    // Objects released with deleteLater are normally destroyed by a running event loop, and this
    // test runs none. Sending the deferred deletions by hand keeps such windows from outliving the
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Wiring, ProgressWindowsAskBeforeCancellingThroughTheMessageComponent)
{
    test::ensureApp();
    WireProgram();
    int aborted = 0;
    // two at once: each window gets the question, not only the first
    auto first = quillon::rptPlatform().CreateProgressWindow(nullptr, [&] { ++aborted; });
    const auto before = progressWindows();
    auto second = quillon::rptPlatform().CreateProgressWindow(nullptr, [&] { ++aborted; });
    quillon::frmRptProgress* newest = nullptr;
    // CreateProgressWindow hands back no pointer to the window itself, so the second one is found
    // as the window that was not in the list taken before it was made.
    for (quillon::frmRptProgress* w : progressWindows())
        if (std::find(before.begin(), before.end(), w) == before.end()) newest = w;
    ASSERT_NE(newest, nullptr);
    // Protects before.front() below, and fails early if a progress window from another test is
    // still alive.
    ASSERT_EQ(before.size(), 1u);

    for (quillon::frmRptProgress* w : {before.front(), newest}) {
        widgets::ScriptedAnswers sa;
        // The first request is answered No and must leave the run going; the second must ask
        // again, and its Yes aborts. That makes two questions for each window.
        sa.no().yes();
        w->RequestCancel();
        EXPECT_FALSE(w->WasAborted());
        w->RequestCancel();
        EXPECT_TRUE(w->WasAborted());
        ASSERT_EQ(sa.count(), 2u);
        EXPECT_EQ(sa.last().text, "Do you want to cancel printing?");
        EXPECT_EQ(sa.last().title, "Printing");
        EXPECT_EQ(sa.last().style, msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2);
    }
    // Four requests were made over the two windows, but only the two answered Yes may call the
    // abort function.
    EXPECT_EQ(aborted, 2);
    first.reset();
    second.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Wiring, EngineHelpShowsTheProgramsHelpPage)
{
    test::ensureApp();
    QTemporaryDir program;
    // The help page is looked up under this folder when help is asked for, so the page may be
    // written after the wiring.
    data::setProgramFolder(program.path().toStdString());
    WireProgram();
    QDir(program.path()).mkpath(QStringLiteral("Help"));
    QFile page(QDir(program.path()).filePath(QStringLiteral("Help/25.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>Page Control</body></html>");
    page.close();
    EXPECT_EQ(helpTopicPage(25), QFileInfo(page).absoluteFilePath());

    // the desktop's viewer for pages, in place
    QTextBrowser viewer;
    // Qt now passes file addresses to the viewer's setSource instead of starting a desktop
    // program. The handler is process-wide and points at a local object, so it has to be unset
    // before viewer goes out of scope, and before an ASSERT could leave the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "setSource");
    widgets::ScriptedAnswers sa;
    quillon::frmRptPageControl dialog;
    dialog.cmdHelp_Click();
    EXPECT_EQ(viewer.source(), QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));
    EXPECT_EQ(sa.count(), 0u);

    // a topic without its page is reported, not silently dropped
    quillon::rptShowHelp(26);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(viewer.source(), QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()));  // nothing else opened
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_NE(sa.last().text.find("26.html"), std::string::npos) << sa.last().text;
    EXPECT_EQ(sa.last().title, widgets::kProgramTitleCaps);
}

TEST(Wiring, OutputFileIsNamedThroughTheFilePickerAndItsPlaceIsTold)
{
    test::ensureApp();
    WireProgram();
    QTemporaryDir dir;
    // The suggested file name is expected to start in this folder. The setting is shared, so it is
    // cleared again before the checks.
    quillon::deviceSettings().lastFileFolder = dir.path();
    const QString chosen = QDir(dir.path()).filePath(QStringLiteral("pay-in.rtf"));
    ui::ScriptedPicks picks;
    picks.file(chosen);
    widgets::ScriptedAnswers sa;
    quillon::clsRptPrintParams params;
    params.bPrintToFile = true;
    {
        quillon::RptRunEnvPtr env = quillon::rptStandardRunEnv(nullptr);
        auto file = env->CreateRichTextFile(params);
        file->TextHeight(QStringLiteral("`Pay-in"));
        file->EndDoc();
        env->DocumentEnded(*file);
    }
    quillon::deviceSettings().lastFileFolder.clear();
    ASSERT_EQ(picks.asked().size(), 1u);
    EXPECT_EQ(picks.asked()[0].kind, ui::PickAsked::Kind::SaveFile);
    // Only the folder of the suggestion is fixed here; the file name the engine proposes may
    // change freely.
    EXPECT_TRUE(picks.asked()[0].suggested.startsWith(dir.path() + "/")) << picks.asked()[0].suggested.toStdString();
    EXPECT_EQ(picks.asked()[0].filter, "Rich Text files (*.rtf)");
    EXPECT_TRUE(QFile::exists(chosen));
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "The report has been saved in " + chosen.toStdString() + ".");
    EXPECT_EQ(sa.last().title, "Print to file");
}

TEST(Wiring, AgencyPickerOfThePickListsIsTheSelectionDialog)
{
    test::ensureApp();
    QTemporaryDir dir;
    gsDataFolder = dir.path().toStdString();
    gsCommonFile = gsDataFolder + "/Common.QDW";
    data::createCommonFile(gsCommonFile);
    gdbCommon = dao::Engine::instance().defaultWorkspace().openDatabase(gsCommonFile);
    for (const auto& [sno, name] : {std::pair{3, "North Group"}, std::pair{4, "Ravi Kumar"}}) {
        dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Agnt_Sno", static_cast<std::int16_t>(sno));
        rs.setValue("Agnt_Agrp", static_cast<std::int16_t>(sno == 3 ? 2 : 3));
        rs.setValue("Agnt_Name", std::string(name));
        rs.setValue("Agnt_PNum", 0);
        rs.update();
        rs.close();
    }
    // Removes a picker registered by an earlier wiring, so the one used below must come from this
    // WireProgram call.
    kit::unregisterDialog(ui::pickerform::AgencySelection);
    WireProgram();

    // Acts in the selection dialog once it is up: picks `name`, or cancels.
    auto inDialog = [](std::string name) {
        // PickAgent blocks in the dialog's own event loop, so the test cannot act after calling
        // it. This timer fires inside that loop every 20 ms until the selection dialog is the
        // active modal window. It stops before clicking, so it cannot act twice, and uses
        // deleteLater because it is still in its own signal.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, name] {
            auto* d = qobject_cast<frmAgntSele*>(QApplication::activeModalWidget());
            if (!d) return;
            timer->stop();
            timer->deleteLater();
            if (name.empty()) {
                d->cmdCancel()->click();
                return;
            }
            for (int r = 0; r < d->grid()->rowCount(); ++r)
                if (d->grid()->item(r, 0)->text().toStdString() == name) d->setHighlightedRow(r);
            d->cmdSelect()->click();
        });
        timer->start(20);
    };

    // Starts at the group's number so that a pick is visible: choosing the member turns 3 into 4.
    // The cancelled call must then return false and leave the 4 alone.
    std::int16_t code = 3;
    inDialog("Ravi Kumar");
    EXPECT_TRUE(ui::modComnNscL::PickAgent(2, code, false));
    EXPECT_EQ(code, 4);

    inDialog("");
    EXPECT_FALSE(ui::modComnNscL::PickAgent(5, code, false));
    EXPECT_EQ(code, 4);  // kept

    // The handle is global and its file lies in the temporary folder, so it is closed and replaced
    // by an empty one before that folder goes.
    gdbCommon.close();
    gdbCommon = dao::Database();
}

TEST(Wiring, CreationStepsShowOnTheStatusLineUntilTheWindowIsIdle)
{
    test::ensureApp();
    QTemporaryDir program;
    data::setProgramFolder(program.path().toStdString());
    widgets::ScriptedAnswers sa;  // the window's first-start question
    frmAppMain main;
    WireProgram();

    data::creationStep("agency: GENE_HELP");
    EXPECT_EQ(main.statusLine()->text(), QStringLiteral("agency: GENE_HELP"));
    // Each step queues its own clearing, which acts only if the line still shows that step's text.
    // When events run, the first finds "scheme: tables" and does nothing; the second matches and
    // clears the line.
    data::creationStep("scheme: tables");
    EXPECT_EQ(main.statusLine()->text(), QStringLiteral("scheme: tables"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(main.statusLine()->text().isEmpty());

    // what a form writes there after the steps stays
    data::creationStep("common: counters");
    // Written before the queued clearing runs, so the text no longer matches the step and the
    // clearing leaves it alone.
    main.statusLine()->setText(QStringLiteral("Agency Name"));
    QCoreApplication::processEvents();
    EXPECT_EQ(main.statusLine()->text(), QStringLiteral("Agency Name"));
    main.setQuitConfirmed(true);
}

TEST(WiringDeathTest, SystemErrorEndsTheProgramWhenItsBoxCloses)
{
    // In this style the child process starts the test program afresh instead of continuing from a
    // fork, which matters when Qt may already have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // What the end leaves behind is told on the way out.
    struct HideWatch : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            // EXPECT_EXIT compares its pattern with what the child writes to stderr, so the hiding
            // is reported there. Returning false lets the window handle the event as usual.
            if (e->type() == QEvent::Hide) std::fprintf(stderr, "main window hidden\n");
            return false;
        }
    };
    // The expected path is box, OK click, main window hidden, data files closed, exit code 1. If
    // ShowSysError returned, the child would end with 0 and the test would fail. std::exit runs
    // the atexit report but not the destructors of these locals, so the temporary folder is
    // registered for removal separately.
    EXPECT_EXIT(
        {
            test::ensureApp();
            QTemporaryDir program;
            test::removeAtExit(program.path());
            data::setProgramFolder(program.path().toStdString());
            gsCommonFile = program.filePath(QStringLiteral("Common.QDW")).toStdString();
            data::createCommonFile(gsCommonFile);
            gdbCommon = dao::Engine::instance().defaultWorkspace().openDatabase(gsCommonFile);
            widgets::ScriptedAnswers sa;
            frmAppMain main;
            main.show();
            HideWatch watch;
            main.installEventFilter(&watch);
            WireProgram();
            std::atexit([] { std::fprintf(stderr, gdbCommon.isOpen() ? "files open\n" : "files closed\n"); });
            QTimer::singleShot(0, [] {
                // Runs inside the box's own event loop, since ShowSysError does not go on until
                // the box is closed.
                if (QWidget* box = QApplication::activeModalWidget())
                    if (auto* ok = box->findChild<QPushButton*>(QStringLiteral("cmdOk"))) ok->click();
            });
            ui::modLibMisc::ShowSysError("clsNBrnUpdt:Update", 1290);
            std::fprintf(stderr, "still running\n");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "main window hidden.*files closed");
}

}  // namespace
}  // namespace kd
