// The common file's steps on older layouts: AGENT, BRANCH and GENE_HELP
// rebuilt with their rows, the newer GENE_HELP fields and code rows, the
// bank master and AGENT's missing indexes; each run twice equals once.

#include "common_step_fixture.h"

#include <upgrade/common_steps.h>

#include <kd/data/common_file.h>
#include <kd/data/common_tables.h>
#include <kd/data/tables.h>

namespace kd::upgrade::common_testing {
namespace {

using dao::DataType;
using dao::Date;
using dao::Variant;


// AGENT before Agnt_BnkSno was spelt so (its old name in another case), with
// a field it no longer has.
dao::TableDesc cmOldAgent()
{
    // Dropping Agnt_BnkSno also drops any index keyed on it, and the two extra fields go to the
    // end, so the old table differs from the current one in field order and perhaps in indexes
    // too.
    return oldLayout(kd::data::tblAGENT(), {"Agnt_BnkSno"},
                     {dao::Fld("ABNT_bnkSno", DataType::Integer), dao::Text("Agnt_Fax2", 20)});
}

// The values the rebuild may have to mend are Variants, so a test can pass kNull for them; the
// rest are the same in each row apart from the number and the name made from it.
Row cmAgentRow(int sno, Variant bank, Variant revision, Variant since, Variant qualSince, Variant underDo,
               Variant compSno)
{
    // The row names ABNT_bnkSno and Agnt_Fax2, so it fits a table made from cmOldAgent() and not
    // the current AGENT. Fin_YearB is 1 April 2004, the date the rebuild test expects in
    // Agnt_Since where the old value is unusable.
    return {{"Agnt_Sno", std::int16_t(sno)},
            {"Agnt_Name", "Agency " + std::to_string(sno)},
            {"ABNT_bnkSno", bank},
            {"Ver_Major", std::int16_t{1}},
            {"Ver_Minor", std::int16_t{0}},
            {"Ver_Revision", revision},
            {"Fin_YearB", Date::fromYmd(2004, 4, 1)},
            {"Agnt_Since", since},
            {"Agnt_Qual_Since", qualSince},
            {"Under_DO", underDo},
            {"Comp_Sno", compSno},
            {"Agnt_Fax2", "0522-1111"}};
}

// GoogleTest builds a new fixture for each test, so each starts with empty common, agency and
// scheme files in its own temporary folder and with the clock set to 14 May 2026.
class CommonSteps : public UpgradeStepTest {};

TEST_F(CommonSteps, AgentIsRebuiltWithItsBankRenamedAndItsNullsAndBadDatesMended)
{
    // Row 1 carries the Nulls and a zero Agnt_Since, row 3 holds good values that must come
    // through unchanged, and row 4 has dates out of range at both ends (2199 and 1899) and a Null
    // bank.
    make(files.common, cmOldAgent(),
         {cmAgentRow(1, std::int16_t{7}, kNull, Date(), kNull, kNull, kNull),
          cmAgentRow(3, std::int16_t{2}, std::int16_t{41}, Date::fromYmd(2001, 6, 15), Date::fromYmd(2003, 1, 9), true,
                     std::int16_t{4}),
          cmAgentRow(4, kNull, std::int16_t{90}, Date::fromYmd(2199, 12, 31), Date::fromYmd(1899, 12, 31), false,
                     std::int16_t{0})});

    // The second run meets a table already in the new layout. The pictures compare field order,
    // types, sizes, indexes and rows in stored order, so a second rebuild that merely reordered
    // something would fail here.
    runTwiceSameAsOnce("modLic_Conv.ConvertAgentTable", files.common);

    EXPECT_FALSE(hasField(files.common, "AGENT", "Abnt_BnkSno"));
    EXPECT_FALSE(hasField(files.common, "AGENT", "Agnt_Fax2"));
    EXPECT_FALSE(files.common.hasTable("AGENT_OLD"));
    EXPECT_TRUE(dao::checkTable(files.common, kd::data::tblAGENT()).matches());
    const std::vector<std::string> fields{"Agnt_Sno",  "Agnt_BnkSno",     "Ver_Major", "Ver_Minor", "Ver_Revision",
                                          "Agnt_Since", "Agnt_Qual_Since", "Under_DO",  "Comp_Sno"};
    // shown() prints a zero date as "zero" and a Null as "Null", so the text tells them apart. Row
    // 1's Null revision and company become 0 and its Null Under_DO becomes False, but row 4's Null
    // bank stays Null. Agnt_Since of 31/12/2199 becomes 01/04/2004, while Agnt_Qual_Since of
    // 31/12/1899 becomes zero: the two dates are mended differently.
    EXPECT_EQ(rows(files.common, "AGENT", fields, "Agnt_Sno"),
              (std::vector<std::string>{
                  "Agnt_Sno=1 Agnt_BnkSno=7 Ver_Major=1 Ver_Minor=0 Ver_Revision=0 Agnt_Since=01/04/2004 "
                  "Agnt_Qual_Since=zero Under_DO=False Comp_Sno=0",
                  "Agnt_Sno=3 Agnt_BnkSno=2 Ver_Major=1 Ver_Minor=0 Ver_Revision=41 Agnt_Since=15/06/2001 "
                  "Agnt_Qual_Since=09/01/2003 Under_DO=True Comp_Sno=4",
                  "Agnt_Sno=4 Agnt_BnkSno=Null Ver_Major=1 Ver_Minor=0 Ver_Revision=90 Agnt_Since=01/04/2004 "
                  "Agnt_Qual_Since=zero Under_DO=False Comp_Sno=0",
              }));
}

TEST_F(CommonSteps, AnAgentRowTheNewLayoutRefusesFailsTheStepAndLeavesAgentAsItWas)
{
    // An agency number beyond the Integer the new layout holds.
    dao::TableDesc old = oldLayout(cmOldAgent(), {"Agnt_Sno"}, {dao::Fld("Agnt_Sno", DataType::Long)});
    // The row is built with an ordinary number and then changed in place, because cmAgentRow casts
    // its number to 16 bits and 70000 would not survive that (the limit is 32767).
    Row big = cmAgentRow(1, std::int16_t{7}, std::int16_t{3}, Date(), kNull, kNull, kNull);
    for (auto& [f, v] : big)
        if (f == "Agnt_Sno") v = 70000;
    // The good row goes in first, so the step may already have copied something when it meets the
    // refused one. The picture is taken after both rows are in, as the state to come back to.
    make(files.common, old, {cmAgentRow(1, std::int16_t{7}, std::int16_t{3}, Date(), kNull, kNull, kNull), big});
    const std::string before = picture(files.common);

    // Any exception will do here, whereas the BRANCH test below asks for a StepError. It leaves
    // run() through dao::inTransaction, and since the picture covers all tables of the file, a
    // half-built table left behind would show as well as a changed AGENT.
    EXPECT_ANY_THROW(run("modLic_Conv.ConvertAgentTable"));
    EXPECT_EQ(picture(files.common), before);
}

TEST_F(CommonSteps, BranchLosesOnlyItsTelephoneAndGetsACompanyNumber)
{
    // With nothing to leave out, this is the current layout plus the telephone. The first row's
    // Null company must become 0, the second's 3 must stay, and a telephone with a value must not
    // stop the step.
    make(files.common, oldLayout(kd::data::tblBRANCH(), {}, {dao::Text("Brnc_Phon", 20)}),
         {{{"Comp_Sno", kNull}, {"Brnc_Sno", std::int16_t{1}}, {"Brnc_Name", "Hazratganj"}, {"Brnc_Phon", "2233"}},
          {{"Comp_Sno", std::int16_t{3}}, {"Brnc_Sno", std::int16_t{2}}, {"Brnc_Name", "Aminabad"}, {"Brnc_Phon", kNull}}});

    runTwiceSameAsOnce("modLic_Conv.ConvertBranchTable", files.common);

    EXPECT_FALSE(hasField(files.common, "BRANCH", "Brnc_Phon"));
    EXPECT_EQ(rows(files.common, "BRANCH", {"Comp_Sno", "Brnc_Sno", "Brnc_Name"}, "Brnc_Sno"),
              (std::vector<std::string>{"Comp_Sno=0 Brnc_Sno=1 Brnc_Name=Hazratganj",
                                        "Comp_Sno=3 Brnc_Sno=2 Brnc_Name=Aminabad"}));
}

TEST_F(CommonSteps, ABranchFieldTheNewLayoutLacksFailsTheStepRatherThanLoseItsValues)
{
    // Brnc_Zone is in neither the new layout nor the fields the step may drop, unlike Brnc_Phon
    // above. The row gives it a value, so going on would lose "North".
    make(files.common, oldLayout(kd::data::tblBRANCH(), {}, {dao::Text("Brnc_Zone", 10)}),
         {{{"Brnc_Sno", std::int16_t{1}}, {"Brnc_Name", "Hazratganj"}, {"Brnc_Zone", "North"}}});
    const std::string before = picture(files.common);

    EXPECT_THROW(run("modLic_Conv.ConvertBranchTable"), StepError);
    EXPECT_EQ(picture(files.common), before);
}

TEST_F(CommonSteps, ATableRebuiltFromAnEmptyOldTableStaysEmpty)
{
    // No rows are given, so a count of 0 afterwards shows that the rebuild adds no row of its own.
    make(files.common, cmOldAgent());
    run("modLic_Conv.ConvertAgentTable");
    EXPECT_EQ(count(files.common, "AGENT"), 0);
}

// One layout of GENE_HELP and the answer expected for it: `old` is the result UpgradeGeneHelpShort
// must give, and `what` names the case in a failure message.
struct CmShortCase {
    const char* what;
    bool withShort;
    DataType helpType;
    bool old;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class CommonGeneHelpLayout : public UpgradeStepTest, public ::testing::WithParamInterface<CmShortCase> {};

TEST_P(CommonGeneHelpLayout, IsOldWithoutHelpShortOrWithAnIntegerHelpType)
{
    const CmShortCase c = GetParam();
    // Help_Type is taken out and put back with the case's type, which moves it to the end and
    // drops any index over it. The "current" case must still answer false, so neither of these may
    // count as an old layout.
    dao::TableDesc d = oldLayout(kd::data::tblGENE_HELP(), {"Help_Type"}, {dao::Fld("Help_Type", c.helpType)});
    if (!c.withShort) d = oldLayout(d, {"Help_Short"});
    make(files.common, d);
    EXPECT_EQ(modLic_Conv::UpgradeGeneHelpShort(files.common), c.old) << c.what;
}

// The cases are the four combinations of the two conditions; either one alone is enough to make
// the layout old.
INSTANTIATE_TEST_SUITE_P(Cases, CommonGeneHelpLayout,
                         ::testing::Values(CmShortCase{"current", true, DataType::Byte, false},
                                           CmShortCase{"integer type", true, DataType::Integer, true},
                                           CmShortCase{"no short name", false, DataType::Byte, true},
                                           CmShortCase{"both", false, DataType::Integer, true}));

TEST_F(CommonSteps, GeneHelpRebuiltKeepsItsRowsAndBringsTheBuiltInListsUpToDate)
{
    dao::TableDesc old = oldLayout(kd::data::tblGENE_HELP(), {"Help_Type", "Help_Short", "Help_DescH", "Help_ShortH"},
                                   {dao::Fld("Help_Type", DataType::Integer)});
    // Type 90 stands for a list of the user's own, which the rebuild must keep, with its Null
    // Plcy_NoDigt turned into 0. Both types fit the Byte that Help_Type becomes.
    make(files.common, old,
         {{{"Help_Type", std::int16_t{90}}, {"Help_Code", std::int16_t{1}}, {"Help_Desc", "Own list"}, {"Plcy_NoDigt", kNull}},
          {{"Help_Type", std::int16_t{18}}, {"Help_Code", std::int16_t{2}}, {"Help_Desc", "Single"}, {"Plcy_NoDigt", std::uint8_t{3}}}});

    runTwiceSameAsOnce("modLic_Conv.ConvertGeneHelpTable", files.common);

    EXPECT_EQ(files.common.tableDef("GENE_HELP").field("Help_Type").type(), DataType::Byte);
    EXPECT_FALSE(modLic_Conv::UpgradeGeneHelpShort(files.common));
    EXPECT_EQ(rows(files.common, "GENE_HELP", {"Help_Desc", "Plcy_NoDigt"}, "Help_Code", "Help_Type = 90"),
              (std::vector<std::string>{"Help_Desc=Own list Plcy_NoDigt=0"}));
    // The old table had no row of type 46, so "Retired" can only have come from the built-in lists
    // that the step brings in.
    EXPECT_EQ(rows(files.common, "GENE_HELP", {"Help_Desc"}, "Help_Code", "Help_Type = 46 AND Help_Code = 2"),
              (std::vector<std::string>{"Help_Desc=Retired"}));
    EXPECT_TRUE(files.common.hasTable("LAN_CTRL"));
}

// The fields taken out of GENE_HELP before the step, and those expected afterwards in the order
// the test looks for them, since the two vectors are compared element by element.
struct CmFieldsCase {
    const char* what;
    std::vector<std::string> missing;
    std::vector<std::string> addedAfter;  // of the four newer fields, those there afterwards
};

class CommonGeneHelpFields : public UpgradeStepTest, public ::testing::WithParamInterface<CmFieldsCase> {};

TEST_P(CommonGeneHelpFields, AddsEachGroupWhoseFirstFieldIsMissing)
{
    const CmFieldsCase c = GetParam();
    dao::TableDesc d = kd::data::tblGENE_HELP();
    // oldLayout takes an initializer_list, which cannot be made from a vector of run-time length,
    // so the fields are taken out one call at a time.
    for (const std::string& m : c.missing) d = oldLayout(d, {m});
    make(files.common, d,
         {{{"Help_Type", std::uint8_t{32}}, {"Help_Code", std::int16_t{2}}, {"Help_Desc", "Policy"}},
          {{"Help_Type", std::uint8_t{32}}, {"Help_Code", std::int16_t{3}}, {"Help_Desc", "Other"}}});

    // In the last case Help_DescH is there, so its group counts as done and Help_ShortH stays out,
    // on the second run as on the first.
    runTwiceSameAsOnce("modLic_Conv.UpgradeGeneHelpFields", files.common);

    std::vector<std::string> there;
    for (const char* f : {"Order_Code", "Plcy_NoDigt", "Help_DescH", "Help_ShortH"})
        if (hasField(files.common, "GENE_HELP", f)) there.push_back(f);
    EXPECT_EQ(there, c.addedAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommonGeneHelpFields,
    ::testing::Values(
        CmFieldsCase{"current", {}, {"Order_Code", "Plcy_NoDigt", "Help_DescH", "Help_ShortH"}},
        CmFieldsCase{"all four missing",
                     {"Order_Code", "Plcy_NoDigt", "Help_DescH", "Help_ShortH"},
                     {"Order_Code", "Plcy_NoDigt", "Help_DescH", "Help_ShortH"}},
        CmFieldsCase{"DescH there, ShortH missing", {"Help_ShortH"}, {"Order_Code", "Plcy_NoDigt", "Help_DescH"}}));

TEST_F(CommonSteps, NewGeneHelpFieldsGetTheirFirstValues)
{
    // Order_Code is left in place, so the built-in lists are not brought in and the two rows below
    // remain the whole table.
    make(files.common, oldLayout(kd::data::tblGENE_HELP(), {"Plcy_NoDigt", "Help_DescH", "Help_ShortH"}),
         {{{"Help_Type", std::uint8_t{32}}, {"Help_Code", std::int16_t{2}}, {"Help_Desc", "Policy"}},
          {{"Help_Type", std::uint8_t{32}}, {"Help_Code", std::int16_t{3}}, {"Help_Desc", "Other"}}});

    run("modLic_Conv.UpgradeGeneHelpFields");

    // The new text fields hold a single space, not Null, hence the two spaces before Help_ShortH:
    // one is the value, the other the separator. Of type 32, code 2 gets 8 digits and code 3 gets
    // 0.
    EXPECT_EQ(rows(files.common, "GENE_HELP", {"Help_Code", "Plcy_NoDigt", "Help_DescH", "Help_ShortH"}, "Help_Code"),
              (std::vector<std::string>{"Help_Code=2 Plcy_NoDigt=8 Help_DescH=  Help_ShortH= ",
                                        "Help_Code=3 Plcy_NoDigt=0 Help_DescH=  Help_ShortH= "}));
}

TEST_F(CommonSteps, AMissingOrderCodeBringsTheBuiltInListsAfterEveryField)
{
    // The table starts empty, so the count afterwards is exactly the number of built-in entries.
    make(files.common, oldLayout(kd::data::tblGENE_HELP(), {"Order_Code", "Plcy_NoDigt", "Help_DescH", "Help_ShortH"}));
    run("modLic_Conv.UpgradeGeneHelpFields");
    EXPECT_EQ(count(files.common, "GENE_HELP"), kd::data::ComnConvZenw::DefaultHelpEntryCount());
}

TEST_F(CommonSteps, AGeneHelpOfTheOldestLayoutGetsItsFieldsAndItsListsFromTheRebuildThatFollows)
{
    // Besides the four newer fields, Help_Short is gone too. That is the difference from the test
    // above: here the fields step adds no list rows, and the count stays at 1.
    make(files.common, oldLayout(kd::data::tblGENE_HELP(),
                                 {"Help_Short", "Order_Code", "Plcy_NoDigt", "Help_DescH", "Help_ShortH"}),
         {{{"Help_Type", std::uint8_t{90}}, {"Help_Code", std::int16_t{1}}, {"Help_Desc", "Own list"}}});

    run("modLic_Conv.UpgradeGeneHelpFields");
    EXPECT_EQ(count(files.common, "GENE_HELP"), 1);
    // The fields step must leave the layout still counted as old, since this answer is what calls
    // for the rebuild that brings the lists.
    ASSERT_TRUE(modLic_Conv::UpgradeGeneHelpShort(files.common));
    run("modLic_Conv.ConvertGeneHelpTable");

    // The row of type 90 is kept beside the built-in entries, which gives the one extra.
    EXPECT_EQ(count(files.common, "GENE_HELP"), kd::data::ComnConvZenw::DefaultHelpEntryCount() + 1);
}

TEST_F(CommonSteps, RetirementCodesAreAddedOnlyWhereMissing)
{
    // Type 46 lacks code 3 alone and type 47 lacks nothing, so exactly one row should be added.
    // The rows present have their own wording or no Help_Short, and a step that overwrote them
    // would show in the comparison.
    make(files.common, kd::data::tblGENE_HELP(),
         {{{"Help_Type", std::uint8_t{46}}, {"Help_Code", std::int16_t{2}}, {"Help_Desc", "Retired (own)"}},
          {{"Help_Type", std::uint8_t{46}}, {"Help_Code", std::int16_t{4}}, {"Help_Desc", "SVRS"}},
          {{"Help_Type", std::uint8_t{47}}, {"Help_Code", std::int16_t{2}}, {"Help_Desc", "Individual"}},
          {{"Help_Type", std::uint8_t{47}}, {"Help_Code", std::int16_t{3}}, {"Help_Desc", "Joint"}}});

    runTwiceSameAsOnce("modLic_Conv.AddGeneHelpRetirement", files.common);

    EXPECT_EQ(rows(files.common, "GENE_HELP", {"Help_Type", "Help_Code", "Help_Desc", "Help_Short"}, "Help_Type, Help_Code"),
              (std::vector<std::string>{
                  "Help_Type=46 Help_Code=2 Help_Desc=Retired (own) Help_Short=Null",
                  "Help_Type=46 Help_Code=3 Help_Desc=Voluntary Retired Help_Short=VRS",
                  "Help_Type=46 Help_Code=4 Help_Desc=SVRS Help_Short=Null",
                  "Help_Type=47 Help_Code=2 Help_Desc=Individual Help_Short=Null",
                  "Help_Type=47 Help_Code=3 Help_Desc=Joint Help_Short=Null",
              }));
}

TEST_F(CommonSteps, TheBankMasterIsMadeOnceAndAnExistingOneKeepsItsRows)
{
    runTwiceSameAsOnce("DBCreate.CreateTblBank_Mast", files.common);
    // Field names are compared in table order, but indexNames() sorts its result, so the order in
    // which the indexes were made does not matter.
    EXPECT_EQ(fieldNames(files.common, "Bank_Mast"), (std::vector<std::string>{"Bank_Sno", "Bank_Code", "Bank_Name"}));
    EXPECT_EQ(indexNames(files.common, "Bank_Mast"),
              (std::vector<std::string>{"O_BANK_CODE", "O_BANK_NAME", "O_BANK_SNO"}));

    // The two runs above left the table empty, so they could not show whether rows survive. With a
    // row added, a third run that made the table afresh would lose it.
    files.common.addRow("Bank_Mast", {{"Bank_Sno", std::int16_t{1}}, {"Bank_Name", "State Bank"}});
    run("DBCreate.CreateTblBank_Mast");
    EXPECT_EQ(rows(files.common, "Bank_Mast", {"Bank_Sno", "Bank_Name"}, "Bank_Sno"),
              (std::vector<std::string>{"Bank_Sno=1 Bank_Name=State Bank"}));
}

TEST_F(CommonSteps, AgentGetsOnlyTheIndexesItLacks)
{
    const dao::TableDesc& agent = kd::data::tblAGENT();
    // At least two indexes are needed, so that one is still there after the first is left out and
    // the step has both a present and an absent index to deal with.
    ASSERT_GE(agent.indexes.size(), 2u);
    const std::string lacking = agent.indexes.front().name;
    make(files.common, oldLayout(agent, {}, {}, {lacking}), {{{"Agnt_Sno", std::int16_t{1}}}});

    runTwiceSameAsOnce("modLic1Indx.ReindexAgent", files.common);

    EXPECT_TRUE(dao::checkTable(files.common, agent).matches());
    EXPECT_EQ(count(files.common, "AGENT"), 1);
}

TEST_F(CommonSteps, AgentMasterGetsTheFdAndMisFieldsItLacksAndBranchNamesAreTrimmed)
{
    const dao::TableDesc& master = kd::data::tables::AgentMaster();
    // One step does both jobs, so both tables are made: AgentMaster without one of its fields, and
    // BranchMaster with a name padded on both sides.
    make(files.common, oldLayout(master, {"FD_AgentSince"}));
    make(files.common, kd::data::tables::BranchMaster(), {{{"Brnc_Sno", std::int16_t{1}}, {"Brnc_Name", "  Aliganj  "}}});

    runTwiceSameAsOnce("DBCreate.AddAgentMasterFdMisFields", files.common);

    EXPECT_TRUE(hasField(files.common, "AgentMaster", "FD_AgentSince"));
    EXPECT_EQ(rows(files.common, "BranchMaster", {"Brnc_Name"}, "Brnc_Sno"), (std::vector<std::string>{"Brnc_Name=Aliganj"}));
}

TEST_F(CommonSteps, TheBankAndBranchMastersAreLinkedIntoTheSchemeFileOnce)
{
    // The tables are made in the common file and the steps' effect is looked for in the scheme
    // file, which is why files.pos is the database pictured below.
    make(files.common, kd::data::tables::Bank_Mast(), {{{"Bank_Sno", std::int16_t{1}}, {"Bank_Name", "Canara Bank"}}});
    make(files.common, kd::data::tables::BranchMaster(), {{{"Brnc_Sno", std::int16_t{4}}}});

    runTwiceSameAsOnce("modConnectMDBs.AttachBankMast", files.pos);
    runTwiceSameAsOnce("modConnectMDBs.AttachBranchMaster", files.pos);

    // isAttached() tells a link from a copied table; the rows read next through files.pos are
    // those put into the common file.
    EXPECT_TRUE(files.pos.tableDef("Bank_Mast").isAttached());
    EXPECT_EQ(rows(files.pos, "Bank_Mast", {"Bank_Name"}, "Bank_Sno"), (std::vector<std::string>{"Bank_Name=Canara Bank"}));
    EXPECT_EQ(count(files.pos, "BranchMaster"), 1);
}

}  // namespace
}  // namespace kd::upgrade::common_testing
