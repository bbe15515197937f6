// The MIS maturity form driven headless: the agency's accounts listed with
// their status, an account's details, the amounts offered for the closing
// date typed (by era, on death, with interest left undrawn), the refusals of
// a closing day, Ok posting the closing and closing the form, a closed
// account shown as stored with Ok off and Delete asking before it reopens it,
// and the menu's way in.
#include "mis_closure_fixture.h"

#include <mis/closure_form.h>

#include <widgets/inputboxes.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

using masters::testing::choose;

enum McColumn { kMcSr, kMcName, kMcStart, kMcDeno, kMcStatus, kMcId, kMcAcNo };

// Anil (2), Zeba (3) of KAPOOR; Bela (4), Chetan (6) of none; all branch Mall Road.
//   id     holder  A/c No     passed      deposit   status
//   1      Anil    MIS-1      01/12/2011  50,000    running (matures 30/11/2016)
//   2      Zeba    MIS-2      01/01/2008  50,000    running, 120 undrawn, drawn up to 01/06/2010
//   3      Bela    MIS-3      10/02/2004  50,000    running (matures 09/02/2010)
//   40000  Chetan  MIS-40000  15/05/2012  1,00,000  matured 14/05/2017, paid 1,21,240
//   5      Bela    MIS-5      01/12/2011  50,000    transferred
//   6      Anil    MIS-6      -           50,000    not passed
//   7      Zeba    MIS-7      01/12/2011  50,000    expired 20/09/2013, paid 12,345.67
class MisClosureFormTest : public MisClosureUiTest {
protected:
    void SetUp() override
    {
        MisClosureUiTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount({1, 2, "MIS-1", "01/12/2011", "50000"});
        addAccount({2, 3, "MIS-2", "01/01/2008", "50000", 1, nullptr, "0", 1, 30011, "120", "01/06/2010"});
        addAccount({3, 4, "MIS-3", "10/02/2004", "50000"});
        addAccount({40000, 6, "MIS-40000", "15/05/2012", "100000", 3, "14/05/2017", "121240"});
        addAccount({5, 4, "MIS-5", "01/12/2011", "50000", 2});
        addAccount({6, 2, "MIS-6", nullptr, "50000", 0});
        addAccount({7, 3, "MIS-7", "01/12/2011", "50000", 5, "20/09/2013", "12345.67"});
    }

    static frmMISMat* open() { return openShown<frmMISMat>(); }
    static void zoomInto(frmMISMat* f, const std::string& acntNo) { zoomIntoRow(f, kMcAcNo, acntNo); }
    // Types the closing date and leaves the box.
    static void closeOn(QWidget* f, const char* date) { typeAndLeave(f, "mhdMatDate", date); }
    static std::string amount(QWidget* f, const char* name) { return moneyIn(f, name); }
    // "Maturity Amt. / Interest Bal. / Bonus" on show.
    static std::string offered(QWidget* f)
    {
        return amount(f, "mhrMatAmt") + " / " + amount(f, "MhrIntBal") + " / " + amount(f, "mhrBonus");
    }
    static void tickDeath(QWidget* f) { QTest::keyClick(child<QCheckBox>(f, "chkDeath"), Qt::Key_Space); }
    // MIS-1 with its interest drawn up to 01/06/2013, open on screen.
    static frmMISMat* openDrawnOnFirstJune()
    {
        addDrawing(1, 40001, "01/06/2013", "2052");
        gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ? WHERE MIS_IdNo = 1", dao::opt::FailOnError,
                       {mcDmy("01/06/2013")});
        frmMISMat* f = open();
        zoomInto(f, "MIS-1");
        return f;
    }
};

TEST_F(MisClosureFormTest, ListsEveryAccountByHolderWithItsStatus)
{
    frmMISMat* f = open();
    EXPECT_EQ(f->windowTitle().toStdString(), "MIS Maturity");
    EXPECT_EQ(listed(f, kMcAcNo),
              (std::vector<std::string>{"MIS-1", "MIS-6", "MIS-3", "MIS-5", "MIS-40000", "MIS-2", "MIS-7"}));
    EXPECT_EQ(listed(f, kMcSr), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(listed(f, kMcName), (std::vector<std::string>{"Anil Kapoor", "Anil Kapoor", "Bela Rao", "Bela Rao",
                                                          "Chetan Das", "Zeba Khan", "Zeba Khan"}));
    EXPECT_EQ(listed(f, kMcStart), (std::vector<std::string>{"01/12/2011", "", "10/02/2004", "01/12/2011", "15/05/2012",
                                                           "01/01/2008", "01/12/2011"}));
    EXPECT_EQ(listed(f, kMcDeno), (std::vector<std::string>{"50,000.00", "50,000.00", "50,000.00", "50,000.00",
                                                          "1,00,000.00", "50,000.00", "50,000.00"}));
    EXPECT_EQ(listed(f, kMcStatus), (std::vector<std::string>{"Normal", "Not Passed", "Normal", "Transferred", "Matured",
                                                            "Normal", "Expired"}));
    EXPECT_EQ(listed(f, kMcId), (std::vector<std::string>{"1", "6", "3", "5", "40000", "2", "7"}));
    for (int hidden : {kMcId, kMcAcNo}) EXPECT_TRUE(f->grid()->isColumnHidden(hidden)) << hidden;
    EXPECT_EQ(child<QPushButton>(f, "cmdZoom")->text().toStdString(), "       &Zoom");
    EXPECT_FALSE(child<QLineEdit>(f, "mhdMatDate")->isVisible()) << "the closing date belongs to the account";
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());

    choose(f, "qdbSubscriber", "Mrs Zeba Khan");
    QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    EXPECT_EQ(listed(f, kMcAcNo), (std::vector<std::string>{"MIS-2", "MIS-7"}));
}

TEST_F(MisClosureFormTest, TheAccountNumberFilterAndGroupModeNarrowTheList)
{
    addAccount({8, 4, "MIS-8", "01/12/2011", "50000", 1, nullptr, "0", 2});  // the group's other agency
    frmMISMat* f = open();
    struct Case {
        const char* typed;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"MIS-7", {"MIS-7"}},
        {"  MIS-3 ", {"MIS-3"}},
        {"MIS'1", {}},  // a quote is a value, never part of the query
        {"", {"MIS-1", "MIS-6", "MIS-3", "MIS-5", "MIS-8", "MIS-40000", "MIS-2", "MIS-7"}},
    };
    for (const Case& c : cases) {
        type(f, "txtFilterAcntNo", c.typed);
        QTest::keyClick(child<QLineEdit>(f, "txtFilterAcntNo"), Qt::Key_Tab);
        EXPECT_EQ(listed(f, kMcAcNo), c.listed) << c.typed;
    }
    type(f, "txtFilterAcntNo", "NONE");
    QTest::keyClick(child<QLineEdit>(f, "txtFilterAcntNo"), Qt::Key_Tab);
    EXPECT_FALSE(child<QPushButton>(f, "cmdZoom")->isEnabled()) << "an empty list";
    EXPECT_FALSE(f->grid()->isEnabled());
    EXPECT_TRUE(takeMessages().empty());
    delete f;

    gbGroupMode = true;
    gnAgntSno = 2;
    frmMISMat* g = open();
    EXPECT_EQ(listed(g, kMcAcNo), std::vector<std::string>{"MIS-8"});
    g->Menu(1);
    EXPECT_FALSE(g->inDetail()) << "another agent's account is never opened";
}

// Opened before 13/02/2006: 3.5 % off in the first two years (none on
// death), 10 % bonus at six; 333 a month at 8 %.
TEST_F(MisClosureFormTest, TheAmountsFollowTheDateAndTheDeathTickAndOkPostsMatured)
{
    frmMISMat* f = open();
    QSignalSpy over(f, &MISAccountWindow::ProcessOver);
    zoomInto(f, "MIS-3");
    EXPECT_EQ(child<widgets::RealBox>(f, "mhrDenomination")->currency(), mcRs("50000"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), mcDmy("10/02/2004"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), mcDmy("09/02/2010"));
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<QLineEdit>(f, "txtFilterAcntNo")->text(), "MIS-3");
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(f, "mhdMatDate")->text(), "");
    EXPECT_EQ(offered(f), "0 / 0 / 0");

    closeOn(f, "09/02/2006");  // two years, 23 months' interest
    EXPECT_EQ(offered(f), "55909 / 7659 / 0");
    tickDeath(f);
    EXPECT_EQ(offered(f), "57659 / 7659 / 0");
    tickDeath(f);
    EXPECT_EQ(offered(f), "55909 / 7659 / 0");
    closeOn(f, "10/03/2011");  // after maturity: the term's 72 months only
    EXPECT_EQ(offered(f), "78976 / 23976 / 5000");

    // Ok pressed by its key on a date typed anew (the focus still in the
    // date box): the amounts follow the date first.
    type(f, "mhdMatDate", "09/02/2010");
    ASSERT_TRUE(child<QLineEdit>(f, "mhdMatDate")->hasFocus());
    child<QPushButton>(f, "cmdOk")->click();
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(closingFields(3), "3 09/02/2010 78976") << "closed on its maturity date: Matured, all 72 months";
    EXPECT_EQ(closingFields(1), "1 - 0");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

TEST_F(MisClosureFormTest, InterestLeftUndrawnIsPaidAndTheBonusShowsAtSixYears)
{
    frmMISMat* f = open();
    zoomInto(f, "MIS-2");
    EXPECT_EQ(offered(f), "0 / 120 / 0") << "the balance undrawn";
    closeOn(f, "31/12/2010");  // 1 % off; 120 and six dues since 01/06/2010
    EXPECT_EQ(offered(f), "51618 / 2118 / 0");
    closeOn(f, "31/12/2013");  // the maturity date: 5 % bonus; 120 and the term's last 43 dues
    EXPECT_EQ(offered(f), "66939 / 14439 / 2500");

    type(f, "mhrMatAmt", "66000.50");
    click(f, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(closingFields(2), "3 31/12/2013 66000.5") << "the amount typed is the one paid";
}

TEST_F(MisClosureFormTest, AClosingDayOnOrBeforeADrawingIsRefusedAtOnceAndAtOk)
{
    frmMISMat* f = openDrawnOnFirstJune();
    const std::vector<std::string> before = accountRows();
    struct Case {
        const char* on;
        const char* told;
    };
    const Case cases[] = {
        {"02/06/2013", ""},                          // the day after the drawing: 2 % off, nothing due since
        {"01/06/2013", "Invalid transaction date"},  // the drawing's own day
        {"30/11/2012", "Invalid transaction date"},
    };
    for (const Case& c : cases) {
        closeOn(f, c.on);
        EXPECT_EQ(takeMessages(), *c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{}) << c.on;
        EXPECT_EQ(offered(f), "49000 / 0 / 0") << c.on << ": a refused day leaves the amounts as they were";
    }

    // Ok on a refused day is refused too, whatever the amounts on show.
    closeOn(f, "01/06/2013");
    takeMessages();
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid transaction date"});
    EXPECT_EQ(accountRows(), before);

    closeOn(f, "02/06/2013");
    type(f, "mhrMatAmt", "0");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Maturity Date"});
    type(f, "mhdMatDate", "");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Maturity Date"});
    EXPECT_EQ(accountRows(), before);
    EXPECT_TRUE(f->isVisible());

    closeOn(f, "02/06/2013");
    click(f, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(closingFields(1), "4 02/06/2013 49000");
}

// A closing day typed and Ok clicked at once, without leaving the box first,
// is told once: a day ahead of today as a drawing's own day.
TEST_F(MisClosureFormTest, ADayRefusedTypedAndOkClickedIsToldOnce)
{
    const dao::ClockScope now{dao::Date::fromYmdHms(2013, 6, 20, 10, 0, 0)};
    frmMISMat* f = openDrawnOnFirstJune();
    const std::vector<std::string> before = accountRows();
    for (const auto& [day, told] : {std::pair<const char*, const char*>{"21/06/2013", "Maturity Date can't be after today"},
                                    {"01/06/2013", "Invalid transaction date"}}) {
        type(f, "mhdMatDate", day);
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{told}) << day;
        EXPECT_EQ(accountRows(), before) << day;
    }
}

TEST_F(MisClosureFormTest, TwelveCalendarMonthsAreNotAYearHeld)
{
    addAccount({9, 6, "MIS-9", "15/01/2010", "50000"});
    frmMISMat* f = open();
    zoomInto(f, "MIS-9");
    for (const char* on : {"31/12/2010", "01/01/2011", "13/01/2011"}) {
        closeOn(f, on);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Transaction Not Allowed before One year"}) << on;
        EXPECT_EQ(offered(f), "0 / 0 / 0") << on;
    }
    closeOn(f, "14/01/2011");  // a whole year: 2 % off; 11 dues at 8 %, 333 each
    EXPECT_EQ(offered(f), "52663 / 3663 / 0");
    tickDeath(f);
    EXPECT_EQ(offered(f), "53663 / 3663 / 0");
    click(f, "cmdOk");
    EXPECT_EQ(closingFields(9), "5 14/01/2011 53663");
}

TEST_F(MisClosureFormTest, AClosedAccountShowsItsClosingAsStoredAndDeleteAsksBeforeReopeningIt)
{
    frmMISMat* m = open();
    m->Menu(40000);
    EXPECT_EQ(child<widgets::DateBox>(m, "mhdMatDate")->date(), mcDmy("14/05/2017"));
    EXPECT_EQ(amount(m, "mhrMatAmt"), "121240");
    EXPECT_FALSE(child<QCheckBox>(m, "chkDeath")->isChecked());
    EXPECT_FALSE(child<QPushButton>(m, "cmdOk")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(m, "cmdDelete")->isEnabled());

    frmMISMat* f = open();
    QSignalSpy over(f, &MISAccountWindow::ProcessOver);
    f->Menu(7);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "txtFilterAcntNo")->isEnabled());
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdMatDate")->date(), mcDmy("20/09/2013"));
    EXPECT_TRUE(child<QCheckBox>(f, "chkDeath")->isChecked());
    EXPECT_EQ(amount(f, "mhrMatAmt"), "12345.67") << "a death closure as paid, not worked out again";
    // Closed once: Ok posts nothing again; the closing is taken back first.
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "mhdMatDate")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(f, "chkDeath")->isEnabled());
    ASSERT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_EQ(child<QPushButton>(f, "cmdDelete")->text().toStdString(), "       &Delete");

    deleteAsksFirst(f, "Take back the closing of this account and reopen it?", accountRows, over);
    EXPECT_EQ(closingFields(7), "1 - 0") << "running again";
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(over.count(), 1);
}

// Opened from 01/12/2011: five years, no bonus; 708 a month at 8.5 % on
// 1,00,000. An account numbered past 32,767 opens by Menu as the view opens it.
TEST_F(MisClosureFormTest, AFiveYearAccountOnItsMaturityDatePaysTheDepositAndItsDues)
{
    addAccount({70000, 6, "MIS-70000", "15/05/2012", "100000"});
    frmMISMat* f = open();
    f->Menu(70000);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), mcDmy("14/05/2017"));
    closeOn(f, "14/05/2017");  // all 60 months
    EXPECT_EQ(offered(f), "142480 / 42480 / 0");
    click(f, "cmdOk");
    EXPECT_EQ(closingFields(70000), "3 14/05/2017 142480");
}

// 75,000 from 10/12/2024 at 7.4 %: 463 a month. Closed on 03/01/2027 it
// pays 73,500 (2 % off) and 24 months, 11,112; no closing pays more than
// 75,000 and all 60 months, 27,780: 1,02,780.
TEST_F(MisClosureFormTest, AMaturityAmtAboveAllTheAccountCanPayIsAskedAboutBeforeAnythingIsPosted)
{
    const dao::ClockScope now{dao::Date::fromYmdHms(2027, 1, 3, 10, 0, 0)};
    const auto question = [](const std::string& amount) {
        return "Maturity Amt. " + amount +
               " is more than this account can ever pay: 1,02,780.00 (the deposit, its bonus and all the interest "
               "not yet drawn). Post it all the same?";
    };
    struct Case {
        std::int32_t id;
        const char* typed;
        const char* asked;  // the amount the question names; "": none asked
        bool yes;
        const char* stored;  // the closing afterwards
    };
    const Case cases[] = {
        {3001573, "999999999", "99,99,99,999.00", false, "1 - 0"},
        {3001574, "102781", "1,02,781.00", false, "1 - 0"},
        {3001575, "999999999", "99,99,99,999.00", true, "4 03/01/2027 999999999"},  // the user's word stands
        {3001576, "102780", "", false, "4 03/01/2027 102780"},
        {3001577, "", "", false, "4 03/01/2027 84612"},  // as offered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        addAccount({c.id, 6, std::to_string(c.id).c_str(), "10/12/2024", "75000"});
        frmMISMat* f = open();
        f->Menu(c.id);
        ASSERT_TRUE(f->inDetail());
        closeOn(f, "03/01/2027");
        EXPECT_EQ(offered(f), "84612 / 11112 / 0");
        if (*c.typed) type(f, "mhrMatAmt", c.typed);
        const std::vector<std::string> before = accountRows();
        bool openWhenAsked = false;
        answers.onMessage([&](const widgets::Message&) { openWhenAsked = openWhenAsked || dao::anyTransactionOpen(); });
        if (*c.asked) c.yes ? answers.yes() : answers.no();
        click(f, "cmdOk");
        answers.onMessage({});
        if (*c.asked) {
            ASSERT_EQ(answers.count(), 1U);
            EXPECT_EQ(answers.last().text, question(c.asked));
            EXPECT_EQ(answers.last().style & widgets::msgbox::DefaultButton2, widgets::msgbox::DefaultButton2)
                << "No by default";
            answers.clear();
        }
        EXPECT_TRUE(answers.messages().empty());
        EXPECT_FALSE(openWhenAsked) << "asked inside the posting's transaction";
        EXPECT_EQ(closingFields(c.id), c.stored);
        if (*c.asked && !c.yes) {
            EXPECT_EQ(accountRows(), before);
            EXPECT_TRUE(f->isVisible()) << "the amount stays to be put right";
            EXPECT_EQ(amount(f, "mhrMatAmt"), c.typed);
            QApplication::processEvents();
            EXPECT_TRUE(child<QLineEdit>(f, "mhrMatAmt")->hasFocus());
            delete f;
        } else {
            EXPECT_FALSE(f->isVisible());
        }
    }
}

TEST_F(MisClosureFormTest, ATransferredAccountIsShownWithNothingToDoAndANotPassedOneIsNotOpened)
{
    frmMISMat* f = open();
    f->Menu(5);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "mhdMatDate")->isEnabled());

    frmMISMat* g = open();
    g->grid()->setCurrentCell(1, 0);  // MIS-6, not passed
    click(g, "cmdZoom");
    EXPECT_FALSE(g->inDetail());
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(MisClosureFormTest, CancelAsksQuitAndTheFormOpensByItsName)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmMISMat"));
    QPointer<frmMISMat> f = shownWindow<frmMISMat>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->grid()->rowCount(), 7);
    EXPECT_FALSE(f->inDetail());
    cancelAsksQuit(f);
    EXPECT_FALSE(f && f->isVisible());

    // Menu on one account, as the maturity view opens it.
    ASSERT_TRUE(shell::openForm("frmMISMat", {"Menu", {dao::Variant(std::int32_t{40000})}}));
    QPointer<frmMISMat> g = shownWindow<frmMISMat>([](frmMISMat* p) { return p->inDetail(); });
    ASSERT_TRUE(g);
    EXPECT_EQ(g->account(), 40000);
    EXPECT_FALSE(child<QLineEdit>(g, "qdbSubscriber")->isEnabled());
}

}  // namespace
}  // namespace kd::schemes::mis::testing
