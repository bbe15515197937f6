// Signing in on the roads that open an agency: picking it and modifying it.
#include "shell_fixture.h"

#include <shell/agntserv.h>
#include <shell/forms.h>
#include <shell/selectdialog.h>

#include <kd/data/sysadmn.h>
#include <widgets/messages.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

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
    dao::Recordset rs = gdbAgent.openRecordset("SELECT User_Pswd FROM SYS_ADMN", dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) EXPECT_TRUE(data::passwordMatches(rs.value("User_Pswd"), "first123"));
    rs.close();
}

}  // namespace
}  // namespace kd::test
