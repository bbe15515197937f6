// The Daily RD accounts summary view on a small agency: its rows, order and
// cells, the family, subscriber and start-date filters, group mode, and Zoom
// and the balance button opening their forms by name with the account's id.

#include "dlyrd_view_fixture.h"

#include <dailyrd/views.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {
namespace {

//   id       holder  user no.  start       forced date  forced amt  balance       agency
//   3        Zeba    Z-3       15/06/2010  01/10/2010   2,000       2,600.00      1
//   1        Anil    A-1       01/04/2010  01/04/2010   0           1,500.00      1
//   1234567  Bela    B-7       01/01/2011  01/01/2011   0           -50.50        2
//   4        Chetan            01/03/2011  01/03/2011   100         12,34,567.50  1
//   5        (no client 99)    01/04/2010  01/04/2010   0           10.00         1
class DlyRDAccountViewTest : public DlyRDViewTest {
protected:
    // Adds five accounts to the shared clientele. Forms are not registered here, because most
    // tests build the view directly; the one that opens it by name registers them itself.
    void SetUp() override
    {
        DlyRDViewTest::SetUp();
        if (HasFatalFailure()) return;
        // Inserted out of id order on purpose of the ordering check: a list in insertion order
        // would start with 3, not 1. The optional last value is the agency, so 1234567 belongs to
        // agency 2 and the others to agency 1.
        addDlyRDViewAccount({3, 3, "Z-3", "15/06/2010", "01/10/2010", "2000", "2600"});
        addDlyRDViewAccount({1, 2, "A-1", "01/04/2010", "01/04/2010", "0", "1500"});
        addDlyRDViewAccount({1234567, 4, "B-7", "01/01/2011", "01/01/2011", "0", "-50.50", 2});
        addDlyRDViewAccount({4, 6, "", "01/03/2011", "01/03/2011", "100", "1234567.50"});
        addDlyRDViewAccount({5, 99, "", "01/04/2010", "01/04/2010", "0", "10"});
    }
};

// Covers the whole list at once. "Sr." is the position in the list and not the id, so account 3 is
// number 2. Codes are padded to six digits, but a longer id is shown in full here, whereas the
// deposit and withdrawal lists cut it to the last six.
TEST_F(DlyRDAccountViewTest, ListsEveryAccountWithAHolderByAccount)
{
    ui::BrowseWindow* w = shown(newDlyRDAccountView());
    EXPECT_EQ(w->objectName().toStdString(), "frmVDlyRDAcnt");
    EXPECT_EQ(w->windowTitle().toStdString(), "Daily Collection Accounts Summary View");
    EXPECT_EQ(w->grid()->objectName().toStdString(), "GrdAcntSmry");
    EXPECT_EQ(headings(w->model()),
              (std::vector<std::string>{"Sr.", "Subscriber", "A/c Code", "ID(UserDef)", "A/c Start Dt",
                                        "Open Bal. Dt.", "Opening Bal", "A/c Balance", "Edit Bal."}));
    // Account 5's holder is not on file: not listed. A long id shows whole.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "1 | Shri Anil Kapoor | 000001 | A-1 | 01/04/2010 | 01/04/2010 | 0.00 | 1,500.00 | ...",
                  "2 | Mrs Zeba Khan | 000003 | Z-3 | 15/06/2010 | 01/10/2010 | 2,000.00 | 2,600.00 | ...",
                  "3 | Shri Chetan Das | 000004 |  | 01/03/2011 | 01/03/2011 | 100.00 | 12,34,567.50 | ...",
                  "4 | Kum Bela Rao | 1234567 | B-7 | 01/01/2011 | 01/01/2011 | 0.00 | -50.50 | ...",
              }));
    // The ids are compared as numbers, in list order; a sort on their text would put 1234567
    // before 3.
    EXPECT_EQ(keys(*w), (std::vector<long>{1, 3, 4, 1234567}));
}

// Outside group mode the list mixes both agencies, as the other tests show. The two globals are
// set before a view is built, and a new view is built for each agency, so nothing here depends on
// an open view noticing the change.
TEST_F(DlyRDAccountViewTest, GroupModeListsTheOpenAgencysAccountsAlone)
{
    gbGroupMode = true;
    gnAgntSno = 2;
    EXPECT_EQ(keys(*shown(newDlyRDAccountView())), (std::vector<long>{1234567}));
    gnAgntSno = 1;
    EXPECT_EQ(keys(*shown(newDlyRDAccountView())), (std::vector<long>{1, 3, 4}));
}

// The two filters are combined, so a subscriber outside the chosen family gives an empty list
// rather than overriding the family.
TEST_F(DlyRDAccountViewTest, FamilyAndSubscriberNarrowTheListTogether)
{
    ui::BrowseWindow* w = shown(newDlyRDAccountView());
    struct Case {
        const char* family;
        const char* subscriber;
        std::vector<long> listed;
    };
    const std::vector<Case> cases = {
        {"KAPOOR", "", {1, 3}},
        {"KAPOOR", "Mrs Zeba Khan", {3}},
        // Bela is of no family: within KAPOOR she has nothing.
        {"KAPOOR", "Kum Bela Rao", {}},
        {"", "Kum Bela Rao", {1234567}},
        {"EMPTY", "", {}},
        {"", "", {1, 3, 4, 1234567}},
    };
    // Both boxes are set in each round, the empty text included, so no filter is carried over from
    // the case before. The last case checks that the full list comes back.
    for (const Case& c : cases) {
        pick(w, "qdbFamily", c.family);
        pick(w, "qdbSubscriber", c.subscriber);
        EXPECT_EQ(keys(*w), c.listed) << c.family << " / " << c.subscriber;
    }
}

TEST_F(DlyRDAccountViewTest, TheStartDatesBoundTheListEachSideOnItsOwnAndInclusive)
{
    ui::BrowseWindow* w = shown(newDlyRDAccountView());
    struct Case {
        const char* from;
        const char* upto;
        std::vector<long> listed;
    };
    // Account 3 starts on 15/06/2010 and is listed whether that day is the lower or the upper
    // bound; moving the lower bound to the 16th drops it. An empty box leaves its side open.
    const std::vector<Case> cases = {
        {"", "15/06/2010", {1, 3}},
        {"15/06/2010", "", {3, 4, 1234567}},
        {"16/06/2010", "01/03/2011", {4, 1234567}},
        {"", "", {1, 3, 4, 1234567}},
    };
    for (const Case& c : cases) {
        type(w, "mhdFrom", c.from);
        type(w, "mhdUpto", c.upto);
        // Tab leaves the second box, so that both dates have been entered and left before the list
        // is read.
        QTest::keyClick(child<QLineEdit>(w, "mhdUpto"), Qt::Key_Tab);
        EXPECT_EQ(keys(*w), c.listed) << c.from << " - " << c.upto;
    }
    // Not a date: said, and the list stays as it was.
    type(w, "mhdFrom", "31/31/2010");
    QTest::keyClick(child<QLineEdit>(w, "mhdFrom"), Qt::Key_Tab);
    const std::vector<std::string> said = takeMessages();
    // Without this check the loop below would pass on an empty list of messages. The loop accepts
    // the message being repeated but no other wording.
    ASSERT_FALSE(said.empty());
    for (const std::string& m : said) EXPECT_EQ(m, "Enter a valid date (dd/mm/yyyy).");
    EXPECT_EQ(keys(*w), (std::vector<long>{1, 3, 4, 1234567}));
}

// The account form is replaced by one that records its calls, and it has to exist before Zoom
// looks the form up by name. The call recorded must carry the full id 1234567, not a shortened
// code.
TEST_F(DlyRDAccountViewTest, ZoomOpensTheAccountFormOnTheRowAndWaitsForIt)
{
    RecordingForm fake(kDlyRDAccountForm);
    ui::BrowseWindow* w = shown(newDlyRDAccountView());
    current(w, 1234567);
    ASSERT_TRUE(w->Zoom());
    masters::testing::zoomWaitsOnTheForm(*w, fake, {"Menu 1234567"});
    // Once the form is over the list is read again: a balance changed meanwhile shows.
    EXPECT_EQ(keys(*w), (std::vector<long>{1, 3, 4, 1234567}));
}

// The button as the user presses it: usable while the list holds a row,
// opening the account form on the current one; off while nothing is listed.
TEST_F(DlyRDAccountViewTest, TheZoomButtonIsUsableWhileARowIsListedAndOpensTheCurrentAccount)
{
    RecordingForm fake(kDlyRDAccountForm);
    ui::BrowseWindow* w = shown(newDlyRDAccountView());
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
    pick(w, "qdbFamily", "EMPTY");
    ASSERT_TRUE(keys(*w).empty());
    EXPECT_FALSE(w->cmdZoom()->isEnabled());
    pick(w, "qdbFamily", "");
    // Leaves accounts 4 and 1234567, which start in 2011. The button must come back to life once
    // the emptied list holds rows again.
    type(w, "mhdFrom", "01/01/2011");
    QTest::keyClick(child<QLineEdit>(w, "mhdFrom"), Qt::Key_Tab);
    ASSERT_EQ(keys(*w), (std::vector<long>{4, 1234567}));
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
    current(w, 4);
    click(w, "cmdZoom");
    masters::testing::zoomWaitsOnTheForm(*w, fake, {"Menu 4"});
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
}

TEST_F(DlyRDAccountViewTest, TheBalanceButtonOpensTheForcedBalanceFormOfItsRowAndTheListIsReadAgain)
{
    RecordingForm fake(kDlyRDBalanceForm);
    ui::BrowseWindow* w = shown(newDlyRDAccountView());
    // Rows count from 0, so row 1 is the second line, account 3; the column goes by its field name
    // and not by its heading. The recorded call confirms that the id comes from the pressed row.
    ASSERT_TRUE(w->PressButton(1, "Edit_Bal"));
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Menu 3"});
    EXPECT_FALSE(w->isEnabled());
    // The recording form writes nothing, so the test changes the table itself while the view is
    // disabled. The new figure can then appear only if the list is read again on closing.
    gdbPos.execute("UPDATE DlyRD_Main SET ForceOB_Amt = ? WHERE DlyRD_IdNo = 3", dao::opt::FailOnError,
                   {*dao::Currency::parse("2500")});
    fake.close();
    EXPECT_TRUE(w->isEnabled());
    // Just the opening balance moves to 2,500.00. The account balance stays at 2,600.00, because
    // the update touched ForceOB_Amt alone.
    EXPECT_EQ(shownRows(w->grid(), w->model())[1],
              "2 | Mrs Zeba Khan | 000003 | Z-3 | 15/06/2010 | 01/10/2010 | 2,500.00 | 2,600.00 | ...");
}

TEST_F(DlyRDAccountViewTest, CancelAsksBeforeClosing)
{
    // Held in a QPointer because Yes may delete the window: the final check accepts it either gone
    // or merely hidden, while after No it must still exist and be visible.
    QPointer<ui::BrowseWindow> w = shown(newDlyRDAccountView());
    answers.no();
    click(w, "cmdCancel");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Quit(Y/N)?"});
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    answers.yes();
    click(w, "cmdCancel");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Quit(Y/N)?"});
    EXPECT_TRUE(!w || !w->isVisible());
}

// Opening by name works through the registered forms, so registration comes first. The result must
// match the list of the directly built view.
TEST_F(DlyRDAccountViewTest, TheMenuOpensTheViewByItsName)
{
    registerForms();
    ui::BrowseWindow* w = masters::testing::openView("frmVDlyRDAcnt");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(keys(*w), (std::vector<long>{1, 3, 4, 1234567}));
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
