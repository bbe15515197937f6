// Signing in against the users of a real agency file, and the rights tests.
#include "shell_fixture.h"

#include <shell/agntserv.h>
#include <shell/sysadmn.h>

#include <kd/data/sysadmn.h>
#include <widgets/messages.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kd::test {
namespace {

TEST(Rights, MasksAndGroups)
{
    SysAdmn::ResetSignIn();
    EXPECT_FALSE(SysAdmn::HasRight(1, 1));  // nobody signed in
    glEditRight = 2;
    glAdmnRight = 16;
    struct Case {
        int group;
        long mask;
        bool held;
    } cases[] = {{1, 6, true}, {1, 2, true}, {1, 4, false}, {1, 0, false}, {0, 2, false},
                 {5, 2, false}, {4, 16, true}, {4, 64, false}, {2, 2, false}, {3, 16, false}};
    for (const Case& c : cases)
        EXPECT_EQ(SysAdmn::HasRight(c.group, c.mask), c.held) << c.group << "/" << c.mask;
    EXPECT_TRUE(SysAdmn::IsBitSet(glAdmnRight, 16));
    EXPECT_FALSE(SysAdmn::IsBitSet(glAdmnRight, 64));
    SysAdmn::ResetSignIn();
}

class Login : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        makeGroup(3, "Group");
        widgets::ScriptedAnswers sa;
        AgntServ::OpenAgency(3);
        ASSERT_TRUE(gbAgencyOpen);
        SysAdmn::ResetSignIn();
    }
    // Types into the dialog and presses OK; true when it closed signed in.
    bool tryLogin(frmLoginSetup& dlg, const std::string& a, const std::string& b)
    {
        dlg.txtPassword(0)->setText(QString::fromStdString(a));
        dlg.txtPassword(1)->setText(QString::fromStdString(b));
        dlg.cmdOk()->click();
        return dlg.loggedIn();
    }
    void setPassword(int code, const std::string& pw)
    {
        gdbAgent.execute("UPDATE SYS_ADMN SET User_Pswd = ? WHERE User_Code = ?", 0,
                         {data::hashPassword(pw), code});
    }
};

TEST_F(Login, WithoutAskingSignsInRootWithUserOnesRights)
{
    gbAgntAsk1 = false;
    std::string text = "kept";
    EXPECT_TRUE(SysAdmn::Login(1, text));
    EXPECT_EQ(gsLoginName, "root");
    EXPECT_EQ(glEditRight, 131071);
    EXPECT_EQ(glAdmnRight, 255);
    EXPECT_TRUE(SysAdmn::Login(2, text));
    EXPECT_EQ(text, "kept");
}

TEST_F(Login, DialogChecksNamesPasswordsAndRights)
{
    setPassword(4, "oper1");
    setPassword(1, "rootpw");
    setPassword(2, "super1");
    struct Case {
        const char* login;
        const char* password;
        bool ok;
        const char* message;  // refusal text, or the signed-in name
    } cases[] = {
        {"", "", false, "Empty not Allowed"},
        {"abc", "", false, "Login Name should have at least 4 characters"},
        {"superuser", "abc", false, "Password should have at least 4 characters."},
        {"Nobody", "", false, "Invalid Login Name..."},
        {"Root", "rootpw", false, "Invalid Login Name..."},  // only "root" itself is the built-in login
        {"Operator", "oper2", false, "Invalid User Password..."},
        {"Operator", "oper1 ", false, "Invalid User Password..."},  // blanks typed count
        {"Operator", "OPER1", false, "Invalid User Password..."},
        {"superuser", "super1", true, "Superuser"},  // letter case of the name ignored, stored name kept
        {"Operator", "oper1", true, "Operator"},
        {"root", "rootpw", true, "root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.login) + "/" + c.password);
        widgets::ScriptedAnswers sa;
        frmLoginSetup dlg(1);
        const bool ok = tryLogin(dlg, c.login, c.password);
        EXPECT_EQ(ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(gsLoginName, c.message);
            EXPECT_EQ(sa.count(), 0u);
        } else {
            ASSERT_EQ(sa.count(), 1u);
            EXPECT_EQ(sa.last().text, c.message);
            EXPECT_EQ(sa.last().title, "KALVO DUNET");
        }
    }
    // The operator lacks the administration rights 16 and 64, holds editing 128.
    frmLoginSetup dlg(1);
    ASSERT_TRUE(tryLogin(dlg, "Operator", "oper1"));
    EXPECT_FALSE(SysAdmn::HasRight(4, 16));
    EXPECT_FALSE(SysAdmn::HasRight(4, 64));
    EXPECT_TRUE(SysAdmn::HasRight(1, 128));
}

TEST_F(Login, PasswordSetupAsksTwiceAndChangePasswordStoresTheHash)
{
    widgets::ScriptedAnswers sa;
    {
        frmLoginSetup dlg(2);
        EXPECT_FALSE(tryLogin(dlg, "secret1", "Secret1"));
        EXPECT_EQ(sa.last().text, "Confirm your Password");
        EXPECT_FALSE(tryLogin(dlg, "abc", "abc"));
        EXPECT_EQ(sa.last().text, "Password should have at least 4 characters.");
        EXPECT_TRUE(tryLogin(dlg, "secret1", "secret1"));
        EXPECT_EQ(dlg.loginText(), "secret1");
    }
    // Signed in as Manager, the change reaches Manager's row only.
    gsLoginName = "Manager";
    SysAdmn::ChangePassword(false, "newpass ");
    dao::Recordset rs = gdbAgent.openRecordset("SELECT User_Code, User_Pswd FROM SYS_ADMN ORDER BY User_Code",
                                               dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const int code = rs.value("User_Code").toLong();
        const dao::Variant stored = rs.value("User_Pswd");
        EXPECT_NE(stored.toString(), "newpass");  // never in clear
        EXPECT_EQ(data::passwordMatches(stored, "newpass"), code == 3) << code;  // trailing blank not kept
        EXPECT_EQ(data::passwordMatches(stored, ""), code != 3) << code;
    }
    rs.close();
}

TEST_F(Login, FirstStartAsksForTheAdministratorsPassword)
{
    widgets::ScriptedAnswers sa;
    whenModal([](QWidget* w) {
        auto* dlg = static_cast<frmLoginSetup*>(w);
        dlg->txtPassword(0)->setText("admin123");
        dlg->txtPassword(1)->setText("admin123");
        dlg->cmdOk()->click();
    }, "frmLoginSetup");
    EXPECT_TRUE(SysAdmn::EnsureAdminPassword());
    // User 1's alone: no other user is handed the administrator's password.
    dao::Recordset rs = gdbAgent.openRecordset("SELECT User_Code, User_Pswd FROM SYS_ADMN", dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        EXPECT_EQ(data::passwordMatches(rs.value("User_Pswd"), "admin123"), rs.value("User_Code").toLong() == 1)
            << rs.value("User_Code").toLong();
    rs.close();
    // Once set, nothing more is asked.
    EXPECT_FALSE(SysAdmn::EnsureAdminPassword());
}


// The first password names the login it is for; given up, nothing is written.
TEST_F(Login, FirstPasswordNamesItsLoginsAndCancelWritesNothing)
{
    setPassword(3, "mgr123");  // Manager already has one of his own
    widgets::ScriptedAnswers sa;
    QString caption, prompt;
    whenModal([&](QWidget* w) {
        auto* dlg = static_cast<frmLoginSetup*>(w);
        caption = dlg->windowTitle();
        prompt = dlg->lblFor()->isVisibleTo(dlg) ? dlg->lblFor()->text() : QString();
        QTest::keyClick(dlg, Qt::Key_Escape);
    }, "frmLoginSetup");
    EXPECT_EQ(SysAdmn::AskFirstPassword(), SysAdmn::FirstPassword::Cancelled);
    EXPECT_TRUE(caption.startsWith("KALVO DUNET  : Password Setup")) << caption.toStdString();
    EXPECT_TRUE(caption.contains("root")) << caption.toStdString();
    EXPECT_TRUE(prompt.contains("root")) << prompt.toStdString();
    for (const char* login : {"Superuser", "Manager", "Operator"})
        EXPECT_FALSE(prompt.contains(login)) << login << " in " << prompt.toStdString();
    dao::Recordset rs = gdbAgent.openRecordset("SELECT User_Code, User_Pswd FROM SYS_ADMN", dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        EXPECT_EQ(data::passwordMatches(rs.value("User_Pswd"), ""), rs.value("User_Code").toLong() != 3);
    rs.close();
    // The plain password set-up names nobody.
    frmLoginSetup plain(SysAdmn::PasswordSetup);
    EXPECT_EQ(plain.windowTitle(), "KALVO DUNET  : Password Setup");
    EXPECT_FALSE(plain.lblFor()->isVisibleTo(&plain));
}

// The dialog as a user works it from the keyboard: Tab and Enter follow the
// layout (first box, second box, OK, Cancel), and Enter on a button presses it.
TEST_F(Login, DialogKeysFollowTheLayout)
{
    setPassword(4, "oper1");
    struct Case {
        int mode;
        const char* first;
        const char* second;
        bool cancel;    // Enter lands on Cancel instead of OK
        bool accepted;  // the dialog ends signed in / with a password
    } cases[] = {
        {SysAdmn::Login_, "Operator", "oper1", false, true},
        {SysAdmn::PasswordSetup, "secret1", "secret1", false, true},
        {SysAdmn::Login_, "Operator", "oper1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.cancel ? " cancel" : " ok"));
        widgets::ScriptedAnswers sa;
        frmLoginSetup dlg(c.mode);
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        QWidget* chain[] = {dlg.txtPassword(0), dlg.txtPassword(1), dlg.cmdOk(), dlg.cmdCancel()};
        dlg.txtPassword(0)->setFocus();
        for (int i = 1; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), chain[i]) << "Tab " << i;
        }
        dlg.txtPassword(0)->setFocus();
        QTest::keyClicks(dlg.txtPassword(0), c.first);
        QTest::keyClick(dlg.txtPassword(0), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), dlg.txtPassword(1));
        QTest::keyClicks(dlg.txtPassword(1), c.second);
        QTest::keyClick(dlg.txtPassword(1), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), dlg.cmdOk());  // Enter in the last box reaches OK
        if (c.cancel) QTest::keyClick(dlg.cmdOk(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dlg.loggedIn(), c.accepted);
        EXPECT_EQ(sa.count(), 0u);
        if (c.accepted && c.mode == SysAdmn::PasswordSetup) { EXPECT_EQ(dlg.loginText(), "secret1"); }
        if (c.accepted && c.mode == SysAdmn::Login_) { EXPECT_EQ(gsLoginName, "Operator"); }
    }
}

}  // namespace
}  // namespace kd::test
