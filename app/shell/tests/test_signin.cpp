// Signing in on the roads that open an agency: picking it and modifying it.
#include "shell_fixture.h"

#include <shell/agntserv.h>
#include <shell/forms.h>
#include <shell/selectdialog.h>
#include <shell/sysadmn.h>

#include <ui/entrygrid.h>

#include <kd/data/sysadmn.h>
#include <widgets/messages.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace kd::test {
namespace {

class SignIn : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        makeGroup(3, "Group");
        addAgentRow(4, 3, "Asking Agency");
        gdbCommon.execute("UPDATE AGENT SET Agnt_Ask1 = True WHERE Agnt_Sno = 4");
        // Passwords already set, so the first-start question does not come.
        dao::Database agent = ws().openDatabase(dataFile("AGENT03.QDW"));
        agent.execute("UPDATE SYS_ADMN SET User_Pswd = ?", 0, {data::hashPassword("right1")});
        agent.close();
    }
    static void pick(const QString& name)
    {
        whenModal([name](QWidget* w) {
            auto* d = static_cast<frmAgntSele*>(w);
            for (int r = 0; r < d->grid()->rowCount(); ++r)
                if (d->grid()->item(r, 0)->text() == name) d->setHighlightedRow(r);
            d->cmdSelect()->click();
        }, "frmAgntSele");
    }
    // Types a login into the login dialog: a wrong password first, then
    // `thenPassword` (or Cancel when it is empty).
    static void login(const char* name, const char* thenPassword, std::vector<std::string>* seen)
    {
        whenModal([=](QWidget* w) {
            auto* d = static_cast<frmLoginSetup*>(w);
            d->txtPassword(0)->setText(name);
            d->txtPassword(1)->setText("wrong1");
            d->cmdOk()->click();
            seen->push_back(d->isVisible() ? "still open" : "closed");
            if (*thenPassword) {
                d->txtPassword(1)->setText(thenPassword);
                d->cmdOk()->click();
            } else {
                d->cmdCancel()->click();
            }
        }, "frmLoginSetup");
    }
};

TEST_F(SignIn, WrongPasswordIsRefusedAndCancelClosesTheAgency)
{
    widgets::ScriptedAnswers sa;
    std::vector<std::string> seen;
    pick("Asking Agency");
    login("Manager", "", &seen);
    AgntServ::SelectAgency(true);
    EXPECT_EQ(seen, std::vector<std::string>{"still open"});
    ASSERT_GE(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "Invalid User Password...");
    EXPECT_FALSE(gbAgencyOpen);
    EXPECT_EQ(gsAgntNo, "00");
    EXPECT_FALSE(menus.menuVisible("mnuFileNRP"));

    pick("Asking Agency");
    login("Manager", "right1", &seen);
    AgntServ::SelectAgency(true);
    EXPECT_TRUE(gbAgencyOpen);
    EXPECT_EQ(gsLoginName, "Manager");
    EXPECT_TRUE(menus.menuVisible("mnuFileNRP"));
    EXPECT_TRUE(menus.menuChecked("mnuAskLoginPassword"));
}

TEST_F(SignIn, ModifyingNeedsTheAdministrationRight)
{
    widgets::ScriptedAnswers sa;
    int formsShown = 0;
    shell::registerForm("frmAgency", [&](const shell::FormCall&) { ++formsShown; });
    std::vector<std::string> seen;

    pick("Asking Agency");
    login("Operator", "right1", &seen);
    ModifyAgency();
    EXPECT_EQ(formsShown, 0);
    EXPECT_FALSE(gbAgencyOpen);

    pick("Asking Agency");
    login("Superuser", "right1", &seen);
    ModifyAgency();
    EXPECT_EQ(formsShown, 1);
    EXPECT_TRUE(gbAgencyOpen);
    EXPECT_EQ(gnSelAgntSno, 4);
    shell::unregisterForm("frmAgency");
}


// The first start of an agency: the password for its built-in logins is
// asked after the sign-in; given up, the agency does not stay open with the
// empty passwords (as a failed sign-in); given, it opens.
TEST_F(SignIn, FirstPasswordGivenUpClosesTheAgency)
{
    makeGroup(5, "Fresh Group");  // its users still have the empty password
    widgets::ScriptedAnswers sa;
    auto setUp = [](bool give) {
        whenModal([give](QWidget* w) {
            auto* d = static_cast<frmLoginSetup*>(w);
            if (!give) {
                QTest::keyClick(d, Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(d->txtPassword(0), "first123");
            QTest::keyClicks(d->txtPassword(1), "first123");
            QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
        }, "frmLoginSetup");
    };

    pick("Fresh Group");
    setUp(false);
    AgntServ::SelectAgency(true);
    EXPECT_FALSE(gbAgencyOpen);
    EXPECT_EQ(gsAgntNo, "00");
    EXPECT_FALSE(menus.menuVisible("mnuFileNRP"));
    {
        dao::Database agent = ws().openDatabase(dataFile("AGENT05.QDW"));
        EXPECT_EQ(count(agent, "SYS_ADMN"), 4);
        dao::Recordset rs = agent.openRecordset("SELECT User_Pswd FROM SYS_ADMN", dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) EXPECT_TRUE(data::passwordMatches(rs.value("User_Pswd"), ""));
        rs.close();
        agent.close();
    }

    pick("Fresh Group");
    setUp(true);
    AgntServ::SelectAgency(true);
    ASSERT_TRUE(gbAgencyOpen);
    EXPECT_TRUE(menus.menuVisible("mnuFileNRP"));
    // The administrator's password is his alone: the other users keep the
    // empty one until they choose their own.
    dao::Recordset rs = gdbAgent.openRecordset("SELECT User_Code, User_Pswd FROM SYS_ADMN", dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const bool admin = rs.value("User_Code").toLong() == 1;
        EXPECT_EQ(data::passwordMatches(rs.value("User_Pswd"), "first123"), admin);
        EXPECT_EQ(data::passwordMatches(rs.value("User_Pswd"), ""), !admin);
    }
    rs.close();
}

// What a user does in one login or password dialog.
using DialogStep = std::function<void(frmLoginSetup*)>;

DialogStep give(const char* password)
{
    return [password](frmLoginSetup* d) {
        QTest::keyClicks(d->txtPassword(0), password);
        QTest::keyClicks(d->txtPassword(1), password);
        QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
    };
}
DialogStep signInAs(const char* name, const char* password)
{
    return [name, password](frmLoginSetup* d) {
        QTest::keyClicks(d->txtPassword(0), name);
        QTest::keyClicks(d->txtPassword(1), password);
        QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
    };
}
DialogStep giveUp()
{
    return [](frmLoginSetup* d) { QTest::keyClick(d, Qt::Key_Escape); };
}

// Works the login and password dialogs that come, one step each in turn,
// noting each one's caption. The next step is armed before this one acts:
// a password set-up may open inside the login's OK.
void answerDialogs(std::vector<DialogStep> steps, std::shared_ptr<QStringList> captions)
{
    if (steps.empty()) return;
    DialogStep step = steps.front();
    steps.erase(steps.begin());
    whenModal([=](QWidget* w) {
        auto* d = static_cast<frmLoginSetup*>(w);
        captions->push_back(d->windowTitle());
        answerDialogs(steps, captions);
        step(d);
    }, "frmLoginSetup");
}

class FreshAgency : public SignIn {
protected:
    void SetUp() override
    {
        SignIn::SetUp();
        // A new group that asks for a login: its users still have the empty password.
        makeGroup(5, "Fresh Group");
        gdbCommon.execute("UPDATE AGENT SET Agnt_Ask1 = True WHERE Agnt_Sno = 5");
    }
    static std::string storedPassword(int code)
    {
        dao::Database agent = ws().openDatabase(dataFile5());
        dao::Recordset rs = agent.openRecordset("SELECT User_Pswd FROM SYS_ADMN WHERE User_Code = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {code});
        const dao::Variant v = rs.value("User_Pswd");
        rs.close();
        agent.close();
        for (const char* pw : {"", "admin123", "super123"})
            if (data::passwordMatches(v, pw)) return pw;
        return "?";
    }
    static std::string dataFile5() { return gsDataFolder + "/AGENT05.QDW"; }
    void expectNoAgency()
    {
        EXPECT_FALSE(gbAgencyOpen);
        EXPECT_FALSE(gdbAgent && gdbAgent.isOpen());
        EXPECT_FALSE(gdbPos && gdbPos.isOpen());
        EXPECT_EQ(gnAgntSno, 0);
        EXPECT_EQ(gsAgntNo, "00");
        EXPECT_FALSE(menus.menuVisible("mnuFileNRP"));
        EXPECT_EQ(menus.caption.find("Fresh Group"), std::string::npos) << menus.caption;
    }
};

// Opening and modifying ask the administrator's first password before
// anyone signs in; given up, no login is asked and no agency stays open.
TEST_F(FreshAgency, FirstPasswordComesBeforeAnySignIn)
{
    struct Case {
        const char* road;
        bool modify;
    } cases[] = {{"select", false}, {"modify", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        widgets::ScriptedAnswers sa;
        int agencyForms = 0;
        shell::registerForm("frmAgency", [&](const shell::FormCall&) { ++agencyForms; });
        auto captions = std::make_shared<QStringList>();
        pick("Fresh Group");
        answerDialogs({giveUp()}, captions);
        if (c.modify) ModifyAgency();
        else AgntServ::SelectAgency(true);
        ASSERT_EQ(captions->size(), 1);
        // (asserted: the steps below would not fit the dialogs of another order)
        ASSERT_TRUE(captions->at(0).contains("Password Setup")) << captions->at(0).toStdString();
        EXPECT_EQ(agencyForms, 0);
        expectNoAgency();
        EXPECT_EQ(storedPassword(1), "");
        shell::unregisterForm("frmAgency");
    }

    // Given: the login follows, and the administrator signs in with it.
    widgets::ScriptedAnswers sa;
    int agencyForms = 0;
    shell::registerForm("frmAgency", [&](const shell::FormCall&) { ++agencyForms; });
    auto captions = std::make_shared<QStringList>();
    pick("Fresh Group");
    answerDialogs({give("admin123"), signInAs("root", "admin123")}, captions);
    ModifyAgency();
    ASSERT_EQ(captions->size(), 2);
    EXPECT_TRUE(captions->at(1).endsWith(": Login")) << captions->at(1).toStdString();
    EXPECT_EQ(agencyForms, 1);
    EXPECT_TRUE(gbAgencyOpen);
    EXPECT_EQ(gsLoginName, "root");
    EXPECT_EQ(storedPassword(1), "admin123");
    for (int code : {2, 3, 4}) EXPECT_EQ(storedPassword(code), "") << code;
    shell::unregisterForm("frmAgency");
}

// A user without a password signs in once with the empty box and is made to
// choose his own there: signed in only with it stored, and from then on only
// with it. Giving the choice up leaves him at the login, nothing stored.
TEST_F(FreshAgency, UserWithoutPasswordSignsInOnceAndChoosesHis)
{
    {
        dao::Database agent = ws().openDatabase(dataFile5());
        agent.execute("UPDATE SYS_ADMN SET User_Pswd = ? WHERE User_Code = 1", 0, {data::hashPassword("admin123")});
        agent.close();
    }
    struct Case {
        const char* typed;
        const char* login;
        int code;
    } cases[] = {{"Superuser", "Superuser", 2}, {"manager", "Manager", 3}, {"Operator", "Operator", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string typed = c.typed;
        {
            // Given up: the login box stays, with the reason.
            widgets::ScriptedAnswers sa;
            auto captions = std::make_shared<QStringList>();
            auto stayed = std::make_shared<bool>(false);
            pick("Fresh Group");
            answerDialogs({signInAs(c.typed, ""), giveUp(),
                           [stayed](frmLoginSetup* d) {
                               *stayed = d->isVisible() && d->windowTitle().endsWith(": Login");
                               d->cmdCancel()->click();
                           }},
                          captions);
            AgntServ::SelectAgency(true);
            ASSERT_EQ(captions->size(), 3);
            EXPECT_TRUE(captions->at(1).endsWith(QString("Password Setup - ") + c.login))
                << captions->at(1).toStdString();
            EXPECT_TRUE(*stayed);
            ASSERT_EQ(sa.count(), 1u);
            EXPECT_EQ(sa.last().text, std::string(c.login) + " has no password yet: choose one to sign in.");
            expectNoAgency();
            EXPECT_EQ(storedPassword(c.code), "");
        }
        {
            // Chosen: signed in with the user's own rights, the password stored.
            widgets::ScriptedAnswers sa;
            auto captions = std::make_shared<QStringList>();
            pick("Fresh Group");
            answerDialogs({signInAs(c.typed, ""), give("super123")}, captions);
            AgntServ::SelectAgency(true);
            EXPECT_EQ(captions->size(), 2);
            EXPECT_EQ(sa.count(), 0u);
            ASSERT_TRUE(gbAgencyOpen);
            EXPECT_EQ(gsLoginName, c.login);
            EXPECT_EQ(SysAdmn::HasRight(4, 64), c.code != 4);
            EXPECT_EQ(storedPassword(c.code), "super123");
            AgntServ::CloseAgency();
        }
        {
            // The empty box no longer lets him in; his own does.
            widgets::ScriptedAnswers sa;
            auto captions = std::make_shared<QStringList>();
            pick("Fresh Group");
            answerDialogs({[typed](frmLoginSetup* d) {
                               signInAs(typed.c_str(), "")(d);
                               d->txtPassword(1)->clear();
                               QTest::keyClicks(d->txtPassword(1), "super123");
                               QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
                           }},
                          captions);
            AgntServ::SelectAgency(true);
            EXPECT_EQ(captions->size(), 1);
            ASSERT_EQ(sa.count(), 1u);
            EXPECT_EQ(sa.last().text, "Invalid User Password...");
            EXPECT_TRUE(gbAgencyOpen);
            EXPECT_EQ(gsLoginName, c.login);
            AgntServ::CloseAgency();
        }
    }
    EXPECT_EQ(storedPassword(1), "admin123");
}

// The administrator's Change Password lists every user: he sets one's
// password, clears another's (who then chooses anew at his next sign-in),
// and his own cannot be cleared.
TEST_F(FreshAgency, AdministratorSetsAndClearsAnyUsersPassword)
{
    {
        dao::Database agent = ws().openDatabase(dataFile5());
        agent.execute("UPDATE SYS_ADMN SET User_Pswd = ? WHERE User_Code IN (1, 3)", 0,
                      {data::hashPassword("admin123")});
        agent.close();
    }
    widgets::ScriptedAnswers sa;
    auto captions = std::make_shared<QStringList>();
    pick("Fresh Group");
    answerDialogs({signInAs("root", "admin123")}, captions);
    AgntServ::SelectAgency(true);
    ASSERT_TRUE(gbAgencyOpen);
    ASSERT_EQ(gsLoginName, "root");

    auto shown = std::make_shared<std::vector<std::string>>();
    const auto states = [](frmUserPasswords* d) {
        std::string out;
        auto* m = d->grdUsers->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out += m->value(r, "User_Login").toString() + "=" + m->value(r, "Password").toString() + " ";
        return out;
    };
    whenModal([&, shown](QWidget* w) {
        auto* d = static_cast<frmUserPasswords*>(w);
        shown->push_back(states(d));
        d->selectLogin("Operator");
        answerDialogs({give("oper1234")}, captions);
        QTest::mouseClick(d->cmdSet, Qt::LeftButton);
        d->selectLogin("Manager");
        sa.yes();
        QTest::mouseClick(d->cmdClear, Qt::LeftButton);
        d->selectLogin("root");
        QTest::mouseClick(d->cmdClear, Qt::LeftButton);
        shown->push_back(states(d));
        QTest::mouseClick(d->cmdClose, Qt::LeftButton);
    }, "frmUserPasswords");
    sa.clear();
    SysAdmn::ChangePassword(true, {});
    EXPECT_EQ(*shown, (std::vector<std::string>{"root=set Superuser=none Manager=set Operator=none ",
                                                "root=set Superuser=none Manager=none Operator=set "}));
    std::vector<std::string> texts;
    for (const auto& m : sa.messages()) texts.push_back(m.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Clear the password of Manager? Manager then signs in once with an "
                                               "empty password and chooses a new one.",
                                               "The administrator's password cannot be cleared; set another one "
                                               "instead."}));
    AgntServ::CloseAgency();
    EXPECT_EQ(storedPassword(1), "admin123");
    EXPECT_EQ(storedPassword(3), "");
    {
        dao::Database agent = ws().openDatabase(dataFile5());
        dao::Recordset rs = agent.openRecordset("SELECT User_Pswd FROM SYS_ADMN WHERE User_Code = 4",
                                                dao::RecordsetType::Snapshot);
        EXPECT_TRUE(data::passwordMatches(rs.value("User_Pswd"), "oper1234"));
        rs.close();
        agent.close();
    }
    // Operator signs in with the password he was given.
    sa.clear();
    captions->clear();
    pick("Fresh Group");
    answerDialogs({signInAs("Operator", "oper1234")}, captions);
    AgntServ::SelectAgency(true);
    EXPECT_TRUE(gbAgencyOpen);
    EXPECT_EQ(gsLoginName, "Operator");
    EXPECT_EQ(sa.count(), 0u);
}

}  // namespace
}  // namespace kd::test
