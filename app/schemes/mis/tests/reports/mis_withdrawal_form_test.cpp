// The MIS interest withdrawal form (1362) on its shipped layout, and the
// window "frmPrMisIntTran" behind it driven headless: the accounts of every
// status listed without their holder, one zoomed into with its details and
// the interest offered on the date (550 a month on Anil Mehta's 1,00,000 of
// January 2022, drawn up to March 2022), an account not Normal told by its
// status, the interest withdrawal window's refusals, the question before a
// smaller amount, the five values the form prints, and Back to the list.
// Printing writes nothing.

#include "mis_report_fixture.h"

#include <mis/interest_withdrawal.h>
#include <mis/rpt_withdrawal_form.h>
#include <mis/services.h>

#include <shell/forms.h>
#include <ui/browseview.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>

#include <testsupport/table_rows.h>
#include <testsupport/typing.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

// Drives the window from the list through Zoom to the detail view and on to the printed form, with
// the print engine replaced by one that records what it is given. Control passes through the same
// named buttons and boxes a user works, and boxes are left by Tab because their checks run on
// leaving. The window has a single report object that it fills anew at each OK. Tests that touch
// the database's side compare a snapshot of the account and drawing rows taken before and after,
// since a printed form must not draw any interest.
class MisWithdrawalFormTest : public MisReportTest {
protected:
    void SetUp() override
    {
        MisReportTest::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so it is checked
        // here before the database is used.
        if (HasFatalFailure()) return;
        // Account 1's two drawings covered its interest up to March 2022.
        gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ?, Mat_Amt = 100000 WHERE MIS_IdNo = 1",
                       dao::opt::FailOnError, {misDmy("12/03/2022")});
        // Prints asked for by the window now go to this test's recording engine.
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    }
    void TearDown() override
    {
        // The window goes first, while the print services and the base fixture it may use are
        // still there. The guarded pointer is null if no window is left, and deleting null does
        // nothing.
        delete form;
        ui::rptParamServices().clear();
        for (const std::string& n : misFormNames()) shell::unregisterForm(n);
        MisReportTest::TearDown();
    }
    void open()
    {
        form = new frmPrMisIntTran;
        form->show();
        // Keyboard focus belongs to the active window, and typeIn() relies on focus moving away
        // from a box.
        QApplication::setActiveWindow(form);
    }
    // Gives null when the window has no such control, which one test uses to show that there is no
    // Delete button.
    template <class W>
    W* box(const char* name) const
    {
        return form->findChild<W*>(name);
    }
    std::string shown(const char* name) const { return box<QLineEdit>(name)->text().toStdString(); }
    // Reads the value behind the box and not its text: 100000 here where shown() gives
    // 1,00,000.00.
    std::string money(const char* name) const { return box<widgets::RealBox>(name)->currency().toString(); }
    std::vector<std::string> listed(int column) const
    {
        std::vector<std::string> out;
        for (int r = 0; r < form->grid()->rowCount(); ++r)
            out.push_back(form->grid()->item(r, column)->text().toStdString());
        return out;
    }
    void click(const char* button)
    {
        box<QPushButton>(button)->click();
        QApplication::processEvents();
    }
    // The listed account `id` made current, then Zoom.
    void zoom(std::int32_t id)
    {
        // An account that is not listed leaves the current row as it was, and Zoom would then open
        // that one; the id has to be in the list.
        for (int r = 0; r < form->grid()->rowCount(); ++r)
            if (form->listModel()->key(r).toLong() == id) form->grid()->setCurrentCell(r, 0);
        click("cmdZoom");
    }
    // Types into the named box and leaves it (its checks run).
    void typeIn(const char* name, const char* text)
    {
        auto* e = box<QLineEdit>(name);
        kd::test::typeInto(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    void entry(const char* date, const char* amount)
    {
        // The date goes in first because the interest available, which limits the amount, is
        // worked out from it.
        typeIn("mhdTranDate", date);
        typeIn("mhrTranAmt", amount);
    }
    // The one message shown since the last look, then forgotten.
    std::string told()
    {
        // A non-fatal check is used because the function returns a value, which the fatal form
        // does not allow. The next line therefore has to cope with no message at all.
        EXPECT_EQ(answers.count(), 1u);
        const std::string text = answers.count() ? answers.last().text : std::string();
        answers.clear();
        return text;
    }
    // All rows of the two tables as text, so that any change to an account or any new drawing
    // shows when two snapshots are compared.
    static std::vector<std::string> files()
    {
        std::vector<std::string> out = kd::test::tableRows(gdbPos, "MIS_Main", "MIS_IdNo");
        for (const std::string& r : kd::test::tableRows(gdbPos, "MIS_Tran", "Tran_Idno")) out.push_back(r);
        return out;
    }
    std::shared_ptr<clsPrMISIntWdrlForm> printed(std::size_t i) const
    {
        // Throws when there was no such print and gives null when the print was of another class.
        return std::dynamic_pointer_cast<clsPrMISIntWdrlForm>(engine->printed.at(i));
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    // Becomes null by itself when the window is destroyed, so TearDown() cannot delete it a second
    // time.
    QPointer<frmPrMisIntTran> form;
};

TEST_F(MisWithdrawalFormTest, TheFormPrintsItsFiveValuesWithTheHolderAndTheAmountInWords)
{
    // The report is filled by hand, without the window. The holder's name, the deposit and the
    // opening date are not among the values set, so the report has to look them up by the
    // account's internal number.
    auto r = std::make_shared<clsPrMISIntWdrlForm>();
    r->nMisIdNo = 1;
    r->sBranch = "Mall Road";
    r->sAcntNo = "101";
    r->dWdrlDate = misDmy("12/06/2024");
    r->cWdrlAmt = *dao::Currency::parse("12000");
    // 12,000 drawn out of the 14,850 available on that date leaves 2,850.
    r->cBalance = *dao::Currency::parse("2850");
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_withdrawal_form", pages);
    ASSERT_EQ(pages.size(), 1u);
    expectPagesFit(pages, kRptMISWithdrawalForm);
    expectLayoutListsWhatTheClassAnswers(*r, kRptMISWithdrawalForm);
    const auto t = texts(pages);
    for (const char* value : {"Verma Savings Agency", "MONTHLY INCOME SCHEME : INTEREST WITHDRAWAL FORM", "Mall Road",
                              "101", "12/06/2024", "Shri Anil Mehta", "1,00,000.00", "12/01/2022", "12,000.00",
                              "Rupees Twelve Thousand Only", "2,850.00"})
        EXPECT_EQ(countOf(t, value), 1) << value;
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MisWithdrawalFormTest, ListsEveryAccountWithoutItsHolderAndShowsOneWithTheDatesInterest)
{
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "MIS Interest Withdrawal Form");
    const QAbstractItemModel* m = form->grid()->model();
    std::vector<std::string> headings;
    for (int c = 0; c < m->columnCount(); ++c) headings.push_back(m->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"SNo", "A/c Start Date", "Denomination", "Status", "ID"}));
    // The ID column is hidden from the user but still holds text, which is how listed(4) and
    // zoom() tell the accounts apart.
    EXPECT_TRUE(form->grid()->isColumnHidden(4));
    // By account number, every status.
    EXPECT_EQ(listed(4), (std::vector<std::string>{"4", "8", "6", "1", "2", "40000", "5", "3"}));
    EXPECT_EQ(listed(3), (std::vector<std::string>{"Not Passed", "Expired", "Prematured", "Normal", "Matured",
                                                   "Transferred", "Normal", "Normal"}));
    // Row 3, counted from 0, is the account with ID 1, and its serial number counts from 1.
    EXPECT_EQ(listed(0)[3], "4");
    EXPECT_EQ(listed(1)[3], "10/01/2022");
    EXPECT_EQ(listed(2)[3], "1,00,000.00");
    EXPECT_EQ(box<QLabel>("lblTotAcs")->text().toStdString(), "8 A/cs.");
    // Asks whether the button would show within the form, so the answer does not depend on the
    // window itself being on screen.
    EXPECT_FALSE(box<QPushButton>("cmdOk")->isVisibleTo(form));
    EXPECT_EQ(box<QPushButton>("cmdDelete"), nullptr);

    // The account number filter lists its account alone.
    typeIn("txtFilterAcntNo", "101");
    EXPECT_EQ(listed(4), std::vector<std::string>{"1"});
    EXPECT_EQ(box<QLabel>("lblTotAcs")->text().toStdString(), "1 A/cs.");

    zoom(1);
    ASSERT_TRUE(form->inDetail());
    EXPECT_TRUE(box<QPushButton>("cmdOk")->isVisibleTo(form));
    EXPECT_TRUE(box<QPushButton>("cmdBack")->isEnabled());
    EXPECT_EQ(shown("txtFilterAcntNo"), "101");
    EXPECT_EQ(shown("qdbSubscriber"), "Shri Anil Mehta");
    EXPECT_EQ(money("txtAmt"), "100000");
    EXPECT_EQ(shown("txtAccountType"), "Single Holder");
    EXPECT_EQ(box<widgets::DateBox>("txtAcStDate")->date(), misDmy("12/01/2022"));
    EXPECT_EQ(box<widgets::DateBox>("txtMatDate")->date(), misDmy("11/01/2027"));
    EXPECT_EQ(shown("txtBranch"), "Mall Road");
    EXPECT_EQ(money("txtMatAmt"), "100000");
    EXPECT_EQ(shown("txtMatAmt"), "1,00,000.00");
    EXPECT_EQ(box<widgets::DateBox>("mhdLstWdrlDate")->date(), misDmy("12/03/2022"));
    EXPECT_EQ(money("mhdMnthlyInt"), "550");
    // Nothing is offered until a date is given; the monthly figure alone is known.
    EXPECT_EQ(money("MhrIntBal"), "0");
    // April 2022 to June 2024: 27 payouts of 550.
    typeIn("mhdTranDate", "12/06/2024");
    EXPECT_EQ(money("MhrIntBal"), "14850");
    typeIn("mhdTranDate", "11/06/2024");
    // The payout day is the 12th, so a day earlier June does not count: 26 x 550 = 14,300.
    EXPECT_EQ(money("MhrIntBal"), "14300");

    // Back: every account listed again, the filters emptied.
    click("cmdBack");
    EXPECT_FALSE(form->inDetail());
    // The filter for 101 is gone as well; had it stayed, the list would still hold one account.
    EXPECT_EQ(listed(4).size(), 8u);
    EXPECT_EQ(shown("txtFilterAcntNo"), "");
    EXPECT_TRUE(engine->printed.empty());
}

TEST_F(MisWithdrawalFormTest, AnAccountNotNormalIsToldByItsStatusAndNotShown)
{
    open();
    const std::vector<std::string> before = files();
    const std::pair<std::int32_t, const char*> cases[] = {{2, "Status is :Matured"}, {4, "Status is :Not Passed"},
                                                          {40000, "Status is :Transferred"}};
    for (const auto& [id, status] : cases) {
        // The answer is lined up before the zoom, because the message comes up and is answered
        // while the button's click is still running.
        answers.ok();
        zoom(id);
        EXPECT_EQ(told(), status) << id;
        EXPECT_FALSE(form->inDetail()) << id;
        // Being refused ends on the full list, from which the next case can pick its account.
        EXPECT_EQ(listed(4).size(), 8u) << "the list again";
    }
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_EQ(files(), before);
}

TEST_F(MisWithdrawalFormTest, RefusalsAreTheWithdrawalWindowsAndPrintNothing)
{
    open();
    zoom(1);
    ASSERT_TRUE(form->inDetail());
    struct Case {
        const char* date;
        const char* amount;
        const char* told;
    };
    // The amounts stand on either side of what is allowed: nothing at all, and 14,851, one rupee
    // more than the 14,850 available.
    const Case cases[] = {
        {"", "100", data::kBadIntWdrlDate},
        {"11/03/2022", "100", kIntWdrlBeforeLast},  // before the last drawing
        {"12/06/2024", "0", data::kBadIntWdrlAmount},
        {"12/06/2024", "14851", data::kBadIntWdrlAmount},
    };
    const std::vector<std::string> before = files();
    for (const Case& c : cases) {
        entry(c.date, c.amount);
        answers.ok();
        click("cmdOk");
        EXPECT_EQ(told(), c.told) << c.date << " " << c.amount;
        // A refusal leaves the account open, which the next case relies on to type its own
        // entries.
        EXPECT_TRUE(form->inDetail());
    }
    // Closed at another desk after it was shown.
    gdbPos.execute("UPDATE MIS_Main SET Status = 3 WHERE MIS_IdNo = 1");
    // The entries themselves are in order, so the refusal can only come from the status being read
    // again at OK.
    entry("12/06/2024", "100");
    answers.ok();
    click("cmdOk");
    EXPECT_EQ(told(), "Status is :Matured");
    // Put back as it was, or the comparison with the earlier snapshot would find this test's own
    // change.
    gdbPos.execute("UPDATE MIS_Main SET Status = 1 WHERE MIS_IdNo = 1");
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_EQ(files(), before);
}

TEST_F(MisWithdrawalFormTest, OkPrintsTheFormAgainEachTimeAndWritesNothing)
{
    open();
    const std::vector<std::string> before = files();
    zoom(1);
    entry("12/06/2024", "14850");
    click("cmdOk");
    EXPECT_EQ(answers.count(), 0u) << "all that is available: no question";
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1362);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    std::shared_ptr<clsPrMISIntWdrlForm> r = printed(0);
    ASSERT_TRUE(r);
    // The engine is given the window's own report object, not a copy.
    EXPECT_EQ(r, form->report());
    EXPECT_EQ(r->nMisIdNo, 1);
    EXPECT_EQ(r->sBranch, "Mall Road");
    EXPECT_EQ(r->sAcntNo, "101");
    EXPECT_EQ(r->dWdrlDate, misDmy("12/06/2024"));
    EXPECT_EQ(r->cWdrlAmt, *dao::Currency::parse("14850"));
    // 14,850 available less 14,850 drawn leaves nothing.
    EXPECT_EQ(r->cBalance, dao::Currency());

    // Less than available: asked first; No prints nothing, Yes prints with the balance left.
    typeIn("mhrTranAmt", "10000");
    answers.no();
    click("cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Are You Sure??");
    EXPECT_EQ(answers.last().text, "Interest Withdrawal Amount is less than Interest Available!!!Continue... ");
    // The question is taken away here, so the Yes round below starts without it.
    answers.clear();
    EXPECT_EQ(engine->printed.size(), 1u);
    answers.yes();
    click("cmdOk");
    answers.clear();
    ASSERT_EQ(engine->printed.size(), 2u);
    // Both prints are the same object, which now holds the second print's figures. The values of
    // the first print had to be checked before this OK.
    EXPECT_EQ(printed(1), r) << "one report class for the window";
    EXPECT_EQ(r->cWdrlAmt, *dao::Currency::parse("10000"));
    // 14,850 - 10,000 = 4,850. The earlier print has not lowered what is available.
    EXPECT_EQ(r->cBalance, *dao::Currency::parse("4850"));
    // The same account and entries, to print again.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->inDetail());
    // Still March 2022: the form asks for a withdrawal and does not record one.
    EXPECT_EQ(box<widgets::DateBox>("mhdLstWdrlDate")->date(), misDmy("12/03/2022"));
    EXPECT_EQ(files(), before);
}

TEST_F(MisWithdrawalFormTest, TheReportsMenuOpensTheWindowByName)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmPrMisIntTran"));
    // The window opened by name is found among the top-level widgets and kept in the fixture's
    // pointer, so that TearDown() closes it like one opened by open().
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmPrMisIntTran*>(w)) form = f;
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle().toStdString(), "MIS Interest Withdrawal Form");
    EXPECT_EQ(listed(4).size(), 8u);
}

}  // namespace
}  // namespace kd::schemes::mis::testing
