// The stamp: the program's version, the refusal of a newer file, and the
// writing of a row's stamp only when it differs.
#include "check_fixture.h"

#include <upgrade/version.h>

#include <kd/data/paths.h>

#include <gtest/gtest.h>

namespace kd::upgrade::testing {
namespace {

// The number is pinned by hand, so raising the program's version means changing it here and in the
// tests below that expect 1.1.70 on stored rows.
TEST(UpgradeVersion, TheProgramIsVersion1_1_70) {
    const data::ProgramVersion v = data::programVersion();
    EXPECT_EQ(v.major, 1);
    EXPECT_EQ(v.minor, 1);
    EXPECT_EQ(v.revision, 70);
    EXPECT_EQ(stampText(programStamp()), "1.1.70");
}

// The refusal is checked in every case, also where the file is not newer, since the text is made
// from the stored stamp alone.
struct NewerCase {
    Stamp stored;
    Stamp program;
    bool newer;
    const char* refusal;
};

TEST(UpgradeVersion, AFileIsNewerByMajorThenMinorThenRevision) {
    // The first part that differs decides: 1.0.200 is older than 1.1.70 although 200 is more than
    // 70. A missing part counts as 0, so a stamp of 1, nothing, 99 reads as 1.0.99 and is older
    // too.
    const NewerCase cases[] = {
        {stampOf(1, 1, 70), stampOf(1, 1, 70), false, "Trying to run Older Version  Use version 1.1.70"},
        {stampOf(1, 1, 71), stampOf(1, 1, 70), true, "Trying to run Older Version  Use version 1.1.71"},
        {stampOf(1, 2, 0), stampOf(1, 1, 70), true, "Trying to run Older Version  Use version 1.2.0"},
        {stampOf(2, 0, 0), stampOf(1, 1, 70), true, "Trying to run Older Version  Use version 2.0.0"},
        {stampOf(1, 0, 200), stampOf(1, 1, 70), false, "Trying to run Older Version  Use version 1.0.200"},
        // a lower major with a higher minor is older
        {stampOf(1, 5, 0), stampOf(2, 0, 0), false, "Trying to run Older Version  Use version 1.5.0"},
        {stampOf(0, 0, 0), stampOf(1, 1, 70), false, "Trying to run Older Version  Use version 0.0.0"},
        {Stamp{std::int16_t{1}, std::nullopt, std::int16_t{99}}, stampOf(1, 1, 70), false,
         "Trying to run Older Version  Use version 1.0.99"},
    };
    for (const NewerCase& c : cases) {
        EXPECT_EQ(newerThan(c.stored, c.program), c.newer)
            << stampText(c.stored) << " against " << stampText(c.program);
        EXPECT_EQ(refusalText(c.stored), c.refusal);
    }
}

using UpgradeStamp = UpgradeFilesTest;

TEST_F(UpgradeStamp, NewRowsOfANewCommonFileCarryTheProgramsVersion) {
    EXPECT_EQ(stampOfRow(1), stampOf(1, 1, 70));
    EXPECT_EQ(stampOfRow(2), stampOf(1, 1, 70));
}

TEST_F(UpgradeStamp, StoreDbVersionWritesOnlyARowThatDiffers) {
    addAgent(5, 2, stampOf(1, 1, 70));
    // A missing minor is not equal to 1, so this row has to be written even though its other parts
    // match.
    addAgent(6, 2, Stamp{std::int16_t{1}, std::nullopt, std::int16_t{70}});
    addAgent(7, 2, stampOf(1, 0, 41));
    for (const auto& [sno, writes] : {std::pair{5, false}, {6, true}, {7, true}}) {
        // DAO allows an index and a seek on a table-type recordset only, and the index has to be
        // set before the seek.
        dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table);
        rs.setIndex("O_AGNT_SNO");
        rs.seek("=", {static_cast<std::int16_t>(sno)});
        ASSERT_FALSE(rs.noMatch());
        // The recordset's own stamp is compared as well as the return value, so a write reported
        // as none, or the reverse, is caught.
        const std::uint64_t before = rs.writeStamp();
        EXPECT_EQ(StoreDbVersion(rs), writes) << "row " << sno;
        EXPECT_EQ(rs.writeStamp() != before, writes) << "row " << sno;
        // still on the same row
        EXPECT_EQ(rs.value("Agnt_Sno").toLong(), sno);
        rs.close();
        EXPECT_EQ(stampOfRow(sno), stampOf(1, 1, 70));
    }
}

}  // namespace
}  // namespace kd::upgrade::testing
