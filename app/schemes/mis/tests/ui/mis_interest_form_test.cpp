// The MIS interest withdrawal window driven headless: the accounts of every
// status listed with their count, one not Normal told by its status, one shown with its interest a month and the
// interest offered on leaving the date (550 a month on 1,00,000 from June
// 2020), a drawing posted under the next number and the list then that
// account alone, a date before the last drawing or after today refused, a drawing past maturity paid only up to the maturity
// payout, an earlier and then the latest drawing taken back through Menu
// after the question, a closed account refused, PopUp's one account number, and the two signals
// on closing.
#include "mis_interest_fixture.h"

#include <mis/interest_form.h>
#include <mis/interest_withdrawal.h>

#include <widgets/inputboxes.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <tuple>
#include <vector>

namespace kd::schemes::mis {
namespace {

using testing::child;
using testing::click;
using testing::miDmy;
using testing::miRs;
using testing::type;

class MisInterestFormTest : public testing::MisInterestUiTest {
protected:
    // Zooms into the account listed under `id` (column 5 holds the ids).
    static void zoomInto(ui::AccountWindow* w, std::int32_t id) { zoomIntoRow(w, 5, std::to_string(id)); }
    // Zoom on the listed account `id`, whether or not the window opens it.
    static void chooseListed(ui::AccountWindow* w, std::int32_t id)
    {
        for (int r = 0; r < w->grid()->rowCount(); ++r)
            if (w->listModel()->key(r).toLong() == id) w->grid()->setCurrentCell(r, 0);
        click(w, "cmdZoom");
    }
    static std::string shown(QWidget* f, const char* box) { return child<QLineEdit>(f, box)->text().toStdString(); }
    static std::string offered(QWidget* f) { return moneyIn(f, "MhrIntBal"); }
    static bool enabled(QWidget* f, const char* button) { return child<QPushButton>(f, button)->isEnabled(); }
    // The window's closing signals, in the order raised.
    static void hearClosing(frmMISIntTran* f, std::vector<std::string>& heard)
    {
        QObject::connect(f, &MISAccountWindow::ProcessOver, [&heard] { heard.push_back("ProcessOver"); });
        QObject::connect(f, &frmMISIntTran::CalledBySIS, [&heard] { heard.push_back("CalledBySIS"); });
    }
    // Delete on the window opened by Menu: No keeps everything, Yes takes the
    // drawing back and closes it, raising both signals then.
    void takeBackAfterTheQuestion(frmMISIntTran* f, const std::vector<std::string>& heard)
    {
        const std::vector<std::string> before = files();
        answers.no();
        click(f, "cmdDelete");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Are you sure you want to delete this interest withdrawal?"});
        EXPECT_EQ(files(), before);
        EXPECT_EQ(heard.size(), 0U);
        answers.yes();
        QPointer<frmMISIntTran> alive(f);
        click(f, "cmdDelete");
        EXPECT_EQ(takeMessages().size(), 1U);
        EXPECT_FALSE(alive && alive->isVisible());
        EXPECT_EQ(heard, (std::vector<std::string>{"ProcessOver", "CalledBySIS"}));
        delete alive.data();
    }
    // A drawing posted as the window posts it.
    static std::int32_t drawn(std::int32_t misId, const char* date, const char* amount)
    {
        data::InterestDrawingEntry e;
        e.id = misId;
        e.date = miDmy(date);
        e.amount = miRs(amount);
        return data::postInterestWithdrawal(misInterestDrawings(), gdbPos, e);
    }
};

// A looked-up branch name longer than the box's usual width shows whole and
// from its start, the window grown to hold it.
TEST_F(MisInterestFormTest, TheAccountsBranchNameReadsWhole)
{
    addBranch(30013, "General Post Office,Fort");
    gdbPos.execute("UPDATE MIS_Main SET Brnc_Sno = 30013 WHERE MIS_IdNo = 1", dao::opt::FailOnError);
    auto* f = openShown<frmMISIntTran>();
    ASSERT_TRUE(f->isWindow());
    zoomInto(f, 1);
    ASSERT_TRUE(f->inDetail());
    auto* branch = child<QLineEdit>(f, "txtBranch");
    ASSERT_EQ(shown(f, "txtBranch"), "General Post Office,Fort");
    EXPECT_LE(branch->fontMetrics().horizontalAdvance(branch->text()), textRoom(branch));
    EXPECT_TRUE(readsWhole(branch));
    EXPECT_TRUE(readsWhole(child<QLineEdit>(f, "txtAccountType")));
}

TEST_F(MisInterestFormTest, ListsEveryAccountAndShowsOneWithItsInterest)
{
    auto* f = openShown<frmMISIntTran>();
    EXPECT_EQ(f->windowTitle().toStdString(), "MIS Interest Withdrawal");
    // Every status, the matured account too; the holders by name, shown with their posts.
    EXPECT_EQ(listed(f, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(listed(f, 1),
              (std::vector<std::string>{"Smt Asha Rao", "Smt Asha Rao", "Kum Bela Das", "Shri Chandan Rao"}));
    EXPECT_EQ(listed(f, 2), (std::vector<std::string>{"15/06/2020", "15/06/2020", "31/01/2010", "15/07/2023"}));
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"1,00,000.00", "50,000.00", "1,00,000.00", "9,00,000.00"}));
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"Normal", "Matured", "Normal", "Normal"}));
    EXPECT_TRUE(f->grid()->isColumnHidden(5));
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"1", "3", "2", "40000"}));
    EXPECT_EQ(f->grid()->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "SNo");
    EXPECT_EQ(f->grid()->model()->headerData(3, Qt::Horizontal).toString().toStdString(), "Deno. Amnt.");
    EXPECT_EQ(child<QLabel>(f, "lblTotAcs")->text().toStdString(), "4 A/cs.");
    EXPECT_FALSE(child<widgets::DateBox>(f, "mhdTranDate")->isVisibleTo(f));
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isVisibleTo(f)) << "Ok only with an account";

    // The matured account is chosen only to be told its status.
    const std::vector<std::string> before = files();
    chooseListed(f, 3);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Status is :Matured"});
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(listed(f, 5).size(), 4U);
    EXPECT_EQ(files(), before);

    zoomInto(f, 1);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QLabel>(f, "lblTotAcs")->isVisibleTo(f));
    EXPECT_EQ(shown(f, "txtFilterAcntNo"), "MIS-1");
    EXPECT_EQ(shown(f, "qdbSubscriber"), "Smt Asha Rao");
    EXPECT_EQ(moneyIn(f, "txtAmt"), "100000");
    EXPECT_EQ(shown(f, "txtAccountType"), "Single Holder");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), miDmy("15/06/2020"));
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), miDmy("14/06/2025"));
    EXPECT_EQ(shown(f, "txtBranch"), "Mall Road");
    EXPECT_EQ(moneyIn(f, "txtMatAmt"), "100000");
    EXPECT_EQ(shown(f, "txtMatAmt"), "1,00,000.00");  // as every amount is shown
    EXPECT_EQ(moneyIn(f, "mhdMnthlyInt"), "550");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdLstWdrlDate")->date(), std::nullopt);
    EXPECT_EQ(offered(f), "0");
    EXPECT_TRUE(enabled(f, "cmdOk"));
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isVisibleTo(f));
    EXPECT_FALSE(enabled(f, "cmdDelete"));

    // July to October: four payouts.
    typeAndLeave(f, "mhdTranDate", "15/10/2020");
    EXPECT_EQ(offered(f), "2200");
    typeAndLeave(f, "mhdTranDate", "14/07/2020");
    EXPECT_EQ(offered(f), "0");
    EXPECT_TRUE(drawings().empty());
}

TEST_F(MisInterestFormTest, TheWholeInterestIsDrawnWithoutAQuestionAndASmallerOneAsksFirst)
{
    drawn(40000, "15/08/2023", "5550");
    auto* f = openShown<frmMISIntTran>();
    zoomInto(f, 1);
    typeAndLeave(f, "mhdTranDate", "15/10/2020");
    typeAndLeave(f, "mhrTranAmt", "2200");
    click(f, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_FALSE(f->inDetail()) << "the list again for the next drawing";
    EXPECT_EQ(drawings(), (std::vector<std::string>{"1 40000 15/08/2023 5550", "2 1 15/10/2020 2200"}));
    EXPECT_EQ(interestFields(1), "0 15/10/2020");
    EXPECT_EQ(marks.back(), "on 8 MIS-1 - 15/10/2020");

    // The next month: the last drawing's day shown; less than offered asks, No keeps the entry.
    zoomInto(f, 1);
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdLstWdrlDate")->date(), miDmy("15/10/2020"));
    typeAndLeave(f, "mhdTranDate", "16/11/2020");
    EXPECT_EQ(offered(f), "550");
    typeAndLeave(f, "mhrTranAmt", "500");
    ASSERT_NO_FATAL_FAILURE(okAsksFirstNoKeepsTheEntry(
        f, "Are You Sure??", "Interest Withdrawal Amount is less than Interest Available!!!Continue... ", files));
    answers.yes();
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_EQ(drawings().back(), "3 1 16/11/2020 500");
    EXPECT_EQ(interestFields(1), "50 15/11/2020");
}

// Each refusal leaves the account and its entry on screen to be put right.
TEST_F(MisInterestFormTest, ABackDateOrAWrongAmountIsToldAndWritesNothing)
{
    drawn(1, "15/09/2020", "1650");
    auto* f = openShown<frmMISIntTran>();
    zoomInto(f, 1);
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdLstWdrlDate")->date(), miDmy("15/09/2020"));
    const std::vector<std::string> before = files();
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "10", data::kBadIntWdrlDate},
        {"31/09/2020", "10", data::kBadIntWdrlDate},
        {"14/09/2020", "10", kIntWdrlBeforeLast},  // the day before the last drawing
        {"15/08/2020", "10", kIntWdrlBeforeLast},
        {"15/10/2020", "0", data::kBadIntWdrlAmount},
        {"15/10/2020", "551", data::kBadIntWdrlAmount},  // one payout since the last drawing
    };
    for (const auto& [date, amount, told] : cases) {
        typeAndLeave(f, "mhdTranDate", date);
        typeAndLeave(f, "mhrTranAmt", amount);
        click(f, "cmdOk");
        // What is no date is told as its box is left, and again at OK.
        const std::vector<std::string> expected = std::string(date) == "31/09/2020"
                                                      ? std::vector<std::string>{told, told}
                                                      : std::vector<std::string>{told};
        EXPECT_EQ(takeMessages(), expected) << date << " " << amount;
        EXPECT_TRUE(f->inDetail());
    }
    EXPECT_EQ(files(), before);
    // The day of the last drawing is no back date: what it left (nothing) is all there is.
    typeAndLeave(f, "mhdTranDate", "15/09/2020");
    EXPECT_EQ(offered(f), "0");
    typeAndLeave(f, "mhdTranDate", "15/10/2020");
    typeAndLeave(f, "mhrTranAmt", "550");
    click(f, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(interestFields(1), "0 15/10/2020");
}

// Interest not yet earned is never paid out: a day ahead is told as the box
// is left, offered nothing beyond the balance, and refused at Ok.
TEST_F(MisInterestFormTest, ADateAfterTodayIsToldOnLeavingItAndAtOkAndWritesNothing)
{
    auto* f = openShown<frmMISIntTran>();
    zoomInto(f, 40000);
    const std::vector<std::string> before = files();
    for (const char* date : {"16/10/2023", "15/08/2099"}) {
        typeAndLeave(f, "mhdTranDate", date);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{data::kIntWdrlAfterToday}) << date;
        EXPECT_EQ(offered(f), "0") << date;
        typeAndLeave(f, "mhrTranAmt", "5550");
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{data::kIntWdrlAfterToday}) << date;
        EXPECT_TRUE(f->inDetail()) << date;
        EXPECT_EQ(child<widgets::DateBox>(f, "mhdTranDate")->date(), miDmy(date)) << "kept to be put right";
    }
    EXPECT_EQ(files(), before);

    // Today is no day ahead: August to October's payouts.
    typeAndLeave(f, "mhdTranDate", "15/10/2023");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(offered(f), "16650");
    typeAndLeave(f, "mhrTranAmt", "16650");
    click(f, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(drawings(), std::vector<std::string>{"1 40000 15/10/2023 16650"});
    EXPECT_EQ(interestFields(40000), "0 15/10/2023");
}

// The next drawing is most likely the same account's: the list after one
// holds that account alone, its holder and number left in the filter boxes.
TEST_F(MisInterestFormTest, AfterADrawingTheListIsTheDrawnAccountItsNumberKept)
{
    auto* f = openShown<frmMISIntTran>();
    zoomInto(f, 1);
    typeAndLeave(f, "mhdTranDate", "15/10/2020");
    typeAndLeave(f, "mhrTranAmt", "2200");
    click(f, "cmdOk");
    ASSERT_TRUE(answers.messages().empty());
    ASSERT_FALSE(f->inDetail());
    EXPECT_EQ(listed(f, 5), std::vector<std::string>{"1"});
    EXPECT_EQ(shown(f, "qdbSubscriber"), "Smt Asha Rao");
    EXPECT_EQ(shown(f, "txtFilterAcntNo"), "MIS-1");
    EXPECT_EQ(child<QLabel>(f, "lblTotAcs")->text().toStdString(), "1 A/cs.");
    EXPECT_TRUE(child<QLineEdit>(f, "txtFilterAcntNo")->isEnabled());

    // The number cleared: the holder's accounts.
    typeAndLeave(f, "txtFilterAcntNo", "");
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(child<QLabel>(f, "lblTotAcs")->text().toStdString(), "2 A/cs.");
}

TEST_F(MisInterestFormTest, PastMaturityOnlyThePayoutsOfTheTermAreOffered)
{
    auto* f = openShown<frmMISIntTran>();
    zoomInto(f, 2);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(moneyIn(f, "mhdMnthlyInt"), "667");
    // Six years from 31/01/2010: 72 payouts of 667, the last on 31/01/2016.
    typeAndLeave(f, "mhdTranDate", "15/10/2020");
    EXPECT_EQ(offered(f), "48024");
    typeAndLeave(f, "mhrTranAmt", "48024");
    click(f, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(interestFields(2), "0 31/01/2016");
    EXPECT_EQ(drawings(), std::vector<std::string>{"1 2 15/10/2020 48024"});
}

TEST_F(MisInterestFormTest, MenuOnTheLatestDrawingTakesItBackAfterTheQuestion)
{
    const std::vector<std::string> untouched = files();
    const std::int32_t first = drawn(1, "15/08/2020", "1100");
    const std::vector<std::string> afterFirst = files();
    const std::int32_t second = drawn(1, "15/10/2020", "1000");
    ASSERT_EQ(interestFields(1), "100 15/10/2020");

    // An earlier drawing: not changed, though it may be taken back.
    auto* early = new frmMISIntTran;
    early->Menu(first, 1);
    QApplication::setActiveWindow(early);
    ASSERT_TRUE(early->inDetail());
    EXPECT_FALSE(enabled(early, "cmdOk"));
    EXPECT_TRUE(enabled(early, "cmdDelete"));
    typeAndLeave(early, "mhrTranAmt", "900");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{data::kIntWdrlNotLast});
    EXPECT_EQ(moneyIn(early, "mhrTranAmt"), "1100");
    delete early;

    auto* f = new frmMISIntTran;
    std::vector<std::string> heard;
    hearClosing(f, heard);
    f->Menu(second, 1);
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(f->inDetail());
    EXPECT_FALSE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(f, "txtFilterAcntNo")->isEnabled());
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTranDate")->date(), miDmy("15/10/2020"));
    EXPECT_EQ(moneyIn(f, "mhrTranAmt"), "1000");
    EXPECT_EQ(offered(f), "1100");  // its own 1,000 back with the 100 left
    EXPECT_TRUE(enabled(f, "cmdDelete"));
    typeAndLeave(f, "mhdTranDate", "16/10/2020");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{data::kIntWdrlDateFixed});
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTranDate")->date(), miDmy("15/10/2020"));

    takeBackAfterTheQuestion(f, heard);
    EXPECT_EQ(files(), afterFirst);
    EXPECT_EQ(marks.back(), "off 8 MIS-1 15/08/2020 15/10/2020");

    // The only one left, taken back too: interest counts from the pass date again.
    auto* g = new frmMISIntTran;
    g->Menu(first, 1);
    answers.yes();
    click(g, "cmdDelete");
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_EQ(interestFields(1), "0 -");
    gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = Null WHERE MIS_IdNo = 1");
    EXPECT_EQ(files(), untouched);
}

// A stored drawing opened from the view shows its amount grouped as the
// window's other amounts are, the latest and an earlier one alike; it turns
// plain only to be edited.
TEST_F(MisInterestFormTest, AStoredDrawingsAmountIsShownGroupedAsTheOtherAmounts)
{
    const std::int32_t first = drawn(1, "15/06/2021", "6600");
    const std::int32_t latest = drawn(1, "15/10/2021", "2200");
    for (const auto& [tran, grouped, plain] :
         {std::tuple{first, "6,600.00", "6600.00"}, std::tuple{latest, "2,200.00", "2200.00"}}) {
        auto* f = new frmMISIntTran;
        f->Menu(tran, 1);
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        ASSERT_TRUE(f->inDetail());
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "mhdTranDate"));
        EXPECT_EQ(shown(f, "mhrTranAmt"), grouped);
        EXPECT_EQ(shown(f, "txtMatAmt"), "1,00,000.00");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "mhrTranAmt"));
        EXPECT_EQ(shown(f, "mhrTranAmt"), plain);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{}) << "the stored date kept, nothing told";
        delete f;
    }
}

TEST_F(MisInterestFormTest, AnEarlierDrawingTakenBackGivesItsAmountBackAndKeepsTheInterestDate)
{
    const std::int32_t first = drawn(1, "15/08/2020", "1100");
    drawn(1, "15/10/2020", "1000");
    ASSERT_EQ(interestFields(1), "100 15/10/2020");
    const std::size_t marked = marks.size();

    auto* f = new frmMISIntTran;
    std::vector<std::string> heard;
    hearClosing(f, heard);
    f->Menu(first, 1);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(moneyIn(f, "mhrTranAmt"), "1100");
    takeBackAfterTheQuestion(f, heard);
    // The 1,100 back in the balance; the months up to October stay paid.
    EXPECT_EQ(interestFields(1), "1200 15/10/2020");
    EXPECT_EQ(drawings(), std::vector<std::string>{"2 1 15/10/2020 1000"});
    EXPECT_EQ(marks.size(), marked) << "no due marked off";

    // The next drawing is offered that balance and November's payout.
    auto* g = openShown<frmMISIntTran>();
    zoomInto(g, 1);
    typeAndLeave(g, "mhdTranDate", "16/11/2020");
    EXPECT_EQ(offered(g), "1750");
}

TEST_F(MisInterestFormTest, AClosedAccountIsRefusedWithItsStatus)
{
    const std::int32_t tran = drawn(1, "15/08/2020", "1100");
    gdbPos.execute("UPDATE MIS_Main SET Status = 4 WHERE MIS_IdNo = 1");
    auto* f = new frmMISIntTran;
    std::vector<std::string> heard;
    hearClosing(f, heard);
    QPointer<frmMISIntTran> alive(f);
    f->Menu(tran, 1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Status is :Prematured"});
    EXPECT_FALSE(alive && alive->isVisible());
    EXPECT_EQ(heard, (std::vector<std::string>{"ProcessOver", "CalledBySIS"}));
    delete alive.data();

    // From the list: closed since it was read, told, and the list read again.
    auto* g = openShown<frmMISIntTran>();
    gdbPos.execute("UPDATE MIS_Main SET Status = 3 WHERE MIS_IdNo = 2");
    const std::vector<std::string> before = files();
    chooseListed(g, 2);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Status is :Matured"});
    EXPECT_FALSE(g->inDetail());
    // The list read again: the account there with its new status.
    EXPECT_EQ(listed(g, 4), (std::vector<std::string>{"Prematured", "Matured", "Matured", "Normal"}));
    EXPECT_EQ(child<QLabel>(g, "lblTotAcs")->text().toStdString(), "4 A/cs.");
    EXPECT_EQ(files(), before);
}

TEST_F(MisInterestFormTest, PopUpListsOneAccountNumberAndCancelAsksBeforeClosing)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmMISIntTran", shell::FormCall{"PopUp", {dao::Variant(std::string("MIS-2"))}}));
    frmMISIntTran* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMISIntTran*>(w)) f = m;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(listed(f, 5), std::vector<std::string>{"2"});
    EXPECT_EQ(shown(f, "txtFilterAcntNo"), "MIS-2");
    EXPECT_EQ(child<QLabel>(f, "lblTotAcs")->text().toStdString(), "1 A/cs.");
    // A number no account has: nothing listed, nothing to zoom.
    f->PopUp("MIS-9");
    EXPECT_EQ(f->grid()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(f, "lblTotAcs")->text().toStdString(), "0 A/cs.");
    EXPECT_FALSE(enabled(f, "cmdZoom"));

    std::vector<std::string> heard;
    hearClosing(f, heard);
    cancelAsksQuit(f);
    EXPECT_EQ(heard, (std::vector<std::string>{"ProcessOver", "CalledBySIS"}));
}

TEST_F(MisInterestFormTest, TheMenuNameOpensTheListAndMenuOpensAStoredDrawing)
{
    const std::int32_t tran = drawn(40000, "15/08/2023", "5550");
    registerForms();
    ASSERT_TRUE(shell::openForm("frmMISIntTran"));
    ASSERT_TRUE(shell::openForm("frmMISIntTran", shell::FormCall{"Menu", {dao::Variant(tran), dao::Variant(40000)}}));
    std::vector<frmMISIntTran*> made;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMISIntTran*>(w)) made.push_back(m);
    ASSERT_EQ(made.size(), 2U);
    const bool firstIsList = !made[0]->inDetail();
    frmMISIntTran* list = firstIsList ? made[0] : made[1];
    frmMISIntTran* zoomed = firstIsList ? made[1] : made[0];
    EXPECT_EQ(list->grid()->rowCount(), 4);
    ASSERT_TRUE(zoomed->inDetail());
    EXPECT_EQ(zoomed->account(), 40000);
    EXPECT_EQ(moneyIn(zoomed, "mhrTranAmt"), "5550");
}

}  // namespace
}  // namespace kd::schemes::mis
