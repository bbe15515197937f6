// The RD account view: each way the Views menu opens it, the rows it lists
// and their order, the filters of its own window, sorting by a chosen
// column, and Zoom into the account form with the list read again after.

#include "views_fixture.h"

#include <rd/account_form.h>
#include <rd/services.h>
#include <rd/view_account.h>

#include <shell/forms.h>
#include <dao/clock.h>
#include <shell/menus.h>
#include <widgets/qdbcombo.h>

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::click;

// Clients 2 (Anil) and 3 (Zeba) are family 5, client 4 (Bela) has none.
// Their posting names do not sort as their names do ("Shri Anil ..." comes
// after "Mrs Zeba ..."). Accounts, by text order of the account number:
//   id  client deno  opened      card acnt  status branch agency
//   10  Anil    500  10/01/2023    9  1002   1      1      1
//   11  Zeba   1000  15/03/2023   10  200    1      2      1
//   12  Bela    300  31/03/2023  100  31     0      1      1   (opened in the afternoon)
//   14  Bela    700  01/02/2023   77  4000   1      1      2
//   13  Anil   2000  01/04/2023    8  5      3      2      1
class AccountViewTest : public RdViewTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 1, 15, 10, 0, 0)};

    void SetUp() override
    {
        RdViewTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (5, 'KAPOOR', 'KAPOOR', 2)");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (9, 'EMPTY', 'EMPTY', 0)");
        addHolder(2, "Anil Kapoor", "Shri Anil Kapoor", 5, 11, 21);
        addHolder(3, "Zeba Khan", "Mrs Zeba Khan", 5, 11, 22);
        addHolder(4, "Bela Rao", "Kum Bela Rao", 0, 12, 21);
        account(10, 2, 500, dao::Date::fromYmd(2023, 1, 10), "9", "1002", 1, 1, 1);
        account(11, 3, 1000, dao::Date::fromYmd(2023, 3, 15), "10", "200", 1, 2, 1);
        account(12, 4, 300, dao::Date::fromYmdHms(2023, 3, 31, 14, 30, 0), "100", "31", 0, 1, 1);
        account(13, 2, 2000, dao::Date::fromYmd(2023, 4, 1), "8", "5", 3, 2, 1);
        account(14, 4, 700, dao::Date::fromYmd(2023, 2, 1), "77", "4000", 1, 1, 2);
        // The user's date of the last deposit and the one worked out from them; zero: none.
        gdbPos.execute("UPDATE RD_Main SET DLT_ByUser = ?, DLT_Calc = ?", dao::opt::None, {dao::Date(), dao::Date()});
        gdbPos.execute("UPDATE RD_Main SET DLT_ByUser = ?, DLT_Calc = ? WHERE RD_IdNo = 10", dao::opt::None,
                       {ymd(2023, 12, 10), ymd(2023, 11, 10)});
    }
    void TearDown() override
    {
        deleteOpenForms<frmViewRDAccount, frmRDAccount>();
        // The form table as the next test expects it: none of the RD forms.
        for (const std::string& name : rdFormNames()) shell::unregisterForm(name);
        gbGroupMode = false;
        RdViewTest::TearDown();
    }

    static void account(int rdId, int holder, std::int64_t deno, dao::Date open, const std::string& card,
                        const std::string& acnt, int status, int branch, int agency)
    {
        addViewAccount(rdId, holder, deno, open.dateOnly(), 1, acnt, card, status, branch);
        gdbPos.execute("UPDATE RD_Main SET Open_Date = ?, Agnt_Sno = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {open, agency, rdId});
        gdbPos.execute("UPDATE RD_Tran SET Depo_By = 2 WHERE RD_Idno = ?", dao::opt::None, {rdId});  // cash
    }

    // The accounts listed, by their Id column, in the order shown.
    static std::vector<int> ids(frmViewRDAccount& view)
    {
        view.model()->fetchAll();
        std::vector<int> out;
        for (int r = 0; r < view.grid()->rowCount(); ++r) out.push_back(view.grid()->item(r, 8)->text().toInt());
        return out;
    }
    static std::string count(frmViewRDAccount& view)
    {
        return child<QLabel>(&view, "lblTotalRDAccounts")->text().toStdString();
    }
    static frmViewRDAccount* openAll()
    {
        return frmViewRDAccount::Menu(false, 0, false, 0, 0, RDAccountViewSelection::kSubscriber, "RD Account View (All)");
    }
    // The account form Zoom opened (null when none is open).
    static frmRDAccount* accountForm()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmRDAccount*>(w); f && f->isVisible()) return f;
        return nullptr;
    }
};

TEST_F(AccountViewTest, AllListsEveryAccountInTextOrderOfTheAccountNumber)
{
    QPointer<frmViewRDAccount> view =
        frmViewRDAccount::Menu(false, 0, false, 0, 0, RDAccountViewSelection::kSubscriber, "RD Account View (All)");
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(view->windowTitle().toStdString(), "RD Account View (All)");
    EXPECT_EQ(view->objectName().toStdString(), "frmViewRDAccount");
    EXPECT_EQ(ids(*view), (std::vector<int>{10, 11, 12, 14, 13}));
    EXPECT_EQ(count(*view), "5 RD A/cs.");
    const std::vector<std::string> headings{"Subscriber", "Denomination", "A/c Start Date", "Card No", "Account No",
                                            "Status",     "DLT ByUser",   "DLT (Aslass-6)", "Id"};
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(view->model()->headerData(c, Qt::Horizontal).toString().toStdString(), headings[c]) << c;
    // The subscriber by posting name; a zero last-deposit date is blank.
    EXPECT_EQ(rowTexts(*view, 0), (std::vector<std::string>{"Shri Anil Kapoor", "500.00", "10/01/2023", "9", "1002",
                                                            "Normal", "10/12/2023", "10/11/2023", "10"}));
    EXPECT_EQ(rowTexts(*view, 2), (std::vector<std::string>{"Kum Bela Rao", "300.00", "31/03/2023", "100", "31",
                                                            "Not Passed", "", "", "12"}));
    EXPECT_EQ(rowTexts(*view, 4)[5], "Matured");
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(AccountViewTest, ALongerListThanItsPageShowsItsCountOnceThePageIsPainted)
{
    QPointer<frmViewRDAccount> view = openAll();
    ASSERT_FALSE(view.isNull());
    view->model()->setPageRows(2);
    ASSERT_TRUE(view->Refresh());
    EXPECT_EQ(view->model()->rowCount(), 2);
    EXPECT_TRUE(view->countsPending());
    EXPECT_EQ(count(*view), "counting…");
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.data()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->countsPending(); }, 10000));
    EXPECT_EQ(count(*view), "5 RD A/cs.");
    view->model()->fetchAll();
    EXPECT_EQ(count(*view), "5 RD A/cs.");
}

TEST_F(AccountViewTest, DatesAndTheStatusStandCentredAmountsRightTheRestLeft)
{
    QPointer<frmViewRDAccount> view =
        frmViewRDAccount::Menu(false, 0, false, 0, 0, RDAccountViewSelection::kSubscriber, "");
    ASSERT_FALSE(view.isNull());
    // Subscriber, Denomination, Start Date, Card, Account, Status, DLT ByUser, DLT (Aslass-6), Id.
    const std::vector<int> across{Qt::AlignLeft,   Qt::AlignRight,   Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignLeft,
                                  Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight};
    ASSERT_EQ(view->model()->columnCount(), 9);
    for (int c = 0; c < 9; ++c) {
        const QModelIndex cell = view->model()->index(0, c);
        EXPECT_EQ(cell.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, across[c]) << c;
        EXPECT_EQ(view->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                  across[c])
            << c;
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(AccountViewTest, AnEmptyListShowsACountOfNoneAndZoomDoesNothing)
{
    gdbPos.execute("DELETE FROM RD_Main");
    QPointer<frmViewRDAccount> view =
        frmViewRDAccount::Menu(false, 0, false, 0, 0, RDAccountViewSelection::kSubscriber, "");
    EXPECT_EQ(view->windowTitle().toStdString(), "RD Account View");
    EXPECT_EQ(view->grid()->rowCount(), 0);
    EXPECT_EQ(count(*view), "0 RD A/cs.");
    EXPECT_FALSE(view->Zoom());
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(answers.count(), 0u);
}

// Each opening of the Views menu and its dialogs, and what it lists.
TEST_F(AccountViewTest, EachOpeningListsItsOwnAccounts)
{
    const dao::Date none;
    struct Case {
        const char* what;
        std::function<frmViewRDAccount*()> open;
        std::vector<int> listed;
    };
    auto menu = [](bool client, int code, bool dated, dao::Date from, dao::Date upto, std::uint8_t type) {
        return [=] {
            return frmViewRDAccount::Menu(client, code, dated, dao::Variant(from), dao::Variant(upto), type, "");
        };
    };
    const std::uint8_t kSub = RDAccountViewSelection::kSubscriber, kFam = RDAccountViewSelection::kFamily;
    const std::vector<Case> cases = {
        {"one subscriber", menu(true, 2, false, none, none, kSub), {10, 13}},
        {"one subscriber, opened in a period", menu(true, 2, true, ymd(2023, 1, 10), ymd(2023, 3, 31), kSub), {10}},
        // Both ends count, the afternoon of the last day too.
        {"a period alone", menu(false, 0, true, ymd(2023, 3, 15), ymd(2023, 3, 31), kSub), {11, 12}},
        {"a family's members", menu(true, 5, false, none, none, kFam), {10, 11, 13}},
        {"a family, opened in a period", menu(true, 5, true, ymd(2023, 1, 1), ymd(2023, 3, 15), kFam), {10, 11}},
        {"a family without members", menu(true, 9, false, none, none, kFam), {}},
        {"every branch, any account, no dates", [=] { return frmViewRDAccount::MenuBranch(0, "", none, none); },
         {10, 11, 12, 14, 13}},
        {"one branch", [=] { return frmViewRDAccount::MenuBranch(2, "  ", none, none); }, {11, 13}},
        {"one account number, trimmed", [=] { return frmViewRDAccount::MenuBranch(-1, " 31 ", none, none); }, {12}},
        {"a branch from a date on", [=] { return frmViewRDAccount::MenuBranch(-1, "", ymd(2023, 3, 15), none); },
         {11, 12, 13}},
        {"a branch up to a date", [=] { return frmViewRDAccount::MenuBranch(1, "", none, ymd(2023, 3, 31)); },
         {10, 12, 14}},
        {"a city", [=] { return frmViewRDAccount::MenuLocat(11, 0, none, none); }, {10, 11, 13}},
        {"a city and locality", [=] { return frmViewRDAccount::MenuLocat(11, 21, none, none); }, {10, 13}},
        {"a locality in any city", [=] { return frmViewRDAccount::MenuLocat(-1, 21, none, none); }, {10, 12, 14, 13}},
        {"a city up to a date", [=] { return frmViewRDAccount::MenuLocat(11, -1, none, ymd(2023, 3, 15)); }, {10, 11}},
    };
    for (const Case& c : cases) {
        QPointer<frmViewRDAccount> view = c.open();
        ASSERT_FALSE(view.isNull()) << c.what;
        EXPECT_EQ(ids(*view), c.listed) << c.what;
        delete view.data();
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(AccountViewTest, InGroupModeOnlyTheOpenAgencysAccountsAreListed)
{
    gbGroupMode = true;
    gnAgntSno = 2;
    QPointer<frmViewRDAccount> all = frmViewRDAccount::Menu(false, 0, false, 0, 0, 3, "");
    EXPECT_EQ(ids(*all), (std::vector<int>{14}));
    gnAgntSno = 1;
    QPointer<frmViewRDAccount> branch = frmViewRDAccount::MenuBranch(1, "", dao::Date(), dao::Date());
    EXPECT_EQ(ids(*branch), (std::vector<int>{10, 12}));
}

// The form table opens the view as the Views menu and its dialogs call it.
TEST_F(AccountViewTest, TheFormTableOpensTheViewWithTheMenusArguments)
{
    registerForms();
    const auto& table = shell::menuTable();
    const auto all = std::find_if(table.begin(), table.end(), [](const shell::MenuEntry& e) {
        return e.target == "frmViewRDAccount" && e.caption == "A&ll";
    });
    ASSERT_NE(all, table.end());
    ASSERT_TRUE(shell::openForm(all->target, all->call));
    // The branch dialog's call: any branch (-1), account 200, open period (zero dates).
    ASSERT_TRUE(shell::openForm("frmViewRDAccount", {"MenuBranch",
                                                     {dao::Variant(std::int32_t{-1}), dao::Variant(std::string("200")),
                                                      dao::Variant(dao::Date()), dao::Variant(dao::Date())}}));
    // The locality dialog's call: city 12, any locality, up to 28/02/2023.
    ASSERT_TRUE(shell::openForm("frmViewRDAccount", {"MenuLocat",
                                                     {dao::Variant(std::int32_t{12}), dao::Variant(std::int32_t{-1}),
                                                      dao::Variant(dao::Date()), dao::Variant(ymd(2023, 2, 28))}}));
    std::vector<frmViewRDAccount*> views;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmViewRDAccount*>(w)) views.push_back(v);
    ASSERT_EQ(views.size(), 3u);
    std::vector<std::string> seen;
    for (frmViewRDAccount* v : views) {
        std::string ids_;
        for (int id : ids(*v)) ids_ += std::to_string(id) + " ";
        seen.push_back(v->windowTitle().toStdString() + ": " + ids_);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"RD Account View (All): 10 11 12 14 13 ", "RD Account View: 11 ",
                                              "RD Account View: 14 "}));
}

// A subscriber or family view has no subscriber to choose; every view
// keeps the account-number box, which narrows further.
TEST_F(AccountViewTest, TheWindowsSubscriberAndAccountBoxesNarrowTheList)
{
    // The placeholder client (1) is never offered.
    gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst) VALUES (1, '** New **', '** New **')");
    QPointer<frmViewRDAccount> all = openAll();
    showActive(*all);
    auto* subscriber = child<widgets::QDBCombo>(all, "qdbSubscriber");
    EXPECT_TRUE(child<QLabel>(all, "lblIndv")->isVisibleTo(all));
    std::vector<std::string> offered;
    for (const auto& r : subscriber->rows()) offered.push_back(r.name.toStdString());
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"Kum Bela Rao", "Mrs Zeba Khan", "Shri Anil Kapoor"}));
    kd::test::pickFromList(subscriber, "Kum Bela Rao");
    leave(subscriber);
    EXPECT_EQ(ids(*all), (std::vector<int>{12, 14}));
    EXPECT_EQ(count(*all), "2 RD A/cs.");
    masters::testing::type(all, "txtAcntNo", " 4000 ");
    leave(child<QLineEdit>(all, "txtAcntNo"));
    EXPECT_EQ(ids(*all), (std::vector<int>{14}));
    // A number that no account has: nothing, and no message.
    masters::testing::type(all, "txtAcntNo", "400");
    leave(child<QLineEdit>(all, "txtAcntNo"));
    EXPECT_EQ(ids(*all), (std::vector<int>{}));
    EXPECT_EQ(count(*all), "0 RD A/cs.");
    delete all.data();

    QPointer<frmViewRDAccount> family = frmViewRDAccount::Menu(true, 5, false, 0, 0, RDAccountViewSelection::kFamily, "");
    showActive(*family);
    EXPECT_EQ(family->findChild<widgets::QDBCombo*>("qdbSubscriber"), nullptr);
    EXPECT_EQ(family->findChild<QLabel*>("lblIndv"), nullptr);
    EXPECT_TRUE(child<QLabel>(family, "lblAcnt")->isVisibleTo(family));
    masters::testing::type(family, "txtAcntNo", "5");
    leave(child<QLineEdit>(family, "txtAcntNo"));
    EXPECT_EQ(ids(*family), (std::vector<int>{13}));
    EXPECT_EQ(answers.count(), 0u);
}

// Leaving a box lists again even when its value did not change, so what
// another desk wrote meanwhile appears.
TEST_F(AccountViewTest, LeavingTheAccountBoxUnchangedStillListsAgain)
{
    QPointer<frmViewRDAccount> view = frmViewRDAccount::MenuBranch(2, "", dao::Date(), dao::Date());
    showActive(*view);
    EXPECT_EQ(ids(*view), (std::vector<int>{11, 13}));
    account(15, 3, 100, ymd(2023, 5, 2), "12", "600", 1, 2, 1);
    leave(child<QLineEdit>(view, "txtAcntNo"));
    EXPECT_EQ(ids(*view), (std::vector<int>{11, 13, 15}));
}

// Zoom opens the account form on the current row's account; the view waits
// disabled until the form ends, then lists again in the same order.
TEST_F(AccountViewTest, ZoomOpensTheAccountFormAndTheListIsReadAgainWhenItEnds)
{
    // The form works the maturity out from the rates on saving.
    registerForms();  // the due-date form among them, as in the program
    createRatesTables();
    gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES, RD_AmountPayable) VALUES (?, 5.8, 69694)",
                     dao::opt::None, {ymd(2020, 4, 1)});
    QPointer<frmViewRDAccount> view = openAll();
    showActive(*view);
    view->grid()->setCurrentCell(3, 0);  // account 14
    click(view, "cmdZoom");
    QPointer<frmRDAccount> form = accountForm();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->rdIdno(), 14);
    EXPECT_FALSE(view->isEnabled());
    // The card number changed and saved there; the view shows it once the form ends.
    masters::testing::type(form, "txtBSerialNo", "78");
    answers.no();  // the old account's due dates stay
    click(form, "cmdOk");
    QApplication::processEvents();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Do You want to change Due Deposit Date??");
    EXPECT_EQ(acc(14, "Card_No").toString(), "78");
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(ids(*view), (std::vector<int>{10, 11, 12, 14, 13}));
    EXPECT_EQ(rowTexts(*view, 3)[3], "78");
    EXPECT_EQ(view->grid()->currentRow(), 3);

    // A double click on a row zooms the same way.
    const QRect cell = view->grid()->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    form = accountForm();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->rdIdno(), 11);
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(answers.count(), 1u);
}

// Headings mark columns; Ascending and Descending sort by the first one
// marked, with its own key: the subscriber by name, card and account
// numbers by their value. The Id column does not sort.
TEST_F(AccountViewTest, TheSortButtonsSortByTheFirstMarkedColumnsKey)
{
    QPointer<frmViewRDAccount> view = openAll();
    showActive(*view);
    QHeaderView* header = view->grid()->horizontalHeader();
    auto mark = [&](std::vector<int> columns) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier, at);
        }
    };
    struct Case {
        const char* what;
        std::vector<int> marked;
        const char* button;
        std::vector<int> listed;
    };
    const std::vector<Case> cases = {
        {"subscriber by name, not posting name", {0}, "cmdAscen", {10, 13, 12, 14, 11}},
        {"subscriber by name, descending", {0}, "cmdDesc", {11, 12, 14, 10, 13}},
        {"card number by value", {3}, "cmdAscen", {13, 10, 11, 14, 12}},
        {"account number by value, descending", {4}, "cmdDesc", {14, 10, 11, 12, 13}},
        {"denomination", {1}, "cmdDesc", {13, 11, 14, 10, 12}},
        {"start date and status marked: the start date alone", {2, 5}, "cmdAscen", {10, 14, 11, 12, 13}},
        {"the last deposit as entered", {6}, "cmdDesc", {10, 11, 12, 13, 14}},
        {"the Id column alone: the default order", {8}, "cmdDesc", {10, 11, 12, 14, 13}},
    };
    for (const Case& c : cases) {
        mark(c.marked);
        click(view, c.button);
        EXPECT_EQ(ids(*view), c.listed) << c.what;
    }
    // Nothing marked: back to the default order.
    view->model()->setMarkedColumns({});
    mark({4});
    click(view, "cmdDesc");
    view->model()->setMarkedColumns({});
    click(view, "cmdAscen");
    EXPECT_EQ(ids(*view), (std::vector<int>{10, 11, 12, 14, 13}));

    // A sort holds while the filters list again.
    mark({3});
    click(view, "cmdDesc");
    masters::testing::type(view, "txtAcntNo", "");
    leave(child<QLineEdit>(view, "txtAcntNo"));
    EXPECT_EQ(ids(*view), (std::vector<int>{12, 14, 11, 10, 13}));
    EXPECT_EQ(answers.count(), 0u);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
