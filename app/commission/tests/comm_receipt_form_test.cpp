// Form A.C.G.-17 on its shipped layout, and the receipt form opened from the
// Reports menu: typed, checked, asked and printed to the preview.
#include "../../schemes/sb/tests/sb_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <commission/comm_receipt_form.h>
#include <commission/rpt_comm_receipt.h>
#include <commission/services.h>

#include <kd/data/current_agency.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <quillon/rpt_convert.h>
#include <quillon/rpt_ids.h>
#include <reporttest/golden_pages.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::commission {
namespace {

using Lines = std::vector<std::string>;

// A receipt of RD commission from the Pune head office of 10/05/2012.
CommReceipt rdReceipt(const char* voucherNo, const char* amount, const char* tds)
{
    // No rate is given here. The printout's parameters take it from the date and the business, so
    // RD on this date prints at 4 %.
    CommReceipt r;
    r.date = dao::Date::fromYmd(2012, 5, 10);
    r.voucherNo = voucherNo;
    r.receivedFrom = "Postmaster, Head Post Office, Pune";
    r.subject = "Commission";
    r.business = ReceiptBusiness::RD;
    r.amountText = amount;
    r.tds = tds;
    return r;
}

// Sets up what a receipt needs to print: the shipped rates, an agency name, a clock held at
// 10/05/2012 and scripted replies to message boxes. The agency name and the report services are
// global, so SetUp and useEngine change them and TearDown puts them back for the next test.
class CommReceiptPrint : public kd::schemes::testing::SchemeFiles {
protected:
    // Held for the whole test, because a newly opened form shows this day as its receipt date and
    // the rate then follows from it.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2012, 5, 10, 10, 0, 0)};
    // A reply has to be queued with yes(), no() or ok() before the press that raises the message.
    // Once a test has looked at the message it calls clear(), or TearDown reports it.
    widgets::ScriptedAnswers answers;
    // Taken when the fixture is constructed, before SetUp overwrites the global, so TearDown
    // restores the right name even when SetUp returns early.
    std::string savedName_ = gsAgntName;

    void SetUp() override
    {
        SchemeFiles::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be looked
        // for here before the rate tables are filled.
        if (HasFatalFailure()) return;
        gsAgntName = "Verma Savings Agency";
        // Three tables serve PPF, SAS and RD. SAS has none under its own name and is priced from
        // NSCCommIncRates.
        addShippedRatesFrom(KD_COMMISSION_SHIPPED_RATES, {"PPFCommIncRates", "NSCCommIncRates", "RDCommIncRates"});
        kd::test::ensureApp();
    }
    void TearDown() override
    {
        gsAgntName = savedName_;
        // Lets go of the recording engine that useEngine provided, so a later test cannot print
        // into this one's record.
        ui::rptParamServices().clear();
        // Makes an unexpected message fail the test even when its body never asks about messages.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        SchemeFiles::TearDown();
    }

    static Lines texts(const kd::reporttest::PageLines& pages) { return kd::reporttest::pageTexts(pages); }
    // The text printed right after `label`.
    static std::string after(const Lines& t, const std::string& label)
    {
        const auto it = std::find(t.begin(), t.end(), label);
        // A label that is absent, or is the last line, gives a text such as "(no Date :)", so the
        // comparison fails with a readable reason instead of reading past the end. When a label is
        // printed more than once, the first one counts.
        return it == t.end() || it + 1 == t.end() ? "(no " + label + ")" : *(it + 1);
    }
    // Prints a report that the engine recorded, so a test can read the lines that a press of the
    // button would have produced.
    static Lines pagesOf(const quillon::RptIPrintPtr& report)
    {
        kd::reporttest::ReportLayouts layouts;
        return texts(kd::reporttest::printPages(layouts, report));
    }

    std::shared_ptr<ui::testing::RecordingRptEngine> useEngine()
    {
        // The engine is shared between the global services and the test: the form prints into it,
        // and the test reads printed, ids and params from the same object afterwards.
        auto engine = std::make_shared<ui::testing::RecordingRptEngine>();
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        return engine;
    }
    // The form as Reports > Form A.C.G. -17 opens it.
    static FrmCommReceipt_IPTD_PPF_RD_SAS* openFromMenu()
    {
        // Comes before openForm, which has to find the menu entry's target among the registered
        // forms.
        registerForms();
        const shell::MenuEntry* e = shell::findMenuEntry("MenuFrmACG");
        if (!e) return nullptr;
        // ASSERT macros need a function returning void, so this helper uses EXPECT and returns
        // nullptr where it cannot go on. The caller must check for null.
        EXPECT_EQ(e->parent, "mnuReportsNRP");
        if (!shell::openForm(e->target, e->call)) return nullptr;
        QApplication::processEvents();
        // openForm's result is used only as success or failure, so the form is picked out by its
        // type among the top-level windows. The caller deletes it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FrmCommReceipt_IPTD_PPF_RD_SAS*>(w)) return f;
        return nullptr;
    }
    static void type(FrmCommReceipt_IPTD_PPF_RD_SAS& f, const char* box, const std::string& text)
    {
        f.text(box)->setText(QString::fromStdString(text));
    }
    static void press(FrmCommReceipt_IPTD_PPF_RD_SAS& f)
    {
        // click() runs the button's handler before it returns, so any reply to a question must
        // already be queued.
        f.cmdPrint()->click();
        QApplication::processEvents();
    }
};

// Compares the whole page with the stored golden page, then checks the main values by name so that
// a failure says which one is wrong.
TEST_F(CommReceiptPrint, GoldenReceiptWithTheCommissionInFiguresAndWords)
{
    const CommReceipt r = rdReceipt("V-17", "1250.75", "5.00");
    auto report = std::make_shared<clsPrCommReceipt>(CommReceiptParams(r));
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, report);
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "comm_receipt", pages);
    ASSERT_EQ(pages.size(), 1u);
    const Lines t = texts(pages);
    EXPECT_EQ(after(t, "Date :"), "10/05/2012");
    EXPECT_EQ(after(t, "Voucher No. :"), "V-17");
    EXPECT_EQ(after(t, "Subject :"), "Commission (RD) on deposit of");
    EXPECT_EQ(after(t, "Commission at"), "4");
    // 1,250.75 at 4 % is 50.03.
    const auto rs = std::find(t.begin(), t.end(), "Commission (RD) on deposit of");
    // The iterator is read two places further on, so the test must stop here if the subject line
    // is absent.
    ASSERT_NE(rs, t.end());
    // Two lines on, because the "Rs." of the deposited amount is printed between the subject and
    // the figure.
    EXPECT_EQ(*(rs + 2), "1,250.75");
    // This is the second "Rs." on the form, the one in front of the commission.
    EXPECT_EQ(after(t, "%"), "Rs.");
    EXPECT_NE(std::find(t.begin(), t.end(), "50.03"), t.end());
    EXPECT_EQ(after(t, "In words :"), "Rupees Fifty And Paise Three Only");
    EXPECT_EQ(after(t, "TDS/SR-"), "5.00");
    EXPECT_NE(std::find(t.begin(), t.end(), "Verma Savings Agency"), t.end());
}

// The largest amounts the box takes give a commission whose words are
// longer than the line: they wrap within the form's rules, and what follows
// moves down clear of them.
TEST_F(CommReceiptPrint, WordsOfALargeCommissionWrapWithinTheForm)
{
    // Eleven nines at 4 % make 3,999,999,999.96, which in Indian grouping is 3,99,99,99,999.96 and
    // in words starts at Three Arab.
    const CommReceipt r = rdReceipt("V-18", "99999999999", "TDS 7,99,99,999.99");
    auto report = std::make_shared<clsPrCommReceipt>(CommReceiptParams(r));
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, report);
    ASSERT_EQ(pages.size(), 1u);
    const Lines t = texts(pages);
    EXPECT_NE(std::find(t.begin(), t.end(), "99,99,99,99,999.00"), t.end());
    // 4 % of it.
    EXPECT_NE(std::find(t.begin(), t.end(), "3,99,99,99,999.96"), t.end());
    const auto words = std::find(t.begin(), t.end(), "In words :");
    const auto tds = std::find(t.begin(), t.end(), "TDS/SR-");
    ASSERT_NE(words, t.end());
    ASSERT_NE(tds, t.end());
    // The distance counts the label itself: one line of words would give 2, two lines give 3.
    ASSERT_GE(tds - words, 3) << "the words on two lines";
    std::string said;
    // Joins the lines with single spaces, so the check covers the whole wording without depending
    // on where the line breaks fall.
    for (auto it = words + 1; it != tds; ++it) said += (said.empty() ? "" : " ") + *it;
    EXPECT_EQ(said, "Rupees Three Arab Ninety Nine Crore Ninety Nine Lac Ninety Nine Thousand Nine Hundred Ninety "
                    "Nine And Paise Ninety Six Only");
    kd::reporttest::PreviewRun shown = kd::reporttest::printToPreview(layouts, report);
    EXPECT_EQ(shown.overlap, "");

    // With the real fonts: no word past the right end of the amount, which
    // ends on the form's right-hand rule.
    const std::string pdf = kd::reporttest::printToPdf(layouts, report, layouts.folder(), "acg17_large");
    // Printing to a PDF gives measured word positions, which the lists of page lines above do not
    // show.
    ASSERT_FALSE(pdf.empty());
    const auto placed = kd::reporttest::pdfWords(pdf);
    const auto amount = std::find_if(placed.begin(), placed.end(),
                                     [](const kd::reporttest::PdfWord& w) { return w.text == "99,99,99,99,999.00"; });
    ASSERT_NE(amount, placed.end());
    // The deposited amount serves as the measure of the right-hand edge. The half unit allows for
    // small differences in the measured positions.
    for (const kd::reporttest::PdfWord& w : placed) EXPECT_LE(w.xMax, amount->xMax + 0.5) << w.text;
}

// Long texts typed in the voucher, payer, subject and TDS boxes wrap within
// their room on the form, whole, what follows moved down clear of them: the
// voucher short of the date, the subject short of the deposited amount, the
// payer and the TDS line short of the right-hand rule.
TEST_F(CommReceiptPrint, GoldenReceiptWithLongTextsWrappedWithinTheirRoom)
{
    // The voucher, payer, subject and TDS texts are each long enough to need two lines, while the
    // amount stays at 1250.75 so that the words of the commission still fit on one.
    CommReceipt r = rdReceipt("V-17 of 2012-13 Pune Head Office RD agency second quarter", "1250.75",
                              "TDS of Rs. 5.00 deducted under section 194H, surcharge and education cess nil, as "
                              "shown in the schedule attached to the head office voucher of the quarter");
    r.receivedFrom = "The Postmaster, Head Post Office, Pune City, Maharashtra Circle, through the Senior "
                     "Superintendent of Post Offices, Pune City East Division, Pune 411001";
    r.subject = "Commission on the recurring deposits collected by the agent in the second quarter of 2012-13";
    auto report = std::make_shared<clsPrCommReceipt>(CommReceiptParams(r));
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, report);
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "comm_receipt_long", pages);
    ASSERT_EQ(pages.size(), 1u);
    const Lines t = texts(pages);
    // What `label` (in the labels' column) says: the lines of the values'
    // column up to the next label, joined by spaces, and how many there are.
    const auto valueOf = [&pages](const std::string& label) {
        std::string said;
        int lines = 0;
        bool in = false;
        for (const std::string& cell : pages[0]) {
            // A cell is its position, a space and its text. The x position runs up to the first
            // comma, and the text is everything after the first space, so spaces inside the text
            // are kept.
            const std::string::size_type space = cell.find(' ');
            const std::string x = cell.substr(0, cell.find(','));
            const std::string text = cell.substr(space + 1);
            // Each cell in the labels' column decides afresh whether we are inside the wanted
            // field, so the next label ends the value.
            if (x == "720") in = text == label;
            // Cells of other columns, such as the date beside the voucher, are passed over without
            // ending the value, since they can stand between two of its wrapped lines.
            if (!in || x != "2220") continue;
            said += (said.empty() ? "" : " ") + text;
            ++lines;
        }
        // A label that is not found gives an empty text and 0 lines, which fails the comparison
        // below.
        return std::make_pair(said, lines);
    };
    // The subject is expected with the ending that the parameters add to what was typed. The words
    // of 50.03 are the short case: one line, not moved or split by the wrapping around them.
    const struct {
        const char* label;
        std::string said;
        int lines;
    } fields[] = {
        {"Voucher No. :", r.voucherNo, 2},
        {"Received from :", r.receivedFrom, 2},
        {"Subject :", r.subject + " (RD) on deposit of", 2},
        {"TDS/SR-", r.tds, 2},
        {"In words :", "Rupees Fifty And Paise Three Only", 1},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.label);
        EXPECT_EQ(valueOf(f.label), std::make_pair(f.said, f.lines));
    }
    // The date and the deposited amount stay on their field's first line.
    EXPECT_EQ(after(t, "Date :"), "10/05/2012");
    // The first "Rs." on the page belongs to the deposited amount; the commission's comes later.
    EXPECT_EQ(after(t, "Rs."), "1,250.75");
    kd::reporttest::PreviewRun shown = kd::reporttest::printToPreview(layouts, report);
    EXPECT_EQ(shown.overlap, "");

    // With the real fonts, each text short of what stands right of it.
    const std::string pdf = kd::reporttest::printToPdf(layouts, report, layouts.folder(), "acg17_long");
    ASSERT_FALSE(pdf.empty());
    const auto placed = kd::reporttest::pdfWords(pdf);
    // Finds the first PDF word equal to the text. Words are split at spaces, so a label is looked
    // up by a single word of it.
    const auto word = [&placed](const std::string& text) {
        return std::find_if(placed.begin(), placed.end(),
                            [&text](const kd::reporttest::PdfWord& w) { return w.text == text; });
    };
    const auto dateLabel = word("Date");
    const auto received = word("Received");
    const auto subjectLabel = word("Subject");
    // The TDS text and the commission line hold "Rs." as well, so this counts on the deposited
    // amount's coming first among the PDF's words.
    const auto rupees = word("Rs.");
    const auto amount = word("1,250.75");
    const auto rate = word("at");
    // All six are dereferenced in the loop below, so the test stops if one was not found.
    for (const auto& it : {dateLabel, received, subjectLabel, rupees, amount, rate}) ASSERT_NE(it, placed.end());
    for (const kd::reporttest::PdfWord& w : placed) {
        EXPECT_LE(w.xMax, amount->xMax + 0.5) << w.text;
        // The band from the top of the date's row down to the top of "Received", which takes in
        // both lines of the voucher number. Y grows down the page.
        const bool voucherRows = w.yMin >= dateLabel->yMin - 0.5 && w.yMax <= received->yMin;
        // Words starting left of the date label are the voucher's own and must end before it. The
        // date itself starts further right and is left out.
        if (voucherRows && w.xMin < dateLabel->xMin) {
            EXPECT_LT(w.xMax, dateLabel->xMin) << w.text;
        }
        // The same test for the subject: its band ends at the top of the "Commission at" row, and
        // its words must end before the "Rs." of the deposited amount.
        const bool subjectRows = w.yMin >= subjectLabel->yMin - 0.5 && w.yMax <= rate->yMin;
        if (subjectRows && w.xMin < rupees->xMin) {
            EXPECT_LT(w.xMax, rupees->xMin) << w.text;
        }
    }
}

// An agency's report file from before the words wrapped takes the wrap at
// the next release's opening.
TEST_F(CommReceiptPrint, AnAgencysEarlierLayoutTakesTheWrappedWords)
{
    kd::reporttest::ReportLayouts shipped;
    kd::reporttest::ReportLayouts agency;
    // Puts the agency's copy back to the earlier state by switching off the wrap of the COMMWORDS
    // field on report 1279. The shipped copy keeps it.
    kd::reporttest::holdEarlierRelease(agency, "3.0.121", [](dao::Database& db) {
        db.execute("UPDATE RptFields SET Word_Wrap = ?, Flag = 0 WHERE Rpt_ID = 1279 AND Fld_Text = 'COMMWORDS'",
                   dao::opt::FailOnError, {false});
    });
    // The payer, subject, voucher and TDS are left blank; the amount is the large one whose words
    // need two lines.
    CommReceipt r;
    r.date = dmy("10/05/2012");
    r.business = ReceiptBusiness::RD;
    r.amountText = "99999999999";
    // Prints from the agency's layouts afresh on every call, so the same count can be taken before
    // and after the conversion. It gives -1 when either label is absent.
    const auto wordLines = [&] {
        const Lines t = texts(kd::reporttest::printPages(agency, std::make_shared<clsPrCommReceipt>(CommReceiptParams(r))));
        const auto words = std::find(t.begin(), t.end(), "In words :");
        const auto tds = std::find(t.begin(), t.end(), "TDS/SR-");
        return words == t.end() || tds == t.end() ? -1 : static_cast<int>(tds - words) - 1;
    };
    // Without this starting count, the 2 at the end would not show that the conversion had changed
    // anything.
    EXPECT_EQ(wordLines(), 1) << "the earlier layout, as the agency holds it";

    const quillon::RptConversionResult converted = kd::reporttest::bringForward(shipped, agency);
    ASSERT_TRUE(converted.ran);
    ASSERT_TRUE(converted.ok) << converted.failure;
    EXPECT_EQ(wordLines(), 2);
}

// Follows the whole path from the menu entry through the typed boxes to the printed page, then
// prints again with only the date changed.
TEST_F(CommReceiptPrint, OpenedFromTheMenuItPrintsWhatWasTypedAtTheRateOfTheReceiptDate)
{
    auto engine = useEngine();
    // A QPointer turns null if the form is deleted elsewhere, so the checks and the delete at the
    // end do not work on a dead pointer.
    QPointer<FrmCommReceipt_IPTD_PPF_RD_SAS> f = openFromMenu();
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f->windowTitle().toStdString(), "Indian Posts & Telegraphs Dept. (Commission receipt)");
    // Today by the program's clock, PPF first.
    EXPECT_EQ(f->mhDate()->text().toStdString(), "10/05/2012");
    EXPECT_EQ(f->cmbACType()->currentText().toStdString(), "PPF");
    EXPECT_EQ(f->cmbACType()->count(), 3);

    // A date other than the clock's shows that the typed date sets the rate: the clock's day would
    // give SAS 0.5 %, this one gives 1 %.
    f->mhDate()->setText("30/11/2011");
    // The semicolon must reach the page as part of the voucher number and not split it into two
    // values.
    type(*f, "txtVNo", "12;True");
    type(*f, "txtReceivedFrom", "Head Post Office");
    type(*f, "txtSubject", "Commission");
    // The list runs PPF, RD, SAS, so index 2 is SAS and index 1 is RD.
    f->cmbACType()->setCurrentIndex(2);
    type(*f, "txtDepoAmount", "1000");
    type(*f, "txtTDS", "TDS 10.00");
    press(*f);
    // 1 % of 1000 is 10 rupees, well above the one rupee below which the form asks.
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1279);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    Lines t = pagesOf(engine->printed[0]);
    EXPECT_EQ(after(t, "Date :"), "30/11/2011");
    EXPECT_EQ(after(t, "Voucher No. :"), "12;True");
    EXPECT_EQ(after(t, "Subject :"), "Commission (SAS) on deposit of");
    // SAS at 1 % before December 2011.
    EXPECT_EQ(after(t, "Commission at"), "1");
    // Whole lines are compared, so the typed "TDS 10.00" cannot pass for the commission.
    EXPECT_NE(std::find(t.begin(), t.end(), "10.00"), t.end());
    EXPECT_EQ(after(t, "TDS/SR-"), "TDS 10.00");

    // After it, half a percent.
    f->mhDate()->setText("01/12/2011");
    press(*f);
    ASSERT_EQ(engine->printed.size(), 2u);
    t = pagesOf(engine->printed[1]);
    EXPECT_EQ(after(t, "Commission at"), "0.5");
    EXPECT_NE(std::find(t.begin(), t.end(), "5.00"), t.end());
    EXPECT_TRUE(f->isVisible()) << "the receipt may be printed again";
    // The form came from the menu and is not owned by the test. Left alive, it could be the one
    // that a later openFromMenu finds.
    delete f.data();
}

// A commission under one rupee is put as a question: No prints nothing, Yes prints, and exactly
// one rupee is not asked about.
TEST_F(CommReceiptPrint, AskingAt100AtHalfAPercentAndNotAt200)
{
    auto engine = useEngine();
    FrmCommReceipt_IPTD_PPF_RD_SAS f;
    // The form has to be shown, since a hidden window's boxes cannot hold the focus that is
    // checked below.
    f.show();
    // No date is typed, so the clock's 10/05/2012 applies and SAS stands at 0.5 %: 100 gives 0.50.
    f.cmbACType()->setCurrentIndex(2);
    type(f, "txtDepoAmount", "100");

    answers.no();
    press(f);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The Commission Amount Is less than One Rs. \n Do you want to print?");
    EXPECT_EQ(answers.last().title, "Kalvo Dunet") << "no title of its own";
    EXPECT_TRUE(engine->printed.empty()) << "No prints nothing";
    EXPECT_EQ(QApplication::focusWidget(), f.text("txtDepoAmount"));
    // Resets the count, so the next press is again expected to raise exactly one message.
    answers.clear();

    answers.yes();
    press(f);
    ASSERT_EQ(answers.count(), 1u);
    answers.clear();
    ASSERT_EQ(engine->printed.size(), 1u) << "Yes prints all the same";

    type(f, "txtDepoAmount", "200");
    press(f);
    EXPECT_EQ(answers.count(), 0u) << "0.5 % of 200 is exactly one rupee";
    EXPECT_EQ(engine->printed.size(), 2u);

    // The business chosen at the press decides: RD's 4 % on 100 is no question.
    type(f, "txtDepoAmount", "100");
    f.cmbACType()->setCurrentIndex(1);
    press(f);
    EXPECT_EQ(answers.count(), 0u);
    // Three in all: the Yes, the 200 and this one. The press answered No left no entry.
    ASSERT_EQ(engine->printed.size(), 3u);
    EXPECT_EQ(after(pagesOf(engine->printed[2]), "Commission at"), "4");
}

// Goes through one form case after case, checking the message, the box that gets the focus, and
// that the typed amount is left as it was.
TEST_F(CommReceiptPrint, BadInputIsNamedAndNothingIsPrinted)
{
    auto engine = useEngine();
    FrmCommReceipt_IPTD_PPF_RD_SAS f;
    f.show();
    // RD pays 4 % on this date, so the one-rupee question does not come into these cases.
    f.cmbACType()->setCurrentIndex(1);
    const struct {
        const char* date;
        const char* amount;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", "1000", "Please enter the Date of receipt as dd/mm/yyyy.", "mhDate"},
        {"10/05/2012", "1,000", "Please type the Deposited Amount without separators: 1000, not 1,000.",
         "txtDepoAmount"},
        {"10/05/2012", "", "Please enter the Deposited Amount as a number, such as 1250.75.", "txtDepoAmount"},
        {"10/05/2012", "0", "Please Enter Valid Value of Deposit Amount", "txtDepoAmount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.amount);
        // Both boxes are set for every case, so nothing is carried over from the one before.
        f.mhDate()->setText(c.date);
        type(f, "txtDepoAmount", c.amount);
        answers.ok();
        press(f);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        answers.clear();
        // The last column of the table holds object names, which is how the focused box is
        // recognised.
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focus);
        // What was typed stays.
        EXPECT_EQ(f.text("txtDepoAmount")->text().toStdString(), c.amount);
    }
    // Checked once after the loop, since the engine keeps everything printed during all the cases.
    EXPECT_TRUE(engine->printed.empty());
}

}  // namespace
}  // namespace kd::commission
