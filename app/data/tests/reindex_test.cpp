// Re-index of the common and agency data files: every listed table ends with
// exactly its listed indexes, rows untouched; tables outside the lists keep
// theirs; a missing table is reported without stopping the others.

#include <dao/text.h>
#include "schema_fixture.h"

#include <kd/data/common_masters.h>
#include <kd/data/indexes.h>

#include <fstream>
#include <set>

namespace kd::data::testing {
namespace {

// Each test builds cut-down tables from the index lists the production code publishes, gives them
// one foreign index, runs the re-index and then reads back index names, index properties and rows.
// The expected values therefore come mostly from agencyFileIndexes and commonFileIndexes, with a
// few names and counts written out by hand as a cross-check. The later tests count commits in the
// file header to show that a re-index is written once or not at all. Tables must exist, hold their
// rows and have their baselines taken before the re-index runs.
const char* const kAgencyReindexed[] = {
    "FAMILY",     "INDIVIDUAL",   "INDV_PADD",     "INDV_OADD",  "PROSP_CLIENT_DBF", "POLICY",
    "DRMNT_DBF",  "FMHT_DBF",     "CHILD_DBF",     "NMAS_DBF",   "MEDD_DBF",         "DOCTOR_DBF",
    "TRAN_DBF",   "TRAN_NARRDBF", "COMM_SUMR_DBF", "SBFT_DBF",   "SBNFT_DBF",        "APPT_DBF",
    "SUGST1_DBF", "SUGST2_DBF",   "SUGST_PLAN",    "PACODE_DBF", "DESPATCH_DBF",     "TASK_DBF",
    "TDEPT_DBF",  "QUOTE_DBF",    "LOAN_DBF",      "SYS_ADMN"};
// BranchMaster is rebuilt by the common re-index too, but is left out here because the tests
// create it with CreateTblBranchMaster and check its index names by hand.
const char* const kCommonReindexed[] = {"AGENT", "BRANCH", "CAPTION_DBF", "GENE_HELP"};

// A stand-in table holding just the fields its keys name, plus an index of its
// own that the re-index must remove, and two rows.
TableDesc standIn(const std::string& name, const std::vector<IndexDesc>& indexes) {
    // A key is a list of field names parted by semicolons, each with an optional + or - for
    // direction. "+A;-B" gives the fields A and B.
    TableDesc d{name, {}, {}, " : " + name};
    std::set<std::string> seen;
    for (const IndexDesc& i : indexes) {
        size_t start = 0;
        // The comparison is <= so that the last name, which has no semicolon after it, still ends
        // the loop normally. For "+A;-B" start goes 0, 3, 6 and stops at 6 > 5. An empty key makes
        // one pass with an empty name, which is skipped.
        while (start <= i.key.size()) {
            size_t end = i.key.find(';', start);
            if (end == std::string::npos) end = i.key.size();
            std::string f = i.key.substr(start, end - start);
            if (!f.empty() && (f[0] == '+' || f[0] == '-')) f.erase(0, 1);
            // Several indexes may name the same field, perhaps in different case. Comparing in
            // upper case keeps the first spelling and stops a second column of the same name from
            // being added.
            const std::string up = dao::upper(f);
            if (!f.empty() && seen.insert(up).second) d.fields.push_back(Text(f, 50));
            start = end + 1;
        }
    }
    // The description goes back without indexes. makeStandIn puts O_EXTRA in, while expectExactly
    // puts in the listed ones.
    return d;
}

class ReIndexTest : public SchemaTest {
protected:
    void makeStandIn(dao::Database& file, const std::string& name, const std::vector<IndexDesc>& listed) {
        TableDesc d = standIn(name, listed);
        // The first field carries the extra index, so the list passed in must name at least one
        // field; front() on an empty vector is undefined.
        d.indexes = {Idx("O_EXTRA", d.fields.front().name, false, false)};
        // A failed ASSERT leaves this helper only, not the test that called it, so the test goes
        // on with the table missing.
        ASSERT_TRUE(buildTable(file, d)) << name;
        for (int row = 1; row <= 2; ++row) {
            dao::Recordset rs = file.openRecordset(name, dao::RecordsetType::Table);
            rs.addNew();
            // The row number makes the values differ between the two rows, as in "User_Login-1"
            // and "User_Login-2", so unique indexes can be built until a test makes the values
            // equal on purpose.
            for (const FieldDesc& f : d.fields) rs.setValue(f.name, f.name + "-" + std::to_string(row));
            rs.update();
            rs.close();
        }
    }

    std::vector<std::string> rows(dao::Database& file, const std::string& table) {
        std::vector<std::string> out;
        // There is no ORDER BY, so comparing two results also relies on the rows coming back in
        // the same order both times.
        dao::Recordset rs = file.openRecordset("SELECT * FROM " + table, dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            std::string line;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const dao::Variant v = rs.field(i).value();
                // Null gets its own mark so that a Null turned into empty text, or the reverse,
                // shows up as a changed row.
                line += (v.isNull() ? std::string("<null>") : v.toString()) + "|";
            }
            out.push_back(line);
        }
        rs.close();
        return out;
    }

    void expectExactly(dao::Database& file, const std::string& table, const std::vector<IndexDesc>& listed) {
        // The fields are derived from the same list that makeStandIn used, so a difference points
        // at the indexes. Comparing with an empty vector makes a failed check print the
        // differences found.
        TableDesc want = standIn(table, listed);
        want.indexes = listed;
        EXPECT_EQ(compareWithDescription(file, want), std::vector<std::string>{}) << table;
    }
};

TEST_F(ReIndexTest, AgencyFileTablesEndWithExactlyTheirListedIndexes) {
    for (const char* t : kAgencyReindexed) makeStandIn(db, t, agencyFileIndexes(t));
    // INDV_ECS has a published index list although the command does not rebuild it, which makes it
    // the control table for the check further down.
    makeStandIn(db, "INDV_ECS", agencyFileIndexes("INDV_ECS"));
    // SUGST2_DBF as an older creation left it, with an optional index.
    dao::TableDef sugst2 = db.tableDef("SUGST2_DBF");
    modLic2Indx::CreateIdxSUGST2_DBF(sugst2, false, false);
    // The field has to be there before the index that names it is appended.
    appendField(sugst2, Text("Indv_Name", 50));
    appendIndexes(sugst2, {Idx("O_SUGST2_INDV_NAME", "Indv_Name", false, false)});
    // Both snapshots must be taken before the re-index, or the comparison at the end would prove
    // nothing.
    const auto individualRows = rows(db, "INDIVIDUAL");
    const auto adminRows = rows(db, "SYS_ADMN");

    const ReIndexResult result = modLic2Indx::ReIndexAgencyFile(db);
    EXPECT_TRUE(result.ok()) << (result.failures.empty() ? "" : result.failures.front());

    for (const char* t : kAgencyReindexed) {
        SCOPED_TRACE(t);
        std::vector<std::string> names = indexNames(t);
        std::vector<std::string> listed;
        for (const IndexDesc& i : agencyFileIndexes(t)) listed.push_back(i.name);
        // The vectors are compared in order, so a leftover O_EXTRA, a missing index and a changed
        // sequence each fail here.
        EXPECT_EQ(names, listed);
        EXPECT_EQ(rows(db, t).size(), 2u);
    }
    expectExactly(db, "INDIVIDUAL", agencyFileIndexes("INDIVIDUAL"));
    EXPECT_EQ(indexNames("INDIVIDUAL").size(), 10u);
    // Names alone would not show a lost direction, primary mark or ignore-nulls setting, so one
    // index of each kind is looked at directly.
    EXPECT_EQ(db.tableDef("INDIVIDUAL").index("O_INDV_DOBAC2").fieldList().front().descending, true);
    EXPECT_EQ(indexNames("SUGST2_DBF"),
              (std::vector<std::string>{"O_SUGST2_INDVSNO", "O_SUGST2_PLCYLNUM", "O_SUGST2_FMLYSNO"}));
    EXPECT_TRUE(db.tableDef("SYS_ADMN").index("O_ADMN_CODE").primary());
    EXPECT_TRUE(db.tableDef("SUGST1_DBF").index("O_SmplCmpr_QtNo").ignoreNulls());
    // Not in the command's list: keeps what it had.
    EXPECT_EQ(indexNames("INDV_ECS"), std::vector<std::string>{"O_EXTRA"});
    EXPECT_EQ(rows(db, "INDIVIDUAL"), individualRows);
    EXPECT_EQ(rows(db, "SYS_ADMN"), adminRows);
}

TEST_F(ReIndexTest, MissingTableIsReportedAndTheOthersStillRebuilt) {
    for (const char* t : kAgencyReindexed) {
        // The names are wrapped in std::string because comparing two char pointers would compare
        // addresses, not text.
        if (std::string(t) != "DOCTOR_DBF" && std::string(t) != "TRAN_DBF")
            makeStandIn(db, t, agencyFileIndexes(t));
    }
    const ReIndexResult result = modLic2Indx::ReIndexAgencyFile(db);
    // TRAN_DBF's step passes over every failure; DOCTOR_DBF's is reported.
    ASSERT_EQ(result.failures.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test: the message
    // must open with the table's name.
    EXPECT_EQ(result.failures[0].rfind("DOCTOR_DBF: ", 0), 0u) << result.failures[0];
    EXPECT_EQ(indexNames("LOAN_DBF"), (std::vector<std::string>{"O_LOAN_INDVSNO", "O_LOAN_DEPODATE"}));
}

TEST_F(ReIndexTest, UsersBreakingAUniqueIndexAreReported) {
    // No other agency table is built here, so the result also holds failures for missing tables.
    // That is why the test looks at the last entry instead of counting them.
    makeStandIn(db, "SYS_ADMN", agencyFileIndexes("SYS_ADMN"));
    db.execute("UPDATE SYS_ADMN SET User_Login = 'same'");
    const ReIndexResult result = modLic2Indx::ReIndexAgencyFile(db);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failures.back().rfind("SYS_ADMN: ", 0), 0u);
    EXPECT_EQ(rows(db, "SYS_ADMN").size(), 2u);
}

TEST_F(ReIndexTest, CommonFileTablesAndBranchMasterIndexName) {
    for (const char* t : kCommonReindexed) makeStandIn(db, t, commonFileIndexes(t));
    makeStandIn(db, "COMBI_NMAST", commonFileIndexes("COMBI_NMAST"));
    ASSERT_TRUE(modLic_Conv::CreateTblBranchMaster(db));
    // BranchMaster comes from the real creation code, so its rows are whatever that code stored;
    // they are compared with themselves before and after.
    const auto branches = rows(db, "BranchMaster");

    const ReIndexResult result = modLic1Indx::ReIndexCommonFile(db);
    EXPECT_TRUE(result.ok());
    for (const char* t : kCommonReindexed) {
        SCOPED_TRACE(t);
        expectExactly(db, t, commonFileIndexes(t));
    }
    EXPECT_EQ(indexNames("GENE_HELP").size(), 6u);
    EXPECT_EQ(indexNames("BranchMaster"), (std::vector<std::string>{"O_BRNC_SNO", "O_BRNC_NAME"}));
    EXPECT_EQ(rows(db, "BranchMaster"), branches);
    EXPECT_EQ(indexNames("COMBI_NMAST"), std::vector<std::string>{"O_EXTRA"});
}

TEST_F(ReIndexTest, CommandAsksFirstAndReportsCompletion) {
    dao::Database agency = openNew("AGENT01.QDW");
    for (const char* t : kCommonReindexed) makeStandIn(db, t, commonFileIndexes(t));
    ASSERT_TRUE(modLic_Conv::CreateTblBranchMaster(db));
    for (const char* t : kAgencyReindexed) makeStandIn(agency, t, agencyFileIndexes(t));

    std::vector<std::string> asked, told;
    auto tell = [&](const std::string& m) { told.push_back(m); };
    // The first run answers no. The question must have been put once, nothing told, and O_EXTRA
    // must still be in place.
    EXPECT_FALSE(ReIndexCommand(
        db, agency,
        [&](const std::string& q) {
            asked.push_back(q);
            return false;
        },
        tell));
    EXPECT_EQ(asked, std::vector<std::string>{"ReIndex Tables ?"});
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(indexNames("AGENT"), std::vector<std::string>{"O_EXTRA"});

    EXPECT_TRUE(ReIndexCommand(
        db, agency, [](const std::string&) { return true; }, tell));
    EXPECT_EQ(told, std::vector<std::string>{"ReIndexing completed"});
    EXPECT_EQ(indexNames("AGENT"), (std::vector<std::string>{"O_AGNT_SNO", "O_AGNT_NAME", "O_AGNT_CODE"}));
    EXPECT_EQ(agency.tableDef("FAMILY").indexes().size(), 5u);

    // A failure is not announced as completion.
    agency.deleteTableDef("FAMILY");
    // The completion message of the run before is still in the vector and would spoil the count of
    // one.
    told.clear();
    EXPECT_FALSE(ReIndexCommand(
        db, agency, [](const std::string&) { return true; }, tell));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("FAMILY"), std::string::npos);
    agency.close();
}

// The file change counter SQLite keeps in a file's header: one more for every
// committed write, so it counts the commits (each one a disk sync).
std::uint32_t commitsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The buffer starts as zeros, so a file that cannot be opened reads as 0, which the caller's
    // check for a non-zero count catches.
    unsigned char b[4] = {};
    in.seekg(24);
    in.read(reinterpret_cast<char*>(b), 4);
    // The counter is stored with its highest byte first: the bytes 0, 0, 1, 2 give 258. Each byte
    // is widened to 32 unsigned bits before the shift, since a plain int could overflow at 24
    // bits.
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

TEST_F(ReIndexTest, EachFileIsRebuiltInOneCommit) {
    dao::Database agency = openNew("AGENT01.QDW");
    for (const char* t : kCommonReindexed) makeStandIn(db, t, commonFileIndexes(t));
    ASSERT_TRUE(modLic_Conv::CreateTblBranchMaster(db));
    for (const char* t : kAgencyReindexed) makeStandIn(agency, t, agencyFileIndexes(t));
    // Building the tables commits as well, so the baselines are read after the last of them and
    // just before the command.
    const std::uint32_t common = commitsOf(db.name()), agent = commitsOf(agency.name());
    ASSERT_NE(agent, 0u);

    EXPECT_TRUE(ReIndexCommand(db, agency, [](const std::string&) { return true; }, {}));
    EXPECT_EQ(commitsOf(db.name()) - common, 1u);
    EXPECT_EQ(commitsOf(agency.name()) - agent, 1u);
    // One commit could also come from some lesser write; the five indexes on FAMILY show that the
    // rebuild went with it.
    EXPECT_EQ(agency.tableDef("FAMILY").indexes().size(), 5u);
    agency.close();
}

TEST_F(ReIndexTest, ATableFailingPartWayLeavesTheWholeFileAsItWas) {
    for (const char* t : kAgencyReindexed) makeStandIn(db, t, agencyFileIndexes(t));
    // SYS_ADMN, rebuilt last, breaks its unique login index after its old
    // indexes are gone; DOCTOR_DBF is missing, which changes nothing.
    db.execute("UPDATE SYS_ADMN SET User_Login = 'same'");
    db.deleteTableDef("DOCTOR_DBF");
    // The UPDATE and the table deletion are commits of their own, so the count is taken after
    // both.
    const std::uint32_t before = commitsOf(db.name());
    const ReIndexResult result = modLic2Indx::ReIndexAgencyFile(db);
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_EQ(result.failures[0].rfind("DOCTOR_DBF: ", 0), 0u) << result.failures[0];
    EXPECT_EQ(result.failures[1].rfind("SYS_ADMN: ", 0), 0u) << result.failures[1];
    // An unchanged counter shows that the failed run wrote nothing to the file, not that it wrote
    // and then repaired.
    EXPECT_EQ(commitsOf(db.name()), before);
    // FAMILY and LOAN_DBF have no fault of their own. Finding O_EXTRA on them again shows that
    // their finished work was undone along with SYS_ADMN's.
    for (const char* t : {"FAMILY", "LOAN_DBF", "SYS_ADMN"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(indexNames(t), std::vector<std::string>{"O_EXTRA"});
        EXPECT_EQ(rows(db, t).size(), 2u);
    }
    // Once the rows are put right, the same command goes through.
    db.execute("UPDATE SYS_ADMN SET User_Login = User_Code");
    // A missing table counts as a failure but does not hold back the others, as the new indexes on
    // LOAN_DBF confirm.
    EXPECT_EQ(modLic2Indx::ReIndexAgencyFile(db).failures.size(), 1u);  // DOCTOR_DBF is still missing
    EXPECT_EQ(indexNames("LOAN_DBF"), (std::vector<std::string>{"O_LOAN_INDVSNO", "O_LOAN_DEPODATE"}));
}

}  // namespace
}  // namespace kd::data::testing
