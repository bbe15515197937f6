// The rights of the signed-in user in the running program: every command
// that needs one is refused, with its message and without writing anything,
// to a user who lacks it, and runs for one who holds it. Users of several
// rights masks sign in through the real main window and login dialog.
#include "wiring.h"

#include "../../shell/tests/shell_fixture.h"

#include <shell/forms.h>
#include <shell/licmain.h>
#include <shell/mainwindow.h>
#include <shell/menus.h>
#include <shell/rights.h>
#include <shell/selectdialog.h>
#include <ui/entrygrid.h>
#include <ui/picklists.h>
#include <widgets/qdbcombo.h>

#include <kd/data/agency_file.h>
#include <kd/data/holiday_calendar.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_source.h>
#include <kd/data/sysadmn.h>
#include <masters/rate_forms.h>
#include <designer/designer.h>
#include <quillon/rpt_chart.h>
#include <testsupport/table_rows.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

namespace kd::test {
namespace {

// The users of agency group 3, all with a password of their own.
struct User {
    const char* login;
    long editRight;
    long admnRight;
};
const User kOperator{"Operator", 131071, 28303};  // a default user: no administration 16 or 64
const User kSuperuser{"Superuser", 131071, 255};  // a default user: every right
const User kViewer{"Viewer", 0, 0};               // no editing or administration right at all
const User kKeeper{"Keeper", 131071, 64};         // may modify the agency, not change its password
const User kClerk{"Clerk", 131069, 0};            // every editing right but the family master's (2)

QWidget* visibleForm(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) return w;
        for (QWidget* c : w->findChildren<QWidget*>(name))
            if (c->isVisible()) return c;
    }
    return nullptr;
}

class Guarded : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WireProgram();
        // the rights are what is tried: no holiday warning on opening
        kd::data::holidayCalendar().clear();
        // No report engine here: the rights are what is tried.
        AgntServ::agencyReportEngine().clear();
        makeGroup(3, "Group");
        addAgentRow(4, 3, "Agency");
        gdbCommon.execute("UPDATE AGENT SET Agnt_Ask1 = True WHERE Agnt_Sno = 4");
        dao::Database agent = ws().openDatabase(dataFile("AGENT03.QDW"));
        {
            dao::Recordset rs = agent.openRecordset("SYS_ADMN", dao::RecordsetType::Table);
            data::modCretSysAdmn::AddUser(rs, 5, kViewer.login, "", 0, 0, 0, 0, 365);
            data::modCretSysAdmn::AddUser(rs, 6, kKeeper.login, "", kKeeper.editRight, 0, 0, kKeeper.admnRight, 365);
            data::modCretSysAdmn::AddUser(rs, 7, kClerk.login, "", kClerk.editRight, 0, 0, kClerk.admnRight, 365);
            rs.close();
        }
        agent.execute("UPDATE SYS_ADMN SET User_Pswd = ?", 0, {data::hashPassword("pass1234")});
        agent.close();
        writeAdjustToReso("FALSE\r\n");
        main = std::make_unique<frmAppMain>();
        main->show();
        modLicMain::ShowDataMenus(false);
        gnAgencyMenuState = 4;
        modLicMain::SetAgencyMenu();
    }
    void TearDown() override
    {
        main->setQuitConfirmed(true);
        main->close();
        main.reset();
        ShellTest::TearDown();
    }

    static void pick(const QString& agency)
    {
        whenModal([agency](QWidget* w) {
            auto* d = static_cast<frmAgntSele*>(w);
            for (int r = 0; r < d->grid()->rowCount(); ++r)
                if (d->grid()->item(r, 0)->text() == agency) d->setHighlightedRow(r);
            d->cmdSelect()->click();
        }, "frmAgntSele");
    }
    // The agency picked in the list, then the user's login.
    static void pickAndSignIn(const User& u)
    {
        pick("Agency");
        const std::string login = u.login;
        whenModal([login](QWidget* w) {
            auto* d = static_cast<frmLoginSetup*>(w);
            QTest::keyClicks(d->txtPassword(0), QString::fromStdString(login));
            QTest::keyClicks(d->txtPassword(1), "pass1234");
            QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
        }, "frmLoginSetup");
    }
    // Agency > Select Agency, signed in as `u`.
    void selectAs(const User& u)
    {
        main->CloseAllForms();
        pickAndSignIn(u);
        main->runCommand("mnuSubOrgn(0)");
        ASSERT_TRUE(gbAgencyOpen);
        ASSERT_EQ(gsLoginName, u.login);
        ASSERT_EQ(glAdmnRight, u.admnRight);
        ASSERT_EQ(glEditRight, u.editRight);
    }
    static bool askStored()
    {
        dao::Recordset rs = gdbCommon.openRecordset("SELECT Agnt_Ask1 FROM AGENT WHERE Agnt_Sno = 4",
                                                    dao::RecordsetType::Snapshot);
        const bool on = rs.value("Agnt_Ask1").toBool();
        rs.close();
        return on;
    }
    static std::vector<std::string> boxes(const widgets::ScriptedAnswers& sa)
    {
        std::vector<std::string> out;
        for (const widgets::Message& m : sa.messages()) out.push_back(m.text);
        return out;
    }

    std::unique_ptr<frmAppMain> main;
};

const std::string kAgencyRefusal = "You have no right to change the Ask Login Password setting";
const std::string kRatesRefusal = "You have no right to change the rates";
const std::string kHolidayRefusal = "You have no right to change the post office holidays";
const std::string kReportsRefusal = "You have no right to delete the user created reports";
const std::string kRewritingRefusal = "You have no right to rewrite the agency's data";
const std::string kConversionRefusal = "You have no right to import data into the agency";
const std::string kCommissionRefusal = "You have no right to change the commission received";
const std::string kShippedReportRefusal = "You have no right to change the reports shipped with the program";
const std::string kShippedChartRefusal = "You have no right to change the charts shipped with the program";
const std::string kCreateAgencyRefusal = "You have no right to create a new agency";
const std::string kReIndexRefusal = "You have no right to re-index the agency's files";
const std::string kBankRefusal = "You have no right to change the bank names";
const std::string kCashLimitRefusal = "You have no right to change the deposit cash limits";
const std::string kTdsRefusal = "You have no right to work out the TDS on the commission";
// The rate entry dialogs: every rate list opens one to change its table.
const char* const kRateDialogs[] = {
    "frmFDCommIncAddition",  "frmMISCommIncAddition", "frmPPFCommIncAddition", "frmSCSSCommIncAddition",
    "frmFDIntCommAddition",  "frmMISIntCommAddition", "frmSCSSInterestAddition", "frmPPFIntCommAdition",
    "frmRDIntCommAddition",  "frmRDCommIncAddition",  "frmNKICommAddition",     "frmNKICommIncAddition",
    "frmNKIPreMatAdd",       "frmTDSRatesAddition",   "frmSBIntRatesAddition",
};

// Every name the table guards is something the wired program opens: a form
// or routine of the registry, a command of the main window's menus, or a
// control of a registered form. An entry naming anything else guards nothing.
TEST_F(Guarded, EveryGuardedNameIsRegisteredByTheProgram)
{
    // A guarded form still to be built keeps its right for the day it is.
    const std::set<std::string> notBuiltYet = {};
    // A rate entry dialog is opened by its list, not through the registry.
    std::map<std::string, std::string> rateDialogs;  // dialog, its list
    for (const auto& [list, dialog] : masters::rateEntryDialogs()) rateDialogs[dialog] = list;
    ASSERT_FALSE(rateDialogs.empty());
    ASSERT_FALSE(shell::guardedCommands().empty());
    // The designer's windows the definition chooser opens one another through.
    const std::map<std::string, bool> designerWindows = {
        {"frmRptPaintReport", bool(designer::designerWindows().reportPaint)},
        {"frmRptSectionPaint", bool(designer::designerWindows().sectionPaint)},
        {"frmRptReport", bool(designer::designerWindows().header)},
        // the chart viewer, opened by a chart item through the engine
        {"frmVuChart", bool(quillon::rptChartFactory())}};
    for (const shell::GuardedCommand& g : shell::guardedCommands()) {
        SCOPED_TRACE(g.name);
        if (g.point == shell::GuardPoint::Saving) {
            const std::string::size_type dot = g.name.find('.');
            ASSERT_NE(dot, std::string::npos);
            EXPECT_EQ(g.name.substr(dot), ".Save");
            const auto w = designerWindows.find(g.name.substr(0, dot));
            ASSERT_NE(w, designerWindows.end()) << "no window saves by that name";
            EXPECT_TRUE(w->second) << "the program does not open it";
            continue;
        }
        if (g.name[0] == '@') {
            bool inMenus = false;
            for (const shell::MenuEntry& m : shell::menuTable()) inMenus = inMenus || m.target == g.name;
            EXPECT_TRUE(inMenus) << "no menu command runs it";
        } else if (g.point == shell::GuardPoint::Control) {
            const std::string::size_type dot = g.name.find('.');
            ASSERT_NE(dot, std::string::npos);
            EXPECT_TRUE(shell::hasForm(g.name.substr(0, dot))) << "its form is not registered";
        } else if (rateDialogs.count(g.name)) {
            EXPECT_TRUE(shell::hasForm(rateDialogs.at(g.name))) << "its rate list is not registered";
        } else if (notBuiltYet.count(g.name)) {
            EXPECT_FALSE(shell::hasForm(g.name)) << "registered now: check it like the others";
        } else {
            EXPECT_TRUE(shell::hasForm(g.name)) << "not registered";
        }
    }
}

// Each entry names its right and its refusal.
TEST_F(Guarded, TableListsEveryGuardedCommand)
{
    struct Expected {
        const char* name;
        int group;
        long bit;
        shell::GuardPoint point;
        std::string refusal;
    } expected[] = {
        {"frmFamily", 1, 2, shell::GuardPoint::Opening, ""},
        {"modComnNscL.OpenFamilyMaster", 1, 2, shell::GuardPoint::Opening, ""},
        {"frmIndividual", 1, 4, shell::GuardPoint::Opening, ""},
        {"modComnNscL.OpenIndividualForm", 1, 4, shell::GuardPoint::Opening, ""},
        {"frmAppoint", 1, 128, shell::GuardPoint::Opening, "You have no right to make or change appointments"},
        {"frmAgency.cmdPassword", 4, 16, shell::GuardPoint::Control, ""},
        {"@ModifyAgency", 4, 64, shell::GuardPoint::AfterSignIn, ""},
        {"@AskLoginPassword", 4, 64, shell::GuardPoint::Opening, kAgencyRefusal},
        {"@DeleteUserReports", 4, 64, shell::GuardPoint::Opening, kReportsRefusal},
    };
    std::vector<Expected> all(std::begin(expected), std::end(expected));
    for (const char* d : kRateDialogs) all.push_back({d, 4, 64, shell::GuardPoint::Opening, kRatesRefusal});
    all.push_back({"frmHolidayPO", 4, 64, shell::GuardPoint::Opening, kHolidayRefusal});
    for (const auto& [name, refusal] : std::vector<std::pair<const char*, std::string>>{
             {"frmRewiting", kRewritingRefusal},
             {"frmConversion", kConversionRefusal},
             {"frmExtraCommRecv", kCommissionRefusal}})
        all.push_back({name, 4, 64, shell::GuardPoint::Opening, refusal});
    for (const char* receipts : {"frmCommSmry.Receipts", "frmIncvSmry.Receipts"})
        all.push_back({receipts, 4, 64, shell::GuardPoint::Control, ""});
    for (const char* save : {"frmRptPaintReport.Save", "frmRptSectionPaint.Save", "frmRptReport.Save"})
        all.push_back({save, 4, 64, shell::GuardPoint::Saving, kShippedReportRefusal});
    all.push_back({"frmVuChart.Save", 4, 64, shell::GuardPoint::Saving, kShippedChartRefusal});
    all.push_back({"@CreateAgency", 4, 64, shell::GuardPoint::Opening, kCreateAgencyRefusal});
    all.push_back({"@ReIndex", 4, 64, shell::GuardPoint::Opening, kReIndexRefusal});
    all.push_back({"frmBankMaster", 1, 1, shell::GuardPoint::Opening, kBankRefusal});
    all.push_back({"frmCashLimit", 1, 1, shell::GuardPoint::Opening, kCashLimitRefusal});
    all.push_back({"frmTDS", 4, 64, shell::GuardPoint::Opening, kTdsRefusal});
    all.push_back({"frmCommSmry.Calculate", 4, 64, shell::GuardPoint::Control, ""});
    for (const Expected& e : all) {
        SCOPED_TRACE(e.name);
        const shell::GuardedCommand* g = shell::findGuard(e.name);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->group, e.group);
        EXPECT_EQ(g->bit, e.bit);
        EXPECT_EQ(g->point, e.point);
        EXPECT_EQ(g->refusal, e.refusal);
        // only the first agency of an installation is made before any sign-in
        EXPECT_EQ(g->openBeforeSignIn, std::string(e.name) == "@CreateAgency");
    }
    EXPECT_EQ(shell::guardedCommands().size(), all.size());
    // The branch master needs no right of its own.
    EXPECT_EQ(shell::findGuard("frmBranchN"), nullptr);
}

// The default users, with whether each holds the administrator's right 64.
struct Right64Case {
    const User& user;
    bool allowed;
};
const Right64Case kRight64Users[] = {{kOperator, false}, {kViewer, false}, {kKeeper, true}, {kSuperuser, true}};

// File > Ask Login Password: only a user with the right to modify the agency
// switches it; anyone else is told so, the check mark stays and nothing is
// written.
TEST_F(Guarded, AskLoginPasswordIsTheAdministrators)
{
    for (const Right64Case& c : kRight64Users) {
        SCOPED_TRACE(c.user.login);
        selectAs(c.user);
        ASSERT_TRUE(main->menuChecked("mnuAskLoginPassword"));
        widgets::ScriptedAnswers sa;
        main->action("mnuAskLoginPassword")->trigger();
        if (!c.allowed) {
            EXPECT_EQ(boxes(sa), std::vector<std::string>{kAgencyRefusal});
            EXPECT_EQ(sa.last().title, "KALVO DUNET");
            EXPECT_TRUE(main->menuChecked("mnuAskLoginPassword"));
            EXPECT_TRUE(gbAgntAsk1);
            EXPECT_TRUE(askStored());
            continue;
        }
        EXPECT_TRUE(boxes(sa).empty());
        EXPECT_FALSE(main->menuChecked("mnuAskLoginPassword"));
        EXPECT_FALSE(gbAgntAsk1);
        EXPECT_FALSE(askStored());
        // and back on, for the next user's login
        main->action("mnuAskLoginPassword")->trigger();
        EXPECT_TRUE(askStored());
    }
}

// Reports > Delete Report From List closes the agency to delete: a user
// without the administrator's right 64 is refused before, the agency stays
// open on the same agency.
TEST_F(Guarded, DeleteUserReportsIsTheAdministrators)
{
    for (const Right64Case& c : kRight64Users) {
        SCOPED_TRACE(c.user.login);
        selectAs(c.user);
        EXPECT_EQ(shell::rightHeld("@DeleteUserReports"), c.allowed);
        if (c.allowed) continue;
        const int agency = gnSelAgntSno;
        widgets::ScriptedAnswers sa;
        main->action("mnuDeleteRepo")->trigger();
        EXPECT_EQ(boxes(sa), std::vector<std::string>{kReportsRefusal});
        EXPECT_EQ(sa.last().title, "KALVO DUNET");
        EXPECT_TRUE(gbAgencyOpen);
        EXPECT_EQ(gnSelAgntSno, agency);
    }
}

// Agency > Modify Agency Information: the user who signs in needs the right
// to modify; the agency form's Password button needs the right 16 besides.
TEST_F(Guarded, ModifyAgencyAndItsPasswordButton)
{
    struct Case {
        const User& user;
        bool modifies;
        bool passwordButton;
    } cases[] = {{kOperator, false, false}, {kViewer, false, false}, {kKeeper, true, false}, {kSuperuser, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.login);
        main->CloseAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AgntServ::CloseAgency();
        widgets::ScriptedAnswers sa;
        pickAndSignIn(c.user);
        main->runCommand("mnuSubOrgn(4)");
        EXPECT_EQ(gsLoginName, c.user.login);
        QWidget* form = visibleForm("frmAgency");
        if (!c.modifies) {
            EXPECT_TRUE(boxes(sa).empty());
            EXPECT_EQ(form, nullptr);
            EXPECT_FALSE(gbAgencyOpen);
            EXPECT_FALSE(main->menuVisible("mnuFileNRP"));
            continue;
        }
        EXPECT_TRUE(boxes(sa).empty());
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(gbAgencyOpen);
        auto* password = form->findChild<QPushButton*>("cmdPassword");
        ASSERT_NE(password, nullptr);
        EXPECT_EQ(password->isEnabled(), c.passwordButton);
    }
}

// The forms of the editing rights, through the form registry and the menu
// items that reach them. A form not built yet is stood in for by a launcher
// that counts: its entry alone guards it. The kit's routines are no
// registry names: their real roads are tried below.
TEST_F(Guarded, EditingFormsNeedTheirRight)
{
    struct Case {
        const User& user;
        bool allowed;
    } cases[] = {{kViewer, false}, {kOperator, true}};
    for (const shell::GuardedCommand& g : shell::guardedCommands()) {
        if (g.point != shell::GuardPoint::Opening || g.name[0] == '@' || g.group != 1) continue;
        if (g.name.rfind("modComnNscL.", 0) == 0) continue;
        SCOPED_TRACE(g.name);
        const bool built = shell::hasForm(g.name);
        int launched = 0;
        if (!built) shell::registerForm(g.name, [&launched](const shell::FormCall&) { ++launched; });
        // The menu item that opens it, when there is one.
        std::string item;
        for (const shell::MenuEntry& m : shell::menuTable())
            if (m.target == g.name) item = m.name;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.user.login);
            selectAs(c.user);
            widgets::ScriptedAnswers sa;
            launched = 0;
            if (!item.empty()) {
                main->runCommand(item);
            } else {
                EXPECT_EQ(shell::openForm(g.name), c.allowed);
            }
            const bool opened = built ? visibleForm(g.name.c_str()) != nullptr : launched == 1;
            EXPECT_EQ(opened, c.allowed);
            if (c.allowed) {
                EXPECT_TRUE(boxes(sa).empty());
            } else if (g.refusal.empty()) {
                EXPECT_TRUE(boxes(sa).empty());
            } else {
                EXPECT_EQ(boxes(sa), std::vector<std::string>{g.refusal});
            }
        }
        if (!built) shell::unregisterForm(g.name);
    }
}

// The family master on each road that opens it: its menu item, the kit's
// routine the pickers call, and Insert / F2 on a client's group box. A user
// without the family right opens it on none of them, hears nothing, and the
// client form waiting for it is usable again.
TEST_F(Guarded, TheFamilyFormNeedsItsRightOnEveryRoad)
{
    struct Case {
        const User& user;
        bool allowed;
    } cases[] = {{kClerk, false}, {kOperator, true}};
    auto closeFamily = [] {
        if (QWidget* f = visibleForm("frmFamily")) shell::closeShownForm(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.login);
        selectAs(c.user);
        widgets::ScriptedAnswers sa;

        main->runCommand("mnuGroupFamilyInformation");
        EXPECT_EQ(visibleForm("frmFamily") != nullptr, c.allowed) << "menu";
        closeFamily();

        ui::modComnNscL::OpenFamilyMaster(0);
        EXPECT_EQ(visibleForm("frmFamily") != nullptr, c.allowed) << "kit routine";
        closeFamily();

        main->runCommand("mnuIndividualInformation");
        QWidget* client = visibleForm("frmIndividual");
        ASSERT_NE(client, nullptr) << "both users may keep clients";
        auto* group = client->findChild<widgets::QDBCombo*>("txtFmlyName");
        ASSERT_NE(group, nullptr);
        for (Qt::Key key : {Qt::Key_Insert, Qt::Key_F2}) {
            SCOPED_TRACE(key == Qt::Key_Insert ? "Insert" : "F2");
            group->setFocus();
            QTest::keyClick(group, key);
            QApplication::processEvents();
            EXPECT_EQ(visibleForm("frmFamily") != nullptr, c.allowed);
            closeFamily();
            QApplication::processEvents();
            EXPECT_TRUE(client->isEnabled());
        }
        EXPECT_TRUE(boxes(sa).empty());
    }
}

// Rates are shared by every agency: their lists show them to anyone, but
// only a user with the administrator's right opens an entry dialog, from
// the list the menu opens in the running program.
TEST_F(Guarded, RatesChangeOnlyWithTheAdministratorsRight)
{
    data::rates::buildRatesDatabase(gsRatesFile, {}, data::databasePassword(data::FileKind::Rates));
    data::ComnConvZenw::OpenRatesDatabase();
    ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    struct Case {
        const User& user;
        bool allowed;
    } cases[] = {{kOperator, false}, {kKeeper, true}, {kSuperuser, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.login);
        selectAs(c.user);
        widgets::ScriptedAnswers sa;
        main->runCommand("mnuSubRatesFD(1)");
        QWidget* list = visibleForm("frmFDCommIncentiveRates");
        ASSERT_NE(list, nullptr) << "anyone sees the rates";
        sa.clear();
        QTest::mouseClick(list->findChild<QPushButton*>("CmdAdd"), Qt::LeftButton);
        EXPECT_EQ(visibleForm("frmFDCommIncAddition") != nullptr, c.allowed);
        if (c.allowed)
            EXPECT_TRUE(boxes(sa).empty());
        else
            EXPECT_EQ(boxes(sa), std::vector<std::string>{kRatesRefusal});
    }
}

// The post office's holidays are shared by the agencies of the scheme file's
// users alike; only the administrator keeps them.
TEST_F(Guarded, HolidaysOnlyWithTheAdministratorsRight)
{
    struct Case {
        const User& user;
        bool allowed;
    } cases[] = {{kOperator, false}, {kKeeper, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.login);
        selectAs(c.user);
        widgets::ScriptedAnswers sa;
        main->runCommand("mnuPOHolidays");
        QWidget* form = visibleForm("frmHolidayPO");
        EXPECT_EQ(form != nullptr, c.allowed);
        if (c.allowed)
            EXPECT_TRUE(boxes(sa).empty());
        else
            EXPECT_EQ(boxes(sa), std::vector<std::string>{kHolidayRefusal});
        if (form) form->close();
    }
}

// The windows that rewrite the agency, bring data into it or record the
// commission received: a user without the administrator's right 64 is
// refused on the menu item (or the window's own name), told so, and nothing
// of the agency's files is written; one with it gets the window.
TEST_F(Guarded, BulkRunsAndCommissionRecordsAreTheAdministrators)
{
    struct Road {
        const char* item;  // the menu item; "" for a window opened from another
        const char* form;
        const std::string& refusal;
        bool modal;
    };
    const Road roads[] = {
        {"mnuRewriting", "frmRewiting", kRewritingRefusal, true},
        {"mnuConversion", "frmConversion", kConversionRefusal, false},
        {"", "frmExtraCommRecv", kCommissionRefusal, false},
    };
    auto dump = [] {
        std::vector<std::string> out;
        for (dao::Database* db : {&gdbPos, &gdbAgent, &gdbCommon})
            for (const dao::TableDef& t : db->tableDefs())
                if (!t.isAttached() && t.name().rfind("MSys", 0) != 0)
                    for (const std::string& r : test::tableRows(*db, dao::bracketName(t.name())))
                        out.push_back(t.name() + "|" + r);
        return out;
    };
    struct Case {
        const User& user;
        bool allowed;
    } cases[] = {{kOperator, false}, {kViewer, false}, {kKeeper, true}};
    for (const Road& road : roads) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road.form) + ", " + c.user.login);
            selectAs(c.user);
            const std::vector<std::string> before = dump();
            widgets::ScriptedAnswers sa;
            bool shownModal = false;
            if (c.allowed && road.modal)
                whenModal([&shownModal](QWidget* w) {
                    shownModal = true;
                    w->close();
                }, road.form);
            if (*road.item)
                main->runCommand(road.item);
            else
                EXPECT_EQ(shell::openForm(road.form), c.allowed);
            QApplication::processEvents();
            const bool opened = road.modal ? shownModal : visibleForm(road.form) != nullptr;
            EXPECT_EQ(opened, c.allowed);
            if (c.allowed) {
                EXPECT_TRUE(boxes(sa).empty());
            } else {
                EXPECT_EQ(boxes(sa), std::vector<std::string>{road.refusal});
                EXPECT_EQ(sa.last().title, "KALVO DUNET");
                EXPECT_EQ(dump(), before);
                EXPECT_FALSE(std::filesystem::exists(gsDataFolder + "/BeforeRewriting"));
            }
            main->CloseAllForms();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// A new agency's first start: giving up the administrator's password
// leaves the main window as with no agency, on either road in.
TEST_F(Guarded, FirstPasswordGivenUpLeavesNoAgency)
{
    makeGroup(5, "Fresh Group");
    gdbCommon.execute("UPDATE AGENT SET Agnt_Ask1 = True WHERE Agnt_Sno = 5");
    gnAgencyMenuState = 5;
    modLicMain::SetAgencyMenu();
    for (const char* item : {"mnuSubOrgn(0)", "mnuSubOrgn(4)"}) {
        SCOPED_TRACE(item);
        widgets::ScriptedAnswers sa;
        QStringList dialogs;
        pick("Fresh Group");
        whenModal([&dialogs](QWidget* w) {
            dialogs << w->windowTitle();
            QTest::keyClick(w, Qt::Key_Escape);
        }, "frmLoginSetup");
        main->runCommand(item);
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_TRUE(dialogs[0].contains("Password Setup")) << dialogs[0].toStdString();
        EXPECT_FALSE(gbAgencyOpen);
        EXPECT_FALSE(gdbAgent && gdbAgent.isOpen());
        EXPECT_FALSE(gdbPos && gdbPos.isOpen());
        EXPECT_EQ(gnAgntSno, 0);
        EXPECT_EQ(gsAgntNo, "00");
        EXPECT_EQ(visibleForm("frmAgency"), nullptr);
        for (const char* m : {"mnuFileNRP", "mnuViewsNRP", "mnuReportsNRP"}) EXPECT_FALSE(main->menuVisible(m)) << m;
        EXPECT_TRUE(main->menuVisible("mnuSubOrgn(6)"));  // Agency > Exit, shown only with no agency open
        EXPECT_FALSE(main->windowTitle().contains("Fresh Group")) << main->windowTitle().toStdString();
    }
}

// Anyone may look at the commission and incentive due and print it; only the
// administrator records what was received.
TEST_F(Guarded, CommissionAndIncentiveMaintenanceOpenToAllAndRecordOnlyWithTheRight)
{
    struct Window {
        const char* item;
        const char* form;
        const char* grid;
        std::vector<const char*> receiptColumns;
        std::vector<const char*> receiptButtons;
    } windows[] = {
        {"mnuCommSmry", "frmCommSmry", "GrdCommSmry", {"Comm_Idno", "Recv_Date", "Recv_Amt"},
         {"cmdSelect", "cmdDeselect", "cmdIrRegComm"}},
        {"mnuIncvSmry", "frmIncvSmry", "GrdIncvSmry", {"Received", "Recv_Date", "Recv_Amt"}, {}},
    };
    struct Case {
        const User& user;
        bool records;
    } cases[] = {{kOperator, false}, {kViewer, false}, {kKeeper, true}};
    for (const Window& win : windows) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(win.form) + ", " + c.user.login);
            selectAs(c.user);
            widgets::ScriptedAnswers sa;
            main->runCommand(win.item);
            QApplication::processEvents();
            QWidget* form = visibleForm(win.form);
            ASSERT_NE(form, nullptr) << "the window opens for every user";
            EXPECT_TRUE(boxes(sa).empty());
            auto* grid = form->findChild<ui::EntryGrid*>(win.grid);
            ASSERT_NE(grid, nullptr);
            ui::EntryGridModel* m = grid->entryModel();
            for (const char* col : win.receiptColumns) {
                const int column = m->columnOf(col);
                ASSERT_GE(column, 0) << col;
                EXPECT_EQ(m->columns().at(static_cast<std::size_t>(column)).readOnly, !c.records) << col;
            }
            for (const char* name : win.receiptButtons) {
                auto* b = form->findChild<QPushButton*>(name);
                ASSERT_NE(b, nullptr) << name;
                EXPECT_EQ(b->isEnabled(), c.records) << name;
            }
            // printing what is due stays open to all
            auto* print = form->findChild<QPushButton*>("cmdPrint");
            ASSERT_NE(print, nullptr);
            EXPECT_TRUE(print->isEnabled());
            main->CloseAllForms();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The windows that write, through their menu items: a Viewer is refused
// with the window's message and nothing of the agency's files changes; a
// user with the window's right gets it.
TEST_F(Guarded, WindowsThatWriteNeedTheirRight)
{
    struct Road {
        const char* item;
        const User& allowedUser;
        const std::string& refusal;
        // True when the window (or its first question) came for the allowed user.
        std::function<bool(const widgets::ScriptedAnswers&)> came;
    };
    auto shown = [](const char* form) {
        return [form](const widgets::ScriptedAnswers&) { return visibleForm(form) != nullptr; };
    };
    const Road roads[] = {
        {"mnuSubOrgn(2)", kKeeper, kCreateAgencyRefusal, shown("frmAgency")},
        {"mnuReIndex", kKeeper, kReIndexRefusal,
         [](const widgets::ScriptedAnswers& sa) { return boxes(sa) == std::vector<std::string>{"ReIndex Tables ?"}; }},
        {"mnuBankMaster", kOperator, kBankRefusal, shown("frmBankMaster")},
        {"mnuDepositCashLimit", kOperator, kCashLimitRefusal, shown("frmCashLimit")},
        {"mnuTDS", kKeeper, kTdsRefusal, shown("frmTDS")},
    };
    auto dump = [] {
        std::vector<std::string> out;
        for (dao::Database* db : {&gdbPos, &gdbAgent, &gdbCommon})
            for (const dao::TableDef& t : db->tableDefs())
                if (!t.isAttached() && t.name().rfind("MSys", 0) != 0)
                    for (const std::string& r : test::tableRows(*db, dao::bracketName(t.name())))
                        out.push_back(t.name() + "|" + r);
        return out;
    };
    for (const Road& road : roads) {
        for (const User* u : {&kViewer, &road.allowedUser}) {
            const bool allowed = u == &road.allowedUser;
            SCOPED_TRACE(std::string(road.item) + ", " + u->login);
            selectAs(*u);
            const std::vector<std::string> before = dump();
            widgets::ScriptedAnswers sa;
            if (std::string(road.item) == "mnuReIndex") sa.no();  // its question
            main->runCommand(road.item);
            QApplication::processEvents();
            if (allowed) {
                EXPECT_TRUE(road.came(sa));
                const std::vector<std::string> said = boxes(sa);
                EXPECT_TRUE(std::find(said.begin(), said.end(), road.refusal) == said.end());
            } else {
                EXPECT_EQ(boxes(sa), std::vector<std::string>{road.refusal});
                EXPECT_EQ(sa.last().title, "KALVO DUNET");
                EXPECT_FALSE(road.came(sa));
                EXPECT_EQ(dump(), before);
            }
            {
                widgets::ScriptedAnswers quiet;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w != main.get() && w->isVisible() && w->objectName().startsWith("frm")) w->close();
                main->CloseAllForms();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Commission Maintenance opens for anyone; working the commission out is
// the commission right's.
TEST_F(Guarded, CalculateCommissionNeedsTheCommissionRight)
{
    for (const Right64Case& c : kRight64Users) {
        SCOPED_TRACE(c.user.login);
        selectAs(c.user);
        main->runCommand("mnuCommSmry");
        QApplication::processEvents();
        QWidget* form = visibleForm("frmCommSmry");
        ASSERT_NE(form, nullptr);
        auto* calc = form->findChild<QPushButton*>("CmdCommission");
        ASSERT_NE(calc, nullptr);
        EXPECT_EQ(calc->isEnabled(), c.allowed);
        main->CloseAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With nobody signed in yet (a new installation), Create New Agency stays
// open: the first agency has to be made by someone.
TEST_F(Guarded, TheFirstAgencyIsMadeBeforeAnyoneSignsIn)
{
    AgntServ::CloseAgency();
    gsLoginName.clear();
    glAdmnRight = 0;
    widgets::ScriptedAnswers sa;
    main->runCommand("mnuSubOrgn(2)");
    QApplication::processEvents();
    EXPECT_TRUE(boxes(sa).empty());
    EXPECT_NE(visibleForm("frmAgency"), nullptr);
    {
        widgets::ScriptedAnswers quiet;
        main->CloseAllForms();
    }
}

}  // namespace
}  // namespace kd::test
