// SCSS interest payments through the shared drawing checks on the shipped
// rates: 1,00,000 passed 15/02/2012 at 9 % (2,250 a quarter), its first
// broken period of 46 days 1,134; the interest offered on a date, the
// refusals, the posting under the next number past 32,767, a correction of
// the latest, the holiday quarter, the maturity cap, and payments taken back.
#include "scss_files_base.h"
#include "service_doubles.h"

#include <scss/interest_withdrawal.h>
#include <scss/scss_rules.h>

#include <kd/data/rules_post_interest.h>
#include <kd/data/rules_rates.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::scss {
namespace {

// Drives the shared interest drawing functions of kd::data, through the description
// scssInterestDrawings() gives, against account 40000, which SetUp stores afresh for every test.
// The helpers build an entry and hand it to the refusal check or to the posting; the tests then
// read back Int_Bal, IntDate_Upto, the SCSS_Tran rows and the markings heard. State carries
// through a test: a payment moves the interest date, so the next offer counts from there. The
// holidays and the markings live in the fixture, where the installed doubles reach them.
class ScssPayments : public testing::ScssFiles {
protected:
    std::vector<dao::Date> holidays;
    // "on|off scheme acntNo after upto" of each marking asked.
    std::vector<std::string> marks;

    void SetUp() override
    {
        ScssFiles::SetUp();
        if (HasFatalFailure()) return;
        installSCSSInterestRules();
        // The lambda only notes the call, so a test can compare it as text. A zero `after` is
        // written as "-", which is how the first payment shows, there being no earlier interest
        // date.
        kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>([this](std::uint8_t scheme, const std::string& acntNo, dao::Date after,
                                             dao::Date upto, bool on, dao::Database&) {
            marks.push_back(std::string(on ? "on " : "off ") + std::to_string(scheme) + " " + acntNo + " " +
                            (after.isZero() ? "-" : after.toDmy()) + " " + upto.toDmy());
        }));
        // Walks the due date back a day at a time past the listed holidays, changing the date it
        // was handed, then tells whether the payment date has reached it. With 30/09/2012 listed,
        // `due` becomes 29/09/2012 and a payment on that day counts; with an empty list the
        // quarter end itself stands.
        kd::data::holidayCalendar().provide(kd::test::holidayStep([this](dao::Date& due, dao::Date tranDate) {
            while (std::find(holidays.begin(), holidays.end(), due) != holidays.end()) due = due.addDays(-1);
            return tranDate >= due;
        }));
        // IntDate_Upto is left out, so no interest counts as paid yet and the first offer runs
        // from the pass date.
        insertAccount({{"SCSS_IdNo", 40000}, {"Agnt_Sno", 3}, {"Indv_Sno", 7}, {"Acnt_No", std::string("SC-1")},
                       {"Pass_Date", dmy("15/02/2012")}, {"Open_Date", dmy("15/02/2012")},
                       {"Mat_Date", dmy("14/02/2017")}, {"SCSS_Amt", rs("100000")}, {"Status", 1},
                       {"Int_Bal", rs("0")}});
        // The first argument is the account, 9, and the second the payment number, 40000. Numbers
        // run over the whole table, so the first payment a test posts is 40001, and
        // payments(40000) leaves this row out.
        addPayment(9, 40000, "31/03/2012", "10");  // another account's, the highest number
    }
    void TearDown() override
    {
        // The marking and holiday doubles capture `this`, so they are withdrawn before the fixture
        // goes; left installed, a later call would reach a destroyed object.
        kd::data::holidayCalendar().clear();
        kd::data::rules::sisDueMarking().clear();
        kd::data::rules::scssInterestRules().clear();
        ScssFiles::TearDown();
    }
    // A tranId of 0 asks for a new payment under the next number; another value names the stored
    // payment to correct. An empty date text leaves the entry's date unset.
    static data::InterestDrawingEntry entry(const char* date, const char* amount, std::int32_t tranId = 0)
    {
        data::InterestDrawingEntry e;
        e.id = 40000;
        e.tranId = tranId;
        if (*date) e.date = dmy(date);
        e.amount = rs(amount);
        return e;
    }
    static std::string refusal(const data::InterestDrawingEntry& e)
    {
        return data::interestWithdrawalRefusal(scssInterestDrawings(), kd::gdbPos, e);
    }
    static std::int32_t pay(const char* date, const char* amount, std::int32_t tranId = 0)
    {
        return data::postInterestWithdrawal(scssInterestDrawings(), kd::gdbPos, entry(date, amount, tranId));
    }
    static std::string offered(const char* date)
    {
        return scssInterestAvailable(kd::gdbPos, 40000, dmy(date)).toString();
    }
    static std::string interest() { return testing::scssInterestFields(40000); }
};

TEST_F(ScssPayments, TheFirstQuartersArePaidAsTheyFallDue)
{
    EXPECT_EQ(offered("20/02/2012"), "0") << "nothing due before the first quarter end";
    EXPECT_EQ(refusal(entry("20/02/2012", "1")), data::kBadIntWdrlAmount);
    // Both ends count: 15 days of February and 31 of March make 46, and 100000 x 9 % x 46 / 365 =
    // 1134.25, offered as 1134. The divisor is 365 although 2012 is a leap year; 366 would give
    // 1131. By 30/06 a full quarter joins it: 1134 + 2250 = 3384.
    EXPECT_EQ(offered("31/03/2012"), "1134");
    EXPECT_EQ(offered("30/06/2012"), "3384");
    EXPECT_TRUE(data::drawsLessThanAvailable(scssInterestDrawings(), kd::gdbPos, entry("31/03/2012", "1000")));
    EXPECT_FALSE(data::drawsLessThanAvailable(scssInterestDrawings(), kd::gdbPos, entry("31/03/2012", "1134")));

    EXPECT_EQ(pay("31/03/2012", "1134"), 40001);
    EXPECT_EQ(interest(), "0 31/03/2012");
    EXPECT_EQ(marks.back(), "on 11 SC-1 - 31/03/2012");
    EXPECT_EQ(offered("30/06/2012"), "2250");
    EXPECT_EQ(pay("30/06/2012", "2000"), 40002);
    EXPECT_EQ(interest(), "250 30/06/2012");
    EXPECT_EQ(payments(40000), (std::vector<std::string>{"40001 40000 31/03/2012 1134", "40002 40000 30/06/2012 2000"}));

    // The latest corrected: its old amount comes back first, the interest date stays.
    EXPECT_EQ(refusal(entry("30/06/2012", "2250", 40002)), "");
    // The balance of 250 and the returned 2000 make 2250 drawable, so the corrected payment leaves
    // 0 and keeps its number, 40002.
    EXPECT_EQ(pay("30/06/2012", "2250", 40002), 40002);
    EXPECT_EQ(interest(), "0 30/06/2012");
    EXPECT_EQ(payments(40000).back(), "40002 40000 30/06/2012 2250");
}

TEST_F(ScssPayments, RefusalsWriteNothing)
{
    // Draws everything due to 30/06/2012 as payment 40001, so the cases below have a latest date,
    // a stored number to correct and exactly 2250 due by 30/09/2012.
    pay("30/06/2012", "3384");
    const std::string before = interest();
    struct Case {
        data::InterestDrawingEntry e;
        const char* told;
    };
    const Case cases[] = {
        {entry("", "10"), data::kBadIntWdrlDate},
        {entry("14/02/2012", "10"), data::kBadIntWdrlDate},  // before the pass date
        {entry("29/06/2012", "10"), data::kIntWdrlBeforeLast},
        {entry("30/09/2012", "0"), data::kBadIntWdrlAmount},
        {entry("30/09/2012", "-5"), data::kBadIntWdrlAmount},
        {entry("30/09/2012", "2251"), data::kBadIntWdrlAmount},
        {entry("31/03/2012", "10", 40001), data::kIntWdrlDateFixed},  // a stored payment keeps its date
        {entry("30/06/2012", "10", 999), data::kIntWdrlGone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.e), c.told) << (c.e.date ? c.e.date->toDmy() : "no date") << " " << c.e.amount.toString();
        // The posting is called with the same entry to show that it refuses by itself, by
        // throwing, and does not rely on the caller having asked first.
        EXPECT_THROW(data::postInterestWithdrawal(scssInterestDrawings(), kd::gdbPos, c.e), std::runtime_error);
    }
    // The day of the latest payment is no back date: nothing more is due on it.
    EXPECT_EQ(refusal(entry("30/06/2012", "1")), data::kBadIntWdrlAmount);
    EXPECT_EQ(interest(), before);
    EXPECT_EQ(payments(40000).size(), 1U);

    // 2250 is just what would be due on 30/09/2012, so the status alone brings this refusal.
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET Status = 3 WHERE SCSS_IdNo = 40000");
    EXPECT_EQ(refusal(entry("30/09/2012", "2250")), "Status is :Matured");
}

TEST_F(ScssPayments, AQuarterEndOnAHolidayIsPaidTheWorkingDayBefore)
{
    pay("30/06/2012", "3384");
    EXPECT_EQ(offered("29/09/2012"), "0");
    holidays.push_back(dmy("30/09/2012"));
    EXPECT_EQ(offered("29/09/2012"), "2250");
    pay("29/09/2012", "2250");
    // The stored date is the quarter end, 30/09, and not the day of payment, 29/09. That is why
    // the December offer below is one quarter, 2250, and not 4500.
    EXPECT_EQ(interest(), "0 30/09/2012");
    EXPECT_EQ(offered("31/12/2012"), "2250") << "that quarter is not paid again";
}

TEST_F(ScssPayments, ThePaymentsStopAtMaturity)
{
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET IntDate_Upto = ? WHERE SCSS_IdNo = 40000", dao::opt::FailOnError,
                       {dmy("31/12/2016")});
    // The broken period to the day before the fifth anniversary: 45 days, 1,109.59.
    EXPECT_EQ(offered("20/02/2017"), "1110");
    EXPECT_EQ(offered("20/08/2017"), "1110");
    pay("20/08/2017", "1110");
    // The account stands paid to its maturity, not to the day of payment six months later, so no
    // days are left for a later offer to count.
    EXPECT_EQ(interest(), "0 14/02/2017");
    EXPECT_EQ(offered("20/11/2017"), "0");
}

TEST_F(ScssPayments, AnExtendedAccountIsPaidToItsExtendedMaturity)
{
    // Extended on 14/02/2017 to 14/02/2020 at the 8.5 % then in force: 2,125 a
    // quarter, the last broken period (45 days) 1,048.
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET Mat_Date = ?, ExtMat_Date = ?, LstExtn_From = ?, Extn_Yrs = 3, "
                       "IntDate_Upto = ? WHERE SCSS_IdNo = 40000",
                       dao::opt::FailOnError,
                       {dmy("14/02/2020"), dmy("14/02/2020"), dmy("14/02/2017"), dmy("31/03/2017")});
    EXPECT_EQ(offered("30/06/2017"), "2125");
    EXPECT_EQ(refusal(entry("30/06/2017", "2125")), "");
    pay("30/06/2017", "2125");
    EXPECT_EQ(interest(), "0 30/06/2017");
    // Moves the interest date past ten quarters without posting them, leaving 31 days of January
    // and 14 of February 2020. The offer is asked for after the extended maturity to show that it
    // stops there.
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET IntDate_Upto = ? WHERE SCSS_IdNo = 40000", dao::opt::FailOnError,
                       {dmy("31/12/2019")});
    EXPECT_EQ(offered("01/06/2020"), "1048");
}

TEST_F(ScssPayments, APaymentBetweenTheFirstMaturityAndTheNextQuarterEndPaysTheFirstTermOnce)
{
    // Extended to 14/02/2020, paid to 31/12/2016: a payment on 20/02/2017
    // takes the first term's last 45 days (1,110) and nothing of the
    // extension's first quarter, not yet ended.
    kd::gdbPos.execute("UPDATE SCSS_MAIN SET Mat_Date = ?, ExtMat_Date = ?, LstExtn_From = ?, Extn_Yrs = 3, "
                       "IntDate_Upto = ? WHERE SCSS_IdNo = 40000",
                       dao::opt::FailOnError,
                       {dmy("14/02/2020"), dmy("14/02/2020"), dmy("14/02/2017"), dmy("31/12/2016")});
    EXPECT_EQ(offered("20/02/2017"), "1110");
    pay("20/02/2017", "1110");
    // The date stops at the first maturity although the payment was made on 20/02. It marks where
    // the 9 % term ends and the 8.5 % one begins, so the next offer counts from 15/02: 14 + 31 =
    // 45 days.
    EXPECT_EQ(interest(), "0 14/02/2017");
    // Then the extension's 45 days to 31/03/2017 at 8.5 %, the first term not again.
    EXPECT_EQ(offered("31/03/2017"), "1048");
    pay("31/03/2017", "1048");
    EXPECT_EQ(interest(), "0 31/03/2017");
}

TEST_F(ScssPayments, TakingBackTheLatestRestoresTheAccountAndAnEarlierOneGivesBackItsAmount)
{
    const std::int32_t first = pay("31/03/2012", "1134");
    const std::string afterFirst = interest();
    const std::int32_t second = pay("30/09/2012", "4000");  // two quarters, 500 left
    EXPECT_EQ(interest(), "500 30/09/2012");
    EXPECT_EQ(data::interestUndoRefusal(scssInterestDrawings(), kd::gdbPos, 40000, 999), data::kIntWdrlGone);

    data::undoInterestWithdrawal(scssInterestDrawings(), kd::gdbPos, 40000, second);
    EXPECT_EQ(interest(), afterFirst);
    // The marking is taken off for just the span this payment had covered, from the interest date
    // before it to its own.
    EXPECT_EQ(marks.back(), "off 11 SC-1 31/03/2012 30/09/2012");

    pay("30/09/2012", "4000");
    const std::size_t heard = marks.size();
    data::undoInterestWithdrawal(scssInterestDrawings(), kd::gdbPos, 40000, first);
    // The 500 left over and the 1134 given back make 1634. The interest date belongs to the later
    // payment and stays, so no marking is taken off either.
    EXPECT_EQ(interest(), "1634 30/09/2012");
    EXPECT_EQ(marks.size(), heard);
    EXPECT_EQ(payments(40000).size(), 1U);
    EXPECT_EQ(payments().front(), "40000 9 31/03/2012 10") << "another account's payment stays";
}

}  // namespace
}  // namespace kd::schemes::scss
