// The family master form driven as the user drives it: adding, changing and
// deleting families, the refusals of each invalid entry, and a changed
// family address carried to the members with their address history.

#include "family_fixture.h"
#include "form_keys.h"
#include "whole_text.h"

#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <vector>

namespace kd::masters::testing {
namespace {

using dao::Variant;

struct Outcome {
    int action = 0, code = 0;
    bool modified = false;
};

class FamilyFormTest : public FamilyFixture {
protected:
    void TearDown() override
    {
        for (QPointer<frmFamily>& f : forms)
            if (f) {
                // The outcomes it reported into are gone with the test body.
                QObject::disconnect(f, &frmFamily::ProcessOver, nullptr, nullptr);
                if (f->isVisible()) f->close();
                // One whose close was refused (typing not saved) goes too:
                // no later test may find it still shown.
                delete f.data();
            }
        FamilyFixture::TearDown();
    }
    frmFamily* once(Outcome& out)
    {
        auto* f = new frmFamily;
        forms.emplace_back(f);
        QObject::connect(f, &frmFamily::ProcessOver, [&out](int a, int c, bool m) { out = {a, c, m}; });
        return f;
    }
    // A family of three members at "1 Old Road", and a neighbour family of
    // one member whose row no save of family 7 may touch.
    void threeMembers()
    {
        addFamily(7, "Verma", "B", 3, "1 Old Road");
        gdbAgent.execute("UPDATE FAMILY SET Fmly_Add2 = 'Civil Lines', Fmly_PhnO = '2300' WHERE Fmly_Sno = 7");
        addMember(71, "Anil Verma   ", 7, 1, "1 Old Road");
        addMember(72, "Sunita Verma", 7, 2, "1 Old Road");
        addMember(73, "Ravi Verma", 7, 3, "1 Old Road");
        addFamily(9, "Khan", "", 1, "9 Park Street");
        addMember(91, "Imran Khan", 9, 1, "9 Park Street");
    }
    std::string memberAddress(int sno)
    {
        return text("SELECT Indv_Add1 || '|' || Indv_Add2 || '|' || Indv_PhnO || '|' || Indv_PhnR || '|' || Indv_City "
                    "|| '|' || City_Locat || '|' || Indv_Mobil FROM INDIVIDUAL WHERE Indv_Sno = ?",
                    {Variant(sno)});
    }
    std::string history(int sno)
    {
        return text("SELECT Indv_Name || '|' || Indv_Add1 || '|' || Indv_Add2 || '|' || Indv_PhnO || '|' || Indv_City "
                    "|| '|' || City_Locat || '|' || Indv_MorP FROM INDV_OADD WHERE Indv_Sno = ? AND Chng_Date = ?",
                    {Variant(sno), Variant(changeDate)});
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        return out;
    }
    // Focus moves, and the checks on leaving a box, need an active window.
    static void activate(QWidget* f)
    {
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    }
    static frmFamily* openedByMenu()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<frmFamily*>(w); f && f->isVisible()) return f;
        return nullptr;
    }

    std::vector<QPointer<frmFamily>> forms;
    const dao::Date changeDate = dao::Date::fromYmd(2026, 6, 15);
    const std::string kOld = "1 Old Road|Civil Lines|2300||4|0";
};

TEST_F(FamilyFormTest, TheMenuAddsFamiliesOneAfterAnotherAndSaveStaysOnTheNewOne)
{
    installFamilyOpeners();
    ui::modComnNscL::OpenFamilyMaster(0);
    frmFamily* f = openedByMenu();
    ASSERT_NE(f, nullptr);
    forms.emplace_back(f);
    EXPECT_EQ(f->mode(), 1);
    EXPECT_EQ(f->windowTitle().toStdString().rfind("Family Information", 0), 0u);
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    type(f, "txtfmlyName", "  Gupta");
    type(f, "txtFmlyPostNm", "K");
    type(f, "txtScheduleNo", "S-1");
    type(f, "txtFmlyAdd1", "4 Mall Road");
    type(f, "txtFmlyAdd2", "Kanpur");
    QTest::keyClick(child<QLineEdit>(f, "txtFmlyAdd2"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(texts(), std::vector<std::string>{});
    EXPECT_EQ(text("SELECT Fmly_Name || '|' || Fmly_PostN || '|' || Fmly_NmPst || '|' || Fmly_ScheduleNo || '|' || "
                   "Fmly_Add1 || '|' || Fmly_Add2 || '|' || Fmly_City || '|' || Fmly_INum FROM FAMILY WHERE Fmly_Sno = 20"),
              "Gupta|K|Gupta K|S-1|4 Mall Road|Kanpur|17|0");
    // OK after a new family: a blank new one follows.
    EXPECT_EQ(f->mode(), 1);
    EXPECT_EQ(child<QLineEdit>(f, "txtfmlyName")->text(), "");

    type(f, "txtfmlyName", "Rao");
    f->ProcessEditMove("Save");
    EXPECT_EQ(f->mode(), 2);
    EXPECT_EQ(f->currentCode(), 21);
    EXPECT_EQ(child<QLineEdit>(f, "txtfmlyName")->text(), "Rao");
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_EQ(n("SELECT Count(*) FROM FAMILY WHERE Fmly_Sno > 1"), 2);
}

TEST_F(FamilyFormTest, AChangeIsStoredAndReportedToTheOpener)
{
    addFamily(7, "Verma", "B", 0, "1 Old Road");
    Outcome out;
    frmFamily* f = once(out);
    f->Altr(7, true, true);
    EXPECT_EQ(child<QLineEdit>(f, "txtfmlyName")->text(), "Verma");
    child<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
    type(f, "txtFmlyEMail", "verma@example.in");
    type(f, "txtFmlyFaxNo", "0512-77");
    click(f, "cmdOk");
    EXPECT_EQ(out.action, 1);
    EXPECT_EQ(out.code, 7);
    EXPECT_TRUE(out.modified);
    EXPECT_EQ(text("SELECT Fmly_EMail || '|' || Fmly_FaxNo || '|' || Fmly_Add1 FROM FAMILY WHERE Fmly_Sno = 7"),
              "verma@example.in|0512-77|1 Old Road");
    EXPECT_EQ(dialogsShown, 0);
}

TEST_F(FamilyFormTest, OnlyAFamilyWithoutMembersIsDeleted)
{
    addFamily(7, "Verma", "B", 0);
    addFamily(8, "Rao", "", 2);
    gdbCommon.execute("INSERT INTO FamilyMaster (Agnt_Sno, Fmly_Sno) VALUES (3, 7)", dao::opt::FailOnError);

    Outcome kept;
    frmFamily* f = once(kept);
    f->Altr(8, true, true);
    click(f, "cmdDelete");
    EXPECT_EQ(texts(), std::vector<std::string>{"Deletion of this Family (Group) is not possible"});
    EXPECT_EQ(n("SELECT Count(*) FROM FAMILY WHERE Fmly_Sno = 8"), 1);
    EXPECT_TRUE(f->isVisible());

    answers.clear();
    Outcome gone;
    f = once(gone);
    f->Altr(7, true, true);
    answers.yes();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Are you sure, you wish to delete this Entity?");
    EXPECT_EQ(answers.last().title, "Delete");
    EXPECT_EQ(gone.action, 3);
    EXPECT_EQ(n("SELECT Count(*) FROM FAMILY WHERE Fmly_Sno = 7"), 0);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM FamilyMaster WHERE Fmly_Sno = 7"), 0);
}

// Another workstation files a client under a family while this one has it
// open: the save keeps that member's count, and a delete confirmed after he
// joined is refused with the family's own message.
TEST_F(FamilyFormTest, AMemberJoiningFromAnotherWorkstationIsNeitherUncountedNorDeletedWithHisFamily)
{
    addFamily(7, "Verma", "B", 1, "1 Old Road");
    addMember(71, "Anil Verma", 7, 1, "1 Old Road");
    addFamily(8, "Rao", "", 0);
    dao::Workspace other = dao::Engine::instance().createWorkspace();
    dao::Database there = other.openDatabase(gsDataFolder + "/AGENT03.QDW");
    auto joinThere = [&](int indv, int family) {
        other.beginTrans();
        there.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Fmly_Sno, FmlySno_Id, Indv_TPol) VALUES (?, 'NEW', ?, 9, 0)",
                      dao::opt::FailOnError, {Variant(indv), Variant(family)});
        there.execute("UPDATE FAMILY SET Fmly_INum = ifnull(Fmly_INum, 0) + 1 WHERE Fmly_Sno = ?", dao::opt::FailOnError,
                      {Variant(family)});
        other.commitTrans();
    };

    Outcome saved;
    frmFamily* f = once(saved);
    f->Altr(7, true, true);
    joinThere(74, 7);
    child<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
    type(f, "txtFmlyFaxNo", "0512-77");
    click(f, "cmdOk");
    EXPECT_EQ(saved.action, 1);
    EXPECT_EQ(text("SELECT Fmly_FaxNo || '|' || Fmly_INum FROM FAMILY WHERE Fmly_Sno = 7"), "0512-77|2");

    answers.clear();
    answers.onMessage([&](const widgets::Message& m) {
        EXPECT_FALSE(dao::anyTransactionOpen());
        if (m.text == "Are you sure, you wish to delete this Entity?") joinThere(81, 8);
    });
    Outcome kept;
    f = once(kept);
    f->Altr(8, true, true);
    answers.yes();
    click(f, "cmdDelete");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Are you sure, you wish to delete this Entity?",
                                                 "Deletion of this Family (Group) is not possible"}));
    EXPECT_EQ(text("SELECT Fmly_Name || '|' || Fmly_INum FROM FAMILY WHERE Fmly_Sno = 8"), "Rao|1");
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(kept.action, 0);
    there.close();
}

TEST_F(FamilyFormTest, EachInvalidEntryIsRefusedWithItsMessageAndNothingIsWritten)
{
    addFamily(7, "Sharma", "A", 0, "", "S-1");
    struct Case {
        const char* name;
        const char* post;
        const char* schedule;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"", "A", "", {"Family Name can't be Blank"}},
        {"   ", "", "", {"Family Name can't be Blank"}},
        {"(Sharma", "", "", {"Invalid Character in Family Name"}},
        {"&Co", "", "", {"Invalid Character in Family Name"}},
        {"*Star", "", "", {"Invalid Character in Family Name"}},
        {"'Quote", "", "", {"Invalid Character in Family Name"}},
        {" sHARMA ", "a", "", {"Duplicate Family Name"}},
        {"Mehta", "", " s-1 ", {"Duplicate Schedule No"}},
        {"", "", "S-1", {"Family Name can't be Blank", "Duplicate Schedule No"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.post + "/" + c.schedule);
        Outcome out;
        frmFamily* f = once(out);
        f->Addn(true, true);
        activate(f);
        type(f, "txtfmlyName", c.name);
        type(f, "txtScheduleNo", c.schedule);
        type(f, "txtFmlyAdd1", "2 New Road");
        answers.clear();
        // The post name box is left by a click on OK: its own check speaks first.
        type(f, "txtFmlyPostNm", c.post);
        click(f, "cmdOk");
        std::vector<std::string> expected;
        if (c.messages.front() != "Duplicate Schedule No") expected.push_back(c.messages.front());
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(texts(), expected);
        EXPECT_EQ(out.action, 0);  // the form stays open
        EXPECT_EQ(n("SELECT Count(*) FROM FAMILY"), 2);
        EXPECT_EQ(v("SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 3 AND Tabl_Code = 5").toLong(), 20);
        // Cancel on typed entries asks before it drops them.
        answers.yes();
        click(f, "cmdCancel");
        EXPECT_EQ(answers.last().text, "Quit Y/N");
        EXPECT_EQ(out.action, 2);
    }
}

TEST_F(FamilyFormTest, NamesThatOnlyLookOddAndANewPostNameAreAccepted)
{
    addFamily(7, "Sharma", "A", 0, "7 Lane");
    int sno = 20;
    for (const char* name : {"Sharma", "+Plus", "-Minus", ".Dot", "9 Lakh"}) {
        SCOPED_TRACE(name);
        answers.clear();
        Outcome out;
        frmFamily* f = once(out);
        f->Addn(true, true);
        type(f, "txtfmlyName", name);
        type(f, "txtFmlyPostNm", "B");
        click(f, "cmdOk");
        EXPECT_EQ(texts(), std::vector<std::string>{});
        EXPECT_EQ(out.action, 1);
        EXPECT_EQ(out.code, sno);
        EXPECT_EQ(text("SELECT Fmly_Name || '/' || Fmly_PostN FROM FAMILY WHERE Fmly_Sno = ?", {Variant(sno)}),
                  std::string(name) + "/B");
        ++sno;
    }
    // The new Sharma/B is a family of its own: the stored Sharma/A is as it was.
    EXPECT_EQ(text("SELECT Fmly_Name || '/' || Fmly_PostN || '/' || Fmly_Add1 FROM FAMILY WHERE Fmly_Sno = 7"),
              "Sharma/A/7 Lane");
}

TEST_F(FamilyFormTest, ANewAddressReachesEachConfirmedMemberWithItsHistory)
{
    threeMembers();
    Outcome out;
    frmFamily* f = once(out);
    f->Altr(7, true, true);
    type(f, "txtFmlyAdd2", "Ashok Nagar");
    type(f, "txtFmlyPhnO", "4400");
    answerChangeDialog(true, changeDate);
    answers.yes().yes().yes();  // all related, confirm each, post the history
    answers.yes().no().yes();   // Anil, Sunita, Ravi
    click(f, "cmdOk");
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Change addresses of all related individuals",
                                                 "Confirm before Changing Address of every individual",
                                                 "Post Changes in Address Change File", "Change Address of Anil Verma",
                                                 "Change Address of Sunita Verma", "Change Address of Ravi Verma"}));
    EXPECT_EQ(out.action, 1);
    EXPECT_EQ(text("SELECT Fmly_Add2 || '|' || Fmly_PhnO FROM FAMILY WHERE Fmly_Sno = 7"), "Ashok Nagar|4400");
    // The family's lines, phones, city and locality; the member's mobile stays.
    for (int sno : {71, 73}) EXPECT_EQ(memberAddress(sno), "1 Old Road|Ashok Nagar|4400||4|0|98") << sno;
    EXPECT_EQ(memberAddress(72), "1 Old Road|OLD LANE|222|111|5|6|98");
    EXPECT_EQ(memberAddress(91), "9 Park Street|OLD LANE|222|111|5|6|98");
    // Each changed member's old mailing address, under the effective date.
    EXPECT_EQ(history(71), "Anil Verma   |1 Old Road|OLD LANE|222|5|6|M");
    EXPECT_EQ(history(73), "Ravi Verma|1 Old Road|OLD LANE|222|5|6|M");
    EXPECT_EQ(n("SELECT Count(*) FROM INDV_OADD"), 2);
}

TEST_F(FamilyFormTest, WithoutPerMemberQuestionsEveryMemberFollowsAndASecondChangeThatDayOverwrites)
{
    threeMembers();
    Outcome out;
    frmFamily* f = once(out);
    f->Altr(7, true, true);
    type(f, "txtFmlyAdd2", "Ashok Nagar");
    answerChangeDialog(true, changeDate);
    answers.yes().no().yes();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 3u);
    for (int sno : {71, 72, 73}) EXPECT_EQ(memberAddress(sno), "1 Old Road|Ashok Nagar|2300||4|0|98") << sno;
    EXPECT_EQ(n("SELECT Count(*) FROM INDV_OADD WHERE Indv_MorP = 'M' AND Indv_Add2 = 'OLD LANE'"), 3);

    answers.clear();
    f = once(out);
    f->Altr(7, true, true);
    type(f, "txtFmlyAdd2", "Kidwai Nagar");
    answerChangeDialog(true, changeDate);
    answers.yes().no().yes();
    click(f, "cmdOk");
    for (int sno : {71, 72, 73}) EXPECT_EQ(memberAddress(sno), "1 Old Road|Kidwai Nagar|2300||4|0|98") << sno;
    // One row per member and day, now holding what the first change wrote.
    EXPECT_EQ(n("SELECT Count(*) FROM INDV_OADD"), 3);
    EXPECT_EQ(n("SELECT Count(*) FROM INDV_OADD WHERE Indv_Add2 = 'Ashok Nagar'"), 3);
    EXPECT_EQ(memberAddress(91), "9 Park Street|OLD LANE|222|111|5|6|98");
}

TEST_F(FamilyFormTest, WhatLeavesTheMembersAsTheyWere)
{
    struct Case {
        const char* what;
        const char* box;          // the box edited
        const char* typed;
        int dialog;               // -1 none expected, 0 "Only Correction", 1 "Change in Address"
        std::vector<int> replies; // Yes 6 / No 7, in order
        bool membersChange;
        long historyRows;
    };
    const std::vector<Case> cases = {
        {"only a correction", "txtFmlyAdd2", "Ashok Nagar", 0, {}, false, 0},
        {"no to all related", "txtFmlyAdd2", "Ashok Nagar", 1, {7}, false, 0},
        {"no history", "txtFmlyAdd2", "Ashok Nagar", 1, {6, 7, 7}, true, 0},
        {"e-mail alone", "txtFmlyEMail", "a@b", -1, {}, false, 0},
        {"mobile alone", "txtFmlyMobil", "9999", -1, {}, false, 0},
        {"letter case alone", "txtFmlyAdd2", "CIVIL LINES", -1, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        threeMembers();
        answers.clear();
        dialogsShown = 0;
        Outcome out;
        frmFamily* f = once(out);
        f->Altr(7, true, true);
        if (std::string(c.box) == "txtFmlyEMail" || std::string(c.box) == "txtFmlyMobil")
            child<QTabWidget>(f, "SSTab1")->setCurrentIndex(1);
        type(f, c.box, c.typed);
        if (c.dialog >= 0) answerChangeDialog(c.dialog == 1, changeDate);
        for (int r : c.replies) answers.answer(r);
        click(f, "cmdOk");
        EXPECT_EQ(out.action, 1);
        EXPECT_EQ(dialogsShown, c.dialog >= 0 ? 1 : 0);
        EXPECT_EQ(answers.pending(), 0u);
        for (int sno : {71, 72, 73})
            EXPECT_EQ(memberAddress(sno) != "1 Old Road|OLD LANE|222|111|5|6|98", c.membersChange) << sno;
        EXPECT_EQ(n("SELECT Count(*) FROM INDV_OADD"), c.historyRows);
        gdbAgent.execute("DELETE FROM INDIVIDUAL");
        gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno > 1");
        gdbAgent.execute("DELETE FROM INDV_OADD");
    }
}

TEST_F(FamilyFormTest, AFirstAddressForAFamilyThatHadNoneAsksNothing)
{
    addFamily(7, "Verma", "B", 1, "");
    addMember(71, "Anil Verma", 7, 1, "1 Old Road");
    Outcome out;
    frmFamily* f = once(out);
    f->Altr(7, true, true);
    type(f, "txtFmlyAdd1", "5 New Road");
    click(f, "cmdOk");
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(text("SELECT Fmly_Add1 FROM FAMILY WHERE Fmly_Sno = 7"), "5 New Road");
    EXPECT_EQ(memberAddress(71), "1 Old Road|OLD LANE|222|111|5|6|98");
}

TEST_F(FamilyFormTest, ARefusedRenameWritesNoAddressAnywhere)
{
    threeMembers();
    gdbAgent.execute("UPDATE FAMILY SET Fmly_PostN = 'K' WHERE Fmly_Sno = 9");
    Outcome out;
    frmFamily* f = once(out);
    f->Altr(7, true, true);
    activate(f);
    type(f, "txtfmlyName", "khan");
    type(f, "txtFmlyAdd2", "Ashok Nagar");
    type(f, "txtFmlyPostNm", "k");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(texts(), (std::vector<std::string>{"Duplicate Family Name", "Duplicate Family Name"}));
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(out.action, 0);
    EXPECT_EQ(text("SELECT Fmly_Name || '|' || Fmly_Add2 FROM FAMILY WHERE Fmly_Sno = 7"), "Verma|Civil Lines");
    for (int sno : {71, 72, 73}) EXPECT_EQ(memberAddress(sno), "1 Old Road|OLD LANE|222|111|5|6|98") << sno;
    EXPECT_EQ(memberAddress(91), "9 Park Street|OLD LANE|222|111|5|6|98");
    EXPECT_EQ(n("SELECT Count(*) FROM INDV_OADD"), 0);
}

TEST_F(FamilyFormTest, AddressLinesBelowAnEmptyOneEmptyAndTheResidencePhoneLeadsToMobile)
{
    addFamily(7, "Verma", "B", 0, "1 Old Road");
    gdbAgent.execute("UPDATE FAMILY SET Fmly_Add2 = 'Civil Lines', Fmly_Add3 = 'Kanpur' WHERE Fmly_Sno = 7");
    Outcome out;
    frmFamily* f = once(out);
    f->Altr(7, true, true);
    activate(f);
    std::vector<QLineEdit*> add;
    for (const char* name : {"txtFmlyAdd1", "txtFmlyAdd2", "txtFmlyAdd3", "txtFmlyAdd4"})
        add.push_back(child<QLineEdit>(f, name));
    EXPECT_TRUE(add[2]->isEnabled());
    EXPECT_TRUE(add[3]->isEnabled());
    type(f, "txtFmlyAdd1", "");
    QTest::keyClick(add[0], Qt::Key_Tab);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(add[i]->text(), "") << i;
        EXPECT_FALSE(add[i]->isEnabled()) << i;
    }
    type(f, "txtFmlyAdd1", "2 New Road");
    EXPECT_TRUE(add[1]->isEnabled());
    EXPECT_FALSE(add[2]->isEnabled());

    auto* resi = child<QLineEdit>(f, "txtFmlyPhnR");
    resi->setFocus(Qt::TabFocusReason);
    QTest::keyClick(resi, Qt::Key_Tab);
    EXPECT_EQ(child<QTabWidget>(f, "SSTab1")->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(f, "txtFmlyMobil"));
    click(f, "cmdOk");
    EXPECT_EQ(text("SELECT Fmly_Add1 || '|' || Fmly_Add2 || '|' || Fmly_Add3 FROM FAMILY WHERE Fmly_Sno = 7"),
              "2 New Road||");
}

TEST_F(FamilyFormTest, TabWalksTheBoxesAsTheyAreRead)
{
    addFamily(7, "Verma", "B", 0, "1 Old Road");
    gdbAgent.execute("UPDATE FAMILY SET Fmly_Add2 = 'Civil Lines', Fmly_Add3 = 'Kanpur', Fmly_Add4 = 'UP' "
                     "WHERE Fmly_Sno = 7");
    Outcome out;
    frmFamily* f = once(out);
    f->Altr(7, true, true);
    activate(f);
    child<QWidget>(f, "txtFmlyTitle")->setFocus(Qt::TabFocusReason);
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    for (int i = 0; i < 18; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"txtFmlyTitle", "txtfmlyName", "txtFmlyPostNm", "txtFmlyCity",
                                              "txtFmlyLocat", "txtScheduleNo", "txtFmlyAdd1", "txtFmlyAdd2",
                                              "txtFmlyAdd3", "txtFmlyAdd4", "txtFmlyPhnO", "txtFmlyPhnR",
                                              "txtFmlyMobil", "txtFmlyPagNo", "txtFmlyEMail", "txtFmlyFaxNo",
                                              "cmdOk", "cmdCancel", "cmdDelete"}));
}

// A family name of its column's full 30 characters shows whole beside the
// title, and the post name's box keeps to the 5 characters it holds.
TEST_F(FamilyFormTest, ANameOfFullLengthShowsWholeAndThePostNameBoxKeepsToItsOwnSize)
{
    Outcome out;
    frmFamily* f = once(out);
    f->Addn(true, true);
    activate(f);
    QApplication::processEvents();
    auto* name = child<QLineEdit>(f, "txtfmlyName");
    auto* post = child<QLineEdit>(f, "txtFmlyPostNm");
    for (const QString& text : {QStringLiteral("Lakshmi Venkataraman Subramani"), QString(30, QLatin1Char('W'))}) {
        SCOPED_TRACE(text.toStdString());
        type(f, "txtfmlyName", text);
        EXPECT_TRUE(showsWhole(name, text));
    }
    type(f, "txtFmlyPostNm", "WWWWW");
    EXPECT_TRUE(showsWhole(post, "WWWWW"));
    EXPECT_LT(post->width(), name->width() / 3) << "the post name's box takes no room of the name's";
    expectNothingSqueezed(f);
}

TEST_F(FamilyFormTest, TheToolbarMovesOverStoredFamiliesButNeverTheBuiltInRow)
{
    addFamily(7, "Verma", "B", 0, "1 Old Road");
    addFamily(8, "Rao", "", 0);
    auto* f = new frmFamily;
    forms.emplace_back(f);
    f->Menu(true);
    activate(f);
    // Ctrl+Page Down does nothing on a new family.
    QTest::keyClick(child<QLineEdit>(f, "txtfmlyName"), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(f->mode(), 1);
    QTest::keyClick(child<QLineEdit>(f, "txtfmlyName"), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(f->mode(), 2);
    EXPECT_EQ(f->currentCode(), 7);
    EXPECT_EQ(child<QLineEdit>(f, "txtfmlyName")->text(), "Verma");
    f->ProcessEditMove("MovePrev");
    EXPECT_NE(f->currentCode(), 1);
    f->ProcessEditMove("MoveLast");
    EXPECT_EQ(f->currentCode(), 8);
    EXPECT_EQ(child<QLineEdit>(f, "txtfmlyName")->text(), "Rao");
    // Leaving a changed family asks first; No drops the change.
    type(f, "txtFmlyPhnO", "5151");
    answers.no();
    f->ProcessEditMove("MoveFirst");
    EXPECT_EQ(answers.last().text, "Do you want to save the changes?");
    EXPECT_EQ(f->currentCode(), 7);
    EXPECT_EQ(text("SELECT Fmly_PhnO FROM FAMILY WHERE Fmly_Sno = 8"), "");
    f->ProcessEditMove("Sideways");
    EXPECT_EQ(answers.last().text, "This movement is not possible.");
}

}  // namespace
}  // namespace kd::masters::testing
