// The RD and PPF steps under the names the ladder calls them by, each of
// them run twice on an older file leaving what one run leaves.

#include "rd_fixture.h"

#include <kd/data/tables.h>

namespace kd::upgrade::rdtest {
namespace {

using dao::Null;

// Order and repeats are kept, so comparing the result with a literal list checks the sequence of
// the steps as well as their names.
std::vector<std::string> rdNames(std::span<const NamedStep> steps) {
    std::vector<std::string> out;
    for (const NamedStep& s : steps) out.push_back(s.name);
    return out;
}

TEST(RdStepNames, AreTheRoutinesTheLadderCalls) {
    EXPECT_EQ(
        rdNames(rdSteps()),
        (std::vector<std::string>{
            "DBCreate.ConvertRdMainTable", "DBCreate.ConvertRdTranTable", "DBCreate.ConvertRdTranAslass",
            "DBCreate.AddRdIAcntNo", "DBCreate.AddRdIAcntNoNew", "modLic_Conv.ConvertRdIAcntNoLong",
            "modLic_Conv.ConvertRdIndvSno", "modLic_Conv.AddRdDltFields", "modLic_Conv.AddRdMainScheduleNo",
            "modLic_Conv.AddRdTranScheduleNo", "modLic_Conv.AddRdDishonourFields",
            "modLic_Conv.AddRdChqRecDate", "DBCreate.AddRdTotalChequeAmount", "DBCreate.IndexRdMainAcntCard",
            "modLic_Conv.AddAslassMonthSrNo", "modLic_Conv.AddAslassGrpSrNo",
            "modLic_Conv.AddAslassPrintTranType"}));
    EXPECT_EQ(rdNames(ppfSteps()),
              (std::vector<std::string>{"DBCreate.DeletePPFOrphans", "DBCreate.ConvertPPFMainTable",
                                        "DBCreate.ConvertPPFTranTable", "modLic_Conv.IndexPPFAcntNo",
                                        "modLic_Conv.AddPPFDishonourFields", "DBCreate.AddPPFPenaltyAmt1",
                                        "DBCreate.AddPPFFrozenFields", "DBCreate.RecalcPPFMatDates"}));
}

// The parameter is a step's name, as run() takes it. The plain TEST_F on this class has no
// parameter, so makeOldFile() must not call GetParam().
class RdTwice : public RdStepTest, public ::testing::WithParamInterface<std::string> {
protected:
    // One file in older layouts with something for every step to change.
    void makeOldFile() {
        dao::TableDesc main = rdOldMain();
        // Rows are given by position, so the field's place matters: after six fields, iAcnt_No
        // takes the seventh value of each row below.
        main.fields.insert(main.fields.begin() + 6, Fld("iAcnt_No", T::Long));
        // The second account's number, 98765432101, is above 2147483647, the most a Long holds, so
        // its iAcnt_No starts as Null while the first has 1234 already.
        make(main, {{1, dao::Variant(std::int16_t{1}), dao::Variant(std::int16_t{1}), 1, "C1", "1234", 1234,
                     rdDate(1, 4, 2005), rdDate(15, 4, 2005), 100, dao::Variant(std::uint8_t{1})},
                    {1, dao::Variant(std::int16_t{2}), dao::Variant(std::int16_t{1}), 2, "C2", "98765432101",
                     Null, rdDate(1, 5, 2005), Null, 50, dao::Variant(std::uint8_t{0})}});
        // Rows 1 and 2 belong to different accounts but share cheque 55 of 20/04/2005, which gives
        // a total across accounts: 200 + 75 = 275. Row 3 has neither cheque number nor cheque
        // date, for the case without a total.
        make(rdOldTran(), {{1, 1, rdDate(20, 4, 2005), rdMoney(200), dao::Variant(std::uint8_t{1}), Null,
                            "55", rdDate(20, 4, 2005), "x", 1},
                           {2, 2, rdDate(20, 4, 2005), rdMoney(75), dao::Variant(std::uint8_t{1}), Null, "55",
                            rdDate(20, 4, 2005), "x", 1},
                           {1, 3, rdDate(20, 6, 2005), rdMoney(100), dao::Variant(std::uint8_t{2}), Null,
                            Null, Null, "x"}});
        make({"RD_Aslass_Grp",
              {Fld("Form_Grp", T::Long), Fld("Depo_Date", T::Date), Fld("TDS_RATE", T::Currency)},
              {Idx("O_ASLASS_GRP", "Form_Grp", false, false)}},
             {{1, rdDate(20, 4, 2005)}});
        make({"TempAslassPrint1", {Fld("Tran_IdNo", T::Long)}, {}}, {{1}, {3}});
        make({"MIS_Main", {Fld("MIS_IdNo", T::Long), Text("Acnt_No", 12)}, {}}, {{1, "M1"}});
        make({"Aslass", {Fld("Form_Grp", T::Long)}, {}}, {{1}});
        // Account 1 was opened on 01/05/2001 but carries 15/06/2016 as its maturity, a date for
        // the recalculation to change. Account 2 has no row in the transactions made next, so it
        // is the orphan.
        make(ppfOldMain(), {{1, 1, 101, "P1", rdDate(1, 5, 2001), rdDate(15, 6, 2016)},
                            {2, 1, 102, "P2", rdDate(1, 5, 2002), rdDate(1, 5, 2017)}});
        make(ppfOldTran(), {{1, rdDate(1, 5, 2001), rdMoney(500), dao::Variant(std::uint8_t{1}), 1}});
        make(ppfOldFinYr(), {{1, 1, rdDate(1, 4, 2001), Null, Null, dao::Variant(50.5f)},
                             {2, 2, rdDate(1, 4, 2002), Null, Null, dao::Variant(20.0f)}});
        for (const char* t : {"Branch_Tran", "BH_Holder", "Nominee"})
            make(ppfShared(t), {{dao::Variant(std::uint8_t{6}), 2, "n"}});
    }
};

TEST_P(RdTwice, RunTwiceTheStepLeavesWhatOneRunLeaves) {
    makeOldFile();
    const std::string before = fileText();
    run(GetParam());
    const std::string once = fileText();
    run(GetParam());
    EXPECT_EQ(fileText(), once);
    // Every step finds something to do in this file.
    EXPECT_NE(once, before);
}

// The names come from the step tables themselves, so a step added there is run by both
// parameterised suites without a change here.
std::vector<std::string> rdAllNames() {
    std::vector<std::string> out = rdNames(rdSteps());
    for (const std::string& n : rdNames(ppfSteps())) out.push_back(n);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Steps, RdTwice, ::testing::ValuesIn(rdAllNames()), [](const auto& info) {
    std::string n = info.param;
    // GoogleTest allows only letters, digits and underscores in a parameter's name, so the dot
    // goes: DBCreate.AddRdIAcntNo becomes DBCreateAddRdIAcntNo. The module's name stays in front,
    // which keeps equal routine names of two modules apart.
    std::erase(n, '.');
    return n;
});

// A file of 1.0.41 takes every RD and PPF step of ladder rows 6 to 58, in
// their order (two of them twice), and ends in the current layouts.
TEST_F(RdTwice, AnOldFileThroughTheStepsInTheLaddersOrderEndsInTheCurrentLayout) {
    makeOldFile();
    // makeOldFile() made this table in another old layout. It is replaced by the current one less
    // what the steps below are to supply, with Pnlt_Amt as a Single holding 50.
    pos.deleteTableDef("PPF_FinYr");
    dao::TableDesc year = data::tables::PPF_FinYr();
    // These edits go by position: the two dropped fields must be the last of the current layout
    // and Pnlt_Amt its twelfth. A field added to PPF_FinYr at the end or before Pnlt_Amt means
    // changing them.
    year.fields.pop_back();            // Forzen_LoanBal
    year.fields.pop_back();            // Is_ForzenCB
    year.fields[11].type = T::Single;  // Pnlt_Amt
    make(year);
    pos.addRow("PPF_FinYr", {{"PPF_Idno", 1}, {"Pnlt_Amt", dao::Variant(50.0f)}});

    // AddRdIAcntNoNew, AddRdMainScheduleNo and AddRdTranScheduleNo are not in this run; the
    // parameterised test above takes them one by one.
    for (const char* step : {"DBCreate.DeletePPFOrphans",
                             "DBCreate.ConvertRdMainTable",
                             "DBCreate.ConvertRdTranTable",
                             "DBCreate.ConvertPPFMainTable",
                             "DBCreate.ConvertRdTranAslass",
                             "DBCreate.ConvertPPFTranTable",
                             "DBCreate.IndexRdMainAcntCard",
                             "DBCreate.AddPPFPenaltyAmt1",
                             "DBCreate.AddRdIAcntNo",
                             "DBCreate.RecalcPPFMatDates",
                             "DBCreate.AddPPFFrozenFields",
                             "DBCreate.AddRdTotalChequeAmount",
                             "modLic_Conv.AddAslassGrpSrNo",
                             "modLic_Conv.AddAslassGrpSrNo",
                             "modLic_Conv.AddRdChqRecDate",
                             "modLic_Conv.IndexPPFAcntNo",
                             "modLic_Conv.AddRdDishonourFields",
                             "modLic_Conv.AddRdDishonourFields",
                             "modLic_Conv.AddPPFDishonourFields",
                             "modLic_Conv.AddAslassPrintTranType",
                             "modLic_Conv.AddRdDltFields",
                             "modLic_Conv.ConvertRdIndvSno",
                             "modLic_Conv.AddAslassMonthSrNo",
                             "modLic_Conv.ConvertRdIAcntNoLong"})
        run(step);

    for (const dao::TableDesc* d :
         {&data::tables::RD_Main(), &data::tables::RD_Tran(), &data::tables::RD_Aslass_Grp(),
          &data::tables::PPF_Main(), &data::tables::PPF_Tran(), &data::tables::PPF_FinYr()}) {
        const dao::TableCheck c = dao::checkTable(pos, *d);
        EXPECT_TRUE(c.matches()) << d->name << ": " << (c.differences.empty() ? "" : c.differences.front());
    }
    // The second value does not fit a Long and began as Null, so it shows both that the field was
    // widened and that it was filled from Acnt_No.
    EXPECT_EQ(column("RD_Main", "iAcnt_No", "RD_IdNo"), (std::vector<std::string>{"1234", "98765432101"}));
    EXPECT_EQ(column("RD_Main", "DLT_Calc", "RD_IdNo"),
              (std::vector<std::string>{"20/04/2005", "20/04/2005"}));
    // Account 1 pays 100 a month from April 2005: 200 covers 042005 and 052005, and the next 100
    // covers 062005. Account 2 pays 50 from May 2005, so 75 covers May and part of June, giving
    // 052005-062005.
    EXPECT_EQ(column("RD_Tran", "For_Mnth", "Tran_Idno"),
              (std::vector<std::string>{"042005-052005", "052005-062005", "062005"}));
    EXPECT_EQ(column("RD_Tran", "TotalChequeAmount", "Tran_Idno"),
              (std::vector<std::string>{"275", "275", "Null"}));
    // One value, not two, since account 2 is gone. Account 1 was opened in the financial year
    // ending 31/03/2002, and fifteen years on from that is 31/03/2017.
    EXPECT_EQ(column("PPF_Main", "Mat_Date", "PPF_Idno"), std::vector<std::string>{"31/03/2017"});
    EXPECT_EQ(column("PPF_FinYr", "Pnlt_Amt", "PPF_Idno"), std::vector<std::string>{"50"});
    EXPECT_EQ(column("RD_Aslass_Grp", "Form_Grp_SrNo", "Form_Grp"), std::vector<std::string>{"1"});
    EXPECT_EQ(column("RD_Tran", "OldTran_Amt", "Tran_Idno"), (std::vector<std::string>{"0", "0", "0"}));
}

// A file made by this program: nothing to bring forward.
class RdCurrent : public RdStepTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RdCurrent, OnAFileOfTheCurrentLayoutTheStepChangesNothing) {
    for (const dao::TableDesc* d : data::tables::schemeFileTables()) dao::createTable(pos, *d);
    pos.addRow(
        "RD_Main",
        {{"RD_IdNo", 1}, {"Acnt_No", "1234"}, {"iAcnt_No", 1234.0}, {"DLT_ByUser", rdDate(1, 2, 2020)}});
    pos.addRow("PPF_Main", {{"PPF_Idno", 1}, {"Mat_Date", rdDate(31, 3, 2030)}});
    pos.addRow("PPF_Tran", {{"PPF_Idno", 1}, {"Tran_Idno", 1}, {"Tran_Amt", rdMoney(500)}});
    pos.addRow("PPF_FinYr",
               {{"PPF_Idno", 1}, {"Tran_Idno", 1}, {"Pnlt_Amt", dao::Variant(std::int16_t{50})}});
    // The serial is 3, not the 1 that the ladder test gets for a lone group, so a step that
    // numbered the groups afresh would change the text.
    pos.addRow("RD_Aslass_Grp", {{"Form_Grp", 1}, {"Form_Grp_SrNo", dao::Variant(std::uint8_t{3})}});
    const std::string before = fileText();
    run(GetParam());
    EXPECT_EQ(fileText(), before);
}

INSTANTIATE_TEST_SUITE_P(Steps, RdCurrent, ::testing::ValuesIn(rdAllNames()), [](const auto& info) {
    std::string n = info.param;
    std::erase(n, '.');
    return n;
});

}  // namespace
}  // namespace kd::upgrade::rdtest
