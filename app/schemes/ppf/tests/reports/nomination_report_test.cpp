// The nominees of PPF accounts on their shipped layout: which accounts and
// nominees print, their numbering per account, and the parameter form.

#include "ppf_report_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/rpt_nomination.h>

#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using kd::schemes::rd::testing::billsCellTexts;

// These tests print the nominee list through the shipped layout, flatten the pages into cell texts
// and look for or count exact texts. SetUp fills the heading globals and the base TearDown puts
// back the values saved when the fixture was constructed, so nothing leaks into the next test.
// Which rows print depends on two inputs: gbGroupMode and the holder number set on the report.
class PPFNominationReportTest : public PPFReportTest {
protected:
    void SetUp() override
    {
        PPFReportTest::SetUp();
        gsAgntName = "Sharma Savings Agency";
        gsAgntAdd1 = "14 Station Road";
        gsAgntAdd2 = "Civil Lines";
        gsAgntAdd3 = "Jaipur";
        gsAgntAdd4 = "302006";
    }
    // Holder 0 stands for no filter. GetIndvCode is a plain data member despite its name, so it
    // has to be set before the report is printed.
    std::shared_ptr<clsPrPPFNomination> report(std::int32_t holder)
    {
        auto r = std::make_shared<clsPrPPFNomination>();
        r->GetIndvCode = holder;
        return r;
    }
    // The account numbers the pages print, in order.
    static std::vector<std::string> accountsPrinted(const std::vector<std::string>& texts)
    {
        // An account number is told from other cells by its form alone, four characters starting
        // with "10". A share of 100 is too short and a date too long, so an account added here
        // with another form of number would be missed.
        std::vector<std::string> out;
        for (const std::string& t : texts)
            if (t.size() == 4 && t.rfind("10", 0) == 0) out.push_back(t);
        return out;
    }
};

TEST_F(PPFNominationReportTest, EveryAccountsNamedNomineesNumberedPerAccount)
{
    // Group mode confines the list to agency 1, which is why account 1014 and its nominee Sohan
    // Nath are expected to be absent below.
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(0));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_nomination_all", pages);
    const auto texts = billsCellTexts(pages);
    // The agency heads the list with its address.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sharma Savings Agency"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "14 Station Road Civil Lines Jaipur 302006"), 1);
    // 1010 has two printed nominees yet appears once, so the number is printed per account and not
    // per row.
    EXPECT_EQ(accountsPrinted(texts), (std::vector<std::string>{"1010", "1011", "1012"}));
    // Serials restart with each account: 1, 2 | 1 | 1.
    std::vector<std::string> serials;
    // A serial is recognised by the name in the very next cell, because a bare "1" or "2" could
    // come from another column. Stopping at i + 1 keeps that look ahead inside the vector.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        if ((texts[i] == "1" || texts[i] == "2") &&
            (texts[i + 1] == "Sunita Kapoor" || texts[i + 1] == "Ravi Kapoor" || texts[i + 1] == "Meena Kapoor" ||
             texts[i + 1] == "Kiran Kapoor"))
            serials.push_back(texts[i] + " " + texts[i + 1]);
    // The stored Nomi_Sno of Meena and Kiran is 5 and 6, yet both print as 1, so the serial is
    // counted while printing. Account 1010 also has two rows whose name is empty or null, and
    // these neither print nor use up a number.
    EXPECT_EQ(serials, (std::vector<std::string>{"1 Sunita Kapoor", "2 Ravi Kapoor", "1 Meena Kapoor", "1 Kiran Kapoor"}));
    // An ended nomination prints its end; an open one or the zero date runs on.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Till Date"), 3);
    // Ravi's nomination is the one with a real end date. Sunita and Kiran have null and Meena the
    // zero date, which makes the three "Till Date" cells.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "01/05/2023"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "No"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sohan Nath"), 0);
}

TEST_F(PPFNominationReportTest, WhichAccountsPrint)
{
    struct Case {
        bool group;
        std::int32_t holder;
        std::vector<std::string> accounts;  // none: "No Entry Found"
    };
    // Holder 4 has just the unpassed account 1013 without nominees, and no client 99 is added, so
    // both end in the message instead of a page.
    const std::vector<Case> cases = {
        {true, 0, {"1010", "1011", "1012"}},
        {false, 0, {"1010", "1011", "1012", "1014"}},  // outside a group every agency's account prints
        {true, 2, {"1010", "1011"}},                   // the holder's two accounts, apart
        {true, 3, {"1012"}},                           // the namesake alone
        {true, 4, {}},                                 // no nominee
        {true, 5, {}},                                 // another agency's account
        {true, 99, {}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        answers.clear();
        // The reply is queued for the cases that print as well; for them the count of 0 further
        // down proves that no message came up.
        answers.ok();
        const auto pages = kd::reporttest::printPages(layouts_, report(c.holder));
        EXPECT_EQ(accountsPrinted(billsCellTexts(pages)), c.accounts) << c.holder << " group " << c.group;
        if (c.accounts.empty()) {
            // Asserted, not merely expected, because last() is read straight after and needs a
            // message to be there.
            ASSERT_EQ(answers.count(), 1u) << c.holder;
            EXPECT_EQ(answers.last().text, "No Entry Found");
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.holder;
        }
    }
}

TEST_F(PPFNominationReportTest, AnAccountWhoseHolderIsGoneStillPrintsItsNominees)
{
    gbGroupMode = true;
    // Deleting the holder's row leaves account 1012 pointing at nobody. A print that needed a
    // matching holder would lose the account and its nominee Kiran Kapoor together.
    gdbPos.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 3", dao::opt::FailOnError);
    const auto texts = billsCellTexts(kd::reporttest::printPages(layouts_, report(0)));
    EXPECT_EQ(accountsPrinted(texts), (std::vector<std::string>{"1010", "1011", "1012"}));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Kiran Kapoor"), 1);
}

TEST_F(PPFNominationReportTest, PrintsToPdf)
{
    // No holder is set, and the result has to be non-empty before its pages can be counted.
    const std::string pdf = kd::reporttest::printToPdf(layouts_, report(0), layouts_.folder(), "ppf_nomination_1201");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1);
}

}  // namespace
namespace {

// The form runs against an engine that keeps the reports and their ids, so a test clicks like a
// user and then reads what would have been printed.
class PPFNominationFormTest : public PPFReportTest {
protected:
    void TearDown() override
    {
        // The form is destroyed before the base class takes down the agency it was opened on.
        form.reset();
        PPFReportTest::TearDown();
    }
    void open()
    {
        form =
            kd::schemes::rd::testing::openShownRptForm(ppfNominationFormDesc(), startPPFNomination, engine);
    }
    widgets::QDBCombo* subscriber() const {
        return kd::schemes::rd::testing::formCombo(*form, "qdbSubscriber");
    }
    // Rows come back as "code name" in the order of the combo, so a comparison checks the sorting
    // too and keeps the two Anil Kapoors apart.
    std::vector<std::string> offered() const
    {
        std::vector<std::string> out;
        for (const auto& r : subscriber()->rows()) out.push_back(r.code.toString() + " " + r.name.toStdString());
        return out;
    }
    void choose(const char* option) { form->option("optNominee", option)->click(); }
    void ok() { form->cmdOk->click(); }
    // The subscriber the printed report was given.
    std::int32_t printedHolder(std::size_t i) const
    {
        // at() throws past the end, so callers assert the number of prints first.
        return std::dynamic_pointer_cast<clsPrPPFNomination>(engine->printed.at(i))->GetIndvCode;
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(PPFNominationFormTest, OpensOnAllAndPrintsEveryAccount)
{
    open();
    EXPECT_TRUE(form->option("optNominee", "All")->isChecked());
    // isVisibleTo asks whether the combo would show within the form, whatever the state of the
    // window itself.
    EXPECT_FALSE(subscriber()->isVisibleTo(form.get()));
    ok();
    ASSERT_EQ(engine->printed.size(), 1u);
    // No subscriber was chosen, so the report gets 0, the value that prints every account.
    EXPECT_EQ(printedHolder(0), 0);
    EXPECT_EQ(engine->ids.at(0).nRptID, 1201);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(PPFNominationFormTest, IndividualWiseNeedsASubscriberAndOnlyTheShownChoiceFilters)
{
    open();
    choose("Individual Wise");
    ok();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Select Individual");
    EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly);  // no icon
    EXPECT_TRUE(engine->printed.empty());

    // The same form goes on after the refusal; picking a subscriber is enough to let OK through.
    subscriber()->setValue(dao::Variant(3));
    ok();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(printedHolder(0), 3);

    // The namesake picked earlier stays out of an "All" print.
    choose("Individual Wise");
    // The combo keeps 2 when "All" hides it, so the 0 expected below shows that the option decides
    // and not the leftover value.
    subscriber()->setValue(dao::Variant(2));
    choose("All");
    ok();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(printedHolder(1), 0);
}

TEST_F(PPFNominationFormTest, OffersOnlySubscribersWithAPPFAccountOfThisAgency)
{
    struct Case {
        bool group;
        std::vector<std::string> offered;
    };
    addClient(6, "Nobody Without Account");
    // The agency's own reserved rows are never a subscriber, even with an account.
    addClient(1, "Reserved Row");
    // This account is passed and belongs to agency 1, so the holder's number alone can keep row 1
    // out.
    addAccount(20, 1, 1, "1020", "01/04/2021", "05/04/2021", 1);
    // Holder 2 is offered once despite two accounts. Meera Das is offered although her one account
    // is not yet passed. Kamal Nath comes before her because the list runs by name, not by code.
    for (const Case& c : {Case{true, {"2 Anil Kapoor", "3 Anil Kapoor", "4 Meera Das"}},
                          Case{false, {"2 Anil Kapoor", "3 Anil Kapoor", "5 Kamal Nath", "4 Meera Das"}}}) {
        // Group mode is set before the form opens, and the form is dropped after each round, so
        // the list is filled anew under the new mode.
        gbGroupMode = c.group;
        open();
        choose("Individual Wise");
        EXPECT_EQ(offered(), c.offered) << c.group;
        form.reset();
    }
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
