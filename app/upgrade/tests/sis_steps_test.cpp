// The standing-instruction, SELF, Daily RD, SCSS and holiday steps on
// scheme files in older layouts.

#include "cert_steps_fixture.h"

namespace kd::upgrade::testing {
namespace {

namespace tables = data::tables;

class SisStepTest : public MiscStepTest {
protected:
    // The older layout kept the branch as BranchSno, a Long.
    static dao::TableDesc withBranchSno(const dao::TableDesc& desc)
    {
        // Agnt_Sno is left out too, so a table made from this does not match the current layout
        // even after the step; the test on it compares field names instead of calling
        // checkTable().
        dao::TableDesc old = without(desc, {"Agnt_Sno"});
        // The field is replaced where it stands rather than removed and added, which keeps the
        // place that the order check relies on.
        fieldOf(old, "Brnc_Sno") = dao::Fld("BranchSno", dao::DataType::Long);
        return old;
    }
};

TEST_F(SisStepTest, MissingTablesAreMadeAndPresentOnesKeepTheirRows)
{
    struct Case {
        const char* step;
        std::vector<std::string> tables;
    };
    const Case cases[] = {
        {"modLic_Conv.EnsureSelfTran", {"SELFTRAN"}},
        {"modLic_Conv.EnsureScssTables", {"SCSS_MAIN", "SCSS_Tran"}},
        {"modLic_Conv.EnsureHolidayTables", {"Hldy_Mast", "Hldy_Tran"}},
        {"modLic_Conv.EnsureSisTranChild", {"SISTRAN_CHILD"}},
        {"modLic_Conv.CreateSisTables", {"SISMaster", "SISTran"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // A new start for each step, so tables made by one case cannot pass for the work of the
        // next.
        reset();
        runTwiceAsOnce(c.step);
        for (const std::string& t : c.tables) {
            ASSERT_TRUE(pos.hasTable(t)) << t;
            EXPECT_TRUE(dao::checkTable(pos, *tables::find(t)).matches()) << t;
            // A row with Null in the table's last field is enough: were the table dropped and made
            // again, the row would be missing from the later dump.
            pos.execute("INSERT INTO " + t + " (" + pos.tableDef(t).fields().back().name() + ") VALUES (NULL)");
        }
        const std::string filled = dump(pos);
        // The count is taken after the filling, so the last check also fails on a step that
        // changes nothing but writes to the log.
        const long lines = logLineCount();
        run(c.step);
        EXPECT_EQ(dump(pos), filled);
        EXPECT_EQ(logLineCount(), lines);
    }
}

TEST_F(SisStepTest, ScssTablesPresentGetTheirIndexByAccount)
{
    // Both tables are there and just the index is missing, so the step cannot get it by creating
    // the table.
    dao::TableDesc old = tables::SCSS_Tran();
    old.indexes.clear();
    make(pos, tables::SCSS_MAIN());
    make(pos, old);
    run("modLic_Conv.EnsureScssTables");
    EXPECT_TRUE(pos.tableDef("SCSS_Tran").hasIndex("O_SCSS_TRAN_SCSSIDNO"));
}

TEST_F(SisStepTest, BranchSnoBecomesBrncSnoInItsPlaceAndTheWorkCopyGoes)
{
    make(pos, withBranchSno(tables::SISMaster()));
    make(pos, withBranchSno(tables::SISTran()));
    make(pos, tables::tmpSISMaster());
    add(pos, "SISMaster", {{"SISNo", 1}, {"SISCrDr", "CR"}, {"BranchSno", 7}, {"Amount", money("300")}});
    add(pos, "SISTran", {{"SISNo", 1}, {"BranchSno", 3}, {"DueDate", dmy("10/05/2012")}});

    runTwiceAsOnce("DBCreate.ConvertSisMaster");

    EXPECT_FALSE(pos.hasTable("tmpSISMaster"));
    for (const char* t : {"SISMaster", "SISTran"}) {
        EXPECT_FALSE(hasField(pos, t, "BranchSno")) << t;
        EXPECT_EQ(pos.tableDef(t).field("Brnc_Sno").type(), dao::DataType::Integer) << t;
        // In the place BranchSno held, as the current layout has it.
        std::vector<std::string> want;
        // The list is built from the old layout with one name changed, so a field added at the end
        // of the table would fail even with the right name and type.
        for (const dao::FieldDesc& f : withBranchSno(*tables::find(t)).fields)
            want.push_back(f.name == "BranchSno" ? "Brnc_Sno" : f.name);
        EXPECT_EQ(fieldNames(pos, t), want) << t;
    }
    EXPECT_EQ(rows(pos, "SELECT SISNo, SISCrDr, Brnc_Sno, Amount FROM SISMaster"),
              std::vector<std::string>{"1|CR|7|300"});
    EXPECT_EQ(rows(pos, "SELECT SISNo, Brnc_Sno, DueDate FROM SISTran"), std::vector<std::string>{"1|3|10/05/2012"});
    // In DAO's field list + marks an ascending field. The index has to be there after the branch
    // field was exchanged.
    EXPECT_EQ(pos.tableDef("SISMaster").index("O_SISNo_SCHMEME").fields(), "+SISNo;+Account_Type");
}

TEST_F(SisStepTest, BranchSnoBesideABrncSnoGivesItsValueAndGoes)
{
    dao::TableDesc old = tables::SISMaster();
    // The file has both fields, and the rows show which wins: in row 1 BranchSno 9 replaces 1; row
    // 2 has no BranchSno, so its 4 must stay and not be overwritten with Null.
    old.fields.push_back(dao::Fld("BranchSno", dao::DataType::Long));
    make(pos, old);
    add(pos, "SISMaster", {{"SISNo", 1}, {"Brnc_Sno", std::int16_t{1}}, {"BranchSno", 9}});
    add(pos, "SISMaster", {{"SISNo", 2}, {"Brnc_Sno", std::int16_t{4}}});

    runTwiceAsOnce("DBCreate.ConvertSisMaster");

    EXPECT_TRUE(dao::checkTable(pos, tables::SISMaster()).matches());
    EXPECT_EQ(rows(pos, "SELECT SISNo, Brnc_Sno FROM SISMaster ORDER BY SISNo"),
              (std::vector<std::string>{"1|9", "2|4"}));
}

TEST_F(SisStepTest, WithoutBranchSnoOnlyTheWorkCopyGoes)
{
    make(pos, tables::SISMaster());
    make(pos, tables::tmpSISMaster());
    add(pos, "SISMaster", {{"SISNo", 1}, {"Brnc_Sno", std::int16_t{2}}});
    run("DBCreate.ConvertSisMaster");
    EXPECT_FALSE(pos.hasTable("tmpSISMaster"));
    EXPECT_TRUE(dao::checkTable(pos, tables::SISMaster()).matches());
    EXPECT_EQ(rows(pos, "SELECT SISNo, Brnc_Sno FROM SISMaster"), std::vector<std::string>{"1|2"});
}

TEST_F(SisStepTest, DirectionCodesCrAndDrAreWrittenOutOthersStay)
{
    make(pos, tables::SISMaster());
    make(pos, tables::SISTran());
    // CR and DR are the codes to write out; DEPOSIT stands for a row already in the new form and
    // XX for a code the step does not know. Passing DEPOSIT through unchanged is also what lets
    // the step run twice.
    const char* codes[] = {"CR", "DR", "DEPOSIT", "XX"};
    int n = 0;
    for (const char* code : codes) {
        ++n;
        add(pos, "SISMaster", {{"SISNo", n}, {"SISCrDr", code}});
        add(pos, "SISTran", {{"SISNo", n}, {"SISCRDR", code}});
    }

    runTwiceAsOnce("modLic_Conv.RenameSisCrDr");

    const std::vector<std::string> want{"1|DEPOSIT", "2|WITHDRAWAL", "3|DEPOSIT", "4|XX"};
    EXPECT_EQ(rows(pos, "SELECT SISNo, SISCrDr FROM SISMaster ORDER BY SISNo"), want);
    EXPECT_EQ(rows(pos, "SELECT SISNo, SISCRDR FROM SISTran ORDER BY SISNo"), want);
}

TEST_F(SisStepTest, DirectionCodesNeedBothTables)
{
    // Without SISMaster the step throws instead of doing SISTran alone.
    make(pos, tables::SISTran());
    EXPECT_THROW(run("modLic_Conv.RenameSisCrDr"), StepError);
}

TEST_F(SisStepTest, ConfirmationsFollowTheSettledMisDuesAndManualOnesStay)
{
    make(pos, without(tables::SISTran(), {"Confirmation"}));
    struct Due {
        int sis;
        int type;  // 5 RD, 8 MIS, 1 SB, 10 SELF
        const char* due;
        bool deposited;
        const char* confirmation;  // after the step
    };
    // RD and MIS dues come out confirmed whether deposited or not. SB and SELF dues need a
    // deposited MIS due of the same instruction and day: the SELF due of 10/07/2012 has one, the
    // SB due of 10/06/2012 has a MIS due that is not deposited, and instruction 2 has none.
    const Due dues[] = {
        {1, 5, "10/05/2012", false, "CONFIRMED"},
        {1, 8, "10/05/2012", true, "CONFIRMED"},
        {1, 1, "10/05/2012", false, "CONFIRMED"},  // same instruction, same day as a settled MIS due
        {1, 10, "10/05/2012", false, "CONFIRMED"},
        {1, 8, "10/06/2012", false, "CONFIRMED"},
        {1, 1, "10/06/2012", false, "UNCONFIRMED"},  // its MIS due is not settled
        {2, 1, "10/05/2012", false, "UNCONFIRMED"},  // another instruction
        {1, 8, "10/07/2012", true, "CONFIRMED"},
        {1, 10, "10/07/2012", false, "CONFIRMED"},
    };
    // No SNo is given: the table numbers the rows in the order they are added, so dues[0] is SNo
    // 1, and the checks and updates below rely on that.
    for (const Due& d : dues)
        add(pos, "SISTran", {{"SISNo", d.sis},
                             {"Account_Type", static_cast<std::uint8_t>(d.type)},
                             {"DueDate", dmy(d.due)},
                             {"IsDeposited", d.deposited}});

    runTwiceAsOnce("modLic_Conv.AddSisConfirmation");

    std::vector<std::string> want;
    for (const Due& d : dues) want.push_back(d.confirmation);
    EXPECT_EQ(rows(pos, "SELECT Confirmation FROM SISTran ORDER BY SNo"), want);

    // Confirmations set by hand since, and a due added without one.
    pos.execute("UPDATE SISTran SET Confirmation = 'CONFIRMED' WHERE SNo = 6");
    // SNo 1 is an RD due, which the rule would confirm again, so it shows that a value once there
    // is not worked out anew.
    pos.execute("UPDATE SISTran SET Confirmation = 'UNCONFIRMED' WHERE SNo = 1");
    // Instruction 3 has no MIS due, though one of another instruction is settled on that day, so
    // the new row must be filled with UNCONFIRMED.
    add(pos, "SISTran", {{"SISNo", 3}, {"Account_Type", std::uint8_t{1}}, {"DueDate", dmy("10/05/2012")}});
    run("modLic_Conv.AddSisConfirmation");
    want[5] = "CONFIRMED";
    want[0] = "UNCONFIRMED";
    want.push_back("UNCONFIRMED");
    EXPECT_EQ(rows(pos, "SELECT Confirmation FROM SISTran ORDER BY SNo"), want);
}

TEST_F(SisStepTest, ForcedOpeningBalanceStartsAtTheStartDateAndAnEnteredOneStays)
{
    make(pos, without(tables::DlyRD_Main(), {"ForceOB_Date", "ForceOB_Amt"}));
    add(pos, "DlyRD_Main", {{"DlyRD_IdNo", 1}, {"Start_Date", dmy("01/04/2010")}});

    runTwiceAsOnce("DBCreate.AddDlyRdForceOB");

    EXPECT_EQ(rows(pos, "SELECT ForceOB_Date, ForceOB_Amt FROM DlyRD_Main"), std::vector<std::string>{"01/04/2010|0"});
    pos.execute("UPDATE DlyRD_Main SET ForceOB_Date = ?, ForceOB_Amt = ?", dao::opt::None,
                {dmy("15/06/2011"), money("250")});
    // The fields are there now, so the step must not fill them: doing so would bring back
    // 01/04/2010 and 0.
    run("DBCreate.AddDlyRdForceOB");
    EXPECT_EQ(rows(pos, "SELECT ForceOB_Date, ForceOB_Amt FROM DlyRD_Main"),
              std::vector<std::string>{"15/06/2011|250"});
}

TEST_F(SisStepTest, DailyRdAccountNumbersAreAddedBlankAndKeptWhereGiven)
{
    struct Case {
        const char* step;
        bool temp;              // the file has DlyRD_Temp
        bool numbered;          // UserDef_AccNo there already, holding a number
        const char* forceAfter;  // ForceOB_Date|ForceOB_Amt afterwards, "-" when missing
    };
    // The two modules have a step of the same name. The DBCreate one leaves the ForceOB fields
    // missing; the modLic_Conv one also adds them, without values (~|~), unlike AddDlyRdForceOB,
    // which fills them from Start_Date.
    const Case cases[] = {
        {"DBCreate.AddDlyRdUserAccNo", true, false, "-"},
        {"DBCreate.AddDlyRdUserAccNo", true, true, "-"},
        {"modLic_Conv.AddDlyRdUserAccNo", true, false, "~|~"},
        {"modLic_Conv.AddDlyRdUserAccNo", true, true, "~|~"},
        {"modLic_Conv.AddDlyRdUserAccNo", false, false, "~|~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + (c.temp ? " temp" : "") + (c.numbered ? " numbered" : ""));
        reset();
        std::initializer_list<const char*> gone = {"ForceOB_Date", "ForceOB_Amt"};
        make(pos, c.numbered ? without(tables::DlyRD_Main(), gone)
                             : without(tables::DlyRD_Main(), {"ForceOB_Date", "ForceOB_Amt", "UserDef_AccNo"}));
        add(pos, "DlyRD_Main", {{"DlyRD_IdNo", 1}, {"Start_Date", dmy("01/04/2010")}});
        if (c.numbered) pos.execute("UPDATE DlyRD_Main SET UserDef_AccNo = 'D-101'");
        if (c.temp) {
            make(pos, without(tables::DlyRD_Temp(), {"UserDef_AccNo"}));
            add(pos, "DlyRD_Temp", {{"DlyRD_IdNo", 1}});
        }

        runTwiceAsOnce(c.step);

        // A blank account number is an empty string, not the ~ that stands for a missing value in
        // the ForceOB fields.
        EXPECT_EQ(rows(pos, "SELECT UserDef_AccNo FROM DlyRD_Main"),
                  std::vector<std::string>{c.numbered ? "D-101" : ""});
        if (c.temp) {
            EXPECT_EQ(rows(pos, "SELECT UserDef_AccNo FROM DlyRD_Temp"), std::vector<std::string>{""});
        }
        // The last case has no DlyRD_Temp, and the step must not make one.
        EXPECT_FALSE(pos.hasTable("DlyRD_Temp") && !c.temp);
        const std::string force = hasField(pos, "DlyRD_Main", "ForceOB_Date")
                                      ? rows(pos, "SELECT ForceOB_Date, ForceOB_Amt FROM DlyRD_Main")[0]
                                      : "-";
        EXPECT_EQ(force, c.forceAfter);
    }
}

}  // namespace
}  // namespace kd::upgrade::testing
