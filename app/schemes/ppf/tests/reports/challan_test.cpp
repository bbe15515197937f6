// Form B challans on their shipped layout: one page per chosen transaction
// with its own amounts, challan number and date; the total in words and its
// three lines; the blank challan; the field names the layout may use. And
// the challan window: the day's lines, storing only the challan cells typed,
// and printing the marked lines before it closes.

#include "challan_fixture.h"
#include "form_keys.h"
#include "grouped_headings.h"
#include "rd_report_test_support.h"

#include <ppf/challan_form.h>
#include <ppf/challan_words.h>
#include <ppf/rpt_challan.h>
#include <ppf/services.h>

#include <quillon/rpt_dialogs.h>

#include <shell/forms.h>
#include <testsupport/table_rows.h>
#include <testsupport/waits.h>
#include <ui/entrygrid.h>
#include <ui/gridmask.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using kd::schemes::rd::testing::billsCellTexts;

// The expected lines are compared character for character, so leading and double blanks count. The
// limit of 20 applies to the position of the blank: "Rupees One Thousand" is 19 long with its
// blank at 20, so it stays whole. "Rupees Eight Hundred" is 20 long with its blank at 21, so the
// line falls back to "Rupees Eight".
TEST(PPFChallanWordsTest, LinesOfWorkedExamples)
{
    struct Case {
        const char* words;
        const char* line1;
        const char* line2;
        const char* line3;
    };
    // The case with "Seventy Seven" fills all three lines. "Rupees Seventy Seven" has its next
    // blank at 21, so the cut drops back to the blank at 15 and "Seven" opens the second line.
    const Case cases[] = {
        // 25 characters stay on the first line.
        {"Rupees Five Hundred  Only", "Rupees Five Hundred  Only", "", ""},
        // 26: the cut walks back past every blank after 20, then cuts once more at one by 20.
        {"Rupees Eight Hundred  Only", "Rupees Eight", " Hundred  Only", ""},
        {"Rupees One Thousand Fifty  Only", "Rupees One Thousand", " Fifty  Only", ""},
        // 57: the rest as it is, its leading blank kept.
        {"Rupees Ninety Nine Thousand Nine Hundred Ninety Two  Only", "Rupees Ninety Nine",
         " Thousand Nine Hundred Ninety Two  Only", ""},
        // 58: no blank after 58, so no third line; the second loses its blank.
        {"Rupees Ninety Nine Thousand Nine Hundred Ninety Nine  Only", "Rupees Ninety Nine",
         "Thousand Nine Hundred Ninety Nine  Only", ""},
        {"Rupees Seventy Seven Thousand Seven Hundred Seventy Seven  Only", "Rupees Seventy",
         "Seven Thousand Seven Hundred Seventy Seven", "Only"},
        {"Rupees One Crore Twenty Three Lac Forty Five Thousand Six Hundred Seventy Eight And Paise Fifty  Only",
         "Rupees One Crore", "Twenty Three Lac Forty Five Thousand Six", "Hundred Seventy Eight And Paise Fifty  Only"},
        // A first word running past 20 is cut inside the word rather than spilling over.
        {"Rupeesninetyninethousand Only", "Rupeesninetyninethou", "sand Only", ""},
    };
    // The whole text is added to each message, because three checks share one loop and a failure
    // would not otherwise tell which case it came from.
    for (const Case& c : cases) {
        const auto lines = ChallanWordsLines(c.words);
        EXPECT_EQ(lines[0], c.line1) << c.words;
        EXPECT_EQ(lines[1], c.line2) << c.words;
        EXPECT_EQ(lines[2], c.line3) << c.words;
    }
}

// Prints the report object directly, without the challan window, so the caller picks the
// transactions and the blank form itself.
class PPFChallanReportTest : public PPFChallanDayTest {
protected:
    // The day is the same for every report and does not restrict the ids: transaction 107 is of
    // 02/06/2024 and still prints when it is chosen.
    std::shared_ptr<clsPrPPFChalan> report(std::vector<std::int32_t> ids, bool blank = false)
    {
        auto r = std::make_shared<clsPrPPFChalan>();
        r->bBlank = blank;
        r->GetTranId = std::move(ids);
        r->GetTranDate = rptDmy("03/06/2024");
        return r;
    }
    // Matches a whole cell text and not a part of one, so "1,000.00" is not found in a longer
    // text. The checks for absent data rely on this too: they show only that no cell consists of
    // exactly that text.
    static bool has(const std::vector<std::string>& texts, const std::string& t)
    {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    }
};

// The ids are given as 103, 101, 102 so that pages in the order 101, 102, 103 can come only from
// the report's own sorting.
TEST_F(PPFChallanReportTest, EachTransactionItsOwnChallanWithItsOwnNumber)
{
    // The authority number is filled in only for an agency group, so the two "PPF/77" cells
    // counted below need this mode.
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report({103, 101, 102}));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_challan_day", pages);
    // This must stop the test and not just record a failure, because the loop below indexes pages
    // 0 to 2.
    ASSERT_EQ(pages.size(), 3u);
    // The two counts at the end depend on the amounts. On the first page the total 1,050.00
    // differs from the subscription 1,000.00 because of the fee of 50, so it stands in 3 cells. On
    // the others the total equals the one amount paid, so the same text stands in 3 + 3 = 6.
    struct Page {
        const char* subscription;
        const char* loanRepay;
        const char* interest;
        const char* fee;
        const char* total;
        const char* challan;
        const char* challanDay;
        const char* words1;
        int totalCells;  // the total and the amount it repeats, on three copies
        int words1Cells;  // a text of up to 25 characters is whole on the third copy too
    };
    // In the order of the transactions, whatever order they were chosen in.
    const Page expected[] = {
        {"1,000.00", "0.00", "0.00", "50.00", "1,050.00", "CH-101", "03/06/2024", "Rupees One Thousand", 3, 2},
        {"0.00", "2,000.00", "0.00", "0.00", "2,000.00", "LR-7", "04/06/2024", "Rupees Two Thousand Only", 6, 3},
        {"0.00", "0.00", "123.45", "0.00", "123.45", "LI-9", "05/06/2024", "Rupees One Hundred", 6, 2},
    };
    // "Rupees Two Thousand Only" has 24 characters, so it is the first line on all three copies
    // and is counted 3 times. "Rupees One Thousand Fifty Only" has 30, so its first part is found
    // on two copies and the third carries the full text.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto texts = billsCellTexts({pages[i]});
        const Page& e = expected[i];
        // Three copies of the amounts on every challan.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), e.total), e.totalCells) << i;
        // A page without a fee has three zero amounts, the fee and the two kinds of payment not
        // made, on three copies: 3 x 3 = 9 cells of "0.00". The fee of 50.00 is found once on each
        // copy.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), e.fee), std::string(e.fee) == "0.00" ? 9 : 3) << i;
        EXPECT_TRUE(has(texts, e.subscription)) << i;
        EXPECT_TRUE(has(texts, e.interest)) << i;
        EXPECT_TRUE(has(texts, e.challan)) << i;
        EXPECT_TRUE(has(texts, e.challanDay)) << i;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), e.words1), e.words1Cells) << i;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "1010"), 3) << i;
        // The agent's code on the subscriber's copy, the authority number on the other two.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "AG-4411"), 1) << i;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "PPF/77"), 2) << i;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Mall Road"), 3) << i;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Anil Kapoor, Pune"), 3) << i;
    }
    // Transaction 101 is the only one entered with a cheque number and bank, so those cells are
    // looked for on the first page alone.
    const auto first = billsCellTexts({pages[0]});
    EXPECT_TRUE(has(first, "Rupees One Thousand Fifty Only"));
    EXPECT_TRUE(has(first, "445566"));
    EXPECT_TRUE(has(first, "State Bank"));
    EXPECT_TRUE(has(first, "LF-9"));
    // The address is one cell, joined with single blanks from the four address columns that the
    // fixture fills.
    EXPECT_TRUE(has(first, "12 Park Street Camp Pune 411001"));
    // No message may appear when there is something to print.
    EXPECT_EQ(answers.count(), 0u);
}

// Chosen ids are checked again when the report loads: a dishonoured transaction, or in a group one
// of another agency, is dropped even though it was asked for. In the last case 104 is dropped and
// 107 still prints, so one refused id does not stop the rest.
TEST_F(PPFChallanReportTest, WhichTransactionsPrint)
{
    struct Case {
        bool group;
        std::vector<std::int32_t> ids;
        std::vector<std::string> accounts;  // one per page
    };
    const std::vector<Case> cases = {
        {true, {104}, {}},                 // dishonoured meanwhile
        {true, {106}, {}},                 // another agency of the group
        {false, {106}, {"1014"}},          // outside a group every agency's
        {true, {}, {}},                    // nothing chosen is no challan, not every one
        {true, {104, 107}, {"1012"}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        // The recorded messages are cleared for every case, so that the count of one below belongs
        // to this case alone. An answer is prepared only where the "No Entry Found" message is
        // expected.
        answers.clear();
        if (c.accounts.empty()) answers.ok();
        const auto pages = kd::reporttest::printPages(layouts_, report(c.ids));
        std::vector<std::string> accounts;
        // Each page is searched for the four account numbers separately. A page repeats its number
        // on every copy, yet adds it only once here, so the list has one entry per page in print
        // order.
        for (const auto& page : pages) {
            const auto texts = billsCellTexts({page});
            for (const char* a : {"1010", "1011", "1012", "1014"})
                if (has(texts, a)) accounts.push_back(a);
        }
        EXPECT_EQ(accounts, c.accounts) << c.ids.size();
        if (c.accounts.empty()) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "No Entry Found");
        }
    }
}

// A real transaction is passed along with the blank flag. With no id, missing data would prove
// nothing; with 101, its total, challan number and account would show up if the flag were ignored.
TEST_F(PPFChallanReportTest, BlankChallanPrintsOnlyTheFormsTexts)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report({101}, true));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_challan_blank", pages);
    ASSERT_EQ(pages.size(), 1u);
    const auto texts = billsCellTexts(pages);
    for (const char* data : {"1010", "Ramesh Sharma", "PPF/77", "AG-4411", "03/06/2024", "1,050.00", "CH-101", "Mall Road"})
        EXPECT_FALSE(has(texts, data)) << data;
    // Guards against an empty page, which would pass all the checks for absent data above.
    EXPECT_TRUE(has(texts, "Subscription"));
    EXPECT_EQ(answers.count(), 0u);
}

// A field name is matched whatever its case and with blanks around it ignored, and an unknown name
// gives an empty text. "RSINWORD22" keeps its leading blank: the 30 characters of "Rupees One
// Thousand Fifty Only" are cut after 19, and the blank goes with the rest.
TEST_F(PPFChallanReportTest, FieldNamesAnswered)
{
    struct Case {
        bool group;
        const char* field;
        std::string value;
    };
    const std::vector<Case> cases = {
        {true, " acno2 ", "1010"},
        {true, "Subscriber1", "Anil Kapoor, Pune"},
        {true, "RSINWORD22", " Fifty Only"},
        {true, "rsinword1", "Rupees One Thousand"},
        {true, "AGENTNAME2", "Ramesh Sharma"},
        {true, "AGNTCODE1", "PPF/77"},
        {true, "AGNTCODE2", "PPF/77"},
        {false, "AGNTCODE1", ""},  // an authority number only in an agency group
        {false, "AGNTCODE2", ""},
        // The agent's own code, in a group or not.
        {true, "AGNTCODE", "AG-4411"},
        {false, " agntcode ", "AG-4411"},
        {true, "SNGLAMTSTR", "Rupees One Thousand Fifty Only"},
        {true, "NOSUCHFIELD", ""},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        // A new report is made after the group mode is set, so that nothing loaded under the
        // previous case's mode can answer for this one.
        auto r = report({101});
        // Token answers for the current record, so the report is first taken through the steps of
        // a print: load, prepare, move to the first record.
        ASSERT_TRUE(r->Load());
        std::string c1, c2, c3;
        r->InitPrint(c1, c2, c3);
        std::int32_t serial = 0;
        r->MoveFirst(serial);
        EXPECT_EQ(r->Token(c.field).toString(), c.value) << c.field;
        r->Unload(false);
    }
}

// Two transactions must give two PDF pages, which checks the one page per challan rule on the file
// itself and not only on the pages in memory.
TEST_F(PPFChallanReportTest, PrintsToPdf)
{
    const std::string pdf =
        kd::reporttest::printToPdf(layouts_, report({101, 102}), layouts_.folder(), "ppf_challan_1210");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 2);
}

// Records each print with whether the window was still open then; Print
// Setup opens the engine's own page-control dialog when asked to.
struct ChlnFormEngine : kd::schemes::rd::testing::RdFormEngine {
    // A guarded pointer, since the window may be destroyed on closing; it then reads as null and
    // print() records "not open" without touching a dead object.
    QPointer<QWidget> window;
    // Gets one entry per print, in step with the lists of the base engine.
    std::vector<bool> openAtPrint;
    bool realPageControl = false;
    bool pageControl(quillon::clsRptPrintParams& p, QWidget* parent) override
    {
        if (!realPageControl) return RdFormEngine::pageControl(p, parent);
        // The request is counted here because the real dialog is opened without going through the
        // base method.
        ++pageAsked;
        return quillon::frmRptPageControl::PageControl(p, parent);
    }
    void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
               const quillon::clsRptPrintParams& p) override
    {
        // Visibility is taken before the print is passed on, so it shows the state of the window
        // at the moment the print was asked for.
        openAtPrint.push_back(window && window->isVisible());
        RdFormEngine::print(report, id, p);
    }
};

// Opens the window through the shell as the menu does, with a recording engine in place of real
// printing. Tests set the engine's answers and the group mode first, then read back what was
// printed and what is stored in PPF_Tran.
class PPFChallanFormTest : public PPFChallanDayTest {
protected:
    std::shared_ptr<ChlnFormEngine> engine = std::make_shared<ChlnFormEngine>();
    // Guarded because OK may destroy the window; tests that go on after closing it have to check
    // for null, and TearDown deletes it only if it is still there.
    QPointer<frmPrPPFChlnB> form;

    void SetUp() override
    {
        PPFChallanDayTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure()) return;
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    }
    void TearDown() override
    {
        // The window goes first, while the print services and the database it was opened on are
        // still in place. The forms, hooks and services are shared by the whole process and are
        // reset so that the next test starts without them.
        if (form) delete form.data();
        for (const std::string& name : ppfFormNames()) shell::unregisterForm(name);
        ui::rptParamHooks() = ui::RptParamHooks{};
        ui::rptParamServices().clear();
        PPFChallanDayTest::TearDown();
    }
    // Reports > PPF > "&Form B (Deposit Challan)".
    void openFromMenu()
    {
        registerForms();
        ASSERT_TRUE(shell::openForm("frmPrPPFChlnB", {}));
        QApplication::processEvents();
        // openForm tells only whether it succeeded, so the window is searched for among all
        // widgets. If two were open, the last one found would be taken; a test that opens it again
        // must delete the earlier one first.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<frmPrPPFChlnB*>(w)) form = f;
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(form->windowTitle().toStdString(), "PPF Form - B (Deposit Challan)");
        form->show();
        engine->window = form.data();
    }
    ui::EntryGridModel* lines() const { return form->grid()->entryModel(); }
    // Gives the ids in the order of the rows. A line carries its transaction in one of three id
    // columns, by kind, with zero in the other two, so only values above zero are taken.
    std::vector<std::int32_t> listedIds() const
    {
        std::vector<std::int32_t> out;
        for (int r = 0; r < lines()->rowCount(); ++r)
            for (const char* c : {"Depo_Id", "LoanRepay_Id", "LoanIntRepayId"})
                if (const auto id = lines()->value(r, c).toLong(); id > 0) out.push_back(id);
        return out;
    }
    std::string label() const
    {
        return form->findChild<QLabel*>("lblTotalAcs")->text().toStdString();
    }
    // Reads the table and not the grid. A null is told apart from an empty text, since a challan
    // number rubbed out is stored as "" while one never given is null.
    static std::string storedNo(int tranId)
    {
        const dao::Variant v = kd::test::scalarOf(gdbPos, "SELECT Chln_No FROM PPF_Tran WHERE Tran_Idno = ?", {tranId});
        return v.isNull() ? "<null>" : v.toString();
    }
    static std::string storedDate(int tranId)
    {
        const dao::Variant v =
            kd::test::scalarOf(gdbPos, "SELECT Chln_Date FROM PPF_Tran WHERE Tran_Idno = ?", {tranId});
        return v.isNull() ? "<null>" : v.toDate().toDmy();
    }
    struct Stored {
        int tran;
        const char* no;
        const char* date;
    };
    static void expectStored(std::initializer_list<Stored> rows)
    {
        for (const Stored& s : rows) {
            EXPECT_EQ(storedNo(s.tran), s.no) << s.tran;
            EXPECT_EQ(storedDate(s.tran), s.date) << s.tran;
        }
    }
};

TEST_F(PPFChallanFormTest, ListsTheDaysDepositsAndLoanPaymentsOfTheAgency)
{
    struct Case {
        bool group;
        std::vector<std::int32_t> ids;
        const char* label;
    };
    // A dishonoured deposit and a withdrawal never; another agency's only outside a group.
    for (const Case& c : {Case{true, {101, 102, 103}, "3 A/cs."}, Case{false, {101, 102, 103, 106}, "4 A/cs."}}) {
        gbGroupMode = c.group;
        openFromMenu();
        EXPECT_EQ(listedIds(), c.ids) << c.group;
        EXPECT_EQ(label(), c.label);
        // Deleted before the next round, so that openFromMenu finds the new window and each list
        // is filled under its own group mode.
        delete form.data();
    }
    gbGroupMode = true;
    openFromMenu();
    // Each line its amount in its own column and only its own id.
    struct Line {
        const char* deposit;
        const char* loanInt;
        const char* loanRepay;
        const char* penalty;
        std::int32_t depoId, repayId, intId;
        const char* challanNo;
        const char* challanDate;
    };
    const Line expected[] = {
        {"1000", "0", "0", "50", 101, 0, 0, "CH-101", "03/06/2024"},
        {"0", "0", "2000", "0", 0, 102, 0, "LR-7", "04/06/2024"},
        {"0", "123.45", "0", "0", 0, 0, 103, "LI-9", "05/06/2024"},
    };
    // The row number is both the index and the expected SNo less one. Amounts are compared as
    // currency, so "0" and "123.45" do not depend on how the grid formats them.
    for (int r = 0; r < 3; ++r) {
        const Line& e = expected[r];
        EXPECT_EQ(lines()->value(r, "SNo").toLong(), r + 1);
        EXPECT_EQ(lines()->value(r, "Acnt_No").toString(), "1010");
        EXPECT_EQ(lines()->value(r, "Indv_Name").toString(), "Anil Kapoor");
        EXPECT_EQ(lines()->value(r, "Deposit").toCurrency(), *dao::Currency::parse(e.deposit)) << r;
        EXPECT_EQ(lines()->value(r, "LoanIntRepay").toCurrency(), *dao::Currency::parse(e.loanInt)) << r;
        EXPECT_EQ(lines()->value(r, "LoanRepay").toCurrency(), *dao::Currency::parse(e.loanRepay)) << r;
        EXPECT_EQ(lines()->value(r, "Pnlt_Amt").toCurrency(), *dao::Currency::parse(e.penalty)) << r;
        EXPECT_EQ(lines()->value(r, "Depo_Id").toLong(), e.depoId) << r;
        EXPECT_EQ(lines()->value(r, "LoanRepay_Id").toLong(), e.repayId) << r;
        EXPECT_EQ(lines()->value(r, "LoanIntRepayId").toLong(), e.intId) << r;
        EXPECT_EQ(lines()->value(r, "Chln_No").toString(), e.challanNo) << r;
        EXPECT_EQ(lines()->value(r, "Chln_Date").toDate().toDmy(), e.challanDate) << r;
        // No line is marked when the list is filled; marking is left to the user.
        EXPECT_FALSE(lines()->value(r, "Print").toBool()) << r;
    }
}

TEST_F(PPFChallanFormTest, TheGroupCaptionsStandOverTheirColumns)
{
    openFromMenu();
    // Resized and the events processed before the headings are read, so that the positions
    // compared are those of a finished layout.
    form->resize(1400, 500);
    QApplication::processEvents();
    const ui::BrowseGroupHeader* line = form->grid()->groupHeader();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(masters::testing::groupLineOnHeadings(line, form->grid()));
    // The first three groups take 3 + 6 + 2 columns, numbers 0 to 10, so the fourth begins at 11.
    // It lists no headings because its columns are hidden.
    EXPECT_EQ(masters::testing::groupedHeadings(line, form->grid()),
              (std::vector<std::string>{
                  "Account Detail: SNo. | A/c No. | Name",
                  "Deposit Detail: Deposit | Loan Int. Repay | Loan Repay | Penalty Amt. | Irregular Amt. | Print",
                  "Challan Detail: Challan No | Challan Date", "ID:"}));
    // The ids' group stands over the three id columns, hidden here.
    EXPECT_EQ(line->span(3), std::make_pair(11, 13));
}

TEST_F(PPFChallanFormTest, AnotherDayRefillsTheSameDayKeepsTheMarks)
{
    gbGroupMode = true;
    openFromMenu();
    // The mark serves as a witness: filling the list again would clear it, so it shows whether
    // leaving the date refilled the lines.
    lines()->setValue(0, "Print", true);
    auto* day = form->findChild<widgets::DateBox*>("mhdTranDate");
    day->setDate(rptDmy("03/06/2024"));
    form->dateLeft();
    EXPECT_TRUE(lines()->value(0, "Print").toBool()) << "the same day lists nothing again";
    day->setDate(rptDmy("02/06/2024"));
    form->dateLeft();
    // 02/06/2024 has a single deposit, 107, so the list and the count both shrink to one.
    EXPECT_EQ(listedIds(), (std::vector<std::int32_t>{107}));
    EXPECT_EQ(label(), "1 A/cs.");
    EXPECT_FALSE(lines()->value(0, "Print").toBool());
    EXPECT_EQ(form->listedDate(), rptDmy("02/06/2024"));
}

TEST_F(PPFChallanFormTest, SaveWritesOnlyTheLinesWhoseChallanCellsChanged)
{
    gbGroupMode = true;
    openFromMenu();
    // Corrected elsewhere while the window is open.
    gdbPos.execute("UPDATE PPF_Tran SET Chln_No = 'FIXED-9' WHERE Tran_Idno = 103");
    // Typed: a number too long for the field on the repayment; the deposit's date blanked; a mark alone on the interest.
    lines()->setValue(0, "Chln_Date", dao::Variant(dao::Null));
    ui::EntryGrid* g = form->grid();
    g->setCurrentIndex(lines()->index(1, lines()->columnOf("Chln_No")));
    // The editor is usable only after a short focus delay, so the timers must run before it is
    // asked for.
    ASSERT_TRUE(kd::test::passTimers(ui::kTextEditorFocusDelayMs));
    auto* box = qobject_cast<QLineEdit*>(g->openEditor());
    ASSERT_NE(box, nullptr);
    box->selectAll();
    // Typed as keys and not set on the model, because the limit on length is applied in the
    // editor: of these 16 characters the first 12, "NEW-REPAY-12", are kept.
    QTest::keyClicks(box, "NEW-REPAY-123456");
    lines()->setValue(2, "Print", true);
    masters::testing::click(form, "cmdSave");
    EXPECT_EQ(answers.count(), 0u);
    // 103 keeps "FIXED-9", the number stored after the window was filled. Writing every line, or
    // every marked one, would have put the old "LI-9" back.
    expectStored({{101, "CH-101", "<null>"}, {102, "NEW-REPAY-12", "04/06/2024"}, {103, "FIXED-9", "05/06/2024"}});
    // Saved once: saving again writes nothing over a later correction.
    gdbPos.execute("UPDATE PPF_Tran SET Chln_No = 'LATER' WHERE Tran_Idno = 102");
    masters::testing::click(form, "cmdSave");
    EXPECT_EQ(storedNo(102), "LATER");
    // Save leaves the window open, unlike OK after a print.
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PPFChallanFormTest, ADateTypedInTheDateEditorAndABlankNumberAreStored)
{
    gbGroupMode = true;
    openFromMenu();
    ui::EntryGrid* g = form->grid();
    // Moving to another cell also closes the editor of the last one, which takes its text into the
    // grid. The helper returns null on failure, since a fatal assertion cannot be used in a
    // function that returns a value; callers check it.
    const auto editorAt = [&](int row, const char* column) -> QLineEdit* {
        g->setCurrentIndex(lines()->index(row, lines()->columnOf(column)));
        if (!kd::test::passTimers(ui::kTextEditorFocusDelayMs)) return nullptr;
        return qobject_cast<QLineEdit*>(g->openEditor());
    };
    // A new date typed over the deposit's.
    auto* day = qobject_cast<widgets::DateBox*>(editorAt(0, "Chln_Date"));
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->text().toStdString(), "03/06/2024");
    day->selectAll();
    // Only the digits are typed; the date box supplies the slashes.
    QTest::keyClicks(day, "07062024");
    // The repayment's number rubbed out; the interest's typed as blanks.
    QLineEdit* no = editorAt(1, "Chln_No");
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(lines()->value(0, "Chln_Date").toDate().toDmy(), "07/06/2024") << "taken in on leaving";
    no->selectAll();
    QTest::keyClick(no, Qt::Key_Delete);
    no = editorAt(2, "Chln_No");
    ASSERT_NE(no, nullptr);
    no->selectAll();
    QTest::keyClicks(no, "   ");
    // The last editor is still open here, so Save has to take in its text as well. Deleted text
    // and three typed blanks are both stored as an empty text, not as null.
    masters::testing::click(form, "cmdSave");
    EXPECT_EQ(answers.count(), 0u);
    expectStored({{101, "CH-101", "07/06/2024"}, {102, "", "04/06/2024"}, {103, "", "05/06/2024"}});
}

TEST_F(PPFChallanFormTest, OkStoresThenPrintsTheMarkedLinesBeforeClosing)
{
    gbGroupMode = true;
    openFromMenu();
    lines()->setValue(0, "Chln_No", std::string("CH-500"));
    lines()->setValue(0, "Print", true);
    lines()->setValue(2, "Print", true);
    // Unlike the Save test, nothing is saved beforehand: OK itself must store "CH-500" before it
    // prints, so that the challan carries the number just typed.
    masters::testing::click(form, "cmdOk");
    EXPECT_EQ(storedNo(101), "CH-500");
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->openAtPrint, (std::vector<bool>{true}));
    EXPECT_EQ(engine->ids[0].nRptID, 1210);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    auto* printed = dynamic_cast<clsPrPPFChalan*>(engine->printed[0].get());
    ASSERT_NE(printed, nullptr);
    EXPECT_FALSE(printed->bBlank);
    // The marked ids come from different columns, 101 from the deposits and 103 from the loan
    // interest, and are gathered into one list; the unmarked 102 is left out.
    EXPECT_EQ(printed->GetTranId, (std::vector<std::int32_t>{101, 103}));
    EXPECT_EQ(printed->GetTranDate, rptDmy("03/06/2024"));
    QApplication::processEvents();
    // Both outcomes count as closed, whether the window is only hidden or already destroyed.
    EXPECT_TRUE(form.isNull() || !form->isVisible());
}

TEST_F(PPFChallanFormTest, NothingMarkedPrintsABlankChallanOnceALayoutIsChosen)
{
    gbGroupMode = true;
    engine->defaultUserId = 0;  // no default layout
    engine->chooserUserId = 0;  // and the chooser cancelled
    openFromMenu();
    lines()->setValue(1, "Chln_No", std::string("LR-8"));
    masters::testing::click(form, "cmdOk");
    EXPECT_EQ(storedNo(102), "LR-8") << "stored before the layout is asked for";
    EXPECT_TRUE(engine->printed.empty());
    // Cancelling the chooser prints nothing and keeps the window open, so the user can press OK
    // again with a layout.
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    // Chosen now: the marked line prints, not a blank challan.
    engine->chooserUserId = 1;
    lines()->setValue(1, "Print", true);
    masters::testing::click(form, "cmdOk");
    ASSERT_EQ(engine->printed.size(), 1u);
    auto* printed = dynamic_cast<clsPrPPFChalan*>(engine->printed[0].get());
    ASSERT_NE(printed, nullptr);
    EXPECT_FALSE(printed->bBlank);
    EXPECT_EQ(printed->GetTranId, (std::vector<std::int32_t>{102}));
}

TEST_F(PPFChallanFormTest, SelectAllAndDeselectAllMarkEveryLine)
{
    // Outside a group the deposit of the other agency is listed too, which gives the four lines,
    // rows 0 to 3, expected below.
    gbGroupMode = false;
    openFromMenu();
    masters::testing::click(form, "cmdSelectAll");
    EXPECT_EQ(lines()->tickedRows("Print"), (std::vector<int>{0, 1, 2, 3}));
    masters::testing::click(form, "cmdDselect");
    EXPECT_TRUE(lines()->tickedRows("Print").empty());
    masters::testing::click(form, "cmdOk");
    ASSERT_EQ(engine->printed.size(), 1u);
    auto* printed = dynamic_cast<clsPrPPFChalan*>(engine->printed[0].get());
    ASSERT_NE(printed, nullptr);
    // With every mark removed, OK still prints once, as a blank challan.
    EXPECT_TRUE(printed->bBlank);
}

TEST_F(PPFChallanFormTest, DefineRptChoosesTheLayoutOkPrintsWith)
{
    gbGroupMode = true;
    openFromMenu();
    // The layout chosen here, 2, must reach the print unchanged, and OK must neither ask for the
    // default nor open the chooser again.
    engine->chooserUserId = 2;
    masters::testing::click(form, "cmdRptDef");
    EXPECT_EQ(engine->chooserAsked, (std::vector<std::int16_t>{1210}));
    lines()->setValue(0, "Print", true);
    masters::testing::click(form, "cmdOk");
    ASSERT_EQ(engine->ids.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptUserId, 2);
    EXPECT_TRUE(engine->defaultsAsked.empty()) << "a chosen layout is not looked up again";
}

TEST_F(PPFChallanFormTest, PrintSetupKeepsLookingUpTheDefaultLayout)
{
    gbGroupMode = true;
    engine->realPageControl = true;
    engine->defaultUserId = 3;
    openFromMenu();
    // The user asks for two copies in the page control and confirms.
    bool shown = false;
    // Queued before the click, because the page control is modal: the click does not return until
    // the dialog is closed, so only a timer running inside it can fill it in.
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<quillon::frmRptPageControl*>(QApplication::activeModalWidget());
        // A fatal failure here leaves only the lambda, not the test; the flag checked after the
        // click is what stops the test if the dialog never came up.
        ASSERT_NE(d, nullptr);
        shown = true;
        d->mhCopies->setText("2");
        d->cmdOk_Click();
    });
    masters::testing::click(form, "cmdPrintSetup");
    ASSERT_TRUE(shown);
    EXPECT_EQ(engine->pageAsked, 1);
    // Confirming the page setup must not count as choosing a layout, so the default is looked up
    // only when OK is pressed.
    EXPECT_TRUE(engine->defaultsAsked.empty());
    lines()->setValue(0, "Print", true);
    masters::testing::click(form, "cmdOk");
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{1210}));
    EXPECT_TRUE(engine->chooserAsked.empty());
    ASSERT_EQ(engine->ids.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptUserId, 3) << "the default layout, not none";
    EXPECT_EQ(engine->params[0].iCopies, 2);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
}

TEST_F(PPFChallanFormTest, TheCursorsColumnStandsOut)
{
    gbGroupMode = true;
    openFromMenu();
    ui::EntryGrid* g = form->grid();
    // Colours are read through the model's roles for a cell, so rows away from the cursor can be
    // checked as well.
    const auto ground = [&](int row, int column) {
        return g->entryModel()->data(g->entryModel()->index(row, column), Qt::BackgroundRole).value<QColor>();
    };
    const auto text = [&](int row, int column) {
        return g->entryModel()->data(g->entryModel()->index(row, column), Qt::ForegroundRole).value<QColor>();
    };
    const int challanNo = g->entryModel()->columnOf("Chln_No");
    const int name = g->entryModel()->columnOf("Indv_Name");
    g->setCurrentIndex(g->entryModel()->index(1, challanNo));
    // The cursor is in row 1, yet rows 0 and 2 are checked: the highlight covers the whole column
    // and not just the current cell. The name cell in the cursor's own row keeps the ordinary
    // colours.
    EXPECT_EQ(ground(0, challanNo), QColor(0xFF, 0x7F, 0x3F));
    EXPECT_EQ(text(2, challanNo), QColor(0, 0, 0));
    EXPECT_EQ(ground(1, name), QColor(0x00, 0x80, 0xC0));
    EXPECT_EQ(text(1, name), QColor(0xFF, 0xFF, 0xFF));
    // Leaving the column gives it the others' colours.
    g->setCurrentIndex(g->entryModel()->index(1, name));
    EXPECT_EQ(ground(0, challanNo), QColor(0x00, 0x80, 0xC0));
    EXPECT_EQ(ground(0, name), QColor(0xFF, 0x7F, 0x3F));
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
