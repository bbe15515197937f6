// The PPF steps on scheme files in older layouts.

#include "rd_fixture.h"

#include <kd/data/tables.h>

namespace kd::upgrade::rdtest {
namespace {

namespace tbl = data::tables;
using dao::Null;

// The scheme is stored as a Byte, so the variant is built from an 8-bit value and not from a plain
// int.
dao::Variant ppfScheme(int s) {
    return dao::Variant(static_cast<std::uint8_t>(s));
}

class PpfSteps : public RdStepTest {
protected:
    // Called by the tests that need accounts and not from a set-up, because others require a file
    // without PPF_Main or with rows of their own.
    void makeAccounts() {
        make(ppfOldMain(), {{1, 1, 101, "PPF-1", rdDate(1, 5, 2001), rdDate(31, 3, 2017)},
                            {2, 1, 102, "PPF-2", rdDate(1, 6, 2002), rdDate(31, 3, 2018)},
                            {3, 1, 103, "PPF-3", rdDate(1, 7, 2003), rdDate(31, 3, 2019)}});
    }
};

TEST_F(PpfSteps, DeletePPFOrphansTakesAccountsWithoutTransactionsAndThePPFRowsOfMissingAccounts) {
    makeAccounts();
    // Account 2 has no transaction; account 7 exists nowhere; a Null account must not save the rest.
    make(ppfOldTran(), {{1, rdDate(1, 5, 2001), rdMoney(500), dao::Variant(std::uint8_t{1}), 1},
                        {3, rdDate(1, 7, 2003), rdMoney(500), dao::Variant(std::uint8_t{1}), 2},
                        {7, rdDate(1, 7, 2003), rdMoney(500), dao::Variant(std::uint8_t{1}), 3},
                        {Null, rdDate(1, 7, 2003), rdMoney(500), dao::Variant(std::uint8_t{1}), 4}});
    // The second value is the account. Year 1 belongs to an account that stays, year 2 to the
    // account about to be deleted and year 3 to account 9, which does not exist.
    make(ppfOldFinYr(), {{1, 1, rdDate(1, 4, 2001)}, {2, 2, rdDate(1, 4, 2002)}, {3, 9, rdDate(1, 4, 2002)}});
    // Each row holds scheme, account and note. Account 2 appears under schemes 6 and 5, and only
    // the scheme 6 row may go, since these tables are shared and another scheme can use the same
    // number.
    for (const char* t : {"Branch_Tran", "BH_Holder", "Nominee"})
        make(ppfShared(t), {{ppfScheme(6), 1, "kept"},
                            {ppfScheme(6), 2, "gone"},
                            {ppfScheme(5), 2, "other scheme"},
                            {ppfScheme(6), 8, "gone"}});

    // The Null account in PPF_Tran matters because in SQL a NOT IN test against a list containing
    // Null is never true. A step that used such a list unfiltered would delete nothing, and
    // account 2 would remain.
    run("DBCreate.DeletePPFOrphans");
    EXPECT_EQ(column("PPF_Main", "PPF_Idno", "PPF_Idno"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(column("PPF_FinYr", "PPF_Idno", "PPF_Idno"), std::vector<std::string>{"1"});
    // Transactions are not removed, not even those of account 7 or of the Null account.
    EXPECT_EQ(rows("PPF_Tran"), 4);
    for (const char* t : {"Branch_Tran", "BH_Holder", "Nominee"})
        EXPECT_EQ(column(t, "Note", "Note"), (std::vector<std::string>{"kept", "other scheme"})) << t;
}

TEST_F(PpfSteps, ConvertPPFMainTableBringsTheCurrentLayoutWithEveryRow) {
    makeAccounts();
    run("DBCreate.ConvertPPFMainTable");
    // The old table's field the new layout lacks does not stop the move.
    EXPECT_TRUE(dao::checkTable(pos, tbl::PPF_Main()).matches());
    EXPECT_EQ(column("PPF_Main", "Acnt_No", "PPF_Idno"),
              (std::vector<std::string>{"PPF-1", "PPF-2", "PPF-3"}));
    EXPECT_EQ(column("PPF_Main", "Mat_Date", "PPF_Idno"),
              (std::vector<std::string>{"31/03/2017", "31/03/2018", "31/03/2019"}));
    // The work copy must be gone after a successful move, since a leftover one has a meaning of
    // its own to a later run.
    EXPECT_FALSE(pos.hasTable("PPF_Main_Old"));
}

TEST_F(PpfSteps, ConvertPPFMainTableFailsWholeOnARowTheNewLayoutRefuses) {
    makeAccounts();
    // Noof_Extn is a Byte now: 300 extensions do not fit.
    pos.execute("UPDATE PPF_Main SET Noof_Extn = 300 WHERE PPF_Idno = 2");
    // Taken after the update, so the comparison is with the file holding the 300 and not with the
    // one first made.
    const std::string before = fileText();
    EXPECT_ANY_THROW(run("DBCreate.ConvertPPFMainTable"));
    // A Byte ends at 255, so the move fails on account 2. The unchanged text shows that no
    // half-filled table or work copy is left behind.
    EXPECT_EQ(fileText(), before);
}

// Covers two states of an interrupted conversion. If PPF_Main has rows, it is converted and the
// copy is neither merged nor deleted; if PPF_Main is missing, the copy is the source of the rows.
TEST_F(PpfSteps, ConvertPPFMainTableKeepsAWorkCopyLeftBesideRowsAndRestoresOneIntoAMissingTable) {
    makeAccounts();
    dao::TableDesc left = ppfOldMain();
    left.name = "PPF_Main_Old";
    left.indexes.clear();
    // Account 9 is not among the three accounts, so it is plain from which table a row came.
    make(left, {{9, 1, 109, "PPF-9"}});
    run("DBCreate.ConvertPPFMainTable");
    EXPECT_EQ(rows("PPF_Main"), 3);
    EXPECT_EQ(column("PPF_Main_Old", "Acnt_No", "PPF_Idno"), std::vector<std::string>{"PPF-9"});

    // With PPF_Main gone, the copy holds the only rows left. The next run must bring them back in
    // the current layout and then remove the copy.
    pos.deleteTableDef("PPF_Main");
    run("DBCreate.ConvertPPFMainTable");
    EXPECT_EQ(column("PPF_Main", "Acnt_No", "PPF_Idno"), std::vector<std::string>{"PPF-9"});
    EXPECT_TRUE(dao::checkTable(pos, tbl::PPF_Main()).matches());
    EXPECT_FALSE(pos.hasTable("PPF_Main_Old"));
}

TEST_F(PpfSteps, ConvertPPFTranTableBringsTheCurrentLayoutWithEveryRow) {
    // The quote in 77'1 would break an SQL statement built by pasting values into its text. The
    // second row stops before Chk_No, which must arrive as Null and not as an empty text.
    make(ppfOldTran(), {{1, rdDate(1, 5, 2001), rdMoney(500), dao::Variant(std::uint8_t{1}), 1, "77'1"},
                        {1, rdDate(1, 6, 2001), rdMoney(700), dao::Variant(std::uint8_t{1}), 2}});
    run("DBCreate.ConvertPPFTranTable");
    EXPECT_TRUE(dao::checkTable(pos, tbl::PPF_Tran()).matches());
    EXPECT_EQ(column("PPF_Tran", "Tran_Amt", "Tran_Idno"), (std::vector<std::string>{"500", "700"}));
    EXPECT_EQ(column("PPF_Tran", "Chk_No", "Tran_Idno"), (std::vector<std::string>{"77'1", "Null"}));
}

// These steps need their table and must raise StepError without it, unlike steps that pass over a
// missing table.
TEST_F(PpfSteps, ThePPFStepsWithATableToWorkOnFailWhenTheFileLacksIt) {
    for (const char* step :
         {"DBCreate.ConvertPPFMainTable", "DBCreate.ConvertPPFTranTable", "DBCreate.DeletePPFOrphans",
          "DBCreate.AddPPFPenaltyAmt1", "DBCreate.RecalcPPFMatDates"}) {
        const StepRun s = findStep(step);
        // ASSERT is needed before the call below, because an unknown name would leave nothing to
        // call.
        ASSERT_NE(s, nullptr) << step;
        EXPECT_THROW(dao::inTransaction(files_.ws, {pos}, [&] { s(files_); }), StepError) << step;
    }
    // None of the failed steps may leave a table behind, for instance an empty one in the new
    // layout.
    EXPECT_TRUE(pos.tableDefs().empty());
}

TEST_F(PpfSteps, IndexPPFAcntNoAddsTheIndexOnceAndLeavesOneThatIsThere) {
    makeAccounts();
    run("modLic_Conv.IndexPPFAcntNo");
    EXPECT_EQ(pos.tableDef("PPF_Main").index("O_ACNT_NO").fields(), "+Acnt_No");
    // The index is replaced by one of the same name over two fields. The second run must leave it
    // as it is, so the step goes by the name and does not compare the fields.
    pos.tableDef("PPF_Main").deleteIndex("O_ACNT_NO");
    dao::TableDef td = pos.tableDef("PPF_Main");
    dao::appendIndexes(td, {Idx("O_ACNT_NO", "Acnt_No;PPF_Idno", false, false)});
    run("modLic_Conv.IndexPPFAcntNo");
    EXPECT_EQ(pos.tableDef("PPF_Main").index("O_ACNT_NO").fields(), "+Acnt_No;+PPF_Idno");
}

TEST_F(PpfSteps, TheFieldStepsAddWhatIsMissingAsDescribed) {
    make(ppfOldTran(), {{1, rdDate(1, 5, 2001), rdMoney(500)}});
    dao::TableDesc year = ppfOldFinYr();
    // The flag is appended last, so its value is the eighth in the row below. This gives a table
    // with one of the two frozen fields present, and the step has to check each field separately.
    year.fields.push_back(Fld("Is_ForzenCB", T::Boolean));
    make(year, {{1, 1, rdDate(1, 4, 2001), Null, Null, Null, Null, true}});
    run("modLic_Conv.AddPPFDishonourFields");
    run("DBCreate.AddPPFFrozenFields");
    EXPECT_EQ(typeOf("PPF_Tran", "IsDisHonoured"), T::Boolean);
    EXPECT_EQ(typeOf("PPF_Tran", "DisHonouredDate"), T::Date);
    // Is_ForzenCB was there: Forzen_LoanBal still comes, and the flag keeps its value.
    EXPECT_EQ(typeOf("PPF_FinYr", "Forzen_LoanBal"), T::Currency);
    EXPECT_EQ(column("PPF_FinYr", "Is_ForzenCB", "PPF_Idno"), std::vector<std::string>{"True"});
    EXPECT_EQ(column("PPF_FinYr", "Forzen_LoanBal", "PPF_Idno"), std::vector<std::string>{"Null"});
}

// 50.5 becomes 50 and 51.5 becomes 52, where rounding halves up would give 51 for the first. 40000
// is above 32767, the largest Integer, and becomes Null without failing the step.
TEST_F(PpfSteps, AddPPFPenaltyAmt1MakesEachPenaltyAWholeNumber) {
    make(ppfOldFinYr(), {{1, 1, rdDate(1, 4, 2001), Null, Null, dao::Variant(50.0f)},
                         {2, 2, rdDate(1, 4, 2001), Null, Null, Null},
                         {3, 3, rdDate(1, 4, 2001), Null, Null, dao::Variant(50.5f)},
                         {4, 4, rdDate(1, 4, 2001), Null, Null, dao::Variant(51.5f)},
                         {5, 5, rdDate(1, 4, 2001), Null, Null, dao::Variant(12.4f)},
                         {6, 6, rdDate(1, 4, 2001), Null, Null, dao::Variant(40000.0f)}});
    run("DBCreate.AddPPFPenaltyAmt1");
    EXPECT_EQ(typeOf("PPF_FinYr", "Pnlt_Amt"), T::Integer);
    // The field is replaced by one of another type yet has to keep its place as the sixth field,
    // which matters to code that reads or writes by position.
    EXPECT_EQ(fieldNames("PPF_FinYr")[5], "Pnlt_Amt");
    // 50.00 is 50; Null stays; halves go to the even rupee; what an Integer cannot hold is Null.
    EXPECT_EQ(column("PPF_FinYr", "Pnlt_Amt", "Tran_Idno"),
              (std::vector<std::string>{"50", "Null", "50", "52", "12", "Null"}));
    // Reads one value back directly, because the text "52" would look the same for a Single.
    dao::Recordset rs = pos.openRecordset("SELECT Pnlt_Amt FROM PPF_FinYr WHERE Tran_Idno = 4", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs["Pnlt_Amt"].type(), dao::VarType::Integer);
}

TEST_F(PpfSteps, AddPPFPenaltyAmt1FinishesWhatACutOffRunLeft) {
    dao::TableDesc cut = ppfOldFinYr();
    // Position 5 is Pnlt_Amt in the old layout. With it gone, the whole number 75 exists only in
    // Pnlt_Amt1, so starting the conversion afresh would lose it.
    cut.fields.erase(cut.fields.begin() + 5);            // Pnlt_Amt dropped ...
    cut.fields.push_back(Fld("Pnlt_Amt1", T::Integer));  // ... its whole values here
    make(cut, {{1, 1, rdDate(1, 4, 2001), Null, Null, Null, dao::Variant(std::int16_t{75})}});
    run("DBCreate.AddPPFPenaltyAmt1");
    EXPECT_EQ(typeOf("PPF_FinYr", "Pnlt_Amt"), T::Integer);
    // The value must end up under the final name and the interim field must disappear, just as
    // after an uninterrupted run.
    EXPECT_FALSE(pos.tableDef("PPF_FinYr").hasField("Pnlt_Amt1"));
    EXPECT_EQ(column("PPF_FinYr", "Pnlt_Amt", "Tran_Idno"), std::vector<std::string>{"75"});
}

// Mat_Date before -> after.
struct PpfMatCase {
    dao::Variant before;
    // The text that column() gives for the date, so Null and the zero date can be expected in the
    // same way as ordinary dates.
    std::string after;
};

class PpfMaturity : public RdStepTest, public ::testing::WithParamInterface<PpfMatCase> {};

// The financial year ends on 31 March. A date from April on moves to March of the next year, so
// 15/06/2020 gives 31/03/2021; one from January to March stays in its year, so 10/02/2020 gives
// 31/03/2020. 31 March itself does not move, and 1 April is the first day that goes to the next
// year.
TEST_P(PpfMaturity, RecalcPPFMatDatesMovesTheMaturityToTheEndOfItsFinancialYear) {
    make(ppfOldMain(), {{1, 1, 101, "PPF-1", rdDate(1, 5, 2001), GetParam().before}});
    run("DBCreate.RecalcPPFMatDates");
    EXPECT_EQ(column("PPF_Main", "Mat_Date", "PPF_Idno"), std::vector<std::string>{GetParam().after});
}

INSTANTIATE_TEST_SUITE_P(Cases, PpfMaturity,
                         ::testing::Values(PpfMatCase{rdDate(15, 6, 2020), "31/03/2021"},
                                           PpfMatCase{rdDate(10, 2, 2020), "31/03/2020"},
                                           PpfMatCase{rdDate(31, 3, 2020), "31/03/2020"},
                                           PpfMatCase{rdDate(30, 3, 2020), "31/03/2020"},
                                           PpfMatCase{rdDate(31, 5, 2020), "31/03/2021"},
                                           PpfMatCase{rdDate(1, 4, 2020), "31/03/2021"},
                                           PpfMatCase{dao::Variant(dao::Null), "Null"},
                                           // The zero date is the unset date, not a maturity.
                                           PpfMatCase{dao::Variant(dao::Date{}), "12:00:00 AM"}));

TEST_F(PpfSteps, RecalcPPFMatDatesOnAnEmptyTableChangesNothing) {
    // No rows are given, so the table exists but is empty. That is not the error a missing table
    // is, and the step must finish without touching the file.
    make(ppfOldMain());
    const std::string before = fileText();
    run("DBCreate.RecalcPPFMatDates");
    EXPECT_EQ(fileText(), before);
}

}  // namespace
}  // namespace kd::upgrade::rdtest
