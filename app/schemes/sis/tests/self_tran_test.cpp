// A SELF transaction's save and delete: its SELFTRAN row, its allocations to
// the SELF dues and their marks, all or nothing; and the checks before it.
#include "scheme_tables_fixture.h"

#include <schemes/self_tran.h>

#include <kd/data/account_entry.h>

#include <dao/clock.h>

#include <string>
#include <vector>

namespace kd::schemes::sis {
namespace {

dao::Date stDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
dao::Currency stRs(const std::string& text) { return *dao::Currency::parse(text); }

constexpr std::int32_t kSelfClient = 40001;  // past 32,767 on purpose

class SelfTranSave : public data::testing::SchemeTablesTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2021, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        SchemeTablesTest::SetUp();
        db.execute("INSERT INTO SISMaster (SNo, SISNo, SISIdNo, Account_Type, IndividualSNo, SISDefnDt, Account_IdNo,"
                   " SISCrDr, Agnt_Sno) VALUES (1, 70001, 3, 10, ?, ?, 'S-9', 'DEPOSIT', 1)",
                   dao::opt::FailOnError, {kSelfClient, stDmy("01/01/2021")});
        for (const char* d : {"05/02/2021", "05/03/2021", "05/04/2021"}) due(70001, 3, d, "400");
        // Another scheme's due on the same account number is none of SELF's.
        db.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, DueDate, Amount, Confirmation)"
                   " VALUES (70001, 1, 1, 'S-9', ?, 999, 'CONFIRMED')",
                   dao::opt::FailOnError, {stDmy("05/02/2021")});
    }
    void due(std::int32_t sisNo, std::int32_t rowNo, const char* day, const char* amount,
             const char* confirmation = "CONFIRMED")
    {
        db.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, DueDate, Amount, Confirmation,"
                   " IsDeposited) VALUES (?, ?, 10, 'S-9', ?, ?, ?, 0)",
                   dao::opt::FailOnError, {sisNo, rowNo, stDmy(day), stRs(amount), std::string(confirmation)});
    }
    std::vector<SISDueLine> lines(const char* upto, std::int32_t tranId = 0)
    {
        return SISDuesUpto(10, kSelfClient, "S-9", stDmy(upto), tranId, db).lines;
    }
    static std::string text(const std::vector<SISDueLine>& lines)
    {
        std::string out;
        for (const SISDueLine& l : lines)
            out += std::to_string(l.sisNo) + "/" + std::to_string(l.sisIdNo) + " " + l.dueDate.toDmy() + " " +
                   l.amount.toString() + " paid " + l.executed.toString() + " share " + l.share.toString() + "; ";
        return out;
    }
    SelfTran tran(const char* amount, const char* day, std::int32_t id = 0)
    {
        SelfTran t;
        t.tranIdNo = id;
        t.sisNo = 70001;
        t.indvSno = kSelfClient;
        t.tranType = 1;
        t.tranDate = stDmy(day);
        t.tranAmount = stRs(amount);
        t.depoBy = 2;
        return t;
    }
    std::string marks()
    {
        std::string out;
        for (const std::string& r : tableRows("SISTran", "Account_Type, DueDate")) out += r + "\n";
        return out;
    }
    std::string deposited()
    {
        std::string out;
        dao::Recordset rs = db.openRecordset(
            "SELECT DueDate, IsDeposited FROM SISTran WHERE Account_Type = 10 ORDER BY DueDate",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext())
            out += rs.value("DueDate").toDate().toDmy() + (rs.value("IsDeposited").toBool() ? "=yes " : "=no ");
        rs.close();
        return out;
    }
    std::string allocations()
    {
        std::string out;
        dao::Recordset rs = db.openRecordset(
            "SELECT Tran_IdNo, Schm_IdNo, SIS_CRDR, Due_Date, Tran_Amount FROM SISTRAN_CHILD WHERE Scheme = 10"
            " ORDER BY Tran_IdNo, Due_Date",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext())
            out += std::to_string(rs.value("Tran_IdNo").toLong()) + ":" + std::to_string(rs.value("Schm_IdNo").toLong()) +
                   " " + rs.value("SIS_CRDR").toString() + " " + rs.value("Due_Date").toDate().toDmy() + "=" +
                   rs.value("Tran_Amount").toCurrency().toString() + "; ";
        rs.close();
        return out;
    }
};

TEST_F(SelfTranSave, SavePaysTheDuesItCoversAndKeepsThePartPaidOneOpen)
{
    std::vector<SISDueLine> l = lines("10/04/2021");
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(SpreadSISAmount(l, stRs("1000")), dao::Currency());
    const std::int32_t id = SaveSelfTran(tran("1000", "10/04/2021"), l, {}, db);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(scalar("SELECT Tran_Amount FROM SELFTRAN WHERE Tran_IdNo = 1").toCurrency(), stRs("1000"));
    EXPECT_EQ(scalar("SELECT Indv_Sno FROM SELFTRAN WHERE Tran_IdNo = 1").toLong(), kSelfClient);
    EXPECT_EQ(allocations(), "1:40001 DEPOSIT 05/02/2021=400; 1:40001 DEPOSIT 05/03/2021=400; "
                             "1:40001 DEPOSIT 05/04/2021=200; ");
    EXPECT_EQ(deposited(), "05/02/2021=yes 05/03/2021=yes 05/04/2021=no ");
    // The next transaction sees only what is still owed.
    EXPECT_EQ(text(lines("10/04/2021")), "70001/3 05/04/2021 400 paid 200 share 0; ");
}

TEST_F(SelfTranSave, ResavingWithLessReopensAndDeleteTakesAllBack)
{
    std::vector<SISDueLine> l = lines("10/04/2021");
    SpreadSISAmount(l, stRs("800"));
    const std::int32_t id = SaveSelfTran(tran("800", "10/04/2021"), l, {}, db);
    ASSERT_EQ(deposited(), "05/02/2021=yes 05/03/2021=yes 05/04/2021=no ");

    // Re-opened: its own shares first, then what is still open.
    std::vector<SISDueLine> again = lines("10/04/2021", id);
    EXPECT_EQ(text(again), "70001/3 05/02/2021 400 paid 0 share 400; "
                           "70001/3 05/03/2021 400 paid 0 share 400; "
                           "70001/3 05/04/2021 400 paid 0 share 0; ");
    SpreadSISAmount(again, stRs("500"));
    EXPECT_EQ(SaveSelfTran(tran("500", "10/04/2021", id), again, {}, db), id);
    EXPECT_EQ(scalar("SELECT Count(*) FROM SELFTRAN").toLong(), 1);
    EXPECT_EQ(scalar("SELECT Tran_Amount FROM SELFTRAN").toCurrency(), stRs("500"));
    EXPECT_EQ(allocations(), "1:40001 DEPOSIT 05/02/2021=400; 1:40001 DEPOSIT 05/03/2021=100; ");
    EXPECT_EQ(deposited(), "05/02/2021=yes 05/03/2021=no 05/04/2021=no ");

    const std::string sbDue = tableRows("SISTran", "Account_Type, DueDate").front();
    EXPECT_TRUE(DeleteSelfTran(id, db));
    EXPECT_EQ(scalar("SELECT Count(*) FROM SELFTRAN").toLong(), 0);
    EXPECT_EQ(allocations(), "");
    EXPECT_EQ(deposited(), "05/02/2021=no 05/03/2021=no 05/04/2021=no ");
    EXPECT_EQ(tableRows("SISTran", "Account_Type, DueDate").front(), sbDue);
    EXPECT_FALSE(DeleteSelfTran(id, db));
}

TEST_F(SelfTranSave, AFailedAllocationLeavesNoSelfRow)
{
    std::vector<SISDueLine> l = lines("10/04/2021");
    SpreadSISAmount(l, stRs("400"));
    const std::string before = marks();
    // The allocations' table gone: the whole save fails.
    db.execute("DROP TABLE SISTRAN_CHILD", dao::opt::FailOnError);
    EXPECT_ANY_THROW(SaveSelfTran(tran("400", "10/04/2021"), l, {}, db));
    EXPECT_EQ(scalar("SELECT Count(*) FROM SELFTRAN").toLong(), 0);
    EXPECT_EQ(marks(), before);
}

TEST_F(SelfTranSave, ADateAfterTodayIsRefusedInsideTheSaveAndWritesNothing)
{
    std::vector<SISDueLine> l = lines("10/04/2021");
    SpreadSISAmount(l, stRs("400"));
    const std::string before = marks();
    try {
        SaveSelfTran(tran("400", "16/06/2021"), l, {}, db);
        ADD_FAILURE() << "saved";
    } catch (const data::AccountWriteRefused& e) {
        EXPECT_STREQ(e.what(), "Tran. Date can't be after today");
    }
    EXPECT_EQ(scalar("SELECT Count(*) FROM SELFTRAN").toLong(), 0);
    EXPECT_EQ(allocations(), "");
    EXPECT_EQ(marks(), before);
    // Today itself is a day that has come.
    EXPECT_EQ(SaveSelfTran(tran("400", "15/06/2021"), l, {}, db), 1);
}

TEST_F(SelfTranSave, DuesOfOneDateShareALineAndUnconfirmedOnesStayOut)
{
    due(70002, 5, "05/03/2021", "250");
    due(70003, 2, "20/03/2021", "300", "UNCONFIRMED");
    EXPECT_EQ(text(lines("31/03/2021")), "70001/3 05/02/2021 400 paid 0 share 0; "
                                         "70001/3 05/03/2021 250 paid 0 share 0; ");
    EXPECT_TRUE(lines("04/02/2021").empty());
}

TEST(SelfTranChecks, RefusalsInTheirOrder)
{
    const dao::ClockScope clock{dao::Date::fromYmdHms(2021, 6, 15, 10, 0, 0)};
    SelfRelationship r;
    r.sisNo = 70001;
    r.defined = stDmy("01/01/2021");
    const std::optional<SelfRelationship> none;
    struct Case {
        const char* name;
        std::optional<SelfRelationship> rel;
        std::optional<dao::Date> date;
        const char* amount;
        int mode;
        const char* cap;
        std::optional<std::string> said;
    };
    const Case cases[] = {
        {"no relationship", none, stDmy("02/01/2021"), "100", 2, "500", "Invalid Account"},
        {"no date", r, std::nullopt, "100", 2, "500", "Invalid Transaction Date"},
        {"before definition", r, stDmy("31/12/2020"), "100", 2, "500", "Invalid Transaction Date"},
        {"after today", r, stDmy("16/06/2021"), "0", -1, "500", "Tran. Date can't be after today"},
        {"today", r, stDmy("15/06/2021"), "100", 2, "500", std::nullopt},
        {"zero", r, stDmy("01/01/2021"), "0", 2, "500", "Invalid Amount"},
        {"negative", r, stDmy("01/01/2021"), "-50", 2, "500", "Invalid Amount"},
        {"no mode", r, stDmy("01/01/2021"), "100", -1, "500",
         "Invalid Transaction Instrument!!Select Transaction By.."},
        {"above cap", r, stDmy("01/01/2021"), "500.01", 2, "500",
         "Amount Should not be greater than the Max Reqd. amount in the Grid"},
        {"at cap", r, stDmy("01/01/2021"), "500", 3, "500", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelfTranRefusal(c.rel, c.date, stRs(c.amount), c.mode, stRs(c.cap)), c.said) << c.name;
}

}  // namespace
}  // namespace kd::schemes::sis
