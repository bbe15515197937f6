// The PPF account view: each way it is opened and the accounts it lists, the
// A/c No box, sorting by the fields that name the columns, and Zoom in each
// of its modes.

#include "ppf_views_fixture.h"

#include <ppf/account_view.h>
#include <ppf/status_view.h>

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>

namespace kd::schemes::ppf::testing {
namespace {

using masters::testing::child;
using masters::testing::click;

// Anil (2) and Zeba (3) are family 5; Bela (4) has none; holder 99 is not on file.
//   id  holder acnt   opened            passed      status branch agency Tot_Amt  balance by its years
//   21  Anil   A100   10/01/2023        20/01/2023  1      1      1      900      5000
//   22  Zeba   B200   15/03/2023        15/03/2023  1      2      1      100      7000
//   23  Bela   C300   31/03/2023 14:30  -           0      1      1      500      0
//   24  Anil   D400   01/04/2023        01/04/2023  3      2      1      300      0
//   25  Bela   E500   01/02/2023        01/02/2023  1      1      2      200      0
//   26  (99)   F600   01/01/2023        01/01/2023  1      1      1      0        0
class AccountViewTest : public PPFViewTest {
protected:
    void SetUp() override
    {
        PPFViewTest::SetUp();
        if (HasFatalFailure()) return;
        addAccount({21, 2, "A100", ymd(2023, 1, 10), ymd(2023, 1, 20), 1, 1, 1, "900"});
        addAccount({22, 3, "B200", ymd(2023, 3, 15), ymd(2023, 3, 15), 1, 2, 1, "100"});
        addAccount({23, 4, "C300", dao::Date::fromYmdHms(2023, 3, 31, 14, 30, 0), dao::Null, 0, 1, 1, "500"});
        addAccount({24, 2, "D400", ymd(2023, 4, 1), ymd(2023, 4, 1), 3, 2, 1, "300"});
        addAccount({25, 4, "E500", ymd(2023, 2, 1), ymd(2023, 2, 1), 1, 1, 2, "200"});
        addAccount({26, 99, "F600", ymd(2023, 1, 1), ymd(2023, 1, 1), 1, 1, 1, "0"});
        gdbPos.execute("UPDATE PPF_Main SET LoanSt_Date = ? WHERE PPF_Idno = 22", dao::opt::FailOnError,
                       {ymd(2024, 5, 5)});
        gdbPos.execute("UPDATE PPF_Main SET LoanSt_Date = ? WHERE PPF_Idno = 21", dao::opt::FailOnError, {dao::Date()});
        addYear({21, 2024, "4000", "1000", "0", "0", "0", "0", false});
        addYear({22, 2023, "0", "6500", "500", "0", "0", "7000", false});
    }

    static frmViewPPFAcnt* openAll() { return frmViewPPFAcnt::Menu(false, 0, false, dao::Null, dao::Null, 3); }
    void TearDown() override
    {
        for (const std::string& name : fakes_) shell::unregisterForm(name);
        PPFViewTest::TearDown();
    }
    // The launchers of the forms Zoom opens, recording each call.
    void fakeForm(const std::string& name)
    {
        fakes_.push_back(name);
        shell::registerForm(name, [this, name](const shell::FormCall& c) {
            opened.push_back(name + " " + c.method + " " + std::to_string(c.args.at(0).toLong()));
        });
    }
    std::vector<std::string> opened;

private:
    std::vector<std::string> fakes_;
};

TEST_F(AccountViewTest, EachOpeningListsItsAccounts)
{
    registerForms();
    const dao::Variant none = dao::Null;
    auto menu = [](bool client, int code, bool dated, dao::Variant from, dao::Variant upto, int type) {
        return [=] { return frmViewPPFAcnt::Menu(client, code, dated, from, upto, static_cast<std::uint8_t>(type)); };
    };
    auto branch = [](int b, const char* acnt, dao::Variant from, dao::Variant upto) {
        return [=] {
            EXPECT_TRUE(shell::openForm("frmViewPPFAcnt", {"MenuBranch", {dao::Variant(b), std::string(acnt), from, upto}}));
            frmViewPPFAcnt* last = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<frmViewPPFAcnt*>(w); v && !v->property("seen").toBool()) last = v;
            if (last) last->setProperty("seen", true);
            return last;
        };
    };
    struct Case {
        const char* name;
        std::function<frmViewPPFAcnt*()> open;
        std::vector<long> ids;
    };
    const std::vector<Case> cases = {
        {"all", menu(false, 0, false, none, none, 3), {21, 22, 23, 24, 25}},
        {"one individual", menu(true, 2, false, none, none, 3), {21, 24}},
        {"one individual, opened in the first quarter", menu(true, 2, true, ymd(2023, 1, 1), ymd(2023, 3, 31), 3), {21}},
        {"one family", menu(true, 5, false, none, none, 0), {21, 22, 24}},
        {"a family without members", menu(true, 9, false, none, none, 0), {}},
        {"one family, a fortnight", menu(true, 5, true, ymd(2023, 3, 15), ymd(2023, 3, 31), 0), {22}},
        {"one day counts whole", menu(false, 0, true, ymd(2023, 3, 31), ymd(2023, 3, 31), 3), {23}},
        {"a period with one end not a date", menu(false, 0, true, ymd(2023, 3, 31), dao::Date(), 3), {21, 22, 23, 24, 25}},
        {"every branch, no dates", branch(0, "", dao::Date(), dao::Date()), {21, 22, 23, 24, 25}},
        {"one branch", branch(2, "  ", dao::Date(), dao::Date()), {22, 24}},
        {"one account, trimmed", branch(-1, " B200 ", dao::Date(), dao::Date()), {22}},
        {"from a date on alone", branch(-1, "", ymd(2023, 3, 15), dao::Date()), {22, 23, 24}},
        {"up to a date alone, one branch", branch(1, "", dao::Date(), ymd(2023, 3, 31)), {21, 23, 25}},
        {"financial-year picker: Normal accounts", [] { return frmViewPPFAcnt::MenuFinYr(); }, {21, 22, 25}},
    };
    for (const Case& c : cases) {
        frmViewPPFAcnt* w = c.open();
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(keys(*w), c.ids) << c.name;
        delete w;
    }
}

TEST_F(AccountViewTest, GroupModeNeverListsAnotherAgencysAccount)
{
    gbGroupMode = true;
    std::unique_ptr<frmViewPPFAcnt> all(openAll());
    EXPECT_EQ(keys(*all), (std::vector<long>{21, 22, 23, 24}));
    std::unique_ptr<frmViewPPFAcnt> bela(frmViewPPFAcnt::Menu(true, 4, false, dao::Null, dao::Null, 3));
    EXPECT_EQ(keys(*bela), (std::vector<long>{23}));
    std::unique_ptr<frmViewPPFAcnt> picker(frmViewPPFAcnt::MenuFinYr());
    EXPECT_EQ(keys(*picker), (std::vector<long>{21, 22}));
}

TEST_F(AccountViewTest, ColumnsShowHolderStatusBalanceByTheLedgerAndLoanDate)
{
    std::unique_ptr<frmViewPPFAcnt> w(openAll());
    EXPECT_EQ(w->windowTitle().toStdString(), "PPF Accounts");
    ASSERT_EQ(keys(*w).size(), 5u);
    EXPECT_EQ(rowTexts(*w, 0), (std::vector<std::string>{"Shri Anil Kapoor", "A100", "10/01/2023", "Normal", "5,000.00",
                                                         "31/03/2038", ""}));
    EXPECT_EQ(rowTexts(*w, 1), (std::vector<std::string>{"Mrs Zeba Khan", "B200", "15/03/2023", "Normal", "7,000.00",
                                                         "31/03/2038", "05/05/2024"}));
    EXPECT_EQ(rowTexts(*w, 2)[3], "Not Passed");
    EXPECT_EQ(rowTexts(*w, 2)[4], "0.00");
    EXPECT_EQ(w->grid()->horizontalHeader()->model()->headerData(4, Qt::Horizontal).toString().toStdString(),
              "A/c Balance");
}

// Each row's balance from its own latest year, whatever order the years were
// written in, on every page of the list: read for the page at once.
TEST_F(AccountViewTest, EachPageShowsEachAccountsBalanceFromItsLatestYear)
{
    // Anil's A100: an earlier forced year leaves the running year's 4000 + 1000.
    addYear({21, 2023, "0", "0", "0", "0", "0", "9999", true});
    // Zeba's B200: the latest year forced at 7777.
    addYear({22, 2024, "7000", "100", "0", "0", "0", "7777", true});
    // The matured D400, its years written out of order; the latest ended before
    // this year, so its interest counts: 310 + 40 + 5 repaid + 9 - 300 withdrawn = 64.
    addYear({24, 2023, "310", "40", "9", "0", "5", "0", false});
    addYear({24, 2021, "0", "100", "10", "0", "0", "110", false});
    addYear({24, 2022, "110", "200", "30", "50", "20", "310", false});
    gdbPos.execute("UPDATE PPF_FinYr SET Wdrl_Amt = 300 WHERE PPF_Idno = 24 AND FinYearB = ?", dao::opt::FailOnError,
                   {ymd(2023, 4, 1)});
    std::unique_ptr<frmViewPPFAcnt> w(openAll());
    auto* m = w->findChild<ui::BrowseModel*>();
    ASSERT_NE(m, nullptr);
    m->setPageRows(2);
    m->reload();
    m->fetchAll();
    ASSERT_EQ(keys(*w), (std::vector<long>{21, 22, 23, 24, 25}));
    std::vector<std::string> balances;
    for (int r = 0; r < 5; ++r) balances.push_back(rowTexts(*w, r)[4]);
    // C300 and E500 have no year.
    EXPECT_EQ(balances, (std::vector<std::string>{"5,000.00", "7,777.00", "0.00", "64.00", "0.00"}));
    EXPECT_EQ(rowTexts(*w, 3)[3], "Matured");
}

// An account number as long as the column it is kept in shows whole, not
// cut short with an ellipsis.
TEST_F(AccountViewTest, AFullLengthAccountNumberShowsWhole)
{
    const std::string number = "PPF/KNP/1234";  // twelve characters, the column's size
    gdbPos.execute("UPDATE PPF_Main SET Acnt_No = ? WHERE PPF_Idno = 21", dao::opt::FailOnError, {number});
    std::unique_ptr<frmViewPPFAcnt> w(openAll());
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(rowTexts(*w, 0)[1], number);
    const QTableView* grid = w->grid();
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int need = grid->fontMetrics().horizontalAdvance(QString::fromStdString(number)) + margins;
    EXPECT_GE(grid->columnWidth(1), need);
}

// Each column sorts by the field that names it: the pass date, the status
// code and the stored total, not what the column shows.
TEST_F(AccountViewTest, SortButtonsSortByTheFieldsNamingTheMarkedColumns)
{
    struct Case {
        const char* name;
        std::vector<int> marked;
        bool descending;
        std::vector<long> ids;
    };
    const std::vector<Case> cases = {
        {"subscriber by name", {0}, false, {21, 24, 23, 25, 22}},
        {"start date by pass date", {2}, false, {23, 21, 25, 22, 24}},
        {"status by code, descending", {3}, true, {24, 21, 22, 25, 23}},
        {"balance by the stored total", {4}, false, {22, 25, 24, 23, 21}},
        {"subscriber, then balance, descending", {0, 4}, true, {22, 23, 25, 21, 24}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<frmViewPPFAcnt> w(openAll());
        w->model()->setMarkedColumns(c.marked);
        click(w.get(), c.descending ? "cmdDesc" : "cmdAscen");
        EXPECT_EQ(keys(*w), c.ids) << c.name;
    }
}

TEST_F(AccountViewTest, AccountNumberNarrowsOnlyOnGoOrASortAndMatchesWhole)
{
    std::unique_ptr<frmViewPPFAcnt> w(openAll());
    auto* box = child<QLineEdit>(w.get(), "txtAcntNo");
    kd::test::typeInto(box, " C300 ");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(keys(*w).size(), 5u);
    click(w.get(), "cmdGo");
    EXPECT_EQ(keys(*w), (std::vector<long>{23}));
    kd::test::typeInto(box, "C30");
    click(w.get(), "cmdGo");
    EXPECT_EQ(keys(*w), (std::vector<long>{}));
    kd::test::typeInto(box, "D400");
    w->model()->setMarkedColumns({1});
    click(w.get(), "cmdAscen");
    EXPECT_EQ(keys(*w), (std::vector<long>{24}));
}

// In the list, Zoom opens a passed account's status and refuses an unpassed
// one (View ( Zoom) opens its form); an account gone since it was listed is
// refused.
TEST_F(AccountViewTest, ZoomOpensTheStatusOrTheAccountFormByName)
{
    registerForms();
    fakeForm("frmPPFNewAccount");
    std::unique_ptr<frmViewPPFAcnt> w(openAll());

    w->grid()->setCurrentCell(1, 0);
    ASSERT_TRUE(w->Zoom());
    frmVPPFAccountStautus* status = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<frmVPPFAccountStautus*>(t)) status = s;
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->account(), 22);

    w->grid()->setCurrentCell(2, 0);
    answers.ok();
    w->Zoom();
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Selected A/c is Not Passed...."}));
    EXPECT_TRUE(opened.empty());

    // View ( Zoom) opens the form whatever the status.
    w->grid()->setCurrentCell(2, 0);
    click(w.get(), "cmdViewZoom");
    w->grid()->setCurrentCell(0, 0);
    click(w.get(), "cmdViewZoom");
    EXPECT_EQ(opened, (std::vector<std::string>{"frmPPFNewAccount Menu 23", "frmPPFNewAccount Menu 21"}));

    gdbPos.execute("DELETE FROM PPF_Main WHERE PPF_Idno = 24", dao::opt::FailOnError);
    w->grid()->setCurrentCell(3, 0);
    answers.ok();
    w->Zoom();
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"Invalid A/c Selection"}));
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(AccountViewTest, FormsNotYetBuiltAreSaidToBeSo)
{
    registerForms();
    shell::unregisterForm("frmPPFNewAccount");
    std::unique_ptr<frmViewPPFAcnt> w(openAll());
    w->grid()->setCurrentCell(2, 0);
    answers.ok();
    click(w.get(), "cmdViewZoom");
    EXPECT_EQ(takeMessages(), (std::vector<std::string>{"This form is not yet available."}));
}

TEST_F(AccountViewTest, FinancialYearPickerOpensTheYearsAndCloses)
{
    registerForms();
    fakeForm("frmPPFFinYrDtl");
    ASSERT_TRUE(shell::openForm("frmViewPPFAcnt", {"MenuFinYr", {}}));
    QPointer<frmViewPPFAcnt> w;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmViewPPFAcnt*>(t)) w = v;
    ASSERT_TRUE(w);
    w->show();
    EXPECT_EQ(keys(*w), (std::vector<long>{21, 22, 25}));
    w->grid()->setCurrentCell(1, 0);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(opened, (std::vector<std::string>{"frmPPFFinYrDtl Menu 22"}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(!w || !w->isVisible());
}

TEST_F(AccountViewTest, DepositPickerHandsOnTheChosenAccountOrNone)
{
    {
        auto* w = frmViewPPFAcnt::MenuPPFDepo("E500");
        QSignalSpy over(w, &frmViewPPFAcnt::SelectionOver);
        EXPECT_EQ(child<QLineEdit>(w, "txtAcntNo")->text().toStdString(), "E500");
        EXPECT_EQ(keys(*w), (std::vector<long>{25}));
        w->grid()->setCurrentCell(0, 0);
        ASSERT_TRUE(w->Zoom());
        ASSERT_EQ(over.count(), 1);
        EXPECT_EQ(over.at(0).at(0).toInt(), 25);
        delete w;
        EXPECT_EQ(over.count(), 1);
    }
    {
        auto* w = frmViewPPFAcnt::MenuPPFDepo("");
        QSignalSpy over(w, &frmViewPPFAcnt::SelectionOver);
        w->show();
        w->close();
        ASSERT_EQ(over.count(), 1);
        EXPECT_EQ(over.at(0).at(0).toInt(), 0);
        delete w;
    }
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
