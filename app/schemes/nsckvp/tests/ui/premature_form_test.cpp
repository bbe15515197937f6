// The NSC/KVP maturity window driven headless: the list with its status
// column, the amount offered on leaving the payment date (the due amount at
// maturity, the published premature payout the day before, nothing for an
// NSC held under a year), the refusals, Ok and Delete asking first, a
// transferred purchase transferred again after its payment is taken back,
// Cancel asking only after the subscriber changed, and the menu's way in.
#include "agency_fixture.h"
#include "form_keys.h"

#include <nsckvp/premature_form.h>
#include <nsckvp/services.h>

#include <kd/data/rates_source.h>
#include <kd/data/scheme_tables.h>
#include <shell/forms.h>
#include <ui/browseview.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::nsckvp {
namespace {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;
using masters::testing::type;

// The text must be a real dd/mm/yyyy date, because the parse result is dereferenced without a
// check.
dao::Date pmDmy(const std::string& text) { return *dao::Date::fromDmy(text); }

// A statement run on the scheme file outside the program's own layer.
bool pmRawSql(const char* sql)
{
    // Starts as null so that the close below has a defined argument whatever the open does; SQLite
    // accepts a null handle there and does nothing.
    sqlite3* db = nullptr;
    // Opens its own connection beside gdbPos, and the && keeps the statement from running on a
    // file that did not open. The result is false if either step fails.
    const bool ok = sqlite3_open((gsDataFolder + "/POS01.QDW").c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Needed after a failed open too, since SQLite usually hands back a handle even then.
    sqlite3_close(db);
    return ok;
}

// Each test starts from three stored purchases of two subscribers, with the clock held at
// 15/06/2024 and the message boxes answered by script. The tests drive the real form through its
// named widgets and then read the scheme file back through mark() and files(). A test has to take
// or clear each message it causes, or TearDown reports it.
class PrematureFormTest : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so this one has to stop by
        // itself before it touches databases that may not be open.
        if (HasFatalFailure()) return;
        createRatesTables();
        // The amounts the tests expect, such as 17980 or 12314, rest on the rows of these tables,
        // so a change in the shipped files shows up here as failed expectations.
        for (const char* t : {"NSCPremature", "NSCPremature_10", "KVPPremature"})
            data::rates::addRatesSourceRows(
                gdbRates, data::rates::readRatesSource(std::string(KD_NSCKVP_SHIPPED_RATES) + "/" + t + ".csv"));
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addBranch(30011, "Mall Road");
        addBranch(30012, "Civil Lines");
        addClient(7, "Asha Rao");
        addClient(8, "Bela Das");
        // Asha: a KVP 2014 and an NSC IX; Bela: a KVP 2019 numbered past 32,767, already paid out.
        addPurchase(5, 7, 3, 0, "K-5", "18/11/2014", "18/03/2023", "20000");
        addPurchase(6, 7, 2, 10, "N-6", "15/12/2011", "15/12/2021", "23435");
        addPurchase(40000, 8, 3, 0, "K-40000", "01/07/2019", "01/12/2028", "20000");
        // 3 and 3 are the marks the form itself writes for a payment before the due date, so this
        // row looks like one paid through the window: paid 01/07/2022, due 01/12/2028.
        gdbPos.execute("UPDATE NscKvpTransaction SET NK_Status = 3, NK_Prematurity = 3, NK_PrematDate = ?, "
                       "NK_PrematAmt = 12110 WHERE Trans_Sno = 40000",
                       dao::opt::FailOnError, {pmDmy("01/07/2022")});
    }
    void TearDown() override
    {
        // The windows are gathered before any is deleted, since deleting changes the application's
        // list. A QPointer turns null if its window goes meanwhile, and deleting null does
        // nothing.
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmNKIPremature") open.emplace_back(w);
        for (const QPointer<QWidget>& w : open) delete w.data();
        // The registry outlives the test, so names registered by the menu test are taken out again
        // here.
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        // Catches a message the test did not expect. The failure is not fatal, so the base
        // TearDown below still runs.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    static void addPurchase(int id, int client, int type, int year, const char* regNo, const char* date,
                            const char* mat, const char* matAmt)
    {
        // Stores a running purchase: status 1, prematurity 0, 10,000 paid at branch 30011.
        // NK_PrematDate is left out and stays null, so mark() gives "1/0 - 0" for it.
        gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, NK_Type, NK_Year, NK_RegNo, "
                       "NK_Date, NK_Amount, NK_MaturityDate, NK_MaturityAmount, Brnc_Sno, NK_Status, NK_Prematurity, "
                       "NK_PrematAmt) VALUES (?, 1, ?, ?, ?, ?, ?, 10000, ?, ?, 30011, 1, 0, 0)",
                       dao::opt::FailOnError,
                       {id, client, type, year, regNo, pmDmy(date), pmDmy(mat), *dao::Currency::parse(matAmt)});
    }
    // The window has to be the active one, or Qt gives its boxes no keyboard focus and the rules
    // that run on leaving a box would not fire. A form still there at the end is deleted by
    // TearDown.
    frmNKIPremature* open()
    {
        auto* f = new frmNKIPremature;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // Reads one column from top to bottom, hidden or not. Each cell must hold an item, as the
    // pointer is used unchecked.
    static std::vector<std::string> listed(ui::AccountWindow* w, int column)
    {
        std::vector<std::string> out;
        for (int r = 0; r < w->grid()->rowCount(); ++r) out.push_back(w->grid()->item(r, column)->text().toStdString());
        return out;
    }
    static void zoomInto(ui::AccountWindow* w, const std::string& regNo)
    {
        // Column 3 holds the registration number. If no row matches, the current row stays as it
        // was and Zoom is still pressed on it, so the number has to be in the list.
        for (int r = 0; r < w->grid()->rowCount(); ++r)
            if (w->grid()->item(r, 3)->text().toStdString() == regNo) w->grid()->setCurrentCell(r, 0);
        click(w, "cmdZoom");
    }
    // Types the payment date and leaves the box.
    static void paidOn(QWidget* f, const char* date)
    {
        type(f, "txtPreMatDate", date);
        // Typing alone offers nothing; the date is checked and the amount worked out when Tab
        // leaves the box.
        QTest::keyClick(child<QLineEdit>(f, "txtPreMatDate"), Qt::Key_Tab);
    }
    // Gives plain digits, "17980", unlike the form's question, which writes the amount as
    // 20,000.00.
    static std::string offered(QWidget* f) { return child<widgets::RealBox>(f, "txtPreMatAmt")->currency().toString(); }
    // "status/prematurity dd/mm/yyyy amount" as stored.
    static std::string mark(int id)
    {
        // Reads one field of the purchase, so each part of the mark comes fresh from the file and
        // not from the form.
        const auto v = [id](const char* f) {
            return kd::test::scalarOf(gdbPos, std::string("SELECT ") + f + " FROM NscKvpTransaction WHERE Trans_Sno = ?",
                                      {id});
        };
        // A null date and a zero date both count as unpaid and show as "-". A payment at maturity
        // reads "6/6 18/03/2023 20000".
        const dao::Variant on = v("NK_PrematDate");
        return std::to_string(v("NK_Status").toLong()) + "/" + std::to_string(v("NK_Prematurity").toLong()) + " " +
               (on.isNull() || on.toDate().isZero() ? std::string("-") : on.toDate().toDmy()) + " " +
               v("NK_PrematAmt").toCurrency().toString();
    }
    // A text picture of both tables a payment or a transfer touches. Comparing one taken before
    // with one taken after proves that a refused action changed no row in either.
    static std::vector<std::string> files()
    {
        std::vector<std::string> all;
        for (const char* t : {"NscKvpTransaction", "NscKvpTransferBranch"})
            for (const std::string& r : kd::test::tableRows(gdbPos, t, "Trans_Sno")) all.push_back(std::string(t) + ": " + r);
        return all;
    }
    // Clears what it returns, so the next check sees only later messages and TearDown finds none
    // left over.
    std::vector<std::string> takeMessages()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        answers.clear();
        return out;
    }

    // As a member it is set before SetUp and outlasts TearDown. The date lies after the due dates
    // of N-6 and K-5 and before that of K-40000.
    dao::ClockScope clock{dao::Date::fromYmd(2024, 6, 15)};
    widgets::ScriptedAnswers answers;
};

TEST_F(PrematureFormTest, ListsEveryPurchaseWithItsMaturityStatus)
{
    frmNKIPremature* f = open();
    EXPECT_EQ(f->windowTitle().toStdString(), "NSC/KVP Maturity Detail");
    // The first column counts the rows shown and is not the purchase number: purchase 6 stands
    // before purchase 5, which here is also the order of the issue dates.
    EXPECT_EQ(listed(f, 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(listed(f, 1), (std::vector<std::string>{"Asha Rao", "Asha Rao", "Bela Das"}));
    EXPECT_EQ(listed(f, 2), (std::vector<std::string>{"NSC", "KVP", "KVP"}));
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"N-6", "K-5", "K-40000"}));
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"15/12/2011", "18/11/2014", "01/07/2019"}));
    // N-6 and K-5 are past due on the test's clock and still read Continue: the status comes from
    // the payment recorded, not from today's date.
    EXPECT_EQ(listed(f, 10), (std::vector<std::string>{"Continue", "Continue", "Pre-Mature"}));
    for (int hidden : {6, 7, 8, 9}) EXPECT_TRUE(f->grid()->isColumnHidden(hidden)) << hidden;
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());

    choose(f, "qdbSubscriber", "Bela Das");
    // Leaving the box with Tab is what applies the filter.
    QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"K-40000"}));

    // The first form keeps the rows it has read; a second one is opened to meet the empty table.
    gdbPos.execute("DELETE FROM NscKvpTransaction");
    frmNKIPremature* g = open();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"No Entry Found"});
    EXPECT_FALSE(g->grid()->isEnabled());
}

TEST_F(PrematureFormTest, TheDueDateOffersTheMaturityAmountAndOkAsksThenMarksMatured)
{
    frmNKIPremature* f = open();
    zoomInto(f, "K-5");
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(child<QLineEdit>(f, "txtSubscriber")->text(), "Asha Rao");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<QLineEdit>(f, "txtCerName")->text(), "KVP");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), pmDmy("18/03/2023"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtPreMatDate")->text(), "") << "not paid yet";
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    // One day short of the due date the published table still applies. From 18/11/2014 that is
    // over 8 years, so 10,000 gives 10 x 1,798 = 17,980; a day later the stored maturity amount of
    // 20,000 takes over.
    paidOn(f, "17/03/2023");
    EXPECT_EQ(offered(f), "17980") << "KVP 2014 from 8 years: 1,798 per 1,000";
    paidOn(f, "18/03/2023");
    EXPECT_EQ(offered(f), "20000");
    ASSERT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());

    const std::vector<std::string> before = files();
    // The answer is set before the click, because the question is asked and answered while the
    // click is still running.
    answers.no();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Record the payment of 20,000.00 on 18/03/2023 for this certificate?");
    answers.clear();
    EXPECT_EQ(files(), before) << "No writes nothing";
    EXPECT_TRUE(f->isVisible());

    // The form may be hidden or already deleted once it closes. The QPointer turns null on
    // deletion, so both endings can be checked without touching a dead object.
    QPointer<QWidget> alive = f;
    answers.yes();
    click(f, "cmdOk");
    answers.clear();
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    // Payment on the due date stores 6/6, where an earlier one stores 3/3.
    EXPECT_EQ(mark(5), "6/6 18/03/2023 20000");
}

TEST_F(PrematureFormTest, TheDayBeforeOffersThePrematureValueWhichMayBeChanged)
{
    frmNKIPremature* f = open();
    zoomInto(f, "K-5");
    // Exactly 12 months after the issue: 400 on the 10,000 paid, which is 4 per cent for the year.
    paidOn(f, "18/11/2015");
    EXPECT_EQ(offered(f), "10400") << "12 whole months: savings interest";
    paidOn(f, "17/03/2023");
    // Typed after the date box was left, since leaving it fills in a fresh offer, here 17,980,
    // over whatever the amount box holds. The 17,990 typed is what must be stored.
    type(f, "txtPreMatAmt", "17990");
    answers.yes();
    click(f, "cmdOk");
    answers.clear();
    EXPECT_EQ(mark(5), "3/3 17/03/2023 17990");
}

TEST_F(PrematureFormTest, BadDatesAndANilAmountAreRefusedWithNothingWritten)
{
    frmNKIPremature* f = open();
    zoomInto(f, "N-6");
    const std::vector<std::string> before = files();
    // The first is the day before the issue date, the second a day that does not exist. Both give
    // the same message and keep Ok disabled.
    for (const char* bad : {"14/12/2011", "31/02/2013"}) {
        paidOn(f, bad);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Maturity Date"}) << bad;
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << bad;
    }
    // The issue date itself: an NSC held under 12 months is offered nothing.
    paidOn(f, "15/12/2011");
    EXPECT_EQ(offered(f), "0");
    // One day short of a year, so only 11 months count and the offer stays nil. The date itself is
    // valid, which is why Ok is enabled and the refusal comes only when it is pressed.
    paidOn(f, "14/12/2012");
    EXPECT_EQ(offered(f), "0") << "11 whole months";
    ASSERT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u) << "refused before any question";
    EXPECT_EQ(answers.last().text, "InValid Maturity");
    // The style may carry other bits, such as the buttons, so only the Information bits are
    // compared.
    EXPECT_EQ(answers.last().style & widgets::msgbox::Information, widgets::msgbox::Information);
    answers.clear();
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(f->inDetail());

    paidOn(f, "15/12/2012");
    EXPECT_EQ(offered(f), "10400") << "12 whole months";
    // Three years on 10,000 gives 100 x 123.14 = 12,314.
    paidOn(f, "15/12/2014");
    EXPECT_EQ(offered(f), "12314") << "NSC IX at 3 years: its own table, 123.14 per 100";
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(PrematureFormTest, APaidPurchaseShowsItsPaymentAndDeleteAsksThenTakesItBack)
{
    frmNKIPremature* f = open();
    zoomInto(f, "K-40000");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtPreMatDate")->date(), pmDmy("01/07/2022"));
    EXPECT_EQ(offered(f), "12110");
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << "until the date is left again";
    ASSERT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());

    const std::vector<std::string> before = files();
    answers.no();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Take back the payment of this certificate?");
    answers.clear();
    EXPECT_EQ(files(), before);

    answers.yes();
    click(f, "cmdDelete");
    answers.clear();
    EXPECT_FALSE(f->isVisible());
    // The undo clears all four fields: status back to 1, prematurity 0, no date, no amount.
    EXPECT_EQ(mark(40000), "1/0 - 0");

    f = open();
    // K-40000 is the last of the three rows, hence index 2.
    EXPECT_EQ(listed(f, 10)[2], "Continue");
    zoomInto(f, "K-40000");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtPreMatDate")->text(), "");
    EXPECT_EQ(offered(f), "0");
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
}

TEST_F(PrematureFormTest, APurchaseMovedBeforeItsPaymentIsTransferredAgainAfterTheUndo)
{
    // Sets up a transfer made on 01/03/2013, before the payment: status 2 and the new branch on
    // the purchase, and below it the transfer row naming both branches.
    gdbPos.execute("UPDATE NscKvpTransaction SET NK_Status = 2, Brnc_Sno = 30012 WHERE Trans_Sno = 6");
    gdbPos.execute("INSERT INTO NscKvpTransferBranch (Agnt_Sno, Indv_Sno, Trans_Sno, Brnc_SnoOld, Brnc_NameOld, "
                   "Brnc_SnoNew, NK_Date, Trans_Date) VALUES (1, 7, 6, 30011, 'Mall Road', 30012, ?, ?)",
                   dao::opt::FailOnError, {pmDmy("15/12/2011"), pmDmy("01/03/2013")});
    frmNKIPremature* f = open();
    zoomInto(f, "N-6");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Civil Lines");
    paidOn(f, "15/12/2014");
    answers.yes();
    click(f, "cmdOk");
    answers.clear();
    EXPECT_EQ(mark(6), "3/3 15/12/2014 12314");

    f = open();
    zoomInto(f, "N-6");
    answers.yes();
    click(f, "cmdDelete");
    answers.clear();
    // The payment overwrote status 2 with 3, so the undo cannot simply put back 1; it has to find
    // that the purchase was transferred.
    EXPECT_EQ(mark(6), "2/0 - 0") << "transferred, not merely running";
}

// Return in the subscriber box filters the list as Tab does: a name typed
// with its list open, one picked from the list, the box rubbed out.
TEST_F(PrematureFormTest, ReturnInTheSubscriberBoxFiltersTheListAsTabDoes)
{
    frmNKIPremature* f = open();
    auto* subscriber = child<widgets::QDBCombo>(f, "qdbSubscriber");
    struct Step {
        const char* typed;
        bool picked;  // taken from the list before Return, which closes it
        std::vector<std::string> listed;
    };
    // The steps run on one form, so each starts from the list the one before it left. The part
    // name "Bela" is enough to match, and the empty box brings all three rows back.
    for (const Step& s : {Step{"Bela", false, {"K-40000"}}, Step{"Asha Rao", true, {"N-6", "K-5"}},
                          Step{"", false, {"N-6", "K-5", "K-40000"}}}) {
        if (s.picked)
            masters::testing::chooseAfresh(f, "qdbSubscriber", s.typed);
        else
            type(f, "qdbSubscriber", s.typed);
        ASSERT_TRUE(subscriber->hasFocus()) << s.typed;
        // Makes sure the step really tests its case: the list is open after typing, and closed
        // after a pick.
        ASSERT_EQ(subscriber->isListOpen(), !s.picked) << s.typed;
        QTest::keyClick(subscriber, Qt::Key_Return);
        EXPECT_EQ(listed(f, 3), s.listed) << s.typed;
        EXPECT_FALSE(subscriber->hasFocus()) << s.typed << ": Return moves on";
    }
    EXPECT_TRUE(answers.messages().empty());
}

// The purchase shown keeps its holder in the subscriber box, which cannot be
// used to pick another subscriber under it.
TEST_F(PrematureFormTest, ThePurchaseShownLocksTheSubscriberBoxOnItsHolder)
{
    frmNKIPremature* f = open();
    auto* subscriber = child<QLineEdit>(f, "qdbSubscriber");
    EXPECT_TRUE(subscriber->isEnabled());
    zoomInto(f, "K-40000");
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(subscriber->isEnabled());
    EXPECT_EQ(subscriber->text(), "Bela Das");
    EXPECT_EQ(f->account(), 40000);
}

// A row whose purchase another desk removed: the list stays, nothing said.
TEST_F(PrematureFormTest, ARowWhosePurchaseWasRemovedMeanwhileOpensNothing)
{
    frmNKIPremature* f = open();
    // Removed after the form has read its list, so the grid still shows a row with no purchase
    // behind it.
    gdbPos.execute("DELETE FROM NscKvpTransaction WHERE Trans_Sno = 6", dao::opt::FailOnError);
    zoomInto(f, "N-6");
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"N-6", "K-5", "K-40000"}));
    EXPECT_TRUE(answers.messages().empty());
}

// The payment cannot be written: the message says so and nothing is stored.
TEST_F(PrematureFormTest, APaymentThatCannotBeWrittenIsToldAndStoresNothing)
{
    frmNKIPremature* f = open();
    zoomInto(f, "K-5");
    paidOn(f, "18/03/2023");
    ASSERT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    // The file itself refuses the write, as a damaged or full one would.
    ASSERT_TRUE(pmRawSql("CREATE TRIGGER pmRefuse BEFORE UPDATE ON NscKvpTransaction "
                         "BEGIN SELECT RAISE(ABORT, 'the file refused the write'); END"));
    const std::vector<std::string> before = files();
    answers.yes();
    click(f, "cmdOk");
    // The question answered with Yes comes first, the failure message second.
    ASSERT_EQ(answers.count(), 2u);
    // rfind with position 0 matches only at the start, so the text may go on after this sentence.
    EXPECT_EQ(answers.messages()[1].text.rfind("The payment of the certificate could not be saved; nothing was stored.", 0),
              0u)
        << answers.messages()[1].text;
    answers.clear();
    ASSERT_TRUE(pmRawSql("DROP TRIGGER pmRefuse"));
    EXPECT_EQ(files(), before);
    EXPECT_EQ(mark(5), "1/0 - 0");
    // The form stays open on the purchase, so the entry is not lost with the failed write.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->inDetail());
}

TEST_F(PrematureFormTest, CancelAsksOnlyAfterTheSubscriberChangedAndTheMenuOpensTheForm)
{
    frmNKIPremature* f = open();
    // Nothing was changed, so Cancel closes the form at once.
    click(f, "cmdCancel");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(f->isVisible());

    f = open();
    choose(f, "qdbSubscriber", "Bela Das");
    QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    answers.no();
    click(f, "cmdCancel");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Quit Y/N"});
    EXPECT_TRUE(f->isVisible());
    answers.yes();
    click(f, "cmdCancel");
    answers.clear();
    EXPECT_FALSE(f->isVisible());

    registerForms();
    ASSERT_TRUE(shell::hasForm("frmNKIPremature"));
    ASSERT_TRUE(shell::openForm("frmNKIPremature"));
    // Forms closed earlier may still be among the top-level windows, so only a visible one counts
    // as opened by the menu.
    bool shown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmNKIPremature*>(w) && w->isVisible()) shown = true;
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace kd::schemes::nsckvp
