// The joint-holder and nominee steps of the scheme file on older layouts:
// the holder's individual and indexes, the second holder, the due
// collection and the nomination periods with their first values.

#include "common_step_fixture.h"

#include <kd/data/tables.h>

namespace kd::upgrade::common_testing {
namespace {

using dao::Date;
namespace hoTables = kd::data::tables;

// The order matters as well as the names: the list is also passed as the column list to rows(), so
// the expected text must spell the values in this sequence.
const std::vector<std::string> kHoSecondHolder{"BH_Title_1", "BH_Name_1", "BH_Dob_1",  "BH_Add1_1",
                                               "BH_Add2_1",  "BH_Add3_1", "BH_Add4_1", "BH_Relation_1"};

// Starts from the current layout and takes the named fields out one at a time through oldLayout,
// so an older table differs from today's only by what a test names. The description passed in is
// copied and stays unchanged.
dao::TableDesc hoWithout(const dao::TableDesc& d, const std::vector<std::string>& names)
{
    dao::TableDesc old = d;
    for (const std::string& n : names) old = oldLayout(old, {n});
    return old;
}

class HolderSteps : public UpgradeStepTest {};

// One starting state of BH_Holder. The expected result is the same for all the cases, so a case
// describes only what the old table has and lacks.
struct HoIndexCase {
    const char* what;
    bool withIndvSno;
    std::vector<std::string> lacking;  // holder indexes the old table lacks
};

class HolderIndexes : public UpgradeStepTest, public ::testing::WithParamInterface<HoIndexCase> {};

TEST_P(HolderIndexes, AddsTheIndividualAndTheHolderIndexesThatAreMissing)
{
    const HoIndexCase c = GetParam();
    dao::TableDesc old = c.withIndvSno ? hoTables::BH_Holder() : hoWithout(hoTables::BH_Holder(), {"Indv_Sno"});
    // Index names go in oldLayout's fourth argument, so the two empty lists before it have to
    // stay. An empty lacking list skips the loop and leaves the table with the indexes it had.
    for (const std::string& i : c.lacking) old = oldLayout(old, {}, {}, {i});
    make(files.pos, old, {{{"Schm_Idno", 4}, {"Scheme", std::uint8_t{5}}, {"BH_Srno", 1}, {"BH_Name", "Ram"}}});

    runTwiceSameAsOnce("modLic_Conv.AddHolderIndvSno", files.pos);

    EXPECT_TRUE(hasField(files.pos, "BH_Holder", "Indv_SNo")) << c.what;
    // The whole vector is compared, so an index too many or one in another position fails as
    // surely as a missing one.
    EXPECT_EQ(indexNames(files.pos, "BH_Holder"),
              (std::vector<std::string>{"O_BH_Idno_Sch", "O_BH_Name", "O_BH_SrNo", "O_Indv_SNo"}))
        << c.what;
    // The list of names cannot show what kind of index was made. In the last case O_BH_SrNo is
    // missing at the start, and the step must make it again as the primary one.
    EXPECT_TRUE(files.pos.tableDef("BH_Holder").index("O_BH_SrNo").primary()) << c.what;
    EXPECT_EQ(count(files.pos, "BH_Holder"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HolderIndexes,
                         ::testing::Values(HoIndexCase{"current", true, {}},
                                           HoIndexCase{"no individual's index", true, {"O_Indv_SNo"}},
                                           HoIndexCase{"no individual, no indexes", false,
                                                       {"O_BH_Name", "O_BH_SrNo"}}));

// The file is not given a BH_Holder table here. The step has to return without an error and
// without creating the table, hence the comparison of the whole picture.
TEST_F(HolderSteps, ASchemeFileWithoutHoldersIsLeftAlone)
{
    const std::string before = picture(files.pos);
    run("modLic_Conv.AddHolderIndvSno");
    EXPECT_EQ(picture(files.pos), before);
}

// A table can have only one primary index. With O_BH_Key already primary, the step cannot add
// O_BH_SrNo as primary, and the test expects that conflict to surface as an error instead of being
// passed over.
TEST_F(HolderSteps, AHolderTableWithAnotherPrimaryIndexFailsTheStep)
{
    dao::TableDesc old = oldLayout(hoTables::BH_Holder(), {}, {}, {"O_BH_SrNo"});
    old.indexes.push_back(dao::Idx("O_BH_Key", "Schm_Idno;Scheme;BH_Srno", true, true));
    make(files.pos, old);
    // A try block is used because the error number is checked too, which EXPECT_THROW alone would
    // not allow. ADD_FAILURE covers the path where nothing is thrown.
    try {
        run("modLic_Conv.AddHolderIndvSno");
        ADD_FAILURE() << "a second primary index was made";
    } catch (const dao::Error& e) {
        // 3283 is the DAO error for a primary key that already exists, so a failure for some other
        // reason does not pass the test.
        EXPECT_EQ(e.number(), 3283);
    }
    EXPECT_FALSE(files.pos.tableDef("BH_Holder").hasIndex("O_BH_SrNo"));
}

// A scheme file before the second holder, the due collection and the
// nomination period, without NscKvpAccount.
class HolderNomineeFields : public UpgradeStepTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the make calls below fill files.pos.
        UpgradeStepTest::SetUp();
        make(files.pos, hoWithout(hoTables::BH_Holder(), kHoSecondHolder),
             {{{"Schm_Idno", 4}, {"Scheme", std::uint8_t{5}}, {"BH_Srno", 1}, {"BH_Name", "Ram"}}});
        make(files.pos, hoWithout(hoTables::RD_Tran(), {"Due_Collection"}), {{{"RD_IdNo", 4}, {"Tran_Idno", 1}}});
        // These two rows are there to be lost: the first test expects the table to be empty once
        // Due_Collection has been added.
        make(files.pos, hoWithout(hoTables::TmpRD_Tran(), {"Due_Collection"}), {{{"RD_IdNo", 4}}, {{"RD_IdNo", 5}}});
        // Account number 4 is repeated under several schemes on purpose, so a date found by
        // Schm_Idno without regard to Scheme would show up in the wrong rows. Accounts 9 and 6 try
        // a missing RD account and one with a zero Pass_Date.
        make(files.pos, hoWithout(hoTables::Nominee(), {"Nomi_From", "Nomi_Upto"}),
             {{{"Scheme", std::uint8_t{5}}, {"Schm_Idno", 4}, {"Nomi_Sno", 1}},
              {{"Scheme", std::uint8_t{5}}, {"Schm_Idno", 9}, {"Nomi_Sno", 2}},
              {{"Scheme", std::uint8_t{5}}, {"Schm_Idno", 6}, {"Nomi_Sno", 3}},
              {{"Scheme", std::uint8_t{1}}, {"Schm_Idno", 4}, {"Nomi_Sno", 4}},
              {{"Scheme", std::uint8_t{11}}, {"Schm_Idno", 4}, {"Nomi_Sno", 5}},
              {{"Scheme", std::uint8_t{6}}, {"Schm_Idno", 4}, {"Nomi_Sno", 6}},
              {{"Scheme", std::uint8_t{8}}, {"Schm_Idno", 4}, {"Nomi_Sno", 7}}});
        make(files.pos, hoTables::RD_Main(),
             {{{"RD_IdNo", 4}, {"Pass_Date", Date::fromYmd(2005, 4, 2)}}, {{"RD_IdNo", 6}, {"Pass_Date", Date()}}});
        make(files.pos, hoTables::PPF_Main(), {{{"PPF_Idno", 4}, {"Pass_Date", Date::fromYmd(2003, 11, 20)}}});
        // Transaction 31 has a purchase row below and 32 has none, which gives one nomination with
        // a date to take and one without.
        make(files.pos, hoWithout(hoTables::NscKvpNomination(), {"Nomi_From", "Nomi_Upto"}),
             {{{"Trans_Sno", 31}}, {{"Trans_Sno", 32}}});
        make(files.pos, hoTables::NscKvpTransaction(), {{{"Trans_Sno", 31}, {"NK_Date", Date::fromYmd(2006, 1, 16)}}});
    }
};

TEST_F(HolderNomineeFields, EveryTableTheFileHasGetsItsFieldsAndTheirFirstValues)
{
    runTwiceSameAsOnce("DBCreate.AddHolderNomineeFields", files.pos);

    // The new fields do not stay Null in the existing row: the title becomes 1, the relation 0,
    // the birth date the zero date and the texts empty.
    EXPECT_EQ(rows(files.pos, "BH_Holder", kHoSecondHolder, "BH_Srno"),
              (std::vector<std::string>{"BH_Title_1=1 BH_Name_1= BH_Dob_1=zero BH_Add1_1= BH_Add2_1= BH_Add3_1= "
                                        "BH_Add4_1= BH_Relation_1=0"}));
    // The step covers NscKvpAccount as well, but a file without that table must not be given one.
    EXPECT_FALSE(files.pos.hasTable("NscKvpAccount"));
    EXPECT_EQ(rows(files.pos, "RD_Tran", {"Due_Collection"}, "Tran_Idno"), (std::vector<std::string>{"Due_Collection=0"}));
    EXPECT_EQ(count(files.pos, "TmpRD_Tran"), 0);
    EXPECT_TRUE(hasField(files.pos, "TmpRD_Tran", "Due_Collection"));
    // Nomi_From comes from the Pass_Date of the account's own scheme. Number 1 has scheme 5 and
    // account 4, so it takes 02/04/2005 from RD_Main; number 6 has scheme 6 and the same account
    // number, so it takes 20/11/2003 from PPF_Main. Nomi_Upto becomes the zero date only where an
    // account was found; otherwise both stay Null.
    EXPECT_EQ(rows(files.pos, "Nominee", {"Nomi_Sno", "Nomi_From", "Nomi_Upto"}, "Nomi_Sno"),
              (std::vector<std::string>{
                  "Nomi_Sno=1 Nomi_From=02/04/2005 Nomi_Upto=zero",
                  "Nomi_Sno=2 Nomi_From=Null Nomi_Upto=Null",  // no such RD account
                  "Nomi_Sno=3 Nomi_From=zero Nomi_Upto=zero",  // passed on the zero date
                  "Nomi_Sno=4 Nomi_From=Null Nomi_Upto=Null",  // SB
                  "Nomi_Sno=5 Nomi_From=Null Nomi_Upto=Null",  // SCSS
                  "Nomi_Sno=6 Nomi_From=20/11/2003 Nomi_Upto=zero",
                  "Nomi_Sno=7 Nomi_From=Null Nomi_Upto=Null",  // MIS, a file without MIS_Main
              }));
    // Here the date is the NK_Date of the transaction with the same Trans_Sno. Unlike in Nominee,
    // Nomi_Upto stays Null even when the date was found.
    EXPECT_EQ(rows(files.pos, "NscKvpNomination", {"Trans_Sno", "Nomi_From", "Nomi_Upto"}, "Trans_Sno"),
              (std::vector<std::string>{"Trans_Sno=31 Nomi_From=16/01/2006 Nomi_Upto=Null",
                                        "Trans_Sno=32 Nomi_From=Null Nomi_Upto=Null"}));
}

TEST_F(HolderNomineeFields, AHolderAndANominationAlreadyGivenKeepTheirValues)
{
    // The first run adds the fields, so the updates below have columns to write to and the later
    // runs meet a table that is already converted.
    run("DBCreate.AddHolderNomineeFields");
    files.pos.execute("UPDATE BH_Holder SET BH_Name_1 = 'Sita', BH_Title_1 = 2");
    files.pos.execute("UPDATE Nominee SET Nomi_From = ?, Nomi_Upto = ? WHERE Nomi_Sno = 1", dao::opt::None,
                      {Date::fromYmd(2010, 5, 1), Date::fromYmd(2012, 5, 1)});
    files.pos.addRow("TmpRD_Tran", {{"RD_IdNo", 4}, {"Due_Collection", dao::Currency::fromWhole(500)}});

    run("DBCreate.AddHolderNomineeFields");
    // The fill step is also run by itself. Nomination 1 matches RD account 4, so a fill that
    // ignored existing values would put 02/04/2005 over the 2010 date.
    run("DBCreate.FillNomineeDates");

    EXPECT_EQ(rows(files.pos, "BH_Holder", {"BH_Title_1", "BH_Name_1"}, "BH_Srno"),
              (std::vector<std::string>{"BH_Title_1=2 BH_Name_1=Sita"}));
    EXPECT_EQ(rows(files.pos, "Nominee", {"Nomi_From", "Nomi_Upto"}, "Nomi_Sno", "Nomi_Sno = 1"),
              (std::vector<std::string>{"Nomi_From=01/05/2010 Nomi_Upto=01/05/2012"}));
    // The table is emptied when Due_Collection is added, not at each run. This row was entered
    // after that and must survive.
    EXPECT_EQ(count(files.pos, "TmpRD_Tran"), 1);
}

// Uses the plain fixture, so NscKvpAccount is the only table made here. The step must get through
// without the holder, RD and nomination tables.
TEST_F(HolderSteps, TheNscKvpHoldersGetTheSecondHolderAndTheirPurchaseIndex)
{
    dao::TableDesc old = hoWithout(hoTables::NscKvpAccount(), kHoSecondHolder);
    // The index is taken out separately from the fields, so the test shows that the step restores
    // both.
    old = oldLayout(old, {}, {}, {"O_NKI_TRANS"});
    make(files.pos, old, {{{"Trans_Sno", 31}, {"NK_A1Name", "Ram"}}});

    runTwiceSameAsOnce("DBCreate.AddHolderNomineeFields", files.pos);

    EXPECT_TRUE(files.pos.tableDef("NscKvpAccount").hasIndex("O_NKI_TRANS"));
    EXPECT_EQ(rows(files.pos, "NscKvpAccount", {"BH_Title_1", "BH_Dob_1", "BH_Relation_1"}, "Trans_Sno"),
              (std::vector<std::string>{"BH_Title_1=1 BH_Dob_1=zero BH_Relation_1=0"}));
}

}  // namespace
}  // namespace kd::upgrade::common_testing
