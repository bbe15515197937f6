// Rows and heading of the advance-cheque register.

#include "reports/wdrl_maturity_fixture.h"

#include <rd/adv_chq_register.h>

namespace kd::schemes::rd::testing {
namespace {

// Runs the register's query for a filter and reduces the rows to "account/cheque" strings plus a
// summed amount, which the table-driven cases compare with literal results. The fixture adds the
// advance cheques on top of the maturity data before each test. The strings keep the query's row
// order, so a change of sort order fails a case just as a missing row does. The heading test needs
// no query, since it passes names and dates in as text.
std::vector<std::string> chqSee(const AdvChqRegisterFilter& f, std::string* total = nullptr)
{
    const RptRows q = advChqRegisterRows(f);
    std::vector<std::string> out;
    dao::Currency sum;
    dao::Recordset r = dao::openQuery(gdbPos, q.rows, q.params);
    for (; !r.eof(); r.moveNext()) {
        out.push_back(r.value("Acnt_No").toString() + "/" + r.value("Chq_No").toString());
        sum += r.value("Amnt").toCurrency();
    }
    if (total) *total = sum.toString();
    return out;
}

class AdvChqRegisterTest : public WdrlMaturityTest {
protected:
    void SetUp() override
    {
        WdrlMaturityTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the cheques would be added to a half-built database.
        if (HasFatalFailure()) return;
        addAdvCheques();
    }
};

TEST_F(AdvChqRegisterTest, SelectionsAndDateBasis)
{
    struct Case {
        const char* what;
        AdvChqRegisterFilter f;
        int selectType;
        std::vector<std::string> cheques;
        const char* total;
    };
    // Builds a fresh January filter for agent 1 and runs the case's change last, so a case can
    // replace the dates as well as add a selection. The basis is left at its default, which the
    // cases treat as the receiving date.
    auto jan = [](auto set) {
        AdvChqRegisterFilter f;
        f.agent = 1;
        f.from = ymd(2025, 1, 1);
        f.upto = ymd(2025, 1, 31);
        set(f);
        return f;
    };
    const std::vector<Case> cases = {
        {"everyone of the agency", jan([](auto&) {}), 0, {"7030/111", "7030/112", "7031/211"}, "2500"},
        {"subscriber", jan([](auto& f) { f.indv = 3; }), 1, {"7031/211"}, "500"},
        {"family", jan([](auto& f) { f.fmly = 5; }), 2, {"7030/111", "7030/112"}, "2000"},
        {"city", jan([](auto& f) { f.city = 21; }), 3, {"7030/111", "7030/112", "7031/211"}, "2500"},
        {"locality", jan([](auto& f) { f.locality = 31; }), 4, {"7030/111", "7030/112"}, "2000"},
        {"city and locality", jan([](auto& f) { f.city = 21, f.locality = 32; }), 5, {}, "0"},
        {"receiving basis ignores the exhausting choice", jan([](auto& f) { f.exhaustingOnly = true; }), 0,
         {"7030/111", "7030/112", "7031/211"}, "2500"},
        {"due dates",
         jan([](auto& f) {
             // Cheque 7030/112 drops out here though January's receiving range lists it: 1000 +
             // 500 gives 1500.
             f.basis = AdvChqBasis::Due;
             f.from = ymd(2025, 2, 1);
             f.upto = ymd(2025, 2, 28);
         }),
         0, {"7030/111", "7031/211"}, "1500"},
        {"exhausting cheques due",
         jan([](auto& f) {
             // With the due basis the exhausting choice takes effect: 7030/111, due in February,
             // is left out, while 7030/112 comes in through the longer range.
             f.basis = AdvChqBasis::Due;
             f.exhaustingOnly = true;
             f.from = ymd(2025, 2, 1);
             f.upto = ymd(2025, 3, 31);
         }),
         0, {"7031/211", "7030/112"}, "1500"},
        {"one day, both ends kept",
         jan([](auto& f) {
             // From and upto on the same day must still match, so both bounds are inclusive.
             f.from = ymd(2025, 2, 1);
             f.upto = ymd(2025, 2, 1);
         }),
         0, {"7032/311"}, "300"},
    };
    for (const Case& c : cases) {
        std::string total;
        EXPECT_EQ(advChqSelectType(c.f), c.selectType) << c.what;
        EXPECT_EQ(chqSee(c.f, &total), c.cheques) << c.what;
        EXPECT_EQ(total, c.total) << c.what;
    }
}

TEST_F(AdvChqRegisterTest, HeadingNamesFamilyOrPlaceNeverTheSubscriber)
{
    struct Case {
        std::int32_t indv, fmly, city, locality;
        const char* heading;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "Period: 01/01/2025 - 31/01/2025"},
        {3, 0, 0, 0, "Period: 01/01/2025 - 31/01/2025"},
        {0, 5, 0, 0, "Family: Kapoor Family Period: 01/01/2025 - 31/01/2025"},
        {0, 0, 21, 0, "City: Agra Period: 01/01/2025 - 31/01/2025"},
        {0, 0, 0, 31, "Locality: Civil Lines Period: 01/01/2025 - 31/01/2025"},
        {0, 0, 21, 31, "Locality: Civil Lines City: Agra Period: 01/01/2025 - 31/01/2025"},
    };
    for (const Case& c : cases) {
        AdvChqRegisterFilter f;
        // The dates stay unset in the filter because the heading takes them as ready text.
        f.indv = c.indv, f.fmly = c.fmly, f.city = c.city, f.locality = c.locality;
        // All three names are passed every time, so only the filter's non-zero ids decide which
        // appear.
        EXPECT_EQ(advChqRegisterHeading(f, "Kapoor Family", "Agra", "Civil Lines", "01/01/2025", "31/01/2025"),
                  c.heading);
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
