// The generated SCSS accounts: every state in its stated number, every
// depositor 60 or over when the account opened, payments made by the
// quarterly schedule with nothing left for a run on its last day, and the
// same seed making the same rows.

#include "gen_fixture.h"
#include "gen_rerun.h"

#include <gen_context.h>

#include <scss/eligibility.h>
#include <scss/records.h>
#include <scss/schedule.h>

#include <map>
#include <string>
#include <vector>

namespace kd::gen::testing {
namespace {

class GenSCSSTest : public GenTest {
protected:
    static std::vector<std::int32_t> ids(const std::string& where)
    {
        std::vector<std::int32_t> out;
        dao::Recordset rs = gdbPos.openRecordset("SELECT SCSS_IdNo FROM SCSS_Main WHERE " + where + " ORDER BY SCSS_IdNo",
                                                 dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.field(0).value().toLong());
        rs.close();
        return out;
    }
};

TEST_F(GenSCSSTest, EveryStateInItsNumberAndEveryDepositorOfAge)
{
    // Five accounts at this scale: two running, one extended, one closed
    // early, one paid out at maturity.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SCSS_Main"), 5);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SCSS_Main WHERE Status = 1"), 3);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SCSS_Main WHERE Status = 1 AND Extn_Yrs = 3"), 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SCSS_Main WHERE Status = 3"), 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SCSS_Main WHERE Status = 4"), 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SCSS_Main WHERE Pass_Date IS NULL OR Acnt_No = '0'"), 0);
    const SchemeCounts& c = counts_.schemes.at("SCSS");
    EXPECT_EQ(c.accounts, 5);
    EXPECT_EQ(c.closed, 2);
    EXPECT_EQ(c.transactions, countOf(gdbPos, "SELECT Count(*) FROM SCSS_Tran"));
    EXPECT_GT(c.transactions, 19);

    // The extended one: three years on from its first maturity.
    dao::Recordset e = gdbPos.openRecordset("SELECT Mat_Date, LstExtn_From FROM SCSS_Main WHERE Extn_Yrs = 3",
                                            dao::RecordsetType::Snapshot);
    ASSERT_FALSE(e.eof());
    const dao::Date first = e.value("LstExtn_From").toDate().dateOnly();
    EXPECT_EQ(e.value("Mat_Date").toDate().dateOnly(),
              dao::Date::fromYmd(first.year() + 3, first.month(), first.day()));
    e.close();

    std::map<std::int32_t, dao::Date> born;
    dao::Recordset b = gdbAgent.openRecordset("SELECT Indv_Sno, Indv_Dob FROM INDIVIDUAL WHERE Indv_Dob IS NOT NULL",
                                              dao::RecordsetType::Snapshot);
    for (; !b.eof(); b.moveNext()) born[b.value("Indv_Sno").toLong()] = b.value("Indv_Dob").toDate().dateOnly();
    b.close();
    dao::Recordset a = gdbPos.openRecordset("SELECT SCSS_IdNo, Indv_Sno, Open_Date FROM SCSS_Main", dao::RecordsetType::Snapshot);
    for (; !a.eof(); a.moveNext()) {
        const auto holder = born.find(a.value("Indv_Sno").toLong());
        ASSERT_NE(holder, born.end()) << a.value("SCSS_IdNo").toLong();
        EXPECT_GE(schemes::scss::SCSSAge(holder->second, a.value("Open_Date").toDate().dateOnly()), 60)
            << a.value("SCSS_IdNo").toLong();
    }
    a.close();
}

TEST_F(GenSCSSTest, PaymentsComeQuarterlyAndTheLastRunLeftNothingDue)
{
    // Every payment on the first of January, April, July or October.
    dao::Recordset t = gdbPos.openRecordset("SELECT Tran_Date FROM SCSS_Tran", dao::RecordsetType::Snapshot);
    long payments = 0;
    for (; !t.eof(); t.moveNext(), ++payments) {
        const dao::Date d = t.value("Tran_Date").toDate().dateOnly();
        EXPECT_EQ(d.day(), 1) << d.toDmy();
        EXPECT_EQ(d.month() % 3, 1) << d.toDmy();
    }
    t.close();
    EXPECT_GT(payments, 19);
    // A run again on the last quarter's day finds nothing more to pay anyone open then.
    const dao::Date lastRun = dao::Date::fromYmd(2026, 10, 1);
    std::vector<std::int32_t> open;
    for (std::int32_t id : ids("Status = 1")) {
        schemes::scss::SCSSAccount a;
        ASSERT_TRUE(schemes::scss::SCSSAccount::find(gdbPos, id, a));
        if (a.passDate < lastRun) open.push_back(id);
    }
    ASSERT_FALSE(open.empty());
    const data::ScheduleRun again = schemes::scss::planSCSSSchedule(gdbPos, lastRun, open);
    EXPECT_TRUE(again.postings.empty());
    EXPECT_TRUE(again.skipped.empty()) << again.skippedText();
    EXPECT_EQ(again.nothingDue, open);
    // A quarter on, every one of them has interest to draw.
    const data::ScheduleRun next = schemes::scss::planSCSSSchedule(gdbPos, dao::Date::fromYmd(2027, 1, 1), open);
    EXPECT_EQ(next.postings.size(), open.size());
}

TEST_F(GenSCSSTest, TheSameSeedMakesTheSameAccounts)
{
    const std::vector<std::string> queries = {
        "SELECT SCSS_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, SCSS_Amt, Pass_Date, Mat_Date, Status, Extn_Yrs, IntDate_Upto, "
        "Int_Bal, AcMat_Date, AcMat_Amt FROM SCSS_Main ORDER BY SCSS_IdNo",
        "SELECT SCSS_Idno, Tran_Date, Tran_Amt FROM SCSS_Tran ORDER BY SCSS_Idno, Tran_Date"};
    ExpectRerunRemakes(opt_, GenSCSS, "SCSS", 5, {"SCSS_Tran", "SCSS_Main"}, queries);
}

}  // namespace
}  // namespace kd::gen::testing
