// The maturity intimation view of each scheme: its running accounts
// maturing this month by holder's name, with their maturity values, and
// the panel's filters (the account number, an NSC/KVP purchase's
// registration number), the family and subscriber, branch, city,
// locality, the dates (a bad one told), the agency of a group.
#include "matinti_fixture.h"

#include "browse_rows.h"

#include <shell/forms.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace kd::letters::testing {
namespace {

using masters::testing::child;
using masters::testing::headings;
using masters::testing::keys;
using masters::testing::shownRows;

using MatIntiView = MatIntiTest;

void miLeave(QWidget* w) { QTest::keyClick(w, Qt::Key_Tab); }

void miTypeAndLeave(frmVMatInti* w, const char* name, const QString& text)
{
    auto* e = child<QLineEdit>(w, name);
    kd::test::typeInto(e, text);
    miLeave(e);
}

void miPick(frmVMatInti* w, const char* name, const QString& entry)
{
    auto* c = child<widgets::QDBCombo>(w, name);
    c->setFocus();
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Delete);
    if (!entry.isEmpty()) kd::test::pickFromList(c, entry);
    miLeave(c);
}

TEST_F(MatIntiView, EachSchemeListsItsRunningAccountsMaturingThisMonthWithTheirValues)
{
    struct Case {
        std::uint8_t scheme;
        const char* caption;
        std::vector<std::string> headings;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {2,
         "NSC KVP Maturity Intimation",
         {"Subscriber", "Reg. No.", "Cert. Type", "Open Date", "Amount", "Maturity Date", "Maturity Amount"},
         {"Shri Anil Kapoor | NS-5 | NSC | 12/04/2023 | 1,000.00 | 12/04/2028 | 1,403.00",
          "Mrs Zeba Khan | KV-7 | KVP | 10/11/2018 | 5,000.00 | 10/04/2028 | 10,000.00"}},
        {5,
         "RD Maturity Intimation",
         {"Subscriber", "Reg. No.", "Cert. Type", "Open Date", "Denomination", "Maturity Date", "Maturity Amount"},
         {"Kum Bela Rao | R-31 | 01/04/2023 | 500.00 | 01/04/2028 | 35,681.00",
          "Shri Chetan Das | R-32 | 01/04/2023 | 500.00 | 30/04/2028 | 35,681.00"}},
        // The year of the last interest credit, or of the year before when
        // the last has none; "    -    " for a lone year without.
        {6,
         "PPF Maturity Intimation",
         {"Subscriber", "Reg. No.", "Cert. Type", "Open Date", "Current Bal.", "Maturity Date",
          "Interest Calculated Upto"},
         {"Shri Anil Kapoor | P-41 | 01/04/2012 | 2,50,000.00 | 01/04/2028 | 2026 - 2027",
          "Kum Bela Rao | P-44 | 01/04/2012 | 2,50,000.00 | 03/04/2028 | ",
          "Shri Chetan Das | P-43 | 01/04/2012 | 2,50,000.00 | 02/04/2028 |     -    ",
          "Mrs Zeba Khan | P-42 | 01/04/2012 | 2,50,000.00 | 01/04/2028 | 2027 - 2028"}},
        // 10,000 at 7.5 % for five years: 771.36 a year (quarterly
        // compounding, paid yearly); at 6.9 % for one year 708.06. Bela
        // drew four years: one left, with 250 held. The stored Mat_IntBal
        // holds the same years and is not added again.
        {7,
         "FD Maturity Intimation",
         {"Subscriber", "Account No.", "Duration", "Open Date", "Amount", "Maturity Date", "Maturity Amount"},
         {"Shri Anil Kapoor | T-51 | 5 | 10/04/2023 | 10,000.00 | 09/04/2028 | 13,856.80",
          "Kum Bela Rao | T-53 | 5 | 10/04/2023 | 10,000.00 | 09/04/2028 | 11,021.36",
          "Shri Chetan Das | T-54 | 5 | 10/04/2023 | 10,000.00 | 09/04/2028 | 13,856.80",
          "Mrs Zeba Khan | T-52 | 1 | 20/04/2027 | 10,000.00 | 19/04/2028 | 10,708.06"}},
        // 1,00,000 at 7.4 %: 617 a month. Chetan has three payouts to come
        // and one of 617 held; Zeba has drawn them all.
        {8,
         "MIS Maturity Intimation",
         {"Subscriber", "Account No.", "Cert. Type", "Open Date", "Amount", "Maturity Date", "Maturity Amount"},
         {"Shri Chetan Das | M-61 | 05/04/2023 | 1,00,000.00 | 05/04/2028 | 1,02,468.00",
          "Mrs Zeba Khan | M-62 | 05/04/2023 | 1,00,000.00 | 05/04/2028 | 1,00,000.00"}},
        // 1,00,000 at 8.2 %: the quarter to 31 March, 2,050, and 14 days to
        // the maturity, 314.52 paid as 315.
        {11,
         "Senior Citizen Maturity Intimation",
         {"Subscriber", "Account No.", "Cert. Type", "Open Date", "Amount", "Maturity Date", "Maturity Amount"},
         {"Kum Bela Rao | S-71 | 15/04/2023 | 1,00,000.00 | 14/04/2028 | 1,02,365.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        frmVMatInti* w = open(c.scheme);
        EXPECT_EQ(w->objectName().toStdString(), "frmVMatInti");
        EXPECT_EQ(w->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(child<QLineEdit>(w, "mhdStartDate")->text().toStdString(), "01/04/2028");
        EXPECT_EQ(child<QLineEdit>(w, "mhdEndDate")->text().toStdString(), "30/04/2028");
        EXPECT_EQ(headings(w->model()), c.headings);
        EXPECT_EQ(shownRows(w->grid(), w->model()), c.rows);
        EXPECT_TRUE(w->grid()->isEnabled());
        delete w;
    }
}

// An NSC or KVP purchase has no account number: the box finds it by its
// registration number, trimmed of blanks; the other schemes by Acnt_No.
TEST_F(MatIntiView, TheAccountNumberFindsAPurchaseByItsRegistrationNumber)
{
    frmVMatInti* w = open(2);
    miTypeAndLeave(w, "txtAcntNo", "  KV-7 ");
    EXPECT_EQ(keys(*w), (std::vector<long>{21}));
    miTypeAndLeave(w, "txtAcntNo", "NS-6");  // a May maturity: not this month
    EXPECT_TRUE(keys(*w).empty());
    EXPECT_FALSE(w->grid()->isEnabled());
    miTypeAndLeave(w, "txtAcntNo", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{22, 21}));
    EXPECT_TRUE(w->grid()->isEnabled());

    frmVMatInti* rd = open(5);
    miTypeAndLeave(rd, "txtAcntNo", "R-32");
    EXPECT_EQ(keys(*rd), (std::vector<long>{32}));
}

TEST_F(MatIntiView, TheDatesBoundTheMaturityABlankSideNoneAndABadDateIsTold)
{
    frmVMatInti* w = open(5);
    EXPECT_EQ(keys(*w), (std::vector<long>{31, 32}));
    // Both blank: every running account whatever its maturity.
    miTypeAndLeave(w, "mhdStartDate", "");
    miTypeAndLeave(w, "mhdEndDate", "");
    EXPECT_EQ(keys(*w), (std::vector<long>{33, 31, 32}));
    miTypeAndLeave(w, "mhdStartDate", "01/05/2028");
    EXPECT_EQ(keys(*w), (std::vector<long>{33}));
    // No such day: said, and the list stays as it was.
    miTypeAndLeave(w, "mhdEndDate", "31/02/2028");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Enter a valid date (dd/mm/yyyy)."});
    EXPECT_EQ(keys(*w), (std::vector<long>{33}));
    // A From after the UpTo lists nothing and the grid is disabled.
    miTypeAndLeave(w, "mhdEndDate", "30/04/2028");
    EXPECT_TRUE(keys(*w).empty());
    EXPECT_FALSE(w->grid()->isEnabled());
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(MatIntiView, AFamilyListsItsMembersAndLeavingItClearsTheSubscriber)
{
    frmVMatInti* w = open(7);
    miPick(w, "QDBSubscriber", "Kum Bela Rao");
    EXPECT_EQ(keys(*w), (std::vector<long>{53}));
    miPick(w, "qdbFamily", "KAPOOR");
    // Bela is of no family: nothing, and she is no longer chosen.
    EXPECT_TRUE(keys(*w).empty());
    auto* subscriber = child<widgets::QDBCombo>(w, "QDBSubscriber");
    EXPECT_TRUE(subscriber->text().isEmpty());
    // Offered now: the family's members alone.
    subscriber->setFocus();
    subscriber->openList();
    std::vector<std::string> offered;
    for (int i = 0; i < subscriber->list()->count(); ++i) offered.push_back(subscriber->list()->text(i).toStdString());
    subscriber->closeList();
    EXPECT_EQ(offered, (std::vector<std::string>{"Mrs Zeba Khan", "Shri Anil Kapoor"}));
    // Leaving the cleared subscriber reads the list with the family alone.
    miLeave(subscriber);
    EXPECT_EQ(keys(*w), (std::vector<long>{51, 52}));
    miPick(w, "qdbFamily", "EMPTY");
    EXPECT_TRUE(keys(*w).empty());
}

TEST_F(MatIntiView, BranchCityAndLocalityNarrowTheList)
{
    frmVMatInti* w = open(7);
    miPick(w, "qdbBrnch", "Civil Lines");
    EXPECT_EQ(keys(*w), (std::vector<long>{52}));
    miPick(w, "qdbBrnch", "");
    miPick(w, "qdbCity", "Jaipur");
    EXPECT_EQ(keys(*w), (std::vector<long>{51, 53}));
    miPick(w, "qdbLocality", "Civil Lines");
    EXPECT_EQ(keys(*w), (std::vector<long>{53}));
}

TEST_F(MatIntiView, InAGroupOnlyTheOpenAgencysAccounts)
{
    gbGroupMode = true;
    gnAgntSno = 2;
    frmVMatInti* w = open(7);
    EXPECT_EQ(keys(*w), (std::vector<long>{54}));
}

// Each scheme's menu call opens a new view of its own scheme; a code the
// view does not serve opens nothing.
TEST_F(MatIntiView, TheMenuCallOpensANewViewForTheScheme)
{
    registerForms();
    for (const std::uint8_t code : {std::uint8_t{8}, std::uint8_t{8}, std::uint8_t{3}}) {
        ASSERT_TRUE(shell::openForm("frmVMatInti", {.method = "Menu", .args = {code}}));
    }
    std::vector<frmVMatInti*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmVMatInti*>(top); v && v->isVisible()) shown.push_back(v);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]);
    for (frmVMatInti* v : shown) {
        EXPECT_EQ(v->scheme(), 8);
        EXPECT_EQ(keys(*v), (std::vector<long>{61, 62}));
    }
}

}  // namespace
}  // namespace kd::letters::testing
