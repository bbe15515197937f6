// The address book's printing: the report class's values (the address on
// one or two lines, the name's post-name, phones, dates, the category
// heading), its printed page, the print frame's choices and refusals (none
// of which lets the book save), and mailing labels from the book's rows.
#include "agency_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"
#include "../../letters/tests/label_report_file.h"

#include <diary/address_wrap.h>
#include <diary/frm_add_book_print.h>
#include <diary/pr_add_book.h>

#include <letters/frm_pr_mail_options.h>
#include <letters/label_layout.h>
#include <letters/pr_mail_l.h>

#include <kd/data/databases.h>
#include <kd/data/work_tables.h>

#include <reporttest/golden_pages.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <dao/clock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::diary {
namespace {

using Texts = std::vector<std::string>;

// A row with no phones and with both dates null, so a test sets just the fields it is about. The
// category is a number from the book's list: 2 prints as Friend, 3 as Relative, 5 as Client and 6
// as Others.
AddBookPrintRow abtRow(int sno, const std::string& name, int category, const std::string& add1 = "")
{
    AddBookPrintRow r;
    r.Indv_Sno = sno;
    r.Indv_Name = name;
    r.Category = category;
    r.Indv_Add1 = add1;
    r.DOB = dao::Variant(dao::Null);
    r.DOM = dao::Variant(dao::Null);
    return r;
}

// Runs each test on the agency fixture with a fixed clock and a recording engine in place of real
// printing. Messages shown to the user gather in answers, and a test must look at them and clear
// them before it ends.
class AddBookPrintTest : public masters::testing::AgencyTest {
protected:
    // The clock stands still for the whole test, so a value taken from it cannot make a golden
    // page differ from one run to the next.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is tested for
        // here before anything relies on the agency's data.
        if (HasFatalFailure()) return;
        gsAgntName = "Ramesh Sharma";
        // The folder is copied into the lambda, so the hook keeps this test's path even if the
        // global changes later.
        const std::string folder = gsDataFolder;
        ui::rptParamHooks().optionsFile = [folder] { return folder + "/Reports.INI"; };
        // The services get the same engine object that the tests inspect, so their settings on it
        // take effect and its records can be read back.
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    }
    void TearDown() override
    {
        // A message that no test step cleared is a failure, so an unexpected refusal cannot pass
        // unnoticed.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        ui::rptParamServices().clear();
        // The hooks and services are global; left in place they would carry this test's folder and
        // engine into the next test.
        ui::rptParamHooks() = ui::RptParamHooks{};
        AgencyTest::TearDown();
    }
    // Hands over the texts and clears the messages in one step, which also satisfies the check in
    // TearDown. Titles are not returned; a test that needs one reads answers itself.
    Texts shown()
    {
        Texts out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        answers.clear();
        return out;
    }

    // The report class run by the engine as a test prints it: Load, the
    // rows opened, each row's values asked in the detail's order.
    static std::vector<Texts> values(clsPrAddBook& r, const Texts& tokens)
    {
        std::vector<Texts> out;
        // Load comes before InitPrint, and the rows are walked only after both. A failed Load is
        // recorded without stopping the helper, which is why the loop below tests the rows before
        // it uses them.
        EXPECT_TRUE(r.Load());
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        std::int32_t n = 0;
        // The tests run left to right, so eof is asked only of a recordset that exists and is
        // open.
        for (r.MoveFirst(n); r.Rows() && r.Rows().isOpen() && !r.Rows().eof(); r.MoveNext(n)) {
            Texts row;
            for (const std::string& t : tokens) {
                // Tokens are asked in the order given, which matters for the address: its two
                // lines are separate tokens fed from one joined text.
                const dao::Variant v = r.Token(t);
                // Dates are compared as day/month/year, and null and empty values both become "",
                // so the expected rows can be plain strings.
                row.push_back(v.isDate() ? v.toDate().toDmy() : (v.isNull() || v.isEmpty() ? "" : v.toString()));
            }
            out.push_back(row);
        }
        r.EndPrint(false);
        r.Unload(false);
        return out;
    }

    // The book's print frame over `job`, as the program opens it.
    struct Frame {
        // Members are destroyed in reverse order, so the form goes before the print description it
        // was built from.
        AddBookPrint print;
        std::unique_ptr<ui::frmRptParams> form;
    };
    Frame frame(AddBookPrintJob job)
    {
        // The form starts as null because it is built from the desc and start that addBookPrint
        // has just returned.
        Frame f{addBookPrint(std::move(job)), nullptr};
        f.form = std::make_unique<ui::frmRptParams>(f.print.desc, f.print.start, engine);
        f.form->show();
        // Lets Qt deliver the pending events of showing the form before a test presses anything on
        // it.
        QApplication::processEvents();
        return f;
    }
    // Clicks the real option button, so the form's own handlers run, such as the one that switches
    // the Options button on or off.
    static void choose(ui::frmRptParams& form, const char* option)
    {
        form.option(kAddBookPrintChoice, option)->click();
        QApplication::processEvents();
    }

    // Made anew with each fixture object, so the prints recorded and the user ids set by one test
    // are not seen by another.
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
};

// ---- the address on one or two lines -------------------------------------------

TEST(AddBookAddressWrap, BreaksAtTheLastBlankWithinFortyOrAtFortyInALongWord)
{
    // The width of 40 is inclusive. In the last case "New" ends at character 35 and "Delhi" would
    // end at 41, so the break falls after "New". A word longer than the width has no blank to
    // break at and is cut at 40, leaving "OP" of its 42 letters.
    struct Case {
        std::string text;
        Texts lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"12 Park Street Civil Lines Kanpur 208001", {"12 Park Street Civil Lines Kanpur 208001"}},
        // 41 characters: the last word goes to the second line.
        {"12 Park Street Civil Lines Kanpur 2080011", {"12 Park Street Civil Lines Kanpur", "2080011"}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOP", {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", "OP"}},
        {"House 7 Lane 4 Sector 15 Rohini New Delhi 110085 India",
         {"House 7 Lane 4 Sector 15 Rohini New", "Delhi 110085 India"}},
    };
    // The text is added to the failure message because all the cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(wrapAddressLines(c.text, 40), c.lines) << c.text;
}

TEST_F(AddBookPrintTest, AddressOfFortyPrintsOnOneLineAndOfFortyOneOnTwo)
{
    // Joined: "12 Park Street Civil Lines Kanpur 20800" is 39; with the blank
    // the lines are joined by, 40 and 41 characters.
    AddBookPrintRow forty = abtRow(11, "Forty", 2);
    forty.Indv_Add1 = "12 Park Street";
    forty.Indv_Add2 = "Civil Lines";
    forty.Indv_Add3 = "Kanpur 2080";  // 14 + 1 + 11 + 1 + 11 = 38
    forty.Indv_Add4 = "A";            // 40
    AddBookPrintRow fortyOne = forty;
    fortyOne.Indv_Sno = 12;
    fortyOne.Indv_Name = "FortyOne";
    fortyOne.Indv_Add4 = "AB";  // 41
    // The joined text has 74 characters: 35 go on the first line, the blank at the break is
    // dropped, and the remaining 38 fit the second.
    AddBookPrintRow longOne = abtRow(13, "Long", 2);
    longOne.Indv_Add1 = "House 7 Lane 4 Sector 15 Rohini";
    longOne.Indv_Add2 = "New Delhi 110085 India North West District";
    // Two of the four address fields are empty here. The expected text keeps one blank in front,
    // from the empty first field, but has a single blank where the empty third field lies, and the
    // trailing blanks of the last are gone.
    AddBookPrintRow blankFirst = abtRow(14, "Blank", 2);
    blankFirst.Indv_Add2 = "Lal Bagh";
    blankFirst.Indv_Add4 = "Lucknow   ";

    clsPrAddBook r;
    r.setRows({forty, fortyOne, longOne, blankFirst});
    const auto got = values(r, {"INDVNAME", "INDVADD12", "INDVADD34"});
    // Stops the test if a row is missing, since the lines below index got directly.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], (Texts{"Forty", "12 Park Street Civil Lines Kanpur 2080 A", ""}));
    EXPECT_EQ(got[1], (Texts{"FortyOne", "12 Park Street Civil Lines Kanpur 2080", "AB"}));
    // Beyond the second line nothing prints; the next row starts on its first.
    EXPECT_EQ(got[2], (Texts{"Long", "House 7 Lane 4 Sector 15 Rohini New", "Delhi 110085 India North West District"}));
    EXPECT_EQ(got[3], (Texts{"Blank", " Lal Bagh Lucknow", ""}));
}

// Asks for the first address line alone, as a layout without the second would. The rest of the
// first row's address, "Delhi 110085", is then never fetched, and it must not turn up in the
// second row. Both addresses are longer than 40 so that each has something left over.
TEST_F(AddBookPrintTest, ALongAddressAskedOnlyOnTheFirstLineNeverLeaksIntoTheNextRow)
{
    AddBookPrintRow longOne = abtRow(13, "Long", 2);
    longOne.Indv_Add1 = "House 7 Lane 4 Sector 15 Rohini";
    longOne.Indv_Add2 = "New Delhi 110085";
    AddBookPrintRow next = abtRow(14, "Next", 2);
    next.Indv_Add1 = "Flat 2 Tower 9 Sunshine Apartments";
    next.Indv_Add2 = "Sector 62 Noida";
    clsPrAddBook r;
    r.setRows({longOne, next});
    const auto got = values(r, {"INDVADD12"});
    EXPECT_EQ(got, (std::vector<Texts>{{"House 7 Lane 4 Sector 15 Rohini New"},
                                       {"Flat 2 Tower 9 Sunshine Apartments"}}));
}

TEST_F(AddBookPrintTest, NamePhonesDatesAndCategoryOfEachRow)
{
    AddBookPrintRow a = abtRow(11, "Shri Anil Kapoor", 2);
    a.Indv_PostN = "A";
    a.Indv_PhnR = "2345678";
    // A phone made of blanks counts as none: neither the number nor its "(O)" may print.
    a.Indv_PhnO = "   ";
    a.Indv_Mobil = "9876543210";
    a.Indv_EMail = "anil@example.in";
    a.DOB = dao::Date::fromYmdHms(1970, 3, 4, 0, 0, 0);
    a.DOM = dao::Date::fromYmdHms(1995, 11, 20, 0, 0, 0);
    AddBookPrintRow b = abtRow(12, "Mrs Zeba Khan", 3);
    b.Indv_PhnO = "2233445";
    // A zero date differs from the null that abtRow sets, and both must print as nothing.
    b.DOB = dao::Date();  // the zero date is no birth date
    clsPrAddBook r;
    r.setRows({a, b});
    const auto got = values(r, {"INDVNAME", "PHONER", "PHONEO", "MOBILE", "EMAIL", "DOB", "DOM", "CATEGORY"});
    ASSERT_EQ(got.size(), 2u);
    // The post-name follows the name after five blanks and in brackets. The home and office
    // numbers carry (R) and (O), while the mobile number has no mark.
    EXPECT_EQ(got[0], (Texts{"Shri Anil Kapoor     [A]", "2345678 (R)", "", "9876543210", "anil@example.in",
                             "04/03/1970", "20/11/1995", "Friend"}));
    EXPECT_EQ(got[1], (Texts{"Mrs Zeba Khan", "", "2233445 (O)", "", "", "", "", "Relative"}));
}

TEST_F(AddBookPrintTest, ARowWhoseCategoryLeftTheListIsNotPrinted)
{
    clsPrAddBook r;
    // The row with category 99 stands between two good ones, to show that skipping it does not end
    // the run.
    r.setRows({abtRow(11, "Kept", 2), abtRow(12, "Gone", 99), abtRow(13, "Also kept", 6)});
    const auto got = values(r, {"INDVNAME", "CATEGORY"});
    EXPECT_EQ(got, (std::vector<Texts>{{"Kept", "Friend"}, {"Also kept", "Others"}}));
}

// ---- the printed page ------------------------------------------------------------

std::vector<AddBookPrintRow> abtThreePeople()
{
    // Three people of three categories, chosen to fill different fields. The first address joins
    // to 14 + 1 + 11 + 1 + 11 + 1 + 2 = 41 characters and so takes two lines; the other two fit on
    // one.
    AddBookPrintRow a = abtRow(11, "Shri Anil Kapoor", 2);
    a.Indv_PostN = "A";
    a.Indv_Add1 = "12 Park Street";
    a.Indv_Add2 = "Civil Lines";
    a.Indv_Add3 = "Kanpur 2080";
    a.Indv_Add4 = "AB";
    a.Indv_PhnR = "2345678";
    a.Indv_Mobil = "9876543210";
    a.DOB = dao::Date::fromYmdHms(1970, 3, 4, 0, 0, 0);
    AddBookPrintRow b = abtRow(12, "Mrs Zeba Khan", 3, "4 Lal Bagh");
    b.Indv_Add2 = "Lucknow";
    b.Indv_PhnO = "2233445";
    b.Indv_EMail = "zeba@example.in";
    b.DOM = dao::Date::fromYmdHms(2001, 2, 14, 0, 0, 0);
    AddBookPrintRow c = abtRow(13, "Kum Asha Verma", 5, "7 Mall Road Sadar Kanpur");
    return {a, b, c};
}

// The book's report over `rows` for `category`, with its heading or not.
std::shared_ptr<clsPrAddBook> abtReport(std::vector<AddBookPrintRow> rows, const std::string& category, bool head)
{
    auto r = std::make_shared<clsPrAddBook>();
    r->setRows(std::move(rows));
    // In spite of its name this call hands the heading text in; hCategory() reads it back. Whether
    // that heading prints is decided apart from it, by PrintCategoryHead.
    r->GetHCategory(category);
    r->PrintCategoryHead(head);
    r->oRptID()->nRptUserId = 1;
    return r;
}

// `n` clients, Vijay Yadav 1 to n, serials from 101.
std::vector<AddBookPrintRow> abtVijayYadavs(int n)
{
    std::vector<AddBookPrintRow> rows;
    rows.reserve(static_cast<std::size_t>(n));
    // The number in the name equals the row's place in the list, so a page can be checked by
    // looking for the name of its last row.
    for (int i = 1; i <= n; ++i) rows.push_back(abtRow(100 + i, "Vijay Yadav " + std::to_string(i), 5));
    return rows;
}

// The separate text checks come before the golden comparison, so a failure says which rule broke
// and not merely that the page differs.
TEST_F(AddBookPrintTest, GoldenPageOfAllCategories)
{
    const auto r = abtReport(abtThreePeople(), "All", false);
    reporttest::ReportLayouts layouts;
    const auto pages = reporttest::printPages(layouts, r);
    ASSERT_EQ(pages.size(), 1u);
    const Texts texts = reporttest::pageTexts(pages);
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    // Each person's category, no heading.
    EXPECT_TRUE(has("Relative"));
    EXPECT_TRUE(has("Client"));
    EXPECT_FALSE(has("Category :"));
    // 41 characters joined: on two lines.
    EXPECT_TRUE(has("12 Park Street Civil Lines Kanpur 2080"));
    EXPECT_TRUE(has("AB"));
    EXPECT_TRUE(has("Shri Anil Kapoor     [A]"));
    reporttest::expectGoldenPages(KD_DIARY_GOLDEN_DIR, "address_book_95_all", pages);
}

TEST_F(AddBookPrintTest, GoldenPageOfOneCategoryHeadsItAndLeavesTheRowsCategoryOut)
{
    // The rows are the same three people as on the page of all categories, so "Relative" or
    // "Client" could only come from a row's own category. "Friend" may then come only from the
    // heading.
    const auto r = abtReport(abtThreePeople(), "Friend", true);
    reporttest::ReportLayouts layouts;
    const auto pages = reporttest::printPages(layouts, r);
    ASSERT_EQ(pages.size(), 1u);
    const Texts texts = reporttest::pageTexts(pages);
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("Category :"));
    EXPECT_TRUE(has("Friend"));
    EXPECT_FALSE(has("Relative"));
    EXPECT_FALSE(has("Client"));
    reporttest::expectGoldenPages(KD_DIARY_GOLDEN_DIR, "address_book_95_friend", pages);
}

// A full book of 20,001 people: the five-digit Sr. of the last rows stands
// clear of the name (it printed "19992Vijay Yadav").
TEST_F(AddBookPrintTest, FiveDigitSerialsPrintClearOfTheName)
{
    const auto r = abtReport(abtVijayYadavs(20001), "All", false);
    reporttest::ReportLayouts layouts;
    const reporttest::PageLines pages = reporttest::printPages(layouts, r);
    // The book must run over more than one page, so that the page looked at below is the end of
    // the list and not the whole of it.
    ASSERT_GT(pages.size(), 1u);
    const reporttest::PageLines last{pages.back()};
    const std::string text = reporttest::goldenText(last);
    EXPECT_NE(text.find(" 20001\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" Vijay Yadav 20001\n"), std::string::npos) << text;
    // firstCrowding gives an empty string when no texts crowd each other. The last page is tested
    // by itself first, with its text in the message, and then the whole book without the text,
    // which would be very long.
    EXPECT_EQ(reporttest::firstCrowding(last, 80), "") << text;
    EXPECT_EQ(reporttest::firstCrowding(pages, 80), "");
}

// An agency's file from before the Sr. column was widened (3.0.127) ran a
// five-digit Sr. into the name; the next release's opening brings the wider
// column and the columns moved along after it, as a fresh file prints them.
TEST_F(AddBookPrintTest, AnAgencysEarlierLayoutTakesTheWiderSrColumn)
{
    // 10,001 rows are enough to give the last page five-digit serials.
    const std::vector<AddBookPrintRow> rows = abtVijayYadavs(10001);
    const auto lastPage = [&](reporttest::ReportLayouts& on) {
        const reporttest::PageLines pages = reporttest::printPages(on, abtReport(rows, "All", false));
        // back() on an empty list is undefined, so a print without pages gives an empty page list
        // and the checks on it fail in the ordinary way.
        return pages.empty() ? reporttest::PageLines{} : reporttest::PageLines{pages.back()};
    };
    // Two sets of layouts are kept side by side: one stays as shipped and is the measure, the
    // other is set back to the earlier release and then brought forward.
    reporttest::ReportLayouts shipped;
    reporttest::ReportLayouts agency;
    reporttest::holdEarlierRelease(agency, "3.0.127", [](dao::Database& db) {
        db.execute("UPDATE RptFields SET Flag = 0 WHERE Rpt_ID = 95", dao::opt::FailOnError);
        // In these placements each column ends where the next begins: Sr. at 720 with 400 ends at
        // 1120, the place of Name, and Name with 3400 ends at 4520, the place of Address. Five
        // digits at 100 twips each need 500, so the fifth runs into the name.
        reporttest::placeItemsAsEarlier(db, {{95, 2, "Sr.", 720, 400},       {95, 2, "Name", 1120, 3400},
                                             {95, 2, "Address", 4520, 4100}, {95, 2, "Category", 1120, 3400},
                                             {95, 2, "E-mail", 4520, 4100},  {95, 2, "Birth", 1120, 1300},
                                             {95, 2, "Marriage", 2420, 1300}, {95, 3, "RECNO", 720, 400},
                                             {95, 3, "INDVNAME", 1120, 3400}, {95, 3, "INDVADD12", 4520, 4100},
                                             {95, 3, "CATEGORY", 1120, 3400}, {95, 3, "INDVADD34", 4520, 4100},
                                             {95, 3, "DOB", 1120, 1300},      {95, 3, "DOM", 2420, 1300},
                                             {95, 3, "EMAIL", 4520, 4100}});
    });
    // every character of the recording device is 100 twips wide
    const reporttest::PageLines earlier = lastPage(agency);
    // Proves that the earlier layout really does crowd; without this the later check could pass on
    // a layout that never had the trouble.
    EXPECT_NE(reporttest::firstCrowding(earlier, 100), "") << reporttest::goldenText(earlier);

    const quillon::RptConversionResult r = reporttest::bringForward(shipped, agency);
    // Both results are required before going on: ran tells that the conversion took place, and ok
    // that it succeeded, with its reason printed if not.
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok) << r.failure;
    const reporttest::PageLines after = lastPage(agency);
    const std::string text = reporttest::goldenText(after);
    EXPECT_EQ(reporttest::firstCrowding(after, 100), "") << text;
    // The line break before the number ties it to the start of a line in the golden text. The name
    // has moved from 1120 to 1320, which gives the serial 200 more.
    EXPECT_NE(text.find("\n1320,"), std::string::npos) << "the name where the shipped layout has it\n" << text;
    // Compares the whole last page with a fresh layout's, so a column that was left behind or
    // moved too far shows up even if nothing crowds.
    EXPECT_EQ(text, reporttest::goldenText(lastPage(shipped)));
}

// Reads the stored golden files and prints nothing. A golden page recorded anew with texts running
// together would match its own print, but it fails here.
TEST(AddBookLayoutFit, GoldenPagesKeepTheirTextsApartInsideTheMargin)
{
    for (const char* name : {"address_book_95_all", "address_book_95_friend"}) {
        // Stops at an unreadable or empty file, since a list without pages has nothing that could
        // crowd.
        const auto pages = reporttest::readGoldenPages(std::string(KD_DIARY_GOLDEN_DIR) + "/" + name + ".txt");
        ASSERT_FALSE(pages.empty()) << name;
        EXPECT_EQ(reporttest::firstCrowding(pages, 80, 11906 - 500), "") << name;
    }
}

// ---- the print frame ----------------------------------------------------------------

TEST_F(AddBookPrintTest, OkPrintsTheReportWithTheHeadingOfTheChosenCategoryForEveryRow)
{
    // Counts the calls to saveBook, so the test can tell one save from none or from two.
    int saves = 0;
    AddBookPrintJob job;
    job.rows = {abtRow(11, "Anil", 2), abtRow(12, "Zeba", 3)};
    job.category = 2;
    job.saveBook = [&] {
        ++saves;
        return true;
    };
    Frame f = frame(std::move(job));
    EXPECT_EQ(f.form->cmdOk->text().toStdString(), "O&k");
    EXPECT_EQ(f.form->option(kAddBookPrintChoice, kAddBookPrintReport)->text().toStdString(), "&Report");
    EXPECT_TRUE(f.form->option(kAddBookPrintChoice, kAddBookPrintReport)->isChecked());
    // Options belongs to the labels, so it is off while the report is the chosen print.
    EXPECT_FALSE(f.form->button("cmdOptions")->isEnabled());
    f.form->cmdOk_Click();
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_TRUE(*f.print.printed);
    EXPECT_EQ(engine->ids.back().nRptID, 95);
    // The cast fails on another report class, so it also proves that the frame sent the address
    // book and not the labels.
    auto r = std::dynamic_pointer_cast<clsPrAddBook>(engine->printed.back());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->printCategoryHead());
    // The ticks, not the combo, decide the rows; the heading is the combo's.
    const auto got = values(*r, {"INDVNAME", "HCATEGORY", "CATEGORY"});
    // Both rows print although the chosen category is 2 and Zeba's is 3. The heading repeats
    // "Friend" on each row, while CATEGORY keeps the row's own.
    EXPECT_EQ(got, (std::vector<Texts>{{"Anil", "Friend", "Friend"}, {"Zeba", "Friend", "Relative"}}));
}

TEST_F(AddBookPrintTest, AllCategoriesPrintsWithoutTheHeading)
{
    AddBookPrintJob job;
    job.rows = {abtRow(11, "Anil", 2)};
    // With this value the heading text becomes "All" and the heading is switched off, so "All" is
    // held by the report but not printed as a category.
    job.category = kAddBookAllCategories;
    Frame f = frame(std::move(job));
    f.form->cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto r = std::dynamic_pointer_cast<clsPrAddBook>(engine->printed.back());
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->printCategoryHead());
    EXPECT_EQ(r->hCategory(), "All");
}

// The job has no rows, which is what an empty selection comes to. The refusal must come before the
// default definition is looked up and before the book is saved, and the frame stays open for
// another try.
TEST_F(AddBookPrintTest, NoRowTickedIsRefusedAndTheBookIsNotSaved)
{
    int saves = 0;
    AddBookPrintJob job;
    job.saveBook = [&] {
        ++saves;
        return true;
    };
    Frame f = frame(std::move(job));
    f.form->cmdOk_Click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Select at least one record  ");
    EXPECT_EQ(answers.last().title, "KALVO DUNET");
    // The message has been checked, so it is cleared here; otherwise TearDown would report it.
    answers.clear();
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_TRUE(engine->defaultsAsked.empty());
    EXPECT_FALSE(*f.print.printed);
    EXPECT_TRUE(f.form->isVisible());
}

TEST_F(AddBookPrintTest, CancelledChooserPrintsNothingAndSavesNothing)
{
    // With no default definition the frame has to ask the chooser, and a 0 from the chooser stands
    // for a cancel.
    engine->defaultUserId = 0;
    engine->chooserUserId = 0;
    int saves = 0;
    AddBookPrintJob job;
    job.rows = {abtRow(11, "Anil", 2)};
    job.saveBook = [&] {
        ++saves;
        return true;
    };
    Frame f = frame(std::move(job));
    f.form->cmdOk_Click();
    // The chooser was asked once, for report 95. As no save followed, the definition must be
    // settled before saveBook is called.
    EXPECT_EQ(engine->chooserAsked, (std::vector<std::int16_t>{95}));
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_TRUE(f.form->isVisible());
}

TEST_F(AddBookPrintTest, ASaveThatFailsStopsThePrint)
{
    AddBookPrintJob job;
    job.rows = {abtRow(11, "Anil", 2)};
    // A false from saveBook ends the print: nothing reaches the engine and the printed flag stays
    // false.
    job.saveBook = [] { return false; };
    Frame f = frame(std::move(job));
    f.form->cmdOk_Click();
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_FALSE(*f.print.printed);
}

// No LabelAcross value is written first, unlike in the label tests below, and its absence is what
// the frame refuses. The refusal comes before the save, and going back to the report switches
// Options off again.
TEST_F(AddBookPrintTest, LabelsWithoutALayoutEverSavedAreRefusedUnsaved)
{
    int saves = 0;
    AddBookPrintJob job;
    job.rows = {abtRow(11, "Anil", 2)};
    job.saveBook = [&] {
        ++saves;
        return true;
    };
    Frame f = frame(std::move(job));
    choose(*f.form, kAddBookPrintLabel);
    EXPECT_TRUE(f.form->button("cmdOptions")->isEnabled());
    f.form->cmdOk_Click();
    EXPECT_EQ(shown(), (Texts{"You Must Set the Label Settings"}));
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(engine->printed.empty());
    choose(*f.form, kAddBookPrintReport);
    EXPECT_FALSE(f.form->button("cmdOptions")->isEnabled());
}

TEST_F(AddBookPrintTest, ADefinitionChosenForTheReportIsNotTakenByTheLabels)
{
    // One saved setting is enough for the labels to count as set up; without it the print would be
    // refused before a definition is looked up.
    letters::labelOptionsIni().PutValue("LabelAcross", "3");
    // The two ids differ on purpose: 4 can only come from the chooser and 2 only from the default
    // lookup, so the id printed with tells which way was taken.
    engine->chooserUserId = 4;
    engine->defaultUserId = 2;
    AddBookPrintJob job;
    job.rows = {abtRow(11, "Anil", 2)};
    Frame f = frame(std::move(job));
    f.form->cmdDefine_Click();
    choose(*f.form, kAddBookPrintLabel);
    f.form->cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    // The labels' own default, looked up, never definition 0 or the report's 4.
    EXPECT_EQ(engine->ids.back().nRptID, 901);
    EXPECT_EQ(engine->ids.back().nRptUserId, 2);
    // The lookup was made once and for the labels' report alone, so the report's chosen definition
    // neither replaced it nor needed a lookup of its own.
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{901}));
    auto labels = std::dynamic_pointer_cast<letters::clsPrMailL>(engine->printed.back());
    ASSERT_TRUE(labels);
    // The 3 is the value put into the options above, so the labels read their layout from there.
    EXPECT_EQ(labels->labelAcross(), 3);
    EXPECT_EQ(labels->repoType(), 6);
}

TEST_F(AddBookPrintTest, LabelsThreeAcrossFromTheBooksRowsInTheGridsOrder)
{
    letters::labelOptionsIni().PutValue("LabelAcross", "3");
    letters::testing::LabelReportFile file;
    // Three labels across, each 250 wide and starting 260 after the one before, which leaves a gap
    // of 10 between neighbours.
    letters::LabelLayout sheet;
    sheet.across = 3;
    sheet.width = 250;
    sheet.hPitch = 260;
    sheet.topMargin = 50;
    sheet.sideMargin = 25;
    letters::writeLabelReport(file.db, sheet, 9, letters::labelSheetPlacement(9));

    AddBookPrintJob job;
    // The names are not in alphabetical order, so labels that were sorted on the way would fail
    // the comparison below.
    const char* names[] = {"Zeba Khan", "Anil Kapoor", "Asha Verma", "Ravi Das", "Mohan Lal"};
    for (int i = 0; i < 5; ++i)
        job.rows.push_back(abtRow(20 + i, names[i], i == 3 ? 99 : 2, std::string("House ") + std::to_string(i + 1)));
    // One label gets a second address line, so the test also sees that a field other than the
    // first is carried over to the labels.
    job.rows[0].Indv_Add2 = "Lal Bagh";
    Frame f = frame(std::move(job));
    choose(*f.form, kAddBookPrintLabel);
    f.form->cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto labels = std::dynamic_pointer_cast<letters::clsPrMailL>(engine->printed.back());
    ASSERT_TRUE(labels);
    labels->oRptID()->nRptUserId = 0;
    const reporttest::PageLines pages = reporttest::printPages(file.layouts, labels);
    ASSERT_EQ(pages.size(), 1u);
    const Texts texts = reporttest::pageTexts(pages);
    Texts printedNames;
    // Keeps just the texts that are one of the five names, in page order, so a single comparison
    // checks both the order and the row left out.
    for (const std::string& t : texts)
        if (std::find(std::begin(names), std::end(names), t) != std::end(names)) printedNames.push_back(t);
    // Ravi Das's category is no longer in the list: four labels, two sheet rows.
    EXPECT_EQ(printedNames, (Texts{"Zeba Khan", "Anil Kapoor", "Asha Verma", "Mohan Lal"}));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Lal Bagh"), texts.end());
    reporttest::expectGoldenPages(KD_DIARY_GOLDEN_DIR, "address_book_labels_three_across", pages);
    // The rows' work table goes with the labels.
    engine->clearPrints();
    // The engine's record and this pointer both share the report. Both are let go before the
    // tables are looked at, because the work table lasts as long as the report does.
    labels.reset();
    // A search that may match only at position 0 is a test for the prefix; no table in the
    // database may still begin with it.
    for (const dao::TableDef& t : gdbPos.tableDefs())
        EXPECT_NE(t.name().rfind(data::kRptWorkTablePrefix, 0), 0u) << t.name();
}

}  // namespace
}  // namespace kd::diary
