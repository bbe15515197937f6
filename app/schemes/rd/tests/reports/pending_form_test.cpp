// The pending form driven headless: the grid of accounts due and its cells,
// the selection and due-month choices, and what OK prints on each road (the
// report engine's list and letter, the new list and letter, the letter by
// e-mail) with its refusals.

#include "pending_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_holder_lists.h>
#include <rd/rpt_pending.h>

#include <reporttest/golden_pages.h>
#include <testsupport/typing.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace kd::schemes::rd::testing {
namespace {

// The engine behind the buttons: every report has a definition; prints are
// recorded; a file (PDF, HTML) goes through the real engine on the shipped layouts.
class PendEngine : public RdFormEngine {
public:
    // The lambda holds its own copy of the shared pointer, so the report main lives as long as
    // pdf_ can ask for it.
    explicit PendEngine(std::shared_ptr<quillon::clsRptMain> main) : pdf_([main] { return main; }) {}

    // File output goes to the real engine and bypasses the recording in the base class. A letter
    // sent by e-mail therefore leaves `printed` empty.
    bool printPdf(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id, const std::string& path) override
    {
        return pdf_.printPdf(report, id, path);
    }
    bool printFile(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id, const std::string& path,
                   ui::RptFileKind kind) override
    {
        return pdf_.printFile(report, id, path, kind);
    }

private:
    ui::QuillonRptEngine pdf_;
};

// The mail form: `opened` sees each mail handed to it.
struct MailFormDouble : RDPendingMailForm {
    // Has to be set before open() is called: calling an empty std::function throws.
    std::function<void(const RDPendingMail&)> opened;
    void open(const RDPendingMail& mail) override { opened(mail); }
};
// The double stays provided until TearDown clears it, so a test that skips this call runs without
// a mail form.
void provideMailForm(std::function<void(const RDPendingMail&)> opened)
{
    auto form = std::make_shared<MailFormDouble>();
    form->opened = std::move(opened);
    pendingMailForm().provide(form);
}

class PendingForm : public PendingTest {
protected:
    // An optional lets SetUp create the heading after the base fixture is up and TearDown drop it
    // before the base goes; a plain member would outlive the base TearDown.
    std::optional<AgentHeading> heading_;
    void SetUp() override
    {
        PendingTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dir_.isValid());
        // The options file lies in a temporary folder that is new for each test. The lambda
        // captures this fixture, so TearDown has to replace the hooks before the fixture is
        // destroyed.
        ui::rptParamHooks().optionsFile = [this] { return dir_.path().toStdString() + "/KalvoDunetReports01.INI"; };
        engine = std::make_shared<PendEngine>(layouts.main());
        // 12.50 of default fee on an instalment of 125.
        pdAccount(28, 3, 125, ymd(2026, 8, 10), "6028");
        heading_.emplace("Ramesh Sharma", "1 Fort Road");
    }
    void TearDown() override
    {
        // The form goes first, while the engine, the hooks and the database it works with are
        // still there.
        form.reset();
        pendingMailForm().clear();
        ui::rptParamHooks() = ui::RptParamHooks{};
        heading_.reset();
        PendingTest::TearDown();
    }

    // Report type 1 opens the pending list and 2 the lapsed one. The grid is filled while the form
    // opens, so accounts must be seeded beforehand, and a ScriptedAnswers must already exist if a
    // message is expected on opening.
    void open(std::uint8_t reportType = 1)
    {
        form = std::make_unique<ui::frmRptParams>(pendingFormDesc(reportType, agencyRules()),
                                                  pendingFormStart(reportType, agencyRules()), engine);
        form->show();
        // Keyboard focus needs an active window; retype() relies on this when it calls setFocus
        // and sends keys.
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
    }
    // The form owns the table, so the pointer is good only until the form is reset or opened
    // again.
    QTableWidget* grid() const { return qobject_cast<QTableWidget*>(form->control("Accounts")); }
    // Each row's cells after the tick, joined by '|'.
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < grid()->rowCount(); ++r) {
            std::string line;
            // Column 0 holds the tick and is skipped. A cell without an item gives an empty text,
            // so the number of bars in a line stays the same.
            for (int c = 1; c < grid()->columnCount(); ++c)
                line += (c > 1 ? "|" : "") + (grid()->item(r, c) ? grid()->item(r, c)->text().toStdString() : "");
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> accounts() const
    {
        std::vector<std::string> out;
        // Column 2 holds the account number.
        for (int r = 0; r < grid()->rowCount(); ++r) out.push_back(grid()->item(r, 2)->text().toStdString());
        return out;
    }
    // The account numbers of the ticked rows, in the grid's order.
    std::vector<std::string> ticked() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (grid()->item(r, 0)->checkState() == Qt::Checked) out.push_back(grid()->item(r, 2)->text().toStdString());
        return out;
    }
    // click() sends the clicked signal just as a user's click does; setChecked would send only
    // toggled.
    void choose(const char* name, const char* option) { form->option(name, option)->click(); }
    void tick(const std::string& acntNo)
    {
        tickGridAccount(grid(), acntNo);
    }
    // Selecting everything first makes the typed text replace the old one, and Return ends the
    // edit. Events are processed before returning so that queued work is done when the test reads
    // the grid.
    void retype(const char* name, const char* text)
    {
        auto* box = qobject_cast<QLineEdit*>(form->control(name));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }
    void ok() { QTest::mouseClick(form->cmdOk, Qt::LeftButton); }

    // Members are destroyed in reverse order, so the form goes before the engine, the engine
    // before the layouts, and the temporary folder last.
    QTemporaryDir dir_;
    reporttest::ReportLayouts layouts;
    std::shared_ptr<PendEngine> engine;
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(PendingForm, GridListsAllDuesUpToTheMonthEndWithTheirFigures)
{
    open();
    EXPECT_EQ(qobject_cast<QLineEdit*>(form->control("DateUpto"))->text(), "31/12/2026");
    // The figures fit 1% of the instalment for each month an instalment is late. 6027 owes October
    // to December: 3 x 600 = 1,800, plus 6 x (2 + 1 + 0) = 18, gives 1,818. For 6028 it is 1.25 x
    // 10 = 12.50, shown as 13.00 in the fee column while the total carries 12.50: 625 + 12.50 =
    // 637.50. 6022 is missing because it is a day past six months, 6024 is not yet due, 6025 has
    // no date and 6026 is closed.
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "Aarav Shah|6027|C6027|600.00|3|7,200.00|18.00|1,818.00|27",
                          "Anil Kapoor|6020|C6020|500.00|1|6,000.00||500.00|20",
                          "Anil Kapoor|6021|C6021|1,000.00|7|12,000.00|210.00|7,210.00|21",
                          "Bela Rao|6023|C6023|300.00|2|3,600.00|3.00|603.00|23",
                          "Bela Rao|6028|C6028|125.00|5|1,500.00|13.00|637.50|28",
                      }));
    for (int r = 0; r < grid()->rowCount(); ++r) EXPECT_EQ(grid()->item(r, 0)->checkState(), Qt::Unchecked);
}

TEST_F(PendingForm, SelectionAndDueMonthsNarrowTheGrid)
{
    open();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> accounts;
    };
    using V = std::vector<std::string>;
    // The cases run on one form and build on each other, so their order matters. The count of 2
    // typed in the fourth case still holds in the last two. By 30/11/2026 account 6027 owes two
    // months and 6023 one, while 6020 is not due until 10/12.
    const Case cases[] = {
        {"branch wise lists by account number", [&] { choose("Selection", "&Branch Wise"); },
         V{"6020", "6021", "6023", "6027", "6028"}},
        {"branch 2", [&] { kd::test::pickFromList(formCombo(*form, "Branch"), "Civil Lines"); },
         V{"6023"}},
        {"family wise clears the branch", [&] { choose("Selection", "&Family Wise"); },
         V{"6027", "6020", "6021", "6023", "6028"}},
        {"exactly two months", [&] {
             // Account 6023 alone owes exactly two instalments by 31/12: those of 10/11 and 10/12.
             choose("DueMonths", "Dues &Equal to No. of Months");
             retype("DueMonthCount", "2");
         }, V{"6023"}},
        {"up to two months", [&] { choose("DueMonths", "Dues &Upto No. of Months"); }, V{"6020", "6023"}},
        {"an earlier date", [&] { retype("DateUpto", "30/11/2026"); }, V{"6027", "6023"}},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(accounts(), c.accounts) << c.what;
    }
}

TEST_F(PendingForm, CaptionAndCountFollowEachRefill)
{
    open();
    // Asserted rather than expected, because the pointer is used on the next line.
    const QLabel* count = form->countLabel();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "Records in Grid = 5");
    // The order is added to the title only after a selection is clicked; the form opens with the
    // bare name.
    EXPECT_EQ(form->windowTitle(), "RD Pending List");
    choose("Selection", "&Branch Wise");
    EXPECT_EQ(form->windowTitle(), "RD Pending List-ORDER BY Account No.");
    kd::test::pickFromList(formCombo(*form, "Branch"), "Civil Lines");
    EXPECT_EQ(count->text(), "Records in Grid = 1");
    // Leaving the branch selection also drops the branch picked, so the count goes from 1 back to
    // 5.
    choose("Selection", "&Subcriber Wise");
    EXPECT_EQ(form->windowTitle(), "RD Pending List-ORDER BY Subscriber Name");
    EXPECT_EQ(count->text(), "Records in Grid = 5");
}

TEST_F(PendingForm, LetterFormatSwapsSendToForOrderByOnTheNewRoad)
{
    struct Case {
        const char* road;
        bool letter;
        bool sendTo;
        bool orderBy;
    };
    // Each choice shows on the new road only, and never both together: the letter offers where to
    // send it, the list its order.
    const Case cases[] = {{"&New Reports", true, true, false},
                          {"&New Reports", false, false, true},
                          {"&Old Reports", true, false, false},
                          {"&Old Reports", false, false, false}};
    open();
    auto* letter = qobject_cast<QCheckBox*>(form->control("LetterFormat"));
    for (const Case& c : cases) {
        choose("ContinueWith", c.road);
        // setChecked puts the box in the state the case names, whatever the case before left;
        // click() would only flip it. isVisible() below can be true only because open() has shown
        // the window.
        letter->setChecked(c.letter);
        const std::string at = std::string(c.road) + (c.letter ? " letter" : " list");
        EXPECT_EQ(form->option("SendTo", "E-Mail")->isVisible(), c.sendTo) << at;
        EXPECT_EQ(form->option("OrderBy", "Name Wise")->isVisible(), c.orderBy) << at;
    }
    choose("ContinueWith", "&New Reports");
    letter->setChecked(true);
    // The letter box is still ticked when locality is chosen, yet the form must behave as for a
    // list: SendTo goes and OrderBy comes back.
    choose("Selection", "&Locality Wise");
    EXPECT_FALSE(letter->isVisible());
    EXPECT_FALSE(form->option("SendTo", "E-Mail")->isVisible()) << "no letter is offered by locality";
    EXPECT_TRUE(form->option("OrderBy", "Name Wise")->isVisible());
}

TEST_F(PendingForm, EmailTakesTheGridAwayOnlyWhileTheLetterIsTicked)
{
    open();
    auto* letter = qobject_cast<QCheckBox*>(form->control("LetterFormat"));
    // True only when the grid and both buttons are enabled. A false result does not tell which one
    // is off, so the first e-mail check below looks at each separately.
    auto live = [&] {
        return grid()->isEnabled() && form->allButton("Accounts")->isEnabled() &&
               form->noneButton("Accounts")->isEnabled();
    };
    letter->click();
    choose("SendTo", "E-Mail");
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_FALSE(form->allButton("Accounts")->isEnabled());
    EXPECT_FALSE(form->noneButton("Accounts")->isEnabled());
    choose("SendTo", "Screen/Printer");
    EXPECT_TRUE(live());
    choose("SendTo", "E-Mail");
    ASSERT_FALSE(live());
    letter->click();  // the list again: E-Mail no longer applies
    EXPECT_TRUE(live());
    tick("6021");
    widgets::ScriptedAnswers answers;
    ok();
    // No message is expected here, so any that came is reported with its text, which says more
    // than a wrong count.
    for (const auto& m : answers.messages()) ADD_FAILURE() << m.text;
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1178);
    auto* list = dynamic_cast<clsPrRDPendingNew*>(engine->printed[0].get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rdIds, std::vector<std::int32_t>{21});
    // SendTo was hidden but not reset while the list was shown, so ticking the letter brings the
    // e-mail choice back into force.
    letter->click();
    EXPECT_FALSE(live()) << "ticked again, the letter goes by e-mail as chosen";
    choose("ContinueWith", "&Old Reports");
    EXPECT_TRUE(live()) << "the old road has no e-mail";
}

TEST_F(PendingForm, TicksLastUntilTheGridIsReadAgain)
{
    open();
    tick("6021");
    retype("DateUpto", "31/12/2026");
    EXPECT_EQ(ticked(), std::vector<std::string>{"6021"}) << "the same date reads nothing again";
    // One day earlier gives the same five accounts, so the lost tick can come only from the refill
    // and not from a row that went away.
    retype("DateUpto", "30/12/2026");
    EXPECT_EQ(accounts(), (std::vector<std::string>{"6027", "6020", "6021", "6023", "6028"}));
    EXPECT_TRUE(ticked().empty()) << "a refill starts every row unticked";
}

TEST_F(PendingForm, MonthCountOutsideOneToSixIsTold)
{
    open();
    widgets::ScriptedAnswers answers;
    choose("DueMonths", "Dues &Upto No. of Months");
    // 7 is told as out of range but is still used as the limit. That brings in 6022, which the
    // opening grid leaves out: from 29/06 to 29/12 it has seven instalments due.
    retype("DueMonthCount", "7");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.messages().back().text, "Due Month Range is Only between the 1..6");
    EXPECT_EQ(answers.messages().back().title, "RD Pending List");
    EXPECT_EQ(accounts(), (std::vector<std::string>{"6027", "6020", "6021", "6022", "6023", "6028"}))
        << "the count stays and the grid is filled with it";
}

TEST_F(PendingForm, NoAccountDueSaysNoEntryFoundAndOkDoesNothing)
{
    // Status 2 is that of a closed account, so no account is left to list.
    gdbPos.execute("UPDATE RD_Main SET Status = 2");
    // Created before open(), because the message comes while the form is opening.
    widgets::ScriptedAnswers answers;
    open();
    EXPECT_EQ(grid()->rowCount(), 0);
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.messages().back().text, "No Entry Found");
    EXPECT_EQ(answers.messages().back().title, "RD Pending List");
    // Forgets the message from opening, so that what follows counts only what OK raises.
    answers.clear();
    ok();
    EXPECT_TRUE(engine->printed.empty());
    for (const auto& m : answers.messages()) ADD_FAILURE() << m.text;
}

TEST_F(PendingForm, OldReportsPrintTheTickedAccountsAsListOrLetter)
{
    open();
    choose("ContinueWith", "&Old Reports");
    tick("6021");
    tick("6023");
    ok();
    auto* box = qobject_cast<QCheckBox*>(form->control("LetterFormat"));
    // The ticks made for the list survive this click, so the second OK prints the same two
    // accounts as a letter.
    box->click();
    ok();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids[0].nRptID, 1153);
    EXPECT_EQ(engine->ids[1].nRptID, 1169);
    // Both runs must carry the same choices; only the letter flag differs, being set on the
    // second.
    for (std::size_t i = 0; i < 2; ++i) {
        auto* r = dynamic_cast<clsPrRDPending*>(engine->printed[i].get());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->rdIds, (std::vector<std::int32_t>{21, 23}));
        EXPECT_EQ(r->iGrpOrder, 1);
        EXPECT_EQ(r->dDateUpto, ymd(2026, 12, 31));
        EXPECT_EQ(r->bLetterFormat, i == 1);
        EXPECT_TRUE(engine->params[i].bPrintToScreen) << "always to the preview first";
    }
}

TEST_F(PendingForm, ChoosingTheRoadKeepsTheRowsAndTheirTicks)
{
    open();
    tick("6027");
    tick("6021");
    tick("6028");
    // Listed in the grid's row order, by subscriber name, and not by number. The report must
    // receive the ids in that same order: 27, 21, 28.
    const std::vector<std::string> three{"6027", "6021", "6028"};
    ASSERT_EQ(ticked(), three);
    // Changing the road does not read the grid again, unlike a new date or selection, so the ticks
    // must stay.
    choose("ContinueWith", "&Old Reports");
    EXPECT_EQ(accounts(), (std::vector<std::string>{"6027", "6020", "6021", "6023", "6028"}));
    EXPECT_EQ(ticked(), three);
    widgets::ScriptedAnswers answers;
    ok();
    for (const auto& m : answers.messages()) ADD_FAILURE() << m.text;
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1153);
    auto* r = dynamic_cast<clsPrRDPending*>(engine->printed[0].get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rdIds, (std::vector<std::int32_t>{27, 21, 28}));
    choose("ContinueWith", "&New Reports");
    EXPECT_EQ(ticked(), three) << "and back again";
}

TEST_F(PendingForm, NothingTickedIsRefusedOnEitherRoad)
{
    struct Case {
        const char* road;
        const char* message;
    };
    const Case cases[] = {{"&Old Reports", "No Record Found"}, {"&New Reports", "No record Selected"}};
    open();
    for (const Case& c : cases) {
        // A new recorder for each road, so the count of one message holds for each case by itself.
        widgets::ScriptedAnswers answers;
        choose("ContinueWith", c.road);
        ok();
        ASSERT_EQ(answers.count(), 1u) << c.road;
        EXPECT_EQ(answers.messages()[0].text, c.message);
        // The style combines several flags in one number, so only the exclamation bit is tested.
        EXPECT_TRUE(answers.messages()[0].style & widgets::msgbox::Exclamation);
    }
    EXPECT_TRUE(engine->printed.empty());
}

TEST_F(PendingForm, NewReportsPrintTheListInTheChosenOrderOrTheLetter)
{
    open();
    // These three choices reach the report as iGrpOrder 4, bFamilySecond true and bNameWise false.
    choose("Selection", "&Branch Wise");
    choose("SecCriteria", "&Family Wise");
    choose("OrderBy", "Account No. WIse");
    tick("6020");
    tick("6027");
    ok();
    // The new selection refills the grid and clears its ticks. Only 6020 is ticked again, so the
    // letter gets account 20 and no longer 27.
    choose("Selection", "&Subcriber Wise");
    tick("6020");
    qobject_cast<QCheckBox*>(form->control("LetterFormat"))->click();
    ok();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids[0].nRptID, 1178);
    EXPECT_EQ(engine->ids[1].nRptID, 1179);
    auto* list = dynamic_cast<clsPrRDPendingNew*>(engine->printed[0].get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->iGrpOrder, 4);
    EXPECT_TRUE(list->bFamilySecond);
    EXPECT_FALSE(list->bNameWise);
    EXPECT_FALSE(list->bLetterFormat);
    EXPECT_EQ(list->rdIds, (std::vector<std::int32_t>{20, 27}));
    auto* letter = dynamic_cast<clsPrRDPendingNew*>(engine->printed[1].get());
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(letter->bLetterFormat);
    EXPECT_EQ(letter->rdIds, (std::vector<std::int32_t>{20}));
}

TEST_F(PendingForm, LetterByEmailTakesEveryRowOfTheSubscriber)
{
    // The sex on file decides the salutation checked below: F gives Madam.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_EMail = 'bela@example.in', Indv_Sex = 'F' WHERE Indv_Sno = 3");
    std::vector<RDPendingMail> mails;
    // The callback stores into a local vector by reference, so the vector has to be declared
    // before it and outlast each OK click.
    provideMailForm([&](const RDPendingMail& m) { mails.push_back(m); });
    open();
    kd::test::pickFromList(formCombo(*form, "Subscriber"), "Bela Rao");
    ASSERT_EQ(accounts(), (std::vector<std::string>{"6023", "6028"}));
    qobject_cast<QCheckBox*>(form->control("LetterFormat"))->click();
    choose("SendTo", "E-Mail");
    ok();  // nothing ticked: the e-mail letter takes every row
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].emailId, "bela@example.in");
    // acntStat is 1 when a subscriber was chosen; the family case in the next test expects 2.
    EXPECT_EQ(mails[0].acntStat, 1);
    EXPECT_EQ(mails[0].subject, "RD Intimation Letter");
    EXPECT_EQ(mails[0].message.substr(0, 11), " \r\nMadam,\r\n");
    QFile page(QString::fromStdString(mails[0].attachment));
    EXPECT_TRUE(page.fileName().endsWith(".html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_EQ(html.count("<div class=\"page\""), 1) << "one letter for the one subscriber";
    EXPECT_TRUE(html.contains("Bela Rao"));
    // The letter holds a subscriber's details, so the file must give no read right to the group or
    // to others.
    EXPECT_EQ(page.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions{});
    // The double keeps the mail but leaves the attachment on disk, so the test removes it.
    page.remove();
    EXPECT_TRUE(engine->printed.empty()) << "nothing goes to the preview";
}

TEST_F(PendingForm, LetterByEmailRefusalsAndMissingAddress)
{
    std::vector<RDPendingMail> mails;
    // Each attachment is deleted as soon as it arrives; this test looks only at the other fields
    // of the mail.
    provideMailForm([&](const RDPendingMail& m) {
        mails.push_back(m);
        QFile::remove(QString::fromStdString(m.attachment));
    });
    open();
    qobject_cast<QCheckBox*>(form->control("LetterFormat"))->click();
    choose("SendTo", "E-Mail");
    {
        widgets::ScriptedAnswers answers;
        ok();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.messages()[0].text, "Please Select the Subscriber first");
    }
    kd::test::pickFromList(formCombo(*form, "Subscriber"), "Anil Kapoor");
    {
        widgets::ScriptedAnswers answers;
        // The answer is queued before OK, because the question comes up during that click. With No
        // the run must stop before the mail form opens.
        answers.no();
        ok();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.messages()[0].text,
                  "No e-mail address is present for this subscriber. Do You want to continue?");
        EXPECT_EQ(answers.messages()[0].title, "E-Mail Address Book");
        EXPECT_TRUE(mails.empty());
    }
    {
        widgets::ScriptedAnswers answers;
        answers.yes();
        ok();
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].emailId, "");
        EXPECT_EQ(mails[0].message.substr(0, 15), " \r\nSir/Madam,\r\n") << "no sex on file";
    }
    choose("Selection", "&Family Wise");
    kd::test::pickFromList(formCombo(*form, "Family"), "Kapoor Family (Pune)");
    // Makes sure the letter is ticked, whatever the change of selection did to the box; click()
    // could untick it.
    qobject_cast<QCheckBox*>(form->control("LetterFormat"))->setChecked(true);
    gdbAgent.execute("UPDATE FAMILY SET Fmly_EMail = '' WHERE Fmly_Sno = 5");
    {
        widgets::ScriptedAnswers answers;
        answers.yes();
        ok();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.messages()[0].text, "No e-mail address is present for this family. Do You want to continue?");
        // The vector collects over the whole test, so this is the second mail: one for the
        // subscriber, one for the family.
        ASSERT_EQ(mails.size(), 2u);
        EXPECT_EQ(mails[1].acntStat, 2);
    }
}

TEST_F(PendingForm, WithoutTheMailFormTheCommandIsNotYetAvailable)
{
    // With an address on file the question about a missing one does not come up, which leaves a
    // single message to check.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_EMail = 'anil@example.in' WHERE Indv_Sno = 2");
    open();
    kd::test::pickFromList(formCombo(*form, "Subscriber"), "Anil Kapoor");
    qobject_cast<QCheckBox*>(form->control("LetterFormat"))->click();
    choose("SendTo", "E-Mail");
    widgets::ScriptedAnswers answers;
    ok();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.messages()[0].text, "The mail form is not yet available.");
}

TEST_F(PendingForm, LapsedTypePrintsTheLapsedListOrLetterByTheFilters)
{
    open(2);
    EXPECT_EQ(form->windowTitle(), "RD Laps A/c List");
    choose("ContinueWith", "&Old Reports");
    // The choices here must reach the report as filters: family wise as iGrpOrder 2, the family as
    // nFmly 5, and nIndv as -1 because no subscriber was picked.
    choose("Selection", "&Family Wise");
    kd::test::pickFromList(formCombo(*form, "Family"), "Kapoor Family (Pune)");
    tick("6021");
    ok();
    qobject_cast<QCheckBox*>(form->control("LetterFormat"))->click();
    ok();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids[0].nRptID, 1171);
    EXPECT_EQ(engine->ids[1].nRptID, 1172);
    // The second print is the letter; the cast also proves that the lapsed type uses its own
    // report class.
    auto* l = dynamic_cast<clsPrRDLapsAcntList*>(engine->printed[1].get());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->iGrpOrder, 2);
    EXPECT_EQ(l->nFmly, 5);
    EXPECT_EQ(l->nIndv, -1);
    EXPECT_TRUE(l->bLetterFormat);
    EXPECT_EQ(l->dDateUpto, ymd(2026, 12, 31));
}

TEST_F(PendingForm, ClassesPrintTheirOwnReportNumbersOnly)
{
    clsPrRDPending pending(agencyRules());
    clsPrRDPendingNew fresh(agencyRules());
    // The three arrays are read by the same index. 1171 is the lapsed list's number and must be
    // refused by both classes.
    const std::int16_t numbers[] = {1153, 1169, 1178, 1179, 1171};
    const bool forPending[] = {true, true, false, false, false};
    const bool forNew[] = {false, false, true, true, false};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        EXPECT_EQ(pending.IsCompatibleRptID(numbers[i]), forPending[i]) << numbers[i];
        EXPECT_EQ(fresh.IsCompatibleRptID(numbers[i]), forNew[i]) << numbers[i];
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
