// Relationship rows and their monthly dues.
#include "../../sb/tests/sb_fixture.h"

#include <schemes/sis_master.h>

#include <kd/data/current_agency.h>

#include <dao/error.h>

#include <stdexcept>

namespace kd::schemes::sis {
namespace {

using kd::schemes::testing::SchemeFiles;

// Fixture for the relationship rules. Its helpers build the header and work rows that
// SaveSISMaster takes, and turn due dates into text for comparison.
class SISMasterRules : public SchemeFiles {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it does can overwrite the agency number assigned
        // below.
        SchemeFiles::SetUp();
        // The open agency is another: the rows carry the agency handed in.
        kd::gnAgntSno = 9;
    }
    // The 3 is the agency number that the saved dues must carry. It differs from the open agency's
    // 9, so a save that took the global instead would fail the Agnt_Sno = 3 count.
    static constexpr AgencyRules kAgency{3, false};
    static std::vector<std::string> duesText(const std::vector<dao::Date>& dues)
    {
        std::vector<std::string> out;
        for (const auto& d : dues) out.push_back(d.toDmy());
        return out;
    }
    // Branch 4 and individual 77 are the same on every row, so rows differ only in type, number,
    // amounts and opening day.
    static SISWorkRow row(std::uint8_t type, const std::string& no, const std::string& recvd, const std::string& depo,
                          const std::string& open)
    {
        SISWorkRow w;
        w.accountType = type;
        w.accountIdNo = no;
        w.amtRecvd = rs(recvd);
        w.amtDeposit = rs(depo);
        // Day and month only, such as "05/01". The year is handed to SaveSISMaster separately, and
        // with 2012 this becomes 05/01/2012.
        w.openDate = open;
        w.brncSno = 4;
        w.individualSNo = 77;
        return w;
    }
    // The from day fills two of the header's dates, so in these tests they are always equal.
    static SISHeader header(std::int32_t no, const std::string& from, const std::string& upto)
    {
        return SISHeader{no, dmy(from), dmy(from), dmy(upto)};
    }
};

// The first due may take its day from the from date, but the last due takes its day from the
// start. In the last case day 31 is past 15 May, so the month steps back to April and the day is
// cut to 30.
TEST_F(SISMasterRules, FirstAndLastDue)
{
    struct Case {
        const char* what;
        const char* start;
        const char* from;
        const char* upto;
        const char* first;
        const char* last;
    };
    const std::vector<Case> cases{
        {"start before from: from a month on; day 15 past 10: the month before", "15/03/2010", "20/04/2010",
         "10/07/2014", "20/05/2010", "15/06/2014"},
        {"start after from: the start itself", "31/01/2012", "10/01/2012", "31/12/2012", "31/01/2012", "31/12/2012"},
        {"upto in January steps back to December", "20/03/2010", "01/01/2010", "10/01/2015", "20/03/2010",
         "20/12/2014"},
        {"day 31 in a 30-day month", "31/01/2010", "01/02/2010", "15/05/2014", "01/03/2010", "30/04/2014"},
    };
    for (const Case& c : cases) {
        const SISDueRange r = GetDueDateRange(dmy(c.start), dmy(c.from), dmy(c.upto));
        EXPECT_EQ(r.first.toDmy(), c.first) << c.what;
        EXPECT_EQ(r.last.toDmy(), c.last) << c.what;
    }
}

TEST_F(SISMasterRules, DuesStepAMonthFromThePreviousDue)
{
    // The range ends on 15/06/2014, so a due on 20/06/2014 would fall outside. From May 2010 to
    // May 2014 is 48 steps, which makes 49 dues.
    const auto worked = duesText(SISDueDates(dmy("15/03/2010"), dmy("20/04/2010"), dmy("10/07/2014")));
    ASSERT_EQ(worked.size(), 49u);  // 20/05/2010 ... 20/05/2014
    EXPECT_EQ(worked.front(), "20/05/2010");
    EXPECT_EQ(worked.back(), "20/05/2014");
    // A day cut short by February stays short.
    EXPECT_EQ(duesText(SISDueDates(dmy("31/01/2012"), dmy("10/01/2012"), dmy("30/04/2012"))),
              (std::vector<std::string>{"31/01/2012", "29/02/2012", "29/03/2012"}));
    // The first due is the start, 20/06/2012. Day 20 is past 10, so the last is 20/05/2012, before
    // the first, and no due results.
    EXPECT_TRUE(SISDueDates(dmy("20/06/2012"), dmy("01/01/2012"), dmy("10/06/2012")).empty());
}

// MIS and RD are given both amounts, so the type alone picks 500 as a deposit or 200 as a
// withdrawal. Only the SB withdrawal comes out unconfirmed; with both amounts 0, SB falls to a
// confirmed deposit of 0.
TEST_F(SISMasterRules, DirectionAmountAndConfirmationByAccountType)
{
    struct Case {
        const char* what;
        std::uint8_t type;
        const char* recvd;
        const char* depo;
        const char* crDr;
        const char* amount;
        const char* confirmation;
    };
    const std::vector<Case> cases{
        {"MIS pays in", 8, "500", "200", kDeposit, "500", kConfirmed},
        {"RD takes out", 5, "500", "200", kWithdrawal, "200", kConfirmed},
        {"SB receiving an excess", 1, "0", "300", kWithdrawal, "300", kUnconfirmed},
        {"SELF covering a deficit", 10, "250", "0", kDeposit, "250", kConfirmed},
        {"SB with both amounts 0", 1, "0", "0", kDeposit, "0", kConfirmed},
    };
    for (const Case& c : cases) {
        const SISDirection d = SISDirectionOf(c.type, rs(c.recvd), rs(c.depo));
        EXPECT_EQ(d.crDr, c.crDr) << c.what;
        EXPECT_EQ(d.amount, rs(c.amount)) << c.what;
        // The confirmation is worked out from the direction just returned, not from the expected
        // one.
        EXPECT_EQ(SISConfirmationOf(c.type, d.crDr), c.confirmation) << c.what;
    }
}

TEST_F(SISMasterRules, ASaveWritesRowsAndDuesNumberedAfterTheLargest)
{
    // This row belongs to relationship 1, yet the save for relationship 2 goes on from its 41: row
    // numbers run across relationships.
    kd::gdbPos.execute("INSERT INTO SISMaster (SISIdNo, SISNo) VALUES (41, 1)");
    const auto ids = SaveSISMaster(header(2, "01/01/2012", "31/03/2012"),
                                   {row(8, "M-1", "600", "0", "05/01"), row(5, "R-1", "0", "500", "05/01"),
                                    row(1, "S-1", "0", "100", "05/01")},
                                   2012, kAgency);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{42, 43, 44}));
    // Start 05/01/2012 is later than 01/01/2012: dues on 5 January, February, March.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISTran WHERE SISNo = 2"), 9);
    // Row 44 is the third one handed in, the SB account, whose three withdrawals of 100 wait for
    // confirmation.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISTran WHERE SISNo = 2 AND SISIdNo = 44 AND SISCRDR = 'WITHDRAWAL'"
                      " AND Confirmation = 'UNCONFIRMED' AND Amount = 100 AND Agnt_Sno = 3 AND IsDeposited = 0"),
              3);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISTran WHERE SISNo = 2 AND Confirmation = 'CONFIRMED'"), 6);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISMaster WHERE SISNo = 2 AND Account_Start_Date = ?",
                      {dmy("05/01/2012")}),
              3);
    // No work rows: nothing at all.
    EXPECT_TRUE(SaveSISMaster(header(3, "01/01/2012", "31/03/2012"), {}, 2012, kAgency).empty());
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISMaster WHERE SISNo = 3"), 0);
}

// The first row is good and the second opens on 31/02, a day no year has. What was written for the
// first must be gone as well.
TEST_F(SISMasterRules, AFailingRowLeavesNoPartOfTheSave)
{
    const auto masters = rowsOf("SISMaster", "SISIdNo");
    EXPECT_THROW(SaveSISMaster(header(5, "01/01/2012", "31/12/2012"),
                               {row(8, "M-1", "600", "0", "05/01"), row(5, "R-1", "0", "500", "31/02")}, 2012, kAgency),
                 dao::Error);
    EXPECT_EQ(rowsOf("SISMaster", "SISIdNo"), masters);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SISTran"), 0);
    // Called on its own, outside a save, the lookup of the largest number throws instead of
    // answering.
    EXPECT_THROW(GetMaxSISId(kd::gdbPos), std::logic_error);
}

TEST_F(SISMasterRules, AnMISOrRDAccountIsEngagedUntilItsLastDue)
{
    SaveSISMaster(header(1, "01/01/2012", "31/03/2012"),
                  {row(8, "M-1", "600", "0", "05/01"), row(1, "S-1", "0", "100", "05/01")}, 2012, kAgency);
    // Last due of M-1: 05/03/2012.
    EXPECT_FALSE(InExistingRelationship(8, "M-1", dmy("05/03/2012")));
    EXPECT_TRUE(InExistingRelationship(8, "M-1", dmy("04/03/2012")));
    EXPECT_FALSE(InExistingRelationship(5, "M-1", dmy("04/03/2012")));  // another scheme's number
    EXPECT_FALSE(InExistingRelationship(1, "S-1", dmy("04/03/2012")));  // SB serves any number
    EXPECT_FALSE(InExistingRelationship(8, "M-2", dmy("04/03/2012")));
    EXPECT_EQ(ExistingRelationshipMessage(8),
              "Current MIS Account already have a relationship \n so can't be engaged in another one ");
}

}  // namespace
}  // namespace kd::schemes::sis
