/*
 * Drives the small dialogs and windows with clicks and keys and checks what they show and what
 * they leave behind. The date format tests share the settings file path held by goUiHelper, so
 * they point it elsewhere and put it back. The address dialog takes its preset from gbAddrChange
 * and gdAddrChangeDate and answers through them, so its tests set both before building it.
 * ClockScope fixes today's date and ScriptedAnswers takes the message boxes. A call that blocks on
 * a modal dialog is ended by a timer queued beforehand.
 */
#include <testsupport/app_environment.h>

#include <ui/chngconf.h>
#include <ui/dateformat.h>
#include <ui/libmisc.h>
#include <ui/smallwindows.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/clock.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kd::ui;
using kd::widgets::ScriptedAnswers;

namespace {

// Points the settings file at a scratch folder for one test.
struct ScratchSettings {
    // Members are destroyed after the destructor body, so the helper is back on the old path
    // before this folder is removed.
    QTemporaryDir dir;
    // Initialised before the constructor body runs, so it holds the path that was in force before
    // the scratch one.
    std::string saved = kd::widgets::goUiHelper().settingsFile();
    ScratchSettings() { kd::widgets::goUiHelper().setSettingsFile(dir.filePath("kd.ini").toStdString()); }
    ~ScratchSettings() { kd::widgets::goUiHelper().setSettingsFile(saved); }
};

}  // namespace

TEST(DateFormat, TickingTheBoxStoresTheChoiceAndEnablesOk)
{
    // Day 29 cannot be read as a month, so the sample shows that the day comes first.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2028, 2, 29, 10, 0, 0));
    ScratchSettings s;
    auto& ui = kd::widgets::goUiHelper();
    frmDateFormat dlg;
    // bad starts as true, so the false expected at the end must come from the callback.
    bool reported = false, bad = true;
    dlg.onClosed = [&](bool b) {
        reported = true;
        bad = b;
    };
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Date Format Modification"));
    EXPECT_EQ(dlg.lblDateStyle->text(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(dlg.lblDateSample->text(), QStringLiteral("29/02/2028"));
    // The opener: style unacceptable, choice "Y".
    dlg.cmdOk->setEnabled(false);
    // A check box sends no toggled signal when its state stays the same, so OK stays disabled.
    dlg.chkDontShow->setChecked(false);  // unchanged: nothing written
    EXPECT_FALSE(dlg.cmdOk->isEnabled());

    dlg.chkDontShow->setChecked(true);
    EXPECT_TRUE(dlg.cmdOk->isEnabled());
    EXPECT_FALSE(ui.DateDialogWanted(kAppTitle));
    // Clearing the box after it was ticked is a real change and is stored: the dialog is wanted
    // again.
    dlg.chkDontShow->setChecked(false);
    EXPECT_TRUE(ui.DateDialogWanted(kAppTitle));

    dlg.cmdOk->click();
    EXPECT_TRUE(reported);
    EXPECT_FALSE(bad);  // OK was enabled: the check stops
}

TEST(DateFormat, EscapeWithOkDisabledKeepsTheCheckGoing)
{
    ScratchSettings s;
    frmDateFormat dlg;
    bool bad = false;
    dlg.onClosed = [&](bool b) { bad = b; };
    dlg.cmdOk->setEnabled(false);
    dlg.show();
    // The flag given to onClosed follows the OK button: disabled, as here, it is true and the
    // check goes on.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(bad);
}

TEST(DateFormat, AChoiceThatCannotBeStoredIsReported)
{
    auto& ui = kd::widgets::goUiHelper();
    const std::string saved = ui.settingsFile();
    // Linux lets no folder be created under /proc, so storing the choice fails there even for
    // root.
    ui.setSettingsFile("/proc/kd-no-such-place/kd.ini");
    ScriptedAnswers sa;
    {
        frmDateFormat dlg;
        dlg.cmdOk->setEnabled(false);
        dlg.chkDontShow->setChecked(true);
        // OK is enabled although the choice could not be stored, so the user can still go on.
        EXPECT_TRUE(dlg.cmdOk->isEnabled());
    }
    ui.setSettingsFile(saved);
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "Cannot change setting");
    EXPECT_EQ(sa.last().title, "Date format");
    // The style also carries the bits for the buttons, so it is masked down to the icon.
    EXPECT_EQ(sa.last().style & kd::widgets::msgbox::IconMask, kd::widgets::msgbox::Critical);
}

TEST(WinApi, ProfileValuesNeverComeBackEmpty)
{
    ScratchSettings s;
    // The scratch folder holds no settings yet: the short date falls back to its default and a key
    // that is not known gives "unknown".
    EXPECT_EQ(modWinAPI::GetWinIniString("intl", "sShortDate"), "dd/MM/yyyy");
    EXPECT_EQ(modWinAPI::GetWinIniString("intl", "sNoSuchKey"), "unknown");
}

TEST(ChngConf, OkAtOnceIsACorrectionWithTheCallersDate)
{
    gbAddrChange = false;
    gdAddrChangeDate = dao::Date::fromYmd(2024, 3, 1);
    const dao::ClockScope clock(dao::Date::fromYmdHms(2027, 1, 31, 10, 0, 0));
    frmChngConf dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Change Address"));
    EXPECT_TRUE(dlg.optnNoChange->isChecked());
    // With no change chosen the date is shown but locked, so OK returns the caller's own date.
    EXPECT_FALSE(dlg.txtEffDate->isEnabled());
    EXPECT_EQ(dlg.txtEffDate->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(dlg.lblTodayDate2->text().toStdString(), "31/01/2027");
    dlg.cmdOk->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(gbAddrChange);
    EXPECT_EQ(gdAddrChangeDate, dao::Date::fromYmd(2024, 3, 1));
}

TEST(ChngConf, AChangeNeedsADate)
{
    gbAddrChange = false;
    gdAddrChangeDate = dao::Date::fromYmd(2024, 3, 1);
    ScriptedAnswers sa;
    frmChngConf dlg;
    dlg.show();
    dlg.optnChange->click();
    EXPECT_TRUE(dlg.txtEffDate->isEnabled());
    // An empty date is refused with a message, and the dialog stays open with the globals
    // untouched.
    dlg.txtEffDate->clear();
    dlg.cmdOk->click();
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "Blank Date not Allowed");
    EXPECT_EQ(sa.last().title, "KALVO DUNET");
    EXPECT_TRUE(dlg.isVisible());  // stays open
    EXPECT_FALSE(gbAddrChange);

    dlg.txtEffDate->setText(QStringLiteral("15/06/2024"));
    dlg.cmdOk->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(gbAddrChange);
    EXPECT_EQ(gdAddrChangeDate, dao::Date::fromYmd(2024, 6, 15));
    // The count is still 1: the second OK raised no further message.
    EXPECT_EQ(sa.count(), 1u);
}

TEST(ChngConf, CancelLeavesThePresetAndMenuRenames)
{
    gbAddrChange = false;
    gdAddrChangeDate = dao::Date::fromYmd(2024, 3, 1);
    {
        frmChngConf dlg;
        dlg.optnChange->click();
        dlg.txtEffDate->setText(QStringLiteral("02/02/2024"));
        // The option and the date were both altered, but they reach the globals only through OK.
        dlg.cmdCancel->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(gbAddrChange);
    EXPECT_EQ(gdAddrChangeDate, dao::Date::fromYmd(2024, 3, 1));

    QString title, option;
    // Menu() blocks in its own event loop, so the timer is queued first and fires inside it. The
    // texts are copied out there and compared once Cancel has let the call return.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<frmChngConf*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        title = dlg->windowTitle();
        option = dlg->optnChange->text();
        dlg->cmdCancel->click();
    });
    EXPECT_EQ(frmChngConf::Menu(), QDialog::Rejected);
    EXPECT_EQ(title, QStringLiteral("Branch Change"));
    EXPECT_EQ(option, QStringLiteral("Branch Transfer"));
}

TEST(ChngConf, CtrlEnterActsAsOk)
{
    gbAddrChange = true;
    gdAddrChangeDate = dao::Date::fromYmd(2024, 5, 5);
    frmChngConf dlg;
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    dlg.txtEffDate->setFocus();
    QApplication::processEvents();
    // The key goes to the date field and not to the dialog, so the shortcut must work while the
    // user is typing a date.
    QTest::keyClick(dlg.txtEffDate, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(gbAddrChange);
}

TEST(Splash, ShowsTheVersionAndAnyKeyClosesIt)
{
    frmSplash splash;
    splash.Menu();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.lblProductName[0]->text(), QStringLiteral("Kalvo Dunet"));
    EXPECT_EQ(splash.lblProductName[1]->text(), QStringLiteral("Kalvo Dunet"));
    EXPECT_TRUE(splash.lblVersion->text().startsWith(QStringLiteral("Loading Kalvo Dunet ")));
    // Two dots mean a version of three parts, such as 1.2.3.
    EXPECT_EQ(splash.lblVersion->text().count(QLatin1Char('.')), 2);
#if defined(Q_OS_LINUX)
    EXPECT_EQ(splash.lblPlatform->text(), QStringLiteral("on Linux"));
#elif !defined(Q_OS_WIN)
    EXPECT_FALSE(splash.lblPlatform->text().contains(QStringLiteral("Windows")));
#endif
    QTest::keyClick(&splash, Qt::Key_A);
    EXPECT_FALSE(splash.isVisible());
}

TEST(CalendarTool, OpensOnTodayCentredNearTheTop)
{
    QWidget main;
    main.setGeometry(0, 0, 800, 600);
    main.show();
    const dao::ClockScope clock(dao::Date::fromYmdHms(2028, 2, 29, 10, 0, 0));
    frmCalendar cal(&main);
    EXPECT_EQ(cal.windowTitle(), QStringLiteral("Calendar"));
    EXPECT_EQ(cal.Mh3dCalendar1->selectedDate(), QDate(2028, 2, 29));
    EXPECT_EQ(cal.Mh3dCalendar1->monthShown(), 2);
    EXPECT_EQ(cal.Mh3dCalendar1->yearShown(), 2028);
    const int centreX = main.mapToGlobal(main.contentsRect().center()).x();
    // Halving the widths can round, so the centres may differ by two pixels.
    EXPECT_NEAR(cal.x() + cal.width() / 2, centreX, 2);
    // 100 / 15 is an integer division, so the calendar stands 6 pixels below the top of the main
    // window's contents.
    EXPECT_EQ(cal.y(), main.mapToGlobal(main.contentsRect().topLeft()).y() + 100 / 15);
}

namespace {
// A report whose view is a plain label. The label gets the parent it is handed, so Qt deletes it
// together with that parent, and made counts how often a view was asked for.
struct FakeReport : ReportSource {
    int made = 0;
    QWidget* createView(QWidget* parent) override
    {
        ++made;
        auto* w = new QLabel(QStringLiteral("page 1"), parent);
        w->setObjectName(QStringLiteral("fakeView"));
        return w;
    }
};
}  // namespace

TEST(ReportViewer, ShowsTheReportFillingTheWindow)
{
    auto report = std::make_shared<FakeReport>();
    frmCrystalViewer viewer;
    viewer.load(report, QStringLiteral("RD Pending List"));
    viewer.show();
    EXPECT_EQ(report->made, 1);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("RD Pending List"));
    ASSERT_NE(viewer.CRViewer1, nullptr);
    EXPECT_EQ(viewer.CRViewer1->objectName(), QStringLiteral("fakeView"));
    viewer.resize(640, 480);
    QApplication::processEvents();
    EXPECT_EQ(viewer.CRViewer1->geometry(), QRect(0, 0, 640, 480));
    // The second size shows that the view follows later resizes and not just the first layout.
    viewer.resize(900, 700);
    QApplication::processEvents();
    EXPECT_EQ(viewer.CRViewer1->geometry(), QRect(0, 0, 900, 700));

    // Modal: returns when closed; no report gives an empty view.
    QTimer::singleShot(0, [] {
        // Runs inside the modal loop of ShowReport. The viewer must have a view even for a null
        // report, and no override cursor may be left by then. accept() ends the loop and becomes
        // the return value.
        auto* v = qobject_cast<frmCrystalViewer*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        EXPECT_NE(v->CRViewer1, nullptr);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("SB-103"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        v->accept();
    });
    EXPECT_EQ(frmCrystalViewer::ShowReport(nullptr, QStringLiteral("SB-103")), QDialog::Accepted);
}
