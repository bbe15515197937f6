// The NSC/KVP subscriber list on its shipped layout (1102): the purchases
// listed for each choice, their certificate numbers as runs, what a paid-out
// purchase shows, the family headings and the totals; and the frame the
// NSC/KVP report classes share.

#include "nk_report_fixture.h"

#include <nsckvp/rpt_nomination_class.h>
#include <nsckvp/rpt_subscription.h>

#include <ui/rptfields.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp::testing {
namespace {

TEST(NkCertificateRuns, NumbersBecomeRuns)
{
    struct Case {
        std::vector<std::string> numbers;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{"1001", "1002", "1003", "1004", "1005"}, "1001-5"},
        {{"1001", "1002", "1004"}, "1001-2, 1004"},
        // A first value of fewer than 3 digits keeps the last whole.
        {{"A7", "A8", "B9"}, "A7-8, B9"},
        {{"ab101", "AB102"}, "ab101-2"},
        {{"1099", "1100", "1101"}, "1099-101"},
        {{"998", "999", "1000"}, "998-1000"},  // the last is longer: written whole
        {{"100", "101"}, "100-1"},
        {{"12", "13"}, "12-13"},
        {{"0007", "0008"}, "7-8"},  // leading zeros are not kept
        {{"K5001", "5002"}, "K5001, 5002"},  // another prefix opens a run
        {{"1003", "1002"}, "1003, 1002"},  // only the next number extends a run
        {{"1001", "1001"}, "1001, 1001"},
        {{"NOS", "A1", "A2"}, "NOS, A1-2"},  // no trailing digits: as it is, alone
        {{"", "  ", "A1", " A2 "}, "A1-2"},  // blanks are left out, numbers trimmed
        {{"Z12345678901234567890"}, "Z12345678901234567890"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        std::string given;
        for (const std::string& n : c.numbers) given += "[" + n + "]";
        EXPECT_EQ(nkCertificateRuns(c.numbers), c.text) << given;
    }
}

TEST(NkCertificateRuns, StoredNumbersPrintInBookPrefixAndValueOrder)
{
    struct Case {
        std::vector<NkCertNumber> stored;  // as the certificates are read
        std::vector<std::string> ordered;
    };
    const std::vector<Case> cases = {
        // Read as text "1000" comes first; by value it comes last.
        {{{"B1", "1000"}, {"B1", "998"}, {"B1", "999"}}, {"998", "999", "1000"}},
        {{{"B1", "A10"}, {"B1", "a9"}, {"B1", "A11"}}, {"a9", "A10", "A11"}},  // the prefix's case aside
        {{{"B1", "B2"}, {"B1", "A3"}, {"B1", "A1"}}, {"A1", "A3", "B2"}},      // prefix before value
        {{{"B2", "5"}, {"B1", "7"}, {"B1", "6"}}, {"6", "7", "5"}},            // book before all
        {{{"B1", "0007"}, {"B1", "7"}, {"B1", "NOS"}, {"B1", "A"}}, {"0007", "7", "A", "NOS"}},  // ties keep their order
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::string given;
        for (const NkCertNumber& n : c.stored) given += "[" + n.book + " " + n.number + "]";
        EXPECT_EQ(nkCertificatesInOrder(c.stored), c.ordered) << given;
    }
}

class NkSubscriptionReportTest : public NkReportTest {
protected:
    void SetUp() override
    {
        NkReportTest::SetUp();
        if (HasFatalFailure()) return;
        // Certificate numbers that pass from three digits to four.
        addPurchase({107, 1, 6, 1, 2, 2, "R8", "1500", "01/03/2024", 1, "01/03/2029", "2173.50", "", ""});
        for (const char* n : {"998", "999", "1000"}) addCertificate(107, 6, "BK8", n);
    }
    static std::shared_ptr<clsPrNKISubscription> report(const std::function<void(clsPrNKISubscription&)>& set = {})
    {
        auto r = std::make_shared<clsPrNKISubscription>();
        r->bMatured = r->bContinue = r->bTransfer = true;
        if (set) set(*r);
        return r;
    }
    // The cells of the line that starts with the registration number `regNo`'s purchase:
    // the texts from the holder's name to the branch.
    static std::vector<std::string> purchaseLine(const std::vector<std::string>& t, const std::string& regNo)
    {
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i] == regNo && i >= 4 && i + 7 < t.size())
                return std::vector<std::string>(t.begin() + static_cast<long>(i) - 3, t.begin() + static_cast<long>(i) + 8);
        return {};
    }
    // The report footer's figures, once per copy: count, denominations, maturities.
    static std::vector<std::string> footers(const std::vector<std::string>& t)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i + 4 < t.size(); ++i)
            if (t[i] == "Purchases Listed :") out.push_back(t[i + 1] + " | " + t[i + 3] + " | " + t[i + 4]);
        return out;
    }
};

TEST_F(NkSubscriptionReportTest, IndividualWiseWithRunsPaymentsAndTotals)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_subscriber_list_individual", pages);
    const auto t = texts(pages);
    // By the holder's name with post, then issue date; the other agency's R5 stays out.
    EXPECT_EQ(regNos(t), (std::vector<std::string>{"R4", "R3", "R1", "R2", "R8", "R6", "R7"}));
    // name, certificate, holding, reg. no., issued, numbers, denomination, nominees, matures/paid, amount, branch
    EXPECT_EQ(purchaseLine(t, "R1"), (std::vector<std::string>{"Anil Kapoor", "NSC", "Single Holder", "R1", "10/01/2023",
                                                               "1001-5", "10,000.00", "3", "10/01/2028", "14,490.00",
                                                               "Mall Road"}));
    // Transferred: still its maturity.
    EXPECT_EQ(purchaseLine(t, "R2"), (std::vector<std::string>{"Anil Kapoor", "KVP", "Joint A", "R2", "15/03/2023",
                                                               "A7-8, B9", "5,000.00", "0", "15/06/2032", "10,000.00",
                                                               "Civil Lines"}));
    // Paid at maturity and paid early: the payment's date and amount.
    EXPECT_EQ(purchaseLine(t, "R3"), (std::vector<std::string>{"Zeba Kapoor", "NSC", "Single Holder", "R3", "01/04/2018",
                                                               "1001-2, 1004", "3,000.00", "0", "05/04/2023", "4,407.00",
                                                               "Mall Road"}));
    EXPECT_EQ(purchaseLine(t, "R4"), (std::vector<std::string>{"Bela Rao", "IVP", "Single Holder", "R4", "20/06/2023",
                                                               "ab101-2", "1,000.00", "0", "20/06/2024", "1,050.00",
                                                               "Mall Road"}));
    EXPECT_EQ(purchaseLine(t, "R8"), (std::vector<std::string>{"Chetan Das", "NSC", "Single Holder", "R8", "01/03/2024",
                                                               "998-1000", "1,500.00", "0", "01/03/2029", "2,173.50",
                                                               "Mall Road"}));
    EXPECT_EQ(purchaseLine(t, "R6")[5], "");  // no certificate numbers stored
    EXPECT_EQ(purchaseLine(t, "R7")[5], "N40001");
    EXPECT_EQ(countOf(t, "Sunita Kapoor"), 1);
    EXPECT_EQ(countOf(t, "Wife"), 1);
    // Outside family mode every purchase shows its holder's address.
    EXPECT_EQ(countOf(t, "12 Park Street"), 3);
    EXPECT_EQ(countOf(t, "2223333"), 3);
    EXPECT_EQ(footers(t), (std::vector<std::string>{"7 | 25,000.00 | 40,845.00"}));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NkSubscriptionReportTest, FamilyWiseAFamilyEachByNumberAddressOnItsFirstPurchase)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report([](clsPrNKISubscription& r) { r.bFmlyWise = true; }));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_subscriber_list_family", pages);
    const auto t = texts(pages);
    // Two families named KAPOOR stay apart; a holder without a family is not listed.
    EXPECT_EQ(countOf(t, "Family : KAPOOR"), 2);
    EXPECT_EQ(regNos(t), (std::vector<std::string>{"R3", "R1", "R2", "R4"}));
    // Family 5's address and residence telephone print once, on Zeba's R3;
    // Anil's office telephone and mobile still print on both his purchases.
    EXPECT_EQ(countOf(t, "12 Park Street"), 1);
    EXPECT_EQ(countOf(t, "2223333"), 1);
    EXPECT_EQ(countOf(t, "2224444"), 2);
    EXPECT_EQ(countOf(t, "9800000001"), 2);
    EXPECT_EQ(countOf(t, "3 Lake View"), 1);  // family 7's first purchase
    EXPECT_EQ(footers(t), (std::vector<std::string>{"4 | 19,000.00 | 29,947.00"}));
}

// A post office's name longer than its column wraps within it, short of the
// right-hand rule, and the address line under the purchase moves down clear
// of the name's last line.
TEST_F(NkSubscriptionReportTest, ALongPostOfficeWrapsWithinItsColumn)
{
    gdbCommon.execute("UPDATE BranchMaster SET Brnc_Name = ? WHERE Brnc_Sno = 2", dao::opt::FailOnError,
                      {std::string("Head Post Office Civil Lines Jaipur")});
    const auto pages = kd::reporttest::printPages(layouts_, report([](clsPrNKISubscription& r) { r.bFmlyWise = true; }));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_subscriber_list_long_branch", pages);
    // Within the rule at 16120 (720 + 15400), a character taken 80 twips wide.
    EXPECT_EQ(kd::reporttest::firstCrowding(pages, 80, 16120), "");
    ASSERT_EQ(pages.size(), 1u);
    const auto& p = pages[0];
    const auto has = [&p](const std::string& cell) { return std::find(p.begin(), p.end(), cell) != p.end(); };
    // R2 is the one purchase at that post office: its name in three lines
    // of the column, one under the other, and the line under the purchase
    // (Anil's telephones, his joint holder) under the name's last line.
    for (const char* cell : {"14520,2920 Head Post", "14520,3120 Office Civil", "14520,3320 Lines Jaipur",
                             "10520,3580 2224444", "13120,3580 Sunita Kapoor"})
        EXPECT_TRUE(has(cell)) << cell;
    EXPECT_EQ(countOf(texts(pages), "Head Post Office Civil Lines Jaipur"), 0);
    const auto preview = kd::reporttest::printToPreview(layouts_, report([](clsPrNKISubscription& r) { r.bFmlyWise = true; }));
    EXPECT_EQ(preview.overlap, "");
}

TEST_F(NkSubscriptionReportTest, TheStatesChosen)
{
    struct Case {
        bool matured, running, transferred;
        std::vector<std::int32_t> statuses;
        std::vector<std::string> listed;  // none: "No Entry Found"
    };
    const std::vector<Case> cases = {
        {true, true, true, {3, 6, 1, 2}, {"R4", "R3", "R1", "R2", "R8", "R6", "R7"}},
        {true, false, false, {3, 6}, {"R4", "R3"}},  // paid early and paid at maturity
        {false, true, false, {1}, {"R1", "R8", "R6", "R7"}},
        {false, false, true, {2}, {"R2"}},
        {false, false, false, {0}, {}},  // none chosen: state 0 only, which no purchase has
    };
    gbGroupMode = true;
    for (const Case& c : cases) {
        auto r = report([&c](clsPrNKISubscription& s) {
            s.bMatured = c.matured;
            s.bContinue = c.running;
            s.bTransfer = c.transferred;
        });
        EXPECT_EQ(r->statuses(), c.statuses);
        answers.clear();
        answers.ok();
        const auto pages = kd::reporttest::printPages(layouts_, r);
        EXPECT_EQ(regNos(texts(pages)), c.listed);
        if (c.listed.empty()) {
            EXPECT_TRUE(pages.empty()) << pages.size() << " pages for nothing to list";
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "No Entry Found");
        } else {
            EXPECT_EQ(answers.count(), 0u);
        }
    }
    answers.clear();
}

TEST_F(NkSubscriptionReportTest, TheRestrictionsAndOrders)
{
    struct Case {
        const char* what;
        bool group;
        std::function<void(clsPrNKISubscription&)> set;
        std::vector<std::string> listed;
    };
    const std::vector<Case> cases = {
        {"one holder", true, [](clsPrNKISubscription& r) { r.nIndv = 2; }, {"R1", "R2"}},
        {"one family", true, [](clsPrNKISubscription& r) { r.nFmly = 5; }, {"R3", "R1", "R2"}},
        {"issued in 2023", true,
         [](clsPrNKISubscription& r) {
             r.dDateStart = rptDmy("01/01/2023");
             r.dDateUpto = rptDmy("31/12/2023");
         },
         {"R4", "R1", "R2"}},
        {"from a day on", true, [](clsPrNKISubscription& r) { r.dDateStart = rptDmy("05/05/2024"); }, {"R6", "R7"}},
        {"upto a day", true, [](clsPrNKISubscription& r) { r.dDateUpto = rptDmy("10/01/2023"); }, {"R3", "R1"}},
        {"IVP", true, [](clsPrNKISubscription& r) { r.nCerName = 4; }, {"R4"}},
        {"KVP", true, [](clsPrNKISubscription& r) { r.nCerName = 3; }, {"R2", "R6"}},
        {"0 and less restrict nothing", true,
         [](clsPrNKISubscription& r) {
             r.nIndv = -1;
             r.nFmly = 0;
             r.nCerName = -1;
         },
         {"R4", "R3", "R1", "R2", "R8", "R6", "R7"}},
        {"outside a group", false, {}, {"R4", "R3", "R1", "R2", "R5", "R8", "R6", "R7"}},
        {"issue date wise", true, [](clsPrNKISubscription& r) { r.bIssueDateWise = true; },
         {"R3", "R1", "R2", "R4", "R8", "R6", "R7"}},
        {"family mode before issue dates", true,
         [](clsPrNKISubscription& r) {
             r.bIssueDateWise = true;
             r.bFmlyWise = true;
         },
         {"R3", "R1", "R2", "R4"}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        EXPECT_EQ(regNos(texts(kd::reporttest::printPages(layouts_, report(c.set)))), c.listed) << c.what;
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NkSubscriptionReportTest, TwoCopiesGiveTheSameTotals)
{
    gbGroupMode = true;
    auto r = report();
    r->oRptPrintParams()->iCopies = 2;
    const auto t = texts(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(footers(t), (std::vector<std::string>{"7 | 25,000.00 | 40,845.00", "7 | 25,000.00 | 40,845.00"}));
    // A second run of the same object starts again too.
    EXPECT_EQ(footers(texts(kd::reporttest::printPages(layouts_, r))),
              (std::vector<std::string>{"7 | 25,000.00 | 40,845.00", "7 | 25,000.00 | 40,845.00"}));
}

TEST_F(NkSubscriptionReportTest, ASecondRunReadsTheCertificatesAndJointHolderAfresh)
{
    gbGroupMode = true;
    // R2 alone: the last purchase of one run is the first of the next.
    auto r = report([](clsPrNKISubscription& s) {
        s.nIndv = 2;
        s.nCerName = 3;
    });
    auto t = texts(kd::reporttest::printPages(layouts_, r));
    ASSERT_EQ(regNos(t), (std::vector<std::string>{"R2"}));
    EXPECT_EQ(purchaseLine(t, "R2")[5], "A7-8, B9");
    EXPECT_EQ(countOf(t, "Sunita Kapoor"), 1);

    addCertificate(102, 2, "BK2", "B10");
    gdbPos.execute("UPDATE NscKvpAccount SET NK_A1Name = 'Sunita Mehra', NK_Relation = 3 WHERE Trans_Sno = 102",
                   dao::opt::FailOnError);
    t = texts(kd::reporttest::printPages(layouts_, r));
    ASSERT_EQ(regNos(t), (std::vector<std::string>{"R2"}));
    EXPECT_EQ(purchaseLine(t, "R2")[5], "A7-8, B9-10");
    EXPECT_EQ(countOf(t, "Sunita Kapoor"), 0);
    EXPECT_EQ(countOf(t, "Sunita Mehra"), 1);
    EXPECT_EQ(countOf(t, "Daughter"), 1);
    EXPECT_EQ(countOf(t, "Wife"), 0);
}

// A class of the frame with a token of its own named as a header field.
class NkFrameWithAgentToken : public clsNKRpt {
public:
    NkFrameWithAgentToken() : clsNKRpt(describe()) {}

private:
    static quillon::RptDescription describe()
    {
        quillon::RptDescription d;
        d.reportId = 1102;
        d.rows.sql = "SELECT Agnt_Sno, Trans_Sno, NK_RegNo FROM NscKvpTransaction";
        d.rows.defaultOrder = "Trans_Sno";
        d.tokens.push_back(quillon::rptConstant("AGENTNAME", std::string("Class Agent")));
        d.tokens.push_back(quillon::rptTextColumn("REGNO", "NK_RegNo"));
        return d;
    }
};

TEST_F(NkSubscriptionReportTest, AHeaderFieldAnswersBeforeTheClassTokenOfItsName)
{
    gbGroupMode = true;
    NkFrameWithAgentToken r;
    ASSERT_TRUE(r.Load());
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    std::int32_t serial = 1;
    r.MoveFirst(serial);
    EXPECT_EQ(r.Token("REGNO").toString(), "R1");  // the class's own tokens still answer
    EXPECT_EQ(r.Token("AGENTNAME").toString(), "Sharma Savings Agency");
    EXPECT_EQ(r.Token("AgentName").toString(), "Sharma Savings Agency");
    r.EndPrint(false);
    r.Unload(false);
}

// What every NSC/KVP report class answers alike.
TEST_F(NkSubscriptionReportTest, TokensInAnyCaseHeaderFieldsFirstUnknownBlank)
{
    gbGroupMode = true;
    auto r = report();
    ASSERT_TRUE(r->Load());
    std::string c1, c2, c3;
    r->InitPrint(c1, c2, c3);
    std::int32_t serial = 1;
    r->MoveFirst(serial);
    EXPECT_EQ(r->Token("subscribername").toString(), "Bela Rao");
    EXPECT_EQ(r->Token("SubscriberName").toString(), "Bela Rao");
    EXPECT_EQ(r->Token("CertificateName").toString(), "IVP");
    EXPECT_EQ(r->Token("AgentName").toString(), "Sharma Savings Agency");
    EXPECT_EQ(r->Token("NOSUCHTOKEN").toString(), "");
    EXPECT_EQ(r->Token("RptDate").toDate(), dao::Date::fromYmd(2024, 11, 20));
    r->EndPrint(false);
    r->Unload(false);
    // The report number is the class's, created once; only it matches.
    EXPECT_EQ(r->oRptID(), r->oRptID());
    EXPECT_EQ(r->oRptID()->nRptID, 1102);
    std::int32_t sub = 7;
    std::int16_t user = 9;
    EXPECT_TRUE(r->IsCompatibleRptID(1102, &sub, &user));
    EXPECT_FALSE(r->IsCompatibleRptID(1101));
}

TEST_F(NkSubscriptionReportTest, LayoutsListExactlyWhatTheirClassesAnswer)
{
    struct Case {
        std::shared_ptr<ui::clsSchemeRpt> report;
        std::int16_t id;
    };
    const std::vector<Case> cases = {{std::make_shared<clsPrNKINomination>(), 1101},
                                     {std::make_shared<clsPrNKISubscription>(), 1102}};
    for (const Case& c : cases) {
        std::set<std::string> answered;
        for (const quillon::RptDescToken& t : c.report->Description().tokens) answered.insert(dao::upper(t.token));
        std::set<std::string> listed;
        dao::Recordset r = layouts_.main()->oReportDb().openRecordset(
            "SELECT Fld_Text FROM RptFieldList WHERE Rpt_ID = ?", dao::RecordsetType::Snapshot, dao::opt::None, {c.id});
        for (; !r.eof(); r.moveNext()) listed.insert(dao::upper(r.value("Fld_Text").toString()));
        r.close();
        for (const std::string& t : answered) EXPECT_TRUE(listed.count(t)) << c.id << " does not list " << t;
        for (const std::string& t : listed) {
            dao::Variant common;
            const bool frame = t == "RPTDATE" || t == "RECNO" || ui::modComnNscL::GetCommonRptField(t, common);
            EXPECT_TRUE(frame || answered.count(t)) << c.id << " lists " << t << " that nothing answers";
        }
    }
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
