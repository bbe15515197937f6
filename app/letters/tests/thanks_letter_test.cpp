// The thanks letters (1287): a letter per subscriber or per family, its
// accounts numbered from 1 with their total, each letter on a page of its
// own, the shipped layout, and the thanks-letter form printing through it.
#include "slip_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <letters/rpt_pr_thanks_letter.h>
#include <letters/services.h>
#include <letters/thanks_letter_values.h>

#include <crossscheme/print_hooks.h>
#include <crossscheme/thanks_letter_form.h>
#include <kd/data/tabledesc.h>
#include <kd/data/work_tables.h>
#include <shell/module.h>
#include <ui/rptparams.h>

#include <reporttest/golden_pages.h>

#include <QApplication>
#include <QPointer>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kd::letters::testing {
namespace {

using Lines = std::vector<std::string>;

// Needs no fixture: both texts follow from the scheme number alone.
TEST(ThanksLetterValues, TitleAndAmountCaptionBySchemes)
{
    struct Case {
        std::uint8_t scheme;
        const char* title;
        const char* caption;
    };
    // The titles are compared whole, with the space they end in. Of these four schemes only 6
    // captions its amount as a balance.
    for (const Case& c : std::vector<Case>{{2, "NSC - Thanks Letter ", "Denomination"},
                                           {3, "KVP - Thanks Letter ", "Denomination"},
                                           {6, "PPF - Thanks Letter ", "A/c Balance"},
                                           {8, "MIS - Thanks Letter ", "Denomination"}}) {
        SCOPED_TRACE(c.scheme);
        EXPECT_EQ(thanksLetterTitle(c.scheme), c.title);
        EXPECT_EQ(thanksLetterAmountCaption(c.scheme), c.caption);
    }
}

// One row for the letters' work table. The family number is written as given and not looked up
// from the client, so a row can say 0 for no family.
struct TlAccount {
    std::int32_t id;
    const char* acntNo;
    std::int32_t indvSno;
    std::int32_t fmlySno;
    const char* amount;
};

// Tests the letter class without the form: accounts() fills a work table and makes a letter that
// reads it, then walked() or printPages() takes the engine's part. accounts() has to come first,
// as `letter` is null until then.
class ThanksLetterClassTest : public SlipFiles {
protected:
    // The accounts as the thanks-letter form hands them: its work table, in the letters' order.
    void accounts(std::uint8_t scheme, bool familyWise, const std::vector<TlAccount>& rows)
    {
        using dao::Fld;
        using T = dao::DataType;
        // Kept in a member because the letter holds only the table's name, so the table has to
        // last as long as the letter is used.
        table_ = std::make_unique<data::WorkTable>(
            gdbPos, "TempThanks",
            data::TableDesc{"",
                            {Fld("Seq", T::Long), Fld("Scheme", T::Byte), Fld("Fmly_Wise", T::Boolean),
                             Fld("Id", T::Long), dao::Text("AcntNo", 30), Fld("Indv_Sno", T::Long),
                             Fld("Fmly_Sno", T::Long), dao::Text("Indv_Name", 100), Fld("Start_Date", T::Date),
                             Fld("Deno", T::Currency), Fld("Mat_Date", T::Date)},
                            {},
                            ""});
        std::int32_t seq = 0;
        // Seq runs from 1 in the order the rows are given, so a test decides the order of its
        // letters by the order of its list. Indv_Name is left blank, so a name seen in a letter
        // has come from the client's record and not from this table.
        for (const TlAccount& a : rows)
            gdbPos.execute("INSERT INTO " + dao::bracketName(table_->name()) +
                               " (Seq, Scheme, Fmly_Wise, Id, AcntNo, Indv_Sno, Fmly_Sno, Indv_Name, Start_Date, Deno, "
                               "Mat_Date) VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?)",
                           dao::opt::FailOnError,
                           {++seq, static_cast<std::int32_t>(scheme), familyWise, a.id, a.acntNo, a.indvSno, a.fmlySno,
                            slDmy("10/05/2024"), slMoney(a.amount), slDmy("10/05/2029")});
        // A new letter for each call, so no total or flag is carried over from an earlier one.
        letter = std::make_shared<clsPrThanksLetter>();
        letter->sAccounts = table_->name();
        letter->bytSchNo = scheme;
        letter->bFmlyWise = familyWise;
        letter->oRptID()->nRptID = 1287;
    }
    // Each row as the engine meets it: "key|RECNO|NAME|ACNTNO|DENO|RPTTOTDENO"; a
    // group's footer as "total RPTTOTDENO".
    Lines walked()
    {
        Lines out;
        clsPrThanksLetter& r = *letter;
        // A failed load gives an empty list, which no expected walk in these tests equals.
        if (!r.Load()) return out;
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        std::int32_t serial = 0;
        std::string last;
        bool first = true;
        // A change of key ends a group. Its footer is read when the source already stands on the
        // next group's row, so RPTTOTDENO has to come from the running sum and not from the
        // current row. AfterGroup and BeforeGroup then run, in that order, before the new group's
        // first line is read.
        for (r.MoveFirst(serial); !r.tblSource()->Eof(); r.MoveNext(serial)) {
            const std::string key = r.GetGroupKey(1).toString();
            if (first || key != last) {
                if (!first) {
                    out.push_back("total " + r.GetFldValue("RPTTOTDENO").toString());
                    r.AfterGroup(1);
                }
                r.BeforeGroup(1);
                first = false;
                last = key;
            }
            // Read before OnDetail adds the row, so the total shown is that of the rows above it:
            // with 5000 and 700 the lines show 0.00 and 5,000.00, and only the footer shows
            // 5,700.00.
            out.push_back(key + "|" + r.GetFldValue("RECNO").toString() + "|" + r.GetFldValue("NAME").toString() +
                          "|" + r.GetFldValue("ACNTNO").toString() + "|" + r.GetFldValue("DENO").toString() + "|" +
                          r.GetFldValue("RPTTOTDENO").toString());
            r.OnDetail();
        }
        // The last group has no following row to end it, so its footer is written here; `first` is
        // still true when there were no rows.
        if (!first) out.push_back("total " + r.GetFldValue("RPTTOTDENO").toString());
        // Unloaded so that a test can load the same letter again and look at single fields.
        r.Unload(false);
        return out;
    }

    std::unique_ptr<data::WorkTable> table_;
    std::shared_ptr<clsPrThanksLetter> letter;
};

TEST_F(ThanksLetterClassTest, SubscriberWiseEachLetterCountsAndTotalsItsOwn)
{
    // All three accounts are of family 5, so a letter grouped by family by mistake would show one
    // group here in place of two.
    accounts(2, false, {{11, "N-11", 2, 5, "5000"}, {12, "N-12", 2, 5, "700"}, {13, "N-13", 3, 5, "1000"}});
    EXPECT_EQ(walked(), (Lines{"I2|1||N-11|5,000.00|0.00", "I2|2||N-12|700.00|5,000.00", "total 5,700.00",
                               "I3|1||N-13|1,000.00|0.00", "total 1,000.00"}));
    // No names of members on a subscriber's letter; the letter is the subscriber's.
    ASSERT_TRUE(letter->Load());
    // walked() has unloaded the letter, so it is loaded again and put on its first row for the
    // fields the walk does not show.
    std::string c1, c2, c3;
    letter->InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    letter->MoveFirst(serial);
    EXPECT_EQ(letter->GetFldValue("NAMETXT").toString(), "");
    EXPECT_EQ(letter->GetFldValue("GRPNAME").toString(), "Shri Anil Kapoor");
    EXPECT_EQ(letter->GetFldValue("SCHMNAME").toString(), "NSC - Thanks Letter ");
    EXPECT_EQ(letter->GetFldValue("DENOTXT").toString(), "Denomination");
    EXPECT_EQ(letter->GetFldValue("GRPADD1").toString(), "12 Park Street");
    // Any case of a field's name.
    EXPECT_EQ(letter->GetFldValue("grpadd3").toString(), "Kanpur");
    EXPECT_EQ(letter->GetFldValue("OPENDATE").toDate().toDmy(), "10/05/2024");
    EXPECT_EQ(letter->GetFldValue("MATDATE").toDate().toDmy(), "10/05/2029");
    // An unknown field gives an empty value and not an error.
    EXPECT_EQ(letter->GetFldValue("NOSUCHFIELD").toString(), "");
    letter->Unload(false);
}

TEST_F(ThanksLetterClassTest, FamilyWiseOneLetterForTwoMembersOfTwoAccountsEach)
{
    accounts(2, true,
             {{11, "N-11", 2, 5, "100"}, {12, "N-12", 2, 5, "200"}, {13, "N-13", 3, 5, "300"},
              {14, "N-14", 3, 5, "400"}});
    // The serial and the total run on over the change of member: 100, then 300, then 600 before
    // the last row, and 1,000.00 at the foot. The name stands on each line, as the letter is no
    // longer one person's.
    EXPECT_EQ(walked(), (Lines{"F5|1|Shri Anil Kapoor|N-11|100.00|0.00", "F5|2|Shri Anil Kapoor|N-12|200.00|100.00",
                               "F5|3|Mrs Zeba Khan|N-13|300.00|300.00", "F5|4|Mrs Zeba Khan|N-14|400.00|600.00",
                               "total 1,000.00"}));
    ASSERT_TRUE(letter->Load());
    std::string c1, c2, c3;
    letter->InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    letter->MoveFirst(serial);
    EXPECT_EQ(letter->GetFldValue("NAMETXT").toString(), "Subscriber Name");
    EXPECT_EQ(letter->GetFldValue("GRPNAME").toString(), "KAPOOR");
    letter->Unload(false);
}

TEST_F(ThanksLetterClassTest, FamilyWiseSubscribersOfNoFamilyGetALetterEach)
{
    // Added without a family, to match the 0 in their rows below.
    addClient(8, "Shri Mohan Lal");
    addClient(9, "Smt Gita Rani");
    accounts(2, true, {{21, "N-21", 8, 0, "100"}, {22, "N-22", 9, 0, "200"}, {23, "N-23", 4, 7, "300"}});
    // With family number 0 the key falls back to the subscriber, I8 and I9. Grouped by family
    // number alone the two strangers would share one letter with a total of 300.00. Both kinds of
    // key can stand in one run, as F7 shows.
    EXPECT_EQ(walked(), (Lines{"I8|1|Shri Mohan Lal|N-21|100.00|0.00", "total 100.00",
                               "I9|1|Smt Gita Rani|N-22|200.00|0.00", "total 200.00",
                               "F7|1|Kum Asha Verma|N-23|300.00|0.00", "total 300.00"}));
    ASSERT_TRUE(letter->Load());
    std::string c1, c2, c3;
    letter->InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    letter->MoveFirst(serial);
    // Addressed to the subscriber, not to a family of none.
    EXPECT_EQ(letter->GetFldValue("GRPNAME").toString(), "Shri Mohan Lal");
    letter->Unload(false);
}

TEST_F(ThanksLetterClassTest, PpfLettersCaptionTheBalance)
{
    // The form hands PPF accounts with their balance as it stands.
    accounts(6, false, {{41, "PPF-41", 3, 5, "90000"}});
    // The amount is printed as the table gives it; only its caption differs from the other
    // schemes.
    EXPECT_EQ(walked(), (Lines{"I3|1||PPF-41|90,000.00|0.00", "total 90,000.00"}));
    ASSERT_TRUE(letter->Load());
    std::string c1, c2, c3;
    letter->InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    letter->MoveFirst(serial);
    EXPECT_EQ(letter->GetFldValue("DENOTXT").toString(), "A/c Balance");
    EXPECT_EQ(letter->GetFldValue("SCHMNAME").toString(), "PPF - Thanks Letter ");
    letter->Unload(false);
}

TEST_F(ThanksLetterClassTest, NoAccountsSayNoEntryAndPrintNothing)
{
    accounts(2, false, {});
    // The answer is set before the call that raises the message.
    answers.ok();
    kd::reporttest::ReportLayouts layouts;
    EXPECT_TRUE(kd::reporttest::printPages(layouts, letter).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, " No Entry Found .... ");
    // The expected message has been checked, so it is taken away before TearDown reports it as not
    // looked at.
    answers.clear();
}

TEST_F(ThanksLetterClassTest, ATableNameThatIsNoTableIsToldAndRunsNoCommand)
{
    accounts(2, false, {{11, "N-11", 2, 5, "5000"}});
    // The name closes the bracket early and adds a second command, which would empty the table if
    // the text were put into a query as it stands.
    letter->sAccounts = table_->name() + "] W; DELETE FROM " + table_->name() + "; --";
    answers.ok();
    EXPECT_FALSE(letter->Load());
    ASSERT_EQ(answers.count(), 1u);
    // Only the start of the message is compared, so the detail after it may vary.
    EXPECT_EQ(answers.last().text.rfind("The thanks letters could not be made.", 0), 0u);
    answers.clear();
    // The one row is still there, so the DELETE did not run.
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM " + dao::bracketName(table_->name())), 1);
}

TEST_F(ThanksLetterClassTest, GoldenPagesThreeLettersOnPagesOfTheirOwnTwoCopiesAlike)
{
    // Subscribers 2, 2, 3 and 4 make three letters, the first with two accounts that total
    // 1234567.5 + 5000 = 1239567.5, a wide figure for the amount column.
    accounts(2, false, {{11, "N-11", 2, 5, "5000"}, {12, "N-12", 2, 5, "1234567.5"}, {13, "N-13", 3, 5, "1000"},
                        {14, "N-14", 4, 7, "300"}});
    letter->oRptPrintParams()->iCopies = 2;
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, letter);
    kd::reporttest::expectGoldenPages(KD_LETTERS_GOLDEN_DIR, "thanks_letter_1287", pages);
    // A page before the second and the third letter only, in each copy.
    ASSERT_EQ(pages.size(), 6u);
    // Copies come out as whole sets, 1 2 3 1 2 3, so page i of the first copy is compared with
    // page i + 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[i], pages[i + 3]);
    // Each holder's letter numbers its pages as its own.
    for (const auto& page : pages) {
        const std::vector<std::string> texts = kd::reporttest::pageTexts({page});
        // Exactly one on each page: numbering that ran on from letter to letter would show Page 2
        // on the second.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("Page 1")), 1);
    }
}

TEST_F(ThanksLetterClassTest, GoldenPagesOfAFamilysLetter)
{
    // Two members with two accounts each, and still a single page, since a change of member starts
    // no new letter.
    accounts(2, true,
             {{11, "N-11", 2, 5, "100"}, {12, "N-12", 2, 5, "200"}, {13, "N-13", 3, 5, "300"},
              {14, "N-14", 3, 5, "400"}});
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, letter);
    kd::reporttest::expectGoldenPages(KD_LETTERS_GOLDEN_DIR, "thanks_letter_1287_family", pages);
    EXPECT_EQ(pages.size(), 1u);
}

// The shipped layouts' pages keep their texts apart and inside an A4 page's margin.
TEST(LettersLayoutFit, GoldenPagesOfTheSlipAndTheLettersDoNotCrowd)
{
    // Reads the stored pages and prints nothing, so a crowded layout fails here even when the
    // printed pages match their golden file.
    for (const char* name : {"deposit_slip_1282", "thanks_letter_1287", "thanks_letter_1287_family"}) {
        const auto pages = kd::reporttest::readGoldenPages(std::string(KD_LETTERS_GOLDEN_DIR) + "/" + name + ".txt");
        ASSERT_FALSE(pages.empty()) << name;
        // An empty result means that nothing crowds; otherwise the failure shows the text that was
        // returned.
        EXPECT_EQ(kd::reporttest::firstCrowding(pages, 80, 11906 - 500), "") << name;
    }
}

// A caption set to the right and the value after it: at the recording
// device's own character width a caption ending where its value begins
// crowds it, as "Date :15/06/2024" did.
TEST(LettersLayoutFit, TheDateStandsApartFromItsCaption)
{
    for (const char* name : {"thanks_letter_1287", "thanks_letter_1287_family"}) {
        const auto pages = kd::reporttest::readGoldenPages(std::string(KD_LETTERS_GOLDEN_DIR) + "/" + name + ".txt");
        ASSERT_FALSE(pages.empty()) << name;
        // Measured at 100 where the test above uses 80, and with no right edge given, so this
        // looks only at the gaps between texts.
        EXPECT_EQ(kd::reporttest::firstCrowding(pages, 100), "") << name;
    }
}

// Follows the whole way from the form to the page: transactions in the database fill the form's
// grid, OK sends the ticked ones through the print hook, and a recording engine keeps the letter
// so that the test can look at it and print it.
class ThanksLetterFormPrintTest : public SlipFiles {
protected:
    void SetUp() override
    {
        SlipFiles::SetUp();
        if (HasFatalFailure()) return;
        // This financial year's NSC of Anil and Zeba, and one of last year.
        for (const auto& [sno, holder, regNo, on, amount] :
             std::vector<std::tuple<int, int, const char*, const char*, const char*>>{
                 {21, 2, "N-21", "10/05/2024", "5000"},
                 {22, 3, "N-22", "01/06/2024", "1000"},
                 {23, 2, "N-23", "01/02/2024", "700"}})
            run("INSERT INTO NscKvpTransaction (Agnt_Sno, Indv_Sno, Trans_Sno, NK_Type, NK_Date, NK_RegNo, NK_Status, "
                "NK_Amount, NK_MaturityDate, Brnc_Sno) VALUES (1, ?, ?, 2, ?, ?, 1, ?, ?, 1)",
                {holder, sno, slDmy(on), regNo, slMoney(amount), slDmy("10/05/2029")});
        // Copied into a local so that the hook holds its own path and does not depend on the
        // global later.
        const std::string folder = gsDataFolder;
        ui::rptParamHooks().optionsFile = [folder] { return folder + "/Reports.INI"; };
        // The engine and the print hook both have to be in place before a test presses OK.
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        // The program's own wiring fills the letters' slot.
        makeModule()->provideServices();
        form = crossscheme::openThanksLetterForm();
        // Lets events queued while the form opened run before a test reads the grid.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The form goes first, while the hooks and services it may use are still there. The
        // QPointer turns null if the form has already been deleted, so it is not deleted twice.
        if (form) delete form.data();
        // The hooks and services are shared by the whole program, so what is left in them would
        // reach the next test.
        crossscheme::printHooks().depositSlip.clear();
        crossscheme::printHooks().thanksLetter.clear();
        ui::rptParamServices().clear();
        ui::rptParamHooks() = ui::RptParamHooks{};
        // Last, as the base's TearDown checks the messages and then closes the agency.
        SlipFiles::TearDown();
    }
    QTableWidget* grid() const
    {
        // Null if the control is not a table.
        return qobject_cast<QTableWidget*>(form->control(crossscheme::tlform::Grid));
    }

    QPointer<ui::frmRptParams> form;
    // Shared with the form's services, so the reports it records can still be read here after OK.
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
};

TEST_F(ThanksLetterFormPrintTest, OkPrintsTheTickedAccountsAsLettersInThePreview)
{
    ASSERT_FALSE(form.isNull());
    // Two of the three accounts: on 15/06/2024 the financial year began on 01/04/2024, which
    // leaves out N-23 of 01/02/2024.
    ASSERT_EQ(grid()->rowCount(), 2);
    for (int r = 0; r < grid()->rowCount(); ++r) grid()->item(r, 0)->setCheckState(Qt::Checked);
    form->setParamValue(crossscheme::tlform::Wise, std::string(crossscheme::tlform::FmlyWise));
    // Ticked again after the choice of family-wise, so the test holds even if that change fills
    // the grid anew.
    for (int r = 0; r < grid()->rowCount(); ++r) grid()->item(r, 0)->setCheckState(Qt::Checked);
    form->cmdOk_Click();
    // One report carries both ticked accounts; the split into letters is made inside it.
    ASSERT_EQ(engine->printed.size(), 1u);
    auto r = std::dynamic_pointer_cast<clsPrThanksLetter>(engine->printed.back());
    ASSERT_TRUE(r);
    EXPECT_EQ(engine->ids.back().nRptID, 1287);
    EXPECT_TRUE(engine->params.back().bPrintToScreen);
    EXPECT_TRUE(r->bFmlyWise);
    EXPECT_EQ(r->bytSchNo, 2);
    // The letters read the form's table by its name, never a query the form wrote.
    EXPECT_EQ(r->sAccounts.find(' '), std::string::npos);
    kd::reporttest::ReportLayouts layouts;
    r->oRptID()->nRptUserId = 1;
    // The pages are made while the form is still open, because the letter reads the form's own
    // table.
    const std::vector<std::string> texts = kd::reporttest::pageTexts(kd::reporttest::printPages(layouts, r));
    // Matches a whole text on the page, not a part of one.
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("KAPOOR"));
    EXPECT_TRUE(has("N-21"));
    EXPECT_TRUE(has("N-22"));
    EXPECT_FALSE(has("N-23"));
    // The two holders share family 5, so one letter totals 5000 + 1000; with last year's 700 it
    // would be 6,700.00.
    EXPECT_TRUE(has("6,000.00"));
}

}  // namespace
}  // namespace kd::letters::testing
