// The NSC/KVP maturity intimation letters on their shipped layout (1111): a
// letter per holder or per family, by serial number, each on a page of its
// own, with the running certificates not paid out that mature in the days
// chosen, the letter's own count and totals, and the agency's signature.

#include "nk_report_fixture.h"

#include <nsckvp/rpt_maturity_letter.h>
#include <nsckvp/rpt_transferred.h>

#include <ui/rptfields.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp::testing {
namespace {

class NkMatLetterTest : public NkReportTest {
protected:
    void SetUp() override
    {
        NkReportTest::SetUp();
        if (HasFatalFailure()) return;
        // The families' own addresses, unlike their members'.
        gdbAgent.execute("UPDATE FAMILY SET Fmly_Add1 = 'Kapoor House', Fmly_Add2 = 'Park Street' WHERE Fmly_Sno = 5");
        gdbAgent.execute("UPDATE FAMILY SET Fmly_Add1 = 'Rao Niwas', Fmly_Add2 = 'Udaipur' WHERE Fmly_Sno = 7");
        // A second holder named as Anil, of no family.
        addHolder(8, "Anil Kapoor", "Shri Anil Kapoor", 0, "77 Ring Road", "", "", "");
        // trans, agency, holder, branch, type, holding, reg, amount, issued, status, matures, value, paid, amount
        addPurchase({107, 1, 3, 2, 2, 2, "R8", "2000", "15/03/2023", 1, "15/03/2028", "2898", "", ""});
        // Running by its state, but a payment date stored: not written to.
        addPurchase({108, 1, 2, 1, 3, 2, "R9", "1000", "01/01/2024", 1, "01/04/2033", "2000", "01/07/2024", "1020"});
        // Its encashment undone: the zero date stays.
        addPurchase({109, 1, 4, 1, 4, 2, "R10", "1000", "01/12/2022", 1, "01/12/2027", "1449", "", ""});
        gdbPos.execute("UPDATE NscKvpTransaction SET NK_PrematDate = ? WHERE Trans_Sno = 109", dao::opt::FailOnError,
                       {dao::Variant(dao::Date())});
        addPurchase({110, 1, 8, 1, 2, 5, "R11", "3000", "01/06/2023", 1, "01/06/2028", "4347", "", ""});
    }

    static std::shared_ptr<clsPrNKIMatIntimation> report(const std::function<void(clsPrNKIMatIntimation&)>& set = {})
    {
        auto r = std::make_shared<clsPrNKIMatIntimation>();
        if (set) set(*r);
        return r;
    }
    static bool isRegNo(const std::string& s)
    {
        return s.size() >= 2 && s[0] == 'R' && s.find_first_not_of("0123456789", 1) == std::string::npos;
    }
    // A page per letter: its registration numbers, in order.
    static std::vector<std::vector<std::string>> letters(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& page : pages) {
            auto& regs = out.emplace_back();
            for (const std::string& s : texts({page}))
                if (isRegNo(s)) regs.push_back(s);
        }
        return out;
    }
    // Each letter's close: count | face value | maturity value.
    static std::vector<std::string> closes(const std::vector<std::string>& t)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i + 4 < t.size(); ++i)
            if (t[i] == "Certificates :") out.push_back(t[i + 1] + " | " + t[i + 3] + " | " + t[i + 4]);
        return out;
    }
    // The addressee of each letter: the name and the first two address lines.
    static std::vector<std::string> addressees(const std::vector<std::string>& t)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i + 3 < t.size(); ++i)
            if (t[i] == "To,") out.push_back(t[i + 1] + " | " + t[i + 2] + " | " + t[i + 3]);
        return out;
    }
};

using Letters = std::vector<std::vector<std::string>>;

TEST_F(NkMatLetterTest, ALetterAPageForEachHolderBySerialWithItsOwnTotals)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_maturity_letter_individual", pages);
    // By holder name with post, then maturity date; two holders of one name
    // get a letter each. R3 and R4 are paid out, R9 has a payment date, R5
    // is the other agency's; R2, moved to another branch, is no longer running.
    EXPECT_EQ(letters(pages), (Letters{{"R10"}, {"R8"}, {"R1"}, {"R11"}, {"R7", "R6"}}));
    const auto t = texts(pages);
    EXPECT_EQ(addressees(t), (std::vector<std::string>{"Bela Rao | 3 Lake View | Jaipur",
                                                       "Zeba Kapoor | 12 Park Street | Jaipur",
                                                       "Anil Kapoor | 12 Park Street | Jaipur",
                                                       "Anil Kapoor | 77 Ring Road | Jaipur",
                                                       "Chetan Das | 9 Hill Road | Jaipur"}));
    EXPECT_EQ(closes(t), (std::vector<std::string>{"1 | 1,000.00 | 1,449.00", "1 | 2,000.00 | 2,898.00",
                                                   "1 | 10,000.00 | 14,490.00", "1 | 3,000.00 | 4,347.00",
                                                   "2 | 4,500.00 | 8,724.50"}));
    // Signed for the agency of the group.
    EXPECT_EQ(countOf(t, "(Sharma Savings Agency)"), 5);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NkMatLetterTest, FamilyWiseALetterPerFamilyNumberToTheFamilysAddress)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report([](clsPrNKIMatIntimation& r) { r.bFmlyWise = true; }));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_maturity_letter_family", pages);
    // Two families named KAPOOR get a letter each; holders of no stored family none.
    EXPECT_EQ(letters(pages), (Letters{{"R1", "R8"}, {"R10"}}));
    const auto t = texts(pages);
    EXPECT_EQ(addressees(t),
              (std::vector<std::string>{"KAPOOR | Kapoor House | Park Street", "KAPOOR | Rao Niwas | Udaipur"}));
    // Each line names its holder.
    EXPECT_EQ(countOf(t, "Anil Kapoor"), 1);
    EXPECT_EQ(countOf(t, "Zeba Kapoor"), 1);
    EXPECT_EQ(countOf(t, "Bela Rao"), 1);
    EXPECT_EQ(closes(t), (std::vector<std::string>{"2 | 12,000.00 | 17,388.00", "1 | 1,000.00 | 1,449.00"}));
}

TEST_F(NkMatLetterTest, TheChoicesNarrowTheLetters)
{
    struct Case {
        const char* what;
        bool group;
        std::function<void(clsPrNKIMatIntimation&)> set;
        Letters letters;  // none: "No Entry Found"
    };
    const std::vector<Case> cases = {
        {"maturing in 2028", true,
         [](clsPrNKIMatIntimation& r) {
             r.dDateStart = rptDmy("01/01/2028");
             r.dDateUpto = rptDmy("31/12/2028");
         },
         {{"R8"}, {"R1"}, {"R11"}}},
        {"maturing on the first day", true, [](clsPrNKIMatIntimation& r) { r.dDateUpto = rptDmy("01/12/2027"); },
         {{"R10"}}},
        {"maturing from a day on", true, [](clsPrNKIMatIntimation& r) { r.dDateStart = rptDmy("05/08/2033"); },
         {{"R6"}}},
        {"one holder: a single letter", true, [](clsPrNKIMatIntimation& r) { r.nIndv = 6; }, {{"R7", "R6"}}},
        {"one family's holders", true, [](clsPrNKIMatIntimation& r) { r.nFmly = 5; }, {{"R8"}, {"R1"}}},
        {"IVP", true, [](clsPrNKIMatIntimation& r) { r.nCerName = 4; }, {{"R10"}}},
        {"KVP", true, [](clsPrNKIMatIntimation& r) { r.nCerName = 3; }, {{"R6"}}},
        {"outside a group", false, [](clsPrNKIMatIntimation& r) { r.nIndv = 6; }, {{"R5", "R7", "R6"}}},
        {"0 and less narrow nothing", true,
         [](clsPrNKIMatIntimation& r) {
             r.nIndv = -1;
             r.nFmly = 0;
             r.nCerName = -1;
         },
         {{"R10"}, {"R8"}, {"R1"}, {"R11"}, {"R7", "R6"}}},
        {"start after the end", true,
         [](clsPrNKIMatIntimation& r) {
             r.dDateStart = rptDmy("01/01/2029");
             r.dDateUpto = rptDmy("31/12/2028");
         },
         {}},
        {"a holder with nothing running", true, [](clsPrNKIMatIntimation& r) { r.nIndv = 3; r.nCerName = 3; }, {}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        answers.clear();
        answers.ok();
        EXPECT_EQ(letters(kd::reporttest::printPages(layouts_, report(c.set))), c.letters) << c.what;
        if (c.letters.empty()) {
            ASSERT_EQ(answers.count(), 1u) << c.what;
            EXPECT_EQ(answers.last().text, "No Entry Found");
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.what;
        }
    }
    answers.clear();
}

TEST_F(NkMatLetterTest, AStandAloneAgencySignsAsAuthorized)
{
    gbGroupMode = false;
    const auto t = texts(kd::reporttest::printPages(layouts_, report([](clsPrNKIMatIntimation& r) { r.nIndv = 4; })));
    EXPECT_EQ(countOf(t, "(Authorized Signature)"), 1);
    EXPECT_EQ(countOf(t, "(Sharma Savings Agency)"), 0);
}

TEST_F(NkMatLetterTest, TwoCopiesAndASecondRunGiveTheSameLettersAndTotals)
{
    gbGroupMode = true;
    auto r = report();
    r->oRptPrintParams()->iCopies = 2;
    const Letters once{{"R10"}, {"R8"}, {"R1"}, {"R11"}, {"R7", "R6"}};
    Letters twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    const std::vector<std::string> totals{"1 | 1,000.00 | 1,449.00", "1 | 2,000.00 | 2,898.00",
                                          "1 | 10,000.00 | 14,490.00", "1 | 3,000.00 | 4,347.00",
                                          "2 | 4,500.00 | 8,724.50"};
    std::vector<std::string> totalsTwice = totals;
    totalsTwice.insert(totalsTwice.end(), totals.begin(), totals.end());
    for (int run = 1; run <= 2; ++run) {
        const auto pages = kd::reporttest::printPages(layouts_, r);
        EXPECT_EQ(letters(pages), twice) << "run " << run;
        EXPECT_EQ(closes(texts(pages)), totalsTwice) << "run " << run;
    }
}

TEST_F(NkMatLetterTest, TheFormsModeThreeGetsThisReportWithItsChoices)
{
    NKRptChoices c;
    c.mode = NkRptMode::MatIntimation;
    c.bFmlyWise = true;
    c.nIndv = 2;
    c.nFmly = 5;
    c.nCerName = 4;
    c.dDateStart = rptDmy("01/01/2027");
    c.dDateUpto = rptDmy("31/12/2030");
    auto r = std::dynamic_pointer_cast<clsPrNKIMatIntimation>(matIntimationReport(c));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->bFmlyWise);
    EXPECT_EQ(r->nIndv, 2);
    EXPECT_EQ(r->nFmly, 5);
    EXPECT_EQ(r->nCerName, 4);
    EXPECT_EQ(r->dDateStart, rptDmy("01/01/2027"));
    EXPECT_EQ(r->dDateUpto, rptDmy("31/12/2030"));
    EXPECT_EQ(r->oRptID()->nRptID, 1111);
}

// The shipped layouts offer the designer exactly what their classes answer.
TEST_F(NkMatLetterTest, LayoutsListExactlyWhatTheirClassesAnswer)
{
    struct Case {
        std::shared_ptr<ui::clsSchemeRpt> report;
        std::int16_t id;
    };
    const std::vector<Case> cases = {{std::make_shared<clsPrNKIBrTransfered>(), 1108},
                                     {std::make_shared<clsPrNKIMatIntimation>(), 1111}};
    for (const Case& c : cases) {
        std::set<std::string> answered;
        for (const quillon::RptDescToken& t : c.report->Description().tokens) answered.insert(dao::upper(t.token));
        std::set<std::string> listed;
        dao::Recordset r = layouts_.main()->oReportDb().openRecordset(
            "SELECT Fld_Text FROM RptFieldList WHERE Rpt_ID = ?", dao::RecordsetType::Snapshot, dao::opt::None, {c.id});
        for (; !r.eof(); r.moveNext()) listed.insert(dao::upper(r.value("Fld_Text").toString()));
        r.close();
        EXPECT_FALSE(listed.empty()) << c.id;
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
