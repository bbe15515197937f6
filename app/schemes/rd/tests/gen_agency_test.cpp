// The large-agency generator run small: the counts it promises are on file,
// every RD account equals what its instalments say, and the same seed makes
// the same agency.

#include "rd_fixture.h"

#include <agency_generator.h>

#include <rd/derived.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

class GenAgencyTest : public RdTest {
protected:
    // The published rates as the program ships them: the certificates and
    // interest the generator writes are priced by them.
    static void openShippedRates()
    {
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        std::filesystem::remove(gsRatesFile);
        gen::OpenAgencyRates();
        ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    }
};

TEST_F(GenAgencyTest, SmallScaleWritesThePlannedRowsAndConsistentAccounts)
{
    openShippedRates();
    gen::GenOptions opt;
    opt.scale = 0.002;  // 40 clients, 80 accounts of which 50 RD
    opt.instalments = 14;
    const gen::GenCounts plan = gen::PlannedCounts(opt);
    ASSERT_EQ(plan.clients, 40);
    ASSERT_EQ(plan.rdAccounts, 50);
    ASSERT_EQ(plan.otherAccounts, 30);

    const gen::GenCounts got = gen::PopulateAgency(opt);
    EXPECT_EQ(got.clients, plan.clients);
    EXPECT_EQ(got.rdAccounts, plan.rdAccounts);
    EXPECT_EQ(got.otherAccounts, plan.otherAccounts);
    EXPECT_EQ(got.instalments, plan.rdAccounts * 14);

    // The file's own first row (number 1) stays; the clients follow it.
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno > 1"), 40);
    // Clients come in stored families of three (the last of one).
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL i WHERE i.Indv_Sno > 1 AND NOT EXISTS "
                              "(SELECT 1 FROM FAMILY f WHERE f.Fmly_Sno = i.Fmly_Sno AND f.Fmly_Sno > 1)"),
              0);
    EXPECT_EQ(count(gdbAgent, "SELECT Count(DISTINCT Fmly_Sno) FROM INDIVIDUAL WHERE Indv_Sno > 1"), 14);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM RD_Main"), 50);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE Tran_Type = 1"), 50 * 14);
    // Every account holds exactly its instalments, each a month apart from the opening.
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM (SELECT RD_Idno FROM RD_Tran GROUP BY RD_Idno HAVING Count(*) = 14)"), 50);
    long others = 0;
    for (const char* t : {"SB_Main", "MIS_Main", "FD_Main", "PPF_Main", "SCSS_Main", "DlyRD_Main"}) {
        try {
            others += count(gdbPos, std::string("SELECT Count(*) FROM ") + t);
        } catch (const std::exception&) {
        }
    }
    EXPECT_EQ(others, 30);
    // Accounts belong to stored clients and branches.
    const long lowest = count(gdbAgent, "SELECT Min(Indv_Sno) FROM INDIVIDUAL WHERE Indv_Sno > 1");
    const long highest = count(gdbAgent, "SELECT Max(Indv_Sno) FROM INDIVIDUAL");
    EXPECT_EQ(highest - lowest, 39);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM RD_Main WHERE Indv_Sno < ? OR Indv_Sno > ?", {lowest, highest}), 0);
    EXPECT_EQ(count(gdbPos, "SELECT Count(DISTINCT Indv_Sno) FROM RD_Main"), 40);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM RD_Main WHERE Status <> 1"), 0) << "every account is passed";

    dao::Recordset r = gdbPos.openRecordset("SELECT RD_IdNo, Open_Date, FUP_Date, Deno_Cnt FROM RD_Main",
                                            dao::RecordsetType::Snapshot);
    int seen = 0;
    for (; !r.eof(); r.moveNext(), ++seen) {
        const int id = r.value("RD_IdNo").toLong();
        expectConsistent(id);
        EXPECT_EQ(r.value("Deno_Cnt").toLong(), 14) << "account " << id;
        EXPECT_EQ(r.value("FUP_Date").toDate().dateOnly().toDmy(),
                  RDAddMonths(r.value("Open_Date").toDate().dateOnly(), 14).toDmy())
            << "account " << id;
    }
    EXPECT_EQ(seen, 50);
    // Cheque accounts carry their cheques on every instalment after the opening one.
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE Depo_By = 3"), 5 * 13);
}

TEST_F(GenAgencyTest, TheSameSeedMakesTheSameAgency)
{
    openShippedRates();
    gen::GenOptions opt;
    opt.scale = 0.0004;  // 8 clients, 10 RD accounts
    opt.instalments = 3;
    // The branches the file came with stay; the generator's are made again.
    const long ownBranches = count(gdbCommon, "SELECT Max(Brnc_Sno) FROM BranchMaster");
    gen::PopulateAgency(opt);
    // Client numbers come from the agency's counters, which go on rising;
    // accounts are compared by their holder's name.
    auto text = [](const dao::Variant& v) { return v.isNull() ? std::string("Null") : v.toString(); };
    auto snapshot = [&text] {
        std::map<long, std::string> names;
        dao::Recordset c = gdbAgent.openRecordset("SELECT Indv_Sno, Indv_Name FROM INDIVIDUAL WHERE Indv_Sno > 1",
                                                  dao::RecordsetType::Snapshot);
        for (; !c.eof(); c.moveNext()) names[c.value("Indv_Sno").toLong()] = c.value("Indv_Name").toString();
        std::vector<std::string> rows;
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT RD_IdNo, Indv_Sno, Brnc_Sno, Deno_Amt, Open_Date, Regular_Bal, FUP_Date FROM RD_Main ORDER BY RD_IdNo",
            dao::RecordsetType::Snapshot);
        // Branches made again are numbered anew: compared by name.
        std::map<long, std::string> branches;
        dao::Recordset b = gdbCommon.openRecordset("SELECT Brnc_Sno, Brnc_Name FROM BranchMaster",
                                                   dao::RecordsetType::Snapshot);
        for (; !b.eof(); b.moveNext()) branches[b.value("Brnc_Sno").toLong()] = b.value("Brnc_Name").toString();
        for (; !r.eof(); r.moveNext()) {
            std::string s = names[r.value("Indv_Sno").toLong()] + "|" + branches[r.value("Brnc_Sno").toLong()] + "|";
            for (const char* f : {"RD_IdNo", "Deno_Amt", "Open_Date", "Regular_Bal", "FUP_Date"})
                s += text(r.value(f)) + "|";
            rows.push_back(s);
        }
        dao::Recordset t = gdbPos.openRecordset(
            "SELECT RD_Idno, Tran_Date, Tran_Amt, Depo_By, Chk_No, Chk_Bank FROM RD_Tran ORDER BY Tran_Idno",
            dao::RecordsetType::Snapshot);
        for (; !t.eof(); t.moveNext()) {
            std::string s;
            for (int i = 0; i < t.fieldCount(); ++i) s += text(t.field(i).value()) + "|";
            rows.push_back(s);
        }
        for (const auto& [sno, name] : names) rows.push_back(name);
        return rows;
    };
    const std::vector<std::string> first = snapshot();
    ASSERT_EQ(first.size(), 10u + 10u * 3u + 8u);

    // A second agency file set from scratch with the same options.
    gdbPos.execute("DELETE FROM RD_Tran");
    gdbPos.execute("DELETE FROM RD_Main");
    for (const char* t : {"SB_Main", "MIS_Tran", "MIS_Main", "FD_Main", "FD_Tran", "PPF_Main", "SCSS_Tran",
                          "SCSS_Main", "DlyRD_Main", "NscKvpTransaction", "NscKvpBookIssue", "NscKvpAccount",
                          "NscKvpNomination"}) {
        try {
            gdbPos.execute(std::string("DELETE FROM ") + t);
        } catch (const std::exception&) {
        }
    }
    gdbAgent.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno > 1");
    gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno > 1");
    gdbCommon.execute("DELETE FROM BranchMaster WHERE Brnc_Sno > ?", dao::opt::None, {ownBranches});
    gen::PopulateAgency(opt);
    EXPECT_EQ(snapshot(), first);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
