// The field test and the family look-ups.
#include "shell_fixture.h"

#include <shell/agntserv.h>
#include <shell/lookups.h>

#include <widgets/messages.h>

namespace kd::test {
namespace {

TEST_F(ShellTest, FieldTestAndFamilyLookups)
{
    makeGroup(3, "Group");
    widgets::ScriptedAnswers sa;
    AgntServ::OpenAgency(3);
    // Stops here if the agency did not open, since the statements below work on gdbAgent.
    ASSERT_TRUE(gbAgencyOpen);
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_Add4) VALUES (7, 'Sharma', '  Delhi  ')");

    dao::Recordset rs = gdbAgent.openRecordset("FAMILY", dao::RecordsetType::Table);
    EXPECT_TRUE(modLicCons::HasField(rs, "fmly_name"));
    // Letter case is ignored, but a trailing space still makes it a different name.
    EXPECT_FALSE(modLicCons::HasField(rs, "Fmly_Name "));
    rs.close();

    EXPECT_EQ(modNSC_Previous::GetFmlyName(7), "Sharma");
    EXPECT_EQ(modNSC_Previous::GetFmlyName(0), "");
    // Stored as "  Delhi  ", the value comes back without its outer spaces.
    EXPECT_EQ(modNSC_Previous::GetFmlyField(7, "Fmly_Add4"), "Delhi");
    EXPECT_EQ(modNSC_Previous::GetFmlyField(99, "Fmly_Add4"), "");
    // A missing family gives an empty string, while an unknown field throws.
    EXPECT_THROW(modNSC_Previous::GetFmlyField(7, "No_Such_Field"), dao::Error);
}

}  // namespace
}  // namespace kd::test
