// The agency file's steps on older layouts: the newer INDIVIDUAL and FAMILY
// fields by group, the four tables rebuilt with their rows, the family link
// of the scheme file and FAMILY's missing indexes; each twice equals once.

#include "common_step_fixture.h"

#include <kd/data/agency_tables.h>

namespace kd::upgrade::common_testing {
namespace {

using dao::DataType;
using dao::Date;
using dao::Variant;

// Builds a table of the agency or scheme file in an older layout, runs one upgrade step by its
// name and compares the resulting layout, rows and announced texts with what is expected. The old
// layouts are cut from the current descriptions, so a change to a description reaches both the
// starting table and the check. Most tests go through runTwiceSameAsOnce, which holds a step to
// leaving an upgraded file as it is; texts from both runs end up in said.
constexpr const char* kClIndividualText = "Converting Old Version  -->  New Version (Individual)";

// The description is shared and const; a test that needs another name, or no indexes, changes a
// copy of its own.
const dao::TableDesc& clTable(const char* name) { return kd::data::agencyTable(name); }

class ClientSteps : public UpgradeStepTest {};

struct ClGroupCase {
    const char* what;
    std::vector<std::string> missing;     // INDIVIDUAL fields of the old layout
    // Has to keep the order of missing, since the test collects the absent fields in that order
    // and compares the two lists whole.
    std::vector<std::string> stillMissing;  // of those, the ones the step leaves out
    // Covers both runs together. A group is announced only when it is added, so the second run
    // contributes nothing.
    std::vector<std::string> said;
};

class ClientIndividualFields : public UpgradeStepTest, public ::testing::WithParamInterface<ClGroupCase> {};

TEST_P(ClientIndividualFields, AddsTheGroupsWhoseFirstFieldIsMissing)
{
    const ClGroupCase c = GetParam();
    dao::TableDesc old = clTable("INDIVIDUAL");
    for (const std::string& m : c.missing) old = oldLayout(old, {m});
    // The row matters: the fields have to be added to a table that already holds data.
    make(files.agent, old, {{{"Indv_Sno", 1}, {"Indv_Name", "Ram"}}});

    runTwiceSameAsOnce("modLic_Conv.UpgradeIndividualFields", files.agent);

    std::vector<std::string> missing;
    for (const std::string& m : c.missing)
        if (!hasField(files.agent, "INDIVIDUAL", m)) missing.push_back(m);
    EXPECT_EQ(missing, c.stillMissing) << c.what;
    EXPECT_EQ(said, c.said) << c.what;
}

// A group is judged by its first field alone. With only Indv_NameH missing, the group's first
// field is still there, so the step passes the group over and Indv_NameH stays missing. In the
// last case all twelve fields are missing and all are added: the text comes four times, once for
// each announced group, while Indv_ScheduleNo is added without a text, as the second case shows by
// itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientIndividualFields,
    ::testing::Values(
        ClGroupCase{"current", {}, {}, {}},
        ClGroupCase{"only the schedule number", {"Indv_ScheduleNo"}, {}, {}},
        ClGroupCase{"Hindi name but no Hindi name of the client", {"Indv_NameH"}, {"Indv_NameH"}, {}},
        ClGroupCase{"no ECS number", {"ECS_IdNo"}, {}, {kClIndividualText, ""}},
        ClGroupCase{"no city names", {"Indv_CityNm", "Indv_LocatNm"}, {}, {kClIndividualText}},
        ClGroupCase{"every group",
                    {"ECS_IdNo", "Indv_AskECS", "Indv_FNamH", "Indv_NameH", "Indv_PostNH", "Indv_Add1H", "Indv_Add2H",
                     "Indv_Add3H", "Indv_Add4H", "Indv_CityNm", "Indv_LocatNm", "Indv_ScheduleNo"},
                    {},
                    {kClIndividualText, "", kClIndividualText, "", kClIndividualText, "", kClIndividualText}}));

TEST_F(ClientSteps, NewEcsFieldsHoldZeroInExistingRowsAndLaterTextFieldsDefaultToEmpty)
{
    make(files.agent, oldLayout(clTable("INDIVIDUAL"), {"ECS_IdNo", "Indv_AskECS", "Indv_ScheduleNo"}),
         {{{"Indv_Sno", 1}, {"Indv_Name", "Ram"}}, {{"Indv_Sno", 2}, {"Indv_Name", "Sita"}}});

    run("modLic_Conv.UpgradeIndividualFields");

    // Zero and False must be written into the rows already there; a field merely added would read
    // Null in them.
    EXPECT_EQ(rows(files.agent, "INDIVIDUAL", {"Indv_Sno", "ECS_IdNo", "Indv_AskECS"}, "Indv_Sno"),
              (std::vector<std::string>{"Indv_Sno=1 ECS_IdNo=0 Indv_AskECS=False",
                                        "Indv_Sno=2 ECS_IdNo=0 Indv_AskECS=False"}));
    EXPECT_EQ(shown(files.agent.tableDef("INDIVIDUAL").field("Indv_ScheduleNo").defaultValue()), "");
    // A field's default acts only on rows inserted after it is set, so a new row is needed to see
    // it work.
    files.agent.addRow("INDIVIDUAL", {{"Indv_Sno", 3}});
    EXPECT_EQ(rows(files.agent, "INDIVIDUAL", {"Indv_ScheduleNo"}, "Indv_Sno", "Indv_Sno = 3"),
              (std::vector<std::string>{"Indv_ScheduleNo="}));
}

TEST_F(ClientSteps, FamilyGroupsAreAddedOnTheirOwnTermsAndACurrentFamilyIsLeftAlone)
{
    make(files.agent, oldLayout(clTable("FAMILY"), {"Fmly_NameH", "Fmly_PostNH", "Fmly_Add1H", "Fmly_Add2H", "Fmly_Add3H",
                                                    "Fmly_Add4H", "Fmly_ScheduleNo"}),
         {{{"Fmly_Sno", 1}, {"Fmly_Name", "Sharma"}}});

    runTwiceSameAsOnce("modLic_Conv.UpgradeFamilyFields", files.agent);

    EXPECT_TRUE(dao::checkTable(files.agent, clTable("FAMILY")).missingFields.empty());
    // One announcement covers the Hindi fields. Fmly_ScheduleNo was missing as well but is added
    // silently, and the second run, finding the table current, says nothing.
    EXPECT_EQ(said, (std::vector<std::string>{"Converting Old Version  -->  New Version (FAMILY)", ""}));
}

TEST_F(ClientSteps, IndividualIsRebuiltWithItsPostingNamesAndKeepsItsPlaceholderClient)
{
    make(files.agent, oldLayout(clTable("INDIVIDUAL"), {"Indv_NmPst", "Indv_ScheduleNo"}),
         {{{"Indv_Sno", 1}, {"Indv_Name", "** * New Individual * **"}, {"Indv_PostN", ""}},
          {{"Indv_Sno", 2}, {"Indv_Name", "Ram Prasad"}, {"Indv_PostN", "Shri"}, {"Fmly_Sno", 4}},
          {{"Indv_Sno", 3}, {"Indv_Name", "Sita"}, {"Indv_PostN", kNull}}});

    runTwiceSameAsOnce("modLic_Conv.ConvertIndividualTable", files.agent);

    EXPECT_TRUE(dao::checkTable(files.agent, clTable("INDIVIDUAL")).matches());
    EXPECT_FALSE(files.agent.hasTable("INDIVIDUAL_OLD"));
    // Indv_NmPst is the name, a space and Indv_PostN. Row 1 has an empty Indv_PostN and so keeps
    // the trailing space; row 3 has a null one, which makes the whole result Null instead of the
    // bare name. Row 1 is also the placeholder client, which must be carried over and not added a
    // second time.
    EXPECT_EQ(rows(files.agent, "INDIVIDUAL", {"Indv_Sno", "Fmly_Sno", "Indv_NmPst"}, "Indv_Sno"),
              (std::vector<std::string>{"Indv_Sno=1 Fmly_Sno=Null Indv_NmPst=** * New Individual * ** ",
                                        "Indv_Sno=2 Fmly_Sno=4 Indv_NmPst=Ram Prasad Shri",
                                        "Indv_Sno=3 Fmly_Sno=Null Indv_NmPst=Null"}));
    EXPECT_EQ(said.front(), kClIndividualText);
}

TEST_F(ClientSteps, AnEmptyIndividualIsRebuiltWithItsPlaceholderClient)
{
    // No rows are given, so there is no placeholder to carry over and the rebuild has to insert
    // client 1 itself.
    make(files.agent, oldLayout(clTable("INDIVIDUAL"), {"Indv_ScheduleNo"}));
    run("modLic_Conv.ConvertIndividualTable");
    EXPECT_EQ(rows(files.agent, "INDIVIDUAL", {"Indv_Sno", "Indv_Name"}, "Indv_Sno"),
              (std::vector<std::string>{"Indv_Sno=1 Indv_Name=** * New Individual * **"}));
}

TEST_F(ClientSteps, DespatchRowsGetACompanyNumberAndChildRowsAreKept)
{
    make(files.agent, oldLayout(clTable("DESPATCH_DBF"), {"Rpt_ID", "User_Id"}),
         {{{"Comp_Sno", kNull}, {"Indv_Name", "Ram"}, {"Desp_Date", Date::fromYmd(2005, 7, 1)}},
          {{"Comp_Sno", std::int16_t{2}}, {"Indv_Name", "Sita"}, {"Desp_Date", Date::fromYmd(2005, 8, 1)}}});
    make(files.agent, oldLayout(clTable("CHILD_DBF"), {"Child_Email", "Child_Mobile"}),
         {{{"Indv_Sno", 2}, {"Child_Sno", std::uint8_t{1}}, {"Child_Name", "Asha"}}});

    runTwiceSameAsOnce("modLic_Conv.ConvertDespatchTable", files.agent);
    runTwiceSameAsOnce("modLic_Conv.ConvertChildTable", files.agent);

    // The null company number becomes 0 while the 2 is kept, and the new Rpt_ID is filled with 0.
    // CHILD_DBF below differs: its new Child_Email stays Null.
    EXPECT_EQ(rows(files.agent, "DESPATCH_DBF", {"Comp_Sno", "Indv_Name", "Desp_Date", "Rpt_ID"}, "Desp_Date"),
              (std::vector<std::string>{"Comp_Sno=0 Indv_Name=Ram Desp_Date=01/07/2005 Rpt_ID=0",
                                        "Comp_Sno=2 Indv_Name=Sita Desp_Date=01/08/2005 Rpt_ID=0"}));
    EXPECT_FALSE(files.agent.hasTable("DESPATCH_OLD"));
    EXPECT_EQ(rows(files.agent, "CHILD_DBF", {"Indv_Sno", "Child_Name", "Child_Email"}, "Indv_Sno"),
              (std::vector<std::string>{"Indv_Sno=2 Child_Name=Asha Child_Email=Null"}));
    EXPECT_TRUE(dao::checkTable(files.agent, clTable("CHILD_DBF")).matches());
    // Each text comes twice because these two steps rebuild their table on every run, current or
    // not; the second rebuild must still lose no row.
    EXPECT_EQ(said, (std::vector<std::string>{"Converting Old Version  -->  New Version (Dispatch)",
                                              "Converting Old Version  -->  New Version (Dispatch)",
                                              "Converting Old Version  -->  New Version (Child)",
                                              "Converting Old Version  -->  New Version (Child)"}));
}

TEST_F(ClientSteps, AChildCopyLeftByAnEarlierRunIsRestoredIntoAnEmptyTable)
{
    make(files.agent, clTable("CHILD_DBF"));
    dao::TableDesc leftover = clTable("CHILD_DBF");
    leftover.name = "Child_OLD";
    leftover.indexes.clear();
    // This is the state after a run that was cut off with the rows only in the copy. The step must
    // bring them back before it drops Child_OLD, or the last copy of them is gone.
    make(files.agent, leftover, {{{"Indv_Sno", 5}, {"Child_Name", "Ravi"}}});

    run("modLic_Conv.ConvertChildTable");

    EXPECT_FALSE(files.agent.hasTable("Child_OLD"));
    EXPECT_EQ(rows(files.agent, "CHILD_DBF", {"Indv_Sno", "Child_Name"}, "Indv_Sno"),
              (std::vector<std::string>{"Indv_Sno=5 Child_Name=Ravi"}));
}

TEST_F(ClientSteps, AnOldAddressFieldTheNewLayoutLacksFailsTheRebuildAndLosesNothing)
{
    make(files.agent, oldLayout(clTable("INDV_PADD"), {}, {dao::Text("Indv_PCity", 20)}),
         {{{"Indv_Sno", 2}, {"Indv_PAdd1", "12 Mall Road"}, {"Indv_PCity", "Lucknow"}}});
    // Taken before the step so that the refusal can be shown to leave the file as it was. Dropping
    // Indv_PCity quietly would lose the city stored in it.
    const std::string before = picture(files.agent);

    EXPECT_THROW(run("modLic_Conv.ConvertIndvPaddTable"), StepError);
    EXPECT_EQ(picture(files.agent), before);
}

struct ClLinkCase {
    const char* what;
    const char* schemeFile;  // beside AGENT01.QDW
    const char* ownTable;    // a table of the scheme file's own, or ""
    bool linked;
};

class ClientFamilyLink : public UpgradeStepTest, public ::testing::WithParamInterface<ClLinkCase> {};

TEST_P(ClientFamilyLink, LinksTheAgencyFamilyOnlyIntoASchemeFileOfTheSameNumberThatLacksIt)
{
    const ClLinkCase c = GetParam();
    make(files.agent, clTable("FAMILY"), {{{"Fmly_Sno", 7}, {"Fmly_Name", "Verma"}}});
    // The link depends on the scheme file's name, so the fixture's own file is closed and one with
    // the name of the case takes its place.
    files.pos.close();
    files.pos = files.ws.createDatabase(path(c.schemeFile));
    if (*c.ownTable) {
        dao::TableDesc own = clTable("FAMILY");
        own.name = c.ownTable;
        own.indexes.clear();
        make(files.pos, own);
    }

    runTwiceSameAsOnce("modLic_Conv.LinkFamilyTable", files.pos);

    // A table of the file's own also answers to FAMILY, so being there is not enough: only an
    // attached table counts as the link.
    EXPECT_EQ(files.pos.hasTable("FAMILY") && files.pos.tableDef("FAMILY").isAttached(), c.linked) << c.what;
    if (*c.ownTable) {
        // The agency's FAMILY holds one row and the file's own table none, so 0 shows that the own
        // table was not replaced by a link.
        EXPECT_EQ(count(files.pos, "FAMILY"), 0) << c.what;
    }
    if (c.linked) {
        EXPECT_EQ(rows(files.pos, "FAMILY", {"Fmly_Name"}, "Fmly_Sno"), (std::vector<std::string>{"Fmly_Name=Verma"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientFamilyLink,
                         ::testing::Values(ClLinkCase{"other characters before the extension", "POS01A.QDW", "", false},
                                           ClLinkCase{"same number", "POSX01.QDW", "", true},
                                           ClLinkCase{"own Family table", "POSX01.QDW", "Family", false},
                                           ClLinkCase{"another number", "POS02.QDW", "", false}));

TEST_F(ClientSteps, FamilyGetsOnlyTheIndexesItLacks)
{
    const dao::TableDesc& family = clTable("FAMILY");
    ASSERT_FALSE(family.indexes.empty());
    // Only the last index is left out. The others are already there, so a step that created all of
    // them without looking would meet existing names.
    make(files.agent, oldLayout(family, {}, {}, {family.indexes.back().name}), {{{"Fmly_Sno", 1}}});

    runTwiceSameAsOnce("modLic2Indx.ReindexFamily", files.agent);

    EXPECT_TRUE(dao::checkTable(files.agent, family).missingIndexes.empty());
}

}  // namespace
}  // namespace kd::upgrade::common_testing
