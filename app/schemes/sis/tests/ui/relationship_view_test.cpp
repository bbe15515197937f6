// The relationship view on a small agency: relationships by their
// definition date with the dues in the range, the pending choice, a
// relationship's clients (namesakes apart), one client's dues with their
// Deposited marks stored on OK, and the forms a due opens.

#include "relationship_view_fixture.h"

#include <shell/forms.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <string>
#include <vector>

namespace kd::schemes::sis::testing {
namespace {

// The fixture's clock stands at 15/06/2021. For relationship 1 the RD dues of 300 and 400 make
// 700; the 300 is only forced, yet counts as done, so 400 is left. The SB due of 200 is in no
// figure.
TEST_F(RelViewTest, OpensOnTodayToAMonthLaterAndListsRelationshipsDefinedInIt)
{
    auto* w = static_cast<RelationshipView*>(shown(newRelationshipView()));
    EXPECT_EQ(w->objectName().toStdString(), "frmViewRDMISRelationship");
    EXPECT_EQ(w->windowTitle().toStdString(), "View Rd-MIS Relationship");
    EXPECT_EQ(child<QLineEdit>(w, "mhdDateFrom")->text().toStdString(), "15/06/2021");
    EXPECT_EQ(child<QLineEdit>(w, "mhdDateUpto")->text().toStdString(), "15/07/2021");
    // The headings are there before Refresh has read a single row.
    EXPECT_EQ(masters::testing::headings(w->model()),
              (std::vector<std::string>{"ID", "Individual Name", "Total Intt", "Intt already Withdrawn", "Balance Intt",
                                        "Total Deps", "Dep. already done", "Bal to Deposit", "PDC In hand"}));
    w->Refresh();
    // Relationship 2 was defined before the range; only the 01/07 dues are in it.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "1 | Anil Kapoor & Others | 500.00 | 500.00 | 0.00 | 700.00 | 300.00 | 400.00 | 300.00",
                  "3 | Bela Rao | 600.00 | 0.00 | 600.00 | 0.00 | 0.00 | 0.00 | 0.00",
              }));
    EXPECT_FALSE(w->breakUpShown());
}

TEST_F(RelViewTest, OnTheLastOfJanuaryTheRangeEndsOnTheLastOfFebruary)
{
    // The clock has to be set before the view is made, because the view takes its range from today
    // as it opens. A month after 31/01 is cut to 28/02.
    const dao::ClockScope lastOfJanuary{dao::Date::fromYmdHms(2021, 1, 31, 9, 0, 0)};
    auto* w = static_cast<RelationshipView*>(shown(newRelationshipView()));
    EXPECT_EQ(child<QLineEdit>(w, "mhdDateFrom")->text().toStdString(), "31/01/2021");
    EXPECT_EQ(child<QLineEdit>(w, "mhdDateUpto")->text().toStdString(), "28/02/2021");
}

TEST_F(RelViewTest, TheRangeAndThePendingChoiceDecideTheRowsAndFigures)
{
    struct Case {
        const char* from;
        const char* upto;
        bool all;
        std::vector<std::string> rows;
    };
    // Up to 31/08 the MIS dues are 500 and 500, one of them deposited. The RD dues are 300 and 300
    // of client 2 and 400 of client 8, with 300 met by a forced mark. The cheque figure is left
    // off, since it changes with the range.
    const std::string sis1Full = "1 | Anil Kapoor & Others | 1,000.00 | 500.00 | 500.00 | 1,000.00 | 300.00 | 700.00";
    // The definition day picks the relationships, while the due and cheque days pick what is
    // summed. So on 05/01/2021 alone relationship 2 is listed with zeros throughout, as its dues
    // are in July.
    const std::vector<Case> cases = {
        // Relationship 2 is met in MIS and RD (its SB due counts for nothing): pending leaves it out.
        {"01/01/2021",
         "31/08/2021",
         false,
         {sis1Full + " | 300.00", "3 | Bela Rao | 600.00 | 0.00 | 600.00 | 0.00 | 0.00 | 0.00 | 0.00"}},
        {"01/01/2021",
         "31/08/2021",
         true,
         {sis1Full + " | 300.00", "2 | Zeba Khan | 250.00 | 250.00 | 0.00 | 100.00 | 100.00 | 0.00 | 0.00",
          "3 | Bela Rao | 600.00 | 0.00 | 600.00 | 0.00 | 0.00 | 0.00 | 0.00"}},
        // No bounds at all: the cheque of 01/09 counts too; the dishonoured one never does.
        {"",
         "",
         true,
         {sis1Full + " | 600.00", "2 | Zeba Khan | 250.00 | 250.00 | 0.00 | 100.00 | 100.00 | 0.00 | 0.00",
          "3 | Bela Rao | 600.00 | 0.00 | 600.00 | 0.00 | 0.00 | 0.00 | 0.00"}},
        // Upto alone: the 01/08 dues and the 01/09 cheque fall after it.
        {"",
         "15/07/2021",
         true,
         {"1 | Anil Kapoor & Others | 500.00 | 500.00 | 0.00 | 700.00 | 300.00 | 400.00 | 300.00",
          "2 | Zeba Khan | 250.00 | 250.00 | 0.00 | 100.00 | 100.00 | 0.00 | 0.00",
          "3 | Bela Rao | 600.00 | 0.00 | 600.00 | 0.00 | 0.00 | 0.00 | 0.00"}},
        // The Upto day counts whole; a day before every definition lists nothing.
        {"05/01/2021", "05/01/2021", true, {"2 | Zeba Khan | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00 | 0.00"}},
        {"01/01/2020", "31/12/2020", true, {}},
    };
    for (const Case& c : cases) {
        RelationshipView* w = relOpen(c.from, c.upto, c.all);
        EXPECT_EQ(shownRows(w->grid(), w->model()), c.rows) << c.from << "-" << c.upto << (c.all ? " all" : "");
        w->close();
        // A closed widget without WA_DeleteOnClose is only hidden, so the delete frees each case's
        // view before the next one opens.
        delete w;
    }
}

TEST_F(RelViewTest, ARelationshipsClientsAreRowsOfTheirOwnNamesakesApart)
{
    RelationshipView* w = relOpen("01/01/2021", "31/08/2021", true);
    // Zoom goes into the current row, so relationship 1 has to be made current first.
    masters::testing::current(w, 1);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(w->listCaption()->text().toStdString(), "SIS No 1");
    EXPECT_EQ(shownRows(w->detailGrid(), w->detailModel()),
              (std::vector<std::string>{
                  "1 | Anil Kapoor | 1,000.00 | 500.00 | 500.00 | 600.00 | 300.00 | 300.00 | 300.00",
                  "1 | Anil Kapoor | 0.00 | 0.00 | 0.00 | 400.00 | 0.00 | 400.00 | 0.00",
              }));
    // Both rows read "Anil Kapoor", so the key, which is the client's number, is what tells them
    // apart. Their RD totals of 600 and 400 add up to the 1,000.00 of the list.
    EXPECT_EQ(w->detailModel()->key(0).toLong(), 2);
    EXPECT_EQ(w->detailModel()->key(1).toLong(), 8);
    w->cmdBack()->click();
    EXPECT_EQ(w->listCaption()->text().toStdString(), " RD-MIS-SB Relationship");
    EXPECT_EQ(masters::testing::keys(*w), (std::vector<long>{1, 2, 3}));
}

// A new range or choice must not throw the user back to the list. The clients are read again in
// place, and the open break-up closes.
TEST_F(RelViewTest, TheRangeAndChoiceChangedAmongTheClientsReadThemAgainThere)
{
    RelationshipView* w = relOpen("01/01/2021", "31/08/2021", true);
    relDrill(w, 1, 8);
    EXPECT_TRUE(w->breakUpShown());
    type(w, "mhdDateUpto", "15/07/2021");
    // Leaving the box is what applies the typed date.
    leave(child<QLineEdit>(w, "mhdDateUpto"));
    EXPECT_TRUE(w->inDetail());
    EXPECT_FALSE(w->breakUpShown());
    EXPECT_EQ(shownRows(w->detailGrid(), w->detailModel()),
              (std::vector<std::string>{
                  "1 | Anil Kapoor | 500.00 | 500.00 | 0.00 | 300.00 | 300.00 | 0.00 | 300.00",
                  "1 | Anil Kapoor | 0.00 | 0.00 | 0.00 | 400.00 | 0.00 | 400.00 | 0.00",
              }));
    // Anil 2 has nothing left to meet up to 15/07.
    child<QRadioButton>(w, "optPendingTransaction")->click();
    // With the range ending on 15/07, client 2 has MIS 500 of 500 and RD 300 of 300 met. The open
    // SB due of 200 does not keep the client in the pending list.
    EXPECT_TRUE(w->inDetail());
    w->detailModel()->fetchAll();
    ASSERT_EQ(w->detailModel()->rowCount(), 1);
    EXPECT_EQ(w->detailModel()->key(0).toLong(), 8);
    // The argument is the client's number, not a row: client 8 is now the only row, at index 0.
    ASSERT_TRUE(w->ShowBreakUp(8));
    EXPECT_EQ(relBreakUp(w), std::vector<std::string>{"RD | 3008 | Mall Road | 400.00 | 01/07/2021 | [ ]"});
}

TEST_F(RelViewTest, TheBreakUpListsMetAndOpenDuesBySchemeThenDay)
{
    RelationshipView* w = relOpen("01/01/2021", "31/08/2021");
    // The view is on the pending choice here, yet the break-up still lists the dues already met.
    relDrill(w, 1, 2);
    EXPECT_TRUE(w->breakUpShown());
    EXPECT_EQ(w->breakUpCaption()->text().toStdString(), "Breakup for Anil Kapoor");
    // A forced due shows its Deposited box clear: forced is its own mark.
    EXPECT_EQ(relBreakUp(w), (std::vector<std::string>{
                                 "SB | 1001 | Mall Road | 200.00 | 01/07/2021 | [ ]",
                                 "RD | 3001 | Mall Road | 300.00 | 01/07/2021 | [ ]",
                                 "RD | 3001 | Mall Road | 300.00 | 01/08/2021 | [ ]",
                                 "MIS | 2001 | Mall Road | 500.00 | 01/07/2021 | [x]",
                                 "MIS | 2001 | Mall Road | 500.00 | 01/08/2021 | [ ]",
                             }));
    w->cmdBack()->click();
    EXPECT_FALSE(w->breakUpShown());
}

// Rows of the break-up are not in stored order: row 1 is due 3, row 3 is due 1 and row 4 is due 2.
// The stored marks below are listed by SNo.
TEST_F(RelViewTest, OkAsksThenStoresOnlyTheMarksChangedInOneGo)
{
    RelationshipView* w = relOpen("01/01/2021", "31/08/2021");
    relDrill(w, 1, 2);
    // Taken before the other workstation's update, so due 5 still reads as unmarked in it.
    const std::vector<std::string> before = relStoredMarks();
    // Another workstation marks the SB due after the break-up was read.
    gdbPos.execute("UPDATE SISTran SET IsDeposited = True WHERE SNo = 5");
    relTick(w, 4, true);  // MIS 01/08 on
    relTick(w, 1, true);  // RD 01/07 on, then off again: no change
    relTick(w, 1, false);
    relTick(w, 3, false);  // MIS 01/07 off

    // The answer has to be waiting before the click, because the question comes up while the click
    // is handled.
    answers.no();
    click(w, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Save the changed Deposited marks (Y/N)?"});
    EXPECT_TRUE(w->breakUpShown());
    // After a No the break-up stays open with the ticks not stored: due 2 is as before and due 1
    // is still deposited.
    EXPECT_EQ(relStoredMarks()[1], before[1]);
    EXPECT_EQ(relStoredMarks()[0], "1 D-");

    answers.yes();
    click(w, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Save the changed Deposited marks (Y/N)?"});
    // Due 1 lost its mark and due 2 gained one. Due 5 keeps the mark set by the other workstation;
    // storing every row as shown would have cleared it. Due 3, ticked on and off, keeps its forced
    // mark.
    EXPECT_EQ(relStoredMarks(), (std::vector<std::string>{"1 --", "2 D-", "3 -F", "4 --", "5 D-", "6 --", "7 D-",
                                                          "8 -F", "9 --", "10 --"}));
    EXPECT_FALSE(w->breakUpShown());
    EXPECT_TRUE(w->inDetail());
    // The clients read again with the new marks.
    EXPECT_EQ(masters::testing::rowTexts(*w, 0)[3], "500.00");
}

TEST_F(RelViewTest, OkWithNothingChangedAsksNothingAndWithTheBreakUpHiddenDoesNothing)
{
    RelationshipView* w = relOpen("01/01/2021", "31/08/2021");
    const std::vector<std::string> before = relStoredMarks();
    // No break-up has been opened yet, so there is nothing to store and nothing to ask.
    click(w, "cmdOk");
    EXPECT_TRUE(takeMessages().empty());
    relDrill(w, 1, 2);
    // With the break-up open and no box changed, OK closes it without a question.
    click(w, "cmdOk");
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_FALSE(w->breakUpShown());
    EXPECT_EQ(relStoredMarks(), before);
}

TEST_F(RelViewTest, ADueOpensItsSchemesFormOnItsAccountAndItsEndRefillsTheDues)
{
    RecordingForm rd(kRelRdForm);
    RecordingForm sb(kRelSbForm);
    // With no form registered under the MIS name, the due in row 3 has nothing to open, which the
    // message further down reports.
    shell::unregisterForm(kRelMisForm);
    RelationshipView* w = relOpen("01/01/2021", "31/08/2021");
    masters::testing::current(w, 1);
    ASSERT_TRUE(w->Zoom());
    relDoubleClick(w->detailGrid(), 0);
    ASSERT_TRUE(w->breakUpShown());
    // Row 1 is the RD due of 01/07, since the SB due stands above it. The form receives the
    // account number, not the due.
    relDoubleClick(w->breakUpGrid(), 1);
    EXPECT_EQ(rd.calls, std::vector<std::string>{"PopUp 3001"});
    // The deposit marks its due; closing the form shows it at once.
    gdbPos.execute("UPDATE SISTran SET IsDeposited = True WHERE SNo = 3");
    // The refill happens on closing, so the mark has to be stored before this call for the
    // break-up to show it.
    rd.close();
    EXPECT_EQ(relBreakUp(w)[1], "RD | 3001 | Mall Road | 300.00 | 01/07/2021 | [x]");
    ASSERT_TRUE(w->OpenDue(0));
    EXPECT_EQ(sb.calls, std::vector<std::string>{"PopUp 1001"});
    sb.close();
    // A window not in this program yet is said so; opening nothing else.
    EXPECT_FALSE(w->OpenDue(3));
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"The MIS window is not available in this program yet."});
    // The break-up has five rows, 0 to 4, so row 9 is refused.
    EXPECT_FALSE(w->OpenDue(9));
}

TEST_F(RelViewTest, InGroupModeOnlyTheAgentsOwnRelationshipsAndDuesCount)
{
    gdbPos.execute("UPDATE SISMaster SET Agnt_Sno = 2 WHERE SISNo = 3");
    // Due 2 is the MIS due of 01/08 in relationship 1. It stays out of the sums although its
    // relationship is the agent's own, so the interest falls from 1,000.00 to 500.00 while the RD
    // total stays at 1,000.00.
    gdbPos.execute("UPDATE SISTran SET Agnt_Sno = 2 WHERE SISNo = 3 OR SNo = 2");
    // Group mode and the agent are set before the view opens and reads its rows.
    gbGroupMode = true;
    gnAgntSno = 1;
    RelationshipView* w = relOpen("01/01/2021", "31/08/2021");
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              std::vector<std::string>{
                  "1 | Anil Kapoor & Others | 500.00 | 500.00 | 0.00 | 1,000.00 | 300.00 | 700.00 | 300.00"});
}

TEST_F(RelViewTest, CancelClosesWithoutAQuestionAndAClientWithoutDuesGetsItsCaption)
{
    RelationshipView* w = relOpen("01/01/2021", "31/08/2021");
    // The guarded pointer turns null when the window is destroyed, which a plain pointer could not
    // show.
    QPointer<RelationshipView> alive(w);
    // Client 6 has no row in relationship 1. The break-up opens all the same, empty, with the
    // client's name in its caption.
    relDrill(w, 1, 6);
    EXPECT_EQ(w->breakUpCaption()->text().toStdString(), "Breakup for Chetan Das");
    EXPECT_TRUE(relBreakUp(w).empty());
    w->setAttribute(Qt::WA_DeleteOnClose);
    click(w, "cmdCancel");
    // A window deleted on close is only queued for deletion, and no event loop is running here, so
    // the queued deletion is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_TRUE(alive.isNull());
}

TEST_F(RelViewTest, TheMenuOpensTheViewByName)
{
    // Registration comes first, since opening by name needs the form to be known under that name.
    registerForms();
    EXPECT_TRUE(shell::hasForm("frmViewRDMISRelationship"));
    ASSERT_TRUE(shell::openForm("frmViewRDMISRelationship"));
    EXPECT_NE(masters::testing::openWindow("frmViewRDMISRelationship"), nullptr);
}

// The figures stand under "SIS", "Individual Info", "MIS" and "RD", at
// both levels, and the list is shorter while a client's dues are below it.
TEST_F(RelViewTest, TheFiguresStandUnderTheirGroupsAndTheListShortensOverTheDues)
{
    RelationshipView* w = relOpen("01/01/2021", "31/08/2021");
    struct Group {
        const char* caption;
        int first, last;
    };
    // First and last are inclusive column indexes. The four groups cover columns 0 to 8 without a
    // gap, and the same spans hold for the relationships and for the clients.
    const Group groups[] = {{"SIS", 0, 0}, {"Individual Info", 1, 1}, {"MIS", 2, 4}, {"RD", 5, 8}};
    for (ui::BrowseGroupHeader* b : {w->groupHeader(), w->detailGroupHeader()}) {
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->groupCount(), 4);
        for (int g = 0; g < 4; ++g) {
            EXPECT_EQ(b->caption(g).toStdString(), groups[g].caption);
            EXPECT_EQ(b->span(g), std::make_pair(groups[g].first, groups[g].last)) << groups[g].caption;
        }
    }
    EXPECT_TRUE(w->groupHeader()->isVisible());
    const QHeaderView* h = w->grid()->horizontalHeader();
    const QRect mis = w->groupHeader()->groupRect(2);
    // The caption must be as wide as the three MIS columns below it together.
    EXPECT_EQ(mis.width(), h->sectionSize(2) + h->sectionSize(3) + h->sectionSize(4));
    // The ID column is narrower than the withdrawn interest's.
    EXPECT_LT(h->sectionSize(0), h->sectionSize(3));

    // A tall window leaves the list and the captions' line their own heights.
    w->resize(1000, 900);
    // The resize takes effect in the layout once pending events have run, so the heights are read
    // after that.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->grid()->height(), 308);
    EXPECT_EQ(w->groupHeader()->height(), w->groupHeader()->sizeHint().height());
    relDrill(w, 1, 2);
    EXPECT_TRUE(w->detailGroupHeader()->isVisible());
    EXPECT_FALSE(w->groupHeader()->isVisible());
    // The list gives up height to the dues: 308 falls to 210 while a break-up is open, and returns
    // to 308 when the clients are shown without one.
    EXPECT_EQ(w->detailGrid()->height(), 210);
    w->cmdBack()->click();
    ASSERT_TRUE(w->Zoom());
    EXPECT_FALSE(w->breakUpShown());
    EXPECT_EQ(w->detailGrid()->height(), 308);
}

TEST_F(RelViewTest, FromHasTheFocusAndTabGoesToUptoPendingOkAndCancel)
{
    auto* w = static_cast<RelationshipView*>(shown(newRelationshipView()));
    // Focus settles only after the window's pending events have been handled.
    QCoreApplication::processEvents();
    QWidget* from = child<QLineEdit>(w, "mhdDateFrom");
    EXPECT_EQ(QApplication::focusWidget(), from);
    // The other choice, optAllTransaction, is not a stop of its own: Tab goes from the pending
    // button straight to OK.
    const char* next[] = {"mhdDateUpto", "optPendingTransaction", "cmdOk", "cmdCancel"};
    for (const char* name : next) {
        // The key goes to whichever widget has the focus now, so each step starts where the
        // previous one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The next check reads the widget's name, so a lost focus has to end the test here.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
    }
}

}  // namespace
}  // namespace kd::schemes::sis::testing
