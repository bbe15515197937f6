// The family record: loading, numbering from LAN_CTRL, the check that a
// family is matched on name and post name together, and deletion with its
// head rows of the common file.

#include "family_fixture.h"

#include <kd/data/datevalid.h>

#include <memory>

namespace kd::masters::testing {
namespace {

using dao::Variant;

// Every test here gets its own updater bound to gdbAgent. It is made after the base SetUp, so the
// database is open before init() is given it.
class FamilyRecordTest : public FamilyFixture {
protected:
    void SetUp() override
    {
        FamilyFixture::SetUp();
        updt = std::make_unique<clsFmlyUpdt>();
        updt->init(gdbAgent);
    }
    void TearDown() override
    {
        // The updater goes before the base fixture is torn down, the reverse of SetUp, so it does
        // not outlive the database it was given.
        updt.reset();
        FamilyFixture::TearDown();
    }
    // Mode 1 of Store prepares a record for a new family. The number in it is still only the
    // starting value 1; the real one is drawn from the counter when the record is saved.
    clsFmlyData fresh()
    {
        clsFmlyData d;
        d.init();
        updt->Store(d, 1, 0);
        return d;
    }
    // Mode 2 of Store reads the row numbered sno. The row must exist: a number not on file ends in
    // SysError instead of an empty record.
    clsFmlyData loaded(int sno)
    {
        clsFmlyData d;
        d.init();
        updt->Store(d, 2, sno);
        return d;
    }
    std::unique_ptr<clsFmlyUpdt> updt;
};

TEST_F(FamilyRecordTest, ANewRecordHoldsTheAgencyCityAndNothingElse)
{
    clsFmlyData d;
    // Filled beforehand and without a call of init(), so the blanks checked below can only be the
    // work of Store.
    d.sFmlyName = "left over";
    d.soFmlyAdd1 = "left over";
    d.nFmlyINum = 4;
    updt->Store(d, 1, 0);
    EXPECT_EQ(d.nFmlySno, 1);
    EXPECT_EQ(d.nFmlyCity, 17);
    // Three fields checked as one sum: had the 4 put into nFmlyINum survived, the sum would be 4.
    EXPECT_EQ(d.nFmlyTitle + d.nFmlyINum + d.nCityLocat, 0);
    EXPECT_EQ(d.sFmlyName + d.soFmlyAdd1, "");
    // Store leaves the record held; a successful Update lets it go again, as the numbering test
    // below checks.
    EXPECT_TRUE(updt->recordHeld());
}

TEST_F(FamilyRecordTest, LoadingTrimsTheRowAndKeepsTheAddressAsLoaded)
{
    addFamily(7, "  Verma ", " B ", 2, " 12 Mall Road ");
    // Blanks around the phone and the e-mail test the trimming, and the two Nulls must come back
    // as empty text.
    gdbAgent.execute("UPDATE FAMILY SET Fmly_PhnR = ' 555 ', Fmly_Mobil = NULL, Fmly_EMail = ' v@x ', "
                     "Fmly_ScheduleNo = NULL, Fmly_Title = 3, City_Locat = 9 WHERE Fmly_Sno = 7");
    const clsFmlyData d = loaded(7);
    EXPECT_EQ(d.nFmlySno, 7);
    EXPECT_EQ(d.sFmlyName, "Verma");
    EXPECT_EQ(d.sFmlyPostN, "B");
    EXPECT_EQ(d.sFmlyAdd1, "12 Mall Road");
    // The address sits in two fields after a load, sFmlyAdd1 and soFmlyAdd1; both get the trimmed
    // text.
    EXPECT_EQ(d.soFmlyAdd1, "12 Mall Road");
    EXPECT_EQ(d.soFmlyPhnR, "555");
    EXPECT_EQ(d.sFmlyMobil, "");
    EXPECT_EQ(d.sFmlyScheduleNo, "");
    EXPECT_EQ(d.sFmlyEMail, "v@x");
    EXPECT_EQ(d.nFmlyTitle, 3);
    EXPECT_EQ(d.nFmlyINum, 2);
    EXPECT_EQ(d.nFmlyCity, 4);
    EXPECT_EQ(d.nCityLocat, 9);
}

TEST_F(FamilyRecordTest, ANumberNotOnFileEndsTheProgram)
{
    clsFmlyData d;
    // Must come before the failing call: the error box is modal, so the timer that closes it has
    // to be running already.
    closeSysErrorSoon();
    EXPECT_THROW(updt->Store(d, 2, 99), SysError);
    EXPECT_NE(sysErrorText.find("1290"), std::string::npos) << sysErrorText;
}

TEST_F(FamilyRecordTest, NewFamiliesTakeConsecutiveNumbersFromTheCounter)
{
    clsFmlyData a = fresh();
    a.sFmlyName = "  Gupta ";
    a.sFmlyPostN = " K ";
    a.sFmlyAdd1 = " 4 Lane ";
    ASSERT_TRUE(updt->Update(a, 1));
    // The counter stands at 20 before the first save, so the two saves take 20 and 21 and leave 22
    // as the next number to give.
    EXPECT_EQ(a.nFmlySno, 20);
    EXPECT_FALSE(updt->recordHeld());
    clsFmlyData b = fresh();
    b.sFmlyName = "Rao";
    ASSERT_TRUE(updt->Update(b, 1));
    EXPECT_EQ(b.nFmlySno, 21);
    EXPECT_EQ(v("SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 3 AND Tabl_Code = 5").toLong(), 22);
    // Trimmed, with exactly one blank before the post name (or at the end).
    EXPECT_EQ(text("SELECT Fmly_Name || '|' || Fmly_PostN || '|' || Fmly_NmPst || '|' || Fmly_Add1 FROM FAMILY "
                   "WHERE Fmly_Sno = 20"),
              "Gupta|K|Gupta K|4 Lane");
    EXPECT_EQ(text("SELECT Fmly_NmPst FROM FAMILY WHERE Fmly_Sno = 21"), "Rao ");
    EXPECT_EQ(v("SELECT Fmly_City FROM FAMILY WHERE Fmly_Sno = 21").toLong(), 17);
}

TEST_F(FamilyRecordTest, ANumberDrawnInASaveThatRollsBackIsDrawnAgain)
{
    clsFmlyData d = fresh();
    d.sFmlyName = "Rao";
    d.nFmlyINum = 3;  // a new family has no members yet, whatever the record held
    dao::Workspace w = gdbAgent.workspace();
    w.beginTrans();
    // Write is called here inside a transaction the test opened itself. The number reaches the
    // record at once, but the row and the raised counter are both undone by the rollback, so the
    // counter reads 20 again and the next save gets 20 too.
    updt->Write(d, 1);
    EXPECT_EQ(d.nFmlySno, 20);
    w.rollback();
    EXPECT_EQ(v("SELECT Count(*) FROM FAMILY WHERE Fmly_Sno = 20").toLong(), 0);
    EXPECT_EQ(v("SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 3 AND Tabl_Code = 5").toLong(), 20);
    clsFmlyData again = fresh();
    again.sFmlyName = "Rao";
    again.nFmlyINum = 3;
    ASSERT_TRUE(updt->Update(again, 1));
    EXPECT_EQ(again.nFmlySno, 20);
    // The record said 3 members, yet the new row is stored with 0.
    EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 20").toLong(), 0);
}

TEST_F(FamilyRecordTest, ASaveClearsTheHindiColumnsAndLeavesTheMemberCountAsStored)
{
    addFamily(7, "Verma", "B", 2);
    gdbAgent.execute("UPDATE FAMILY SET Fmly_NameH = 'x', Fmly_Add3H = 'y', Fmly_Sele = 'S' WHERE Fmly_Sno = 7");
    clsFmlyData d = loaded(7);
    // The row changes behind the loaded record, which still holds a count of 2. Writing that 2
    // back would lose the members added since.
    gdbAgent.execute("UPDATE FAMILY SET Fmly_INum = 5 WHERE Fmly_Sno = 7");
    d.sFmlyFaxNo = "44";
    ASSERT_TRUE(updt->Update(d, 2));
    EXPECT_EQ(text("SELECT Fmly_NameH || Fmly_PostNH || Fmly_Add1H || Fmly_Add2H || Fmly_Add3H || Fmly_Add4H || "
                   "Fmly_Sele FROM FAMILY WHERE Fmly_Sno = 7"),
              "");
    // Members joined after the load: the count they made stays.
    EXPECT_EQ(v("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = 7").toLong(), 5);
    EXPECT_EQ(text("SELECT Fmly_FaxNo FROM FAMILY WHERE Fmly_Sno = 7"), "44");
}

TEST_F(FamilyRecordTest, AFamilyIsMatchedOnNameAndPostNameTogether)
{
    addFamily(7, "Sharma", "A");
    addFamily(8, "Sharma", "C");
    struct Case {
        const char* name;
        const char* post;
        int mode;    // 1 new, 2 family 8 renamed
        int clash;   // the family the save is refused for, 0: stored
    } cases[] = {
        {"Sharma", "A", 1, 7},      {" sHARMA ", "a ", 1, 7}, {"Sharma", "B", 1, 0},
        {"Sharma", "", 1, 0},       {"Sharma", "A", 2, 7},    {"Sharma", "C", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.post + " mode " + std::to_string(c.mode));
        answers.clear();
        const long before = n("SELECT Count(*) FROM FAMILY");
        clsFmlyData d = c.mode == 1 ? fresh() : loaded(8);
        d.sFmlyName = c.name;
        d.sFmlyPostN = c.post;
        d.sFmlyAdd1 = "new lane";
        const bool stored = updt->Update(d, static_cast<std::uint8_t>(c.mode));
        if (c.clash) {
            EXPECT_FALSE(stored);
            // A refused save still changes the record: its number becomes that of the family
            // already there, here 7.
            EXPECT_EQ(d.nFmlySno, c.clash);
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "Same Family Added by other User");
            EXPECT_EQ(answers.last().title, "KALVO DUNET");
            EXPECT_EQ(n("SELECT Count(*) FROM FAMILY"), before);
            EXPECT_EQ(n("SELECT Count(*) FROM FAMILY WHERE Fmly_Add1 = 'new lane'"), 0);
        } else {
            EXPECT_TRUE(stored);
            EXPECT_EQ(answers.count(), 0u);
            // A new family got a number of its own and family 8 kept its 8; neither was turned
            // into family 7.
            EXPECT_NE(d.nFmlySno, 7);
            EXPECT_EQ(text("SELECT Fmly_Add1 FROM FAMILY WHERE Fmly_Sno = ?", {Variant(d.nFmlySno)}), "new lane");
        }
        // The stored Sharma/A is never written over.
        EXPECT_EQ(text("SELECT ifnull(Fmly_Add1, '') FROM FAMILY WHERE Fmly_Sno = 7"), "");
        // Puts the table back for the next case. A "new lane" left behind would spoil the count of
        // 0 expected after a refusal, and a family added by an earlier case could clash with a
        // later one.
        gdbAgent.execute("UPDATE FAMILY SET Fmly_Add1 = '' WHERE Fmly_Sno <> 7");
        gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno > 8");
        gdbAgent.execute("UPDATE FAMILY SET Fmly_PostN = 'C' WHERE Fmly_Sno = 8");
    }
}

// The stored name's blanks at either end and its case do not hide it; a
// longer or shorter name is another family; a family stored without a name
// is the blank name's.
TEST_F(FamilyRecordTest, TheSameFamilyCheckLooksPastBlanksAroundTheStoredName)
{
    addFamily(7, "  Verma  ", "");
    addFamily(8, "Vermani", "");
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_PostN) VALUES (9, NULL, 'X')");
    struct Case {
        const char* name;
        const char* post;
        std::int32_t found;
    } cases[] = {
        {"verma", "", 7}, {" VERMA", "", 7}, {"Verm", "", 0}, {"vermani", "", 8}, {"Vermanis", "", 0},
        {"", "x", 9},     {"  ", "X", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.name + "]/" + c.post);
        clsFmlyData d = fresh();
        d.sFmlyName = c.name;
        d.sFmlyPostN = c.post;
        // SameFamily only looks and stores nothing: it returns the number of the matching family,
        // or 0 for none. The post name is compared without regard to case as well, so "x" finds
        // the family stored with "X".
        EXPECT_EQ(updt->SameFamily(d), c.found);
    }
}

TEST_F(FamilyRecordTest, DeletingRemovesOnlyThisAgencysHeadRows)
{
    addFamily(7, "Verma", "B");
    addFamily(8, "Rao", "");
    // The pair 3/7 is put in twice, so the delete has to remove each matching head row and not
    // just the first. The pairs 5/7 and 3/8 share one half of the key each and must stay.
    for (const auto& [agency, family] : {std::pair{3, 7}, std::pair{3, 7}, std::pair{5, 7}, std::pair{3, 8}})
        gdbCommon.execute("INSERT INTO FamilyMaster (Agnt_Sno, Fmly_Sno) VALUES (?, ?)", dao::opt::FailOnError,
                          {Variant(agency), Variant(family)});
    clsFmlyData d = loaded(7);
    ASSERT_TRUE(updt->Delete(d));
    EXPECT_EQ(n("SELECT Count(*) FROM FAMILY WHERE Fmly_Sno = 7"), 0);
    EXPECT_EQ(n("SELECT Count(*) FROM FAMILY WHERE Fmly_Sno = 8"), 1);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM FamilyMaster WHERE Agnt_Sno = 3 AND Fmly_Sno = 7"), 0);
    // Another agency's family of the same number keeps its head row.
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM FamilyMaster WHERE Agnt_Sno = 5 AND Fmly_Sno = 7"), 1);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM FamilyMaster WHERE Fmly_Sno = 8"), 1);
}

TEST_F(FamilyRecordTest, AFamilyWithMembersOrTheBuiltInRowIsNeverDeleted)
{
    addFamily(7, "Verma", "B", 1);
    gdbCommon.execute("INSERT INTO FamilyMaster (Agnt_Sno, Fmly_Sno) VALUES (3, 7)", dao::opt::FailOnError);
    // Two different grounds for the same refusal: family 7 has a member, and row 1 is refused for
    // its number although this test gives it no members.
    for (int sno : {7, 1}) {
        SCOPED_TRACE(sno);
        answers.clear();
        clsFmlyData d = loaded(sno);
        EXPECT_FALSE(updt->Delete(d));
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Deletion of this Family (Group) is not possible");
        EXPECT_EQ(n("SELECT Count(*) FROM FAMILY WHERE Fmly_Sno = ?", {Variant(sno)}), 1);
    }
    // The refusal leaves the common file alone too, so the head row of family 7 is still there.
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM FamilyMaster WHERE Fmly_Sno = 7"), 1);
}

}  // namespace
}  // namespace kd::masters::testing
