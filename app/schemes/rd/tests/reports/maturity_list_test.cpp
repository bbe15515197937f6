// Rows of the maturity list (matured and due) and of the intimation letter.

#include "reports/wdrl_maturity_fixture.h"

#include <rd/maturity_list.h>

namespace kd::schemes::rd::testing {
namespace {

struct MatRowsSeen {
    std::vector<std::string> acnts;
    std::vector<std::string> headings;
    std::string deno, mat;
};

MatRowsSeen matSee(const RptRows& q)
{
    MatRowsSeen s;
    dao::Currency deno, mat;
    dao::Recordset r = dao::openQuery(gdbPos, q.rows, q.params);
    for (; !r.eof(); r.moveNext()) {
        s.acnts.push_back(r.value("Acnt_No").toString());
        if (s.headings.empty() || s.headings.back() != r.value("Grp_Name").toString())
            s.headings.push_back(r.value("Grp_Name").toString());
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
        if (HasFatalFailure()) return;
        addMaturities();
    }
};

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
    auto due = [](auto set) {
        MatListFilter f = matFilter(MatListKind::Due);
        set(f);
        return f;
    };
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
             MatListFilter f = matFilter(MatListKind::Matured);
             f.from = ymd(2025, 2, 1);
             f.upto = ymd(2025, 2, 20);
             return f;
         }(),
         {"6023"}, {"Chetan Das"}, "300", "9000"},
        {"maturity date order stays inside the group",
         matFilter(MatListKind::Due, MatGrouping::Subscriber, MatOrder::MaturityDate), {"6021", "6020", "6024"},
         {"Anil Kapoor", "Chetan Das"}, "1800", "126000"},
        {"family wise keeps a holder without a family",
         matFilter(MatListKind::Due, MatGrouping::Family), {"6024", "6020", "6021"},
         {"Family : ", "Family : Kapoor"}, "1800", "126000"},
        {"branch wise", matFilter(MatListKind::Due, MatGrouping::Branch), {"6021", "6020", "6024"},
         {"Branch : Civil Lines PO", "Branch : Mall Road"}, "1800", "126000"},
        {"one subscriber", due([](MatListFilter& f) { f.indv = 4; }), {"6024"}, {"Chetan Das"}, "300", "21000"},
        {"one family", due([](MatListFilter& f) { f.fmly = 5; }), {"6020", "6021"}, {"Anil Kapoor"}, "1500",
         "105000"},
        {"one branch", due([](MatListFilter& f) { f.branch = 2; }), {"6021"}, {"Anil Kapoor"}, "500", "35000"},
        {"filters at -1 are no filters",
         due([](MatListFilter& f) { f.indv = f.fmly = f.branch = -1; }), {"6020", "6021", "6024"},
         {"Anil Kapoor", "Chetan Das"}, "1800", "126000"},
    };
    for (const Case& c : cases) {
        const MatRowsSeen s = matSee(maturityListRows(c.f));
        EXPECT_EQ(s.acnts, c.acnts) << c.what;
        EXPECT_EQ(s.headings, c.headings) << c.what;
        EXPECT_EQ(s.deno, c.deno) << c.what;
        EXPECT_EQ(s.mat, c.mat) << c.what;
    }
}

TEST_F(MaturityListTest, LettersGoToRunningAccountsHolderOrFamily)
{
    MatListFilter f = matFilter(MatListKind::Due);
    MatRowsSeen s = matSee(maturityLetterRows(f));
    EXPECT_EQ(s.acnts, (std::vector<std::string>{"6020", "6021", "6024"}));
    EXPECT_EQ(s.headings, (std::vector<std::string>{"Anil Kapoor", "Chetan Das"}));

    f.grouping = MatGrouping::Family;
    const RptRows q = maturityLetterRows(f);
    dao::Recordset r = dao::openQuery(gdbPos, q.rows, q.params);
    std::vector<std::string> seen;
    for (; !r.eof(); r.moveNext())
        seen.push_back(r.value("Acnt_No").toString() + " to '" + r.value("Ltr_Name").toString() + "' at '" +
                       r.value("Ltr_Add1").toString() + "'");
    EXPECT_EQ(seen, (std::vector<std::string>{"6024 to '' at ''", "6020 to 'Kapoor Family' at '12 Mall Road'",
                                              "6021 to 'Kapoor Family' at '12 Mall Road'"}));

    f.grouping = MatGrouping::Subscriber;
    f.upto = ymd(2025, 3, 10);
    EXPECT_EQ(matSee(maturityLetterRows(f)).acnts, (std::vector<std::string>{"6021"}));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
