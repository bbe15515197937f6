// What the schemes' account lists print the same way (the accounts with
// their holders, families and branches, amounts, dates, statuses, the family
// heading), their row numbering, and the pieces of a selection form: one
// report per opening, the check for a report not there, the date frame.

#include "data_fixture.h"

#include <ui/rptclass.h>
#include <ui/rptlists.h>
#include <ui/rptselect.h>
#include <ui/rpttokens.h>

#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::ui {
namespace {

class RptTokensTest : public kd::test::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        addFamily(5, "MEHTA");
        addIndividual(2, "Anil Mehta", 5);
        addIndividual(6, "Chetan Das", 0);
        gdbAgent.execute("CREATE TABLE BranchMaster (Brnc_Sno INTEGER, Brnc_Name TEXT)");
        gdbAgent.execute("INSERT INTO BranchMaster VALUES (1, 'Mall Road')");
        gdbAgent.execute("CREATE TABLE Acc_Main (Acc_Id INTEGER, Holder INTEGER, Brnc_Sno INTEGER, Acnt_No TEXT, "
                         "Amt CURRENCY, Pass_Date DATETIME, Status INTEGER)");
        struct Row {
            int id, holder, branch;
            const char* acntNo;
            const char* amount;
            bool passed;
            int status;
        } rows[] = {{1, 2, 1, "101", "1234567", true, 1}, {2, 6, 9, "102", "561.4", false, 0}};
        for (const Row& r : rows)
            gdbAgent.execute("INSERT INTO Acc_Main VALUES (?, ?, ?, ?, ?, ?, ?)", dao::opt::FailOnError,
                             {r.id, r.holder, r.branch, std::string(r.acntNo), *dao::Currency::parse(r.amount),
                              r.passed ? dao::Variant(dao::Date::fromYmd(2022, 1, 12)) : dao::Variant(dao::Date()),
                              r.status});
    }
};

bool byFamily(quillon::clsRptDescribed&) { return true; }

TEST_F(RptTokensTest, TheAccountsWithTheirHoldersFamiliesAndBranchesPrintAsTheListsPrintThem)
{
    quillon::RptDescription d;
    d.rows = holderAccountRows("Acc_Main", "Holder", true);
    d.rows.defaultOrder = "Acc_Id";
    d.groups = {holderGroup(1, byFamily)};
    d.tokens = {rpttok::amount("AMT", "Amt"),          rpttok::date("PASSED", "Pass_Date"),
                rpttok::status("STATUS"),              rpttok::familyHeading("GRPNAME", byFamily),
                rpttok::text("NAME", "Indv_Name"),     rpttok::text("BRANCH", "BrncName"),
                rpttok::text("FAMILY", "Fmly_Sno")};
    clsSchemeRpt r(d, gdbAgent);
    r.setAgencyColumn("");
    struct Expected {
        const char* amt;
        const char* passed;
        const char* status;
        const char* heading;
        const char* name;
        const char* branch;
        const char* family;
    };
    // The second: not passed (the zero date), no family, a branch not listed.
    const Expected rows[] = {{"12,34,567.00", "12/01/2022", "Normal", "Family : MEHTA", "Anil Mehta", "Mall Road", "5"},
                             {"561.40", "", "Not Passed", "Family : ", "Chetan Das", "", "0"}};
    ASSERT_TRUE(r.Load());
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t n = 0;
    r.MoveFirst(n);
    for (const Expected& e : rows) {
        ASSERT_FALSE(r.tblSource()->Eof());
        const dao::Variant passed = r.Token("PASSED");
        EXPECT_EQ(passed.isDate() ? passed.toDate().toDmy() : passed.toString(), e.passed) << e.name;
        EXPECT_EQ(r.Token("AMT").toString(), e.amt) << e.name;
        EXPECT_EQ(r.Token("STATUS").toString(), e.status) << e.name;
        EXPECT_EQ(r.Token("GRPNAME").toString(), e.heading) << e.name;
        EXPECT_EQ(r.Token("NAME").toString(), e.name);
        EXPECT_EQ(r.Token("BRANCH").toString(), e.branch) << e.name;
        EXPECT_EQ(r.Token("FAMILY").toString(), e.family) << e.name;
        r.MoveNext(n);
    }
    EXPECT_TRUE(r.tblSource()->Eof());
    r.EndPrint(false);
    r.Unload(false);
    EXPECT_EQ(rptAmountText(dao::Variant(dao::Null)), "0.00");
}

TEST(RptGroupRows, NumbersEachGroupFromOneOrRunsOnAndKnowsAGroupsFirstRow)
{
    struct Case {
        bool perGroup;
        std::vector<int> numbers;
    };
    const std::vector<std::string> keys = {"A", "A", "B", "B", "B", "C"};
    const std::vector<bool> firsts = {true, false, true, false, false, true};
    for (const Case& c : {Case{true, {1, 2, 1, 2, 3, 1}}, Case{false, {1, 2, 3, 4, 5, 6}}}) {
        RptGroupRows rows;
        for (int copy = 0; copy < 2; ++copy) {
            // Every copy counts afresh.
            rows.restart();
            for (std::size_t i = 0; i < keys.size(); ++i) {
                rows.row(dao::Variant(keys[i]), c.perGroup);
                EXPECT_EQ(rows.rowNo(), c.numbers[i]) << i;
                EXPECT_EQ(rows.firstOfGroup(), firsts[i]) << i;
            }
        }
    }
}

// The engine behind a selection form's OK: it keeps what it was asked to print.
struct KeptEngine : RptEngine {
    bool defaultDefinition(quillon::clsRptID&) override { return true; }
    bool chooseDefinition(quillon::clsRptID&, bool, QWidget*) override { return true; }
    bool pageControl(quillon::clsRptPrintParams&, QWidget*) override { return true; }
    void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID&, const quillon::clsRptPrintParams&) override
    {
        printed.push_back(report);
    }
    std::vector<quillon::RptIPrintPtr> printed;
};

struct Given : clsSchemeRpt {
    Given() : clsSchemeRpt(quillon::RptDescription{}, gdbAgent) {}
    std::vector<std::string> values;
};

TEST_F(RptTokensTest, OneReportPerOpeningIsGivenTheValuesOfEveryOk)
{
    KeptEngine engine;
    int made = 0;
    RptStart start = keptReportStart<Given>(
        [&made] {
            ++made;
            return std::make_shared<Given>();
        },
        [](Given& r, const RptParamValues& v) { r.values.push_back(v.text("Name")); });
    for (const char* name : {"first", "second"}) {
        RptRequest request;
        request.engine = &engine;
        request.values.set("Name", std::string(name));
        start(request);
    }
    ASSERT_EQ(engine.printed.size(), 2u);
    EXPECT_EQ(engine.printed[0], engine.printed[1]);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<Given>(engine.printed[0])->values, (std::vector<std::string>{"first", "second"}));

    // A report that cannot be made prints nothing, and is asked for again.
    int asked = 0;
    RptStart none = keptReportStart<Given>(
        [&asked] {
            ++asked;
            return std::shared_ptr<Given>();
        },
        [](Given&, const RptParamValues&) { ADD_FAILURE() << "nothing to give"; });
    RptRequest request;
    request.engine = &engine;
    none(request);
    none(request);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(engine.printed.size(), 2u);
}

TEST(RptSelect, TheFormItsGroupingDatesAndChecks)
{
    RptFormDesc d = selectionForm("frmPrXAcnt", "X Account Detail", 1351);
    EXPECT_EQ(d.formName, "frmPrXAcnt");
    EXPECT_EQ(d.caption, "X Account Detail");
    EXPECT_EQ(d.reportId, 1351);
    EXPECT_TRUE(d.keepOpen && d.forcePreview);
    EXPECT_FALSE(d.printSetup);

    bool there = false;
    requireReport(d, "Due Maturity List", [&there] { return there; });
    EXPECT_EQ(d.validate(RptParamValues{}), "The Due Maturity List report is not yet available.");
    EXPECT_EQ(d.validateStyle, widgets::msgbox::OKOnly | widgets::msgbox::Information);
    there = true;
    EXPECT_EQ(d.validate(RptParamValues{}), "");

    selectionGrouping(d, {"Account Wise", kRptFamilyWise, kRptSubscriberWise});
    ASSERT_EQ(d.params.size(), 3u);
    EXPECT_EQ(d.params[0].name, "optWise");
    EXPECT_EQ(d.params[0].start.toString(), "Subcriber Wise");
    EXPECT_EQ(d.params[0].optionCaptions.at("Subcriber Wise"), "Subscriber Wise");
    EXPECT_EQ(d.params[1].name, "qdbFamily");
    EXPECT_EQ(d.params[1].whenOptions, (std::vector<std::string>{"Family Wise"}));
    EXPECT_EQ(d.params[2].name, "qdbSubscriber");
    EXPECT_EQ(d.params[2].whenOptions, (std::vector<std::string>{"Subcriber Wise"}));

    selectionDates(d, "Maturity Date Range");
    const RptParam& range = d.last();
    EXPECT_EQ(range.kind, RptParamKind::DateRange);
    EXPECT_EQ(range.name, "mhdDateFrom");
    EXPECT_EQ(range.name2, "mhdDateUpto");
    EXPECT_EQ(range.frame, "Maturity Date Range");
    EXPECT_TRUE(range.allowBlank && range.lenientDates);
    EXPECT_TRUE(range.from->isZero() && range.upto->isZero());

    const dao::Date today = dao::Date::fromYmd(2024, 6, 15);
    selectionDates(d, "Interest Due Date", std::string("Interest On"), today);
    const RptParam& single = d.last();
    EXPECT_EQ(single.name, "mhdDateUpto");
    EXPECT_TRUE(single.name2.empty());
    EXPECT_EQ(single.caption, "Interest On");
    EXPECT_EQ(*single.from, today);

    holderListChecks(d);
    ASSERT_EQ(d.params.size(), 7u);
    EXPECT_EQ(d.params[5].caption, "Print Address");
    EXPECT_FALSE(d.params[5].start.toBool());
    EXPECT_EQ(d.params[6].caption, "Continued A/c Only");
    EXPECT_TRUE(d.params[6].start.toBool());

    forgetValues(d);
    for (const RptParam& p : d.params) EXPECT_FALSE(p.remember) << p.name;
}

TEST(RptLists, EachCodeItsDateFrameAndTheHookOfTheListsBuiltElsewhere)
{
    struct Case {
        std::uint8_t code;
        const char* frame;
        int hook;  // 0 none (the form's own), 1 mat, 2 matIntimation, 3 intDueList
    };
    const Case cases[] = {{0, "Date Range", 0},          {1, "Maturity Date Range", 1},
                          {2, "Transaction Date Range", 0}, {3, "Maturity Date Range", 1},
                          {4, "Maturity Date Range", 2}, {5, "Interest Due Date", 3}};
    ListReportHooks<std::shared_ptr<int>> hooks;
    const std::function<std::shared_ptr<int>()>* const members[] = {nullptr, &hooks.mat, &hooks.matIntimation,
                                                                    &hooks.intDueList};
    for (const Case& c : cases) {
        EXPECT_STREQ(listDateFrame(c.code), c.frame) << int(c.code);
        EXPECT_EQ(hookedListReport(hooks, c.code), members[c.hook]) << int(c.code);
        // The form's own lists are always there; the others once hooked.
        EXPECT_EQ(listReportAvailable(hooks, c.code), c.hook == 0) << int(c.code);
    }
    hooks.matIntimation = [] { return std::make_shared<int>(4); };
    EXPECT_TRUE(listReportAvailable(hooks, 4));
    EXPECT_FALSE(listReportAvailable(hooks, 5));
}

}  // namespace
}  // namespace kd::ui
