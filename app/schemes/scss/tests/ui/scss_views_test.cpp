// The SCSS branch-transfer, interest-withdrawal and matured-accounts views on
// a small agency: their rows and cells, the family and subscriber pickers
// (names with a quote in them too), group mode, and Zoom opening its entry
// form by name with the Menu arguments (a recording stand-in for the form),
// the view waiting for it and reading its list again after it.

#include "scss_view_fixture.h"
#include "interest_view_cases.h"
#include "views_suite.h"

#include <scss/views.h>

#include <kd/data/databases.h>

#include <testsupport/table_rows.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

using masters::testing::interestAccountsShown;
using masters::testing::interestRowsShown;
using masters::testing::noInterestRowsThenBack;
using masters::testing::subscriberChosenWithinFamily;

// Anil (2), Zeba (3) of KAPOOR; Bela (4), Chetan (6) of none; Anita (7) of D'SOUZA.
//   id     holder  A/c No  opened      deposit     status          closed      paid          agency  branch
//   11     Anil    M-11    15/04/2015  1,00,000    3 Matured       14/04/2020  1,00,000      1
//   12     Zeba    P-12    15/04/2015  2,00,000    4 Prematured    15/04/2017  1,98,000      1
//   13     Bela    E-13    15/04/2016  5,000       5 Expired       15/10/2016  0             1
//   40001  Chetan  M-40001 15/04/2015  12,34,000   3 Matured       14/04/2020  12,96,295.35  1
//   15     Anil    R-15    15/04/2015  10,000      1 Normal                                  1
//   16     Zeba    T-16    15/04/2015  10,000      2 (moved once)                            1       Civil Lines
//   17     Anita   X-17    15/01/2015  10,000      1 extended                                1
//   18     Chetan  G-18    15/04/2015  10,000      3 Matured       14/04/2020  11,000        2
//   19     Anita   T-19    01/12/2015  30,000      2 (moved twice)                           1       Mall Road
//   20     Anil    N-20    01/04/2019  10,000      0 Not Passed                              1
//   21     Bela    V-21    01/04/2016  10,000      6 Extended (old code)                     1
//   22     Chetan  T-22    15/04/2015  10,000      2 (moved once)                            2       Mall Road
class ScssViewsTest : public ScssViewTest {
protected:
    void SetUp() override
    {
        ScssViewTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount({11, 2, "M-11", "15/04/2015", "100000", 3, "14/04/2020", "100000"});
        addAccount({12, 3, "P-12", "15/04/2015", "200000", 4, "15/04/2017", "198000"});
        addAccount({13, 4, "E-13", "15/04/2016", "5000", 5, "15/10/2016", "0"});
        addAccount({40001, 6, "M-40001", "15/04/2015", "1234000", 3, "14/04/2020", "1296295.35"});
        addAccount({15, 2, "R-15", "15/04/2015", "10000"});
        addAccount({16, 3, "T-16", "15/04/2015", "10000", 2, nullptr, nullptr, 1, 30012});
        addAccount({17, 7, "X-17", "15/01/2015", "10000"});
        markExtended(17, "14/01/2020", "14/01/2023", "10/01/2020");
        addAccount({18, 6, "G-18", "15/04/2015", "10000", 3, "14/04/2020", "11000", 2});
        addAccount({19, 7, "T-19", "01/12/2015", "30000", 2});
        addAccount({20, 2, "N-20", "01/04/2019", "10000", 0});
        addAccount({21, 4, "V-21", "01/04/2016", "10000", 6});
        addAccount({22, 6, "T-22", "15/04/2015", "10000", 2, nullptr, nullptr, 2});
        addMove(16, 30011, "15/04/2015", "01/02/2018");
        addMove(19, 30012, "01/12/2015", "01/03/2017");
        addMove(19, 99, "02/03/2017", "01/05/2019");  // a branch the common file lacks
        addMove(22, 30012, "15/04/2015", "01/06/2018");
        // Another scheme's move of an account of the same id is no SCSS move.
        addMove(16, 30012, "15/04/2015", "01/01/2019", 8);
        addPayment(15, 1, "30/06/2015", "1234.50");
        addPayment(15, 2, "30/09/2015", "1235.50");
        addPayment(15, 40002, "31/12/2015", "66.67");
        addPayment(12, 3, "30/06/2015", "133");
    }
};

// ---- the matured-accounts view -------------------------------------------

TEST_F(ScssViewsTest, TheMaturityViewListsTheClosedAccountsWithTheirClosing)
{
    ui::BrowseWindow* w = shown(newSCSSMaturityView());
    EXPECT_EQ(w->objectName().toStdString(), "frmViewSCSSMaturity");
    EXPECT_EQ(w->windowTitle().toStdString(), "Senior Citizen Matured Account Detail");
    EXPECT_EQ(w->grid()->objectName().toStdString(), "SSDBGMatInfo");
    EXPECT_EQ(headings(w->model()), (std::vector<std::string>{"Subscriber", "A/c No", "Start Date", "Denomination",
                                                              "Status", "Maturity Date", "Maturity Amt"}));
    // Not passed, running, transferred and extended accounts (status 1 or the old 6) are not closed.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "Kum Bela Rao | E-13 | 15/04/2016 | 5,000.00 | Expired | 15/10/2016 | 0.00",
                  "Mrs Zeba Khan | P-12 | 15/04/2015 | 2,00,000.00 | Prematured | 15/04/2017 | 1,98,000.00",
                  "Shri Anil Kapoor | M-11 | 15/04/2015 | 1,00,000.00 | Matured | 14/04/2020 | 1,00,000.00",
                  "Shri Chetan Das | G-18 | 15/04/2015 | 10,000.00 | Matured | 14/04/2020 | 11,000.00",
                  "Shri Chetan Das | M-40001 | 15/04/2015 | 12,34,000.00 | Matured | 14/04/2020 | 12,96,295.35",
              }));
    EXPECT_EQ(keys(*w), (std::vector<long>{13, 12, 11, 18, 40001}));
    EXPECT_EQ(w->cmdZoom()->text().toStdString(), "      &Zoom");
    EXPECT_EQ(w->cmdClose()->text().toStdString(), "      &Close");
    EXPECT_TRUE(w->cmdZoom()->isEnabled());
    EXPECT_FALSE(w->cmdRefresh()->isVisible());
    EXPECT_FALSE(w->totals()->isVisibleTo(w));
}

TEST_F(ScssViewsTest, InGroupModeEachViewListsTheOpenAgencysAccountsAlone)
{
    gbGroupMode = true;
    gnAgntSno = 2;
    EXPECT_EQ(keys(*shown(newSCSSMaturityView())), (std::vector<long>{18}));
    EXPECT_EQ(keys(*shown(newSCSSInterestView())), (std::vector<long>{18, 22}));
    EXPECT_EQ(keys(*shown(newSCSSBranchTransferView())), (std::vector<long>{22}));
    gnAgntSno = 1;
    EXPECT_EQ(keys(*shown(newSCSSMaturityView())), (std::vector<long>{13, 12, 11, 40001}));
    EXPECT_EQ(keys(*shown(newSCSSBranchTransferView())), (std::vector<long>{16, 19, 19}));
}

TEST_F(ScssViewsTest, TheMaturityViewZoomsIntoTheMaturityFormByMenuAndListsAgainAfterIt)
{
    RecordingForm fake(kScssMaturityForm);
    ui::BrowseWindow* w = shown(newSCSSMaturityView());
    current(w, 40001);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Menu 40001"});
    EXPECT_FALSE(w->isEnabled()) << "the view waits for the form";

    gdbPos.execute("UPDATE SCSS_MAIN SET Status = 1 WHERE SCSS_IdNo = 40001");  // the closing taken back
    fake.close();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(keys(*w), (std::vector<long>{13, 12, 11, 18})) << "read again";
}

TEST_F(ScssViewsTest, AZoomOnAnEmptyViewOpensNothing)
{
    RecordingForm fake(kScssMaturityForm);
    gdbPos.execute("DELETE FROM SCSS_MAIN WHERE Status IN (3, 4, 5)");
    ui::BrowseWindow* w = shown(newSCSSMaturityView());
    EXPECT_TRUE(keys(*w).empty());
    EXPECT_FALSE(w->cmdZoom()->isEnabled());
    EXPECT_FALSE(w->Zoom());
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(w->isEnabled());
}

// ---- the branch-transfer view ---------------------------------------------

TEST_F(ScssViewsTest, TheBranchTransferViewListsEachMoveOfATransferredAccount)
{
    ui::BrowseWindow* w = shown(newSCSSBranchTransferView());
    EXPECT_EQ(w->objectName().toStdString(), "frmViewSCSSBrTrOut");
    EXPECT_EQ(w->windowTitle().toStdString(), "Senior Citizen Branch Transfer View");
    EXPECT_EQ(w->grid()->objectName().toStdString(), "SSDBGAcStatus");
    EXPECT_EQ(headings(w->model()), (std::vector<std::string>{"Subscriber", "Account No", "Start Date", "Denomination",
                                                              "Old Branch", "New Branch", "Tr. Date"}));
    // By holder and account, each account's moves in the order made.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "Mrs Zeba Khan | T-16 | 15/04/2015 | 10,000.00 | Mall Road | Civil Lines | 01/02/2018",
                  "Shri Chetan Das | T-22 | 15/04/2015 | 10,000.00 | Civil Lines | Mall Road | 01/06/2018",
                  "Smt Anita D'Souza | T-19 | 01/12/2015 | 30,000.00 | Civil Lines | Mall Road | 01/03/2017",
                  "Smt Anita D'Souza | T-19 | 01/12/2015 | 30,000.00 | Unknown Branch99 | Mall Road | 01/05/2019",
              }));
    EXPECT_EQ(keys(*w), (std::vector<long>{16, 22, 19, 19}));
    for (const char* name : {"qdbFamily", "qdbSubscriber"}) EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
    std::vector<std::string> labels;
    for (QLabel* l : w->panel()->findChildren<QLabel*>()) labels.push_back(l->text().toStdString());
    EXPECT_EQ(labels, (std::vector<std::string>{"Family :", "Subscriber :"}));
    EXPECT_EQ(kd::test::scalarOf(gdbCommon, "SELECT COUNT(*) FROM BranchMaster WHERE Brnc_Sno = 99").toLong(), 0)
        << "the view writes nothing";
}

TEST_F(ScssViewsTest, TheBranchTransferViewsSubscriberReplacesTheFamily)
{
    ui::BrowseWindow* w = shown(newSCSSBranchTransferView());
    pick(w, "qdbFamily", "KAPOOR");
    EXPECT_EQ(keys(*w), (std::vector<long>{16}));
    // Chetan is of no family: his move is listed all the same. The picker shows bare names.
    pick(w, "qdbSubscriber", "Chetan Das");
    EXPECT_EQ(keys(*w), (std::vector<long>{22}));
    pick(w, "qdbSubscriber", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{16}));
    // A name with a quote in it is a value like any other.
    pick(w, "qdbFamily", "D'SOUZA");
    EXPECT_EQ(keys(*w), (std::vector<long>{19, 19}));
    pick(w, "qdbFamily", "");
    pick(w, "qdbSubscriber", "Anita D'Souza");
    EXPECT_EQ(keys(*w), (std::vector<long>{19, 19}));
    pick(w, "qdbSubscriber", "");
    pick(w, "qdbFamily", "EMPTY");
    EXPECT_TRUE(keys(*w).empty());
    EXPECT_FALSE(w->cmdZoom()->isEnabled());
    pick(w, "qdbFamily", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{16, 22, 19, 19}));
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(ScssViewsTest, LeavingAPickerUnchangedDoesNotReadTheListAgain)
{
    ui::BrowseWindow* w = shown(newSCSSBranchTransferView());
    pick(w, "qdbFamily", "KAPOOR");
    ASSERT_EQ(keys(*w), (std::vector<long>{16}));
    // Zeba's second account moved meanwhile, at another desk.
    addAccount({23, 3, "T-23", "15/04/2015", "10000", 2, nullptr, nullptr, 1, 30012});
    addMove(23, 30011, "15/04/2015", "01/04/2020");
    for (const char* picker : {"qdbFamily", "qdbSubscriber"}) {
        child<QLineEdit>(w, picker)->setFocus();
        QTest::keyClick(child<QLineEdit>(w, picker), Qt::Key_Tab);
    }
    EXPECT_EQ(keys(*w), (std::vector<long>{16})) << "nothing changed, nothing read";
    pick(w, "qdbFamily", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{16, 23, 22, 19, 19}));
}

TEST_F(ScssViewsTest, TheBranchTransferViewZoomsIntoTheTransferFormByMenu)
{
    RecordingForm fake(kScssTransferForm);
    ui::BrowseWindow* w = shown(newSCSSBranchTransferView());
    current(w, 22);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Menu 22"});
    EXPECT_FALSE(w->isEnabled());
    // The transfer taken back there: the account is Normal again and goes from the list.
    gdbPos.execute("UPDATE SCSS_MAIN SET Status = 1 WHERE SCSS_IdNo = 22");
    fake.close();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(keys(*w), (std::vector<long>{16, 19, 19}));
}

// A form another package has not registered yet: said, and the view stays usable.
struct ScssViewsScheme {
    using Fixture = ScssViewsTest;
    static ui::BrowseWindow* newBranchTransferView() { return newSCSSBranchTransferView(); }
};

// ---- the interest-withdrawal view ------------------------------------------

const std::vector<std::string> kScssEveryAccount = {
    "Kum Bela Rao | E-13 | 15/04/2016 | 5,000.00 | Expired",
    "Kum Bela Rao | V-21 | 01/04/2016 | 10,000.00 | Extended",
    "Mrs Zeba Khan | P-12 | 15/04/2015 | 2,00,000.00 | Prematured",
    "Mrs Zeba Khan | T-16 | 15/04/2015 | 10,000.00 | Transferred",
    "Shri Anil Kapoor | M-11 | 15/04/2015 | 1,00,000.00 | Matured",
    "Shri Anil Kapoor | N-20 | 01/04/2019 | 10,000.00 | Not Passed",
    "Shri Anil Kapoor | R-15 | 15/04/2015 | 10,000.00 | Normal",
    "Shri Chetan Das | G-18 | 15/04/2015 | 10,000.00 | Matured",
    "Shri Chetan Das | M-40001 | 15/04/2015 | 12,34,000.00 | Matured",
    "Shri Chetan Das | T-22 | 15/04/2015 | 10,000.00 | Transferred",
    "Smt Anita D'Souza | T-19 | 01/12/2015 | 30,000.00 | Transferred",
    "Smt Anita D'Souza | X-17 | 15/01/2015 | 10,000.00 | Normal",
};

TEST_F(ScssViewsTest, TheInterestViewListsEveryAccountThenOneAccountsPayments)
{
    ui::BrowseWindow* w = shown(newSCSSInterestView());
    EXPECT_EQ(w->objectName().toStdString(), "frmViewSCSSIntTran");
    EXPECT_EQ(w->windowTitle().toStdString(), "Senior Citizen Interest Withdrawal View");
    EXPECT_EQ(w->grid()->objectName().toStdString(), "SSDBGAcInfo");
    interestAccountsShown(w, kScssEveryAccount);
    EXPECT_FALSE(w->cmdBack()->isEnabled() && w->cmdBack()->isVisible()) << "Back only on the payments";

    // Each payment to the whole rupee, a half going to the even rupee.
    ASSERT_NO_FATAL_FAILURE(interestRowsShown(
        w, 15, {"1 | 30/06/2015 | 1,234.00", "2 | 30/09/2015 | 1,236.00", "3 | 31/12/2015 | 67.00"}));
    EXPECT_FALSE(w->panel()->isVisibleTo(w)) << "the pickers belong to the accounts";
    EXPECT_FALSE(w->detailTotals()->isVisibleTo(w));

    click(w, "cmdBack");
    EXPECT_FALSE(w->inDetail());
    ASSERT_NO_FATAL_FAILURE(noInterestRowsThenBack(w, 11, kScssEveryAccount, "no payments"));
}

TEST_F(ScssViewsTest, TheInterestViewsSubscriberIsChosenWithinTheFamily)
{
    ui::BrowseWindow* w = shown(newSCSSInterestView());
    // Anita is not of the family: nothing.
    subscriberChosenWithinFamily(w, "KAPOOR", {12, 16, 11, 20, 15}, "Mrs Zeba Khan", {12, 16}, "Smt Anita D'Souza");
    pick(w, "qdbFamily", "D'SOUZA");
    EXPECT_EQ(keys(*w), (std::vector<long>{19, 17}));
    pick(w, "qdbSubscriber", "");
    pick(w, "qdbFamily", "EMPTY");
    EXPECT_TRUE(keys(*w).empty());
    pick(w, "qdbFamily", "");
    EXPECT_EQ(keys(*w).size(), kScssEveryAccount.size());
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(ScssViewsTest, TheInterestViewZoomsIntoAPaymentAndShowsTheAccountsAfterIt)
{
    RecordingForm fake(kScssInterestForm);
    ui::BrowseWindow* w = shown(newSCSSInterestView());
    pick(w, "qdbFamily", "KAPOOR");
    current(w, 15);
    ASSERT_TRUE(w->Zoom());
    current(w, 40002, true);
    ASSERT_TRUE(w->Zoom());
    // Menu(Tran_Idno, SCSS_IdNo), the payment numbered above 32,767 whole.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Menu 40002 15"});
    EXPECT_FALSE(w->isEnabled());

    addPayment(15, 40003, "31/03/2016", "67");  // written meanwhile in the form
    fake.close();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->inDetail()) << "back on the accounts";
    EXPECT_EQ(keys(*w), (std::vector<long>{12, 16, 11, 20, 15})) << "with the same filter";
    current(w, 15);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(shownRows(w->detailGrid(), w->detailModel()).size(), 4u);
}

TEST_F(ScssViewsTest, EachViewOpensByItsMenuName)
{
    registerForms();
    for (const char* name : {"frmViewSCSSBrTrOut", "frmViewSCSSIntTran", "frmViewSCSSMaturity"}) {
        ASSERT_NE(menuEntryFor(name), nullptr) << name;
        ui::BrowseWindow* w = openView(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(keys(*w).empty()) << name;
    }
}

}  // namespace
}  // namespace kd::schemes::scss::testing

namespace kd::masters::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Scss, SchemeViewsSuite, kd::schemes::scss::testing::ScssViewsScheme);
}  // namespace kd::masters::testing
