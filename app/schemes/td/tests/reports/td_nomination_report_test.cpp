// The nominees of TD accounts (1302) on their shipped layout, and the form
// "frmPrFDNominee" behind it driven headless: which accounts and nominees
// print, how each nominee line reads, and what the form hands the report.

#include "td_report_fixture.h"
#include "nominee_form_driver.h"

#include <td/rpt_nomination.h>
#include <td/services.h>

#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

using kd::schemes::rd::testing::formCombo;

// Tests the nominee report from two sides: built directly with a holder code and rendered to
// pages, and run through its form on a test engine that records what it is given. For the pages,
// nomineeLines() puts the columns of a row back together from separately placed texts, and names()
// cuts the nominee's name out of each. For the form, open() builds it and the tests read the
// engine's records after a click. gbGroupMode decides whether one agency's accounts or those of
// all agencies count, so tests that depend on it set it before rendering or opening.
class TdNominationReportTest : public TdReportTest {
protected:
    void TearDown() override
    {
        // The form is destroyed before its registration and the database are taken away.
        form.reset();
        for (const std::string& n : tdFormNames()) shell::unregisterForm(n);
        TdReportTest::TearDown();
    }
    static std::shared_ptr<clsPrFDNominee> report(std::int32_t holder)
    {
        auto r = std::make_shared<clsPrFDNominee>();
        // 0 stands for every holder, which is also what the form hands over for "All".
        r->GetIndvCode = holder;
        return r;
    }
    // Each nominee line: number, name, relation, birth, from, upto, in force, share.
    static std::vector<std::string> nomineeLines(const kd::reporttest::PageLines& pages)
    {
        // A page is a list of texts, each reading "x,y text". A row is found by its text at x 720,
        // and its other cells are those with the same y.
        std::vector<std::string> out;
        for (const auto& page : pages) {
            for (const std::string& line : page) {
                // The comma in the prefix keeps out longer positions such as 7200. The prefix is
                // four characters long, so "720,3400 1" gives the y "3400".
                if (line.rfind("720,", 0) != 0) continue;
                const auto blank = line.find(' ');
                const std::string y = line.substr(4, blank - 4);
                std::string joined;
                for (int x : {720, 1220, 3820, 5120, 6320, 7820, 9120, 10020}) {
                    // "?" stays where nothing was placed at that position, while a field printed
                    // blank gives an empty cell. The two can so be told apart in the expected
                    // lines.
                    std::string cell = "?";
                    for (const std::string& other : page) {
                        const auto b = other.find(' ');
                        const std::string at = other.substr(0, b);
                        const auto comma = at.find(',');
                        // Right-aligned cells end at the column's edge: the share's starts further right.
                        const int cx = std::stoi(at.substr(0, comma));
                        // Seven columns must start exactly at their x; the last takes any start
                        // from 10020 on, since "50%" and "100%" begin at different places.
                        const bool here = x == 10020 ? cx >= 10020 : cx == x;
                        if (here && at.substr(comma + 1) == y) cell = other.substr(b + 1);
                    }
                    joined += (joined.empty() ? "" : "|") + cell;
                }
                // Only the lines numbered: the nominees.
                const std::string first = joined.substr(0, joined.find('|'));
                // Other rows also begin at x 720, so a row counts only if its first cell is made
                // of digits alone.
                if (!first.empty() && first.find_first_not_of("0123456789") == std::string::npos) out.push_back(joined);
            }
        }
        return out;
    }
    static std::vector<std::string> names(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::string> out;
        for (const std::string& l : nomineeLines(pages)) {
            // The name lies between the first two bars: in "1|Priya Mehta|Daughter" they are at 1
            // and 13, which leaves 11 characters from position 2.
            const auto a = l.find('|');
            out.push_back(l.substr(a + 1, l.find('|', a + 1) - a - 1));
        }
        return out;
    }
    void open()
    {
        form = kd::schemes::rd::testing::openShownRptForm(fdNomineeFormDesc(), fdNomineeStart(), engine);
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(TdNominationReportTest, EveryAccountsNomineesNumberedWithinTheAccount)
{
    // With the group on, account 201 of agency 2 stays out, and its nominee Mohan Das with it.
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(0));
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_nomination_all", pages);
    ASSERT_EQ(pages.size(), 1u);
    // Ended nominations print with their end; a zero end date runs on; no
    // birth date and a relation not listed print blank. The nameless entry,
    // the other scheme's nominee and the other agency's account do not print.
    EXPECT_EQ(nomineeLines(pages), (std::vector<std::string>{
                                       "1|Priya Mehta|Daughter|01/02/2005|12/01/2022  To |Till Date|Yes|50%",
                                       "2|Ravi Mehta|Son||12/01/2022  To |01/05/2023|No|50%",
                                       "3|Kiran Mehta|Wife|03/03/1978|01/05/2023  To |Till Date|Yes|50%",
                                       "1|Asha Das|Wife|05/05/1980|05/04/2021  To |Till Date|Yes|100%",
                                       "1|Anil Mehta|||05/03/2024  To |Till Date|Yes|100%",
                                   }));
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "FD NOMINATION DETAILS"), 1);
    // The fixture holds the clock at 20/11/2024, so the date printed does not change with the day
    // the test is run.
    EXPECT_EQ(countOf(t, "20/11/2024"), 1);
    // Each account's heading: holder, number, status, opening and maturity.
    for (const char* shown : {"Anil Mehta", "101", "Normal", "10/01/2022", "11/01/2025", "Chetan Das", "1005",
                              "Sunita Mehta", "120", "Transferred", "03/03/2024", "04/03/2029"})
        EXPECT_GE(countOf(t, shown), 1) << shown;
    // His entry has the account number 2, as a TD account does, but scheme 6; a match on the
    // account number alone would let him in.
    EXPECT_EQ(countOf(t, "Gopal Mehta"), 0);
    EXPECT_EQ(countOf(t, "Mohan Das"), 0);
    EXPECT_EQ(countOf(t, "12 Park Street"), 5);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdNominationReportTest, WhichHoldersAccountsPrint)
{
    struct Case {
        bool group;
        std::int32_t holder;
        std::vector<std::string> nominees;  // none: "No Entry Found"
    };
    const std::vector<Case> cases = {
        {true, 2, {"Priya Mehta", "Ravi Mehta", "Kiran Mehta"}},
        {true, 6, {"Asha Das"}},
        {false, 6, {"Mohan Das", "Asha Das"}},  // outside a group every agency's account prints, by account
        {true, 3, {"Anil Mehta"}},              // the nameless entry of her other account is no nominee
        {true, 4, {}},                          // accounts without nominees
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        // Starts each case with no messages on record, then readies an OK for the box an empty
        // report shows. count() counts boxes shown, not answers readied, so it stays 0 when
        // nominees print.
        answers.clear();
        answers.ok();
        const auto pages = kd::reporttest::printPages(layouts_, report(c.holder));
        EXPECT_EQ(names(pages), c.nominees) << c.holder << " group " << c.group;
        if (c.nominees.empty()) {
            EXPECT_TRUE(pages.empty());
            // Fatal, because last() below needs a message to read.
            ASSERT_EQ(answers.count(), 1u) << c.holder;
            EXPECT_EQ(answers.last().text, "No Entry Found");
            EXPECT_EQ(answers.last().title, "VELTRA");
            EXPECT_EQ(answers.last().style, widgets::msgbox::Critical | widgets::msgbox::OKOnly);
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.holder;
        }
    }
    answers.clear();
}

TEST_F(TdNominationReportTest, TheFormHandsAllOrTheHolderPicked)
{
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "FD Nominee Detail");
    std::vector<std::string> options;
    // The option buttons share one object name, so a search by that name finds the whole set.
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>("optNominee")) options.push_back(b->text().toStdString());
    EXPECT_EQ(options, (std::vector<std::string>{"All", "Individual Wise"}));
    EXPECT_TRUE(form->option("optNominee", "All")->isChecked());
    // isVisibleTo asks whether the picker would show along with the form, so the answer tells of
    // the picker's own hiding.
    EXPECT_FALSE(formCombo(*form, "qdbSubscriber")->isVisibleTo(form.get()));
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto printed = std::dynamic_pointer_cast<clsPrFDNominee>(engine->printed[0]);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->GetIndvCode, 0);
    EXPECT_EQ(engine->ids[0].nRptID, 1302);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    EXPECT_TRUE(form->isVisible()) << "stays open for the next run";
    // One holder; then "All" again forgets the holder picked.
    form->option("optNominee", "Indivual Wise")->click();
    EXPECT_TRUE(formCombo(*form, "qdbSubscriber")->isVisibleTo(form.get()));
    form->setParamValue("qdbSubscriber", dao::Variant(6));
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 2u);
    // The same report object is used again, so the pointer taken after the first run shows the new
    // holder code below.
    EXPECT_EQ(engine->printed[1], engine->printed[0]) << "one report for the opening";
    EXPECT_EQ(printed->GetIndvCode, 6);
    form->option("optNominee", "All")->click();
    form->cmdOk->click();
    // The picker was last set to 6, so a 0 here shows that the option chosen decides and not the
    // value left behind.
    EXPECT_EQ(printed->GetIndvCode, 0);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdNominationReportTest, OneHolderWithoutAPickSaysSelectIndividual)
{
    open();
    form->option("optNominee", "Indivual Wise")->click();
    // The answer is readied before the click, as the message comes up while the click is being
    // handled.
    answers.ok();
    form->cmdOk->click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Select Individual");
    EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly);
    answers.clear();
    EXPECT_TRUE(engine->printed.empty());
    // The form refuses before it turns to the engine at all: no report is printed and no defaults
    // are asked for.
    EXPECT_TRUE(engine->defaultsAsked.empty());
}

TEST_F(TdNominationReportTest, ThePickerOffersTheHoldersOfTDAccountsOfTheAgency)
{
    struct Case {
        bool group;
        std::vector<std::string> holders;
    };
    // Bela Rao holds accounts but no nominee: she is offered all the same.
    for (const Case& c : {Case{true, {"Kum Bela Rao", "Shri Anil Mehta", "Shri Chetan Das", "Smt Sunita Mehta"}},
                          Case{false, {"Kum Bela Rao", "Shri Anil Mehta", "Shri Chetan Das", "Smt Sunita Mehta"}}}) {
        gbGroupMode = c.group;
        open();
        form->option("optNominee", "Indivual Wise")->click();
        std::vector<std::string> offered;
        for (const auto& r : formCombo(*form, "qdbSubscriber")->rows()) offered.push_back(r.name.toStdString());
        EXPECT_EQ(offered, c.holders) << c.group;
        // Closes this form before the mode changes and the next one is opened.
        form.reset();
    }
    // A holder of the other agency's account only is not offered in a group.
    gdbPos.execute("UPDATE FD_Main SET Agnt_Sno = 2 WHERE Indv_Sno = 4", dao::opt::FailOnError);
    // The update moved both of Bela Rao's accounts, 4 and 7, to agency 2. The loop ended with the
    // group off, so it has to be switched on again for her to drop out.
    gbGroupMode = true;
    open();
    std::vector<std::string> offered;
    for (const auto& r : formCombo(*form, "qdbSubscriber")->rows()) offered.push_back(r.name.toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"Shri Anil Mehta", "Shri Chetan Das", "Smt Sunita Mehta"}));
}

TEST_F(TdNominationReportTest, TheReportsMenuOpensTheForm)
{
    // The fixture does not register the forms itself, and the menu needs "frmPrFDNominee" to be
    // known by name; TearDown takes the registration back.
    registerForms();
    kd::schemes::rd::testing::expectMenuOpensNomineeForm("frmPrFDNominee", "FD Nominee Detail", 1302);
}

}  // namespace
}  // namespace kd::schemes::td::testing
