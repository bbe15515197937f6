// The main window: its menus from the command table, commands that wait for
// their forms, the data menus of an open agency and the toolbar.
#include "shell_fixture.h"

#include <QAccessible>

#include <shell/agntserv.h>
#include <shell/forms.h>
#include <shell/licmain.h>
#include <shell/mainwindow.h>
#include <shell/menus.h>

#include <ui/editmove.h>
#include <ui/entrygrid.h>
#include <widgets/messages.h>

#include <testsupport/waits.h>

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <set>

namespace kd::test {
namespace {

TEST(CommandTable, NamesAreUniqueAndEveryItemSitsInAMenu)
{
    std::set<std::string> names, menus;
    for (const shell::MenuEntry& e : shell::menuTable()) {
        EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
        if (e.kind == shell::MenuKind::Menu) menus.insert(e.name);
        if (!e.parent.empty()) { EXPECT_TRUE(menus.count(e.parent)) << e.name << " in " << e.parent; }
    }
    // A few commands as the tables give them.
    const shell::MenuEntry* nominee = shell::findMenuEntry("mnuSubFileRD(1)");
    ASSERT_NE(nominee, nullptr);
    EXPECT_EQ(nominee->target, "frmNominee");
    EXPECT_EQ(nominee->call.method, "Menu1");
    EXPECT_EQ(nominee->call.args.at(0).toLong(), 5);
    EXPECT_TRUE(nominee->call.flags & shell::formflag::Modal);
    const shell::MenuEntry* interestDue = shell::findMenuEntry("mnuFDPrDueInterest");
    ASSERT_NE(interestDue, nullptr);
    EXPECT_EQ(interestDue->call.args.at(0).toLong(), 5);
    EXPECT_TRUE(shell::findMenuEntry("mnuBranch")->call.flags & shell::formflag::Shared);
    // Views > RD > Account: All names its caption, Date Wise goes through the date dialog with view 22.
    const shell::MenuEntry* rdAll = shell::findMenuEntry("mnuVRDAcInd(0)");
    ASSERT_NE(rdAll, nullptr);
    EXPECT_EQ(rdAll->target, "frmViewRDAccount");
    EXPECT_EQ(rdAll->call.args.back().toString(), "RD Account View (All)");
    const shell::MenuEntry* rdDates = shell::findMenuEntry("mnuVRDAcInd(2)");
    EXPECT_EQ(rdDates->target, "frmViewNKIDate");
    EXPECT_EQ(rdDates->call.args.at(0).toLong(), 22);
    EXPECT_TRUE(shell::findMenuEntry("mnuViewSubMnuMIS(0)")->call.flags & shell::formflag::Shared);
    // File > NSC / KVP > Convert keeps its target but is hidden and greyed out;
    // File > Standing Instructions is hidden and holds no commands.
    const shell::MenuEntry* convert = shell::findMenuEntry("mnuNSCConvertCT");
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(convert->target, "frmNKIConvert");
    EXPECT_TRUE(convert->hidden);
    EXPECT_TRUE(convert->disabled);
    const shell::MenuEntry* sis = shell::findMenuEntry("mnuSIS");
    ASSERT_NE(sis, nullptr);
    EXPECT_TRUE(sis->hidden);
    for (const shell::MenuEntry& e : shell::menuTable()) EXPECT_NE(e.parent, "mnuSIS") << e.name;
}

class MainWindow : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        writeAdjustToReso("FALSE\r\n");
        main = std::make_unique<frmAppMain>();
        modLicMain::ShowDataMenus(false);
    }
    void TearDown() override
    {
        main->setQuitConfirmed(true);
        main->close();
        main.reset();
        for (const char* f : {"frmRDAccount", "frmCalendar"}) shell::unregisterForm(f);
        ShellTest::TearDown();
    }
    std::unique_ptr<frmAppMain> main;
};

TEST_F(MainWindow, DataMenusStayHiddenUntilAnAgencyOpens)
{
    for (const char* m : {"mnuFileNRP", "mnuViewsNRP", "mnuReportsNRP"}) EXPECT_FALSE(main->menuVisible(m)) << m;
    for (const char* m : {"mnuOrgn", "mnuSearch", "mnuWindow", "mnuHelp"}) EXPECT_TRUE(main->menuVisible(m)) << m;

    selectRdAgency();
    ASSERT_TRUE(gbAgencyOpen);
    for (const char* m : {"mnuFileNRP", "mnuViewsNRP", "mnuReportsNRP"}) EXPECT_TRUE(main->menuVisible(m)) << m;
    // Standing Instructions and NSC / KVP > Convert stay out of sight with the agency open.
    EXPECT_FALSE(main->menuVisible("mnuSIS"));
    EXPECT_FALSE(main->menuVisible("mnuNSCConvertCT"));
    EXPECT_TRUE(main->menuEnabled("mnuFileRD"));
    EXPECT_FALSE(main->menuEnabled("mnuFilePPF"));
    EXPECT_TRUE(main->windowTitle().endsWith(" - Agency"));
    EXPECT_FALSE(main->menuVisible("mnuSubOrgn(6)"));  // Agency > Exit hidden while an agency is open

    // File > Ask Login Password switches the agency's login question.
    EXPECT_FALSE(main->menuChecked("mnuAskLoginPassword"));
    main->action("mnuAskLoginPassword")->trigger();
    EXPECT_TRUE(gbAgntAsk1);
    dao::Recordset rs = gdbCommon.openRecordset("SELECT Agnt_Ask1 FROM AGENT WHERE Agnt_Sno = 4",
                                                dao::RecordsetType::Snapshot);
    EXPECT_TRUE(rs.value("Agnt_Ask1").toBool());
    rs.close();

    AgntServ::CloseAgency();
    EXPECT_FALSE(main->menuVisible("mnuFileNRP"));
}

// File > NSC / KVP > Convert stays hidden and greyed out once its form is
// registered, and the menu cannot open it; the form itself still opens.
TEST_F(MainWindow, NscKvpConvertStaysHiddenAndGreyedOutWithItsFormRegistered)
{
    int opened = 0;
    shell::registerForm("frmNKIConvert", [&](const shell::FormCall&) { ++opened; });
    EXPECT_FALSE(main->menuVisible("mnuNSCConvertCT"));
    EXPECT_FALSE(main->menuEnabled("mnuNSCConvertCT"));
    main->action("mnuNSCConvertCT")->trigger();
    EXPECT_EQ(opened, 0);
    // Its neighbours are enabled by the same registration road.
    int purchase = 0;
    shell::registerForm("frmNKIPurchase", [&](const shell::FormCall&) { ++purchase; });
    EXPECT_TRUE(main->menuEnabled("mnuFileSubNSCKVPIVP(0)"));
    main->action("mnuFileSubNSCKVPIVP(0)")->trigger();
    EXPECT_EQ(purchase, 1);
    EXPECT_TRUE(shell::openForm("frmNKIConvert"));
    EXPECT_EQ(opened, 1);
    shell::unregisterForm("frmNKIPurchase");
    shell::unregisterForm("frmNKIConvert");
}

// The main window opens big enough for the forms, and never larger than
// the screen leaves room for (the test screen is smaller than the forms).
TEST_F(MainWindow, OpensAtTheFormsSizeWithinTheScreen)
{
    const QSize room = main->screen()->availableGeometry().size();
    EXPECT_EQ(main->size(), QSize(std::min(1280, room.width()), std::min(900, room.height())));
    EXPECT_LE(main->width(), room.width());
    EXPECT_LE(main->height(), room.height());
}

struct FakeForm : QWidget, ui::IEditMoveForm {
    std::vector<std::string> keys;
    void ProcessEditMove(const std::string& key) override { keys.push_back(key); }
};

// A child window that turns from a short list into a larger page is given
// the room its page asks for, and is never shrunk back.
TEST_F(MainWindow, AChildWindowGrowsWhenItsFormAsksForMoreRoom)
{
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(new QLabel("list"));
    shell::addChild(form);
    ASSERT_EQ(main->mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* frame = main->mdiArea()->subWindowList().front();
    QApplication::processEvents();
    const QSize before = frame->size();

    auto* page = new QWidget;
    page->setMinimumSize(before.width() + 200, before.height() + 150);
    layout->addWidget(page);
    // The frame follows the page's layout request.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->width() >= before.width() + 200; }));
    EXPECT_GE(frame->width(), before.width() + 200);
    EXPECT_GE(frame->height(), before.height() + 150);

    const QSize grown = frame->size();
    page->hide();
    ASSERT_TRUE(kd::test::passTimers(0));  // the layout requests handled
    EXPECT_EQ(frame->size(), grown);
    main->CloseAllForms();
}

// A window with a list opens at its full size: the frame is not widened
// once the list's row headings show, which laid it out and painted it twice.
TEST_F(MainWindow, AChildWindowWithAListOpensAtItsSize)
{
    main->show();
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    auto* grid = new ui::EntryGrid;
    grid->setColumns({{.name = "A", .caption = "A", .width = 30}, {.name = "B", .caption = "B", .width = 30}});
    grid->entryModel()->setPagedRows(27140, [](int first, int n) {
        std::vector<dao::RowValues> rows;
        for (int i = first; i < first + n; ++i) rows.push_back({{"A", static_cast<long long>(i)}, {"B", "x"}});
        return rows;
    });
    layout->addWidget(grid);
    shell::addChild(form);
    QMdiSubWindow* frame = main->mdiArea()->subWindowList().front();
    QApplication::processEvents();
    const QSize opened = frame->size();
    ASSERT_TRUE(kd::test::passTimers(0));  // the layout requests handled
    EXPECT_EQ(frame->size(), opened);
    EXPECT_GE(frame->width(), grid->horizontalHeader()->length() + grid->verticalHeader()->width());
    main->CloseAllForms();
}

// A form asking for more room than the MDI area has grows only to the area's
// edges and its frame moves back inside it.
TEST_F(MainWindow, AGrowingChildWindowStaysInsideTheArea)
{
    main->show();
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(new QLabel("list"));
    shell::addChild(form);
    QMdiSubWindow* frame = main->mdiArea()->subWindowList().front();
    QApplication::processEvents();
    const QSize room = main->mdiArea()->viewport()->size();
    frame->move(room.width() / 2, room.height() / 2);

    auto* page = new QWidget;
    page->setMinimumSize(room.width() * 2, room.height() * 2);
    layout->addWidget(page);
    QTest::qWait(50);
    EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(frame->geometry()))
        << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
    EXPECT_EQ(frame->size(), room);
    main->CloseAllForms();
}

TEST_F(MainWindow, CommandsWaitForTheirFormsAndOpenThemWhenRegistered)
{
    EXPECT_FALSE(main->action("mnuSubFileRD(0)")->isEnabled());
    FakeForm* opened = nullptr;
    shell::registerForm("frmRDAccount", [&](const shell::FormCall&) {
        opened = new FakeForm;
        shell::addChild(opened);
    });
    EXPECT_TRUE(main->action("mnuSubFileRD(0)")->isEnabled());
    // The scheme rules still win over a registered form.
    main->setMenuEnabled("mnuSubFileRD(0)", false);
    EXPECT_FALSE(main->action("mnuSubFileRD(0)")->isEnabled());
    main->setMenuEnabled("mnuSubFileRD(0)", true);

    main->action("mnuSubFileRD(0)")->trigger();
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(main->mdiArea()->subWindowList().size(), 1);
    main->mdiArea()->setActiveSubWindow(main->mdiArea()->subWindowList().front());

    // Record keys go to the active child; tool keys never do.
    for (const char* key : {"MoveNext", "Save", "Calendar"}) {
        QAction* a = main->tlbEdit()->findChild<QAction*>(key);
        ASSERT_NE(a, nullptr) << key;
        a->trigger();
    }
    EXPECT_EQ(opened->keys, (std::vector<std::string>{"MoveNext", "Save"}));
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 2);  // the calendar

    // Create New Agency only beeps while another form is open.
    widgets::ScriptedAnswers sa;
    bool agencyForm = false;
    shell::registerForm("frmAgency", [&](const shell::FormCall&) { agencyForm = true; });
    main->runCommand("mnuSubOrgn(2)");
    EXPECT_FALSE(agencyForm);
    main->CloseAllForms();
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 0);
    main->runCommand("mnuSubOrgn(2)");
    EXPECT_TRUE(agencyForm);
    shell::unregisterForm("frmAgency");
}

TEST_F(MainWindow, ToolbarWithoutChildAndQuitRefusedKeepEverything)
{
    QAction* save = main->tlbEdit()->findChild<QAction*>("Save");
    ASSERT_NE(save, nullptr);
    save->trigger();  // nothing open: nothing happens, nothing shown
    widgets::ScriptedAnswers sa;
    sa.no();
    EXPECT_FALSE(main->close());
    EXPECT_EQ(sa.count(), 1u);
}

// Quitting closes the forms shown in windows of their own too (a report's
// choices, a preview): left open, the program would go on running with its
// files closed under them. A form that will not close keeps the program,
// its window and its files as they were.
TEST_F(MainWindow, QuittingClosesFormsInWindowsOfTheirOwnOrStaysForOneThatStays)
{
    struct Stays : QWidget {
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    selectRdAgency();
    ASSERT_TRUE(gbAgencyOpen);
    main->show();
    {
        Stays stays;
        stays.show();
        widgets::ScriptedAnswers sa;
        sa.yes();
        EXPECT_FALSE(main->close());
        EXPECT_EQ(sa.count(), 1u);
        EXPECT_TRUE(main->isVisible());
        EXPECT_TRUE(stays.isVisible());
        EXPECT_TRUE(gdbCommon && gdbCommon.isOpen());
    }
    QWidget choices;
    choices.show();
    widgets::ScriptedAnswers sa;
    sa.yes();
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(choices.isVisible());
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(gdbCommon && gdbCommon.isOpen());
}

// Quitting asks the newest form on screen first, whoever opened the earlier
// ones (the shell, or a report's choices in a window of their own): one
// that keeps the program at its question (a letter's composer cancelled)
// leaves every earlier form open.
TEST_F(MainWindow, QuittingKeptByTheNewestFormLeavesTheEarlierFormsOpen)
{
    struct Asks : QWidget {
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    selectRdAgency();
    ASSERT_TRUE(gbAgencyOpen);
    main->show();
    std::vector<QPointer<QWidget>> earlier;
    for (int i = 0; i < 6; ++i) {
        earlier.emplace_back(new QWidget);
        shell::addChild(earlier.back(), shell::formflag::TopLevel);
    }
    QWidget choices;
    choices.show();
    choices.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&choices));
    QPointer<QWidget> asks = new Asks;
    shell::addChild(asks, shell::formflag::TopLevel);
    {
        widgets::ScriptedAnswers sa;
        sa.yes();
        EXPECT_FALSE(main->close());
    }
    EXPECT_TRUE(main->isVisible());
    ASSERT_TRUE(asks);
    EXPECT_TRUE(asks->isVisible());
    EXPECT_TRUE(choices.isVisible());
    for (const QPointer<QWidget>& w : earlier) {
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
    }
    asks->setAttribute(Qt::WA_DeleteOnClose, false);
    delete asks.data();
    for (const QPointer<QWidget>& w : earlier) delete w.data();
}

// A screen reader names each tool button, an icon alone on the screen, by
// what its tip says.
TEST_F(MainWindow, EveryToolButtonIsNamedByItsTip)
{
    int named = 0;
    for (QAction* a : main->tlbEdit()->actions()) {
        if (a->isSeparator() || a->toolTip().isEmpty() || a->objectName().isEmpty()) continue;
        QWidget* button = main->tlbEdit()->widgetForAction(a);
        ASSERT_NE(button, nullptr) << a->objectName().toStdString();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), a->toolTip()) << a->objectName().toStdString();
        ++named;
    }
    EXPECT_GE(named, 10);
    const QAction* save = main->tlbEdit()->findChild<QAction*>("Save");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(main->tlbEdit()->widgetForAction(const_cast<QAction*>(save)))
                  ->text(QAccessible::Name),
              QStringLiteral("Save(Ctrl+S)"));
}

TEST_F(ShellTest, ScreenSettingIsAskedOnceAndKept)
{
    const std::string ini = prog + "/AdjustToReso.ini";
    ASSERT_FALSE(exists(ini));
    {
        widgets::ScriptedAnswers sa;
        sa.yes();
        frmAppMain w;
        ASSERT_EQ(sa.count(), 1u);
        EXPECT_EQ(sa.last().text, "Do you want to RESIZE WINDOWS to appear according to screen resolution?");
        EXPECT_TRUE(w.menuChecked("mnuAdjScrnResolution"));
        w.setQuitConfirmed(true);
    }
    {
        widgets::ScriptedAnswers sa;
        frmAppMain w;
        EXPECT_EQ(sa.count(), 0u);
        EXPECT_TRUE(w.menuChecked("mnuAdjScrnResolution"));
        w.action("mnuAdjScrnResolution")->trigger();  // switch off
        w.setQuitConfirmed(true);
    }
    frmAppMain w;
    EXPECT_FALSE(w.menuChecked("mnuAdjScrnResolution"));
    w.setQuitConfirmed(true);
}

}  // namespace
}  // namespace kd::test
