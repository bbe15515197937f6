// The despatch register and the list the letters go to: a letter of the same
// type, day and addressee rewritten, a family's letter kept apart from an
// individual's of the same number, the year's letters left out of the list
// like with like, and the list's filters.

#include "gen_ltrs_fixture.h"

#include <letters/despatch_register.h>
#include <letters/gen_ltr_list.h>

#include <kd/data/databases.h>

#include <stdexcept>

namespace kd::letters::testing {
namespace {

class DespatchRegisterTest : public GenLtrsFiles {
protected:
    static DespatchRun run(std::int16_t userId, const std::string& name, const std::string& date, DespatchKind kind)
    {
        DespatchRun r;
        r.userId = userId;
        r.letterName = name;
        r.date = glDmy(date);
        r.kind = kind;
        r.stampVal = dao::Currency::fromWhole(5);
        return r;
    }
    static std::vector<std::string> listed(const GenLtrFilter& f)
    {
        std::vector<std::string> out;
        for (const GenLtrListRow& r : GenLtrListRows(gdbAgent, f))
            out.push_back(std::to_string(r.sno) + " " + r.indvName + (r.fmlyName.empty() ? "" : " / " + r.fmlyName));
        return out;
    }
};

TEST_F(DespatchRegisterTest, SameTypeDayAndAddresseeRewritesOthersAdd)
{
    WriteDespatchRows(gdbAgent, run(1, "New Year Greeting", "01/01/2025", DespatchKind::Individual),
                      {{2, "Anil Mehta"}, {3, "Bina Mehta"}});
    // Again the same day: Anil's row rewritten (a new name), Deepa added.
    WriteDespatchRows(gdbAgent, run(1, "New Year Greeting", "01/01/2025", DespatchKind::Individual),
                      {{2, "Anil K Mehta"}, {5, "Deepa Rao"}});
    // Another type and another day add rows of their own.
    WriteDespatchRows(gdbAgent, run(2, "Diwali Wishes", "01/01/2025", DespatchKind::Individual), {{2, "Anil Mehta"}});
    WriteDespatchRows(gdbAgent, run(1, "New Year Greeting", "02/01/2025", DespatchKind::Individual),
                      {{2, "Anil Mehta"}});
    EXPECT_EQ(registerRows(), (std::vector<std::string>{
                                  "950 1 01/01/2025 2 Anil K Mehta [] New Year Greeting 5",
                                  "950 1 01/01/2025 3 Bina Mehta [] New Year Greeting 5",
                                  "950 1 01/01/2025 5 Deepa Rao [] New Year Greeting 5",
                                  "950 1 02/01/2025 2 Anil Mehta [] New Year Greeting 5",
                                  "950 2 01/01/2025 2 Anil Mehta [] Diwali Wishes 5",
                              }));
}

TEST_F(DespatchRegisterTest, FamilyLetterNeverOverwritesTheIndividualOfItsNumber)
{
    WriteDespatchRows(gdbAgent, run(1, "New Year Greeting", "01/01/2025", DespatchKind::Individual),
                      {{3, "Bina Mehta"}});
    WriteDespatchRows(gdbAgent, run(1, "New Year Greeting", "01/01/2025", DespatchKind::Family),
                      {{3, "MEHTA"}});
    EXPECT_EQ(registerRows(), (std::vector<std::string>{
                                  "950 1 01/01/2025 3 Bina Mehta [] New Year Greeting 5",
                                  "950 1 01/01/2025 3 MEHTA [F] New Year Greeting 5",
                              }));
    EXPECT_EQ(DespatchedInYear(gdbAgent, 1, 2025, DespatchKind::Individual), (std::set<std::int32_t>{3}));
    EXPECT_EQ(DespatchedInYear(gdbAgent, 1, 2025, DespatchKind::Family), (std::set<std::int32_t>{3}));
    EXPECT_TRUE(DespatchedInYear(gdbAgent, 1, 2024, DespatchKind::Family).empty());
    EXPECT_TRUE(DespatchedInYear(gdbAgent, 2, 2025, DespatchKind::Family).empty());
}

TEST_F(DespatchRegisterTest, AFailedRowLeavesNoneOfTheRun)
{
    // A letter type's name longer than its column is cut to its size, not refused.
    WriteDespatchRows(gdbAgent, run(1, "A letter type whose name is longer than thirty", "01/01/2025",
                                    DespatchKind::Individual),
                      {{2, "Anil Mehta"}});
    EXPECT_EQ(registerRows(),
              (std::vector<std::string>{"950 1 01/01/2025 2 Anil Mehta [] A letter type whose name is lo 5"}));
    // A row the file refuses (one row an addressee here) takes the run's other rows with it.
    gdbAgent.execute("CREATE UNIQUE INDEX glOnce ON DESPATCH_DBF (Indv_Sno)", dao::opt::FailOnError);
    EXPECT_ANY_THROW(WriteDespatchRows(gdbAgent, run(1, "New Year Greeting", "03/01/2025", DespatchKind::Individual),
                                       {{3, "Bina Mehta"}, {2, "Anil Mehta"}}));
    EXPECT_EQ(registerRows().size(), 1u);
}

TEST_F(DespatchRegisterTest, YearsLettersLeftOutLikeWithLike)
{
    // Bina (3) had the letter as an individual, family 4 as a family, both this year;
    // family 3 had it last year.
    WriteDespatchRows(gdbAgent, run(1, "New Year Greeting", "01/01/2025", DespatchKind::Individual),
                      {{3, "Bina Mehta"}});
    WriteDespatchRows(gdbAgent, run(1, "New Year Greeting", "31/12/2025", DespatchKind::Family), {{4, "RAO"}});
    WriteDespatchRows(gdbAgent, run(1, "New Year Greeting", "31/12/2024", DespatchKind::Family), {{3, "MEHTA"}});
    struct Case {
        const char* name;
        bool familyWise;
        std::int16_t userId;
        int year;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        // Individual 4 (Chetan) is no family 4; individual 3 is left out.
        {"individuals 2025", false, 1, 2025,
         {"2 Anil Mehta", "4 Chetan Rao", "5 Deepa Rao", "6 Esha Khan"}},
        // Family 3 is no individual 3; family 4 is left out; Esha's family 9 has no row.
        {"families 2025", true, 1, 2025, {"3 Anil Mehta / MEHTA", "9 Esha Khan"}},
        {"families 2024", true, 1, 2024, {"4 Chetan Rao / RAO", "9 Esha Khan"}},
        {"another type", false, 2, 2025,
         {"2 Anil Mehta", "3 Bina Mehta", "4 Chetan Rao", "5 Deepa Rao", "6 Esha Khan"}},
        {"no type", true, 0, 2025, {"3 Anil Mehta / MEHTA", "4 Chetan Rao / RAO", "9 Esha Khan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenLtrFilter f;
        f.familyWise = c.familyWise;
        f.excludeUserId = c.userId;
        f.year = c.year;
        EXPECT_EQ(listed(f), c.rows);
    }
}

TEST_F(DespatchRegisterTest, ListNarrowedByCityReligionAndCategories)
{
    struct Case {
        const char* name;
        GenLtrFilter f;
        std::vector<std::string> rows;
    };
    auto f = [](bool fw, int city, int rlgn, std::optional<std::vector<std::int32_t>> catg) {
        GenLtrFilter g;
        g.familyWise = fw;
        g.city = city;
        g.religion = rlgn;
        g.categories = std::move(catg);
        return g;
    };
    const std::vector<Case> cases = {
        // The placeholder 1 is never listed; ordered by name.
        {"everybody", f(false, -1, -1, std::nullopt),
         {"2 Anil Mehta", "3 Bina Mehta", "4 Chetan Rao", "5 Deepa Rao", "6 Esha Khan"}},
        {"city", f(false, 21, -1, std::nullopt), {"2 Anil Mehta", "3 Bina Mehta", "6 Esha Khan"}},
        {"religion", f(false, -1, 4, std::nullopt), {"3 Bina Mehta", "5 Deepa Rao", "6 Esha Khan"}},
        {"city and religion", f(false, 21, 4, std::nullopt), {"3 Bina Mehta", "6 Esha Khan"}},
        // Chetan's pensioner code is his third category.
        {"category", f(false, -1, -1, std::vector<std::int32_t>{42}), {"3 Bina Mehta", "4 Chetan Rao"}},
        {"two categories", f(false, -1, -1, std::vector<std::int32_t>{41, 42}),
         {"2 Anil Mehta", "3 Bina Mehta", "4 Chetan Rao", "5 Deepa Rao"}},
        {"no category ticked", f(false, -1, -1, std::vector<std::int32_t>{}), {}},
        // Heads only, by the head's name; a head without a family row has an empty family name.
        {"families", f(true, -1, -1, std::nullopt),
         {"3 Anil Mehta / MEHTA", "4 Chetan Rao / RAO", "9 Esha Khan"}},
        {"families of a city", f(true, 22, -1, std::nullopt), {"4 Chetan Rao / RAO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(c.f), c.rows);
    }
}

}  // namespace
}  // namespace kd::letters::testing
