// The import's shared rules: cells read from the other program's text,
// lookups by name, numbers drawn as the forms draw them.

#include "imp_fixture.h"

#include <upkeep/import_rules.h>

#include <gtest/gtest.h>

namespace kd::upkeep::testing {
namespace {

namespace imp = kd::upkeep::import;

TEST(ImpRulesCells, DatesInTheReadersFormAtTheEdges)
{
    struct Case {
        const char* text;
        const char* iso;  // nullptr: no date
    };
    const Case cases[] = {
        {"2010-04-15 00:00:00", "2010-04-15"},
        {"1899-12-30 00:00:00", "1899-12-30"},
        {"1899-12-31 00:00:00", "1899-12-31"},
        {"999-01-01 00:00:00", "0999-01-01"},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
        {"2008-02-29 10:30:00", "2008-02-29 10:30:00"},
        {"2010-04-15", "2010-04-15"},
        {"2009-02-29 00:00:00", nullptr},
        {"15/04/2010", nullptr},
        {"2010-04-15 00:00:00 junk", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<dao::Date> d = imp::sourceDate(std::string(c.text));
        if (!c.iso) {
            EXPECT_FALSE(d) << c.text;
            continue;
        }
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->toIso(), c.iso) << c.text;
    }
    EXPECT_FALSE(imp::sourceDate(std::nullopt));
    EXPECT_TRUE(imp::sourceDate(std::string("1899-12-30 00:00:00"))->isZero());
}

TEST(ImpRulesCells, MoneyIsExactToTheLastUnit)
{
    EXPECT_EQ(imp::sourceMoney(std::string("736.9700"))->units(), 7369700);
    EXPECT_EQ(imp::sourceMoney(std::string("0.0100"))->units(), 100);
    EXPECT_EQ(imp::sourceMoney(std::string("-12.5"))->units(), -125000);
    EXPECT_EQ(imp::sourceMoney(std::string("922337203685477.5807"))->units(), INT64_MAX);
    EXPECT_FALSE(imp::sourceMoney(std::string("12,5x")));
    EXPECT_FALSE(imp::sourceMoney(std::string("9922337203685477.58")));
    EXPECT_FALSE(imp::sourceMoney(std::nullopt));
    EXPECT_EQ(imp::sourceWhole(std::string("12.00")), 12);
    EXPECT_FALSE(imp::sourceWhole(std::string("12.50")));
}

TEST(ImpRulesCells, NamesAreCutByCharactersNotBytes)
{
    const std::string hindi = "\xE0\xA4\xB0\xE0\xA4\xBE\xE0\xA4\xAE";  // three characters, nine bytes
    EXPECT_EQ(imp::charCount(hindi), 3u);
    EXPECT_EQ(imp::midChars(hindi, 1, 1), "\xE0\xA4\xBE");
    EXPECT_EQ(imp::midChars("abc", 2, 10), "c");
    EXPECT_EQ(imp::midChars("abc", 5, 10), "");
    const std::string longName = "Shrimati Kamala Devi Raghunathan";  // 32 characters
    EXPECT_EQ(imp::storedName(longName), "Shrimati Kamala Devi Raghunath");
}

class ImpRules : public ImpTest {};

TEST_F(ImpRules, BranchNumbersFollowTheLargest)
{
    // The new-number rule's two figures: 1 on an empty table, 42 after 41.
    gdbCommon.execute("DELETE FROM BranchMaster");
    dao::inTransaction(files.ws, [&] { EXPECT_EQ(imp::nextBranchId(files), 1); });
    addBranch(41, "Kalbadevi");
    addBranch(7, "Girgaon");
    dao::inTransaction(files.ws, [&] { EXPECT_EQ(imp::nextBranchId(files), 42); });
}

TEST_F(ImpRules, FamilyAndClientNumbersComeFromTheCounters)
{
    gdbCommon.execute("UPDATE LAN_CTRL SET Next_ID = 40 WHERE Agnt_Agrp = 1 AND Tabl_Code = 5");
    gdbCommon.execute("UPDATE LAN_CTRL SET Next_ID = 70 WHERE Agnt_Agrp = 1 AND Tabl_Code = 6");
    dao::inTransaction(files.ws, [&] {
        EXPECT_EQ(imp::nextFamilyId(files), 40);
        EXPECT_EQ(imp::nextFamilyId(files), 41);
        EXPECT_EQ(imp::nextClientId(files), 70);
    });
    // The counter moved on, so the family form's next number is not one the import used.
    EXPECT_EQ(count(gdbCommon, "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 1 AND Tabl_Code = 5"), 42);
    // Drawn inside a run that is rolled back: the counter is back too.
    try {
        dao::inTransaction(files.ws, [&] {
            imp::nextFamilyId(files);
            throw std::runtime_error("stop");
        });
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(count(gdbCommon, "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 1 AND Tabl_Code = 5"), 42);
}

TEST_F(ImpRules, NoCounterRowRefusesTheNumber)
{
    gdbCommon.execute("DELETE FROM LAN_CTRL WHERE Agnt_Agrp = 1");
    EXPECT_THROW(dao::inTransaction(files.ws, [&] { imp::nextFamilyId(files); }), dao::Error);
}

TEST_F(ImpRules, AgentOnlyOfTheOpenAgency)
{
    gdbCommon.execute("INSERT INTO AGENT (Agnt_Sno, Agnt_Name, Agnt_Agrp) VALUES (5, 'Suresh Rao', 9)");
    gdbCommon.execute("INSERT INTO AGENT (Agnt_Sno, Agnt_Name, Agnt_Agrp) VALUES (6, 'Vijay Kumar', 1)");
    EXPECT_EQ(imp::findAgent(files, "ramesh sharma "), 1);
    EXPECT_EQ(imp::findAgent(files, "VIJAY KUMAR"), 6);  // a member of the open agency's group
    EXPECT_FALSE(imp::findAgent(files, "Suresh Rao"));  // another agency's
    EXPECT_FALSE(imp::findAgent(files, ""));
}

TEST_F(ImpRules, BranchAndClientByName)
{
    addBranch(3, "Kalbadevi");
    addBranch(4, "Girgaon");
    EXPECT_EQ(imp::findBranch(files, "GIRGAON"), 4);
    EXPECT_FALSE(imp::findBranch(files, "Girgaon East"));

    // Stored as the client record stores a name without post name: a blank after it.
    gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst) VALUES (9, ?, ?)", dao::opt::None,
                     {std::string("Shrimati Kamala Devi Raghunath"), std::string("Shrimati Kamala Devi Raghunath ")});
    addClient(8, "Ram Lal");
    addClient(12, "Ram Lal");
    EXPECT_EQ(imp::findClient(files, "Shrimati Kamala Devi Raghunathan"), 9);  // longer than it was stored
    EXPECT_EQ(imp::findClient(files, "ram lal"), 8);
    EXPECT_FALSE(imp::findClient(files, "Ram"));
}

TEST(ImpRulesPrior, EachEarlierRowIsTakenOnce)
{
    imp::PriorRows prior;
    prior.add("A");
    prior.add("A");
    prior.add("B");
    EXPECT_TRUE(prior.take("A"));
    EXPECT_TRUE(prior.take("B"));
    EXPECT_FALSE(prior.take("B"));
    EXPECT_TRUE(prior.take("A"));
    EXPECT_FALSE(prior.take("A"));
    EXPECT_TRUE(prior.empty());
    EXPECT_EQ(imp::unmatchedNote("client", "Ram Lal", "MIS", 3), "no client Ram Lal (MIS row 4)");
}

}  // namespace
}  // namespace kd::upkeep::testing
