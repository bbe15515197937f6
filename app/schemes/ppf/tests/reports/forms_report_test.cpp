// The post office's PPF forms on their stationery: the values each box gets
// and their padding, one form per account, the minor test, blank forms, and
// the "PPF Forms" dialog driven headless.

#include "ppf_report_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/form_fields.h>
#include <ppf/ledger_rules.h>
#include <ppf/records.h>
#include <ppf/rpt_forms.h>
#include <ppf/services.h>

#include <kd/data/rules_codes.h>
#include <shell/forms.h>

#include <ui/rptparams.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using kd::schemes::rd::testing::billsCellTexts;

// The birthday itself ends minority: born 15/12/1995, the holder is still 17 on 14/12/2013 and 18
// on the 15th. Subtracting calendar years would already give 18 for 10/01/2013. Someone born on 29
// February comes of age on 1 March in a common year, so 28/02/2018 still counts as 17.
TEST(PPFFormFields, AgeAndMinorAtTheEighteenthBirthday)
{
    struct Case {
        const char* born;
        const char* on;
        int age;
        bool minor;
    };
    for (const Case& c : {
             Case{"15/12/1995", "10/01/2013", 17, true},  // the calendar years alone would say 18
             Case{"15/12/1995", "14/12/2013", 17, true},  // the day before the birthday
             Case{"15/12/1995", "15/12/2013", 18, false},  // the birthday itself
             Case{"29/02/2000", "28/02/2018", 17, true},
             Case{"29/02/2000", "01/03/2018", 18, false},
         }) {
        // Both functions get the same pair of dates, so the age and the minor flag cannot drift
        // apart: a row with age 17 must be a minor and a row with 18 must not.
        EXPECT_EQ(data::rules::AgeOnDate(rptDmy(c.born), rptDmy(c.on)), c.age) << c.born << " on " << c.on;
        EXPECT_EQ(IsMinorOn(rptDmy(c.born), rptDmy(c.on)), c.minor) << c.born << " on " << c.on;
    }
}

// The count is of financial years, which turn on 1 April, not of elapsed time. 25/03/2004 lies in
// 2003 - 2004 and 10/04/2010 in 2010 - 2011, which gives 7. A span of 364 days inside one
// financial year gives 0, while the single day from 31/03/2004 to 01/04/2004 gives 1.
TEST(PPFFormFields, YearsFromThePassingYear)
{
    EXPECT_EQ(FormYearCount(rptDmy("25/03/2004"), rptDmy("10/04/2010")), 7);
    EXPECT_EQ(FormYearCount(rptDmy("01/04/2004"), rptDmy("31/03/2005")), 0);
    EXPECT_EQ(FormYearCount(rptDmy("31/03/2004"), rptDmy("01/04/2004")), 1);
}

// Centring puts the same number of spaces on both sides, half the free room, with an odd half
// rounded up. "1010" in 14 gets 5 + 4 + 5, exactly 14, but "Anil Kapoor" in 24 has 13 to share,
// gets 7 on each side and comes out 25 wide. The expectations in the report tests below rest on
// this arithmetic.
TEST(PPFFormFields, PaddedToTheRoomOnTheForm)
{
    EXPECT_EQ(FormCentred(false, "1010", 14), "     1010     ");
    // A text longer than its room is neither cut nor padded: 15 characters stay 15 in a room of
    // 14.
    EXPECT_EQ(FormCentred(false, "123456789012345", 14), "123456789012345");
    EXPECT_EQ(FormCentred(false, "1,25,000.00", 15), "  1,25,000.00  ");
    EXPECT_EQ(FormCentred(false, "0", 25), std::string(12, ' ') + "0" + std::string(12, ' '));
    EXPECT_EQ(FormCentred(false, "Anil Kapoor", 24), std::string(7, ' ') + "Anil Kapoor" + std::string(7, ' '));
    EXPECT_EQ(FormCentred(false, "50%", 15), "      50%      ");
    // An empty text is still centred: 35 halves to 17.5, rounded up to 18 on each side, so 36
    // spaces.
    EXPECT_EQ(FormCentred(false, "", 35), std::string(36, ' '));
    // With the first argument true the text is ignored and the box becomes spaces, one and a half
    // times the room: 12 gives 18. This differs from an empty text, which stays near the room's
    // own width.
    EXPECT_EQ(FormCentred(true, "ignored", 12), std::string(18, ' '));
    EXPECT_EQ(FormLeft(false, "Ravi", 25), "Ravi" + std::string(21, ' '));
    // A blanked left-aligned box follows the same rule with the half dropped: 35 times 1.5 is
    // 52.5, giving 52 spaces.
    EXPECT_EQ(FormLeft(true, "Ravi", 35), std::string(52, ' '));
}

// Runs clsPrPPFForms against the database of the base fixture, either field by field through
// fields() or as whole pages through the layouts. Holder 2, Anil Kapoor, has accounts 1010
// (PPF_Idno 10) and 1011 (PPF_Idno 11), which is why so many tests expect two pages.
class PPFFormsReportTest : public PPFReportTest {
protected:
    void SetUp() override
    {
        PPFReportTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it uses a database that may not be ready.
        if (HasFatalFailure()) return;
        heading_.emplace("Asha Agency", "1 Main Road");
        // The built-in individual a blank form prints from.
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst) VALUES (1, 'Self', 'Self')");
        // The birth date puts the holder's eighteenth birthday on 15/12/2013, the boundary the
        // minor tests stand on. The address and PAN are the values expected later in the form
        // boxes.
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Dob = ?, Indv_Add1 = '4 Lake View', Indv_PanNo = 'ABCDE1234F' "
                         "WHERE Indv_Sno = 2",
                         dao::opt::FailOnError, {rptDmy("15/12/1995")});
    }
    void TearDown() override
    {
        // The heading was set up after the base fixture, so it goes first. Left to the destructor,
        // it would outlive the base TearDown.
        heading_.reset();
        PPFReportTest::TearDown();
    }

    // Builds a report with the application date fixed at 03/06/2024. The withdrawal date and
    // amount of Form C and the date of Form G are left for the caller to set before loading.
    static std::shared_ptr<clsPrPPFForms> report(PPFForm form, std::int32_t holder, bool blank = false)
    {
        auto r = std::make_shared<clsPrPPFForms>();
        r->nForm = static_cast<std::uint8_t>(form);
        r->iIndv = holder;
        r->bBlank = blank;
        r->dAppSubDt = rptDmy("03/06/2024");
        return r;
    }
    // The field values of the first row, as the layout asks for them.
    static std::vector<std::string> fields(clsPrPPFForms& r, const std::vector<std::string>& names)
    {
        std::vector<std::string> out;
        // A failed load gives an empty vector, not a vector of empty strings. Callers therefore
        // assert the size before indexing.
        if (!r.Load()) return out;
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        std::int32_t serial = 0;
        // Tokens are read from the current row, so the report has to be loaded, initialised and
        // moved to its first row before Token is called. Later accounts of the same holder are not
        // seen through this helper.
        r.MoveFirst(serial);
        for (const std::string& n : names) out.push_back(r.Token(n).toString());
        r.Unload(false);
        return out;
    }
    // Adds a deposit of 1000 whose one date serves as transaction, cheque and challan date. The
    // tests vary the date, the cheque number and the dishonoured flag to decide which deposit Form
    // A takes its cheque from.
    static void addDeposit(int tran, int ppfId, const std::string& date, int depoBy, const std::string& chkNo,
                           bool dishonoured = false)
    {
        gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Amt, Tran_Type, Depo_By, Chk_No, "
                       "Chk_Date, Chln_Date, IsDisHonoured) VALUES (?, ?, ?, 1000, 1, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {tran, ppfId, rptDmy(date), depoBy, chkNo, rptDmy(date), rptDmy(date), dishonoured});
    }

    // The trimmed texts a page prints at one left edge (a column of the layout), top to bottom.
    static std::vector<std::string> column(const std::vector<std::string>& page, int x)
    {
        // The comma belongs to the prefix: without it, a search for the column at 300 would also
        // match any edge whose digits begin with 300, such as 3000.
        const std::string at = std::to_string(x) + ",";
        std::vector<std::string> out;
        for (const std::string& line : page) {
            if (line.rfind(at, 0) != 0) continue;
            // The text starts after the first blank of the line. A line with no blank is a box
            // printed empty and is kept as an empty string, so an empty box can be told from a box
            // that was not printed at all.
            const auto blank = line.find(' ');
            out.push_back(blank == std::string::npos ? std::string() : dao::trim(line.substr(blank + 1)));
        }
        return out;
    }
    // Forms E and F print the nominee lines' number at 300 and the name at
    // 1000, the account number (ACNTNO1) at 3600.
    static constexpr int kSrNoAt = 300, kNomiNameAt = 1000, kAcntNoAt = 3600;

    // Optional so that it can be created after the base SetUp and destroyed before the base
    // TearDown, instead of living as long as the fixture object.
    std::optional<kd::schemes::rd::testing::AgentHeading> heading_;
};

TEST_F(PPFFormsReportTest, PrintToScreenFromCreation)
{
    EXPECT_TRUE(clsPrPPFForms().oRptPrintParams()->bPrintToScreen);
}

// Checks the boxes of Form C character by character, since the padding is what places a value on
// the stationery. The account number is 5 + 4 + 5 in a room of 14, the amount 2 + 11 + 2 in 15 and
// the PAN 8 + 10 + 8.
TEST_F(PPFFormsReportTest, FormCFieldsPaddedForTheStationery)
{
    auto r = report(PPFForm::C, 2);
    r->dWdrlDate = rptDmy("10/01/2013");
    r->cWdrlAmt = *dao::Currency::parse("125000");
    const auto v = fields(*r, {"ACNTNO", "RUPEENUMERIC", "MINORINDV", "PANNO", "AGENTNAME", "APPDATE", "BRNCNAME",
                               "RPTDATE", "UNKNOWN"});
    ASSERT_EQ(v.size(), 9u);
    EXPECT_EQ(v[0], "     1010     ");
    EXPECT_EQ(v[1], "  1,25,000.00  ");
    // Seventeen on the withdrawal's date: a minor, whatever the calendar years say.
    EXPECT_EQ(v[2], "       Anil Kapoor       ");
    EXPECT_EQ(v[3], "        ABCDE1234F        ");
    // The agent's name is aligned left, unlike the boxes above: 11 letters and 14 spaces fill 25.
    EXPECT_EQ(v[4], "Asha Agency" + std::string(14, ' '));
    EXPECT_EQ(v[5], " 03/06/2024 ");
    EXPECT_EQ(v[6], "Mall Road");
    EXPECT_EQ(v[7], "");  // the stationery has no heading of ours
    // A name the report does not know yields an empty text and does not stop the printing.
    EXPECT_EQ(v[8], "");
}

// Form C judges minority on the withdrawal date, Form H on the application date. In the first,
// second and fourth rows the other date would give the opposite answer, so reading the wrong one
// shows up.
TEST_F(PPFFormsReportTest, MinorTestOnTheWithdrawalOrTheApplicationDate)
{
    struct Case {
        PPFForm form;
        const char* withdrawal;  // Form C's date
        const char* application;
        bool minor;
    };
    for (const Case& c : {
             Case{PPFForm::C, "14/12/2013", "01/01/2030", true},   // the day before the 18th birthday
             Case{PPFForm::C, "15/12/2013", "01/01/2000", false},  // the birthday: of age
             Case{PPFForm::H, "01/01/2000", "14/12/2013", true},   // other forms: the application's date
             Case{PPFForm::H, "01/01/2000", "15/12/2013", false},
         }) {
        auto r = report(c.form, 2);
        r->dWdrlDate = rptDmy(c.withdrawal);
        r->dAppSubDt = rptDmy(c.application);
        const auto v = fields(*r, {"MINORINDV"});
        ASSERT_EQ(v.size(), 1u);
        // For a holder of age the box is blanked, not merely empty: 36 spaces is one and a half
        // times a room of 24. For a minor, the 11 letters of the name get 7 spaces on each side.
        EXPECT_EQ(v[0], c.minor ? "       Anil Kapoor       " : std::string(36, ' '))
            << static_cast<int>(c.form) << " " << c.withdrawal << " " << c.application;
    }
}

TEST_F(PPFFormsReportTest, FormCAmountsAndYearsAsWorkedExamples)
{
    struct Case {
        const char* amount;
        const char* withdrawal;
        const char* figures;
        const char* words;
        const char* years;
    };
    // Account 1010 was passed on 05/04/2020 (financial year 2020 - 2021).
    for (const Case& c : {
             // The years go from 2020 - 2021 to the financial year of the withdrawal. 10/04/2026
             // and 31/03/2027 both lie in 2026 - 2027 and give 6; one day later the count is 7.
             // The figures carry two decimals and Indian grouping, and the words mention paise
             // only in the row that has some.
             Case{"125000", "10/04/2026", "  1,25,000.00  ", "Rupees One Lac Twenty Five Thousand Only", "     6     "},
             Case{"500.50", "31/03/2027", "     500.50     ", "Rupees Five Hundred And Paise Fifty Only", "     6     "},
             Case{"7", "01/04/2027", "      7.00      ", "Rupees Seven Only", "     7     "},
         }) {
        auto r = report(PPFForm::C, 2);
        r->dWdrlDate = rptDmy(c.withdrawal);
        r->cWdrlAmt = *dao::Currency::parse(c.amount);
        const auto v = fields(*r, {"RUPEENUMERIC", "RUPEEWORDS", "NOOFYEARS"});
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0], c.figures) << c.amount;
        // The words are compared trimmed and their width is checked apart: at least the 66 of the
        // room, as rounding the padding up on both sides can add one.
        EXPECT_EQ(dao::trim(v[1]), c.words) << c.amount;
        EXPECT_GE(v[1].size(), 66u) << c.amount;
        EXPECT_EQ(v[2], c.years) << c.withdrawal;
    }
}

// What account 1010 (passed 05/04/2020) may withdraw, by the withdrawal rule
// of the ledger: half the lower of the balances at the end of the year before
// and of the fourth year before, once six financial years have begun since
// the passing year's.
TEST_F(PPFFormsReportTest, FormCWithdrawalAllowedAsWorkedExamples)
{
    createRatesTables();
    // Writes one financial year of the ledger for PPF_Idno 10. The end of the year is derived from
    // its beginning, so a row cannot span anything but one financial year.
    auto year = [](const char* begin, const char* open, const char* depo) {
        PPFYear y;
        y.ppfId = 10;
        y.finYearB = rptDmy(begin);
        y.finYearE = FinYearEnd(y.finYearB);
        y.openBal = *dao::Currency::parse(open);
        y.depoAmt = *dao::Currency::parse(depo);
        dao::inTransaction(gdbPos.workspace(), [&] { PPFYear::record().insert(gdbPos, y); });
    };
    // For a withdrawal in 2026 - 2027 the year before closes with what 2026 opens with, 15001, and
    // the fourth year before, 2022 - 2023, closes with what 2023 opens with, 20000. Half of 15001
    // is 7500.50, which becomes 7,500. Taking the opening of 2025 instead, or that opening plus
    // its deposit, would give 8,000 or 8,500.
    year("01/04/2022", "18000", "0");
    year("01/04/2023", "20000", "0");
    year("01/04/2025", "16000", "1000");
    year("01/04/2026", "15001", "0");
    struct Case {
        const char* date;
        const char* allowed;
    };
    for (const Case& c : {
             Case{"01/05/2026", "    7,500.00    "},  // 15001 against 20000, the half to the even rupee
             Case{"10/06/2025", "      0.00      "},  // 2025 - 2026: five years on, too early
             Case{"31/03/2025", "      0.00      "},
         }) {
        auto r = report(PPFForm::C, 2);
        r->dWdrlDate = rptDmy(c.date);
        r->cWdrlAmt = *dao::Currency::parse("1000");
        const auto v = fields(*r, {"WDRLALLOWED"});
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0], c.allowed) << c.date;
    }
    // Other forms, and a blank one, leave it out.
    auto h = report(PPFForm::H, 2);
    h->dWdrlDate = rptDmy("01/05/2026");
    // The date would allow an amount on Form C, so the form alone empties the box. The 16 spaces
    // are an empty text centred in 15, 8 on each side, not the wider run of a blanked box.
    EXPECT_EQ(fields(*h, {"WDRLALLOWED"}), (std::vector<std::string>{std::string(16, ' ')}));
}

// One request for a holder prints a sheet for both accounts. The golden pages fix the whole
// layout, and the counts show that neither account number is repeated or dropped.
TEST_F(PPFFormsReportTest, FormCOneSheetPerAccountOfTheHolder)
{
    auto r = report(PPFForm::C, 2);
    r->dWdrlDate = rptDmy("10/04/2026");
    r->cWdrlAmt = *dao::Currency::parse("125000");
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_form_c", pages);
    ASSERT_EQ(pages.size(), 2u);
    const auto texts = billsCellTexts(pages);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "     1010     "), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "     1011     "), 1);
}

TEST_F(PPFFormsReportTest, FormAOneSheetPerAccountWithItsChequeAndGuardian)
{
    // The dishonoured deposit is dated a day before the good one, so taking simply the earliest
    // deposit would print CHQ111. The later deposit of May has no cheque number and must not
    // displace CHQ222 either.
    addDeposit(1, 10, "05/04/2020", 3, "CHQ111", true);  // dishonoured: not the opening deposit
    addDeposit(2, 10, "06/04/2020", 3, "CHQ222");
    addDeposit(3, 10, "07/05/2020", 2, "");
    addDeposit(4, 11, "20/07/2023", 2, "");
    // Type 5 makes account 1011 a minor's account, and the BH_Holder row supplies its guardian.
    // The row is tied to the account by Schm_Idno together with Scheme 6, so both have to match.
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Type = 5 WHERE PPF_Idno = 11");
    gdbPos.execute("INSERT INTO BH_Holder (Schm_Idno, Scheme, BH_Srno, BH_Name, BH_Relation, BH_Add1) "
                   "VALUES (11, 6, 1, 'Raj Kapoor', 2, '9 Hill Road')");
    const auto pages = kd::reporttest::printPages(layouts_, report(PPFForm::A, 2));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_form_a", pages);
    ASSERT_EQ(pages.size(), 2u);
    const auto first = billsCellTexts({pages[0]});
    const auto second = billsCellTexts({pages[1]});
    EXPECT_EQ(std::count(first.begin(), first.end(), "     CHQ222     "), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "     CHQ111     "), 0);
    // The minor's account names its guardian and the guardian's address.
    EXPECT_EQ(std::count(second.begin(), second.end(), "Raj Kapoor" + std::string(30, ' ')), 1);
    EXPECT_EQ(std::count(second.begin(), second.end(), "9 Hill Road"), 1);
}

// Prints Form G for both accounts and looks for the nominees over the two sheets together. The
// names are trimmed before comparing, so this part does not depend on the padding, which the
// golden pages cover.
TEST_F(PPFFormsReportTest, FilledFormGPrintsTheAccountAndItsNominees)
{
    auto r = report(PPFForm::G, 2);
    r->dFGWdrlDt = rptDmy("01/06/2024");
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_form_g", pages);
    ASSERT_EQ(pages.size(), 2u);
    const auto texts = billsCellTexts(pages);
    // Only nominations in force with a name: Ravi's ended, two have none.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return dao::trim(t) == "Sunita Kapoor"; }),
              1);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return dao::trim(t) == "Meena Kapoor"; }),
              1);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return dao::trim(t) == "Ravi Kapoor"; }),
              0);
}

// Both sheets must carry a number 1 and no number 2. A counter running on from the first account
// to the second would number the nominee of 1011 as 2.
TEST_F(PPFFormsReportTest, FormENomineesNumberedPerAccount)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(PPFForm::E, 2));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_form_e", pages);
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        const auto texts = billsCellTexts({page});
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "  1  "), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "  2  "), 0);
    }
}

TEST_F(PPFFormsReportTest, AnAccountWithoutANominationStillGetsItsForm)
{
    struct Case {
        int endedSno;  // the nomination that has ended
        const char* acntNo[2];
        std::vector<std::string> srNo[2];
        std::vector<std::string> name[2];
    };
    // Two forms times two rows run on one database, so every pass first puts nominations 1 and 5
    // back in force and then ends just one. Without that reset the second row would find both
    // ended.
    for (PPFForm form : {PPFForm::E, PPFForm::F})
        for (const Case& c : {
                 // 1011's only nominee has ended: its form has no nominee line.
                 Case{5, {"1010", "1011"}, {{"1"}, {""}}, {{"Sunita Kapoor"}, {""}}},
                 // 1010's only named nominee in force has ended.
                 Case{1, {"1010", "1011"}, {{""}, {"1"}}, {{""}, {"Meena Kapoor"}}},
             }) {
            SCOPED_TRACE(std::to_string(static_cast<int>(form)) + " ended " + std::to_string(c.endedSno));
            gdbPos.execute("UPDATE Nominee SET Nomi_Upto = NULL WHERE Nomi_Sno IN (1, 5)");
            gdbPos.execute("UPDATE Nominee SET Nomi_Upto = ? WHERE Nomi_Sno = ?", dao::opt::FailOnError,
                           {rptDmy("01/05/2024"), c.endedSno});
            answers.clear();
            const auto pages = kd::reporttest::printPages(layouts_, report(form, 2));
            // An account without a nominee is no reason for a message: the form prints quietly.
            EXPECT_EQ(answers.count(), 0u);
            ASSERT_EQ(pages.size(), 2u);
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_EQ(column(pages[i], kAcntNoAt), (std::vector<std::string>{c.acntNo[i]})) << i;
                // For the account without a nominee the expected list holds one empty string, not
                // nothing: the number and name boxes are still printed once, empty, beside the
                // account number.
                EXPECT_EQ(column(pages[i], kSrNoAt), c.srNo[i]) << i;
                EXPECT_EQ(column(pages[i], kNomiNameAt), c.name[i]) << i;
            }
        }
}

TEST_F(PPFFormsReportTest, NomineeLinesNumberedOnEachAccountsSheetInEveryCopy)
{
    // 1010 gets three nominations in force (the zero date is "no end"),
    // beside its ended and unnamed ones; 1011 keeps its one.
    addNominee(10, 8, std::string("Geeta Kapoor"), 3, 25, rptDmy("05/04/2021"), dao::Variant(dao::Null));
    // This nomination stores a zero date as its end where the one above stores null. Both must
    // count as still in force, so 1010 ends up with three numbered lines.
    addNominee(10, 9, std::string("Mohan Kapoor"), 2, 25, rptDmy("05/04/2021"), dao::Date());
    const std::vector<std::string> srNo1010{"1", "2", "3"}, names1010{"Sunita Kapoor", "Geeta Kapoor", "Mohan Kapoor"};
    const std::vector<std::string> srNo1011{"1"}, names1011{"Meena Kapoor"};
    for (PPFForm form : {PPFForm::E, PPFForm::F})
        for (std::int16_t copies : {1, 2}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(form)) + " copies " + std::to_string(copies));
            auto r = report(form, 2);
            // The number of copies is set on the report's own print parameters before printing,
            // and the report then goes through its rows once for each copy.
            r->oRptPrintParams()->iCopies = copies;
            const auto pages = kd::reporttest::printPages(layouts_, r);
            ASSERT_EQ(pages.size(), static_cast<std::size_t>(2 * copies));
            // Copies come out as whole sets: 1010, 1011, 1010, 1011. Stepping by two keeps the
            // even index on 1010 and the odd one on 1011, and the numbering has to start at 1 on
            // all of them.
            for (std::size_t i = 0; i < pages.size(); i += 2) {
                EXPECT_EQ(column(pages[i], kAcntNoAt), (std::vector<std::string>{"1010"})) << i;
                EXPECT_EQ(column(pages[i], kSrNoAt), srNo1010) << i;
                EXPECT_EQ(column(pages[i], kNomiNameAt), names1010) << i;
                EXPECT_EQ(column(pages[i + 1], kAcntNoAt), (std::vector<std::string>{"1011"})) << i;
                EXPECT_EQ(column(pages[i + 1], kSrNoAt), srNo1011) << i;
                EXPECT_EQ(column(pages[i + 1], kNomiNameAt), names1011) << i;
            }
        }
}

// A guardian changes whose particulars go where. With one, the guardian's name and address fill
// the main boxes and the holder moves to the minor's boxes; without one, the holder keeps the main
// boxes, even on an account of type 5.
TEST_F(PPFFormsReportTest, FormAMinorsParticularsOnlyWithAGuardian)
{
    struct Case {
        int acntType;
        bool guardianRow;
        const char* guardian;  // INDVGUARDIAN, trimmed
        std::string minorName, minorDob, relation, minorAccount;
        const char* address;
    };
    // These are empty texts centred in rooms of 35 and 25: 18 + 18 and 13 + 13 spaces. Filled
    // left-aligned boxes keep the exact 35 or 25, such as 11 letters and 24 spaces for the name.
    const std::string empty36(36, ' '), empty26(26, ' ');
    for (const Case& c : {
             // A single holder's account: the boxes of a minor are left empty.
             Case{2, false, "Anil Kapoor", empty36, empty36, empty26, empty36, "4 Lake View"},
             // A minor's account whose guardian was never recorded: the same.
             Case{5, false, "Anil Kapoor", empty36, empty36, empty26, empty36, "4 Lake View"},
             Case{5, true, "Raj Kapoor", "Anil Kapoor" + std::string(24, ' '), "15/12/1995" + std::string(25, ' '),
                  "Brother" + std::string(18, ' '), std::string(8, ' ') + "1010 , Raj Kapoor, " + std::string(8, ' '),
                  "9 Hill Road"},
         }) {
        SCOPED_TRACE(std::to_string(c.acntType) + (c.guardianRow ? " with guardian" : ""));
        // Clears the guardians first so that a row of the table starts from its own flag and not
        // from what an earlier row inserted.
        gdbPos.execute("DELETE FROM BH_Holder");
        gdbPos.execute("UPDATE PPF_Main SET Acnt_Type = ? WHERE PPF_Idno = 10", dao::opt::FailOnError, {c.acntType});
        if (c.guardianRow)
            gdbPos.execute("INSERT INTO BH_Holder (Schm_Idno, Scheme, BH_Srno, BH_Name, BH_Relation, BH_Add1) "
                           "VALUES (10, 6, 1, 'Raj Kapoor', 2, '9 Hill Road')");
        const auto v = fields(*report(PPFForm::A, 2),
                              {"INDVGUARDIAN", "MINORNAME", "DOBOFMINOR", "RELATIONSHIP", "MINORACCOUNT", "PERMANENTADDR"});
        ASSERT_EQ(v.size(), 6u);
        EXPECT_EQ(v[0].size(), 40u);
        EXPECT_EQ(dao::trim(v[0]), c.guardian);
        EXPECT_EQ(v[1], c.minorName);
        EXPECT_EQ(v[2], c.minorDob);
        EXPECT_EQ(v[3], c.relation);
        EXPECT_EQ(v[4], c.minorAccount);
        EXPECT_EQ(v[5], c.address);
    }
}

// Two copies of two accounts make four sheets, and a nominee counter carried into the second copy
// would leave its sheets without a number 1.
TEST_F(PPFFormsReportTest, EveryCopyStartsItsFormsAndNumbersAfresh)
{
    auto r = report(PPFForm::E, 2);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    ASSERT_EQ(pages.size(), 4u);
    for (const auto& page : pages) {
        const auto texts = billsCellTexts({page});
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "  1  "), 1);
    }
}

// Group mode confines a holder to the accounts of the current agency: holder 5 gets nothing with
// it and one sheet without it. Finding nothing is silent on Forms H and C here, while Form F
// reports "No Records Found" for an unknown holder.
TEST_F(PPFFormsReportTest, WhichAccountsAndMessages)
{
    struct Case {
        PPFForm form;
        bool group;
        std::int32_t holder;
        std::size_t pages;
        const char* message;  // "" none
    };
    for (const Case& c : {
             Case{PPFForm::H, true, 3, 1, ""},                   // the namesake's own account alone
             Case{PPFForm::H, true, 5, 0, ""},                   // another agency's account: nothing, quietly
             Case{PPFForm::H, false, 5, 1, ""},
             Case{PPFForm::F, true, 4, 1, ""},                   // no nominee: the account's form alone
             Case{PPFForm::F, true, 99, 0, "No Records Found"},
             Case{PPFForm::C, true, 0, 0, ""},                   // no subscriber: nobody's accounts
         }) {
        gbGroupMode = c.group;
        answers.clear();
        // Prepares an answer in case a box appears. The count checked below is of boxes shown, so
        // it stays 0 when the prepared answer is not used.
        answers.ok();
        const auto pages = kd::reporttest::printPages(layouts_, report(c.form, c.holder));
        EXPECT_EQ(pages.size(), c.pages) << c.holder;
        if (std::string(c.message).empty()) {
            EXPECT_EQ(answers.count(), 0u) << c.holder;
        } else {
            ASSERT_EQ(answers.count(), 1u) << c.holder;
            EXPECT_EQ(answers.last().text, c.message);
            // A plain OK box under the title the dialog's boxes carry, no icon.
            EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly);
            EXPECT_EQ(answers.last().title, widgets::kProgramTitleCaps);
        }
    }
}

TEST_F(PPFFormsReportTest, BlankFormIsOnePageOfSpaces)
{
    // A blank form needs no holder, hence 0. The boxes become one and a half times their room: the
    // account number's 14 gives 21, the words' 66 gives 99. The nominee name and number are plain
    // empty texts instead.
    auto r = report(PPFForm::C, 0, true);
    const auto v = fields(*r, {"APPDATE", "ACNTNO", "INDVNAME", "RUPEEWORDS", "RSWORDS", "NOMINAME", "SRNO", "PASSDATE"});
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0], std::string(18, ' '));
    EXPECT_EQ(v[1], std::string(21, ' '));
    EXPECT_EQ(v[2], std::string(105, ' '));
    EXPECT_EQ(v[3], std::string(99, ' '));
    EXPECT_EQ(v[4], std::string(75, ' '));
    EXPECT_EQ(v[5], "");
    EXPECT_EQ(v[6], "");
    EXPECT_EQ(v[7], std::string(30, ' '));
    const auto pages = kd::reporttest::printPages(layouts_, report(PPFForm::E, 0, true));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_form_e_blank", pages);
    EXPECT_EQ(pages.size(), 1u);
}

// Prints all six forms for the same holder, with every date and the amount set so that one loop
// serves forms that read different ones. Two pages per file again means one sheet per account.
TEST_F(PPFFormsReportTest, EachFormPrintsToPdf)
{
    for (PPFForm form : {PPFForm::C, PPFForm::F, PPFForm::G, PPFForm::E, PPFForm::H, PPFForm::A}) {
        auto r = report(form, 2);
        r->dWdrlDate = rptDmy("10/04/2026");
        r->cWdrlAmt = *dao::Currency::parse("125000");
        r->dFGWdrlDt = rptDmy("01/06/2024");
        // The enum value indexes kRptPPFForms, so the order of that table has to follow the order
        // of PPFForm.
        const std::string name = "ppf_form_" + std::to_string(kRptPPFForms[static_cast<std::size_t>(form)]);
        const std::string pdf = kd::reporttest::printToPdf(layouts_, r, layouts_.folder(), name);
        ASSERT_FALSE(pdf.empty()) << name;
        EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 2) << name;
    }
}

}  // namespace
namespace {

// Options are looked up by caption, so these strings must match the dialog's wording exactly,
// spaces inside the brackets included.
const char* const kFormC = "Form - C ( Withdrawal )";
const char* const kFormG = "Form - G ( Withdrawal by nominees )";

// Drives the dialog with an engine that records what would be printed. Tests read the recorded
// report, its id and its print parameters by the same index, in the order OK was pressed.
class PPFFormsFormTest : public PPFReportTest {
protected:
    void TearDown() override
    {
        // The dialog is destroyed while the base fixture is still set up, before its TearDown
        // runs.
        form.reset();
        PPFReportTest::TearDown();
    }
    void open() {
        form = kd::schemes::rd::testing::openShownRptForm(ppfFormsFormDesc(), startPPFForms, engine);
    }
    // The subscriber picked and the box left.
    void pick(std::int32_t holder)
    {
        form->setParamValue("qdbSubscriber", dao::Variant(holder));
        // Setting the value alone is not the whole gesture: editingFinished is raised by hand, as
        // leaving the box would do, to bring on the look-up that fills the account.
        emit static_cast<QLineEdit*>(form->control("qdbSubscriber"))->editingFinished();
    }
    // The cast is unchecked, so the name has to be that of a line edit. Check boxes and options
    // are read through values() or option() instead.
    std::string text(const char* name) const { return static_cast<QLineEdit*>(form->control(name))->text().toStdString(); }
    void ok() { form->cmdOk->click(); }
    std::shared_ptr<clsPrPPFForms> printed(std::size_t i) const
    {
        // An index beyond what was printed throws, and a report of another type comes back as a
        // null pointer.
        return std::dynamic_pointer_cast<clsPrPPFForms>(engine->printed.at(i));
    }
    std::string lastMessage() const { return answers.count() ? answers.last().text : std::string(); }
    // The dialog's refusals: OK alone, no icon, under the program's title.
    void expectPlainBox() const
    {
        // Keeps last() from being read when no box was shown. The assertion leaves this helper
        // only; the calling test goes on.
        ASSERT_GT(answers.count(), 0u);
        EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly);
        EXPECT_EQ(answers.last().title, widgets::kProgramTitleCaps);
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

// The dialog opens on Form C with both dates at 03/06/2024 and offers only that form's controls:
// the blank box and date of Form G stay away until its option is chosen. OK without an account is
// refused and prints nothing.
TEST_F(PPFFormsFormTest, OpensOnFormCDatedTodayAndNeedsAnAccount)
{
    open();
    EXPECT_TRUE(form->option("optForm", kFormC)->isChecked());
    EXPECT_EQ(text("mhdAppSubDt"), "03/06/2024");
    EXPECT_EQ(text("mhdFCWdrlDt"), "03/06/2024");
    EXPECT_EQ(text("mhrFCWdrlAmt"), "0");
    EXPECT_TRUE(form->offered("chkBlank0"));
    EXPECT_FALSE(form->offered("chkBlank2"));
    EXPECT_FALSE(form->offered("mhdFGWdrlDt"));
    ok();
    EXPECT_EQ(lastMessage(), "Invalid A/c Selection");
    expectPlainBox();
    EXPECT_TRUE(engine->printed.empty());
}

TEST_F(PPFFormsFormTest, FormCChecksThenPrintsTheWithdrawalFromTheStartDateOn)
{
    open();
    pick(2);
    EXPECT_EQ(text("txtAcntNo"), "1010");  // the holder's first account
    EXPECT_EQ(text("mhdStartDate"), "05/04/2020");
    EXPECT_EQ(text("txtBrncName"), "Mall Road");
    EXPECT_TRUE(static_cast<QLineEdit*>(form->control("mhrCurrBalance"))->isReadOnly());
    struct Case {
        const char* amount;
        const char* date;
        const char* message;  // "" prints
    };
    // The start date of 05/04/2020 is itself allowed and the day before is not. The amount rows
    // use that valid date, so their refusal can come from the amount alone; an empty amount is
    // treated like zero.
    for (const Case& c : {
             Case{"0", "05/04/2020", "Invalid Withdrawal Amount...."},
             Case{"", "05/04/2020", "Invalid Withdrawal Amount...."},
             Case{"5000", "04/04/2020", "Invalid Withdrawal Date...."},  // the day before the start
             Case{"5000", "05/04/2020", ""},
         }) {
        answers.clear();
        form->setParamValue("mhrFCWdrlAmt", std::string(c.amount));
        form->setParamValue("mhdFCWdrlDt", dao::Variant(rptDmy(c.date)));
        // The dialog stays open from row to row, so the count before OK is kept to tell whether
        // this press printed.
        const std::size_t before = engine->printed.size();
        ok();
        if (std::string(c.message).empty()) {
            EXPECT_EQ(answers.count(), 0u) << c.amount << " " << c.date;
            EXPECT_EQ(engine->printed.size(), before + 1);
        } else {
            EXPECT_EQ(lastMessage(), c.message) << c.amount << " " << c.date;
            expectPlainBox();
            EXPECT_EQ(engine->printed.size(), before);
        }
    }
    ASSERT_EQ(engine->printed.size(), 1u);
    auto r = printed(0);
    // The report carries the number 0 for Form C, matching the suffix of chkBlank0, and goes out
    // under report id 1216.
    EXPECT_EQ(r->nForm, 0);
    EXPECT_FALSE(r->bBlank);
    EXPECT_EQ(r->iIndv, 2);
    EXPECT_EQ(r->cWdrlAmt, *dao::Currency::parse("5000"));
    EXPECT_EQ(r->dWdrlDate, rptDmy("05/04/2020"));
    EXPECT_EQ(r->dAppSubDt, rptDmy("03/06/2024"));
    EXPECT_EQ(engine->ids.at(0).nRptID, 1216);
    EXPECT_TRUE(engine->params.at(0).bPrintToScreen);
    EXPECT_TRUE(form->isVisible());  // open for the next form
}

TEST_F(PPFFormsFormTest, FormGChecksItsDateFromTheStartDateOn)
{
    open();
    pick(2);  // 1010, started 05/04/2020
    form->option("optForm", kFormG)->click();
    struct Case {
        const char* date;     // "" none
        const char* message;  // "" prints
    };
    for (const Case& c : {
             Case{"", "Invalid Withdrawal Date...."},
             Case{"04/04/2020", "Invalid Withdrawal Date...."},  // the day before the start
             Case{"05/04/2020", ""},
         }) {
        answers.clear();
        // An empty string in the table stands for no date and is passed as null, since the box has
        // to be tried both empty and filled.
        form->setParamValue("mhdFGWdrlDt", *c.date ? dao::Variant(rptDmy(c.date)) : dao::Variant(dao::Null));
        const std::size_t before = engine->printed.size();
        ok();
        if (*c.message) {
            EXPECT_EQ(lastMessage(), c.message) << c.date;
            expectPlainBox();
            EXPECT_EQ(engine->printed.size(), before) << c.date;
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.date;
            EXPECT_EQ(engine->printed.size(), before + 1) << c.date;
        }
    }
    ASSERT_EQ(engine->printed.size(), 1u);
    // Form G travels as number 2 with report id 1217, and its date goes into dFGWdrlDt, not into
    // the withdrawal date of Form C.
    EXPECT_EQ(printed(0)->nForm, 2);
    EXPECT_FALSE(printed(0)->bBlank);
    EXPECT_EQ(printed(0)->dFGWdrlDt, rptDmy("05/04/2020"));
    EXPECT_EQ(engine->ids.at(0).nRptID, 1217);
}

TEST_F(PPFFormsFormTest, LookUpsBySubscriberAndByAccountNumber)
{
    // Holder 6 has no account anywhere, which must read differently from holder 5, whose account
    // is with another agency. Group mode is switched on because that distinction depends on the
    // agency.
    addClient(6, "Nobody Without Account");
    gbGroupMode = true;
    open();
    struct Case {
        std::int32_t holder;   // picked; 0: the number typed instead
        const char* typed;
        const char* message;   // "" fills the account
        const char* acntNo;    // what the box shows afterwards
        std::int32_t shown;    // the subscriber afterwards (-1 none)
    };
    // The rows share one dialog, so a failed look-up has to clear what an earlier row filled in.
    // Typing 1011 finds holder 2 and then shows that holder's first account, 1010. A number of
    // another agency gets the plain "does Not have" message, unlike picking its holder.
    for (const Case& c : {
             Case{3, "", "", "1012", 3},
             Case{5, "", "Selected Individual have PPF A/c in another Agency", "", -1},
             Case{6, "", "Selected Individual does Not have PPF A/c", "", -1},
             Case{0, "1011", "", "1010", 2},  // the holder's first account is shown
             Case{0, "1014", "Selected Individual does Not have PPF A/c", "", -1},  // another agency's number
         }) {
        answers.clear();
        answers.ok();
        // Picking goes through the subscriber box and its editingFinished; for a typed number,
        // setting the value is enough to run the look-up.
        if (c.holder > 0) pick(c.holder);
        else form->setParamValue("txtAcntNo", std::string(c.typed));
        EXPECT_EQ(lastMessage(), c.message) << c.holder << " " << c.typed;
        if (*c.message) { EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly); }  // no icon
        EXPECT_EQ(text("txtAcntNo"), c.acntNo) << c.holder << " " << c.typed;
        EXPECT_EQ(form->values().code("qdbSubscriber", -1), c.shown) << c.holder << " " << c.typed;
        // Without a subscriber the start date must be empty too, or the date of the last account
        // found would remain beside an empty number.
        if (c.shown < 0) { EXPECT_EQ(text("mhdStartDate"), ""); }
    }
}

// Ticking the blank box empties and disables the withdrawal fields, and OK then prints with no
// account picked and no message. The report receives the blank flag and a zero date.
TEST_F(PPFFormsFormTest, BlankFormSkipsTheChecksAndAnotherFormClearsIt)
{
    open();
    form->setParamValue("chkBlank0", true);
    EXPECT_EQ(text("mhdFCWdrlDt"), "");
    EXPECT_FALSE(form->control("mhdFCWdrlDt")->isEnabled());
    EXPECT_FALSE(form->control("mhrFCWdrlAmt")->isEnabled());
    ok();
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_TRUE(printed(0)->bBlank);
    EXPECT_TRUE(printed(0)->dWdrlDate.isZero());

    // Clearing the box dates the form today again.
    form->setParamValue("chkBlank0", false);
    EXPECT_EQ(text("mhdFCWdrlDt"), "03/06/2024");
    EXPECT_TRUE(form->control("mhdFCWdrlDt")->isEnabled());

    // Ticks the box again so that changing to Form G has something to clear. Form G must then
    // start unticked and dated today, not inherit the blank state.
    form->setParamValue("chkBlank0", true);
    form->option("optForm", kFormG)->click();
    EXPECT_FALSE(form->values().checked("chkBlank0"));
    EXPECT_FALSE(form->values().checked("chkBlank2"));
    EXPECT_EQ(text("mhdFGWdrlDt"), "03/06/2024");
    form->setParamValue("chkBlank2", true);
    ok();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(printed(1)->nForm, 2);
    EXPECT_TRUE(printed(1)->bBlank);
    EXPECT_EQ(engine->ids.at(1).nRptID, 1217);
}

// A layout picked through the Define button belongs to the form it was picked for. Both forms are
// printed blank, which spares the test the account and date checks.
TEST_F(PPFFormsFormTest, TheLayoutChosenForOneFormIsNotReusedForAnother)
{
    open();
    engine->chooserUserId = 5;
    form->cmdDefine->click();  // Form C's layout 5
    form->setParamValue("chkBlank0", true);
    ok();
    form->option("optForm", kFormG)->click();
    form->setParamValue("chkBlank2", true);
    ok();
    ASSERT_EQ(engine->ids.size(), 2u);
    EXPECT_EQ(engine->ids[0].nRptID, 1216);
    EXPECT_EQ(engine->ids[0].nRptUserId, 5);
    EXPECT_EQ(engine->ids[1].nRptID, 1217);
    EXPECT_EQ(engine->ids[1].nRptUserId, 1);  // Form G's own default
    // The engine was asked for a default layout once, for Form G. Form C already had its chosen
    // layout, so no default was looked up for 1216.
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{1217}));
}

TEST_F(PPFFormsFormTest, TheMenuOpensTheDialogByItsName)
{
    // The forms must be registered before the shell can open one by name.
    registerForms();
    ASSERT_TRUE(shell::openForm("frmPrPPFForms"));
    const std::vector<ui::frmRptParams*> open = kd::schemes::rd::testing::shownRptForms();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->windowTitle().toStdString(), "PPF Forms");
    EXPECT_EQ(open[0]->desc().formName, "frmPrPPFForms");
    // The dialog was created by the shell and not by this fixture's open(), so the test deletes it
    // itself. The names are then unregistered so that the registration does not last beyond this
    // test.
    delete open[0];
    for (const std::string& n : ppfFormNames()) shell::unregisterForm(n);
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
