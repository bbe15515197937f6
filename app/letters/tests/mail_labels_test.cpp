// The mailing-label class: rows packed a sheet row at a time into a work
// table of the run, each line's values handed out left to right, the kind
// of rows (individuals' or families') as the caller says, its own queries,
// its refusals, and a printed sheet.
#include "agency_fixture.h"
#include "label_report_file.h"

#include <letters/frm_pr_mail_options.h>
#include <letters/label_layout.h>
#include <letters/pr_mail_l.h>

#include <kd/data/agency_file.h>
#include <kd/data/databases.h>
#include <kd/data/work_tables.h>

#include <reporttest/golden_pages.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace kd::letters {
namespace {

using Texts = std::vector<std::string>;

std::string mlText(const dao::Variant& v) { return v.isNull() ? "<null>" : v.toString(); }

class MailLabels : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (11, 5, 'Jaipur')");
    }
    void TearDown() override
    {
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    static void client(int sno, const std::string& name, int city = 0, const std::string& expir = "")
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_PostN, Indv_Add1, Indv_Add2, "
                         "Indv_City, Indv_Expir) VALUES (?, ?, ?, '', ?, ?, ?, ?)",
                         dao::opt::FailOnError,
                         {sno, name, name, name + " House", "Ward " + std::to_string(sno), city,
                          expir.empty() ? dao::Variant(dao::Null) : dao::Variant(expir)});
    }
    static void family(int sno, const std::string& name, int city)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_Add1, Fmly_City) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, name + " Niwas", city});
    }
    static dao::Recordset rowsOf(const std::string& sql)
    {
        return gdbAgent.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    }
    // Seven clients, "Client 1" (serial 11) to "Client 7" (17).
    // The label report written for `sheet` on A4, over the clients after 10.
    static std::shared_ptr<clsPrMailL> labelsOnA4(testing::LabelReportFile& file, const LabelLayout& sheet)
    {
        writeLabelReport(file.db, sheet, 9, labelSheetPlacement(9));
        auto r = std::make_shared<clsPrMailL>();
        r->GetSource(rowsOf("SELECT * FROM INDIVIDUAL WHERE Indv_Sno > 10 ORDER BY Indv_Sno"), MailRowKind::Individual);
        r->GetLabelAcross(static_cast<std::uint8_t>(sheet.across));
        return r;
    }
    static void sevenClients()
    {
        for (int i = 1; i <= 7; ++i) client(10 + i, "Client " + std::to_string(i), i == 1 ? 5 : 0);
    }
    static Texts workTables()
    {
        Texts out;
        for (const dao::TableDef& t : gdbPos.tableDefs())
            if (t.name().rfind(data::kRptWorkTablePrefix, 0) == 0) out.push_back(t.name());
        return out;
    }
    // The names of each work row, positions separated by " / ".
    static Texts packedNames(clsPrMailL& r)
    {
        Texts out;
        dao::Recordset rs = gdbPos.openRecordset("SELECT * FROM " + dao::bracketName(r.workTable()) + " ORDER BY Seq",
                                                 dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            std::string line;
            for (int p = 1; p <= r.labelAcross(); ++p)
                line += (p > 1 ? " / " : "") + mlText(rs.value(mailWorkColumn(r.rowKind(), 0, p)));
            out.push_back(line);
        }
        rs.close();
        return out;
    }
    // Load and the rows opened, as the engine starts a run.
    static bool start(clsPrMailL& r)
    {
        if (!r.Load()) return false;
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        return true;
    }
    Texts shown()
    {
        Texts out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        answers.clear();
        return out;
    }
};

TEST_F(MailLabels, SevenRowsThreeAcrossFillThreeSheetRows)
{
    sevenClients();
    clsPrMailL r;
    r.GetSource(rowsOf("SELECT * FROM INDIVIDUAL WHERE Indv_Sno > 10 ORDER BY Indv_Sno"), MailRowKind::Individual);
    r.GetLabelAcross(3);
    ASSERT_TRUE(start(r));
    EXPECT_EQ(packedNames(r), (Texts{"Client 1 / Client 2 / Client 3", "Client 4 / Client 5 / Client 6",
                                     "Client 7 / <null> / <null>"}));

    std::int32_t serial = 0;
    r.MoveFirst(serial);
    EXPECT_EQ(mlText(r.GetFldValue("CITY")), "Jaipur");
    r.MoveNext(serial);
    r.MoveNext(serial);
    // The last row's empty places: name and address Null, the city one blank.
    Texts third;
    for (int i = 0; i < 3; ++i) third.push_back(mlText(r.GetFldValue("INDVNAME")));
    for (int i = 0; i < 3; ++i) third.push_back(mlText(r.GetFldValue("ADD1")));
    for (int i = 0; i < 3; ++i) third.push_back(mlText(r.GetFldValue("CITY")));
    EXPECT_EQ(third, (Texts{"Client 7", "<null>", "<null>", "Client 7 House", "<null>", "<null>", " ", " ", " "}));
    r.Unload(false);
}

TEST_F(MailLabels, EachLineHandsOutThePositionsInTurnAndARowStartsAgainAtTheLeft)
{
    client(11, "Anand");
    client(12, "Bala");
    client(13, "Chitra");
    clsPrMailL r;
    r.GetSource(rowsOf("SELECT * FROM INDIVIDUAL WHERE Indv_Sno > 10 ORDER BY Indv_Sno"), MailRowKind::Individual);
    r.GetLabelAcross(2);
    ASSERT_TRUE(start(r));
    std::int32_t serial = 0;
    r.MoveFirst(serial);
    Texts asked;
    asked.push_back(mlText(r.GetFldValue("INDVNAME")));
    asked.push_back(mlText(r.GetFldValue("ADD2")));  // its own counter: position 1
    asked.push_back(mlText(r.GetFldValue("IndvName")));
    asked.push_back(mlText(r.GetFldValue("indvname")));  // any case; past the last position: the first again
    r.MoveNext(serial);
    asked.push_back(mlText(r.GetFldValue("INDVNAME")));
    EXPECT_EQ(asked, (Texts{"Anand", "Ward 11", "Bala", "Anand", "Chitra"}));
    // Blanks round it: no such name, and nothing answers it, as SOMETHING.
    EXPECT_TRUE(r.GetFldValue(" IndvName ").isEmpty());
    EXPECT_TRUE(r.GetFldValue("SOMETHING").isEmpty());
}

TEST_F(MailLabels, TheCallerSaysWhoseColumnsItsRowsCarry)
{
    family(7, "Kapoor", 5);
    family(8, "Mehta", 0);
    client(11, "Anand", 5);
    clsPrMailL r;
    r.GetLabelAcross(2);
    // The letters form family-wise: family rows.
    r.GetSource(rowsOf("SELECT * FROM FAMILY WHERE Fmly_Sno IN (7, 8) ORDER BY Fmly_Sno"), MailRowKind::Family);
    ASSERT_TRUE(start(r));
    std::int32_t serial = 0;
    r.MoveFirst(serial);
    Texts families = {mlText(r.GetFldValue("INDVNAME")), mlText(r.GetFldValue("INDVNAME")),
                      mlText(r.GetFldValue("ADD1")), mlText(r.GetFldValue("CITY")), mlText(r.GetFldValue("CITY"))};
    EXPECT_EQ(families, (Texts{"Kapoor", "Mehta", "Kapoor Niwas", "Jaipur", " "}));
    r.Unload(false);

    // The next run on the same object, individuals' rows (the address book,
    // or the letters form with its switch off): their own columns.
    r.GetSource(rowsOf("SELECT * FROM INDIVIDUAL WHERE Indv_Sno = 11"), MailRowKind::Individual);
    ASSERT_TRUE(start(r));
    r.MoveFirst(serial);
    EXPECT_EQ(mlText(r.GetFldValue("INDVNAME")), "Anand");
    EXPECT_EQ(mlText(r.GetFldValue("CITY")), "Jaipur");
}

TEST_F(MailLabels, ALineTheRowsLackOrAnUnknownCityPrintsBlank)
{
    client(11, "Anand", 99);  // no such city
    clsPrMailL r;
    r.GetLabelAcross(1);
    r.GetSource(rowsOf("SELECT Indv_Name, Indv_Add1 FROM INDIVIDUAL WHERE Indv_Sno = 11"), MailRowKind::Individual);
    ASSERT_TRUE(start(r));
    std::int32_t serial = 0;
    r.MoveFirst(serial);
    EXPECT_EQ(mlText(r.GetFldValue("ADD1")), "Anand House");
    EXPECT_EQ(mlText(r.GetFldValue("ADD2")), "<null>");
    EXPECT_EQ(mlText(r.GetFldValue("CITY")), " ");
    r.Unload(false);

    r.GetSource(rowsOf("SELECT * FROM INDIVIDUAL WHERE Indv_Sno = 11"), MailRowKind::Individual);
    ASSERT_TRUE(start(r));
    r.MoveFirst(serial);
    EXPECT_EQ(mlText(r.GetFldValue("CITY")), " ");
}

TEST_F(MailLabels, NoOptionOrNoRowsIsSaidAndMakesNoWorkTable)
{
    clsPrMailL none;
    EXPECT_FALSE(none.Load());
    EXPECT_EQ(shown(), (Texts{"Report option is not set"}));

    clsPrMailL empty;
    empty.GetSource(rowsOf("SELECT * FROM INDIVIDUAL WHERE Indv_Sno = 404"), MailRowKind::Individual);
    EXPECT_FALSE(empty.Load());
    EXPECT_EQ(shown(), (Texts{"Record not found"}));

    client(11, "Anand");
    clsPrMailL wide;
    wide.GetSource(rowsOf("SELECT * FROM INDIVIDUAL"), MailRowKind::Individual);
    wide.GetLabelAcross(11);
    EXPECT_FALSE(wide.Load());
    EXPECT_EQ(shown(), (Texts{"Labels Across must be from 1 to 10"}));
    EXPECT_TRUE(workTables().empty());
}

TEST_F(MailLabels, RowsThatCannotBePackedAreSaidAndNothingPrints)
{
    client(11, "Anand");
    clsPrMailL r;
    // A city longer than its work column.
    r.GetSource(rowsOf("SELECT Indv_Name, 'A city name far too long for a label' AS Indv_City FROM INDIVIDUAL "
                       "WHERE Indv_Sno = 11"),
                MailRowKind::Individual);
    EXPECT_FALSE(r.Load());
    const Texts said = shown();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("The labels could not be made.", 0), 0u) << said[0];
    EXPECT_EQ(r.workTable(), "");
}

TEST_F(MailLabels, EachRunHasItsOwnWorkTableAndNoneOutlivesItsObject)
{
    client(11, "Anand");
    {
        clsPrMailL a, b;
        for (clsPrMailL* r : {&a, &b}) {
            r->GetSource(rowsOf("SELECT * FROM INDIVIDUAL"), MailRowKind::Individual);
            ASSERT_TRUE(r->Load());
        }
        EXPECT_NE(a.workTable(), b.workTable());
        EXPECT_EQ(workTables().size(), 2u);
        const std::string first = a.workTable();
        a.GetSource(rowsOf("SELECT * FROM INDIVIDUAL"), MailRowKind::Individual);
        ASSERT_TRUE(a.Load());
        EXPECT_NE(a.workTable(), first);
        EXPECT_EQ(workTables().size(), 2u);  // the run before went with the new one
    }
    EXPECT_TRUE(workTables().empty());
    // The files of the data folder: no label file was made beside them.
    for (const auto& entry : std::filesystem::directory_iterator(gsDataFolder))
        EXPECT_EQ(entry.path().extension().string() == ".tmp", false) << entry.path();
}

TEST_F(MailLabels, ChosenIndividualsLeaveOutTheDeadInNameOrder)
{
    client(12, "Zeta");
    client(13, "Beta");
    client(15, "Alpha");
    client(16, "Gone", 0, "D");
    clsPrMailL r;
    r.GetIndvSno("12, 15,16");
    r.GetLabelAcross(1);
    EXPECT_EQ(r.repoType(), 5);
    ASSERT_TRUE(r.Load());
    EXPECT_EQ(packedNames(r), (Texts{"Alpha", "Zeta"}));
}

TEST_F(MailLabels, AllFamiliesTurnTheIndividualFiltersOff)
{
    family(7, "Mehta", 0);
    family(8, "Kapoor", 0);
    family(1, "Self", 0);  // the agency's own family
    clsPrMailL r;
    r.GetRepoType(1);
    r.GetIndvOrFmly(false);
    r.GetCategory(true);
    r.GetCateCode(3);
    r.GetReligion(true);
    r.GetReliCode(2);
    r.GetLabelAcross(2);
    ASSERT_TRUE(r.Load());
    EXPECT_FALSE(r.categoryOn());
    EXPECT_FALSE(r.religionOn());
    EXPECT_EQ(r.rowKind(), MailRowKind::Family);
    EXPECT_EQ(packedNames(r), (Texts{"Kapoor / Mehta"}));
}

TEST_F(MailLabels, BirthdaysAcrossTheYearsEndAreBothEndsOfTheRange)
{
    for (auto [sno, name, mmdd] : {std::tuple{11, "Dec", "1228"}, std::tuple{12, "Jan", "0103"},
                                   std::tuple{13, "June", "0615"}}) {
        client(sno, name);
        gdbAgent.execute("UPDATE INDIVIDUAL SET IndvDobAc_MmDd = ? WHERE Indv_Sno = ?", dao::opt::FailOnError,
                         {std::string(mmdd), sno});
    }
    clsPrMailL r;
    r.GetRepoType(2);
    r.GetStartDay("20");
    r.GetStartMonth("12");
    r.GetEndDay("5");
    r.GetEndMonth("1");
    r.GetLabelAcross(3);
    ASSERT_TRUE(r.Load());
    const Texts names = packedNames(r);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0] == "Dec / Jan / <null>" || names[0] == "Jan / Dec / <null>") << names[0];
}

TEST_F(MailLabels, ChildrensBirthdaysAndAnniversariesKeepToTheirRangeAndFilters)
{
    client(11, "Anand");
    client(12, "Bala");
    client(13, "Chitra");
    gdbAgent.execute("UPDATE INDIVIDUAL SET IndvDoM_MmDd = '0310', Indv_Rlgn = 2, Indv_Catg3 = 7 WHERE Indv_Sno = 11");
    gdbAgent.execute("UPDATE INDIVIDUAL SET IndvDoM_MmDd = '0312', Indv_Rlgn = 1, Indv_Catg1 = 7 WHERE Indv_Sno = 12");
    gdbAgent.execute("UPDATE INDIVIDUAL SET IndvDoM_MmDd = '0320', Indv_Rlgn = 2 WHERE Indv_Sno = 13");
    for (auto [indv, child, alive, mmdd] : {std::tuple{11, 1, true, "0305"}, std::tuple{12, 1, false, "0306"},
                                           std::tuple{13, 1, true, "0901"}})
        gdbAgent.execute("INSERT INTO CHILD_DBF (Indv_Sno, Child_Sno, Child_Name, Child_ALive, ChildDob_MmDd) "
                         "VALUES (?, ?, 'Child', ?, ?)",
                         dao::opt::FailOnError, {indv, child, alive, std::string(mmdd)});
    auto run = [&](int option, auto filters) {
        clsPrMailL r;
        r.GetRepoType(option);
        r.GetStartDay("1");
        r.GetStartMonth("3");
        r.GetEndDay("15");
        r.GetEndMonth("3");
        r.GetLabelAcross(1);
        filters(r);
        Texts names;
        if (r.Load()) names = packedNames(r);
        return names;
    };
    auto none = [](clsPrMailL&) {};
    // The living children born 1 to 15 March: Anand's; Bala's child is no more.
    EXPECT_EQ(run(3, none), (Texts{"Anand"}));
    // Married 1 to 15 March: Anand and Bala; of religion 2 only Anand; of category 7 both.
    Texts married = run(4, none);
    std::sort(married.begin(), married.end());
    EXPECT_EQ(married, (Texts{"Anand", "Bala"}));
    EXPECT_EQ(run(4, [](clsPrMailL& r) { r.GetReligion(true); r.GetReliCode(2); }), (Texts{"Anand"}));
    Texts ofCategory = run(4, [](clsPrMailL& r) { r.GetCategory(true); r.GetCateCode(7); });
    std::sort(ofCategory.begin(), ofCategory.end());
    EXPECT_EQ(ofCategory, (Texts{"Anand", "Bala"}));
    EXPECT_TRUE(answers.messages().empty());
}

// A printed sheet: the layout the dialog writes for three across, seven clients.
TEST_F(MailLabels, ASheetOfThreeAcrossPrintsEachClientInItsPlace)
{
    sevenClients();
    testing::LabelReportFile file;
    const LabelLayout sheet{.width = 250, .hPitch = 260, .topMargin = 50, .sideMargin = 25, .across = 3};
    auto r = labelsOnA4(file, sheet);
    const reporttest::PageLines pages = reporttest::printPages(file.layouts, r);
    ASSERT_EQ(pages.size(), 1u);
    const Texts texts = reporttest::pageTexts(pages);
    // Row by row, each line left to right.
    const Texts names = [&] {
        Texts out;
        for (const std::string& t : texts)
            if (t.rfind("Client ", 0) == 0 && t.find("House") == std::string::npos) out.push_back(t);
        return out;
    }();
    EXPECT_EQ(names, (Texts{"Client 1", "Client 2", "Client 3", "Client 4", "Client 5", "Client 6", "Client 7"}));
    reporttest::expectGoldenPages(KD_LETTERS_GOLDEN_DIR, "mail_labels_three_across", pages);
}

// A sheet printed to PDF puts each label where the options say, measured
// from the sheet's own corner: A4, two across, 3.80 x 1.40 in labels at
// 4.00 x 1.50 in, top margin 0.60 in, side margin 0.20 in (inside the
// printable quarter inch). Label 1's name at 14.4 pt across (0.20 in) and
// 43.2 + 16.13 pt down (the top margin and 16 % of 1.40 in); label 2 four
// inches on, 302.4 pt; the sixth client two rows, 216 pt, further down.
// Seven rows fit (0.60 + 7 x 1.50 = 11.10 of A4's 11.69 in): fourteen
// labels a sheet, the seventh row 648 pt below the first, the fifteenth
// client at the top of the second sheet.
TEST_F(MailLabels, APrintedSheetPutsTheLabelsWhereTheOptionsSay)
{
    for (int i = 1; i <= 15; ++i) client(10 + i, "Client" + std::to_string(i));
    testing::LabelReportFile file;
    const LabelLayout sheet{
        .width = 380, .height = 140, .hPitch = 400, .vPitch = 150, .topMargin = 60, .sideMargin = 20, .across = 2};
    auto r = labelsOnA4(file, sheet);
    const std::string pdf = reporttest::printToPdf(file.layouts, r, file.layouts.folder(), "mail_labels_sheet");
    const std::vector<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
    if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
    struct Want {
        std::string name;
        int page;
        double x, y;
    };
    const Want wanted[] = {{"Client1", 1, 14.4, 59.33},   {"Client2", 1, 302.4, 59.33},
                           {"Client5", 1, 14.4, 275.33},  {"Client6", 1, 302.4, 275.33},
                           {"Client13", 1, 14.4, 707.33}, {"Client14", 1, 302.4, 707.33},
                           {"Client15", 2, 14.4, 59.33}};
    EXPECT_EQ(reporttest::pdfPageCount(pdf), 2);
    for (const Want& w : wanted) {
        SCOPED_TRACE(w.name);
        const auto at = std::find_if(words.begin(), words.end(), [&](const auto& word) { return word.text == w.name; });
        ASSERT_NE(at, words.end());
        EXPECT_EQ(at->page, w.page);
        EXPECT_NEAR(at->xMin, w.x, 0.6);
        EXPECT_NEAR(at->yMin, w.y, 1.0);
    }
}

// The shipped layout as it stands: one label across.
TEST_F(MailLabels, TheShippedLayoutPrintsOneLabelARow)
{
    client(11, "Anand", 5);
    client(12, "Bala");
    reporttest::ReportLayouts layouts;
    auto r = std::make_shared<clsPrMailL>();
    r->GetSource(rowsOf("SELECT * FROM INDIVIDUAL WHERE Indv_Sno > 10 ORDER BY Indv_Sno"), MailRowKind::Individual);
    r->GetLabelAcross(1);
    const reporttest::PageLines pages = reporttest::printPages(layouts, r);
    reporttest::expectGoldenPages(KD_LETTERS_GOLDEN_DIR, "mail_labels_shipped", pages);
}

}  // namespace
}  // namespace kd::letters
