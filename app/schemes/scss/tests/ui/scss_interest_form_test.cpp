// The SCSS interest withdrawal window driven headless: the accounts of every
// status listed with their count, one not Normal told by its status, one
// shown with the interest offered on leaving the date (1,134 to the first
// quarter end of 1,00,000 at 9 %, then 2,250 a quarter), a payment posted
// under the next number past 32,767, the refusals, a smaller payment asked
// first, the latest payment corrected and taken back through Menu, an
// earlier one taken back, PopUp's one account number, Cancel and ProcessOver.
#include "scss_interest_fixture.h"

#include <scss/interest_form.h>

#include <widgets/inputboxes.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <string>
#include <tuple>
#include <vector>

namespace kd::schemes::scss {
namespace {

using testing::child;
using testing::click;
using testing::scssInterestFields;
using testing::scssPaymentRows;

constexpr const char* kSmaller = "Interest Withdrawal Amount is less than Interest Available!!!Continue... ";

class ScssInterestFormTest : public testing::ScssInterestUiTest {
protected:
    // Zooms into the account listed under `id` (column 5 holds the ids).
    static void zoomOn(ui::AccountWindow* w, std::int32_t id) { zoomIntoRow(w, 5, std::to_string(id)); }
    static std::string shown(QWidget* f, const char* box) { return child<QLineEdit>(f, box)->text().toStdString(); }
    static std::string offered(QWidget* f) { return moneyIn(f, "MhrIntBal"); }
    static bool enabled(QWidget* f, const char* button) { return child<QPushButton>(f, button)->isEnabled(); }
    static void pay(QWidget* f, const char* date, const char* amount)
    {
        typeAndLeave(f, "mhdTranDate", date);
        typeAndLeave(f, "mhrTranAmt", amount);
        click(f, "cmdOk");
    }
    // A window opened by Menu on a stored payment, as the view opens it.
    static frmSCSSIntTran* openedOn(std::int32_t tranId, std::int32_t id)
    {
        auto* f = new frmSCSSIntTran;
        f->Menu(tranId, id);
        QApplication::setActiveWindow(f);
        return f;
    }
};

TEST_F(ScssInterestFormTest, ListsEveryAccountAndShowsOneWithTheInterestOfferedOnADate)
{
    auto* f = openShown<frmSCSSIntTran>();
    EXPECT_EQ(f->windowTitle().toStdString(), "Senior Citizen Interest Withdrawal");
    EXPECT_EQ(listed(f, 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(listed(f, 1), (std::vector<std::string>{"Asha Rao", "Bela Das", "Chandan Rao"}));
    EXPECT_EQ(listed(f, 2), (std::vector<std::string>{"15/02/2012", "10/05/2006", "01/04/2012"}));
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"1,00,000.00", "5,00,000.00", "2,00,000.00"}));
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"Normal", "Matured", "Normal"}));
    EXPECT_TRUE(f->grid()->isColumnHidden(5));
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"1", "2", "40000"}));
    const char* headings[] = {"SNo", "Subscriber Name", "A/c Start Date", "Denomination", "Status", "ID"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(f->grid()->model()->headerData(c, Qt::Horizontal).toString().toStdString(), headings[c]);
    EXPECT_EQ(child<QLabel>(f, "lblTotAcs")->text().toStdString(), "3 A/cs.");
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isVisibleTo(f)) << "Ok only with an account";

    // The matured account is chosen only to be told its status.
    const std::vector<std::string> before = files();
    f->grid()->setCurrentCell(1, 1);
    click(f, "cmdZoom");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Status is :Matured"});
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(files(), before);

    zoomOn(f, 1);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QLabel>(f, "lblTotAcs")->isVisibleTo(f));
    EXPECT_EQ(shown(f, "txtFilterAcntNo"), "SC-1");
    EXPECT_EQ(shown(f, "qdbSubscriber"), "Smt Asha Rao");  // the name with the post
    EXPECT_EQ(moneyIn(f, "txtAmt"), "100000");
    EXPECT_EQ(shown(f, "txtAccountType"), "Individual Capacity");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), dmy("15/02/2012"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), dmy("14/02/2017"));
    EXPECT_EQ(shown(f, "txtBranch"), "Mall Road");
    EXPECT_EQ(moneyIn(f, "txtMatAmt"), "100000");
    EXPECT_EQ(shown(f, "txtMatAmt"), "1,00,000.00");  // as every amount is shown
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdLstWdrlDate")->date(), std::nullopt);
    EXPECT_EQ(offered(f), "0");
    EXPECT_TRUE(enabled(f, "cmdOk"));
    EXPECT_FALSE(enabled(f, "cmdDelete"));

    const std::pair<const char*, const char*> dates[] = {
        {"20/02/2012", "0"},     // nothing before the first quarter end
        {"31/03/2012", "1134"},  // 46 days at 9 %
        {"30/06/2012", "3384"},
        {"15/10/2012", "5634"},
    };
    for (const auto& [date, amount] : dates) {
        typeAndLeave(f, "mhrTranAmt", "10");
        typeAndLeave(f, "mhdTranDate", date);
        EXPECT_EQ(offered(f), amount) << date;
        EXPECT_EQ(moneyIn(f, "mhrTranAmt"), "0") << "leaving the date clears the amount";
    }
    EXPECT_EQ(files(), before);
}

TEST_F(ScssInterestFormTest, AWholePaymentPostsAtOnceAndASmallerOneAsksFirst)
{
    auto* f = openShown<frmSCSSIntTran>();
    zoomOn(f, 1);
    pay(f, "31/03/2012", "1134");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_FALSE(f->inDetail()) << "the list again for the next payment";
    EXPECT_EQ(scssPaymentRows(40000), std::vector<std::string>{"40001 1 31/03/2012 1134"});
    EXPECT_EQ(scssInterestFields(1), "0 31/03/2012");
    EXPECT_EQ(marks.back(), "on 11 SC-1 - 31/03/2012");

    zoomOn(f, 1);
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdLstWdrlDate")->date(), dmy("31/03/2012"));
    typeAndLeave(f, "mhdTranDate", "30/06/2012");
    EXPECT_EQ(offered(f), "2250");
    typeAndLeave(f, "mhrTranAmt", "1000");
    ASSERT_NO_FATAL_FAILURE(okAsksFirstNoKeepsTheEntry(f, "Are You Sure??", kSmaller, files));
    answers.yes();
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{kSmaller});
    EXPECT_EQ(scssPaymentRows(40000).back(), "40002 1 30/06/2012 1000");
    EXPECT_EQ(scssInterestFields(1), "1250 30/06/2012");
}

// After a payment the list holds the paid account's holder and number, as
// the boxes show them; clearing the number lists the holder's accounts.
TEST_F(ScssInterestFormTest, AfterAPaymentTheListIsThePaidAccountsHolderAndNumber)
{
    addSCSS({3, 7, "SC-3", 2, "01/04/2012", "50000", "31/03/2017", 1});
    auto* f = openShown<frmSCSSIntTran>();
    EXPECT_EQ(child<QLabel>(f, "lblFilterAcntno")->text().toStdString(), "A/c No. :");
    bool captioned = false;
    for (QLabel* l : f->findChildren<QLabel*>()) captioned = captioned || l->text() == "Subscriber :";
    EXPECT_TRUE(captioned);
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"1", "3", "2", "40000"}));

    zoomOn(f, 1);
    pay(f, "31/03/2012", "1134");
    ASSERT_FALSE(f->inDetail());
    EXPECT_EQ(listed(f, 5), std::vector<std::string>{"1"});
    EXPECT_EQ(shown(f, "qdbSubscriber"), "Smt Asha Rao");
    EXPECT_EQ(shown(f, "txtFilterAcntNo"), "SC-1");
    EXPECT_EQ(child<QLabel>(f, "lblTotAcs")->text().toStdString(), "1 A/cs.");
    EXPECT_TRUE(child<QLineEdit>(f, "txtFilterAcntNo")->isEnabled());

    typeAndLeave(f, "txtFilterAcntNo", "");
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"1", "3"}));
    // A refused Ok leaves the list's filters alone.
    zoomOn(f, 3);
    pay(f, "", "100");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Interest Withdrawal Date"});
    ASSERT_TRUE(f->inDetail());
}

// Each refusal leaves the account and its entry on screen to be put right.
TEST_F(ScssInterestFormTest, AWrongDateOrAmountIsToldAndWritesNothing)
{
    auto* f = openShown<frmSCSSIntTran>();
    zoomOn(f, 1);
    pay(f, "30/06/2012", "3384");
    ASSERT_EQ(scssInterestFields(1), "0 30/06/2012");
    zoomOn(f, 1);
    const std::vector<std::string> before = files();
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "10", data::kBadIntWdrlDate},
        {"31/09/2012", "10", data::kBadIntWdrlDate},
        {"14/02/2012", "10", data::kBadIntWdrlDate},  // before the pass date
        {"29/06/2012", "10", data::kIntWdrlBeforeLast},
        {"30/09/2012", "0", data::kBadIntWdrlAmount},
        {"30/09/2012", "2251", data::kBadIntWdrlAmount},  // one quarter since the last payment
        {"30/06/2012", "1", data::kBadIntWdrlAmount},     // nothing more due on its day
        // Interest not yet earned, even past maturity, where any other day is taken.
        {"16/10/2012", "10", data::kIntWdrlAfterToday},
        {"15/08/2099", "1419", data::kIntWdrlAfterToday},
    };
    for (const auto& [date, amount, told] : cases) {
        pay(f, date, amount);
        // What is no date, or a day ahead, is told as its box is left, and again at OK.
        const bool toldOnLeaving = std::string(date) == "31/09/2012" || std::string(told) == data::kIntWdrlAfterToday;
        const std::vector<std::string> expected =
            toldOnLeaving ? std::vector<std::string>{told, told} : std::vector<std::string>{told};
        EXPECT_EQ(takeMessages(), expected) << date << " " << amount;
        EXPECT_TRUE(f->inDetail());
    }
    EXPECT_EQ(files(), before);
}

// A window of its own: the list and the account each have their size, which
// a payment does not change, and the account's names read whole.
TEST_F(ScssInterestFormTest, EachViewKeepsItsSizeAfterAPaymentAndTheAccountsNamesReadWhole)
{
    gdbCommon.execute("UPDATE BranchMaster SET Brnc_Name = ? WHERE Brnc_Sno = 30011", dao::opt::FailOnError,
                      {std::string(kLongBranchName)});
    auto* f = openShown<frmSCSSIntTran>();
    ASSERT_TRUE(f->isWindow());
    const QSize list = f->size();
    zoomOn(f, 1);
    const QSize account = f->size();
    EXPECT_EQ(f->height(), f->sizeHint().height()) << "no room left empty";
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(shown(f, "txtAccountType"), "Individual Capacity");
        EXPECT_EQ(shown(f, "txtBranch"), kLongBranchName);
        for (const char* box : {"txtAccountType", "txtBranch"})
            EXPECT_TRUE(readsWhole(child<QLineEdit>(f, box))) << box << " round " << round;
        pay(f, round == 0 ? "31/03/2012" : "30/06/2012", round == 0 ? "1134" : "2250");
        ASSERT_FALSE(f->inDetail());
        EXPECT_EQ(f->size(), list) << "round " << round;
        zoomOn(f, 1);
        EXPECT_EQ(f->size(), account) << "round " << round;
    }
    EXPECT_EQ(scssInterestFields(1), "0 30/06/2012");
}

TEST_F(ScssInterestFormTest, MenuOnTheLatestPaymentCorrectsItOrTakesItBack)
{
    auto* list = openShown<frmSCSSIntTran>();
    zoomOn(list, 1);
    pay(list, "31/03/2012", "1134");
    const std::vector<std::string> afterFirst = files();
    zoomOn(list, 1);
    pay(list, "30/09/2012", "4500");
    ASSERT_EQ(scssInterestFields(1), "0 30/09/2012");
    delete list;

    // The latest, corrected: its own amount is offered back, the date stays.
    auto* f = openedOn(40002, 1);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "txtFilterAcntNo")->isEnabled());
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTranDate")->date(), dmy("30/09/2012"));
    EXPECT_EQ(moneyIn(f, "mhrTranAmt"), "4500");
    EXPECT_EQ(offered(f), "4500");
    EXPECT_TRUE(enabled(f, "cmdOk"));
    EXPECT_TRUE(enabled(f, "cmdDelete"));
    typeAndLeave(f, "mhdTranDate", "01/10/2012");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{data::kIntWdrlDateFixed});
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTranDate")->date(), dmy("30/09/2012"));
    QSignalSpy over(f, &SCSSAccountWindow::ProcessOver);
    QPointer<frmSCSSIntTran> alive(f);
    typeAndLeave(f, "mhrTranAmt", "4000");
    answers.yes();
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{kSmaller});
    EXPECT_FALSE(alive && alive->isVisible()) << "the window closes once done";
    EXPECT_EQ(over.count(), 1);
    EXPECT_EQ(scssInterestFields(1), "500 30/09/2012");
    EXPECT_EQ(scssPaymentRows(40000).back(), "40002 1 30/09/2012 4000");
    delete alive.data();

    // Taken back after the question: the account as it was after the first.
    auto* g = openedOn(40002, 1);
    QSignalSpy gone(g, &SCSSAccountWindow::ProcessOver);
    deleteAsksFirst(g, "Are you sure you want to delete this interest withdrawal?", files, gone);
    EXPECT_EQ(files(), afterFirst);
    EXPECT_EQ(gone.count(), 1);
    EXPECT_EQ(marks.back(), "off 11 SC-1 31/03/2012 30/09/2012");
}

TEST_F(ScssInterestFormTest, AnEarlierPaymentCannotChangeButTakenBackGivesItsAmountBack)
{
    auto* list = openShown<frmSCSSIntTran>();
    zoomOn(list, 1);
    pay(list, "31/03/2012", "1134");
    zoomOn(list, 1);
    pay(list, "30/09/2012", "4500");
    delete list;
    const std::size_t heard = marks.size();

    auto* f = openedOn(40001, 1);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(enabled(f, "cmdOk")) << "only the latest can change";
    EXPECT_TRUE(enabled(f, "cmdDelete"));
    typeAndLeave(f, "mhrTranAmt", "900");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{data::kIntWdrlNotLast});
    EXPECT_EQ(moneyIn(f, "mhrTranAmt"), "1134");
    answers.yes();
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_EQ(scssInterestFields(1), "1134 30/09/2012");
    EXPECT_EQ(scssPaymentRows(40000), std::vector<std::string>{"40002 1 30/09/2012 4500"});
    EXPECT_EQ(marks.size(), heard) << "no due given back";

    // The only one left, taken back too: interest counts from the start again.
    auto* g = openedOn(40002, 1);
    answers.yes();
    click(g, "cmdDelete");
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_EQ(scssInterestFields(1), "0 -");
    EXPECT_EQ(scssPaymentRows(), std::vector<std::string>{"40000 2 30/06/2008 10"});
}

TEST_F(ScssInterestFormTest, AnAccountClosedMeanwhileIsToldAndTheWindowOpenedOnItCloses)
{
    auto* list = openShown<frmSCSSIntTran>();
    zoomOn(list, 40000);
    pay(list, "30/09/2012", "9287");  // 91 days to 30/06/2012 at 9.3 %, 4,637, and a quarter's 4,650
    EXPECT_EQ(scssPaymentRows(40000), std::vector<std::string>{"40001 40000 30/09/2012 9287"});
    gdbPos.execute("UPDATE SCSS_MAIN SET Status = 4 WHERE SCSS_IdNo = 40000");
    auto* f = new frmSCSSIntTran;
    QSignalSpy over(f, &SCSSAccountWindow::ProcessOver);
    QPointer<frmSCSSIntTran> alive(f);
    f->Menu(40001, 40000);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Status is :Prematured"});
    EXPECT_FALSE(alive && alive->isVisible());
    EXPECT_EQ(over.count(), 1);
    delete alive.data();
}

TEST_F(ScssInterestFormTest, TheFormNamesOpenTheListAStoredPaymentAndOneAccountNumber)
{
    gdbPos.execute("INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (40000, 40001, ?, 4650)",
                   dao::opt::FailOnError, {dmy("30/06/2012")});
    gdbPos.execute("UPDATE SCSS_MAIN SET IntDate_Upto = ? WHERE SCSS_IdNo = 40000", dao::opt::FailOnError,
                   {dmy("30/06/2012")});
    registerForms();
    auto* list = openByName<frmSCSSIntTran>("frmSCSSIntTran");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->grid()->rowCount(), 3);
    delete list;

    auto* zoomed = openByName<frmSCSSIntTran>(
        "frmSCSSIntTran", shell::FormCall{"Menu", {dao::Variant(40001), dao::Variant(40000)}});
    ASSERT_NE(zoomed, nullptr);
    ASSERT_TRUE(zoomed->inDetail());
    EXPECT_EQ(zoomed->account(), 40000);
    EXPECT_EQ(moneyIn(zoomed, "mhrTranAmt"), "4650");
    delete zoomed;

    auto* one = openByName<frmSCSSIntTran>("frmSCSSIntTran",
                                           shell::FormCall{"PopUp", {dao::Variant(std::string("SC-2"))}});
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(listed(one, 5), std::vector<std::string>{"2"});
    EXPECT_EQ(shown(one, "txtFilterAcntNo"), "SC-2");
    EXPECT_EQ(child<QLabel>(one, "lblTotAcs")->text().toStdString(), "1 A/cs.");
    QSignalSpy over(one, &SCSSAccountWindow::ProcessOver);
    cancelAsksQuit(one);
    EXPECT_EQ(over.count(), 1);
}

}  // namespace
}  // namespace kd::schemes::scss
