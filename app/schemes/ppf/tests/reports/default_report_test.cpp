// PPF default letters and list on their shipped layouts: who gets a letter,
// which accounts and years each shows, the list's order, the filters, and
// the run's own file.

#include "ppf_default_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/rpt_default.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

// Remembers the file of its run, for the test to see it gone afterwards.
class WatchedDefault : public clsPrPPFDefault {
public:
    // Path of the run's work file, kept apart from the report's own record because workFile() is
    // empty again once the run is over. It stays empty if the run never reaches addConditions, so
    // a test asserts that it is filled before trusting that the file is gone.
    std::string seenFile;

protected:
    void addConditions(ui::RptFilter& f) override
    {
        // Taken here because the file already has its name while the conditions are being added.
        // The base's own conditions must still follow, or the filters under test would not apply.
        seenFile = workFile();
        clsPrPPFDefault::addConditions(f);
    }
};

// A page's cells by line (y) and column (x).
std::map<int, std::map<int, std::string>> dfltCells(const std::vector<std::string>& page)
{
    // Ordered maps, so walking the result gives the lines from top to bottom and the cells of a
    // line from left to right, whatever order the page listed them in. Two texts at the same x and
    // y would leave just the later one.
    std::map<int, std::map<int, std::string>> out;
    for (const std::string& line : page) {
        const auto comma = line.find(',');
        const auto blank = line.find(' ');
        // The first comma ends x and the first blank ends y; later ones belong to the text.
        // "720,400 To," becomes out[400][720] = "To,", and an address with two blanks in a row
        // keeps both.
        out[std::stoi(line.substr(blank == std::string::npos ? 0 : comma + 1))][std::stoi(line.substr(0, comma))] =
            blank == std::string::npos ? std::string() : line.substr(blank + 1);
    }
    return out;
}

// Builds the report for a range and turns printed pages back into comparable values by column
// position. The x values in the helpers are those of the shipped layouts, so moving a column there
// means changing them here too.
class PPFDefaultReport : public PPFDefaultReportTest {
protected:
    std::shared_ptr<WatchedDefault> report(PPFDefaultOutput output, const std::string& from = "01/04/2020",
                                           const std::string& upto = "31/03/2024")
    {
        // Both dates are days, not year numbers: the default range runs from the first day of 2020
        // - 2021 to the last day of 2023 - 2024, four financial years. The account and family
        // filters stay as the report's constructor leaves them until a test sets them.
        auto r = std::make_shared<WatchedDefault>();
        r->setOutput(output);
        r->dFromYear = rptDmy(from);
        r->dUptoYear = rptDmy(upto);
        return r;
    }
    // Each letter's detail lines "account|year" (account blank where the
    // letter does not repeat it); letters carry the year at x 8120.
    static std::vector<std::vector<std::string>> letterLines(const kd::reporttest::PageLines& pages)
    {
        // One entry is made per page, also for a page without detail lines, so comparing the
        // result checks the number of letters as well. No pages at all give an empty result, which
        // is how a run that found nothing is recognised.
        std::vector<std::vector<std::string>> out;
        for (const auto& page : pages) {
            std::vector<std::string> lines;
            for (const auto& [y, cells] : dfltCells(page)) {
                const auto year = cells.find(8120);
                // Lines without a cell at x 8120 are address, text or footing; the column's own
                // heading stands at the same x and has to be skipped by its text.
                if (year == cells.end() || year->second == "Year in Default") continue;
                // A missing account cell is kept as an empty string instead of being dropped: the
                // second year of account 1010 comes out as "|2022 - 2023", so a needlessly
                // repeated number would show up as a difference.
                const auto acno = cells.find(3520);
                lines.push_back((acno == cells.end() ? std::string() : acno->second) + "|" + year->second);
            }
            out.push_back(lines);
        }
        return out;
    }
    // The addressee of each letter.
    static std::vector<std::string> addressees(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::string> out;
        for (const auto& page : pages) {
            const auto cells = dfltCells(page);
            for (const auto& [y, row] : cells)
                if (row.count(720) && row.at(720) == "To,") out.push_back(cells.at(y + 260).at(1200));
        }
        return out;
    }
};

TEST_F(PPFDefaultReport, IndividualLettersOneToAPageAccountsApart)
{
    // Group mode confines the run to the open agency. Without it account 1014 of the other agency,
    // in default for 2021 - 2022, would add a letter.
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(PPFDefaultOutput::IndividualLetters));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_default_letters_individual", pages);
    // The namesakes get a letter each; the holder's second account shows its own number.
    EXPECT_EQ(addressees(pages), (std::vector<std::string>{"Anil Kapoor", "Anil Kapoor", "Meera Das", "Ravi Sen"}));
    // Accounts 1010 and 1011 share a letter because they have one holder, while 1015 belongs to
    // the namesake and starts a new page. Grouping by name alone would merge the first two
    // letters.
    EXPECT_EQ(letterLines(pages), (std::vector<std::vector<std::string>>{
                                      {"1010|2021 - 2022", "|2022 - 2023", "1011|2023 - 2024"},
                                      {"1015|2022 - 2023", "|2023 - 2024"},
                                      {"1016|2023 - 2024"},
                                      {"1017|2020 - 2021"},
                                  }));
    // A run that finds entries must finish without any message box.
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(PPFDefaultReport, EveryCopyShowsTheAccountOnItsFirstLine)
{
    gbGroupMode = true;
    auto r = report(PPFDefaultOutput::IndividualLetters);
    // With a single detail line, the last account of copy one equals the first of copy two. If the
    // account remembered for suppressing repeats were carried over, the second copy would read
    // "|2023 - 2024".
    r->nIndvSno = 4;  // one account: each copy starts where the one before ended
    r->oRptPrintParams()->iCopies = 2;
    EXPECT_EQ(letterLines(kd::reporttest::printPages(layouts_, r)),
              (std::vector<std::vector<std::string>>{{"1016|2023 - 2024"}, {"1016|2023 - 2024"}}));
}

TEST_F(PPFDefaultReport, FamilyLettersGoToTheFamilyAndNewGroupHoldersApart)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(PPFDefaultOutput::FamilyLetters));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_default_letters_family", pages);
    // Ravi Sen's letter bears his own name, not a family's, and comes before the families.
    // Accounts 1015 and 1016 have different holders but share the Das letter, so four individual
    // letters become three.
    EXPECT_EQ(addressees(pages), (std::vector<std::string>{"Ravi Sen", "Kapoor Family", "Das Family"}));
    // Each member's first row shows the details again.
    EXPECT_EQ(letterLines(pages), (std::vector<std::vector<std::string>>{
                                      {"1017|2020 - 2021"},
                                      {"1010|2021 - 2022", "|2022 - 2023", "1011|2023 - 2024"},
                                      {"1015|2022 - 2023", "|2023 - 2024", "1016|2023 - 2024"},
                                  }));
    // Page index 2 is the Das letter in the order checked above. The address is looked for at x
    // 1200 on any line, so its height on the page is left to the golden file.
    const auto das = dfltCells(pages.at(2));
    bool familyAddress = false;
    for (const auto& [y, row] : das)
        familyAddress = familyAddress || (row.count(1200) && row.at(1200) == "9 Lake View Agra  282001");
    EXPECT_TRUE(familyAddress);
}

TEST_F(PPFDefaultReport, ListRunsYearByYearOnOnePage)
{
    gbGroupMode = true;
    auto r = report(PPFDefaultOutput::List);
    // Two copies show whether the counts start afresh: if they ran on, the second page would
    // differ from the first.
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_default_list", pages);
    ASSERT_EQ(pages.size(), 2u);  // one page a copy: no break between years
    EXPECT_EQ(pages[0], pages[1]);
    std::vector<std::string> lines;
    // Each kind of line is known by its columns: a year heading by x 2720, an account by a number
    // at x 3520 together with a name at x 720. The footing labels also stand at x 3520 but have no
    // name beside them, so they are told apart by their text.
    for (const auto& [y, row] : dfltCells(pages[0])) {
        if (row.count(2720)) lines.push_back("year " + row.at(2720));
        if (row.count(3520) && row.count(720) && row.at(3520) != "Account No.")
            lines.push_back(row.at(3520) + " " + row.at(720) + " " + row.at(6020));
        if (row.count(3520) && row.at(3520) == "Accounts in default :") lines.push_back("count " + row.at(6020));
        if (row.count(3520) && row.at(3520) == "Total years in default :") lines.push_back("total " + row.at(6020));
    }
    // The total adds up the yearly counts, 1 + 1 + 2 + 3 = 7, and so counts years in default, not
    // accounts: five different accounts are listed, with 1010 and 1015 appearing in two years
    // each.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "year 2020 - 2021", "1017 Ravi Sen 01/04/2020", "count 1",
                         "year 2021 - 2022", "1010 Anil Kapoor 01/04/2020", "count 1",
                         "year 2022 - 2023", "1010 Anil Kapoor 01/04/2020", "1015 Anil Kapoor 01/04/2021", "count 2",
                         "year 2023 - 2024", "1011 Anil Kapoor 10/07/2023", "1015 Anil Kapoor 01/04/2021",
                         "1016 Meera Das 01/04/2022", "count 3", "total 7",
                     }));
}

TEST_F(PPFDefaultReport, FiltersAndRangeDecideTheRows)
{
    struct Case {
        const char* what;
        PPFDefaultOutput output;
        std::int32_t indv, fmly;
        bool group;
        const char* from;
        const char* upto;
        std::vector<std::vector<std::string>> letters;  // none: "No Entry Found"
    };
    using O = PPFDefaultOutput;
    // The cases work in contrasts. From 01/04/2023, an upper date of 31/03/2024 gives three
    // letters but 31/12/2023 gives none, as the financial year is not complete. Holder numbers 1,
    // 0 and -1 leave the rows unrestricted, while 2 narrows them to one holder. The range 2021 -
    // 2022 outside a group adds account 1014 of the other agency.
    const std::vector<Case> cases = {
        {"individual 2", O::IndividualLetters, 2, -1, true, "01/04/2020", "31/03/2024",
         {{"1010|2021 - 2022", "|2022 - 2023", "1011|2023 - 2024"}}},
        {"individual 1 is no filter", O::IndividualLetters, 1, 1, true, "01/04/2023", "31/03/2024",
         {{"1011|2023 - 2024"}, {"1015|2023 - 2024"}, {"1016|2023 - 2024"}}},
        {"0 and -1 are no filter", O::IndividualLetters, 0, -1, true, "01/04/2023", "31/03/2024",
         {{"1011|2023 - 2024"}, {"1015|2023 - 2024"}, {"1016|2023 - 2024"}}},
        {"family 3", O::FamilyLetters, -1, 3, true, "01/04/2020", "31/03/2024",
         {{"1015|2022 - 2023", "|2023 - 2024", "1016|2023 - 2024"}}},
        {"outside a group every agency", O::IndividualLetters, -1, -1, false, "01/04/2021", "31/03/2022",
         {{"1010|2021 - 2022"}, {"1014|2021 - 2022"}}},
        {"the other agency's holder in a group", O::IndividualLetters, 5, -1, true, "01/04/2020", "31/03/2024", {}},
        {"one calendar year covers no financial year", O::IndividualLetters, -1, -1, true, "01/04/2023",
         "31/12/2023", {}},
        {"From past Upto", O::IndividualLetters, -1, -1, true, "01/04/2024", "31/03/2023", {}},
        {"a ledger that stopped stays in default", O::IndividualLetters, -1, -1, true, "01/04/2024", "31/03/2025",
         {{"1015|2024 - 2025"}}},
        {"a year nobody missed", O::List, -1, -1, true, "01/04/2019", "31/03/2020", {}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        // Messages of the case before are dropped so that the counts below speak for this run
        // alone; the OK then answers the box that a run without entries puts up.
        answers.clear();
        answers.ok();
        auto r = report(c.output, c.from, c.upto);
        r->nIndvSno = c.indv;
        r->nFmlySno = c.fmly;
        const auto pages = kd::reporttest::printPages(layouts_, r);
        EXPECT_EQ(letterLines(pages), c.letters) << c.what;
        if (c.letters.empty()) {
            ASSERT_EQ(answers.count(), 1u) << c.what;
            EXPECT_EQ(answers.last().text, "No Entry Found");
            EXPECT_EQ(answers.last().title, "VELTRA");
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.what;
        }
        // The run's file goes with the run, found or not.
        ASSERT_FALSE(r->seenFile.empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(r->seenFile)) << c.what;
        // The report object is still alive here, so the file was removed at the end of the run and
        // did not wait for the destructor.
        EXPECT_EQ(r->workFile(), "") << c.what;
    }
}

// The list with set-2 fields that are not printable of their own: they print
// while set 2 is on, which each row move switches on and each group's end off.
const char* const kDfltSetTwoLayout = R"(
@identity Rpt_ID=1211 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Default list, set 2
Rpt_Short = DFLTSET2
Printer_Code = 1
PaperSize_Code = 9
Rpt_Details = 1
System_Created = True
RPT_LANGUAGE = ENGLISH

[RptGroups]
Grp_SrNo = 1
Grp_ID = 1
Grp_Name = Financial Year
Grp_Before = 2
Grp_After = 3

@table RptSections
Sec_ID | Sec_Name  | Sec_Len | Sec_Spaces | Section_BackColor | Section_Squeese
1      | Details   | 200     | 0          | -1                | True
2      | Year head | 200     | 0          | -1                | True
3      | Year end  | 200     | 0          | -1                | True

@table RptFields
Sec_ID | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text  | Fld_Printable | Fld_SetMask | Fld_VertAlign | Fld_HorzAlign | Font_Name       | Font_Size | Back_Color
2      | rptTEXT  | 0        | 0        | 1000     | 200      | Head      | True          | 0           | 1             | 0             | Times New Roman | 10        | -1
2      | rptUDF   | 1000     | 0        | 2000     | 200      | DEFAULTYR | False         | 2           | 1             | 0             | Times New Roman | 10        | -1
1      | rptUDF   | 0        | 0        | 1000     | 200      | ACNO      | True          | 0           | 1             | 0             | Times New Roman | 10        | -1
1      | rptUDF   | 1000     | 0        | 2000     | 200      | FINYR     | False         | 2           | 1             | 0             | Times New Roman | 10        | -1
3      | rptTEXT  | 0        | 0        | 1000     | 200      | End       | True          | 0           | 1             | 0             | Times New Roman | 10        | -1
3      | rptUDF   | 1000     | 0        | 1000     | 200      | GRPCOUNT  | False         | 2           | 1             | 0             | Times New Roman | 10        | -1
)";

TEST_F(PPFDefaultReport, SetTwoIsOffFromAGroupsEndUntilTheNextMoveTheLastIncluded)
{
    // Account 1014 of the other agency also defaulted in 2021 - 2022; group mode keeps it out,
    // leaving one row per year so that every switch of set 2 falls on a known line.
    gbGroupMode = true;
    kd::reporttest::ReportLayouts setTwo(std::vector<std::string>{kDfltSetTwoLayout});
    // Two years of one account each: 1017 in 2020 - 2021, 1010 in 2021 - 2022.
    std::vector<std::string> texts;
    for (const auto& page : kd::reporttest::printPages(setTwo, report(PPFDefaultOutput::List, "01/04/2020", "31/03/2022")))
        for (const auto& [y, cells] : dfltCells(page)) {
            std::string line;
            // The cells of a line are joined from left to right, so a set-2 field that did not
            // print simply leaves its part out: "End|1" with the count, "End" without it.
            for (const auto& [x, text] : cells) line += (line.empty() ? "" : "|") + text;
            texts.push_back(line);
        }
    // The move to 1010 comes before the first year's end is printed, so "End|1" still has its
    // count. That end then switches set 2 off, and the next heading and account print bare: "Head"
    // and "1010". The move past the last row switches it on again in time for the closing count.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Head|2020 - 2021", "1017|2020-2021", "End|1",
                         // after the first year's end, up to the next move
                         "Head", "1010",
                         // the move past the last row switches it on again
                         "End|1",
                     }));
}

TEST(PPFDefaultRangeText, OneLabelForOneDateElseBothWhole)
{
    struct Case {
        const char* from;
        const char* upto;
        const char* text;
    };
    // A single label depends on equal dates, not on equal years: 01/04/2011 to 31/03/2012 lies
    // within one financial year and still names it twice. The year turns on 1 April, so 01/03/2011
    // belongs to 2010 - 2011.
    const Case cases[] = {
        {"01/04/2011", "01/04/2011", " Financial Year : 2011 - 2012"},
        {"01/04/2005", "31/03/2012", " From Fin.Year : 2005 - 2006 To Fin.Year : 2011 - 2012"},
        {"01/04/2011", "31/03/2012", " From Fin.Year : 2011 - 2012 To Fin.Year : 2011 - 2012"},
        {"01/04/2009", "01/03/2011", " From Fin.Year : 2009 - 2010 To Fin.Year : 2010 - 2011"},
    };
    for (const Case& c : cases) EXPECT_EQ(PPFDefaultRangeText(rptDmy(c.from), rptDmy(c.upto)), c.text) << c.from;
}

TEST_F(PPFDefaultReport, EachKindPrintsToPdf)
{
    gbGroupMode = true;
    struct Case {
        PPFDefaultOutput output;
        const char* name;
        int pages;
    };
    // The page counts follow from the default range in one copy: four holders make four letters,
    // and the list takes a single page for its four years.
    for (const Case& c : {Case{PPFDefaultOutput::IndividualLetters, "ppf_default_letter_1212", 4},
                          Case{PPFDefaultOutput::List, "ppf_default_list_1211", 1}}) {
        const std::string pdf = kd::reporttest::printToPdf(layouts_, report(c.output), layouts_.folder(), c.name);
        // Stops here when no file was made, since there would be nothing to count pages in.
        ASSERT_FALSE(pdf.empty()) << c.name;
        EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), c.pages) << c.name;
    }
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
