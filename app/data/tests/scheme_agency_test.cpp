// The current agent's values per scheme, read from its AgentMaster row.

#include "creation_fixture.h"
#include "scheme_agency_checks.h"

#include <kd/data/common_masters.h>
#include <kd/data/scheme_agency.h>

namespace kd::data::testing {
namespace {

// Checks how one AgentMaster row becomes the values that schemeAgency gives for each scheme. kRow
// serves twice: writeRow stores it, and the test compares the loaded values with it. The usual
// path is to create the table, write a row, let load find it and pass it to LoadSchemeAgencies,
// then ask schemeAgency. Those values are shared and outlive a test, so the fixture clears them
// before and after.
struct SchemeRow {
    AgentScheme scheme;
    const char* prefix;       // of the scheme's AgentMaster fields
    const char* certificate;  // "" stays Null in the row
    const char* authority;
    int branch;               // 0 stays Null
};

// No two schemes share a value that is filled in, so a value taken from another scheme's field
// shows up. NSC and KVP have gaps, which makes the loader meet Null as well.
const SchemeRow kRow[] = {
    {AgentScheme::RD, "RD", "RD/114", "AUTH-RD", 11},   {AgentScheme::PPF, "PPF", "PPF/7", "AUTH-PPF", 12},
    {AgentScheme::NSC, "NSC", "NSC/9", "", 13},         {AgentScheme::KVP, "KVP", "", "AUTH-KVP", 0},
    {AgentScheme::FD, "FD", " FD 1 ", "AUTH-FD", 15},   {AgentScheme::MIS, "MIS", "MIS/2", "AUTH-MIS", 16},
};

class SchemeAgencyTest : public CreationTest {
protected:
    // The base SetUp comes first, as the new file is placed under its root. Clearing here as well
    // lets a test start empty whatever ran before it.
    void SetUp() override {
        CreationTest::SetUp();
        db = ws().createDatabase(root + "/data/c.QDW");
        ClearSchemeAgencies();
    }
    void TearDown() override {
        ClearSchemeAgencies();
        if (db.isOpen()) db.close();
        CreationTest::TearDown();
    }
    // Writes the row for agency `sno` with the values of kRow the table has
    // fields for, and the RD cash limit when given.
    void writeRow(int sno, const dao::Variant& aslassLimit) {
        dao::Recordset rs = db.openRecordset("AgentMaster", dao::RecordsetType::Table);
        // Compares the exact spelling, capitals included, so that a field the table lacks is
        // passed over and not written.
        const auto has = [&](const std::string& f) {
            for (int i = 0; i < rs.fieldCount(); ++i)
                if (rs.field(i).name() == f) return true;
            return false;
        };
        rs.addNew();
        rs.setValue("Agnt_Sno", static_cast<std::int16_t>(sno));
        for (const SchemeRow& r : kRow) {
            const std::string p = r.prefix;
            // The certificate field stands for all three: a scheme without it is skipped whole.
            if (!has(p + "_CertificateNo")) continue;
            if (*r.certificate) rs.setValue(p + "_CertificateNo", std::string(r.certificate));
            if (*r.authority) rs.setValue(p + "_AuthorityNumber", std::string(r.authority));
            if (r.branch) rs.setValue(p + "_Branch", static_cast<std::int16_t>(r.branch));
        }
        if (!aslassLimit.isEmpty() && has("RD_AslassLimit")) rs.setValue("RD_AslassLimit", aslassLimit);
        rs.update();
        rs.close();
    }
    void load(int sno) {
        dao::Recordset rs = db.openRecordset("AgentMaster", dao::RecordsetType::Table);
        // The index has to be chosen before the seek, which searches by the current index.
        rs.setIndex("OPPF_AGNT_SNO");
        rs.seek("=", {static_cast<std::int16_t>(sno)});
        // A failed assertion leaves only this helper; the calling test is marked as failed but
        // runs on.
        ASSERT_FALSE(rs.noMatch());
        LoadSchemeAgencies(rs);
        rs.close();
    }
    dao::Database db;
};

TEST_F(SchemeAgencyTest, EachSchemeTakesItsOwnFields) {
    modLic_Conv::CreateTblAgentMaster(db);
    writeRow(4, dao::Currency::fromWhole(25000));
    load(4);
    for (const SchemeRow& r : kRow) {
        SCOPED_TRACE(r.prefix);
        const SchemeAgency& a = schemeAgency(r.scheme);
        EXPECT_EQ(a.certificateNo, r.certificate);  // blanks are kept as stored
        EXPECT_EQ(a.authorityNumber, r.authority);
        EXPECT_EQ(a.branch, r.branch);
        // Only RD's limit is written, so the other five must show a zero amount, not RD's 25000.
        EXPECT_EQ(a.aslassLimit, r.scheme == AgentScheme::RD ? dao::Currency::fromWhole(25000) : dao::Currency());
    }
}

TEST_F(SchemeAgencyTest, AFileWithoutTheNewerFieldsLeavesNothingOfTheAgentBefore) {
    modLic_Conv::CreateTblAgentMaster(db);
    writeRow(4, dao::Currency::fromWhole(25000));
    load(4);
    // Makes sure FD was filled; otherwise the blank values expected below would prove nothing.
    ASSERT_EQ(schemeAgency(AgentScheme::FD).certificateNo, " FD 1 ");

    // A file of before FD, MIS and the RD cash limit: only the older schemes' fields.
    dao::Database old = ws().createDatabase(root + "/data/old.QDW");
    old.execute(
        "CREATE TABLE AgentMaster (Agnt_Sno SMALLINT, RD_CertificateNo TEXT(20), RD_AuthorityNumber TEXT(20), "
        "RD_Branch SMALLINT, PPF_CertificateNo TEXT(20), PPF_AuthorityNumber TEXT(20), PPF_Branch SMALLINT, "
        "NSC_CertificateNo TEXT(20), NSC_AuthorityNumber TEXT(20), NSC_Branch SMALLINT, "
        "KVP_CertificateNo TEXT(20), KVP_AuthorityNumber TEXT(20), KVP_Branch SMALLINT)");
    // Three kinds of gap meet here: RD's authority is Null beside filled fields, PPF's fields are
    // all Null, and FD and MIS have no fields at all. Each must replace what agent 4 left behind.
    old.execute("INSERT INTO AgentMaster (Agnt_Sno, RD_CertificateNo, RD_Branch) VALUES (5, 'OLD-RD', 3)");
    // The query returns just the one row and the recordset opens on it, so no seek is needed as in
    // load.
    dao::Recordset rs = old.openRecordset("SELECT * FROM AgentMaster WHERE Agnt_Sno = 5", dao::RecordsetType::Snapshot);
    LoadSchemeAgencies(rs);
    rs.close();
    old.close();

    EXPECT_EQ(schemeAgency(AgentScheme::RD).certificateNo, "OLD-RD");
    EXPECT_EQ(schemeAgency(AgentScheme::RD).branch, 3);
    EXPECT_EQ(schemeAgency(AgentScheme::RD).authorityNumber, "");
    // Agent 4's 25000 has to go although this table has no limit field to read.
    EXPECT_EQ(schemeAgency(AgentScheme::RD).aslassLimit, dao::Currency());
    for (AgentScheme s : {AgentScheme::PPF, AgentScheme::FD, AgentScheme::MIS}) {
        SCOPED_TRACE(agentSchemePrefix(s));
        EXPECT_EQ(schemeAgency(s).certificateNo, "");
        EXPECT_EQ(schemeAgency(s).authorityNumber, "");
        EXPECT_EQ(schemeAgency(s).branch, 0);
    }
}

TEST(SchemeAgencyPrefix, TheFieldsOfEachSchemeKeepTheirPrefix) {
    // The prefixes are written out because they are part of stored field names such as
    // RD_CertificateNo; with another prefix the existing columns would not be found.
    const std::vector<std::pair<AgentScheme, std::string>> cases{
        {AgentScheme::RD, "RD"},   {AgentScheme::PPF, "PPF"}, {AgentScheme::NSC, "NSC"},
        {AgentScheme::KVP, "KVP"}, {AgentScheme::FD, "FD"},   {AgentScheme::MIS, "MIS"}};
    for (const auto& [scheme, prefix] : cases) EXPECT_EQ(agentSchemePrefix(scheme), prefix);
}

TEST_F(SchemeAgencyTest, ClearingEmptiesEveryScheme) {
    modLic_Conv::CreateTblAgentMaster(db);
    writeRow(4, dao::Currency::fromWhole(25000));
    // Loaded first, so that the clearing has something to remove.
    load(4);
    ClearSchemeAgencies();
    expectNoSchemeAgencies();
}

}  // namespace
}  // namespace kd::data::testing
