// The NSC/KVP branch-transferred certificates on their shipped layout
// (1108): a line per recorded move, the branches each move left and went
// to, the choices that narrow the list, the family groups and the totals.

#include "nk_report_fixture.h"

#include <nsckvp/rpt_transferred.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp::testing {
namespace {

class NkTransferredReportTest : public NkReportTest {
protected:
    void SetUp() override
    {
        NkReportTest::SetUp();
        if (HasFatalFailure()) return;
        // Numbers the shipped branch list does not use.
        addBranch(901, "Sadar Bazar");
        // purchase, holder, agency, from, name kept, to, day
        // R2 went from Mall Road to Sadar Bazar, then on to Civil Lines where it is now.
        addMove(102, 2, 1, 1, "Mall Road", 901, "01/06/2023");
        addMove(102, 2, 1, 901, "Sadar Bazar", 2, "01/02/2024");
        // R4 was paid out after its move.
        addMove(104, 4, 1, 2, "Civil Lines", 1, "10/01/2024");
        // Another agency's purchase.
        addMove(105, 6, 2, 1, "Mall Road", 2, "15/03/2024");
        // An older move: its branch gone from the master, where it went not stored.
        addMove(106, 6, 1, 999, "Old Town", 0, "10/07/2024");
        addMove(40000, 6, 1, 2, "Civil Lines", 1, "11/11/2024");
    }

    static void addMove(std::int32_t transSno, int holder, int agency, int from, const std::string& fromName, int to,
                        const std::string& day)
    {
        gdbPos.execute("INSERT INTO NscKvpTransferBranch (Agnt_Sno, Indv_Sno, Trans_Sno, Brnc_SnoOld, Brnc_NameOld, "
                       "Brnc_SnoNew, Trans_Date) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {agency, holder, transSno, from, fromName, to > 0 ? dao::Variant(to) : dao::Variant(dao::Null),
                        rptDmy(day)});
    }
    static std::shared_ptr<clsPrNKIBrTransfered> report(const std::function<void(clsPrNKIBrTransfered&)>& set = {})
    {
        auto r = std::make_shared<clsPrNKIBrTransfered>();
        if (set) set(*r);
        return r;
    }
    // Each move's line from the holder to the day, in order; `R<n>` starts the registration number.
    static std::vector<std::string> moveLines(const std::vector<std::string>& t)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i + 5 < t.size(); ++i)
            if (t[i].size() == 2 && t[i][0] == 'R' && i >= 3) {
                std::string line = t[i - 3];
                for (std::size_t k = i - 2; k <= i + 5; ++k) line += " | " + t[k];
                out.push_back(line);
            }
        return out;
    }
    // The report footer's figures, once per copy: moves listed, face value.
    static std::vector<std::string> footers(const std::vector<std::string>& t)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i + 3 < t.size(); ++i)
            if (t[i] == "Transfers Listed :") out.push_back(t[i + 1] + " | " + t[i + 3]);
        return out;
    }
};

TEST_F(NkTransferredReportTest, EveryMoveOnItsOwnLineWithTheBranchesOfThatMove)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_transferred_individual", pages);
    const auto t = texts(pages);
    // By holder name with post, then the day of the move; the other agency's R5 stays out.
    // holder | cert. | holding | reg. no. | issued | denomination | from | to | moved
    EXPECT_EQ(moveLines(t),
              (std::vector<std::string>{
                  "Bela Rao | IVP | Single Holder | R4 | 20/06/2023 | 1,000.00 | Civil Lines | Mall Road | 10/01/2024",
                  "Anil Kapoor | KVP | Joint A | R2 | 15/03/2023 | 5,000.00 | Mall Road | Sadar Bazar | 01/06/2023",
                  "Anil Kapoor | KVP | Joint A | R2 | 15/03/2023 | 5,000.00 | Sadar Bazar | Civil Lines | 01/02/2024",
                  "Chetan Das | KVP | Single Holder | R6 | 05/05/2024 | 4,000.00 | Old Town | Civil Lines | 10/07/2024",
                  "Chetan Das | NSC | Single Holder | R7 | 10/10/2024 | 500.00 | Civil Lines | Mall Road | 11/11/2024",
              }));
    // Every line carries its holder's address.
    EXPECT_EQ(countOf(t, "12 Park Street"), 2);
    EXPECT_EQ(countOf(t, "9 Hill Road"), 2);
    EXPECT_EQ(countOf(t, "Family : KAPOOR"), 0);
    EXPECT_EQ(footers(t), (std::vector<std::string>{"5 | 15,500.00"}));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NkTransferredReportTest, FamilyWiseAGroupPerFamilyNumberAndTheWholeListTotalled)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report([](clsPrNKIBrTransfered& r) { r.bFmlyWise = true; }));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_transferred_family", pages);
    const auto t = texts(pages);
    // Two families named KAPOOR are two groups; Chetan, of no stored family, is not listed.
    EXPECT_EQ(countOf(t, "Family : KAPOOR"), 2);
    EXPECT_EQ(regNos(t), (std::vector<std::string>{"R2", "R2", "R4"}));
    EXPECT_EQ(footers(t), (std::vector<std::string>{"3 | 11,000.00"}));
}

TEST_F(NkTransferredReportTest, TheChoicesNarrowTheMoves)
{
    struct Case {
        const char* what;
        bool group;
        std::function<void(clsPrNKIBrTransfered&)> set;
        std::vector<std::string> listed;  // none: "No Entry Found"
    };
    const std::vector<Case> cases = {
        {"no choice", true, {}, {"R4", "R2", "R2", "R6", "R7"}},
        {"outside a group", false, {}, {"R4", "R2", "R2", "R5", "R6", "R7"}},
        {"one holder", true, [](clsPrNKIBrTransfered& r) { r.nIndv = 6; }, {"R6", "R7"}},
        {"one family", true, [](clsPrNKIBrTransfered& r) { r.nFmly = 5; }, {"R2", "R2"}},
        {"IVP", true, [](clsPrNKIBrTransfered& r) { r.nCerName = 4; }, {"R4"}},
        {"KVP", true, [](clsPrNKIBrTransfered& r) { r.nCerName = 3; }, {"R2", "R2", "R6"}},
        // The day of the move, not of the issue: R4 and R2 were issued in 2023.
        {"moved in the first half of 2024", true,
         [](clsPrNKIBrTransfered& r) {
             r.dDateStart = rptDmy("01/01/2024");
             r.dDateUpto = rptDmy("31/07/2024");
         },
         {"R4", "R2", "R6"}},
        {"moved on the first day", true, [](clsPrNKIBrTransfered& r) { r.dDateUpto = rptDmy("01/06/2023"); }, {"R2"}},
        {"moved from a day on", true, [](clsPrNKIBrTransfered& r) { r.dDateStart = rptDmy("11/11/2024"); }, {"R7"}},
        {"0 and less narrow nothing", true,
         [](clsPrNKIBrTransfered& r) {
             r.nIndv = 0;
             r.nFmly = -1;
             r.nCerName = -1;
         },
         {"R4", "R2", "R2", "R6", "R7"}},
        {"start after the end", true,
         [](clsPrNKIBrTransfered& r) {
             r.dDateStart = rptDmy("01/01/2025");
             r.dDateUpto = rptDmy("31/12/2024");
         },
         {}},
        {"a holder without moves", true,
         [](clsPrNKIBrTransfered& r) {
             r.nIndv = 3;
         },
         {}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        answers.clear();
        answers.ok();
        EXPECT_EQ(regNos(texts(kd::reporttest::printPages(layouts_, report(c.set)))), c.listed) << c.what;
        if (c.listed.empty()) {
            ASSERT_EQ(answers.count(), 1u) << c.what;
            EXPECT_EQ(answers.last().text, "No Entry Found");
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.what;
        }
    }
    answers.clear();
}

TEST_F(NkTransferredReportTest, TwoCopiesAndASecondRunGiveTheSameTotals)
{
    gbGroupMode = true;
    auto r = report();
    r->oRptPrintParams()->iCopies = 2;
    const std::vector<std::string> twice{"5 | 15,500.00", "5 | 15,500.00"};
    EXPECT_EQ(footers(texts(kd::reporttest::printPages(layouts_, r))), twice);
    EXPECT_EQ(footers(texts(kd::reporttest::printPages(layouts_, r))), twice);
}

TEST_F(NkTransferredReportTest, TheFormsModeTwoGetsThisReportWithItsChoices)
{
    NKRptChoices c;
    c.mode = NkRptMode::BranchTransfer;
    c.bFmlyWise = true;
    c.nIndv = 2;
    c.nFmly = 5;
    c.nCerName = 3;
    c.dDateStart = rptDmy("01/01/2023");
    c.dDateUpto = rptDmy("31/12/2024");
    auto r = std::dynamic_pointer_cast<clsPrNKIBrTransfered>(brTransferedReport(c));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->bFmlyWise);
    EXPECT_EQ(r->nIndv, 2);
    EXPECT_EQ(r->nFmly, 5);
    EXPECT_EQ(r->nCerName, 3);
    EXPECT_EQ(r->dDateStart, rptDmy("01/01/2023"));
    EXPECT_EQ(r->dDateUpto, rptDmy("31/12/2024"));
    EXPECT_EQ(r->oRptID()->nRptID, 1108);
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
