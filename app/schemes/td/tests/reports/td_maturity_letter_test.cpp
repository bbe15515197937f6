// The TD maturity intimation letters on their shipped layout (1308): a
// letter per subscriber (or family), each on a page of its own, with the
// running deposits maturing in the days chosen in order of maturity, their
// maturity amounts in whole rupees and the letter's totals, signed for the
// agency.

#include "td_maturity_fixture.h"

#include <td/rpt_maturity_letter.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

using Lines = std::vector<std::string>;
using Letters = std::vector<Lines>;

class TdMaturityLetterTest : public TdMaturityReportTest {
protected:
    static std::shared_ptr<clsPrFDMatInti> report(const std::function<void(clsPrFDMatInti&)>& set = {})
    {
        return madeReport(set);
    }
};

TEST_F(TdMaturityLetterTest, ALetterAPageForEachSubscriberInOrderOfMaturity)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_maturity_letter_subscriber", pages);
    // By name with post, the two Anil Mehtas a letter each; the other
    // agency's deposit, closed, transferred and unpassed ones never.
    EXPECT_EQ(letters(pages),
              (Letters{{"1 | 101 | 12/01/2022 | 11/01/2025 | 10,000.00 | 12,462.00",
                        "2 | 150 | 29/02/2024 | 27/02/2026 | 20,000.00 | 22,874.00"},
                       {"1 | 140 | 01/04/2021 | 31/03/2026 | 10,000.00 | 13,435.00"},
                       // 5,000 + 1,230.50 gives 6,230; 5,000 + 1,231.50 gives 6,232.
                       {"1 | 131 | 10/12/2023 | 09/12/2024 | 5,000.00 | 6,230.00",
                        "2 | 132 | 15/02/2024 | 14/02/2025 | 5,000.00 | 6,232.00",
                        "3 | 1005 | 05/04/2021 | 04/04/2026 | 12,34,567.00 | 16,34,567.00"},
                       {"1 | 102 | 16/03/2022 | 15/03/2027 | 25,000.00 | 35,464.00"}}));
    EXPECT_EQ(addressees(pages), (Lines{"Anil Mehta | 12 Park Street | Jaipur", "Anil Mehta | 77 Ring Road | Jaipur",
                                        "Chetan Das | 9 Hill Road | Jaipur", "Sunita Mehta | 12 Park Street | Jaipur"}));
    const Lines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "Total :"),
              (Lines{"Total : | 30,000.00 | 35,336.00", "Total : | 10,000.00 | 13,435.00",
                     "Total : | 12,44,567.00 | 16,47,029.00", "Total : | 25,000.00 | 35,464.00"}));
    // Signed for the agency of the group.
    EXPECT_EQ(countOf(texts(pages), "(Verma Savings Agency)"), 4);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdMaturityLetterTest, FamilyWiseALetterPerFamilyAndOnePerSubscriberOfNone)
{
    const auto pages = kd::reporttest::printPages(layouts_, report([](clsPrFDMatInti& r) { r.bFmlyWise = true; }));
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_maturity_letter_family", pages);
    // Subscribers of no stored family (Chetan Das, the second Anil Mehta)
    // are not dropped, nor put in one letter: each gets their own, written
    // as the subscriber-wise letter is. With no agency group every agency's
    // deposits are there.
    EXPECT_EQ(letters(pages),
              (Letters{{"1 | 201 | 01/02/2023 | 31/01/2024 | 8,000.00 | 8,000.00",
                        "2 | 131 | 10/12/2023 | 09/12/2024 | 5,000.00 | 6,230.00",
                        "3 | 132 | 15/02/2024 | 14/02/2025 | 5,000.00 | 6,232.00",
                        "4 | 1005 | 05/04/2021 | 04/04/2026 | 12,34,567.00 | 16,34,567.00"},
                       {"1 | 140 | 01/04/2021 | 31/03/2026 | 10,000.00 | 13,435.00",
                        "2 | 210 | 05/04/2022 | 04/04/2027 | 10,000.00 | 14,000.00"},
                       {"1 | 101 | 12/01/2022 | 11/01/2025 | 10,000.00 | 12,462.00 | (Anil Mehta)",
                        "2 | 150 | 29/02/2024 | 27/02/2026 | 20,000.00 | 22,874.00 | (Anil Mehta)",
                        "3 | 102 | 16/03/2022 | 15/03/2027 | 25,000.00 | 35,464.00 | (Sunita Mehta)"}}));
    // The family's name and its own lines, trimmed; a subscriber of no
    // family is written to by their own name and address.
    EXPECT_EQ(addressees(pages), (Lines{"Chetan Das | 9 Hill Road | Jaipur", "Anil Mehta | 77 Ring Road | Jaipur",
                                        "MEHTA | Mehta Bhawan | Park Street"}));
    EXPECT_EQ(linesFrom(lines(pages), "Total :"),
              (Lines{"Total : | 12,52,567.00 | 16,55,029.00", "Total : | 20,000.00 | 27,435.00",
                     "Total : | 55,000.00 | 70,800.00"}));
    // A single agency signs as the authorised signatory.
    EXPECT_EQ(countOf(texts(pages), "(Authorized Signature)"), 3);
}

TEST_F(TdMaturityLetterTest, TheChoicesNarrowTheLetters)
{
    struct Case {
        const char* what;
        std::function<void(clsPrFDMatInti&)> set;
        Lines accounts;  // of every letter, in order; empty: "No Entry Found"
    };
    const std::vector<Case> cases = {
        {"maturing from 1.12.2024 to 28.2.2025",
         [](clsPrFDMatInti& r) {
             r.dStartDate = tdDmy("01/12/2024");
             r.dEndDate = tdDmy("28/02/2025");
         },
         {"101", "131", "132"}},
        {"maturing to the first day", [](clsPrFDMatInti& r) { r.dEndDate = tdDmy("09/12/2024"); }, {"131"}},
        {"one subscriber", [](clsPrFDMatInti& r) { r.nIndv = 6; }, {"131", "132", "1005"}},
        {"one family", [](clsPrFDMatInti& r) { r.nFmly = 5; }, {"101", "150", "102"}},
        {"-1 for every one", [](clsPrFDMatInti& r) { r.nIndv = r.nFmly = -1; },
         {"101", "150", "140", "131", "132", "1005", "102"}},
        {"a subscriber with nothing running", [](clsPrFDMatInti& r) { r.nIndv = 4; }, {}},
        {"nothing matures then", [](clsPrFDMatInti& r) { r.dStartDate = tdDmy("01/01/2030"); }, {}},
    };
    gbGroupMode = true;
    for (const Case& c : cases) {
        const auto pages = kd::reporttest::printPages(layouts_, report(c.set));
        Lines got;
        for (const Lines& letter : letters(pages))
            for (const std::string& l : letter) {
                const auto from = l.find(" | ") + 3;
                got.push_back(l.substr(from, l.find(" | ", from) - from));
            }
        EXPECT_EQ(got, c.accounts) << c.what;
        if (c.accounts.empty()) {
            expectNoEntryFound(pages, c.what);
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.what;
        }
    }
}

}  // namespace
}  // namespace kd::schemes::td::testing
