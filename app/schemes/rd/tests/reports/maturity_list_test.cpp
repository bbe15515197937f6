// Rows of the maturity list (matured and due) and of the intimation letter.

#include "reports/wdrl_maturity_fixture.h"

#include <rd/maturity_list.h>

namespace kd::schemes::rd::testing {
namespace {

// What a test compares of a query's rows: the accounts in row order, the group headings as they
// would be printed, and the two amounts summed over all rows.
struct MatRowsSeen {
    std::vector<std::string> acnts;
    std::vector<std::string> headings;
    std::string deno, mat;
};

// Serves both the list and the letter queries, as both return the columns read here. No rows give
// empty lists and zero sums.
MatRowsSeen matSee(const RptRows& q)
{
    MatRowsSeen s;
    dao::Currency deno, mat;
    dao::Recordset r = dao::openQuery(gdbPos, q.rows, q.params);
    for (; !r.eof(); r.moveNext()) {
        s.acnts.push_back(r.value("Acnt_No").toString());
        // A heading is compared with the one before it only, not with all seen so far. A group
        // that comes apart is thus listed again, as in "Chetan Das", "Anil Kapoor", "Chetan Das".
        if (s.headings.empty() || s.headings.back() != r.value("Grp_Name").toString())
            s.headings.push_back(r.value("Grp_Name").toString());
        // Summed as currency and turned into text at the end, so the expected sums need no
        // rounding allowance.
        deno += r.value("Deno_Amt").toCurrency();
        mat += r.value("Rpt_Mat_Amt").toCurrency();
    }
    s.deno = deno.toString();
    s.mat = mat.toString();
    return s;
}

class MaturityListTest : public WdrlMaturityTest {
protected:
    void SetUp() override
    {
        WdrlMaturityTest::SetUp();
        // The accounts can only be added to a database that the base set-up finished; a fatal
        // failure there does not stop this function by itself.
        if (HasFatalFailure()) return;
        addMaturities();
    }
};

// Sets the three choices and leaves dates, subscriber, family and branch at the filter's own
// defaults, which the cases below expect to filter nothing.
MatListFilter matFilter(MatListKind kind, MatGrouping g = MatGrouping::Subscriber, MatOrder o = MatOrder::GroupField)
{
    MatListFilter f;
    f.kind = kind;
    f.grouping = g;
    f.order = o;
    return f;
}

TEST_F(MaturityListTest, KindsDatesFiltersAndGroups)
{
    struct Case {
        const char* what;
        MatListFilter f;
        std::vector<std::string> acnts;
        std::vector<std::string> headings;
        const char* deno;
        const char* mat;
    };
    // Takes a function that changes a fresh filter of running accounts, so each case spells out
    // just the field it is about.
    auto due = [](auto set) {
        MatListFilter f = matFilter(MatListKind::Due);
        set(f);
        return f;
    };
    // The sums follow from three running accounts: 6020 with 1000 and 70000, 6021 with 500 and
    // 35000, 6024 with 300 and 21000. Together they make 1800 and 126000; without 6020, 800 and
    // 56000.
    const std::vector<Case> cases = {
        {"every running account", matFilter(MatListKind::Due), {"6020", "6021", "6024"},
         {"Anil Kapoor", "Chetan Das"}, "1800", "126000"},
        {"due up to a day, passed ones too", due([](MatListFilter& f) { f.upto = ymd(2025, 3, 31); }),
         {"6021", "6024"}, {"Anil Kapoor", "Chetan Das"}, "800", "56000"},
        {"due from a day", due([](MatListFilter& f) { f.from = ymd(2025, 3, 11); }), {"6020", "6024"},
         {"Anil Kapoor", "Chetan Das"}, "1300", "91000"},
        {"closed accounts by closing amount", matFilter(MatListKind::Matured), {"6022", "6023"},
         {"Bela Rao", "Chetan Das"}, "500", "23000"},
        {"prematured by its closing date, not its due date",
         [] {
             // Built in place because due() would set the other kind. The range holds the closing
             // date of 6023; 6022 closed before it, and 6023's due date lies years after it.
             MatListFilter f = matFilter(MatListKind::Matured);
             f.from = ymd(2025, 2, 1);
             f.upto = ymd(2025, 2, 20);
             return f;
         }(),
         {"6023"}, {"Chetan Das"}, "300", "9000"},
        {"family wise keeps a holder without a family",
         matFilter(MatListKind::Due, MatGrouping::Family), {"6024", "6020", "6021"},
         {"Family : ", "Family : Kapoor"}, "1800", "126000"},
        {"branch wise, by branch number", matFilter(MatListKind::Due, MatGrouping::Branch), {"6020", "6024", "6021"},
         {"Branch : Mall Road", "Branch : Civil Lines PO"}, "1800", "126000"},
        {"one subscriber", due([](MatListFilter& f) { f.indv = 4; }), {"6024"}, {"Chetan Das"}, "300", "21000"},
        {"one family", due([](MatListFilter& f) { f.fmly = 5; }), {"6020", "6021"}, {"Anil Kapoor"}, "1500",
         "105000"},
        {"one branch", due([](MatListFilter& f) { f.branch = 2; }), {"6021"}, {"Anil Kapoor"}, "500", "35000"},
        {"filters at -1 are no filters",
         due([](MatListFilter& f) { f.indv = f.fmly = f.branch = -1; }), {"6020", "6021", "6024"},
         {"Anil Kapoor", "Chetan Das"}, "1800", "126000"},
    };
    for (const Case& c : cases) {
        // Order matters as much as content. Family wise, the holder without a family comes first
        // because an empty name sorts ahead of Kapoor. Branch wise, Mall Road comes before Civil
        // Lines PO, which is the order of their numbers and not of their names.
        const MatRowsSeen s = matSee(maturityListRows(c.f));
        EXPECT_EQ(s.acnts, c.acnts) << c.what;
        EXPECT_EQ(s.headings, c.headings) << c.what;
        EXPECT_EQ(s.deno, c.deno) << c.what;
        EXPECT_EQ(s.mat, c.mat) << c.what;
    }
}

// Account number or maturity date order runs across the groups, so a
// holder's rows may come apart; 6019 (Chetan) and the matured 6018 (Anil)
// break the name order.
TEST_F(MaturityListTest, AccountOrDateOrderComesBeforeTheGroup)
{
    // Two more accounts on top of the fixture's, with numbers below the others. Account order
    // therefore starts with a Chetan account, while holder order starts with Anil.
    addAccount(19, 4, 400, ymd(2020, 1, 1), 1, 1900, ymd(2020, 1, 1), "6019");
    addAccount(18, 2, 100, ymd(2020, 1, 1), 1, 1800, ymd(2020, 1, 1), "6018");
    // 6019 is running (status 1), has no closing date and is due on 01/05/2025. That puts it after
    // 6024 and before 6020 in maturity date order.
    gdbPos.execute("UPDATE RD_Main SET iAcnt_No = ?, Status = ?, Brnc_Sno = 2, Mat_Date = ?, Mat_Amt = ?, "
                   "AcMat_Date = ?, AcMat_Amt = ? WHERE RD_IdNo = ?",
                   dao::opt::None, {6019, 1, ymd(2025, 5, 1), rs(28000), dao::Date{}, rs(0), 19});
    // 6018 is closed (status 3) on 01/03/2025, ten months ahead of its due date. The closing date
    // places it after 6023, which closed in February.
    gdbPos.execute("UPDATE RD_Main SET iAcnt_No = ?, Status = ?, Brnc_Sno = 1, Mat_Date = ?, Mat_Amt = ?, "
                   "AcMat_Date = ?, AcMat_Amt = ? WHERE RD_IdNo = ?",
                   dao::opt::None, {6018, 3, ymd(2026, 1, 1), rs(7000), ymd(2025, 3, 1), rs(6500), 18});

    using Acnts = std::vector<std::string>;
    struct Case {
        const char* what;
        MatListKind kind;
        MatGrouping grouping;
        MatOrder order;
        Acnts acnts;
        Acnts headings;
    };
    // Short names that keep each case below on one or two lines.
    const MatListKind due = MatListKind::Due, matured = MatListKind::Matured;
    const MatGrouping byHolder = MatGrouping::Subscriber;
    const std::vector<Case> cases = {
        {"due, holder order", due, byHolder, MatOrder::GroupField, {"6020", "6021", "6019", "6024"},
         {"Anil Kapoor", "Chetan Das"}},
        {"due, account order", due, byHolder, MatOrder::AccountNo, {"6019", "6020", "6021", "6024"},
         {"Chetan Das", "Anil Kapoor", "Chetan Das"}},
        {"due, maturity date order", due, byHolder, MatOrder::MaturityDate, {"6021", "6024", "6019", "6020"},
         {"Anil Kapoor", "Chetan Das", "Anil Kapoor"}},
        {"due family wise, account order", due, MatGrouping::Family, MatOrder::AccountNo,
         {"6019", "6020", "6021", "6024"}, {"Family : ", "Family : Kapoor", "Family : "}},
        {"due branch wise, maturity date order", due, MatGrouping::Branch, MatOrder::MaturityDate,
         {"6021", "6024", "6019", "6020"},
         {"Branch : Civil Lines PO", "Branch : Mall Road", "Branch : Civil Lines PO", "Branch : Mall Road"}},
        {"matured, holder order", matured, byHolder, MatOrder::GroupField, {"6018", "6022", "6023"},
         {"Anil Kapoor", "Bela Rao", "Chetan Das"}},
        {"matured, account order", matured, byHolder, MatOrder::AccountNo, {"6018", "6022", "6023"},
         {"Anil Kapoor", "Bela Rao", "Chetan Das"}},
        // By the closing date: 6023's own maturity date is years later.
        {"matured, closing date order", matured, byHolder, MatOrder::MaturityDate, {"6022", "6023", "6018"},
         {"Bela Rao", "Chetan Das", "Anil Kapoor"}},
    };
    // Both lists are checked, as the headings show where groups come apart. Due in account order
    // gives 6019 (Chetan), 6020 and 6021 (Anil), 6024 (Chetan): four rows under three headings,
    // where holder order needs two.
    for (const Case& c : cases) {
        const MatRowsSeen s = matSee(maturityListRows(matFilter(c.kind, c.grouping, c.order)));
        EXPECT_EQ(s.acnts, c.acnts) << c.what;
        EXPECT_EQ(s.headings, c.headings) << c.what;
    }

    // The letters are expected in the same order as the due list for each of the three orders, so
    // a change to the sorting of one query has to be made in the other too.
    const std::vector<Case> letters = {
        {"letter, holder order", due, byHolder, MatOrder::GroupField, {"6020", "6021", "6019", "6024"},
         {"Anil Kapoor", "Chetan Das"}},
        {"letter, account order", due, byHolder, MatOrder::AccountNo, {"6019", "6020", "6021", "6024"},
         {"Chetan Das", "Anil Kapoor", "Chetan Das"}},
        {"letter, maturity date order", due, byHolder, MatOrder::MaturityDate, {"6021", "6024", "6019", "6020"},
         {"Anil Kapoor", "Chetan Das", "Anil Kapoor"}},
    };
    for (const Case& c : letters) {
        // The same comparison as for the list, but through the query of the letters.
        const MatRowsSeen s = matSee(maturityLetterRows(matFilter(c.kind, c.grouping, c.order)));
        EXPECT_EQ(s.acnts, c.acnts) << c.what;
        EXPECT_EQ(s.headings, c.headings) << c.what;
    }
}

TEST_F(MaturityListTest, LettersGoToRunningAccountsHolderOrFamily)
{
    // Without dates the letters cover the three running accounts; the closed 6022 and 6023 must
    // not get one.
    MatListFilter f = matFilter(MatListKind::Due);
    MatRowsSeen s = matSee(maturityLetterRows(f));
    EXPECT_EQ(s.acnts, (std::vector<std::string>{"6020", "6021", "6024"}));
    EXPECT_EQ(s.headings, (std::vector<std::string>{"Anil Kapoor", "Chetan Das"}));

    f.grouping = MatGrouping::Family;
    const RptRows q = maturityLetterRows(f);
    // Opened directly, because matSee() does not gather the letter's name and address.
    dao::Recordset r = dao::openQuery(gdbPos, q.rows, q.params);
    std::vector<std::string> seen;
    for (; !r.eof(); r.moveNext())
        seen.push_back(r.value("Acnt_No").toString() + " to '" + r.value("Ltr_Name").toString() + "' at '" +
                       r.value("Ltr_Add1").toString() + "'");
    // Family wise there is still one row for each account, so the Kapoor family appears twice with
    // the same address. The holder without a family keeps his row, with name and address empty.
    EXPECT_EQ(seen, (std::vector<std::string>{"6024 to '' at ''", "6020 to 'Kapoor Family' at '12 Mall Road'",
                                              "6021 to 'Kapoor Family' at '12 Mall Road'"}));

    f.grouping = MatGrouping::Subscriber;
    // 6021 is due by this day. 6024 falls due later in March, as the list cases above show, and
    // 6020 later still.
    f.upto = ymd(2025, 3, 10);
    EXPECT_EQ(matSee(maturityLetterRows(f)).acnts, (std::vector<std::string>{"6021"}));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
