// Suggestion numbers, amount rules and the agency-kept saves and deletes,
// over a scratch agency's scheme file.
#include <plans/suggestion.h>

#include "agency_fixture.h"

#include <mis/account_entry.h>
#include <scss/eligibility.h>

#include <dao/clock.h>

#include <gtest/gtest.h>

namespace kd::plans {
namespace {

using masters::testing::AgencyTest;

// Day first, to match the way the cases read; fromYmd wants the year first.
dao::Date sgtD(int d, int m, int y) { return dao::Date::fromYmd(y, m, d); }

// One amount put to one scheme on one proposed date, with the answer expected. The flag
// information tells a refusal shown as information from the others, and has no meaning when
// refusal is empty.
struct SgtAmountCase {
    std::uint8_t scheme;
    std::int64_t cents;  // hundredths of a rupee
    dao::Date proposed;
    const char* refusal;  // "" = accepted
    bool information;
};

// The cases sit on both sides of each change of rule, so that a limit off by one day or one step
// fails.
TEST(SuggestionAmountRules, EachSchemeByDate)
{
    // RD changes on 12/12/2019: 95 passes the day before as a multiple of 5, then 90 falls under
    // the minimum of 100 and 105 fails the new step of 10. MIS changes on 18/07/2000 from steps of
    // 6000 to steps of 1000. Zero passes for codes 2, 6 and 7 but has its own refusal for MIS. A
    // negative MIS amount is refused too, with the message about multiples, although 1000 divides
    // it.
    const SgtAmountCase cases[] = {
        {2, 15000, sgtD(1, 4, 2005), "Invalid Denomination(Must be in multiply of 100) !!", false},
        {2, 20000, sgtD(1, 4, 2005), "", false},
        {2, 0, sgtD(1, 4, 2005), "", false},
        {2, 9950, sgtD(1, 4, 2005), "", false},  // rounds to 100
        {2, 25050, sgtD(1, 4, 2005), "Invalid Denomination(Must be in multiply of 100) !!", false},
        {3, 15000, sgtD(1, 4, 2005), "Invalid Denomination(Must be in multiply of 100) !!", false},
        {5, 1000, sgtD(1, 4, 2019), "", false},
        {5, 900, sgtD(1, 4, 2019), "Invalid Denomination(Must be greater than 10) !!", false},
        {5, 1200, sgtD(1, 4, 2019), "Invalid Denomination(Must be in multiply of 5) !!", false},
        {5, 9500, sgtD(11, 12, 2019), "", false},
        {5, 9000, sgtD(12, 12, 2019), "Invalid Denomination(Must be greater than 100) !!", false},
        {5, 10500, sgtD(12, 12, 2019), "Invalid Denomination(Must be in multiply of 10) !!", false},
        {5, 11000, sgtD(12, 12, 2019), "", false},
        {7, 7500, sgtD(1, 4, 2005), "Invalid Denomination(Must be in multiply of 50) !!", false},
        {7, 0, sgtD(1, 4, 2005), "", false},
        {6, 1200, sgtD(1, 4, 2005), "Invalid Denomination(Must be in multiply of 5) !!", false},
        {6, 0, sgtD(1, 4, 2005), "", false},
        {8, 700000, sgtD(17, 7, 2000), "Denomination must be in multiple of 6000", true},
        {8, 700000, sgtD(18, 7, 2000), "", false},
        {8, 1200000, sgtD(17, 7, 2000), "", false},
        {8, 0, sgtD(18, 7, 2000), "Invalid Denomination (can't be 0) !!", false},
        {8, 0, sgtD(17, 7, 1999), "Invalid Denomination (can't be 0) !!", false},
        {8, -100000, sgtD(18, 7, 2000), "Denomination must be in multiple of 1000", true},
        {11, 150000, sgtD(1, 4, 2010), "Denomination must be in multiple of 1000", true},
        {11, 200000, sgtD(1, 4, 2010), "", false},
    };
    for (const SgtAmountCase& c : cases) {
        // fromUnits counts ten-thousandths of a rupee, hence the factor of 100: 15000 hundredths
        // become 1500000 units, which is 150 rupees.
        const auto r = amountRefusal(c.scheme, dao::Currency::fromUnits(c.cents * 100), c.proposed);
        SCOPED_TRACE(std::to_string(c.scheme) + " " + std::to_string(c.cents) + " " + c.proposed.toDmy());
        // An empty string begins with its end mark, so this asks whether the case expects
        // acceptance.
        if (!*c.refusal) {
            EXPECT_FALSE(r.has_value()) << r->text;
        } else {
            // Stops the test here if there is no refusal, since the lines below read through r.
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(r->text, c.refusal);
            EXPECT_EQ(r->information, c.information);
        }
    }
}

// Where the published rules moved from the figures once fixed here (MIS in
// 1500s from 01/09/2007 to 11/12/2019; the MIS joint and SCSS ceilings), a
// suggestion is refused exactly when the account's own entry refuses it.
TEST(SuggestionAmountRules, ProposesOnlyWhatTheAccountEntryTakes)
{
    struct Case {
        std::uint8_t scheme;
        std::int64_t rupees;
        dao::Date proposed;
        const char* refusal;  // "" = accepted
    };
    // 7000 passes on 31/08/2007 in steps of 1000 and fails the next day in steps of 1500. 7500 is
    // five such steps and passes up to 11/12/2019, then fails when the step is 1000 again. The
    // ceilings are tried at the limit or just above it, on the last day of the old figure and the
    // first of the new, 31/03/2023 and 01/04/2023.
    const Case cases[] = {
        {8, 7000, sgtD(31, 8, 2007), ""},
        {8, 7000, sgtD(1, 9, 2007), "Denomination must be in multiple of 1500"},
        {8, 7500, sgtD(1, 4, 2010), ""},
        {8, 7500, sgtD(11, 12, 2019), ""},
        {8, 7500, sgtD(12, 12, 2019), "Denomination must be in multiple of 1000"},
        {8, 900000, sgtD(31, 3, 2023), ""},
        {8, 901000, sgtD(31, 3, 2023), "Denomination Can't be more than 9,00,000 (Nine Lakh)"},
        {8, 1500000, sgtD(1, 4, 2023), ""},
        {8, 1501000, sgtD(1, 4, 2023), "Denomination Can't be more than 15,00,000 (Fifteen Lakh)"},
        {11, 1600000, sgtD(31, 3, 2023), "Denomination Can't be more than 15,00,000 (Fifteen Lakh)"},
        {11, 1600000, sgtD(1, 4, 2023), ""},
        {11, 3001000, sgtD(1, 4, 2023), "Denomination Can't be more than 30,00,000 (Thirty Lakh)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scheme) + " " + std::to_string(c.rupees) + " " + c.proposed.toDmy());
        const dao::Currency amount = dao::Currency::fromWhole(c.rupees);
        const auto suggested = amountRefusal(c.scheme, amount, c.proposed);
        // An accepted amount gives no value, which is turned into the empty text that the table
        // uses for it.
        EXPECT_EQ(suggested ? suggested->text : "", c.refusal);
        // The account entry's checks on the same start date and amount.
        std::optional<std::string> entry;
        if (c.scheme == 8) {
            entry = schemes::mis::MISDenominationRefusal(c.proposed, amount);
        } else {
            // The ceiling is asked about only when the multiple is in order, so that one message
            // comes back, as it does from amountRefusal.
            entry = schemes::scss::SCSSMultipleRefusal(c.proposed, amount);
            if (!entry) entry = schemes::scss::SCSSCeilingRefusal(c.proposed, amount);
        }
        // The MIS ceiling is the person's holdings at the branch (a joint
        // account's at most), which the account's tests hold.
        if (c.scheme == 8 && std::string(c.refusal).find("more than") != std::string::npos) continue;
        EXPECT_EQ(entry.value_or(""), c.refusal);
    }
}

// Outer spaces are dropped, but the letters must match with their case, which is why "nsc" finds
// no scheme. Both lookups return a null pointer for something unknown, so a caller has to check
// before using the result.
TEST(SuggestionAmountRules, SchemeEntriesAreExact)
{
    ASSERT_NE(schemeOfEntry("  Senior Citizen "), nullptr);
    EXPECT_EQ(schemeOfEntry("Senior Citizen")->code, 11);
    EXPECT_EQ(schemeOfEntry("Senior Citizen")->report, 1465);
    EXPECT_EQ(schemeOfEntry("nsc"), nullptr);
    EXPECT_EQ(schemeOfEntry("FD")->report, 1270);
    // One side is made a std::string so that the texts are compared and not the addresses of two
    // character arrays.
    EXPECT_EQ(schemeOfCode(5)->entry, std::string("RD"));
    EXPECT_EQ(schemeOfCode(4), nullptr);
}

// The text is judged in stages: nothing entered, not a number, and then a number that is not whole
// or not in range. So "2.5" and "-3" count as numeric and get the range message, and 2147483648 is
// the first value too large for the 32-bit number.
TEST(SuggestionAmountRules, NumberBoxText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "Please enter Suggestion No"},
        {"   ", "Please enter Suggestion No"},
        {"abc", "SuggestionNo Should be Numeric"},
        {"0", "Suggestion No Should be a whole number from 1 to 2147483647"},
        {"-3", "Suggestion No Should be a whole number from 1 to 2147483647"},
        {"2.5", "Suggestion No Should be a whole number from 1 to 2147483647"},
        {"2147483648", "Suggestion No Should be a whole number from 1 to 2147483647"},
        {"99999999999999", "Suggestion No Should be a whole number from 1 to 2147483647"},
    };
    for (const auto& [text, message] : cases) {
        std::int32_t n = 0;
        const auto r = numberRefusal(text, n);
        ASSERT_TRUE(r.has_value()) << text;
        EXPECT_EQ(*r, message) << text;
    }
    std::int32_t n = 0;
    // On success the number is handed back through n, with the spaces around the text ignored.
    EXPECT_FALSE(numberRefusal(" 40000 ", n).has_value());
    EXPECT_EQ(n, 40000);
    EXPECT_FALSE(numberRefusal("2147483647", n).has_value());
    EXPECT_EQ(n, 2147483647);
}

// Each step spoils one field and leaves the others good, so the message can only come from that
// field. A field is put right again before the next one is spoiled.
TEST(SuggestionAmountRules, NameDateAndSchemeChecks)
{
    Suggestion s{.number = 1, .name = "  ", .scheme = 2, .proposed = sgtD(1, 4, 2005),
                 .amount = dao::Currency::fromWhole(200)};
    EXPECT_EQ(suggestionRefusal(s)->text, "Please enter Customer Name");
    s.name = std::string(256, 'a');
    EXPECT_EQ(suggestionRefusal(s)->text, "Customer Name can't be longer than 255 characters");
    // 257 characters as typed, but 255 once the outer spaces are off: the limit applies to the
    // trimmed name.
    s.name = " " + std::string(255, 'a') + " ";
    EXPECT_FALSE(suggestionRefusal(s).has_value());
    s.scheme = 0;
    EXPECT_EQ(suggestionRefusal(s)->text, "Invalid Scheme !!");
    s.scheme = 2;
    s.proposed = dao::Date();
    EXPECT_EQ(suggestionRefusal(s)->text, "Please enter Proposed Date");
}

// Calls the store functions directly on the agency's database, with no form between. The agency is
// a plain argument here, so one test can act for both agencies in turn.
class SuggestionStore : public AgencyTest {
protected:
    // Counts the rows of both agencies unless the condition narrows it. The condition becomes part
    // of the SQL text unchanged.
    static long rows(const std::string& where = "1 = 1")
    {
        dao::Recordset rs = gdbPos.openRecordset("SELECT Count(*) AS n FROM Suggestive_Plan WHERE " + where,
                                                 dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly);
        const long n = rs.value("n").toLong();
        rs.close();
        return n;
    }
    // Writes the row without saveSuggestion, so the tests control which agency holds which number.
    // A row that still reads Old Name has not been overwritten.
    static void put(std::int16_t agency, std::int32_t number, const std::string& name = "Old Name")
    {
        gdbPos.execute("INSERT INTO Suggestive_Plan (Agnt_Sno, Suggestion_SNo, Suggestion_Date, Account_Type, "
                       "Customer_Name, Proposed_Amount, Proposed_Date) VALUES (?, ?, ?, 5, ?, 100, ?)",
                       dao::opt::FailOnError, {agency, number, sgtD(1, 1, 2020), name, sgtD(2, 1, 2020)});
    }
};

// An empty table starts at 1. After that the next number is one past the largest, whichever agency
// holds it, so a jump to 40000 is followed by 40001 and the gap behind it is not filled.
TEST_F(SuggestionStore, NumbersFollowTheLargestOfTheFile)
{
    EXPECT_EQ(nextSuggestionNo(gdbPos), 1);
    for (int i = 1; i <= 7; ++i) put(static_cast<std::int16_t>(i % 2 + 1), i);
    EXPECT_EQ(nextSuggestionNo(gdbPos), 8);
    put(2, 40000);
    EXPECT_EQ(nextSuggestionNo(gdbPos), 40001);
}

TEST_F(SuggestionStore, NewSuggestionTakesAFreeNumberInsideItsSave)
{
    dao::ClockScope clock(sgtD(15, 3, 2021));
    // Shared as the base of both saves below; the second copies it and changes the number alone.
    const Suggestion s{.number = 3, .name = "  Anil Kumar ", .scheme = 8, .proposed = sgtD(1, 4, 2021),
                       .amount = dao::Currency::fromWhole(9000)};
    // The number shown was free; another workstation stored it meanwhile.
    put(2, 3);
    // The false marks a new suggestion. Its number 3 is taken by now, so the save picks the next
    // one past the largest and returns it; a caller must go by the returned number and not by the
    // one it passed in.
    EXPECT_EQ(saveSuggestion(gdbPos, 1, s, false, dao::Date::today()), 4);
    const auto got = findSuggestion(gdbPos, 1, 4);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->name, "Anil Kumar");
    EXPECT_EQ(got->scheme, 8);
    EXPECT_EQ(got->amount, dao::Currency::fromWhole(9000));
    EXPECT_EQ(got->proposed, sgtD(1, 4, 2021));
    EXPECT_EQ(rows("Suggestion_SNo = 4 AND Suggestion_Date = '2021-03-15'"), 1);
    EXPECT_EQ(rows("Suggestion_SNo = 3 AND Customer_Name = 'Old Name' AND Agnt_Sno = 2"), 1);
    // A number the client asks for, past 32767 and free, is kept.
    Suggestion lucky = s;
    lucky.number = 70000;
    // A free number is kept even though it leaves a wide gap, and the numbering goes on from
    // there.
    EXPECT_EQ(saveSuggestion(gdbPos, 1, lucky, false, dao::Date::today()), 70000);
    EXPECT_EQ(nextSuggestionNo(gdbPos), 70001);
}

// The flag for a loaded suggestion allows an update, but only of a row that belongs to the agency
// saving it.
TEST_F(SuggestionStore, LoadedSuggestionIsUpdatedOnlyWithinItsAgency)
{
    put(1, 5);
    put(2, 6);
    const Suggestion changed{.number = 5, .name = "New Name", .scheme = 2, .proposed = sgtD(3, 3, 2021),
                             .amount = dao::Currency::fromWhole(500)};
    // The number comes back unchanged and the row count stays at two: row 5 was rewritten, with
    // the date passed in as its suggestion date.
    EXPECT_EQ(saveSuggestion(gdbPos, 1, changed, true, sgtD(4, 3, 2021)), 5);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(rows("Suggestion_SNo = 5 AND Customer_Name = 'New Name' AND Account_Type = 2 AND "
                   "Suggestion_Date = '2021-03-04'"),
              1);
    // Agency 1 cannot write over agency 2's suggestion 6: it stores its own.
    Suggestion other = changed;
    other.number = 6;
    // Number 6 exists, but under agency 2, so the update finds nothing of agency 1's to write to.
    // The suggestion is stored as new under 7, one past the largest, instead of being lost.
    EXPECT_EQ(saveSuggestion(gdbPos, 1, other, true, sgtD(4, 3, 2021)), 7);
    EXPECT_EQ(rows("Suggestion_SNo = 6 AND Customer_Name = 'Old Name' AND Agnt_Sno = 2"), 1);
    // Finding goes by agency and number together: the same number is absent for agency 1 and
    // present for agency 2.
    EXPECT_FALSE(findSuggestion(gdbPos, 1, 6).has_value());
    ASSERT_TRUE(findSuggestion(gdbPos, 2, 6).has_value());
}

TEST_F(SuggestionStore, DeletesKeepToTheAgency)
{
    for (int i = 1; i <= 7; ++i) put(static_cast<std::int16_t>(i % 2 + 1), i);  // odd: agency 2, even: 1
    // The deletes return how many rows went. Another agency's row is no error; it just counts as
    // 0.
    EXPECT_EQ(deleteSuggestion(gdbPos, 1, 3), 0);
    EXPECT_EQ(deleteSuggestion(gdbPos, 2, 3), 1);
    // Both ends belong to the range. Of 2 to 5, agency 1 holds 2 and 4; 3 is already gone and 5 is
    // agency 2's.
    EXPECT_EQ(deleteSuggestionRange(gdbPos, 1, 2, 5), 2);  // 2 and 4
    EXPECT_EQ(rows("Agnt_Sno = 2"), 3);                     // 1, 5, 7
    EXPECT_EQ(rows("Agnt_Sno = 1"), 1);                     // 6
    // A list may mix agencies: 1 and 7 go, while 6 is passed over because it belongs to agency 1.
    EXPECT_EQ(deleteSuggestions(gdbPos, 2, {1, 6, 7}), 2);
    EXPECT_EQ(rows(), 2);  // 5 of agency 2 and 6 of agency 1
    // Number 6 is the last row agency 1 has, and agency 2's number 5 must outlive the delete.
    EXPECT_EQ(deleteAllSuggestions(gdbPos, 1), 1);
    EXPECT_EQ(rows("Agnt_Sno = 2 AND Suggestion_SNo = 5"), 1);
    EXPECT_EQ(rows(), 1);
}

}  // namespace
}  // namespace kd::plans
