// The main window as the host of the forms: child windows that go with their
// forms, the command flags (shared, modal, top-level), the Windows commands,
// the tool buttons, the caption after a rename and the short-date dialog.
#include "shell_fixture.h"

#include <shell/about.h>
#include <shell/agntserv.h>
#include <shell/forms.h>
#include <shell/licmain.h>
#include <shell/mainwindow.h>
#include <shell/menus.h>
#include <shell/selectdialog.h>
#include <shell/sysadmn.h>

#include <masters/agency_forms.h>
#include <masters/bank_cash.h>
#include <masters/branch.h>
#include <masters/individual_form.h>
#include <masters/rate_forms.h>
#include <masters/services.h>
#include <ui/dateformat.h>
#include <ui/editmove.h>
#include <ui/smallwindows.h>
#include <testsupport/typing.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_source.h>

#include <dao/clock.h>

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

namespace kd::test {
namespace {

void flushEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A form with a Close button that closes it, as the master forms' own
// Close/Cancel buttons do.
QWidget* makeForm(const QString& name, bool dialog = false)
{
    QWidget* form = dialog ? static_cast<QWidget*>(new QDialog) : new QWidget;
    form->setObjectName(name);
    form->setWindowTitle(name);
    auto* button = new QPushButton(dialog ? "&Cancel" : "&Close", form);
    button->setObjectName("cmdClose");
    if (auto* d = qobject_cast<QDialog*>(form)) QObject::connect(button, &QPushButton::clicked, d, &QDialog::reject);
    else QObject::connect(button, &QPushButton::clicked, form, &QWidget::close);
    auto* lay = new QVBoxLayout(form);
    lay->addWidget(button);
    form->resize(220, 140);
    return form;
}

QPushButton* closeButton(QWidget* form) { return form->findChild<QPushButton*>("cmdClose"); }

class Mdi : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // the bank master these tests open through the menu is the masters' right's
        editRightBefore = glEditRight;
        glEditRight = 1;
        writeAdjustToReso("FALSE\r\n");
        savedSettings = widgets::goUiHelper().settingsFile();
        widgets::goUiHelper().setSettingsFile(root + "/settings.ini");
        main = std::make_unique<frmAppMain>();
        main->resize(1000, 700);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        modLicMain::ShowDataMenus(true);
    }
    void TearDown() override
    {
        main->setQuitConfirmed(true);
        main->close();
        main.reset();
        flushEvents();
        for (const std::string& f : registered) shell::unregisterForm(f);
        widgets::goUiHelper().setSettingsFile(savedSettings);
        glEditRight = editRightBefore;
        ShellTest::TearDown();
    }
    long editRightBefore = 0;

    // Registers a launcher that makes a form and shows it through the shell
    // without flags of its own, as the program's launchers do.
    void registerMaker(const std::string& name, int& made, bool dialog = false,
                       std::vector<shell::FormCall>* calls = nullptr)
    {
        registered.push_back(name);
        shell::registerForm(name, [name, &made, dialog, calls](const shell::FormCall& c) {
            ++made;
            if (calls) calls->push_back(c);
            shell::addChild(makeForm(QString::fromStdString(name), dialog));
        });
    }

    QList<QMdiSubWindow*> frames() const { return main->mdiArea()->subWindowList(); }

    // The titles the Windows menu lists below its own items.
    QStringList windowsMenuEntries()
    {
        QMenu* m = main->menu("mnuWindow");
        m->popup(main->mapToGlobal(QPoint(10, 10)));
        QStringList titles;
        for (QAction* a : m->actions())
            if (a->property("kdWindowEntry").toBool() && !a->isSeparator()) titles << a->text();
        m->hide();
        return titles;
    }

    QWidget* findForm(const QString& name) const
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name) return w;
        return nullptr;
    }

    std::unique_ptr<frmAppMain> main;
    std::vector<std::string> registered;
    std::string savedSettings;
};

// ---- child windows go with their forms --------------------------------------

TEST_F(Mdi, ClosingAFormTakesItsChildWindowWithIt)
{
    struct Case {
        const char* how;
        bool dialog;
        std::function<void(QWidget*)> close;
    };
    const std::vector<Case> cases = {
        {"its own Close button", false, [](QWidget* f) { QTest::mouseClick(closeButton(f), Qt::LeftButton); }},
        {"a dialog's Cancel button", true, [](QWidget* f) { QTest::mouseClick(closeButton(f), Qt::LeftButton); }},
        {"close() on the form", false, [](QWidget* f) { f->close(); }},
    };
    int made = 0;
    for (const Case& c : cases) {
        registerMaker("frmBankMaster", made, c.dialog);
        main->action("mnuBankMaster")->trigger();
        ASSERT_EQ(frames().size(), 1) << c.how;
        QWidget* form = frames().front()->widget();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(windowsMenuEntries(), QStringList{"frmBankMaster"}) << c.how;
        EXPECT_EQ(main->otherFormCount(), 1) << c.how;

        c.close(form);
        flushEvents();
        EXPECT_TRUE(frames().isEmpty()) << c.how;
        EXPECT_TRUE(windowsMenuEntries().isEmpty()) << c.how;
        EXPECT_EQ(main->otherFormCount(), 0) << c.how;
        EXPECT_EQ(findForm("frmBankMaster"), nullptr) << c.how;
    }
    EXPECT_EQ(made, static_cast<int>(cases.size()));
}

TEST_F(Mdi, AFormThatRefusesToCloseKeepsItsWindow)
{
    struct Stubborn : QWidget {
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    auto* form = new Stubborn;
    form->setWindowTitle("Stubborn");
    shell::addChild(form);
    form->close();
    main->CloseAllForms();
    flushEvents();
    ASSERT_EQ(frames().size(), 1);
    EXPECT_EQ(frames().front()->widget(), form);
    EXPECT_EQ(windowsMenuEntries(), QStringList{"Stubborn"});
    delete frames().front();
}

TEST_F(Mdi, ChildWindowsCarryTheProgramIcon)
{
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(main->windowIcon().isNull());
    int made = 0;
    registerMaker("frmBankMaster", made);
    main->action("mnuBankMaster")->trigger();
    ASSERT_EQ(frames().size(), 1);
    const QIcon icon = frames().front()->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.cacheKey(), QApplication::windowIcon().cacheKey());
}

TEST_F(Mdi, AFormThatSizedItselfKeepsThatSizeInItsChildWindow)
{
    QWidget* sized = makeForm("frmSized");
    sized->resize(640, 360);
    shell::addChild(sized);
    flushEvents();
    ASSERT_EQ(frames().size(), 1);
    EXPECT_EQ(sized->size(), QSize(640, 360));
    // One larger than the area stays within it.
    QWidget* large = makeForm("frmLarge");
    large->resize(3000, 2000);
    shell::addChild(large);
    flushEvents();
    ASSERT_EQ(frames().size(), 2);
    const QSize room = main->mdiArea()->viewport()->size();
    EXPECT_LE(frames().at(1)->width(), room.width());
    EXPECT_LE(frames().at(1)->height(), room.height());
}

// ---- the command flags --------------------------------------------------------

TEST_F(Mdi, ASharedFormOpensOnceAndComesToTheFront)
{
    int branches = 0, banks = 0;
    registerMaker("frmBranchN", branches);
    registerMaker("frmBankMaster", banks);
    main->action("mnuBranch")->trigger();
    main->action("mnuBankMaster")->trigger();
    ASSERT_EQ(frames().size(), 2);
    QMdiSubWindow* branch = frames().at(0);
    main->mdiArea()->setActiveSubWindow(frames().at(1));
    branch->showMinimized();

    main->action("mnuBranch")->trigger();
    EXPECT_EQ(branches, 1);
    ASSERT_EQ(frames().size(), 2);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), branch);
    EXPECT_FALSE(branch->isMinimized());

    // Once closed, the next call opens it again.
    QTest::mouseClick(closeButton(branch->widget()), Qt::LeftButton);
    flushEvents();
    main->action("mnuBranch")->trigger();
    EXPECT_EQ(branches, 2);
    EXPECT_EQ(frames().size(), 2);
}

TEST_F(Mdi, ASharedFormAskedForOtherContentsIsStillOneWindow)
{
    int made = 0;
    std::vector<shell::FormCall> calls;
    registerMaker("frmPrPendingSISInstructions", made, false, &calls);
    main->action("mnuPendingRDInstructions")->trigger();
    main->action("mnuPendingRDInstructions")->trigger();
    EXPECT_EQ(made, 1);
    main->action("mnuPendingMISInstructions")->trigger();
    flushEvents();
    EXPECT_EQ(made, 2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.back().args.at(0).toLong(), 8);
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmPrPendingSISInstructions") ++open;
    EXPECT_EQ(open, 1);
    // Shared and top-level: an ordinary window, not a child of the main window.
    EXPECT_TRUE(frames().isEmpty());
    main->CloseAllForms();
    flushEvents();
}

TEST_F(Mdi, ATopLevelFormIsAWindowOfItsOwn)
{
    int made = 0;
    registerMaker("frmHolidayPO", made);
    // The holidays are the administrator's to keep.
    const long admin = glAdmnRight;
    glAdmnRight = 64;
    main->action("mnuPOHolidays")->trigger();
    glAdmnRight = admin;
    ASSERT_EQ(made, 1);
    EXPECT_TRUE(frames().isEmpty());
    QWidget* form = findForm("frmHolidayPO");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isWindow());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowModality(), Qt::NonModal);
    EXPECT_EQ(main->otherFormCount(), 1);
    QTest::mouseClick(closeButton(form), Qt::LeftButton);
    flushEvents();
    EXPECT_EQ(findForm("frmHolidayPO"), nullptr);
    EXPECT_EQ(main->otherFormCount(), 0);
}

// Windows of their own open in the middle of the main window: a second of
// the same size steps clear of the first instead of hiding it exactly, and
// one of another size, whose place is free, stays in the middle.
TEST_F(Mdi, ASecondWindowOfItsOwnStepsClearOfTheFirst)
{
    QList<QWidget*> forms;
    for (const char* name : {"letter1", "letter2", "letter3"}) {
        forms << makeForm(name);
        shell::addChild(forms.back(), shell::formflag::TopLevel);
    }
    flushEvents();
    const QPoint step = forms[1]->pos() - forms[0]->pos();
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.y(), step.x());
    EXPECT_EQ(forms[2]->pos(), forms[0]->pos() + 2 * step);
    forms[1]->close();
    flushEvents();
    QWidget* again = makeForm("letter4");
    shell::addChild(again, shell::formflag::TopLevel);
    EXPECT_EQ(again->pos(), forms[0]->pos() + step) << "the place the closed one left";
    QWidget* wide = makeForm("wide");
    wide->resize(400, 140);
    shell::addChild(wide, shell::formflag::TopLevel);
    const QPoint off = wide->frameGeometry().center() - forms[0]->frameGeometry().center();
    EXPECT_LE(off.manhattanLength(), 2) << "a free place is not stepped from: both stand in the middle";
    main->CloseAllForms();
    flushEvents();
}

// A form opened inside the main window while a window of its own (the
// holidays) is in front comes up in front: the main window with it, not
// left behind that window as though the menu did nothing.
TEST_F(Mdi, AChildOpenedWhileATopLevelFormIsInFrontComesToTheFront)
{
    int holidays = 0, banks = 0;
    registerMaker("frmHolidayPO", holidays);
    registerMaker("frmBankMaster", banks);
    const long admin = glAdmnRight;
    glAdmnRight = 64;
    main->action("mnuPOHolidays")->trigger();
    glAdmnRight = admin;
    QWidget* form = findForm("frmHolidayPO");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    main->action("mnuBankMaster")->trigger();
    ASSERT_EQ(banks, 1);
    ASSERT_EQ(frames().size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main.get(); }))
        << "the main window is in front, not the holidays";
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frames().front());
    EXPECT_TRUE(form->isVisible()) << "the holidays stay open behind";

    // Closed, the bank form hands back to the holidays it was opened over.
    QTest::mouseClick(closeButton(frames().front()->widget()), Qt::LeftButton);
    flushEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
    main->CloseAllForms();
    flushEvents();
}

TEST_F(Mdi, AModalCommandWaitsForItsForm)
{
    int made = 0;
    std::vector<shell::FormCall> calls;
    registerMaker("frmNominee", made, false, &calls);
    auto seen = std::make_shared<std::map<std::string, bool>>();
    whenModal(
        [seen, this](QWidget* w) {
            (*seen)["answered"] = true;
            (*seen)["window"] = w->isWindow();
            (*seen)["inMdi"] = !frames().isEmpty();
            (*seen)["appModal"] = w->windowModality() == Qt::ApplicationModal;
            QTest::mouseClick(closeButton(w), Qt::LeftButton);
        },
        "frmNominee");
    main->action("mnuSubFileRD(1)")->trigger();  // RD > Nomination
    // The command returned only after the form was answered and closed.
    EXPECT_TRUE((*seen)["answered"]);
    EXPECT_TRUE((*seen)["window"]);
    EXPECT_FALSE((*seen)["inMdi"]);
    EXPECT_TRUE((*seen)["appModal"]);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "Menu1");
    flushEvents();
    EXPECT_EQ(findForm("frmNominee"), nullptr);
}

// An opener that waits on the form hears its end once, when it closes.
TEST_F(Mdi, AFormOpenedToBeWaitedOnIsOverOnceWhenItCloses)
{
    int made = 0;
    registerMaker("frmWaitedOn", made);
    int over = 0;
    ASSERT_TRUE(shell::openFormThen("frmWaitedOn", {"Menu", {dao::Variant(7)}}, [&over] { ++over; }));
    flushEvents();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(over, 0);
    QWidget* form = findForm("frmWaitedOn");
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(closeButton(form), Qt::LeftButton);
    flushEvents();
    EXPECT_EQ(over, 1);
    EXPECT_EQ(findForm("frmWaitedOn"), nullptr);
    flushEvents();
    EXPECT_EQ(over, 1);
}

TEST_F(Mdi, AFormThatShowsNothingIsOverAtOnceAndAnUnknownOneNever)
{
    registered.push_back("frmRefusing");
    shell::registerForm("frmRefusing", [](const shell::FormCall&) {});
    int over = 0;
    ASSERT_TRUE(shell::openFormThen("frmRefusing", {}, [&over] { ++over; }));
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(shell::openFormThen("frmNowhere", {}, [&over] { ++over; }));
    flushEvents();
    EXPECT_EQ(over, 1);
}

// ---- the Windows menu ------------------------------------------------------------

TEST_F(Mdi, TileVerticalPutsTheWindowsSideBySide)
{
    for (int i = 0; i < 3; ++i) shell::addChild(makeForm(QString("form%1").arg(i)));
    ASSERT_EQ(frames().size(), 3);
    main->action("mnuSubWindow(1)")->trigger();
    const QRect area = main->mdiArea()->viewport()->rect();
    int right = area.left() - 1;
    for (QMdiSubWindow* sub : frames()) {
        const QRect g = sub->geometry();
        EXPECT_EQ(g.top(), area.top());
        EXPECT_EQ(g.height(), area.height());
        EXPECT_EQ(g.left(), right + 1) << "windows follow each other across";
        EXPECT_NEAR(g.width(), area.width() / 3, 1);
        right = g.right();
    }
    EXPECT_EQ(right, area.right());

    // Tile Horizontal stacks them instead.
    main->action("mnuSubWindow(0)")->trigger();
    int bottom = area.top() - 1;
    for (QMdiSubWindow* sub : frames()) {
        const QRect g = sub->geometry();
        EXPECT_EQ(g.left(), area.left());
        EXPECT_EQ(g.width(), area.width());
        EXPECT_EQ(g.top(), bottom + 1);
        bottom = g.bottom();
    }
    EXPECT_EQ(bottom, area.bottom());
}

TEST_F(Mdi, TilingKeepsEachFormsLeastRoomAndTheAreaScrollsToTheRest)
{
    for (int i = 0; i < 3; ++i) shell::addChild(makeForm(QString("form%1").arg(i)));
    ASSERT_EQ(frames().size(), 3);
    // The middle form cannot be drawn in less than 600 x 500.
    QWidget* big = frames()[1]->widget();
    auto* filler = new QWidget(big);
    filler->setMinimumSize(600, 500);
    big->layout()->addWidget(filler);
    QApplication::processEvents();
    const QRect area = main->mdiArea()->viewport()->rect();
    ASSERT_LT(area.width(), 3 * 600);
    ASSERT_LT(area.height(), 3 * 500);

    for (const char* command : {"mnuSubWindow(0)", "mnuSubWindow(1)"}) {
        SCOPED_TRACE(command);
        const bool across = std::string(command) == "mnuSubWindow(1)";
        main->action(command)->trigger();
        QApplication::processEvents();
        const QList<QMdiSubWindow*> subs = frames();
        for (QMdiSubWindow* sub : subs) {
            const QSize need = sub->widget()->minimumSizeHint();
            EXPECT_GE(sub->widget()->width(), need.width()) << sub->widget()->objectName().toStdString();
            EXPECT_GE(sub->widget()->height(), need.height()) << sub->widget()->objectName().toStdString();
        }
        EXPECT_GE(big->width(), 600);
        EXPECT_GE(big->height(), 500);
        // No two windows overlap: each starts where the one before it ends.
        for (int i = 1; i < subs.size(); ++i) {
            if (across) EXPECT_EQ(subs[i]->geometry().left(), subs[i - 1]->geometry().right() + 1);
            else EXPECT_EQ(subs[i]->geometry().top(), subs[i - 1]->geometry().bottom() + 1);
        }
        QScrollBar* bar = across ? main->mdiArea()->horizontalScrollBar() : main->mdiArea()->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0) << "the area scrolls to the windows past its edge";
        // The bar that scrolls takes room of its own: the windows leave it
        // that room, so their title-bar buttons stay in sight.
        QScrollBar* cross = across ? main->mdiArea()->verticalScrollBar() : main->mdiArea()->horizontalScrollBar();
        EXPECT_EQ(cross->maximum(), 0) << "nothing scrolls the other way";
        for (QMdiSubWindow* sub : subs) {
            const QRect g = sub->geometry();
            const QRect seen = main->mdiArea()->viewport()->rect();
            if (across) EXPECT_LE(g.bottom(), seen.bottom());
            else EXPECT_LE(g.right(), seen.right());
        }
    }
}

TEST_F(Mdi, ADisabledFormNeverCoversTheFormItOpened)
{
    QWidget* older = makeForm("older");
    shell::addChild(older);
    QWidget* opener = makeForm("opener");
    shell::addChild(opener);
    ASSERT_EQ(main->mdiArea()->activeSubWindow()->widget(), opener);
    // The opener waits for the form it opens, greyed, as the agency form does for the agent master.
    opener->setEnabled(false);
    QWidget* opened = makeForm("opened");
    shell::addChild(opened);
    flushEvents();
    QMdiSubWindow* openerFrame = qobject_cast<QMdiSubWindow*>(opener->parentWidget());
    QMdiSubWindow* openedFrame = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
    ASSERT_TRUE(openerFrame && openedFrame);
    openedFrame->move(0, 0);
    openerFrame->move(100, 60);

    // A click on the greyed form.
    QTest::mouseClick(opener, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    flushEvents();
    main->mdiArea()->setActiveSubWindow(openerFrame);
    flushEvents();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), openedFrame);
    EXPECT_EQ(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), openedFrame);

    // Once it is no longer waiting it comes to the front as any other.
    opener->setEnabled(true);
    main->mdiArea()->setActiveSubWindow(openerFrame);
    flushEvents();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), openerFrame);
}

TEST_F(Mdi, AClosedFormHandsBackToTheFormThatOpenedIt)
{
    QWidget* opener = makeForm("purchase");
    shell::addChild(opener);
    QWidget* later = makeForm("withdrawal");
    shell::addChild(later);
    // The user goes back to the first form and opens a dialog from it.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(opener->parentWidget()));
    flushEvents();
    QWidget* dialog = makeForm("nominee");
    shell::addChild(dialog);
    flushEvents();
    ASSERT_EQ(main->mdiArea()->activeSubWindow()->widget(), dialog);
    QTest::mouseClick(closeButton(dialog), Qt::LeftButton);
    flushEvents();
    ASSERT_NE(main->mdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->objectName(), "purchase");
    EXPECT_EQ(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last()->widget()->objectName(), "purchase");
}

TEST_F(Mdi, ArrangeIconsLinesUpOnlyTheMinimisedWindows)
{
    for (int i = 0; i < 4; ++i) shell::addChild(makeForm(QString("form%1").arg(i)));
    ASSERT_EQ(frames().size(), 4);
    const QList<QMdiSubWindow*> subs = frames();
    subs[0]->setGeometry(40, 30, 300, 200);
    subs[1]->setGeometry(400, 60, 260, 180);
    subs[2]->showMinimized();
    subs[3]->showMinimized();
    subs[2]->move(500, 120);
    subs[3]->move(90, 300);
    const QRect normal0 = subs[0]->geometry(), normal1 = subs[1]->geometry();

    main->action("mnuSubWindow(3)")->trigger();
    EXPECT_EQ(subs[0]->geometry(), normal0);
    EXPECT_EQ(subs[1]->geometry(), normal1);
    const QRect area = main->mdiArea()->viewport()->rect();
    EXPECT_EQ(subs[2]->geometry().bottom(), area.bottom());
    EXPECT_EQ(subs[3]->geometry().bottom(), area.bottom());
    EXPECT_EQ(subs[2]->x(), area.left());
    EXPECT_EQ(subs[3]->x(), subs[2]->geometry().right() + 1);
    for (QMdiSubWindow* sub : subs) EXPECT_FALSE(sub->isHidden());
    EXPECT_TRUE(subs[2]->isMinimized() && subs[3]->isMinimized());
    EXPECT_EQ(windowsMenuEntries().size(), 4);
}

TEST_F(Mdi, CloseAllCountsAndClosesHiddenFormsToo)
{
    QList<QPointer<QWidget>> forms;
    for (int i = 0; i < 3; ++i) {
        forms << makeForm(QString("child%1").arg(i));
        shell::addChild(forms.back());
    }
    forms << makeForm("loose");
    shell::addChild(forms.back(), shell::formflag::TopLevel);
    forms[1]->hide();  // a loaded child form, hidden
    forms[3]->hide();  // a loaded top-level form, hidden
    EXPECT_EQ(main->otherFormCount(), 4);
    EXPECT_EQ(windowsMenuEntries(), (QStringList{"child0", "child2"}));
    EXPECT_TRUE(frames().at(1)->isHidden());  // no empty frame left showing
    forms[1]->show();
    EXPECT_FALSE(frames().at(1)->isHidden());
    EXPECT_EQ(windowsMenuEntries(), (QStringList{"child0", "child1", "child2"}));
    forms[1]->hide();

    main->runCommand("mnuSubWindow(5)");  // Close All Forms
    flushEvents();
    for (const QPointer<QWidget>& f : forms) EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_EQ(main->otherFormCount(), 0);
}

// Close All Forms closes a bank master holding typing not saved only as its
// Cancel would: "Quit Y/N" first. No keeps it, with the typing, while the
// other forms go; Select Agency then stops short of another agency.
TEST_F(Mdi, CloseAllAsksBeforeTypingIsLostAndAFormKeptStopsSelectAgency)
{
    makeGroup(3, "Group");
    addAgentRow(4, 3, "Agency");
    QPointer<QWidget> other = makeForm("child0");
    shell::addChild(other);
    QPointer<masters::frmBankMaster> bank = new masters::frmBankMaster;
    bank->Menu();
    ASSERT_EQ(frames().size(), 2);
    auto* code = bank->findChild<QLineEdit*>("txtBankCode");
    auto* name = bank->findChild<QLineEdit*>("txtBankName");
    kd::test::typeInto(code, "ZZ9");
    kd::test::typeInto(name, "Unsaved Bank");

    widgets::ScriptedAnswers sa;
    sa.no();
    main->runCommand("mnuSubWindow(5)");  // Close All Forms
    flushEvents();
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "Quit Y/N");
    EXPECT_TRUE(other.isNull());
    ASSERT_FALSE(bank.isNull());
    ASSERT_EQ(frames().size(), 1);
    EXPECT_EQ(frames().front()->widget(), bank.data());
    EXPECT_EQ(code->text(), "ZZ9");
    EXPECT_EQ(name->text(), "Unsaved Bank");

    // Select Agency asks again; kept, no agency list comes.
    bool listed = false;
    gnSelAgntSno = 9;
    sa.no();
    main->runCommand("mnuSubOrgn(0)");
    flushEvents();
    EXPECT_EQ(sa.count(), 2u);
    EXPECT_FALSE(bank.isNull());
    EXPECT_EQ(gnSelAgntSno, 9) << "no agency is picked under a form kept open";

    // Answered Yes, the form goes and the agency list follows.
    whenModal([&](QWidget* w) {
        listed = true;
        static_cast<frmAgntSele*>(w)->cmdCancel()->click();
    }, "frmAgntSele");
    sa.yes();
    main->runCommand("mnuSubOrgn(0)");
    flushEvents();
    EXPECT_TRUE(bank.isNull());
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_TRUE(listed);
    EXPECT_EQ(count(gdbCommon, "Bank_Mast"), 0);
}

// A rate list waits, greyed, for the entry dialog it opened: Close All that
// keeps the dialog (its typing) keeps the list with it, asking once.
TEST_F(Mdi, CloseAllKeepsARateListWhileItsDialogIsKept)
{
    data::rates::buildRatesDatabase(gsRatesFile, {}, data::databasePassword(data::FileKind::Rates));
    data::ComnConvZenw::OpenRatesDatabase();
    const long admin = glAdmnRight;
    glAdmnRight = 64;
    widgets::ScriptedAnswers sa;  // the empty table says so
    QPointer<masters::RateListForm> list = new masters::RateListForm(*masters::ratePair("frmFDCommIncentiveRates"));
    shell::addChild(list);
    list->cmdAddClick();
    QPointer<masters::RateEntryDialog> dialog = list->dialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    ASSERT_FALSE(list->isEnabled());
    kd::test::typeInto(dialog->findChild<QLineEdit*>("mhrCommRate"), "0.5");

    sa.clear();
    sa.no();
    EXPECT_FALSE(main->CloseAllForms());
    flushEvents();
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "Quit Y/N");
    ASSERT_FALSE(list.isNull());
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(frames().size(), 2);

    sa.yes();
    EXPECT_TRUE(main->CloseAllForms());
    flushEvents();
    EXPECT_EQ(sa.count(), 2u);
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(frames().isEmpty());
    glAdmnRight = admin;
}

// Leaving the program with a form holding typing not saved asks that form's
// question; No keeps the program and the form.
TEST_F(Mdi, ExitWithAFormKeptKeepsTheProgram)
{
    QPointer<masters::frmBankMaster> bank = new masters::frmBankMaster;
    bank->Menu();
    kd::test::typeInto(bank->findChild<QLineEdit*>("txtBankCode"), "ZZ9");
    widgets::ScriptedAnswers sa;
    main->setQuitConfirmed(true);
    sa.no();
    EXPECT_FALSE(main->close());
    EXPECT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "Quit Y/N");
    EXPECT_TRUE(main->isVisible());
    ASSERT_FALSE(bank.isNull());
    EXPECT_TRUE(bank->isVisible());
    main->setQuitConfirmed(false);
    sa.yes();  // the program's own quit question
    sa.yes();  // the bank's
    EXPECT_TRUE(main->close());
    EXPECT_EQ(sa.count(), 3u);
}

// ---- the toolbar ---------------------------------------------------------------------

TEST_F(Mdi, ToolButtonsStayUsableWhileAMasterFormSetsTheToolbar)
{
    dao::Recordset branches = gdbCommon.openRecordset("BRANCH", dao::RecordsetType::Table);
    ui::clsEditMove editMove;
    editMove.init(ui::kEditMoveAdd, 0, branches, "O_BRNC_SNO", "O_BRNC_NAME", "Brnc_Sno", "Brnc_Name", 0,
                  main->tlbEdit());
    editMove.SetToolBar();
    for (const char* key : {"Calculator", "WordPad", "Calendar", "AppointmentPad"})
        EXPECT_TRUE(main->tlbEdit()->findChild<QAction*>(key)->isEnabled()) << key;
    editMove.ResetToolBar();  // as a master form does when it closes
    for (const char* key : {"Calculator", "WordPad", "Calendar", "AppointmentPad"})
        EXPECT_TRUE(main->tlbEdit()->findChild<QAction*>(key)->isEnabled()) << key;
    EXPECT_FALSE(main->tlbEdit()->findChild<QAction*>("Save")->isEnabled());

    // A click on the calendar button opens the calendar tool, on the clock's day.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2027, 1, 31, 10, 0, 0));
    QAction* calendar = main->tlbEdit()->findChild<QAction*>("Calendar");
    QWidget* button = main->tlbEdit()->widgetForAction(calendar);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(frames().size(), 1);
    auto* tool = qobject_cast<ui::frmCalendar*>(frames().front()->widget());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(frames().front()->windowTitle(), "Calendar");
    EXPECT_EQ(tool->Mh3dCalendar1->selectedDate(), QDate(2027, 1, 31));
    EXPECT_EQ(tool->Mh3dCalendar1->monthShown(), 1);
    EXPECT_EQ(tool->Mh3dCalendar1->yearShown(), 2027);
    const QMdiSubWindow* frame = frames().front();
    EXPECT_EQ(frame->y(), 100 / 15);
    EXPECT_NEAR(frame->geometry().center().x(), main->mdiArea()->viewport()->rect().center().x(), 2);
    branches.close();
}

// The record keys belong to the active form: closing or leaving one form
// hands them to the form left active, and none is left on with no form.
TEST_F(Mdi, TheRecordKeysFollowTheActiveForm)
{
    for (const auto& [code, name] : {std::pair{2, "Aaa"}, std::pair{3, "Mmm"}, std::pair{900, "Zzz"}})
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name, Brnc_NameD, BR_TYPE) VALUES (?, ?, ?, 0)",
                          dao::opt::FailOnError, {dao::Variant(code), dao::Variant(name), dao::Variant(name)});
    auto on = [this](const char* key) { return main->tlbEdit()->findChild<QAction*>(key)->isEnabled(); };
    auto keys = [&] {
        std::string s;
        for (const char* k : {"AddNew", "Select", "Save", "MoveFirst", "MovePrev", "MoveNext", "MoveLast"})
            s += on(k) ? '1' : '0';
        return s;
    };
    // The last branch, modified: no MoveLast. A new branch: no MoveNext.
    const std::string lastKeys = "1111110", freshKeys = "1111101";
    QPointer<masters::frmBranchN> last = new masters::frmBranchN;
    last->Altr(900, false, true);
    QPointer<masters::frmBranchN> fresh = new masters::frmBranchN;
    fresh->Addn(false, true);
    flushEvents();
    ASSERT_EQ(frames().size(), 2);
    EXPECT_EQ(keys(), freshKeys);

    main->mdiArea()->setActiveSubWindow(frames().front());
    flushEvents();
    EXPECT_EQ(keys(), lastKeys);

    // The form left behind closes: the active one keeps its keys.
    fresh->close();
    flushEvents();
    ASSERT_EQ(frames().size(), 1);
    EXPECT_EQ(keys(), lastKeys);

    // The active form closes with another still open: the keys become the other's.
    fresh = new masters::frmBranchN;
    fresh->Addn(false, true);
    flushEvents();
    EXPECT_EQ(keys(), freshKeys);
    main->mdiArea()->setActiveSubWindow(frames().front());
    flushEvents();
    EXPECT_EQ(keys(), lastKeys);
    last->close();
    flushEvents();
    ASSERT_EQ(frames().size(), 1);
    EXPECT_EQ(keys(), freshKeys);

    // No form: no record key, the tools still on.
    fresh->close();
    flushEvents();
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_EQ(keys(), "0000000");
    EXPECT_TRUE(on("Calendar"));
}

// ---- the caption follows a rename -----------------------------------------------------

class MdiAgency : public Mdi {
protected:
    void SetUp() override
    {
        Mdi::SetUp();
        selectRdAgency();
        ASSERT_TRUE(gbAgencyOpen);
        ASSERT_TRUE(main->windowTitle().endsWith(" - Agency"));
    }
    void rename(const std::string& name)
    {
        gdbCommon.execute("UPDATE AGENT SET Agnt_Name = ? WHERE Agnt_Sno = ?", dao::opt::None, {name, std::int16_t{4}});
    }
};

TEST_F(MdiAgency, TheCaptionFollowsARenameSavedOnTheAgencyForm)
{
    // The agency form: OK stores the new name and closes it.
    registered.push_back("frmAgency");
    shell::registerForm("frmAgency", [this](const shell::FormCall&) {
        QWidget* form = makeForm("frmAgency");
        auto* ok = new QPushButton("&OK", form);
        ok->setObjectName("cmdOk");
        form->layout()->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, form, [this, form] {
            rename("Agency and Sons");
            form->close();
        });
        shell::addChild(form);
    });
    shell::openForm("frmAgency");
    ASSERT_EQ(frames().size(), 1);
    QTest::mouseClick(frames().front()->widget()->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    flushEvents();
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_TRUE(main->windowTitle().endsWith(" - Agency and Sons")) << main->windowTitle().toStdString();
    EXPECT_EQ(gsAgntName, "Agency and Sons");
}

// The shell's opening and caption behind a user who holds every right;
// nothing else.
struct RenamingAgencyServices final : masters::AgencyServices {
    void openAgency(int sno) override { AgntServ::OpenAgency(sno); }
    void closeAgency() override {}
    bool login(int, std::string&) override { return false; }
    void savePassword(const std::string&) override {}
    bool hasAdmnBit(long) override { return true; }
    void makeAgentCurrent(int) override {}
    void agencyRenamed() override { shell::refreshCaption(); }
    void showForm(QWidget* form, bool topLevel) override
    {
        shell::addChild(form, topLevel ? shell::formflag::TopLevel : 0u);
    }
};

TEST_F(MdiAgency, TheAgencyFormsSaveRenamesTheCaptionWhileItStaysOpen)
{
    masters::agencyServices().provide(std::make_shared<RenamingAgencyServices>());
    gnSelAgntSno = 4;
    // The agency form refuses a save without a financial year (none shows blank).
    gdbCommon.execute("UPDATE AGENT SET Fin_YearB = ? WHERE Agnt_Sno = 4", dao::opt::FailOnError,
                      {dao::Date::fromYmd(2024, 4, 1)});
    auto* form = new masters::frmAgency;
    shell::addChild(form);
    ASSERT_EQ(frames().size(), 1);
    auto* name = form->findChild<QLineEdit*>("txtAgntName");
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(name->text(), "Agency");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Agency and Daughters");
    widgets::ScriptedAnswers sa;
    QTest::mouseClick(form->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    EXPECT_TRUE(main->windowTitle().endsWith(" - Agency and Daughters")) << main->windowTitle().toStdString();
    masters::agencyServices().clear();
}

// Search > Search Pattern Name as the masters module answers it, its client
// form shown as the shell shows the masters' forms.
struct SearchOpened {
    explicit SearchOpened(frmAppMain& main)
    {
        masters::agencyServices().provide(std::make_shared<RenamingAgencyServices>());
        shell::registerForm("frmsubname", [](const shell::FormCall&) { masters::showSearchPatternName(); });
        main.action("mnuPName")->trigger();
        flushEvents();
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<masters::frmsubname*>(w)) window = f;
    }
    ~SearchOpened()
    {
        shell::unregisterForm("frmsubname");
        masters::agencyServices().clear();
    }
    masters::frmsubname* window = nullptr;
};

// A client opened from Search Pattern Name is closed by its own OK, Delete or
// Cancel: while it is in front the toolbar's record keys are off, and one
// reaching it all the same is told not possible and changes nothing.
TEST_F(MdiAgency, AClientZoomedFromTheSearchTakesNoRecordKeyOfTheToolbar)
{
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (5, 'SHARMA', 'SHARMA', 11)");
    gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_PostN, Fmly_Sno, Indv_Sex, Indv_TPol) "
                     "VALUES (11, 'SITA', '', 5, 'F', 0)");
    gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_PostN, Fmly_Sno, Indv_Sex, Indv_TPol) "
                     "VALUES (12, 'GEETA', '', 5, 'F', 0)");
    const SearchOpened opened(*main);
    auto* search = opened.window;
    ASSERT_NE(search, nullptr);
    typeInto(search->findChild<QLineEdit*>("Text1"), "sita");
    QTest::mouseClick(search->findChild<QPushButton*>("CmdSearch"), Qt::LeftButton);
    QTest::mouseClick(search->findChild<QPushButton*>("cmdZoom"), Qt::LeftButton);
    flushEvents();
    QPointer<masters::frmIndividual> f = search->openedForm();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->currentCode(), 11);
    ASSERT_EQ(f->windowTitle(), "Individual Information - [Modify]");
    QMdiSubWindow* frame = main->mdiArea()->activeSubWindow();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->widget(), f.data());

    const char* recordKeys[] = {"AddNew", "Select", "Save", "Undo", "Replicate",
                                "MoveFirst", "MovePrev", "MoveNext", "MoveLast"};
    for (const char* key : recordKeys)
        EXPECT_FALSE(main->tlbEdit()->findChild<QAction*>(key)->isEnabled()) << key;
    EXPECT_TRUE(main->tlbEdit()->findChild<QAction*>("Calendar")->isEnabled());

    typeInto(f->findChild<QLineEdit*>("txtIndvName"), "SAVITA");
    widgets::ScriptedAnswers sa;
    for (const auto& [key, position] : {std::pair{"Save", 3}, std::pair{"Undo", 4}, std::pair{"MoveNext", 16},
                                        std::pair{"MoveFirst", 14}, std::pair{"AddNew", 1}}) {
        SCOPED_TRACE(key);
        sa.clear();
        main->toolButtonClicked(key, position);
        flushEvents();
        ASSERT_EQ(sa.count(), 1u);
        EXPECT_EQ(sa.last().text, "This movement is not possible.");
        ASSERT_FALSE(f.isNull());
        EXPECT_EQ(f->currentCode(), 11);
        EXPECT_EQ(f->findChild<QLineEdit*>("txtIndvName")->text(), "SAVITA");
    }
    sa.clear();
    EXPECT_EQ(gdbAgent.openRecordset("SELECT Indv_Name FROM INDIVIDUAL WHERE Indv_Sno = 11").value("Indv_Name").toString(),
              "SITA");

    // Its own OK stores the change, closes it and brings the search back.
    QTest::mouseClick(f->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    flushEvents();
    for (const auto& m : sa.messages()) ADD_FAILURE() << m.text;
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(gdbAgent.openRecordset("SELECT Indv_Name FROM INDIVIDUAL WHERE Indv_Sno = 11").value("Indv_Name").toString(),
              "SAVITA");
    EXPECT_TRUE(search->isVisible());
}

// The Search menu stays with no agency open (Modify Agency Information given
// up closes the agency): a search then says so and reads nothing.
TEST_F(MdiAgency, SearchingNamesWithNoAgencyOpenSaysSo)
{
    gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_PostN, Fmly_Sno, Indv_Sex, Indv_TPol) "
                     "VALUES (11, 'SITA', '', 0, 'F', 0)");
    const SearchOpened opened(*main);
    auto* search = opened.window;
    ASSERT_NE(search, nullptr);
    auto* grid = search->findChild<QTableWidget*>("GrdLedger");
    typeInto(search->findChild<QLineEdit*>("Text1"), "sita");
    QTest::mouseClick(search->findChild<QPushButton*>("CmdSearch"), Qt::LeftButton);
    ASSERT_EQ(grid->rowCount(), 1);

    AgntServ::CloseAgency();
    ASSERT_FALSE(gbAgencyOpen);
    widgets::ScriptedAnswers sa;
    for (const char* button : {"CmdSearch", "cmdZoom"}) {
        SCOPED_TRACE(button);
        sa.clear();
        QTest::mouseClick(search->findChild<QPushButton*>(button), Qt::LeftButton);
        flushEvents();
        ASSERT_EQ(sa.count(), 1u);
        EXPECT_EQ(sa.last().text, "No agency is open.");
        EXPECT_EQ(grid->rowCount(), 1) << "the lines stay";
        EXPECT_EQ(search->openedForm(), nullptr);
        EXPECT_TRUE(search->isVisible());
    }
}

TEST_F(MdiAgency, RefreshCaptionReadsTheNameTheDataNowHas)
{
    rename("Renamed Agency");
    EXPECT_TRUE(main->windowTitle().endsWith(" - Agency"));
    shell::refreshCaption();
    EXPECT_TRUE(main->windowTitle().endsWith(" - Renamed Agency")) << main->windowTitle().toStdString();
    EXPECT_EQ(main->windowTitle().toStdString(), modLicMain::MainCaption());
    // With no agency open there is no name to read: the caption is the program's.
    AgntServ::CloseAgency();
    rename("Again Renamed");
    shell::refreshCaption();
    EXPECT_FALSE(main->windowTitle().contains("Renamed"));
}

// ---- the short-date dialog -------------------------------------------------------------

TEST_F(Mdi, TheStartUpCheckShowsTheDateDialogWhenTheUserAsksForIt)
{
    ASSERT_TRUE(widgets::goUiHelper().SetDateDialogWanted(ui::kAppTitle, true));
    auto seen = std::make_shared<std::map<std::string, QString>>();
    whenModal(
        [seen](QWidget* w) {
            auto* d = static_cast<ui::frmDateFormat*>(w);
            (*seen)["style"] = d->lblDateStyle->text();
            (*seen)["ok"] = d->cmdOk->isEnabled() ? "on" : "off";
            (*seen)["ticked"] = d->chkDontShow->isChecked() ? "yes" : "no";
            // The user ticks "do not show again" and closes with OK.
            QTest::mouseClick(d->chkDontShow, Qt::LeftButton);
            QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        },
        "frmDateFormat");
    main->CheckDateStyle();
    EXPECT_EQ((*seen)["style"], QString::fromStdString(widgets::goUiHelper().ShortDateStyle()));
    EXPECT_EQ((*seen)["ok"], "on");
    EXPECT_EQ((*seen)["ticked"], "no");
    EXPECT_FALSE(main->bDateFormatBad());
    EXPECT_FALSE(widgets::goUiHelper().DateDialogWanted(ui::kAppTitle));
    flushEvents();
    EXPECT_EQ(findForm("frmDateFormat"), nullptr);

    // Ticked: the next check stops the watch without a dialog.
    main->setBDateFormatBad(true);
    main->CheckDateStyle();
    EXPECT_FALSE(main->bDateFormatBad());
    EXPECT_EQ(findForm("frmDateFormat"), nullptr);
}

TEST_F(Mdi, EscOnTheDateDialogWithAnAcceptableStyleStopsTheWatch)
{
    ASSERT_TRUE(widgets::goUiHelper().SetDateDialogWanted(ui::kAppTitle, true));
    auto shown = std::make_shared<int>(0);
    whenModal(
        [shown](QWidget* w) {
            ++*shown;
            QTest::keyClick(w, Qt::Key_Escape);
        },
        "frmDateFormat");
    main->setBDateFormatBad(true);
    main->CheckDateStyle();
    EXPECT_EQ(*shown, 1);
    // OK was enabled (the style is acceptable): nothing to re-check.
    EXPECT_FALSE(main->bDateFormatBad());
    // The choice was not changed by closing.
    EXPECT_TRUE(widgets::goUiHelper().DateDialogWanted(ui::kAppTitle));
}

TEST_F(Mdi, TheWatchBringsTheDateDialogUpOnItsTick)
{
    ASSERT_TRUE(widgets::goUiHelper().SetDateDialogWanted(ui::kAppTitle, true));
    auto shown = std::make_shared<int>(0);
    whenModal(
        [shown](QWidget* w) {
            ++*shown;
            QTest::mouseClick(static_cast<ui::frmDateFormat*>(w)->cmdOk, Qt::LeftButton);
        },
        "frmDateFormat");
    main->setBDateFormatBad(true);  // the watch runs, as from the window's load
    QTRY_COMPARE_WITH_TIMEOUT(*shown, 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!main->bDateFormatBad(), 3000);
}

TEST_F(Mdi, WithoutAStoredChoiceTheCheckStaysQuiet)
{
    main->setBDateFormatBad(true);
    main->CheckDateStyle();
    EXPECT_FALSE(main->bDateFormatBad());
    EXPECT_EQ(findForm("frmDateFormat"), nullptr);
}

// ---- captions ------------------------------------------------------------------------------

TEST(MenuCaptions, CarryNoPlainMisspellings)
{
    EXPECT_EQ(shell::findMenuEntry("mnuSBAll(2)")->caption, "&Transactions");
    EXPECT_EQ(shell::findMenuEntry("MnuPrNBrTrns")->caption, "&Branch Transferred");
    for (const char* name : {"mnuPrFDComm", "mnuPrMisComm", "mnuSCSSSubRpt(8)"})
        EXPECT_EQ(shell::findMenuEntry(name)->caption, "&Commission / Incentive") << name;
    const char* const wrong[] = {"Transations", "Commision", "Transfered", "Pelase", "Agnecy", "Begining", "Reneual"};
    for (const shell::MenuEntry& e : shell::menuTable())
        for (const char* w : wrong) EXPECT_EQ(e.caption.find(w), std::string::npos) << e.name << ": " << e.caption;
}

TEST(Splash, NamesThePlatformItRunsOn)
{
    ensureApp();
    ui::frmSplash splash;
    const QString text = splash.lblPlatform->text();
#if defined(Q_OS_LINUX)
    EXPECT_EQ(text, "on Linux");
#endif
#if !defined(Q_OS_WIN)
    EXPECT_FALSE(text.contains("Windows"));
#endif
    frmAbout about;
    for (QLabel* l : about.findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains("Windows")) << l->text().toStdString();
}

}  // namespace
}  // namespace kd::test
