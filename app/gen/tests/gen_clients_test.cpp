// Generated clients carry a real title of the shipped list for their sex,
// never the list's new-entry line.
#include "gen_fixture.h"

#include <filesystem>

namespace kd::gen::testing {
namespace {

class GenClientsTest : public GenTest {};

TEST_F(GenClientsTest, EveryClientHasARealTitleForTheirSex)
{
    // Mr. and Shri for men, Mrs. and Smt. for women.
    EXPECT_EQ(countOf(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno > 1 AND NOT ("
                                "(Indv_Sex = 'M' AND Indv_Ttle IN (5, 7)) OR (Indv_Sex = 'F' AND Indv_Ttle IN (6, 8)))"),
              0);
    EXPECT_GT(countOf(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno > 1"), 0);
    for (int title : {5, 6, 7, 8})
        EXPECT_GT(countOf(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Ttle = ?", {title}), 0) << title;
}

// Every client has a birthday for the address diary and the labels, which
// read the actual date of birth.
TEST_F(GenClientsTest, EveryClientsActualDateOfBirthIsTheCertificates)
{
    EXPECT_GT(countOf(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno > 1 AND Indv_DobAc IS NOT NULL"), 0);
    EXPECT_EQ(countOf(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno > 1 AND (Indv_DobAc IS NULL OR "
                                "Indv_DobAc <> Indv_Dob OR IndvDobAc_MmDd <> IndvDob_MmDd OR IndvDobAc_MmDd = '0000')"),
              0);
}

// A second agency made while the first one's rates are still open (one
// process making several, as the benchmarks do) reads its own rates, made
// beside its own program.
TEST_F(GenClientsTest, ASecondAgencyMadeWithTheFirstsRatesOpenReadsItsOwn)
{
    namespace fs = std::filesystem;
    ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    const std::string first = gdbRates.name();
    for (dao::Database* db : {&gdbAgent, &gdbPos, &gdbCommon})
        if (*db && db->isOpen()) db->close();
    ASSERT_TRUE(again_.isValid());
    const GeneratedAgency second = CreateGeneratedAgency(again_.path().toStdString(), opt_.asOf);
    OpenAgencyRates();
    const fs::path own = fs::path(second.programFolder) / "VELTRARD.MDB";
    ASSERT_TRUE(fs::exists(own));
    ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    EXPECT_TRUE(fs::equivalent(gdbRates.name(), own));
    EXPECT_FALSE(fs::equivalent(gdbRates.name(), first));
}

}  // namespace
}  // namespace kd::gen::testing
