// The commission report on its shipped layout (1473), and its form opened
// from the Reports menu: the period, the schemes and the choices driven as
// the user would, Ok printing to the preview or saying why not.
#include "comm_report_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <commission/comm_report_form.h>
#include <commission/rpt_comm_report.h>
#include <commission/services.h>

#include <kd/data/work_tables.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <quillon/rpt_convert.h>
#include <quillon/rpt_enums.h>
#include <reporttest/golden_pages.h>
#include <testsupport/qtapp.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QImage>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::commission {
namespace {

using Lines = std::vector<std::string>;
using S = CommRptScheme;
namespace cr = commrpt;

// Runs each test against a form and a report built on the same small set of accounts. SetUp fills
// the scheme files and points the form's services at a recording engine. Tests then either build a
// report directly with aprilReport() and print it through ReportLayouts, or open the form with
// openFromMenu(), drive it with set() and ok(), and read what reached the engine. Messages gather
// in answers until told() takes them.
class CommReportPrint : public testing::CommReportFiles {
protected:
    // Holds today at 15/02/2011, which fixes the dates the form opens with: the month shown is
    // February 2011 and the range begins on 01/04/2010. As the first member it is built before the
    // others and destroyed after them.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2011, 2, 15, 10, 0, 0)};
    // Gathers the messages raised during a test; one still here at TearDown fails the test.
    widgets::ScriptedAnswers answers;
    // Shared with the form's services, so a test can read printed, ids and params after the form
    // has handed its report over.
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    // Turns null by itself when the form is deleted elsewhere, so neither TearDown nor a test that
    // deletes the form early can delete it twice.
    QPointer<ui::frmRptParams> form;

    void SetUp() override
    {
        CommReportFiles::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // inserts below would run against files that were not made.
        if (HasFatalFailure()) return;
        kd::test::ensureApp();
        const std::string root = dir_.path().toStdString();
        // Captures root by value because the hook outlives this function; a reference would dangle
        // by the time a form asks for its options file. Keeping the file in the test's own folder
        // stops choices passing from one test to another.
        ui::rptParamHooks().optionsFile = [root] { return root + "/Reports.INI"; };
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        shippedCommission();
        business();
        testing::receiveAboveThresholdEveryYear(gdbPos);
    }
    void TearDown() override
    {
        // The form goes first, while the services and hooks it was opened with are still in place.
        if (form) delete form.data();
        ui::rptParamServices().clear();
        // The hooks are global: left set, they would send the next test to a folder that belonged
        // to this one.
        ui::rptParamHooks() = ui::RptParamHooks{};
        // An unexpected message thus fails a test that never asked about messages. A test that
        // expects one must take it with told().
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        CommReportFiles::TearDown();
    }

    // April and May 2010: RD, PPF, TD and NSC business; a TD of an unknown branch.
    static void business()
    {
        // The figures after the account number are agent 4 and branch 37; reports are collected
        // for agent 4.
        rdAccount(1, 4, 37, "C-7", "1001", "15/05/2010");
        rdTran(1, 1, "01/04/2010", "500", 1);
        rdTran(1, 2, "30/04/2010", "500", 1);
        // Kind 2 is no deposit, so this 2,000 must stay out of the totals: April's RD business is
        // 500 + 500 = 1,000.
        rdTran(1, 3, "20/04/2010", "2000", 2);
        // Falls outside April, so it shows only in reports over a range.
        rdTran(1, 4, "03/05/2010", "500", 1);
        ppfAccount(1, 4, 37, "F-3", "05/04/2010", "1000");
        ppfTran(1, 1, "05/04/2010", "1000", 1);
        account("FD_Main", "FD_Amt", 4, 37, "T-1", "R-21", "12/04/2010", "12/04/2010", "10000");
        // Branch 99 is the unknown one; the row must still be listed and summed, giving FD 10,000
        // + 5,000 = 15,000.
        account("FD_Main", "FD_Amt", 4, 99, "T-2", "R-22", "13/04/2010", "13/04/2010", "5000");
        // A May certificate: April reports tick NSC but have no NSC section, while the range test
        // that ticks only NSC finds this row.
        certificate(2, 4, 37, "N-5", "08/05/2010", "5000");
    }
    // The items a report prints from, made by hand so that the layout can be tested without the
    // form. The option is 1 for Detail, 2 for Scheme Wise and 3 for Summary; the three flags
    // choose the deposit, commission and tax columns.
    static dao::QueryParams values(std::int32_t option, bool depo = true, bool comm = true, bool tds = true)
    {
        return {{"ReportOf", std::string("Report Of Month April-2010")},
                {"option", option},
                {"bCommission", comm},
                {"bTDS", tds},
                {"bDepo", depo},
                {"Validity", std::string(" |RD-Upto(31/03/2013)-Certificate(R-9)| ")},
                {"AgentName", std::string("Verma Savings Agency")},
                {"Add1", std::string("12 Station Road")},
                {"Add2", std::string("Pune")},
                {"Add3", std::string()},
                {"Add4", std::string()}};
    }
    // Collects April 2010 for agent 4 with every scheme ticked, which gives five rows: one PPF,
    // two RD and two FD. The rows are read here, so gdbPos must be open when this is called.
    static std::shared_ptr<clsPrCommissionRpt> aprilReport(std::int32_t option, bool depo = true, bool comm = true,
                                                           bool tds = true)
    {
        CommRptSchemes s{};
        s.fill(true);
        return std::make_shared<clsPrCommissionRpt>(
            CollectCommRptRows(gdbPos, gdbCommon, 4, CommRptPeriod::ofMonth(dmy("01/04/2010")), s),
            values(option, depo, comm, tds));
    }
    static Lines texts(const kd::reporttest::PageLines& pages) { return kd::reporttest::pageTexts(pages); }
    // Compares whole cells, so looking for "Total" does not match "Grand Total" and "5" does not
    // match "15,000.00".
    static bool has(const Lines& t, const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); }
    static Lines pagesOf(const quillon::RptIPrintPtr& report)
    {
        kd::reporttest::ReportLayouts layouts;
        return texts(kd::reporttest::printPages(layouts, report));
    }
    // Counts the tables of the scheme file whose names begin with the work table prefix, to show
    // when a report's table exists and when it has gone.
    static int workTables()
    {
        int n = 0;
        for (const dao::TableDef& t : gdbPos.tableDefs())
            if (t.name().rfind(data::kRptWorkTablePrefix, 0) == 0) ++n;
        return n;
    }

    // Opens the form by the path a user takes, from menu entry to registered form, then finds it
    // among the application's windows and keeps it in form. With several matching windows the last
    // one found wins, so a test that opens twice deletes the first form before the second call.
    ui::frmRptParams& openFromMenu()
    {
        registerForms();
        const shell::MenuEntry* e = shell::findMenuEntry("MnuCommReport");
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_NE(e, nullptr);
        if (e) {
            EXPECT_EQ(e->parent, "mnuReportsNRP");
            EXPECT_TRUE(shell::openForm(e->target, e->call));
        }
        // Lets the events queued by the opening run before the windows are searched.
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ui::frmRptParams*>(w); f && f->desc().formName == "FrmPrCommissionRpt")
                form = f;
        // The test has already failed here, but the caller still needs a live form to refer to, so
        // one is built directly instead of dereferencing null.
        if (!form) {
            form = new ui::frmRptParams(commReportFormDesc(), [](ui::RptRequest& r) { startCommReport(r); }, engine);
            ADD_FAILURE() << "the menu entry opened no commission report";
        }
        form->show();
        QApplication::processEvents();
        return *form;
    }
    void set(const char* name, dao::Variant v) { form->setParamValue(name, std::move(v)); }
    void ok()
    {
        form->cmdOk->click();
        QApplication::processEvents();
    }
    // Hands over the messages so far and clears them, so the next call reports only what came
    // after, and TearDown does not count them as unread.
    std::vector<std::string> told()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        answers.clear();
        return out;
    }
};

TEST_F(CommReportPrint, TheAppointmentsOfEveryTickedSchemeStandClearOfThePeriod)
{
    // Six schemes' appointments, as an agency with every agency fills them in.
    dao::QueryParams v = values(1);
    // Six entries make the line far longer than the single appointment in values(), which is what
    // could push it into the period's text.
    std::string validity;
    for (const char* s : {"KVP", "RD", "PPF", "NSC", "FD", "MIS"})
        validity += std::string(" |") + s + "-Upto(31/03/2027)-Certificate(SAS/PUNE/2019/00417)| ";
    v["Validity"] = validity;
    CommRptSchemes schemes{};
    schemes.fill(true);
    auto report = std::make_shared<clsPrCommissionRpt>(
        CollectCommRptRows(gdbPos, gdbCommon, 4, CommRptPeriod::ofMonth(dmy("01/04/2010")), schemes), v);
    kd::reporttest::ReportLayouts layouts;
    const kd::reporttest::PreviewRun run = kd::reporttest::printToPreview(layouts, report);
    // The long line must not push the report on to a second page either.
    EXPECT_EQ(run.pages, 1);
    EXPECT_EQ(run.overlap, "");
}

TEST_F(CommReportPrint, GoldenDetailReportWithSchemeTotalsAndTheGrandTotal)
{
    auto report = aprilReport(1);
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, report);
    // The stored pages guard the whole layout; the checks after this name the figures that matter,
    // so a failure says more than that a page differs.
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "comm_report_detail", pages);
    const Lines t = texts(pages);
    EXPECT_TRUE(has(t, "Commission Report"));
    EXPECT_TRUE(has(t, "Report Of Month April-2010"));
    // The page recorder keeps a cell's text after its last '|': the item is checked as it is handed over.
    EXPECT_EQ(report->Token("VALIDITY").toString(), " |RD-Upto(31/03/2013)-Certificate(R-9)| ");
    EXPECT_TRUE(has(t, "Verma Savings Agency"));
    // The RD footer: its own two deposits, not the report's running sum.
    EXPECT_TRUE(has(t, "1,000.00"));
    // RD commission at 4 %: 20 on each deposit of 500.
    EXPECT_TRUE(has(t, "40.00"));
    // Grand total: 1,000 + 1,000 + 10,000 + 5,000 deposits.
    EXPECT_TRUE(has(t, "17,000.00"));
    // Commission of all schemes: PPF 10, RD 40 and FD 100 + 50.
    EXPECT_TRUE(has(t, "200.00"));
    // Tax at 10 % of that commission: 1 + 4 + 15.
    EXPECT_TRUE(has(t, "20.00"));
    EXPECT_TRUE(has(t, "15/05/2010")) << "an RD row's next due date";
    EXPECT_EQ(workTables(), 1) << "the run's table, while the report is kept";
    // Lets go of the report while layouts and pages are still alive, so the table's removal is
    // shown to depend on the report alone.
    report.reset();
    EXPECT_EQ(workTables(), 0) << "the run's table goes with it";
}

TEST_F(CommReportPrint, CountersStartAgainInEveryCopy)
{
    auto report = aprilReport(1);
    // Set before printing, since the copies are made within the one run and share its counters.
    report->oRptPrintParams()->iCopies = 2;
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, report);
    // Must stop the test on failure, as both pages are indexed below.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), pages[1].size());
    const Lines first = texts({pages[0]}), second = texts({pages[1]});
    EXPECT_EQ(first, second) << "the second copy numbers and totals its rows from the start";
    // Five rows of four schemes: the grand total's count.
    EXPECT_TRUE(has(second, "5"));
}

TEST_F(CommReportPrint, SchemeWiseAndSummaryAndThePrintSelection)
{
    // Scheme Wise: each scheme's days with their sums, no deposit's own book or branch.
    const auto schemeWisePages = [&] {
        // The layouts live only inside this lambda, which is called at once, so they are gone
        // before the Summary opens its own.
        kd::reporttest::ReportLayouts layouts;
        return kd::reporttest::printPages(layouts, aprilReport(2));
    }();
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "comm_report_scheme_wise", schemeWisePages);
    const Lines schemeWise = texts(schemeWisePages);
    EXPECT_FALSE(has(schemeWise, "C-7")) << "no row of its own";
    EXPECT_FALSE(has(schemeWise, "Mall Road"));
    EXPECT_TRUE(has(schemeWise, "Scheme :"));
    // Its lines have a serial and a day, nothing of a deposit's own.
    EXPECT_TRUE(has(schemeWise, "S.No."));
    EXPECT_TRUE(has(schemeWise, "Date"));
    for (const char* caption : {"Book No.", "Receipt No.", "Post Office", "Due Date"})
        EXPECT_FALSE(has(schemeWise, caption)) << caption;
    EXPECT_TRUE(has(schemeWise, "30-Apr-2010"));
    // The RD deposits of 1 and 30 April, 500 each, summed under their scheme.
    EXPECT_TRUE(has(schemeWise, "1,000.00")) << "the RD total";
    EXPECT_TRUE(has(schemeWise, "17,000.00"));
    // Summary: a line of totals for every scheme, then the grand total.
    const auto summaryPages = [&] {
        kd::reporttest::ReportLayouts layouts;
        return kd::reporttest::printPages(layouts, aprilReport(3));
    }();
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "comm_report_summary", summaryPages);
    const Lines summary = texts(summaryPages);
    EXPECT_FALSE(has(summary, "C-7"));
    EXPECT_FALSE(has(summary, "Scheme :"));
    for (const char* caption : {"S.No.", "Date", "Book No.", "Receipt No.", "Post Office", "Due Date"})
        EXPECT_FALSE(has(summary, caption)) << caption;
    EXPECT_TRUE(has(summary, "Deposit"));
    EXPECT_FALSE(has(summary, "30-Apr-2010"));
    // The count takes exact cells only, so the "Grand Total" line is not among the three. NSC is
    // ticked but has no April row, and so gets no line.
    EXPECT_EQ(std::count(summary.begin(), summary.end(), "Total"), 3) << "PPF, RD and FD";
    for (const char* scheme : {"PPF", "RD", "FD"}) EXPECT_TRUE(has(summary, scheme)) << scheme;
    EXPECT_TRUE(has(summary, "15,000.00")) << "the FD total";
    EXPECT_TRUE(has(summary, "Grand Total"));
    EXPECT_TRUE(has(summary, "17,000.00"));
    // Commission alone: no deposit or tax column.
    const Lines commOnly = pagesOf(aprilReport(1, false, true, false));
    EXPECT_FALSE(has(commOnly, "17,000.00"));
    EXPECT_FALSE(has(commOnly, "Deposit"));
    EXPECT_FALSE(has(commOnly, "TDS"));
    EXPECT_TRUE(has(commOnly, "Commission"));
    EXPECT_TRUE(has(commOnly, "200.00"));
}

// An agency's report file from before the captions of a row's own
// particulars followed the option holds them as fixed texts, and a Summary
// printed S.No., Book No. and the rest over its totals. The next release's
// opening brings the captions that follow the option.
TEST_F(CommReportPrint, AnAgencysEarlierLayoutTakesTheCaptionsThatFollowTheOption)
{
    // Two sets of layouts: shipped holds the current release and agency is turned into an older
    // one, to be converted from the first.
    kd::reporttest::ReportLayouts shipped;
    kd::reporttest::ReportLayouts agency;
    const struct {
        const char* token;
        // Pairs each item name the current layout holds with the fixed caption the older layout
        // printed in its place.
        const char* caption;
    } earlier[] = {{"HSNO", "S.No."},           {"HDATE", "Date"},           {"HBOOKNO", "Book No."},
                   {"HRECEIPTNO", "Receipt No."}, {"HPONAME", "Post Office"}, {"HDUEDATE", "Due Date"}};
    kd::reporttest::holdEarlierRelease(agency, "3.0.121", [&](dao::Database& db) {
        // Turns each heading back from an item into a fixed text. The item's name in the WHERE
        // clause finds the field, so each pass changes only its own heading.
        for (const auto& e : earlier)
            db.execute("UPDATE RptFields SET Fld_Type = ?, Fld_Text = ?, Flag = 0 WHERE Rpt_ID = 1473 AND Sec_ID = 2 "
                       "AND Fld_Text = ?",
                       dao::opt::FailOnError, {std::int32_t{quillon::rptTEXT}, std::string(e.caption), std::string(e.token)});
    });
    // Prints anew on each call, so the same lambda shows the agency's layout before and after the
    // conversion.
    const auto summary = [&] { return texts(kd::reporttest::printPages(agency, aprilReport(3))); };
    // Shows that the old layout really prints the caption on a Summary; without this, its absence
    // afterwards would prove nothing.
    EXPECT_TRUE(has(summary(), "Book No.")) << "the earlier layout, as the agency holds it";

    const quillon::RptConversionResult r = kd::reporttest::bringForward(shipped, agency);
    // Whether the conversion ran and whether it succeeded are separate answers, and the checks
    // below mean something only if both hold.
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok) << r.failure;
    const Lines after = summary();
    for (const auto& e : earlier) EXPECT_FALSE(has(after, e.caption)) << e.caption;
    EXPECT_TRUE(has(after, "Deposit"));
    EXPECT_TRUE(has(after, "Grand Total"));
    // The detail report still has them all.
    const Lines detail = texts(kd::reporttest::printPages(agency, aprilReport(1)));
    // The captions must follow the option, not merely vanish: the converted layout still prints
    // all of them on a Detail report.
    for (const auto& e : earlier) EXPECT_TRUE(has(detail, e.caption)) << e.caption;
}

// The rules drawn across a printed page, top down: each as the rows of
// pixels it takes and the share of the page's width it spans.
struct CrRule {
    // The first row of pixels of the rule, counted from the top of the page.
    int y = 0;
    // A share between 0 and 1, measured on that first row.
    double width = 0;
};
// Goes down the page row by row, measures the longest unbroken dark run in each, and takes a long
// enough run as part of a rule. A null picture has no rows and gives an empty list.
std::vector<CrRule> crRulesOf(const QImage& page)
{
    std::vector<CrRule> out;
    // One byte a pixel, so that line[x] below is the brightness of pixel x.
    const QImage g = page.convertToFormat(QImage::Format_Grayscale8);
    // Far enough above the page that a rule on row 0 would still count as new.
    int lastY = -10;
    for (int y = 0; y < g.height(); ++y) {
        const uchar* line = g.constScanLine(y);
        int run = 0, longest = 0;
        for (int x = 0; x < g.width(); ++x) {
            // Darker than half counts as ink, and one light pixel starts the run again.
            run = line[x] < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        // A text's strokes never run a fifth of the page.
        const double share = static_cast<double>(longest) / g.width();
        // On a page 800 pixels wide a row needs 160 dark pixels together to count.
        if (share < 0.2) continue;
        // Rows close together are one thick rule. With dark rows 100, 101, 102 and 105, row 100
        // opens a rule, 101 and 102 belong to it, and 105 opens another, being 3 below the last.
        if (y - lastY > 2) out.push_back({y, share});
        lastY = y;
    }
    return out;
}

// A Summary has no rows of its own: only the rules round the headings and
// over the grand total are drawn, none over a scheme's totals; a Detail
// report keeps the short rule under each scheme's rows.
TEST_F(CommReportPrint, ASummaryDrawsNoRuleOverRowsItDoesNotList)
{
    kd::reporttest::ReportLayouts layouts;
    // Prints the option to a PDF and reads the rules off a picture of its first page, since ruled
    // lines leave no text for the page recorder to find.
    const auto rulesOf = [&](std::int32_t option, const char* name) {
        const std::string pdf = kd::reporttest::printToPdf(layouts, aprilReport(option), layouts.folder(), name);
        EXPECT_FALSE(pdf.empty()) << name;
        const QImage page = kd::reporttest::pdfPagePicture(pdf, 1, 96);
        EXPECT_FALSE(page.isNull()) << name;
        return crRulesOf(page);
    };
    // Splits the rules at four fifths of the page: full ones round the headings and grand total,
    // short ones under a scheme's rows.
    const auto count = [](const std::vector<CrRule>& rules, bool full) {
        return std::count_if(rules.begin(), rules.end(), [full](const CrRule& r) { return (r.width > 0.8) == full; });
    };
    // The picture is drawn by this outside program; where it is not installed the test is skipped
    // rather than failed.
    if (!kd::reporttest::haveProgram("pdftoppm")) GTEST_SKIP() << "no pdftoppm to draw the page";
    const std::vector<CrRule> summary = rulesOf(3, "comm_report_summary_rules");
    EXPECT_EQ(count(summary, true), 3) << "above and under the headings, over the grand total";
    EXPECT_EQ(count(summary, false), 0) << "no scheme's rule with no rows above it";
    const std::vector<CrRule> detail = rulesOf(1, "comm_report_detail_rules");
    EXPECT_EQ(count(detail, true), 3);
    EXPECT_EQ(count(detail, false), 3) << "under the rows of PPF, RD and FD";
}

// An agency's report file from before draws the scheme's rule over a
// Summary's totals; the next release's opening brings the rule that asks.
TEST_F(CommReportPrint, AnAgencysEarlierLayoutTakesTheRuleThatSkipsASummary)
{
    if (!kd::reporttest::haveProgram("pdftoppm")) GTEST_SKIP() << "no pdftoppm to draw the page";
    kd::reporttest::ReportLayouts shipped;
    kd::reporttest::ReportLayouts agency;
    kd::reporttest::holdEarlierRelease(agency, "3.0.130", [](dao::Database& db) {
        // Puts the lines of section 7 back to being drawn without asking, leaving the section's
        // other fields alone.
        db.execute("UPDATE RptFields SET Fld_Confirm = False, Flag = 0 WHERE Rpt_ID = 1473 AND Sec_ID = 7 "
                   "AND Fld_Type = ?",
                   dao::opt::FailOnError, {std::int32_t{quillon::rptLINE}});
    });
    const auto shortRules = [&](const char* name) {
        const std::string pdf = kd::reporttest::printToPdf(agency, aprilReport(3), agency.folder(), name);
        const std::vector<CrRule> rules = crRulesOf(kd::reporttest::pdfPagePicture(pdf, 1, 96));
        return std::count_if(rules.begin(), rules.end(), [](const CrRule& r) { return r.width < 0.8; });
    };
    // One rule each for PPF, RD and FD. It also shows that the page can be drawn and read, on
    // which the zero after the conversion depends.
    EXPECT_EQ(shortRules("comm_report_summary_earlier"), 3) << "the earlier layout, as the agency holds it";

    const quillon::RptConversionResult r = kd::reporttest::bringForward(shipped, agency);
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(shortRules("comm_report_summary_converted"), 0);
}

// Each opening from the menu is a form of its own: the last opening's
// choices are not brought back; it starts in month mode with nothing chosen.
TEST_F(CommReportPrint, EachOpeningStartsAfreshInMonthMode)
{
    // Both options are tried, as either could be the choice carried over.
    for (const char* option : {cr::SchemeWise, cr::Summary}) {
        SCOPED_TRACE(option);
        ui::frmRptParams& f = openFromMenu();
        set(cr::Type, std::string(cr::ForYear));
        set(cr::Option, std::string(option));
        set("chkRD", true);
        set("chkFD", true);
        set(cr::Commission, true);
        set(cr::TDS, true);
        ok();
        EXPECT_TRUE(told().empty());
        // The choices must have been good enough to print, so that there is a completed run whose
        // choices could have been remembered.
        EXPECT_FALSE(engine->printed.empty());
        f.close();
        QApplication::processEvents();
        // Removes the first form so that the next openFromMenu() can find only the new one. If
        // closing has already deleted it, the pointer is null and delete does nothing.
        delete form.data();

        ui::frmRptParams& again = openFromMenu();
        const ui::RptParamValues v = again.values();
        EXPECT_EQ(v.text(cr::Type), cr::ForMonth);
        // In month mode the month is offered and the first day of a range is not, although the
        // last form was left on a range.
        EXPECT_TRUE(again.offered(cr::Month));
        EXPECT_FALSE(again.offered(cr::From));
        // The date of the test's clock, not a date kept from the last opening.
        EXPECT_EQ(v.date(cr::Month).toDmy(), "15/02/2011");
        EXPECT_EQ(v.text(cr::Option), "");
        for (const char* box : cr::kSchemeBoxes) EXPECT_FALSE(v.checked(box)) << box;
        for (const char* box : {cr::Depo, cr::TDS, cr::Commission}) EXPECT_FALSE(v.checked(box)) << box;
        again.close();
        QApplication::processEvents();
        delete form.data();
    }
}

TEST_F(CommReportPrint, OverARangeSchemeWiseSumsEachMonthAndCountsItsEntries)
{
    CommRptSchemes s{};
    s[static_cast<std::size_t>(S::RD)] = true;
    s[static_cast<std::size_t>(S::FD)] = true;
    // The year from April 2010 takes in the RD deposit of 3 May: three RD rows and two FD rows.
    // The same rows then feed both the Scheme Wise and the Summary report.
    const auto rows = CollectCommRptRows(gdbPos, gdbCommon, 4,
                                         CommRptPeriod::ofRange(dmy("01/04/2010"), dmy("31/03/2011")), s);
    ASSERT_EQ(rows.size(), 5u);
    // Returns up to n cells from the first one equal to first, so a whole printed line is compared
    // at once. The length is cut at the end of the page, and a missing cell gives a marker that
    // names it in the failure.
    auto cut = [](const Lines& t, const std::string& first, std::size_t n) {
        auto it = std::find(t.begin(), t.end(), first);
        if (it == t.end()) return Lines{"(no " + first + ")"};
        return Lines(it, it + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, static_cast<std::size_t>(t.end() - it))));
    };
    // The tax column is off, so a line ends with its deposit and its commission.
    const Lines t = pagesOf(std::make_shared<clsPrCommissionRpt>(rows, values(2, true, true, false)));
    // RD: two deposits of April in one line, May's in another; three entries in all.
    EXPECT_EQ(cut(t, "1", 4), (Lines{"1", "01) Apr-2010", "1,000.00", "40.00"}));
    EXPECT_EQ(cut(t, "2", 4), (Lines{"2", "02) May-2010", "500.00", "20.00"}));
    // The RD heading's name, then the RD lines and totals.
    const auto rdHeading = std::find(t.begin(), t.end(), "RD");
    // Stops here if there is no heading, because the next line steps one past it.
    ASSERT_NE(rdHeading, t.end());
    const Lines afterRd(rdHeading + 1, t.end());
    // Searching only after the RD heading makes this RD's total: 1,000 + 500 deposited and 40 + 20
    // commission.
    EXPECT_EQ(cut(afterRd, "Total", 5), (Lines{"Total", "Entries :", "3", "1,500.00", "60.00"}));
    // FD: its two April accounts in one line.
    const auto fdHeading = std::find(afterRd.begin(), afterRd.end(), "FD");
    ASSERT_NE(fdHeading, afterRd.end());
    EXPECT_EQ(cut(Lines(fdHeading + 1, afterRd.end()), "01) Apr-2010", 3), (Lines{"01) Apr-2010", "15,000.00", "150.00"}));
    // RD and FD together: 3 + 2 entries, 1,500 + 15,000 deposited, 60 + 150 commission.
    EXPECT_EQ(cut(t, "Grand Total", 5), (Lines{"Grand Total", "Entries :", "5", "16,500.00", "210.00"}));

    // Summary counts the same entries, a line a scheme.
    const Lines sum = pagesOf(std::make_shared<clsPrCommissionRpt>(rows, values(3, true, true, false)));
    EXPECT_FALSE(has(sum, "01) Apr-2010"));
    EXPECT_EQ(cut(sum, "RD", 6), (Lines{"RD", "Total", "Entries :", "3", "1,500.00", "60.00"}));
    EXPECT_EQ(cut(sum, "FD", 6), (Lines{"FD", "Total", "Entries :", "2", "15,000.00", "150.00"}));
    EXPECT_EQ(cut(sum, "Grand Total", 5), (Lines{"Grand Total", "Entries :", "5", "16,500.00", "210.00"}));
}

TEST_F(CommReportPrint, TheMenuEntryOpensTheFormWhichPrintsTheMonthChosen)
{
    ui::frmRptParams& f = openFromMenu();
    EXPECT_EQ(f.windowTitle().toStdString(), "Commission Report");
    // Opened on 15/02/2011: the financial year that began in April 2010.
    EXPECT_EQ(f.values().date(cr::Month).toDmy(), "15/02/2011");
    EXPECT_TRUE(f.offered(cr::Month));
    EXPECT_FALSE(f.offered(cr::From));
    set(cr::Month, dmy("17/04/2010"));
    set("chkRD", true);
    set("chkFD", true);
    set(cr::Option, std::string(cr::Detail));
    set(cr::Commission, true);
    set(cr::Depo, true);
    ok();
    EXPECT_TRUE(told().empty());
    // ids, params and printed are indexed below, so the test must stop if nothing was printed.
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1473);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    // The engine keeps reports by their interface; the cast shows that the right report was built
    // and gives access to its items.
    auto* report = dynamic_cast<clsPrCommissionRpt*>(engine->printed[0].get());
    ASSERT_NE(report, nullptr);
    const dao::QueryParams& p = report->Params();
    EXPECT_EQ(p.at("ReportOf").toString(), "Report Of Month April-2010");
    EXPECT_EQ(p.at("option").toLong(), 1);
    EXPECT_TRUE(p.at("bCommission").toBool());
    // The tax box was never ticked, and it must arrive as false rather than be absent, since at()
    // throws for a missing item.
    EXPECT_FALSE(p.at("bTDS").toBool());
    EXPECT_TRUE(p.at("bDepo").toBool());
    EXPECT_EQ(p.at("AgentName").toString(), "Verma Savings Agency");
    EXPECT_EQ(p.at("Add1").toString(), "12 Station Road");
    EXPECT_EQ(p.at("Add2").toString(), "Pune");
    EXPECT_EQ(p.at("Add3").toString(), "");
    EXPECT_EQ(p.at("Validity").toString(), "") << "no AgentMaster row";
    // The engine only recorded the report, so it is printed here to see its rows. The 17th was
    // chosen, yet the row of the 30th must appear: the whole month counts.
    const Lines t = pagesOf(engine->printed[0]);
    EXPECT_TRUE(has(t, "30-Apr-2010"));
    EXPECT_FALSE(has(t, "03-May-2010"));
    EXPECT_TRUE(has(t, "R-22")) << "the TD of an unknown branch";
    EXPECT_FALSE(has(t, "F-3")) << "PPF not ticked";
    EXPECT_TRUE(f.isVisible()) << "open for another run";
}

TEST_F(CommReportPrint, TheRangeFollowsItsFirstDayAndDetailIsOnlyForAMonth)
{
    ui::frmRptParams& f = openFromMenu();
    set(cr::Option, std::string(cr::Detail));
    set(cr::Type, std::string(cr::ForYear));
    // Changing to a range fills in the financial year of the clock's date, without any date being
    // typed.
    EXPECT_EQ(f.values().date(cr::From).toDmy(), "01/04/2010");
    EXPECT_EQ(f.values().date(cr::Upto).toDmy(), "31/03/2011");
    QAbstractButton* detail = f.option(cr::Option, cr::Detail);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->isEnabled());
    // Disabling the button is not enough: a Detail choice made earlier must be cleared too, or Ok
    // would still send it.
    EXPECT_FALSE(detail->isChecked());
    set(cr::From, dmy("15/07/2010"));
    // A new first day moves the last one to twelve months on, less a day.
    EXPECT_EQ(f.values().date(cr::Upto).toDmy(), "14/07/2011");

    set("chkNSC", true);
    set(cr::TDS, true);
    ok();
    // A scheme and a print selection are ticked, so the cleared option is the only reason left to
    // tell.
    EXPECT_EQ(told(), (std::vector<std::string>{"Please Select Report Option"}));
    EXPECT_TRUE(engine->printed.empty());

    set(cr::From, dmy("01/04/2010"));
    EXPECT_EQ(f.values().date(cr::Upto).toDmy(), "31/03/2011");
    set(cr::Option, std::string(cr::Summary));
    ok();
    EXPECT_TRUE(told().empty());
    // The NSC certificate of 08/05/2010 lies in the range and gives the Summary something to
    // print.
    ASSERT_EQ(engine->printed.size(), 1u);
    auto* report = dynamic_cast<clsPrCommissionRpt*>(engine->printed[0].get());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Params().at("ReportOf").toString(), "Report From April-2010 To March-2011");
    EXPECT_EQ(report->Params().at("option").toLong(), 3);

    set(cr::Type, std::string(cr::ForMonth));
    // Back in month mode Detail can be chosen again.
    EXPECT_TRUE(detail->isEnabled());
}

TEST_F(CommReportPrint, NothingChosenIsToldReasonByReasonAndNothingFoundPrintsNothing)
{
    ui::frmRptParams& f = openFromMenu();
    EXPECT_EQ(f.values().text(cr::Option), "");
    ok();
    // All reasons come at once, in this order. The report type is not among them, because the form
    // opens with the month already chosen.
    EXPECT_EQ(told(), (std::vector<std::string>{"Please Select At least One Scheme", "Please Select Report Option",
                                                "Please Select At Least One Print selection"}));
    EXPECT_TRUE(engine->printed.empty());

    set("chkKVP", true);
    set(cr::Option, std::string(cr::SchemeWise));
    set(cr::Depo, true);
    set(cr::Month, dmy("01/04/2010"));
    ok();
    // The choice is complete, but there is no KVP business, so the run stops at an empty
    // collection.
    EXPECT_EQ(told(), (std::vector<std::string>{"No record Found"}));
    EXPECT_TRUE(engine->printed.empty());
    // A run that finds nothing must leave no work table behind.
    EXPECT_EQ(workTables(), 0);

    // A first day after the last.
    set("chkRD", true);
    set(cr::Type, std::string(cr::ForYear));
    set(cr::From, dmy("01/05/2010"));
    set(cr::Upto, dmy("30/04/2010"));
    // The last day was set after the first, since setting the first day moves the last. RD has
    // business in both months, so only the reversed period can account for finding nothing.
    ok();
    EXPECT_EQ(told(), (std::vector<std::string>{"No record Found"}));
    EXPECT_TRUE(engine->printed.empty());
}

TEST_F(CommReportPrint, SchemesWithoutAnAgencyAreNotOfferedAndSCSSAlwaysIs)
{
    // Added before the form is opened, so that the row is there when the boxes are set up. It
    // gives agent 4 an RD agency alone.
    gdbCommon.execute("INSERT INTO AgentMaster (Agnt_Sno, RD_AgentSince, RD_AgencyRenual, RD_CertificateNo) "
                      "VALUES (4, ?, ?, 'R-9')",
                      dao::opt::FailOnError, {dmy("01/04/2005"), dmy("31/03/2013")});
    ui::frmRptParams& f = openFromMenu();
    EXPECT_TRUE(f.control("chkRD")->isEnabled());
    EXPECT_TRUE(f.control("chkSCSS")->isEnabled());
    for (const char* box : {"chkKVP", "chkPPF", "chkNSC", "chkFD", "chkMIS"})
        EXPECT_FALSE(f.control(box)->isEnabled()) << box;
    set("chkRD", true);
    set(cr::Option, std::string(cr::Detail));
    set(cr::TDS, true);
    set(cr::Month, dmy("01/04/2010"));
    ok();
    EXPECT_TRUE(told().empty());
    ASSERT_EQ(engine->printed.size(), 1u);
    auto* report = dynamic_cast<clsPrCommissionRpt*>(engine->printed[0].get());
    ASSERT_NE(report, nullptr);
    // The form takes the validity from the AgentMaster row, which supplies both the renewal date
    // and the certificate number.
    EXPECT_EQ(report->Params().at("Validity").toString(), " |RD-Upto(31/03/2013)-Certificate(R-9)| ");
}

TEST_F(CommReportPrint, AWorkTableThatCannotBeMadeIsToldAndNothingPrints)
{
    // Made while the file is still open, as its rows are read from there; only the work table is
    // left to fail.
    auto report = aprilReport(1);
    // A scheme file that refuses writing stands for any failure of the run's table.
    gdbPos.close();
    // The answer to the coming message is lined up before printing starts.
    answers.ok();
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, report);
    EXPECT_TRUE(pages.empty());
    const auto messages = told();
    ASSERT_EQ(messages.size(), 1u);
    // Only the opening words are compared, so the message may go on to give the cause.
    EXPECT_EQ(messages[0].rfind("The commission report could not be made.", 0), 0u) << messages[0];
}

}  // namespace
}  // namespace kd::commission
