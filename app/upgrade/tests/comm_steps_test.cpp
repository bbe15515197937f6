// The commission, narration, nominee-guardian and bank steps on scheme and
// common files in older layouts.

#include "cert_steps_fixture.h"

namespace kd::upgrade::testing {
namespace {

namespace tables = data::tables;
using T = dao::DataType;

// Lays out tables of the scheme file pos or the common file in an older form, by taking fields out
// of the current descriptions or altering them, then runs a step by its name and reads the rows
// back. Rows are compared as text with | between the columns and ~ for null, which keeps a null
// apart from 0 and from an empty text. Tests that loop over cases call reset first, so that each
// case makes its tables afresh. Most steps run through runTwiceAsOnce and must therefore bear
// repetition.
class CommStepTest : public MiscStepTest {};

TEST_F(CommStepTest, NewAccountCountBecomesLongInItsPlaceValuesKept)
{
    struct Case {
        const char* name;
        T was;
    };
    // The last case starts from the finished type: the step must then leave the values alone.
    const Case cases[] = {{"16-bit", T::Integer}, {"single", T::Single}, {"already long", T::Long}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        dao::TableDesc old = tables::Incv_Smry();
        fieldOf(old, "New_Acnt").type = c.was;
        make(pos, old);
        add(pos, "Incv_Smry", {{"Incv_Idno", 1}, {"New_Acnt", 12}, {"Depo_Amt", money("4500")}});
        // Leaves New_Acnt and Depo_Amt null. The change of type must carry the null over and not
        // turn it into 0, hence 2|~|~ below.
        add(pos, "Incv_Smry", {{"Incv_Idno", 2}});

        runTwiceAsOnce("modLic_Conv.ConvertIncvNewAcnt");

        // Compares with the whole description, so a leftover helper field or a wrong type would
        // show here.
        EXPECT_TRUE(dao::checkTable(pos, tables::Incv_Smry()).matches());
        EXPECT_EQ(rows(pos, "SELECT Incv_Idno, New_Acnt, Depo_Amt FROM Incv_Smry ORDER BY Incv_Idno"),
                  (std::vector<std::string>{"1|12|4500", "2|~|~"}));
    }
}

TEST_F(CommStepTest, NewAccountCountLeftInTheCopyOfACutOffConversionComesBack)
{
    dao::TableDesc old = without(tables::Incv_Smry(), {"New_Acnt"});
    // The state between dropping the old field and giving its copy the final name: New_Acnt is
    // gone and New_Acnt_New holds the only values. A step that just added an empty New_Acnt would
    // lose the 30.
    old.fields.push_back(dao::Fld("New_Acnt_New", T::Long));
    make(pos, old);
    add(pos, "Incv_Smry", {{"Incv_Idno", 1}, {"New_Acnt_New", 30}});

    runTwiceAsOnce("modLic_Conv.ConvertIncvNewAcnt");

    EXPECT_FALSE(hasField(pos, "Incv_Smry", "New_Acnt_New"));
    EXPECT_EQ(rows(pos, "SELECT Incv_Idno, New_Acnt FROM Incv_Smry"), std::vector<std::string>{"1|30"});
}

TEST_F(CommStepTest, SummariesGetBranchAndDurationWithoutValues)
{
    make(pos, without(tables::Comm_Smry(), {"Brnc_Sno", "Duration"}));
    make(pos, without(tables::Incv_Smry(), {"Brnc_Sno"}));
    add(pos, "Comm_Smry", {{"Comm_Idno", 1}});
    add(pos, "Incv_Smry", {{"Incv_Idno", 1}});

    // One step serves both summary tables, whereas the duration goes to Comm_Smry alone.
    runTwiceAsOnce("DBCreate.AddCommBrncSno");
    runTwiceAsOnce("DBCreate.AddCommDuration");

    EXPECT_EQ(pos.tableDef("Comm_Smry").field("Brnc_Sno").type(), T::Long);
    EXPECT_EQ(pos.tableDef("Incv_Smry").field("Brnc_Sno").type(), T::Long);
    EXPECT_EQ(pos.tableDef("Comm_Smry").field("Duration").type(), T::Byte);
    // Null and not 0 is expected here, unlike the Bank_Sno fields further down, which are filled
    // with 0.
    EXPECT_EQ(rows(pos, "SELECT Comm_Idno, Brnc_Sno, Duration FROM Comm_Smry"), std::vector<std::string>{"1|~|~"});
}

TEST_F(CommStepTest, CashFlowKeepsItsRowsWhetherOrNotItHadTheAgency)
{
    struct Case {
        const char* name;
        bool hadAgency;
        const char* after;
    };
    const Case cases[] = {{"agency added", false, "~|5|700"}, {"agency there", true, "3|5|700"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        make(pos, c.hadAgency ? tables::Cash_Flow() : without(tables::Cash_Flow(), {"Agnt_Sno"}));
        std::vector<std::pair<std::string, dao::Variant>> row{{"Scheme", std::uint8_t{5}},
                                                              {"InFlow_Amt", money("700")}};
        // The agency can be given only where the field exists; the insert would otherwise name a
        // field the table lacks.
        if (c.hadAgency) row.emplace_back("Agnt_Sno", 3);
        add(pos, "Cash_Flow", row);

        runTwiceAsOnce("DBCreate.ResetCashFlow");

        // Despite the step's name no row may be cleared. An agency field that had to be added
        // reads null, giving ~|5|700, and one that was there keeps its 3.
        EXPECT_EQ(rows(pos, "SELECT Agnt_Sno, Scheme, InFlow_Amt FROM Cash_Flow"), std::vector<std::string>{c.after});
    }
}

TEST_F(CommStepTest, CashFlowMissingIsMade)
{
    // Nothing is made beforehand, so the step has to create the table from the description instead
    // of failing on its absence.
    run("DBCreate.ResetCashFlow");
    EXPECT_TRUE(dao::checkTable(pos, tables::Cash_Flow()).matches());
}

TEST_F(CommStepTest, NarrationsAreAddedWhereMissingWithoutSecondCopies)
{
    make(pos, without(tables::RD_Main(), {"RD_NARRATION"}));
    make(pos, without(tables::NscKvpTransaction(), {"NscKvp_NARRATION"}));
    // Field names are the same in any letter case, so ppf_narration already counts as the
    // narration field. A step comparing exact spelling would try to add it again.
    dao::TableDesc ppf = without(tables::PPF_Main(), {"PPF_NARRATION"});
    ppf.fields.push_back(dao::Text("ppf_narration", 255));  // present in other letter case
    make(pos, ppf);
    make(pos, without(tables::FD_Main(), {"FD_NARRATION"}));
    make(pos, without(tables::MIS_Main(), {"MIS_NARRATION"}));
    // No SCSS_MAIN in this file.

    runTwiceAsOnce("modLic_Conv.AddNarrationFields");

    const std::pair<const char*, const char*> added[] = {{"RD_Main", "RD_NARRATION"},
                                                         {"NscKvpTransaction", "NscKvp_NARRATION"},
                                                         {"FD_Main", "FD_NARRATION"},
                                                         {"MIS_Main", "MIS_NARRATION"}};
    for (const auto& [table, field] : added) {
        // Stops the test here, because the next line looks the field up and needs it to exist.
        ASSERT_TRUE(hasField(pos, table, field)) << table;
        EXPECT_EQ(pos.tableDef(table).field(field).size(), 255) << table;
    }
    const auto names = fieldNames(pos, "PPF_Main");
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return dao::iequals(n, "PPF_NARRATION"); }), 1);
    EXPECT_FALSE(pos.hasTable("SCSS_MAIN"));
}

TEST_F(CommStepTest, SavedSuggestionsAreCarriedIntoTheCurrentLayout)
{
    dao::TableDesc old = without(tables::Suggestive_Plan(), {"Proposed_Date"});
    // A second difference beside the missing date: matches() below also requires the field to be
    // back at its described size.
    fieldOf(old, "Customer_Name").size = 50;
    make(pos, old);
    add(pos, "Suggestive_Plan", {{"Agnt_Sno", 3}, {"Suggestion_SNo", 1}, {"Customer_Name", "Meera Joshi"},
                                 {"Proposed_Amount", money("25000")}});
    add(pos, "Suggestive_Plan", {{"Agnt_Sno", 3}, {"Suggestion_SNo", 2}, {"Customer_Name", "Anil Rao"}});

    runTwiceAsOnce("DBCreate.RecreateSuggestivePlan");

    EXPECT_TRUE(dao::checkTable(pos, tables::Suggestive_Plan()).matches());
    // The carried rows have no value for the new Proposed_Date, so it is null in both; the amount
    // never entered in row 2 stays null too.
    EXPECT_EQ(rows(pos, "SELECT Suggestion_SNo, Customer_Name, Proposed_Amount, Proposed_Date FROM Suggestive_Plan "
                        "ORDER BY Suggestion_SNo"),
              (std::vector<std::string>{"1|Meera Joshi|25000|~", "2|Anil Rao|~|~"}));
}

TEST_F(CommStepTest, SuggestionTableMissingIsMade)
{
    run("DBCreate.RecreateSuggestivePlan");
    EXPECT_TRUE(dao::checkTable(pos, tables::Suggestive_Plan()).matches());
}

TEST_F(CommStepTest, GuardianFieldsAreAddedFilledAndAGuardianEnteredStays)
{
    // The two tables differ on purpose: this one lacks all seven guardian fields, the next has
    // NG_Name already. The step must therefore decide field by field and not take NG_Name as a
    // sign that the rest are there.
    make(pos, without(tables::Nominee(), {"NG_Name", "NG_Relation", "NG_Add1", "NG_Add2", "NG_Add3", "NG_Add4",
                                          "NG_Title"}));
    // This one has the name already, nothing else of the guardian.
    make(pos, without(tables::NscKvpNomination(),
                      {"NG_Relation", "NG_Add1", "NG_Add2", "NG_Add3", "NG_Add4", "NG_Title"}));
    add(pos, "Nominee", {{"Scheme", std::uint8_t{5}}, {"Schm_Idno", 8}});
    add(pos, "NscKvpNomination", {{"Trans_Sno", 4}, {"NG_Name", "Ravi Kumar"}});

    runTwiceAsOnce("DBCreate.AddNomineeGuardianFields");

    const std::string select = "SELECT NG_Name, NG_Relation, NG_Add1, NG_Add2, NG_Add3, NG_Add4, NG_Title";
    // Read in the order of the select, the result is an empty name, 0 for the relation, four empty
    // address lines and 5 for the title. None is null, which would show as ~. In the second table
    // only the name differs, because the one entered is not overwritten.
    EXPECT_EQ(rows(pos, select + " FROM Nominee"), std::vector<std::string>{"|0|||||5"});
    EXPECT_EQ(rows(pos, select + " FROM NscKvpNomination"), std::vector<std::string>{"Ravi Kumar|0|||||5"});
}

TEST_F(CommStepTest, BankOfPaymentIsAddedToEachTableThatLacksIt)
{
    make(pos, tables::FD_Main());  // re-made by its conversion: it has the field
    make(pos, without(tables::MIS_Main(), {"Bank_Sno"}));
    make(pos, without(tables::NscKvpTransaction(), {"Bank_Sno"}));
    make(pos, without(tables::PPF_Tran(), {"Bank_Sno"}));
    make(pos, without(tables::RD_Tran(), {"Bank_Sno"}));
    // No SB_Tran in this file.
    add(pos, "FD_Main", {{"FD_IdNo", 1}, {"Bank_Sno", 4}});
    add(pos, "MIS_Main", {{"MIS_IdNo", 1}});
    add(pos, "NscKvpTransaction", {{"Trans_Sno", 1}});
    add(pos, "PPF_Tran", {{"PPF_Idno", 1}});
    add(pos, "RD_Tran", {{"RD_Idno", 1}});

    runTwiceAsOnce("DBCreate.AddBankSnoFields");

    // The field was there from the start, so its 4 must survive; filling every table with 0
    // without looking would wipe it.
    EXPECT_EQ(rows(pos, "SELECT Bank_Sno FROM FD_Main"), std::vector<std::string>{"4"});
    for (const char* t : {"MIS_Main", "NscKvpTransaction", "PPF_Tran", "RD_Tran"}) {
        EXPECT_EQ(pos.tableDef(t).field("Bank_Sno").type(), T::Long) << t;
        // Existing rows get 0 when the field is added.
        EXPECT_EQ(rows(pos, std::string("SELECT Bank_Sno FROM ") + t), std::vector<std::string>{"0"}) << t;
    }
    // A table the file does not have is passed over, neither created nor treated as a failure.
    EXPECT_FALSE(pos.hasTable("SB_Tran"));
}

TEST_F(CommStepTest, OnlyBranchesWithoutATypeGetTypeZero)
{
    make(common, tables::BranchMaster());
    add(common, "BranchMaster", {{"Brnc_Sno", std::int16_t{1}}, {"Brnc_Name", "Adarsh Nagar"}});
    add(common, "BranchMaster", {{"Brnc_Sno", std::int16_t{2}}, {"Brnc_Name", "GPO"}, {"BR_TYPE", std::int16_t{1}}});

    runTwiceAsOnce("DBCreate.SetBranchType");

    // Branch 1 was inserted without BR_TYPE and goes from null to 0; branch 2 keeps its 1.
    EXPECT_EQ(rows(common, "SELECT Brnc_Sno, BR_TYPE FROM BranchMaster ORDER BY Brnc_Sno"),
              (std::vector<std::string>{"1|0", "2|1"}));
}

}  // namespace
}  // namespace kd::upgrade::testing
