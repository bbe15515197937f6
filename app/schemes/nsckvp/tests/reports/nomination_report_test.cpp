// The nominees of one NSC/KVP purchase on their shipped layout (1101): which
// purchase prints, what each nominee row says, and the report behind the
// nomination report form.

#include "nk_report_fixture.h"

#include <nsckvp/rpt_nomination.h>
#include <nsckvp/rpt_nomination_class.h>

#include <ui/rptparams.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp::testing {
namespace {

// Prints the nominees of one purchase through the shipped layouts and reads the result back as a
// flat list of printed texts. The report is picked by a holder and a purchase number together, and
// group mode decides whether a purchase of another agency counts. A purchase that yields no rows
// gives no pages and one message box, so the tests look at both the pages and the recorded
// answers. The last test prints nothing itself: it checks what printNomination hands to a
// recording engine.
class NkNominationReportTest : public NkReportTest {
protected:
    static std::shared_ptr<clsPrNKINomination> report(std::int32_t holder, std::int32_t trans)
    {
        auto r = std::make_shared<clsPrNKINomination>();
        r->GetIndvCode = holder;
        r->GetTransno = trans;
        return r;
    }
    // The nominee rows printed: name, relation, birth, from, upto, in force.
    static std::vector<std::string> nomineeRows(const std::vector<std::string>& t)
    {
        // A row is found by its nominee's name, and the five texts after it are taken as its other
        // cells. A nominee added to the test data must also be added to the names below, or its
        // row goes unseen.
        std::vector<std::string> out;
        // The bound is written as i + 5 < size so that an empty or short list ends the loop at
        // once; size() - 5 would wrap round, being unsigned.
        for (std::size_t i = 0; i + 5 < t.size(); ++i)
            if (t[i] == "Sunita Kapoor" || t[i] == "Ravi Kapoor" || t[i] == "Meena Kapoor" || t[i] == "Asha Das")
                out.push_back(t[i] + "|" + t[i + 1] + "|" + t[i + 2] + "|" + t[i + 3] + "|" + t[i + 4] + "|" + t[i + 5]);
        return out;
    }
};

TEST_F(NkNominationReportTest, ThreeNomineesEachUnderTheCertificateAndItsHolder)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(2, 101));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_nomination", pages);
    ASSERT_EQ(pages.size(), 1u);
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "Sharma Savings Agency"), 1);
    EXPECT_EQ(countOf(t, "NOMINATION DETAILS"), 1);
    EXPECT_EQ(countOf(t, std::string(172, '*')), 2);
    for (const char* shown : {"Anil Kapoor", "Mall Road", "NSC", "Single Holder", "R1", "10/01/2023", "10,000.00",
                              "12 Park Street", "Jaipur", "20/11/2024"})
        EXPECT_GE(countOf(t, shown), 1) << shown;
    // No birth date prints "-"; an ended nomination its end; none or the zero date runs on.
    EXPECT_EQ(nomineeRows(t), (std::vector<std::string>{
                                  "Sunita Kapoor|Wife|01/02/1985|10/01/2023  To  |Till Date|Yes",
                                  "Ravi Kapoor|Son|-|10/01/2023  To  |01/05/2023|No",
                                  "Meena Kapoor|Daughter|03/03/2010|  To  |Till Date|Yes",
                              }));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NkNominationReportTest, OnlyThePurchaseOfItsOwnHolderPrints)
{
    struct Case {
        bool group;
        std::int32_t holder, trans;
        std::vector<std::string> nominees;  // none: "No Entry Found"
    };
    const std::vector<Case> cases = {
        {true, 2, 101, {"Sunita Kapoor", "Ravi Kapoor", "Meena Kapoor"}},
        {true, 3, 101, {}},               // another holder's purchase
        {true, 2, 102, {}},               // a purchase without nominees
        {true, 6, 105, {}},               // another agency of the group
        {false, 6, 105, {"Asha Das"}},    // outside a group every agency's purchase prints
        {true, 0, 0, {}},
    };
    // The flag is set again for each case, because the same purchase 105 prints nothing in a group
    // and one nominee outside it.
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        answers.clear();
        answers.ok();
        const auto pages = kd::reporttest::printPages(layouts_, report(c.holder, c.trans));
        const auto t = texts(pages);
        std::vector<std::string> names;
        // Cuts the joined row at its first bar, so "Asha Das|..." gives "Asha Das".
        for (const std::string& row : nomineeRows(t)) names.push_back(row.substr(0, row.find('|')));
        EXPECT_EQ(names, c.nominees) << c.holder << "/" << c.trans << " group " << c.group;
        if (c.nominees.empty()) {
            EXPECT_TRUE(pages.empty()) << pages.size() << " pages for purchase " << c.trans;
            // Stops here when no message was recorded, since the checks below read the last one.
            ASSERT_EQ(answers.count(), 1u) << c.trans;
            EXPECT_EQ(answers.last().text, "No Entry Found");
            EXPECT_EQ(answers.last().title, "VELTRA");
            EXPECT_EQ(answers.last().style, widgets::msgbox::Critical | widgets::msgbox::OKOnly);
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.trans;
        }
    }
    answers.clear();
}

TEST_F(NkNominationReportTest, TheFormsHookPrintsThisReportForThePurchaseGiven)
{
    kd::schemes::rd::testing::RdFormEngine engine;
    ui::RptRequest request;
    request.engine = &engine;
    request.id.nRptID = 1101;
    request.params.bPrintToScreen = true;
    // 40000 is above 32767, so a purchase number squeezed into 16 signed bits on the way would not
    // come back as 40000 below.
    printNomination(request, 2, 40000);
    ASSERT_EQ(engine.printed.size(), 1u);
    // The cast gives null for a report of another class, which the next line turns into a failure
    // before the fields are read.
    auto printed = std::dynamic_pointer_cast<clsPrNKINomination>(engine.printed[0]);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->GetIndvCode, 2);
    EXPECT_EQ(printed->GetTransno, 40000);
    EXPECT_EQ(engine.ids[0].nRptID, 1101);
    EXPECT_TRUE(engine.params[0].bPrintToScreen);
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
