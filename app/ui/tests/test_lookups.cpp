// Client upkeep, the open-view list and the agency paths.

#include "data_fixture.h"

#include <ui/clientupkeep.h>
#include <ui/uiglobals.h>

#include <kd/data/agency_paths.h>
#include <kd/data/scheme_tables.h>
#include <ui/viewlist.h>

#include <widgets/messages.h>

namespace kd::ui {
namespace {

using kd::widgets::ScriptedAnswers;

// ---- client upkeep -------------------------------------------------------------

class UpkeepTest : public kd::test::DataFixture {
protected:
    // Reads the stored member count straight from the FAMILY table. A family with no row gives
    // -99, which keeps a deleted family apart from one that stands at 0 members.
    static std::int32_t members(int family) {
        dao::Recordset q = gdbAgent.openRecordset("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = ?",
                                                  dao::RecordsetType::Snapshot, dao::opt::None, {family});
        const std::int32_t n = q.eof() ? -99 : q.value("Fmly_INum").toLong();
        q.close();
        return n;
    }
};

TEST_F(UpkeepTest, DeletingTheOnlyMemberOffersToDeleteTheFamily) {
    addFamily(5, "Mehta", "", 1);
    addIndividual(8, "Ravi", 5);
    // Two rows belong to individual 8 and one to 9, so the single row left at the end shows that
    // only the deleted individual's old addresses went.
    gdbAgent.execute("INSERT INTO INDV_OADD (Indv_Sno, Indv_Add1) VALUES (8, 'old 1'), (8, 'old 2'), (9, 'other')");
    SaveIndvPermAddress(8, "a", "", "", "", "1", "2");
    // The Yes must be queued before the deletion, because the question about the family is asked
    // inside DeleteIndividual.
    ScriptedAnswers sa;
    sa.yes();
    dao::Recordset indv = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    std::int32_t family = 0;
    gbRecordDeleted = false;
    EXPECT_TRUE(DeleteIndividual(8, family, 5, indv));
    indv.close();
    // The variable went in as 0 and comes back holding the family number.
    EXPECT_EQ(family, 5);
    EXPECT_TRUE(gbRecordDeleted);
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "Delete Group of Mehta");
    EXPECT_EQ(members(5), -99);  // removed on Yes
    EXPECT_EQ(count(gdbAgent, "INDIVIDUAL WHERE Indv_Sno = 8"), 0);
    EXPECT_EQ(count(gdbAgent, "INDV_OADD"), 1);
    EXPECT_EQ(count(gdbAgent, "INDV_PADD"), 0);
}

TEST_F(UpkeepTest, IndividualWithPoliciesStays) {
    addFamily(5, "Mehta", "", 2);
    addIndividual(8, "Ravi", 5);
    // A policy count above zero is what refuses the deletion. No answer is queued here: the
    // refusal is a message, and both the individual and the family's count of 2 stay as they were.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_TPol = 2 WHERE Indv_Sno = 8");
    ScriptedAnswers sa;
    dao::Recordset indv = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    std::int32_t family = 0;
    EXPECT_FALSE(DeleteIndividual(8, family, 5, indv));
    indv.close();
    EXPECT_EQ(sa.last().text, "Policy(s) exists under this individual");
    EXPECT_EQ(members(5), 2);
    EXPECT_EQ(count(gdbAgent, "INDIVIDUAL WHERE Indv_Sno = 8"), 1);
}

// Deleting number 42, which has no row, still returns true, but family 5 keeps its 3 members
// because nobody actually left it.
TEST_F(UpkeepTest, MissingIndividualLeavesTheFamilyCount) {
    addFamily(5, "Mehta", "", 3);
    dao::Recordset indv = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    std::int32_t family = 5;
    EXPECT_TRUE(DeleteIndividual(42, family, 5, indv));
    indv.close();
    EXPECT_EQ(members(5), 3);
}

// The first argument picks the action: 1 adds a member, 2 moves one and 3 removes one. The new
// family comes before the old one. Family 7 runs 1, 2, 2, 3, 2 through the calls, and family 5
// runs 2, 1, 0, so each step depends on those before it.
TEST_F(UpkeepTest, MemberCountsFollowMoves) {
    addFamily(5, "A", "", 2);
    addFamily(7, "B", "", 1);
    modComnNscL::UpdFmlyMemberCount(2, 7, 5);  // moved from 5 to 7
    EXPECT_EQ(members(7), 2);
    EXPECT_EQ(members(5), 1);
    modComnNscL::UpdFmlyMemberCount(2, 7, 7);  // saved again unchanged
    EXPECT_EQ(members(7), 2);
    modComnNscL::UpdFmlyMemberCount(1, 7, 7);
    EXPECT_EQ(members(7), 3);
    modComnNscL::UpdFmlyMemberCount(2, 0, 7);  // to no family: only the old one falls
    EXPECT_EQ(members(7), 2);
    ScriptedAnswers sa;
    sa.no();
    modComnNscL::UpdFmlyMemberCount(3, 5, 5);  // the last member gone, No: family stays at 0
    EXPECT_EQ(members(5), 0);
}

// The result is one more than the members found: three in family 5 give 4, and none in family 9
// gives 1. The recordset is the caller's own, so its index and current row must survive the count.
TEST_F(UpkeepTest, MemberNumberLeavesTheRecordsetAsItWas) {
    // The digit in each name becomes the individual's number, giving 2, 3 and 4.
    for (const char* name : {"M2", "M3", "M4"}) addIndividual(name[1] - '0', name, 5);
    addIndividual(6, "Other", 6);
    dao::Recordset indv = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    indv.setIndex("O_INDV_SNO");
    indv.seek("=", {3});
    EXPECT_EQ(modComnNscL::CountFmlyMembers(5, indv), 4);
    EXPECT_EQ(modComnNscL::CountFmlyMembers(9, indv), 1);
    EXPECT_EQ(indv.index(), "O_INDV_SNO");
    EXPECT_EQ(indv.value("Indv_Sno").toLong(), 3);
    indv.close();
}

// The address lines alone decide whether a row exists. Phone numbers without a line write nothing,
// and they remove a row already there. Saving again for the same individual replaces the row, so
// the count stays at 1.
TEST_F(UpkeepTest, PermanentAddressIsWrittenOrRemoved) {
    SaveIndvPermAddress(8, "", "", "", "", "123", "");
    EXPECT_EQ(count(gdbAgent, "INDV_PADD"), 0);
    SaveIndvPermAddress(8, " ", "", "", "", "", "");  // a blank line is an address
    EXPECT_EQ(count(gdbAgent, "INDV_PADD"), 1);
    SaveIndvPermAddress(8, "House 4", "", "", "", "55", "66");
    dao::Recordset q = gdbAgent.openRecordset("SELECT * FROM INDV_PADD", dao::RecordsetType::Snapshot);
    EXPECT_EQ(q.value("Indv_PAdd1").toString(), "House 4");
    EXPECT_EQ(q.value("Indv_PPhnR").toString(), "66");
    q.close();
    EXPECT_EQ(count(gdbAgent, "INDV_PADD"), 1);
    SaveIndvPermAddress(8, "", "", "", "", "55", "");
    EXPECT_EQ(count(gdbAgent, "INDV_PADD"), 0);
}

TEST(SexCode, OnlyMOrF) {
    ScriptedAnswers sa;
    for (const char* ok : {"M", "F", "m", "f"}) EXPECT_TRUE(modComnNscL::CheckSexCode(ok)) << ok;
    EXPECT_EQ(sa.count(), 0u);
    // Each refused code raises one message, hence three in all. "MF" shows that the whole text is
    // checked and not just its first letter.
    for (const char* bad : {"", "X", "MF"}) EXPECT_FALSE(modComnNscL::CheckSexCode(bad)) << bad;
    EXPECT_EQ(sa.count(), 3u);
    EXPECT_EQ(sa.last().text, "Should be 'M' for Male / 'F' for Female");
}

// ---- open-view list ----------------------------------------------------------------

TEST(OpenViewList, FindAddDelete) {
    // The list is shared by the whole program, so the test empties it at both ends. Positions
    // count from 1, which leaves 0 to mean not found, and a delete on the empty list does nothing.
    LicLib::ResetViewList();
    EXPECT_EQ(LicLib::FindViewEntry(1, 2, 0), 0);
    LicLib::DeleteViewEntry(1);
    EXPECT_EQ(LicLib::gnViewListCount(), 0);

    LicLib::AddViewEntry(1, 2, "VIEWAPPT", dao::Date::fromYmd(2024, 4, 1), dao::Null, "B5", 3, 77);
    LicLib::AddViewEntry(4, 4, "A name longer than twenty characters", dao::Null, dao::Null, dao::Null, 0, 0);
    LicLib::AddViewEntry(1, 2, "VIEWAGNT", dao::Null, dao::Null, dao::Null, 0, 0);
    // Entries 1 and 3 share the numbers 1 and 2. A third argument of 0 gives the later one, and 2
    // gives the earlier. A find also loads the entry into the buffer, which the checks after it
    // read.
    EXPECT_EQ(LicLib::FindViewEntry(1, 2, 0), 3);
    EXPECT_EQ(LicLib::FindViewEntry(1, 2, 2), 1);
    EXPECT_EQ(LicLib::buffer().slot4.toLong(), 77);
    EXPECT_EQ(LicLib::FindViewEntry(4, 4, 0), 2);
    // Names are held at exactly 20 characters: longer ones are cut and shorter ones padded with
    // blanks. A search by name still matches the unpadded text.
    EXPECT_EQ(LicLib::buffer().viewName, "A name longer than t");
    EXPECT_EQ(LicLib::FindNamedViewEntry(1, 2, "VIEWAPPT"), 1);
    EXPECT_EQ(LicLib::buffer().viewName, "VIEWAPPT            ");

    // The appointment deleted: the saved row is cleared in the entry.
    gbRecordDeleted = true;
    modComnNscL::ResetViewAfterDelete(1);
    EXPECT_FALSE(gbRecordDeleted);
    // The entry is found again to load its present state into the buffer before the slot is read.
    LicLib::FindViewEntry(1, 2, 1);
    EXPECT_TRUE(LicLib::buffer().slot3.isNull());
    modComnNscL::ResetViewAfterDelete(0);  // flag clear: nothing happens

    // Removing entry 2 moves the old entry 3 down into its place, so a position kept from before a
    // delete may be stale. Position 5 lies past the end and is ignored.
    LicLib::DeleteViewEntry(2);
    EXPECT_EQ(LicLib::gnViewListCount(), 2);
    EXPECT_EQ(LicLib::FindViewEntry(1, 2, 0), 2);
    EXPECT_EQ(LicLib::FindViewEntry(4, 4, 0), 0);
    LicLib::DeleteViewEntry(5);
    EXPECT_EQ(LicLib::gnViewListCount(), 2);
    LicLib::ResetViewList();
}

// ---- paths ------------------------------------------------------------------

TEST(AgencyPaths, SettersAndCurrentAgency) {
    // The folder must be set before the setters run, as they build the full file paths from it and
    // the code: "02" gives AGENT02.QDW inside that folder.
    gsDataFolder = "/srv/Agent/DATA";
    kd::data::ComnConvZenw::SetAgentDbPath("02");
    kd::data::ComnConvZenw::SetExportDbPath("103");
    EXPECT_EQ(gsAgentFile, "/srv/Agent/DATA/AGENT02.QDW");
    EXPECT_EQ(gsExportFile, "/srv/Agent/DATA/ExpoD103.QDW");
    gnAgntSno = 5;
    // Outside group mode only agency 5 matches; in group mode 6 passes as well.
    for (bool group : {false, true}) {
        gbGroupMode = group;
        EXPECT_TRUE(kd::data::ComnConvZenw::IsCurrentAgency(5));
        EXPECT_EQ(kd::data::ComnConvZenw::IsCurrentAgency(6), !group);
    }
    // These globals outlive the test, so they are put back for those that follow.
    gbGroupMode = false;
    gsDataFolder.clear();
}

}  // namespace
}  // namespace kd::ui
