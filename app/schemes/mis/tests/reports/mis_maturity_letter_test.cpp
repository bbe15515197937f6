// The MIS maturity intimation letters on their shipped layout (1358): a
// letter per subscriber (or family), each on a page of its own, with the
// running accounts maturing in the days chosen in order of maturity, their
// maturity amounts in whole rupees (halves to the even rupee) and the
// letter's totals, signed for the agency.

#include "mis_maturity_fixture.h"

#include <mis/rpt_maturity_letter.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

using Lines = std::vector<std::string>;
using Letters = std::vector<Lines>;

class MisMaturityLetterTest : public MisMaturityReportTest {
protected:
    static std::shared_ptr<clsPrMISMatInti> report(const std::function<void(clsPrMISMatInti&)>& set = {})
    {
        return madeReport(set);
    }
};

TEST_F(MisMaturityLetterTest, ALetterAPageForEachSubscriberInOrderOfMaturity)
{
    gbGroupMode = true;
    auto r = report();
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_maturity_letter_subscriber", pages);
    // The other agency's account and the closed, transferred, unpassed and
    // extended ones never.
    EXPECT_EQ(letters(pages), kMisSubscriberLetters);
    EXPECT_EQ(addressees(pages),
              (Lines{"Bela Rao | 3 Lake View | Jaipur", "Anil Mehta | 12 Park Street | Jaipur",
                     "Anil Mehta | 77 Ring Road | Jaipur", "Chetan Das | 9 Hill Road | Jaipur",
                     "Sunita Mehta | 12 Park Street | Jaipur"}));
    const Lines all = lines(pages);
    // The maturity total adds the amounts as printed.
    EXPECT_EQ(linesFrom(all, "Total :"),
              (Lines{"Total : | 10,000.00 | 10,000.00", "Total : | 5,50,000.00 | 5,50,000.00",
                     "Total : | 60,000.00 | 60,000.00", "Total : | 60,000.00 | 60,000.00",
                     "Total : | 2,000.00 | 2,470.00"}));
    // Signed for the agency of the group.
    EXPECT_EQ(countOf(texts(pages), "(Verma Savings Agency)"), 5);

    // Printed again, the same letters.
    EXPECT_EQ(letters(kd::reporttest::printPages(layouts_, r)), letters(pages));
    EXPECT_EQ(answers.count(), 0u);
}

// A letter of many accounts runs over to a second page wherever the break
// falls, its totals and close never stand there alone: its last account goes
// over with them.
TEST_F(MisMaturityLetterTest, ALongLettersCloseKeepsItsLastAccount)
{
    int closesOverleaf = 0;
    for (int k = 1; k <= 60; ++k) {
        // Bela Rao's letter, the first, gains an account.
        addAccount({2000 + k, 1, 4, 1, std::to_string(7000 + k), "31/01/2023", "31/01/2023", "10000", 1, "30/01/2028"});
        const auto pages = kd::reporttest::printPages(layouts_, report());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            if (linesFrom(lines({pages[p]}), "Total :").empty()) continue;
            EXPECT_FALSE(serialLines({pages[p]}).empty()) << k << ": the close of page " << p + 1 << " alone\n"
                                                         << kd::reporttest::goldenText({pages[p]});
            if (p > 0 && !linesFrom(lines({pages[p - 1]}), "1 |").empty() &&
                linesFrom(lines({pages[p - 1]}), "Total :").empty())
                ++closesOverleaf;
        }
    }
    EXPECT_GT(closesOverleaf, 0) << "no letter ran over to a second page";
}

TEST_F(MisMaturityLetterTest, FamilyWiseALetterPerFamilyAndOnePerSubscriberOfNone)
{
    gbGroupMode = true;
    const auto pages =
        kd::reporttest::printPages(layouts_, report([](clsPrMISMatInti& r) { r.wise = ui::RptWise::Family; }));
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_maturity_letter_family", pages);
    // A family's letter names the member of each account.
    EXPECT_EQ(letters(pages),
              (Letters{{"1 | 40 | 15/01/2018 | 14/01/2023 | 60,000.00 | 60,000.00"},
                       {"1 | 12 | 15/01/2018 | 14/01/2023 | 60,000.00 | 60,000.00"},
                       {"1 | 130 | 10/07/2019 | 09/07/2024 | 1,000.00 | 1,234.00 | (Sunita Mehta)",
                        "2 | 131 | 20/08/2019 | 19/08/2024 | 1,000.00 | 1,236.00 | (Sunita Mehta)",
                        "3 | 101 | 12/01/2022 | 11/01/2027 | 1,00,000.00 | 1,00,000.00 | (Anil Mehta)",
                        "4 | 9 | 02/06/2023 | 01/06/2028 | 4,50,000.00 | 4,50,000.00 | (Anil Mehta)"},
                       {"1 | 30 | 31/01/2023 | 30/01/2028 | 10,000.00 | 10,000.00 | (Bela Rao)"}}));
    // The family's name and address lines (trimmed); subscribers of no family their own.
    EXPECT_EQ(addressees(pages),
              (Lines{"Chetan Das | 9 Hill Road | Jaipur", "Anil Mehta | 77 Ring Road | Jaipur",
                     "MEHTA | Mehta Bhawan | Park Street", "RAO | 3 Lake View | Jaipur"}));
    EXPECT_EQ(linesFrom(lines(pages), "Total :")[2], "Total : | 5,52,000.00 | 5,52,470.00");
}

TEST_F(MisMaturityLetterTest, TheDaysAndChoicesDecideTheLetters)
{
    struct Case {
        const char* what;
        bool group;
        std::function<void(clsPrMISMatInti&)> set;
        Letters letters;  // the account numbers of each letter; none: "No Entry Found"
    };
    auto range = [](const char* from, const char* upto) {
        return [=](clsPrMISMatInti& r) {
            r.dStartDate = *from ? misDmy(from) : dao::Date();
            r.dEndDate = *upto ? misDmy(upto) : dao::Date();
        };
    };
    const std::vector<Case> cases = {
        {"two of one subscriber in the days", true, range("01/07/2024", "31/12/2024"), {{"130", "131"}}},
        {"only an upto day", true, range("", "31/12/2024"), {{"12"}, {"40"}, {"130", "131"}}},
        {"only a from day", true, range("01/01/2028", ""), {{"30"}, {"9"}}},
        {"no day in the range", true, range("01/01/2030", "31/12/2030"), {}},
        // By account number a subscriber gets a letter for each run of their accounts.
        {"account-wise", true, [](clsPrMISMatInti& r) { r.wise = ui::RptWise::Account; },
         {{"9"}, {"12"}, {"30"}, {"40"}, {"101"}, {"130", "131"}}},
        {"one subscriber", true, [](clsPrMISMatInti& r) { r.nIndv = 2; }, {{"101", "9"}}},
        {"one family", true, [](clsPrMISMatInti& r) { r.nFmly = 5; }, {{"101", "9"}, {"130", "131"}}},
        {"one account", true, [](clsPrMISMatInti& r) { r.sAcnt = "131"; }, {{"131"}}},
        {"outside a group", false, [](clsPrMISMatInti& r) { r.nIndv = 6; }, {{"40", "201"}}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        const auto pages = kd::reporttest::printPages(layouts_, report(c.set));
        if (c.letters.empty()) {
            expectNoEntryFound(pages, c.what);
            continue;
        }
        Letters got;
        for (const Lines& letter : letters(pages)) {
            Lines numbers;
            for (const std::string& line : letter) {
                const auto bar = line.find(" | ");
                numbers.push_back(line.substr(bar + 3, line.find(" | ", bar + 3) - bar - 3));
            }
            got.push_back(numbers);
        }
        EXPECT_EQ(got, c.letters) << c.what;
        EXPECT_EQ(answers.count(), 0u) << c.what;
    }
}

TEST_F(MisMaturityLetterTest, OutsideAGroupSignedForTheAgencyByAnAuthorizedSignature)
{
    const auto pages = kd::reporttest::printPages(layouts_, report([](clsPrMISMatInti& r) { r.nIndv = 6; }));
    EXPECT_EQ(countOf(texts(pages), "(Authorized Signature)"), 1);
    EXPECT_EQ(countOf(texts(pages), "(Verma Savings Agency)"), 0);
}

}  // namespace
}  // namespace kd::schemes::mis::testing
