// The RD steps on scheme files in older layouts.

#include "rd_fixture.h"

#include <kd/data/tables.h>

namespace kd::upgrade::rdtest {
namespace {

namespace tbl = data::tables;
using dao::Null;

class RdSteps : public RdStepTest {
protected:
    void makeOldMainRows() {
        make(
            rdOldMain(),
            {
                {rdMoney(0), dao::Variant(std::int16_t{11}), dao::Variant(std::int16_t{1}), 1, "RD-1",
                 "020012345678", rdDate(1, 4, 2005), rdDate(15, 4, 2005), 100, dao::Variant(std::uint8_t{1}),
                 Null, 7},
                {rdMoney(0), dao::Variant(std::int16_t{12}), dao::Variant(std::int16_t{1}), 2, "RD-2",
                 " 4567 ", rdDate(1, 5, 2006), Null, 500, dao::Variant(std::uint8_t{0}), Null, 8},
                {rdMoney(0), dao::Variant(std::int16_t{13}), dao::Variant(std::int16_t{1}), 3, "RD-3",
                 "RD/12", rdDate(1, 6, 2007), rdDate(2, 6, 2007), 50, dao::Variant(std::uint8_t{1}), Null, 9},
            });
    }
};

TEST_F(RdSteps, ConvertRdMainTableBringsTheCurrentLayoutAndKeepsEveryRow) {
    makeOldMainRows();
    run("DBCreate.ConvertRdMainTable");
    EXPECT_TRUE(dao::checkTable(pos, tbl::RD_Main()).matches());
    EXPECT_EQ(column("RD_Main", "Acnt_No", "RD_IdNo"),
              (std::vector<std::string>{"020012345678", " 4567 ", "RD/12"}));
    EXPECT_EQ(column("RD_Main", "Indv_Sno", "RD_IdNo"), (std::vector<std::string>{"11", "12", "13"}));
    EXPECT_EQ(column("RD_Main", "Pass_Date", "RD_IdNo"),
              (std::vector<std::string>{"15/04/2005", "Null", "02/06/2007"}));
    EXPECT_FALSE(pos.hasTable("RD_Main_Old"));
}

TEST_F(RdSteps, ConvertRdMainTableRestoresTheWorkCopyACutOffRunLeftBesideAnEmptyTable) {
    make(rdOldMain());
    dao::TableDesc left = rdOldMain();
    left.name = "RD_Main_Old";
    left.indexes.clear();
    make(left, {{rdMoney(0), dao::Variant(std::int16_t{5}), dao::Variant(std::int16_t{1}), 4, "C", "77"}});
    run("DBCreate.ConvertRdMainTable");
    EXPECT_EQ(column("RD_Main", "Acnt_No", "RD_IdNo"), std::vector<std::string>{"77"});
    EXPECT_FALSE(pos.hasTable("RD_Main_Old"));
    EXPECT_TRUE(dao::checkTable(pos, tbl::RD_Main()).matches());
}

// ---- For_Mnth, walked month by month ----------------------------------------

struct RdmRow {
    dao::Variant date;
    dao::Variant amount;
    dao::Variant gap;
    int type = 1;
};

struct RdMonthsCase {
    const char* name;
    int status;
    dao::Variant open, pass, deno;
    std::vector<RdmRow> rows;          // in table order
    std::vector<std::string> forMnth;  // by date
};

void PrintTo(const RdMonthsCase& c, std::ostream* os) {
    *os << c.name;
}

class RdMonths : public RdStepTest, public ::testing::WithParamInterface<RdMonthsCase> {};

TEST_P(RdMonths, ConvertRdTranTableWritesTheMonthsEachRowPays) {
    const RdMonthsCase& c = GetParam();
    make(rdOldMain(), {{1, dao::Variant(std::int16_t{1}), dao::Variant(std::int16_t{1}), 1, "C1", "11",
                        c.open, c.pass, c.deno, dao::Variant(static_cast<std::uint8_t>(c.status))}});
    std::vector<std::vector<dao::Variant>> tran;
    int id = 0;
    for (const RdmRow& r : c.rows)
        tran.push_back({1, ++id, r.date, r.amount, dao::Variant(static_cast<std::uint8_t>(r.type)), r.gap,
                        Null, Null, "old"});
    make(rdOldTran(), tran);

    run("DBCreate.ConvertRdTranTable");
    EXPECT_EQ(column("RD_Tran", "For_Mnth", "Tran_Date"), c.forMnth);
    EXPECT_TRUE(dao::checkTable(pos, tbl::RD_Tran()).matches());
}

const dao::Variant kRdmGapNull{Null};
const dao::Variant kRdmNoGap{std::uint8_t{0}};
dao::Variant rdmGap(int n) {
    return dao::Variant(static_cast<std::uint8_t>(n));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RdMonths,
    ::testing::Values(
        // Passed 15/04/2005: 200 pays April and May; 100 after a month skipped pays July, then August.
        RdMonthsCase{"WorkedExample",
                     1,
                     rdDate(1, 4, 2005),
                     rdDate(15, 4, 2005),
                     100,
                     {{rdDate(20, 4, 2005), rdMoney(200), kRdmGapNull},
                      {rdDate(20, 6, 2005), rdMoney(100), rdmGap(1)},
                      {rdDate(10, 8, 2005), rdMoney(100), kRdmNoGap}},
                     {"042005-052005", "072005", "082005"}},
        // 2.5 instalments count 2, 3.5 count 4 (halves to the even number).
        RdMonthsCase{"HalvesToEven",
                     1,
                     rdDate(1, 1, 2006),
                     rdDate(15, 1, 2006),
                     100,
                     {{rdDate(16, 1, 2006), rdMoney(250), kRdmNoGap},
                      {rdDate(16, 3, 2006), rdMoney(350), kRdmNoGap},
                      {rdDate(16, 7, 2006), rdMoney(100), kRdmNoGap}},
                     {"012006-022006", "032006-062006", "072006"}},
        // Under half the denomination: one month's text, the walk moving by the gap alone.
        RdMonthsCase{"UnderHalf",
                     1,
                     rdDate(1, 1, 2006),
                     rdDate(15, 1, 2006),
                     100,
                     {{rdDate(16, 1, 2006), rdMoney(40), rdmGap(1)},
                      {rdDate(17, 2, 2006), rdMoney(100), kRdmNoGap},
                      {rdDate(18, 3, 2006), rdMoney(100), kRdmGapNull}},
                     {"022006", "022006", "032006"}},
        // Not passed (Status 0): months from the opening, not the passing.
        RdMonthsCase{
            "NotPassedFromOpening",
            0,
            rdDate(10, 9, 2007),
            rdDate(10, 11, 2007),
            100,
            {{rdDate(10, 9, 2007), rdMoney(100), kRdmNoGap}, {rdDate(10, 10, 2007), rdMoney(300), kRdmNoGap}},
            {"092007", "102007-122007"}},
        // A withdrawal walks like a deposit; the rows go by date, not as stored.
        RdMonthsCase{"WithdrawalAndDateOrder",
                     1,
                     rdDate(1, 1, 2008),
                     rdDate(1, 1, 2008),
                     100,
                     {{rdDate(3, 4, 2008), rdMoney(100), kRdmNoGap},
                      {rdDate(5, 1, 2008), rdMoney(100), kRdmNoGap},
                      {rdDate(20, 2, 2008), rdMoney(200), kRdmNoGap, 2}},
                     {"012008", "022008-032008", "042008"}},
        // Without a denomination the months cannot be told: the texts stay.
        RdMonthsCase{"NoDenomination",
                     1,
                     rdDate(1, 1, 2008),
                     rdDate(1, 1, 2008),
                     0,
                     {{rdDate(5, 1, 2008), rdMoney(100), kRdmNoGap}},
                     {"old"}},
        RdMonthsCase{"NullDenomination",
                     1,
                     rdDate(1, 1, 2008),
                     rdDate(1, 1, 2008),
                     dao::Variant(Null),
                     {{rdDate(5, 1, 2008), rdMoney(100), kRdmNoGap}},
                     {"old"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RdSteps, ConvertRdTranTableWalksEachAccountFromItsOwnStart) {
    make(rdOldMain(), {{1, dao::Variant(std::int16_t{1}), dao::Variant(std::int16_t{1}), 1, "C1", "11",
                        rdDate(1, 1, 2009), rdDate(5, 1, 2009), 100, dao::Variant(std::uint8_t{1})},
                       {1, dao::Variant(std::int16_t{2}), dao::Variant(std::int16_t{1}), 2, "C2", "12",
                        rdDate(1, 6, 2009), rdDate(5, 6, 2009), 200, dao::Variant(std::uint8_t{1})}});
    make(rdOldTran(),
         {{1, 1, rdDate(6, 1, 2009), rdMoney(200), dao::Variant(std::uint8_t{1})},
          {2, 2, rdDate(6, 6, 2009), rdMoney(200), dao::Variant(std::uint8_t{1})},
          {1, 3, rdDate(6, 3, 2009), rdMoney(100), dao::Variant(std::uint8_t{1})},
          {9, 4, rdDate(6, 3, 2009), rdMoney(100), dao::Variant(std::uint8_t{1}), Null, Null, Null, "x"}});
    run("DBCreate.ConvertRdTranTable");
    EXPECT_EQ(column("RD_Tran", "For_Mnth", "Tran_Idno"),
              (std::vector<std::string>{"012009-022009", "062009", "032009", "x"}));
}

TEST_F(RdSteps, ConvertRdTranAslassRebuildsWithoutTheMonthsAndDropsTheOldLotTables) {
    make(rdOldMain(), {{1, dao::Variant(std::int16_t{1}), dao::Variant(std::int16_t{1}), 1, "C1", "11",
                        rdDate(1, 1, 2009), rdDate(5, 1, 2009), 100, dao::Variant(std::uint8_t{1})}});
    make(rdOldTran(),
         {{1, 1, rdDate(6, 1, 2009), rdMoney(200), dao::Variant(std::uint8_t{1}), Null, Null, Null, "keep"}});
    make({"Aslass", {Fld("Form_Grp", T::Long)}, {}}, {{1}});
    make({"AslassOld", {Fld("Form_Grp", T::Long)}, {}});
    run("DBCreate.ConvertRdTranAslass");
    EXPECT_TRUE(dao::checkTable(pos, tbl::RD_Tran()).matches());
    EXPECT_EQ(column("RD_Tran", "For_Mnth", "Tran_Idno"), std::vector<std::string>{"keep"});
    EXPECT_FALSE(pos.hasTable("Aslass"));
    EXPECT_FALSE(pos.hasTable("AslassOld"));
}

// ---- the account number as a number ------------------------------------------

TEST_F(RdSteps, AddRdIAcntNoGivesTheNumberAndZeroOldAmounts) {
    makeOldMainRows();
    make(rdOldTran(), {{1, 1, rdDate(6, 1, 2009), rdMoney(200)}, {2, 2, rdDate(7, 1, 2009), rdMoney(300)}});
    run("DBCreate.AddRdIAcntNo");
    EXPECT_EQ(typeOf("RD_Main", "iAcnt_No"), T::Double);
    // Twelve digits are kept (a Long lost them); what is not a number is Null.
    EXPECT_EQ(column("RD_Main", "iAcnt_No", "RD_IdNo"),
              (std::vector<std::string>{"20012345678", "4567", "Null"}));
    EXPECT_EQ(column("RD_Tran", "OldTran_Amt", "Tran_Idno"), (std::vector<std::string>{"0", "0"}));
}

TEST_F(RdSteps, AddRdIAcntNoNewRemakesALongNumberAsDoubleInItsPlace) {
    dao::TableDesc old = rdOldMain();
    old.fields.insert(old.fields.begin() + 6, Fld("iAcnt_No", T::Long));
    old.fields.push_back(Fld("iAcnt_NoNew", T::Double));  // left by a cut-off run
    make(old,
         {{1, dao::Variant(std::int16_t{1}), dao::Variant(std::int16_t{1}), 1, "C1", "020012345678", Null},
          {1, dao::Variant(std::int16_t{2}), dao::Variant(std::int16_t{1}), 2, "C2", "45", 45}});
    run("DBCreate.AddRdIAcntNoNew");
    EXPECT_EQ(typeOf("RD_Main", "iAcnt_No"), T::Double);
    EXPECT_EQ(fieldNames("RD_Main")[6], "iAcnt_No");
    EXPECT_FALSE(pos.tableDef("RD_Main").hasField("iAcnt_NoNew"));
    EXPECT_EQ(column("RD_Main", "iAcnt_No", "RD_IdNo"), (std::vector<std::string>{"20012345678", "45"}));
    EXPECT_EQ(column("RD_Main", "Acnt_No", "RD_IdNo"), (std::vector<std::string>{"020012345678", "45"}));
}

// iAcnt_No's stored type -> its type after, and whether IAcnt_no_long keeps the former values.
struct RdLongCase {
    const char* name;
    dao::DataType before;
    dao::DataType after;
    bool keptAside;
    std::string pastLong;  // iAcnt_No after of an account number a Long cannot hold
};

class RdIAcntNoLong : public RdStepTest, public ::testing::WithParamInterface<RdLongCase> {};

TEST_P(RdIAcntNoLong, ConvertRdIAcntNoLongRemakesOnlyAnIntegerNumber) {
    const RdLongCase& c = GetParam();
    dao::TableDesc old = rdOldMain();
    old.fields.insert(old.fields.begin() + 6, Fld("iAcnt_No", c.before));
    make(old,
         {{1, dao::Variant(std::int16_t{1}), dao::Variant(std::int16_t{1}), 1, "C1", "1234", 1234},
          {1, dao::Variant(std::int16_t{2}), dao::Variant(std::int16_t{1}), 2, "C2", "x", Null},
          {1, dao::Variant(std::int16_t{3}), dao::Variant(std::int16_t{1}), 3, "C3", "98765432101", Null}});
    run("modLic_Conv.ConvertRdIAcntNoLong");
    EXPECT_EQ(typeOf("RD_Main", "iAcnt_No"), c.after);
    EXPECT_EQ(column("RD_Main", "iAcnt_No", "RD_IdNo"),
              (std::vector<std::string>{"1234", "Null", c.pastLong}));
    EXPECT_EQ(pos.tableDef("RD_Main").hasField("IAcnt_no_long"), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(column("RD_Main", "IAcnt_no_long", "RD_IdNo"),
                  (std::vector<std::string>{"1234", "Null", "Null"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RdIAcntNoLong,
                         ::testing::Values(RdLongCase{"Long", T::Long, T::Currency, true, "98765432101"},
                                           RdLongCase{"Double", T::Double, T::Double, false, "Null"},
                                           RdLongCase{"Currency", T::Currency, T::Currency, false, "Null"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RdSteps, ConvertRdIAcntNoLongLeavesAFileWithoutTheNumberAlone) {
    makeOldMainRows();
    const std::string before = fileText();
    run("modLic_Conv.ConvertRdIAcntNoLong");
    EXPECT_EQ(fileText(), before);
}

TEST_F(RdSteps, ConvertRdIndvSnoRemakesTheHolderAsLongWithItsValues) {
    makeOldMainRows();
    run("modLic_Conv.ConvertRdIndvSno");
    EXPECT_EQ(typeOf("RD_Main", "Indv_SNo"), T::Long);
    EXPECT_EQ(fieldNames("RD_Main")[1], "Indv_SNo");
    EXPECT_EQ(column("RD_Main", "Indv_SNo", "RD_IdNo"), (std::vector<std::string>{"11", "12", "13"}));
}

TEST_F(RdSteps, ConvertRdIndvSnoTakesTheValuesBackFromTheWorkColumnOfACutOffRun) {
    dao::TableDesc old = rdOldMain();
    old.fields.erase(old.fields.begin() + 1);  // Indv_SNo dropped, its values in Indv_SNo_Temp
    old.fields.push_back(Fld("Indv_SNo_Temp", T::Long));
    make(old, {{1, dao::Variant(std::int16_t{1}), 1, "C1", "1", Null, Null, Null, Null, Null, Null, 70001}});
    run("modLic_Conv.ConvertRdIndvSno");
    EXPECT_EQ(typeOf("RD_Main", "Indv_SNo"), T::Long);
    EXPECT_FALSE(pos.tableDef("RD_Main").hasField("Indv_SNo_Temp"));
    EXPECT_EQ(column("RD_Main", "Indv_SNo", "RD_IdNo"), std::vector<std::string>{"70001"});
}

// ---- the latest deposit ----------------------------------------------------------

TEST_F(RdSteps, AddRdDltFieldsSetsTheLatestDepositAndTheZeroDateForAnUnsetOne) {
    dao::TableDesc old = rdOldMain();
    old.fields.push_back(Fld("DLT_ByUser", T::Date));
    make(old, {{1, dao::Variant(std::int16_t{1}), dao::Variant(std::int16_t{1}), 1},
               {1, dao::Variant(std::int16_t{2}), dao::Variant(std::int16_t{1}), 2, Null, Null, Null, Null,
                Null, Null, Null, Null, rdDate(9, 9, 2009)},
               {1, dao::Variant(std::int16_t{3}), dao::Variant(std::int16_t{1}), 3}});
    make(rdOldTran(), {{1, 1, rdDate(5, 1, 2009), rdMoney(100), dao::Variant(std::uint8_t{1})},
                       {1, 2, rdDate(5, 3, 2009), rdMoney(100), dao::Variant(std::uint8_t{1})},
                       {1, 3, rdDate(5, 2, 2009), rdMoney(100), dao::Variant(std::uint8_t{1})},
                       {1, 4, rdDate(5, 4, 2009), rdMoney(100), dao::Variant(std::uint8_t{2})},
                       {2, 5, rdDate(1, 1, 2010), rdMoney(100), dao::Variant(std::uint8_t{2})}});
    run("modLic_Conv.AddRdDltFields");
    EXPECT_EQ(typeOf("RD_Main", "DLT_Calc"), T::Date);
    // The latest deposit, not the later withdrawal; withdrawals alone set nothing.
    EXPECT_EQ(column("RD_Main", "DLT_Calc", "RD_IdNo"),
              (std::vector<std::string>{"05/03/2009", "Null", "Null"}));
    EXPECT_EQ(column("RD_Main", "DLT_ByUser", "RD_IdNo"),
              (std::vector<std::string>{"12:00:00 AM", "09/09/2009", "12:00:00 AM"}));
}

// (step, table) -> the fields it adds, as described.
struct RdFieldsCase {
    const char* step;
    const char* table;
    std::vector<std::string> fields;
};

void PrintTo(const RdFieldsCase& c, std::ostream* os) {
    *os << c.step;
}

class RdFields : public RdSteps, public ::testing::WithParamInterface<RdFieldsCase> {};

TEST_P(RdFields, AddsTheMissingFieldsAsDescribedAndKeepsTheRows) {
    const RdFieldsCase& c = GetParam();
    makeOldMainRows();
    make(rdOldTran(), {{1, 1, rdDate(5, 1, 2009), rdMoney(100), dao::Variant(std::uint8_t{1})}});
    make({"RD_Aslass_Grp", {Fld("Form_Grp", T::Long), Fld("Depo_Date", T::Date)}, {}},
         {{1, rdDate(5, 1, 2009)}});
    run(c.step);
    const dao::TableDesc& desc = std::string(c.table) == "RD_Main"   ? tbl::RD_Main()
                                 : std::string(c.table) == "RD_Tran" ? tbl::RD_Tran()
                                                                     : tbl::RD_Aslass_Grp();
    for (const std::string& f : c.fields) {
        ASSERT_TRUE(pos.tableDef(c.table).hasField(f)) << f;
        EXPECT_EQ(typeOf(c.table, f), desc.field(f)->type) << f;
        if (desc.field(f)->type == T::Text) {
            EXPECT_EQ(pos.tableDef(c.table).field(f).size(), desc.field(f)->size);
        }
    }
    EXPECT_EQ(rows(c.table), std::string(c.table) == "RD_Main" ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RdFields,
    ::testing::Values(
        RdFieldsCase{"modLic_Conv.AddRdMainScheduleNo", "RD_Main", {"RD_Indv_SchduleNo"}},
        RdFieldsCase{"modLic_Conv.AddRdTranScheduleNo", "RD_Tran", {"RD_Indv_SchduleNo"}},
        RdFieldsCase{"modLic_Conv.AddRdDishonourFields", "RD_Tran", {"IsDisHonoured", "DisHonouredDate"}},
        RdFieldsCase{"modLic_Conv.AddRdChqRecDate", "RD_Tran", {"ChqRecDate"}},
        RdFieldsCase{"modLic_Conv.AddAslassMonthSrNo", "RD_Aslass_Grp", {"Form_Grp_Month_SrNo"}},
        RdFieldsCase{
            "modLic_Conv.AddAslassGrpSrNo", "RD_Aslass_Grp", {"Agnt_Sno", "Brnc_Sno", "Form_Grp_SrNo"}}));

TEST_F(RdSteps, TheScheduleNumberStepsFillTheLatestDepositAgain) {
    dao::TableDesc old = rdOldMain();
    old.fields.push_back(Fld("DLT_Calc", T::Date));
    old.fields.push_back(Fld("DLT_ByUser", T::Date));
    make(old, {{1, dao::Variant(std::int16_t{1}), dao::Variant(std::int16_t{1}), 1}});
    make(rdOldTran(), {{1, 1, rdDate(5, 1, 2009), rdMoney(100), dao::Variant(std::uint8_t{1})}});
    run("modLic_Conv.AddRdTranScheduleNo");
    EXPECT_EQ(column("RD_Main", "DLT_Calc", "RD_IdNo"), std::vector<std::string>{"05/01/2009"});
    pos.execute("UPDATE RD_Main SET DLT_Calc = NULL");
    run("modLic_Conv.AddRdMainScheduleNo");
    EXPECT_EQ(column("RD_Main", "DLT_Calc", "RD_IdNo"), std::vector<std::string>{"05/01/2009"});
}

// ---- cheques, indexes and lodgement groups -----------------------------------------

TEST_F(RdSteps, AddRdTotalChequeAmountSumsEachChequeByNumberAndDate) {
    make(rdOldTran(),
         {
             {1, 1, rdDate(1, 2, 2010), rdMoney(100), dao::Variant(std::uint8_t{1}), Null, "123456",
              rdDate(1, 2, 2010)},
             {2, 2, rdDate(1, 2, 2010), dao::Variant(dao::Currency::fromUnits(2505000)),
              dao::Variant(std::uint8_t{1}), Null, "123456", rdDate(1, 2, 2010)},
             {1, 3, rdDate(2, 2, 2010), rdMoney(100), dao::Variant(std::uint8_t{1}), Null, "123456",
              rdDate(2, 2, 2010)},
             {3, 4, rdDate(3, 2, 2010), rdMoney(75), dao::Variant(std::uint8_t{1}), Null, "O'Neil 7",
              rdDate(3, 2, 2010)},
             {4, 5, rdDate(3, 2, 2010), rdMoney(25), dao::Variant(std::uint8_t{1}), Null, "O'Neil 7",
              rdDate(3, 2, 2010)},
             {5, 6, rdDate(3, 2, 2010), rdMoney(60), dao::Variant(std::uint8_t{1}), Null, Null, Null},
             {5, 7, rdDate(3, 2, 2010), rdMoney(60), dao::Variant(std::uint8_t{1}), Null, "", Null},
         });
    make({"MIS_Main", {Fld("MIS_IdNo", T::Long), Text("Acnt_No", 12)}, {}});
    run("DBCreate.AddRdTotalChequeAmount");
    EXPECT_EQ(typeOf("RD_Tran", "TotalChequeAmount"), T::Currency);
    EXPECT_EQ(column("RD_Tran", "TotalChequeAmount", "Tran_Idno"),
              (std::vector<std::string>{"350.5", "350.5", "100", "100", "100", "Null", "Null"}));
    ASSERT_TRUE(pos.tableDef("MIS_Main").hasIndex("O_MIS_ACNTNO"));
    EXPECT_EQ(pos.tableDef("MIS_Main").index("O_MIS_ACNTNO").fields(), "+Acnt_No");
}

TEST_F(RdSteps, AnIndexThatIsThereAlreadyStaysAsItIs) {
    dao::TableDesc main = rdOldMain();
    main.indexes.push_back(Idx("O_RD_ACNTNO", "Acnt_No;Card_No", false, false));  // an older key
    make(main);
    make(rdOldTran());
    make({"MIS_Main",
          {Fld("MIS_IdNo", T::Long), Text("Acnt_No", 12)},
          {Idx("O_MIS_ACNTNO", "Acnt_No;MIS_IdNo", false, false)}});
    run("DBCreate.IndexRdMainAcntCard");
    EXPECT_EQ(pos.tableDef("RD_Main").index("O_RD_ACNTNO").fields(), "+Acnt_No;+Card_No");
    EXPECT_EQ(pos.tableDef("RD_Main").index("O_RD_CARDNO").fields(), "+Card_No");
    run("DBCreate.AddRdTotalChequeAmount");
    EXPECT_EQ(pos.tableDef("MIS_Main").indexes().size(), 1u);
    EXPECT_EQ(pos.tableDef("MIS_Main").index("O_MIS_ACNTNO").fields(), "+Acnt_No;+MIS_IdNo");
}

TEST_F(RdSteps, AddAslassGrpSrNoNumbersEveryGroupOneAndLeavesItsOwnersUnset) {
    make({"RD_Aslass_Grp",
          {Fld("Form_Grp", T::Long), Fld("Depo_Date", T::Date), Fld("TDS_RATE", T::Currency)},
          {}},
         {{1, rdDate(5, 1, 2009)}, {2, rdDate(5, 1, 2009)}});
    run("modLic_Conv.AddAslassGrpSrNo");
    EXPECT_EQ(column("RD_Aslass_Grp", "Form_Grp_SrNo", "Form_Grp"), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(column("RD_Aslass_Grp", "Agnt_Sno", "Form_Grp"), (std::vector<std::string>{"Null", "Null"}));
    EXPECT_EQ(column("RD_Aslass_Grp", "Brnc_Sno", "Form_Grp"), (std::vector<std::string>{"Null", "Null"}));
}

TEST_F(RdSteps, AddAslassGrpSrNoNumbersTheGroupsOfATableMadeInTheCurrentLayout) {
    make(tbl::RD_Aslass_Grp());
    pos.addRow("RD_Aslass_Grp", {{"Form_Grp", 1}});
    pos.addRow("RD_Aslass_Grp", {{"Form_Grp", 2}, {"Form_Grp_SrNo", dao::Variant(std::uint8_t{4})}});
    run("modLic_Conv.AddAslassGrpSrNo");
    EXPECT_EQ(column("RD_Aslass_Grp", "Form_Grp_SrNo", "Form_Grp"), (std::vector<std::string>{"1", "4"}));
}

TEST_F(RdSteps, AddAslassGrpSrNoWithoutTheGroupsTableFailsNamingIt) {
    const StepRun s = findStep("modLic_Conv.AddAslassGrpSrNo");
    ASSERT_NE(s, nullptr);
    try {
        dao::inTransaction(files_.ws, {pos}, [&] { s(files_); });
        FAIL() << "no failure";
    } catch (const StepError& e) {
        EXPECT_NE(std::string(e.what()).find("RD_Aslass_Grp"), std::string::npos) << e.what();
    }
}

TEST_F(RdSteps, AddAslassPrintTranTypeCopiesTheTypesWhenThePrintTableIsThere) {
    make(rdOldTran(), {{1, 10, rdDate(5, 1, 2009), rdMoney(100), dao::Variant(std::uint8_t{1})},
                       {1, 11, rdDate(6, 1, 2009), rdMoney(100), dao::Variant(std::uint8_t{3})}});
    const std::string without = fileText();
    run("modLic_Conv.AddAslassPrintTranType");
    EXPECT_EQ(fileText(), without);

    make({"TempAslassPrint1", {Fld("Tran_IdNo", T::Long), Text("Acnt_No", 12)}, {}}, {{11}, {10}, {99}});
    run("modLic_Conv.AddAslassPrintTranType");
    EXPECT_EQ(typeOf("TempAslassPrint1", "Tran_Type"), T::Byte);
    EXPECT_EQ(column("TempAslassPrint1", "Tran_Type", "Tran_IdNo"),
              (std::vector<std::string>{"1", "3", "Null"}));

    pos.execute("UPDATE RD_Tran SET Tran_Type = 2 WHERE Tran_Idno = 10");
    run("modLic_Conv.AddAslassPrintTranType");
    EXPECT_EQ(column("TempAslassPrint1", "Tran_Type", "Tran_IdNo"),
              (std::vector<std::string>{"2", "3", "Null"}));
}

}  // namespace
}  // namespace kd::upgrade::rdtest
