// The balance edit: the ledger restarts from the stated balance, earlier
// statements are checked, and the quarters between two edits follow the new one.
#include "sb_fixture.h"
#include "sb_tran_rows.h"

#include <schemes/sb_balance_edit.h>
#include <schemes/sb_interest.h>

#include <dao/error.h>

namespace kd::schemes::sb {
namespace {

using kd::schemes::testing::SchemeFiles;

class SBBalanceEdit : public SchemeFiles {
protected:
    // 31/03/2020 has come: that year's interest is credited.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        SchemeFiles::SetUp();
        addSBRate("01/12/2011", 4.0);
        // Opened 01/04/2019 with 1,000.00; a new account's edit date lies before its start.
        kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Start_Date, Status, Acnt_Bal, BalEdit_Date, BalEdit_Amt) "
                           "VALUES (40000, ?, 1, 0, ?, 0)",
                           dao::opt::FailOnError, {dmy("01/04/2019"), dmy("31/03/2019")});
        balEditMove(1, 1, "05/04/2019", "1000");
    }
    static void balEditMove(std::int32_t tranId, std::uint8_t type, const std::string& date, const std::string& amount)
    {
        kd::schemes::testing::insertSBTran(40000, tranId, type, dmy(date), rs(amount));
    }
    static dao::Variant balEditCell(const std::string& sql, const std::vector<dao::Variant>& params)
    {
        dao::Recordset r = kd::gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        const dao::Variant v = (r.bof() && r.eof()) ? dao::Variant(dao::Null) : r.value("V");
        r.close();
        return v;
    }
    static dao::Variant quarterCell(const std::string& start, const std::string& column)
    {
        return balEditCell("SELECT " + column + " AS V FROM SB_Quarter WHERE SB_IdNo = 40000 AND Start_Date = ?",
                           {dmy(start)});
    }
    static dao::Currency balance()
    {
        return balEditCell("SELECT Acnt_Bal AS V FROM SB_Main WHERE SB_IdNo = 40000", {}).toCurrency();
    }
};

TEST_F(SBBalanceEdit, ChecksComeInTheWindowsOrder)
{
    kd::gdbPos.execute("UPDATE SB_Main SET BalEdit_Date = ?, BalEdit_Amt = 700 WHERE SB_IdNo = 40000",
                       dao::opt::FailOnError, {dmy("15/11/2019")});
    struct Case {
        std::int32_t id;
        dao::Date date;
        const char* amount;
        SBBalanceEditCheck expected;
    };
    const Case cases[] = {
        {40001, dmy("15/11/2019"), "10", SBBalanceEditCheck::InvalidAccount},
        {40000, dao::Date(), "10", SBBalanceEditCheck::InvalidDate},
        {40000, dmy("31/03/2019"), "10", SBBalanceEditCheck::InvalidDate},
        {40000, dmy("01/04/2019"), "-1", SBBalanceEditCheck::NegativeAmount},
        {40000, dmy("01/04/2019"), "10", SBBalanceEditCheck::EarlierThanLast},  // the start itself is a date
        {40000, dmy("14/11/2019"), "10", SBBalanceEditCheck::EarlierThanLast},
        {40000, dmy("15/11/2019"), "10", SBBalanceEditCheck::Ok},
        {40000, dmy("16/11/2019"), "0", SBBalanceEditCheck::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSBBalanceEdit(c.id, c.date, rs(c.amount)), c.expected) << c.date.toDmy() << " " << c.amount;
}

TEST_F(SBBalanceEdit, NoQuestionWhenTheStoredEditIsNotAfterTheStart)
{
    EXPECT_EQ(CheckSBBalanceEdit(40000, dmy("01/04/2019"), rs("10")), SBBalanceEditCheck::Ok);
}

TEST_F(SBBalanceEdit, TheEditQuarterRestartsFromTheStatedBalance)
{
    balEditMove(2, 1, "10/02/2020", "200");
    balEditMove(3, 1, "20/02/2020", "300");
    balEditMove(4, 5, "15/02/2020", "50");  // on the edit day: before the stated balance
    CalcSBQtrInt(40000, dmy("15/03/2020"));
    ASSERT_EQ(quarterCell("01/01/2020", "Depo_Amt").toCurrency(), rs("500"));

    SBBalanceEditApply(40000, dmy("15/02/2020"), rs("5000"));

    EXPECT_EQ(balEditCell("SELECT BalEdit_Date AS V FROM SB_Main WHERE SB_IdNo = 40000", {}).toDate(), dmy("15/02/2020"));
    EXPECT_EQ(balEditCell("SELECT BalEdit_Amt AS V FROM SB_Main WHERE SB_IdNo = 40000", {}).toCurrency(), rs("5000"));
    EXPECT_EQ(quarterCell("01/01/2020", "Open_Bal").toCurrency(), rs("5000"));
    EXPECT_EQ(quarterCell("01/01/2020", "Depo_Amt").toCurrency(), rs("300"));
    EXPECT_EQ(quarterCell("01/01/2020", "Wdrl_Amt").toCurrency(), rs("0"));
    // March alone earns: 5,300 x 4% / 12 = 17.67, credited 31/03/2020.
    EXPECT_EQ(quarterCell("01/01/2020", "IntCr_Amt").toCurrency(), rs("18"));
    EXPECT_EQ(balance(), rs("5318"));
    // The ledger starts at the edit: the quarters before it are gone.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter"), 1);
}

TEST_F(SBBalanceEdit, OnAQuartersLastDayTheNextQuarterStartsFromIt)
{
    balEditMove(2, 1, "20/12/2019", "400");
    balEditMove(3, 1, "05/01/2020", "100");
    CalcSBQtrInt(40000, dmy("15/03/2020"));

    SBBalanceEditApply(40000, dmy("31/12/2019"), rs("2500"));

    EXPECT_EQ(quarterCell("01/01/2020", "Open_Bal").toCurrency(), rs("2500"));
    EXPECT_EQ(quarterCell("01/01/2020", "Depo_Amt").toCurrency(), rs("100"));
    // 2,600 for three months at 4%: 26.
    EXPECT_EQ(balance(), rs("2626"));
    EXPECT_TRUE(quarterCell("01/10/2019", "Open_Bal").isNull());
}

TEST_F(SBBalanceEdit, ALaterEditRebuildsThePeriodsBetween)
{
    // The old edit stated 2,000.00 at 15/11/2019; the new one moves into the next year.
    SBBalanceEditApply(40000, dmy("15/11/2019"), rs("2000"));
    CalcSBQtrInt(40000, dmy("15/06/2020"));
    ASSERT_EQ(quarterCell("01/10/2019", "Clos_Bal").toCurrency(), rs("2000"));
    ASSERT_EQ(quarterCell("01/01/2020", "IntCr_Amt").toCurrency(), rs("27"));

    SBBalanceEditApply(40000, dmy("15/05/2020"), rs("3000"));

    // The ledger restarts at the new edit: the quarters before it and the
    // 31/03/2020 credit (7 + 20) go.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter"), 1);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_Type = 11"), 0);
    EXPECT_EQ(quarterCell("01/04/2020", "Open_Bal").toCurrency(), rs("3000"));
    EXPECT_EQ(balance(), rs("3000"));
}

TEST_F(SBBalanceEdit, RefusedEditsWriteNothing)
{
    const auto before = rowsOf("SB_Main", "SB_IdNo");
    EXPECT_THROW(SBBalanceEditApply(40000, dmy("31/03/2019"), rs("10")), dao::Error);
    EXPECT_THROW(SBBalanceEditApply(40000, dmy("15/05/2019"), rs("-10")), dao::Error);
    EXPECT_THROW(SBBalanceEditApply(40001, dmy("15/05/2019"), rs("10")), dao::Error);
    EXPECT_EQ(rowsOf("SB_Main", "SB_IdNo"), before);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter"), 0);
}

}  // namespace
}  // namespace kd::schemes::sb
