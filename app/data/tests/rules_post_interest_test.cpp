// Interest drawings: the due each drawing covers, the balance it leaves,
// apply then undo gives the files back, undoing the latest drawing restores
// the account whole, a failure midway leaves nothing.
#include "schema_fixture.h"

#include <testsupport/table_rows.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_interest.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_tables.h>
#include <schemes/sis_postings.h>

#include <dao/error.h>

#include <algorithm>
#include <stdexcept>

namespace kd::data::rules {
namespace {

dao::Date ipDmy(const std::string& text) { return text.empty() ? dao::Date() : *dao::Date::fromDmy(text); }
dao::Currency ipRs(const std::string& text) { return *dao::Currency::parse(text); }

class PostInterest : public testing::SchemaTest {
protected:
    std::vector<dao::Date> holidays;

    void SetUp() override
    {
        SchemaTest::SetUp();
        ASSERT_EQ(createSchemeFileTables(db), 0);
        // The dues a drawing covers are the standing-instruction package's.
        schemes::sis::installSISDueMarking();
        gdbRates = dao::Engine::instance().defaultWorkspace().createDatabase(path("VELTRARD.MDB"));
        for (const TableDesc& t : rates::ratesTables()) createDescribedTable(gdbRates, t);
        addRate("FD_InterestRates", {{"Date_efrom", ipDmy("01/03/2003")},
                                     {"NoOf_Yrs", dao::Variant(static_cast<std::uint8_t>(2))},
                                     {"Int_Rate", dao::Variant(8.0F)},
                                     {"Calc_Mode", dao::Variant(static_cast<std::int16_t>(1))},
                                     {"ReducePercentForPreMature", dao::Currency()}});
        addRate("MIS_InterestRates", {{"Date_efrom", ipDmy("01/03/2003")}, {"Int_Rate", 8.0}});
        setStepBackHoliday([this](dao::Date& due, dao::Date tranDate) {
            while (std::find(holidays.begin(), holidays.end(), due) != holidays.end()) due = due.addDays(-1);
            return tranDate >= due;
        });
    }
    void TearDown() override
    {
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        while (ws.inTransaction()) ws.rollback();
        setStepBackHoliday({});
        setSCSSInterestRules({});
        setSISDueMarking({});
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        gdbRates = dao::Database();
        SchemaTest::TearDown();
    }

    static void addRate(const std::string& table, const dao::RowValues& row)
    {
        dao::Recordset rs = gdbRates.openRecordset(table, dao::RecordsetType::Table);
        rs.addNew();
        for (const auto& [field, value] : row) rs.setValue(field, value);
        rs.update();
        rs.close();
    }
    std::vector<std::string> tableRows(const std::string& table, const std::string& orderBy = {})
    {
        return kd::test::tableRows(db, table, orderBy);
    }
    dao::Variant scalar(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        return kd::test::scalarOf(db, sql, params);
    }
    // A two-year TD of 10,000 at 8 % paid yearly (800 a year), as the opening form leaves it.
    void addFD()
    {
        db.execute("INSERT INTO FD_Main (FD_IdNo, Pass_Date, FD_Code, FD_Amt, Status, Wdrl_Date, Int_Bal,"
                   " IntDate_Upto, Mat_IntBal) VALUES (1, ?, 2, 10000, 1, ?, 0, ?, 1600)",
                   dao::opt::FailOnError, {ipDmy("01/10/2010"), ipDmy("30/09/2012"), dao::Date()});
    }
    // An MIS of 1,00,000 at 8 %: 666.67 a month, paid as 667; its dues and a
    // relationship's SB and SELF lines, plus lines that are not its own.
    void addMIS()
    {
        db.execute("INSERT INTO MIS_Main (MIS_IdNo, Acnt_No, Pass_Date, MIS_Amt, Status, Int_Bal, IntDate_Upto)"
                   " VALUES (1, 'MIS1', ?, 100000, 1, 0, ?)",
                   dao::opt::FailOnError, {ipDmy("15/01/2010"), dao::Date()});
        db.execute("INSERT INTO SISMaster (SISIdNo, SISNo, Account_Type, Account_IdNo) VALUES (1, 7, 8, 'MIS1')");
        db.execute("INSERT INTO SISMaster (SISIdNo, SISNo, Account_Type, Account_IdNo) VALUES (2, 9, 8, 'MIS2')");
        for (const char* due : {"15/02/2012", "15/03/2012", "15/04/2012", "15/05/2012", "15/06/2012"}) {
            const std::vector<std::pair<int, int>> lines{{7, 8}, {7, 1}, {7, 10}, {7, 5}, {9, 1}};
            for (const auto& [sis, type] : lines)
                db.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, DueDate, IsDeposited,"
                           " Confirmation) VALUES (?, 1, ?, ?, ?, ?, 'UNCONFIRMED')",
                           dao::opt::FailOnError,
                           {sis, static_cast<std::uint8_t>(type),
                            std::string(type == 8 ? "MIS1" : sis == 9 ? "SB9" : "SB7"), ipDmy(due), false});
        }
    }
    long marked(const std::string& where, const std::vector<dao::Variant>& params = {})
    {
        return scalar("SELECT Count(*) FROM SISTran WHERE " + where, params).toLong();
    }
};

TEST(InterestUptoDates, DueCoveredByADrawing)
{
    std::vector<dao::Date> holidays;
    setStepBackHoliday([&](dao::Date& due, dao::Date tranDate) {
        while (std::find(holidays.begin(), holidays.end(), due) != holidays.end()) due = due.addDays(-1);
        return tranDate >= due;
    });
    struct Case {
        const char* pass;
        const char* drawn;
        const char* holiday;  // "" for none
        const char* upto;
    };
    const Case mis[] = {
        {"15/01/2010", "20/03/2012", "", "15/03/2012"},
        {"15/01/2010", "14/04/2012", "15/04/2012", "15/04/2012"},  // paid the working day before the due
        {"15/01/2010", "14/04/2012", "", "15/03/2012"},
        {"15/01/2010", "15/04/2012", "", "15/04/2012"},
        {"15/01/2010", "10/02/2010", "", "15/01/2010"},  // within the first month
        {"31/01/2010", "28/02/2012", "", "31/01/2012"},
        {"31/01/2010", "29/02/2012", "", "29/02/2012"},  // a short month's due is its last day
        {"31/01/2010", "31/03/2012", "", "31/03/2012"},
    };
    for (const Case& c : mis) {
        holidays.clear();
        if (*c.holiday) holidays.push_back(ipDmy(c.holiday));
        EXPECT_EQ(MISIntUptoDate(ipDmy(c.pass), ipDmy(c.drawn)), ipDmy(c.upto)) << c.pass << " " << c.drawn;
    }
    setStepBackHoliday({});
    const Case scss[] = {
        {"10/05/2011", "05/07/2011", "", "30/06/2011"}, {"10/05/2011", "31/12/2011", "", "31/12/2011"},
        {"10/05/2011", "30/03/2012", "", "31/12/2011"}, {"10/05/2011", "20/05/2011", "", "30/06/2011"},
        {"15/11/2011", "01/04/2013", "", "31/03/2013"},
    };
    for (const Case& c : scss)
        EXPECT_EQ(SCSSIntUptoDate(ipDmy(c.pass), ipDmy(c.drawn)), ipDmy(c.upto)) << c.pass << " " << c.drawn;
    const Case fd[] = {
        {"01/10/2010", "15/03/2012", "", "01/10/2012"},
        {"01/10/2010", "15/11/2012", "", "01/10/2012"},
        {"29/02/2012", "01/06/2013", "", "28/02/2013"},
    };
    for (const Case& c : fd)
        EXPECT_EQ(FDIntUptoDate(ipDmy(c.pass), ipDmy(c.drawn)), ipDmy(c.upto)) << c.pass << " " << c.drawn;
}

TEST_F(PostInterest, TDDrawingAccountsTheYearsElapsedAndUndoOfTheOnlyOneStartsOver)
{
    addFD();
    const auto mainBefore = tableRows("FD_Main", "FD_IdNo");
    const std::int32_t id = FDIntApply(1, ipDmy("15/03/2012"), ipRs("500"), 0, db);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(scalar("SELECT Int_Bal FROM FD_Main").toCurrency(), ipRs("300"));  // one year, 800, less 500
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM FD_Main").toDate(), ipDmy("01/10/2012"));
    EXPECT_EQ(scalar("SELECT Mat_IntBal FROM FD_Main").toCurrency(), ipRs("300"));
    EXPECT_EQ(scalar("SELECT Tran_Amt FROM FD_Tran WHERE Tran_Idno = ? AND FD_Idno = 1", {id}).toCurrency(),
              ipRs("500"));
    FDIntUndo(1, id, db);
    EXPECT_EQ(tableRows("FD_Main", "FD_IdNo"), mainBefore);
    EXPECT_EQ(scalar("SELECT Count(*) FROM FD_Tran").toLong(), 0);
}

TEST_F(PostInterest, RepostingADrawingGivesBackTheDifference)
{
    addMIS();
    const std::int32_t id = MISIntApply(1, ipDmy("20/03/2012"), ipRs("1000"), 0, db);
    // 26 dues from 15/02/2010 to 15/03/2012 at 667.
    EXPECT_EQ(scalar("SELECT Int_Bal FROM MIS_Main").toCurrency(), ipRs("16342"));
    EXPECT_EQ(MISIntApply(1, ipDmy("20/03/2012"), ipRs("800"), id, db), id);
    EXPECT_EQ(scalar("SELECT Int_Bal FROM MIS_Main").toCurrency(), ipRs("16542"));
    EXPECT_EQ(scalar("SELECT Count(*) FROM MIS_Tran").toLong(), 1);
    // Re-posted later: the months since are accounted as well.
    MISIntApply(1, ipDmy("20/04/2012"), ipRs("800"), id, db);
    EXPECT_EQ(scalar("SELECT Int_Bal FROM MIS_Main").toCurrency(), ipRs("17209"));
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM MIS_Main").toDate(), ipDmy("15/04/2012"));
}

TEST_F(PostInterest, MISDrawingMarksItsDuesAndTheRelationshipsLinesUpToTheDueCovered)
{
    addMIS();
    MISIntApply(1, ipDmy("20/03/2012"), ipRs("17342"), 0, db);
    EXPECT_EQ(marked("IsDeposited <> 0"), 2);  // own dues of 15/02 and 15/03 only
    EXPECT_EQ(marked("IsDeposited <> 0 AND Account_Type = 8 AND DueDate <= ?", {ipDmy("15/03/2012")}), 2);
    EXPECT_EQ(marked("Confirmation = 'CONFIRMED'"), 4);  // SB and SELF lines of relationship 7
    EXPECT_EQ(marked("Confirmation = 'CONFIRMED' AND (SISNo <> 7 OR Account_Type NOT IN (1, 10))"), 0);
    EXPECT_EQ(marked("Confirmation = 'CONFIRMED' AND DueDate > ?", {ipDmy("15/03/2012")}), 0);
}

TEST_F(PostInterest, UndoingTheLatestDrawingRestoresTheAccountAndItsMarks)
{
    addMIS();
    const auto mainBefore = tableRows("MIS_Main", "MIS_IdNo");
    const auto sisBefore = tableRows("SISTran", "SNo");
    const std::int32_t first = MISIntApply(1, ipDmy("20/03/2012"), ipRs("17000"), 0, db);
    const auto mainAfterFirst = tableRows("MIS_Main", "MIS_IdNo");
    const auto sisAfterFirst = tableRows("SISTran", "SNo");
    const std::int32_t second = MISIntApply(1, ipDmy("20/05/2012"), ipRs("1000"), 0, db);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(scalar("SELECT Int_Bal FROM MIS_Main").toCurrency(), ipRs("676"));  // 342 + 2 x 667 - 1000
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM MIS_Main").toDate(), ipDmy("15/05/2012"));

    MISIntUndo(1, second, db);
    EXPECT_EQ(tableRows("MIS_Main", "MIS_IdNo"), mainAfterFirst);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisAfterFirst);
    MISIntUndo(1, first, db);
    EXPECT_EQ(tableRows("MIS_Main", "MIS_IdNo"), mainBefore);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisBefore);
    EXPECT_EQ(scalar("SELECT Count(*) FROM MIS_Tran").toLong(), 0);
}

TEST_F(PostInterest, UndoingAnEarlierDrawingOnlyGivesBackItsAmount)
{
    addMIS();
    const std::int32_t first = MISIntApply(1, ipDmy("20/03/2012"), ipRs("17000"), 0, db);
    MISIntApply(1, ipDmy("20/05/2012"), ipRs("1000"), 0, db);
    MISIntUndo(1, first, db);
    EXPECT_EQ(scalar("SELECT Int_Bal FROM MIS_Main").toCurrency(), ipRs("17676"));
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM MIS_Main").toDate(), ipDmy("15/05/2012"));
    EXPECT_EQ(marked("IsDeposited <> 0"), 4);
}

TEST_F(PostInterest, UndoingTheLatestTDDrawingRestoresItsMaturityInterest)
{
    addFD();
    db.execute("UPDATE FD_Main SET Wdrl_Date = ? WHERE FD_IdNo = 1", dao::opt::FailOnError, {ipDmy("30/09/2014")});
    db.execute("UPDATE FD_Main SET FD_Code = 4");
    addRate("FD_InterestRates", {{"Date_efrom", ipDmy("01/03/2003")},
                                 {"NoOf_Yrs", dao::Variant(static_cast<std::uint8_t>(4))},
                                 {"Int_Rate", dao::Variant(8.0F)},
                                 {"Calc_Mode", dao::Variant(static_cast<std::int16_t>(1))},
                                 {"ReducePercentForPreMature", dao::Currency()}});
    FDIntApply(1, ipDmy("15/03/2012"), ipRs("800"), 0, db);
    const auto afterFirst = tableRows("FD_Main", "FD_IdNo");
    const std::int32_t second = FDIntApply(1, ipDmy("15/11/2013"), ipRs("1000"), 0, db);
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM FD_Main").toDate(), ipDmy("01/10/2013"));
    FDIntUndo(1, second, db);
    EXPECT_EQ(tableRows("FD_Main", "FD_IdNo"), afterFirst);
}

TEST_F(PostInterest, AMissingAccountIsAnErrorAndWritesNothing)
{
    addMIS();
    const auto sisBefore = tableRows("SISTran", "SNo");
    EXPECT_THROW(FDIntApply(9, ipDmy("15/03/2012"), ipRs("1"), 0, db), dao::Error);
    EXPECT_THROW(FDIntUndo(9, 1, db), dao::Error);
    EXPECT_THROW(MISIntApply(9, ipDmy("15/03/2012"), ipRs("1"), 0, db), dao::Error);
    EXPECT_THROW(MISIntUndo(9, 1, db), dao::Error);
    EXPECT_EQ(scalar("SELECT Count(*) FROM FD_Tran").toLong() + scalar("SELECT Count(*) FROM MIS_Tran").toLong(), 0);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisBefore);
}

TEST_F(PostInterest, WithoutTheStandingInstructionsOnlyTDDrawsAndNothingIsWritten)
{
    addMIS();
    addFD();
    setSISDueMarking({});
    EXPECT_FALSE(hasSISDueMarking());
    const auto misBefore = tableRows("MIS_Main", "MIS_IdNo");
    EXPECT_THROW(MISIntApply(1, ipDmy("20/03/2012"), ipRs("100"), 0, db), std::logic_error);
    EXPECT_THROW(MISIntUndo(1, 1, db), std::logic_error);
    EXPECT_EQ(tableRows("MIS_Main", "MIS_IdNo"), misBefore);
    EXPECT_EQ(scalar("SELECT Count(*) FROM MIS_Tran").toLong(), 0);
    EXPECT_EQ(FDIntApply(1, ipDmy("15/03/2012"), ipRs("500"), 0, db), 1);
}

TEST_F(PostInterest, AFailureMidwayLeavesNothingWritten)
{
    addMIS();
    addFD();
    const auto misBefore = tableRows("MIS_Main", "MIS_IdNo");
    const auto sisBefore = tableRows("SISTran", "SNo");
    // The account row is saved and the own dues marked before the
    // relationships' lines fail.
    db.execute("DROP TABLE SISMaster");
    EXPECT_THROW(MISIntApply(1, ipDmy("20/03/2012"), ipRs("100"), 0, db), dao::Error);
    EXPECT_EQ(tableRows("MIS_Main", "MIS_IdNo"), misBefore);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisBefore);
    EXPECT_EQ(scalar("SELECT Count(*) FROM MIS_Tran").toLong(), 0);

    // A form's OK drawing for two accounts: the second is missing, so the first goes too.
    const auto fdBefore = tableRows("FD_Main", "FD_IdNo");
    EXPECT_THROW(dao::inTransaction(db.workspace(),
                                    [&] {
                                        FDIntApply(1, ipDmy("15/03/2012"), ipRs("100"), 0, db);
                                        FDIntApply(2, ipDmy("15/03/2012"), ipRs("100"), 0, db);
                                    }),
                 dao::Error);
    EXPECT_EQ(tableRows("FD_Main", "FD_IdNo"), fdBefore);
    EXPECT_EQ(scalar("SELECT Count(*) FROM FD_Tran").toLong(), 0);
}

TEST_F(PostInterest, SCSSDrawingsUseTheJoinedRulesAndMarkOnlyTheirOwnDues)
{
    db.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Acnt_No, Pass_Date, SCSS_Amt, Status, Int_Bal, IntDate_Upto)"
               " VALUES (1, 'SC1', ?, 100000, 1, 0, ?)",
               dao::opt::FailOnError, {ipDmy("10/05/2011"), dao::Date()});
    for (const char* due : {"30/06/2011", "30/09/2011", "31/12/2011", "31/03/2012"})
        for (int type : {11, 1})
            db.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, DueDate, IsDeposited,"
                       " Confirmation) VALUES (3, 1, ?, 'SC1', ?, ?, 'UNCONFIRMED')",
                       dao::opt::FailOnError, {static_cast<std::uint8_t>(type), ipDmy(due), false});
    EXPECT_THROW(SCSSIntApply(1, ipDmy("05/07/2011"), ipRs("1"), 0, db), std::logic_error);

    // 2,000 for every quarter end after `from` (the opening's quarter end when zero) up to `upTo`.
    SCSSInterestRules r;
    r.intDue = [](dao::Date start, dao::Currency, dao::Date upTo, dao::Date from) {
        dao::Date q = from.isZero() ? SCSSIntUptoDate(start, start) : from;
        dao::Currency due = from.isZero() && q <= upTo ? ipRs("2000") : dao::Currency();
        for (q = SCSSIntUptoDate(start, q.addDays(95)); q <= upTo && q > from; q = SCSSIntUptoDate(start, q.addDays(95)))
            due += ipRs("2000");
        return due;
    };
    r.nextTranId = [](dao::Database& d) {
        dao::Recordset rs = d.openRecordset("SELECT Max(Tran_Idno) FROM SCSS_TRAN", dao::RecordsetType::Snapshot,
                                            dao::opt::ReadOnly);
        const dao::Variant v = rs.field(0).value();
        rs.close();
        return v.isNull() ? 1 : v.toLong() + 1;
    };
    setSCSSInterestRules(r);
    EXPECT_TRUE(hasSCSSInterestRules());
    const auto mainBefore = tableRows("SCSS_MAIN", "SCSS_IdNo");
    const auto sisBefore = tableRows("SISTran", "SNo");
    const std::int32_t first = SCSSIntApply(1, ipDmy("05/07/2011"), ipRs("2000"), 0, db);
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM SCSS_MAIN").toDate(), ipDmy("30/06/2011"));
    const auto afterFirst = tableRows("SCSS_MAIN", "SCSS_IdNo");
    const auto sisAfterFirst = tableRows("SISTran", "SNo");
    const std::int32_t second = SCSSIntApply(1, ipDmy("31/12/2011"), ipRs("3000"), 0, db);
    EXPECT_EQ(scalar("SELECT IntDate_Upto FROM SCSS_MAIN").toDate(), ipDmy("31/12/2011"));
    EXPECT_EQ(scalar("SELECT Int_Bal FROM SCSS_MAIN").toCurrency(), ipRs("1000"));
    EXPECT_EQ(marked("IsDeposited <> 0 AND Account_Type = 11"), 3);
    EXPECT_EQ(marked("IsDeposited <> 0 AND Account_Type <> 11"), 0);
    EXPECT_EQ(marked("Confirmation = 'CONFIRMED'"), 0);
    SCSSIntUndo(1, second, db);
    EXPECT_EQ(tableRows("SCSS_MAIN", "SCSS_IdNo"), afterFirst);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisAfterFirst);
    SCSSIntUndo(1, first, db);
    EXPECT_EQ(tableRows("SCSS_MAIN", "SCSS_IdNo"), mainBefore);
    EXPECT_EQ(tableRows("SISTran", "SNo"), sisBefore);
}

}  // namespace
}  // namespace kd::data::rules
