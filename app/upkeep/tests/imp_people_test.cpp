// Families, their clients and the branches, from the other program's tables
// in memory, into a fresh agency.

#include "imp_fixture.h"

#include <upkeep/import.h>
#include <upkeep/import_rules.h>

#include <gtest/gtest.h>

#include <string>

namespace kd::upkeep::testing {
namespace {

// Imports people and branches from tables in memory and reads the stored rows back column by
// column. ImpPeople runs the families step and then the individuals step in one transaction and
// keeps both reports for the test to check; ImpBranches runs the branch step alone and returns its
// report. Tests fill a layout with rows, run it, and often run it again to show that known rows
// are not added twice. Numbers for families and clients come from the LAN_CTRL counters, while
// branches are numbered on from the largest one stored.
class ImpPeople : public ImpTest {
protected:
    void runPeople(const jet::Source& src)
    {
        dao::inTransaction(files.ws, [&] {
            families = ImportFamilies(src, files);
            individuals = ImportIndividuals(src, files);
        });
    }
    std::string family(int sno, const char* column)
    {
        // The column is spliced in because a parameter cannot stand for a column name; the number
        // is bound. text() gives "<null>" both for a Null and for a row that is not there.
        return text(gdbAgent, std::string("SELECT ") + column + " FROM FAMILY WHERE Fmly_Sno = ?", {sno});
    }
    std::string client(int sno, const char* column)
    {
        return text(gdbAgent, std::string("SELECT ") + column + " FROM INDIVIDUAL WHERE Indv_Sno = ?", {sno});
    }

    ImpSourceLayout layout;
    ImportReport families;
    ImportReport individuals;
};

// Number 1 is taken by the agency's own family, so the three rows get 2, 3 and 4 in the order
// Customer, MIS, RDMAST. Each client has the same number as its family and is member 1 of it.
TEST_F(ImpPeople, NewAgencyNumbersFamiliesAndClientsTwoThreeFour)
{
    impRow(layout.customer, {{"Name1", "Ram Lal"}, {"address", "12 Station Road"}});
    impRow(layout.mis, {{"Name1", "Sita Devi"}, {"address", "4 Mall"}});
    impRow(layout.rdmast, {{"name", "Gopal Das"}, {"address", "Near Temple"}});
    runPeople(layout.source());
    EXPECT_EQ(families.imported, 3);
    EXPECT_EQ(individuals.imported, 3);

    struct Row {
        int sno;
        const char* name;
        const char* city;
    };
    for (const Row& r : {Row{2, "Ram Lal", "-1"}, Row{3, "Sita Devi", "-1"}, Row{4, "Gopal Das", "0"}}) {
        EXPECT_EQ(family(r.sno, "Fmly_Name"), r.name);
        EXPECT_EQ(family(r.sno, "Fmly_NmPst"), r.name);
        EXPECT_EQ(family(r.sno, "Fmly_INum"), "1");
        EXPECT_EQ(family(r.sno, "Fmly_City"), r.city);  // the RD holder's family alone has city 0
        EXPECT_EQ(client(r.sno, "Fmly_Sno"), std::to_string(r.sno));
        EXPECT_EQ(client(r.sno, "FmlySno_Id"), "1");
        EXPECT_EQ(client(r.sno, "Indv_Name"), r.name);
        EXPECT_EQ(client(r.sno, "Indv_City"), "-1");
        EXPECT_EQ(client(r.sno, "Indv_Sex"), "M");
        EXPECT_EQ(client(r.sno, "IndvDob_MmDd"), "0000");
        // No stray apostrophe in the contact fields.
        EXPECT_EQ(family(r.sno, "Fmly_Mobil"), "");
        EXPECT_EQ(client(r.sno, "Indv_EMail"), "");
        EXPECT_EQ(client(r.sno, "Indv_FaxNo"), "");
        // No date given: none stored, as the client form stores it.
        EXPECT_EQ(client(r.sno, "Indv_Dob"), "<null>");
    }
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Fmly_Sno = 1"), 0);  // the placeholder gets none
    // The counters moved past what the import used: the forms go on from 5.
    EXPECT_EQ(count(gdbCommon, "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 1 AND Tabl_Code = 5"), 5);
    EXPECT_EQ(count(gdbCommon, "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 1 AND Tabl_Code = 6"), 5);
}

TEST_F(ImpPeople, AddressCutIntoLinesAndALongOneListed)
{
    const std::string a45 = "Flat 12, Shanti Niwas, Dadar West, Mumbai 400";  // 45 characters
    const std::string a30 = "Flat 3, Laxmi Bhavan, Pune 411";                 // 30
    std::string a130;
    // Letters run a to z and round again. As 30 is no multiple of 26, the four lines start with a,
    // e, i and m, so lines stored in the wrong order would not pass.
    for (char c = 'a'; a130.size() < 130; c = c == 'z' ? 'a' : static_cast<char>(c + 1)) a130 += c;
    ASSERT_EQ(a45.size(), 45u);
    ASSERT_EQ(a30.size(), 30u);
    impRow(layout.customer, {{"Name1", "A"}, {"address", a45}});
    impRow(layout.customer, {{"Name1", "B"}, {"address", a30}});
    impRow(layout.td, {{"Name1", "C"}, {"address", a130}});
    // Added after C but numbered before it: NscKvp is read before TD, so D becomes 4 and C becomes
    // 5 in the cases below.
    impRow(layout.nsckvp, {{"Name1", "D"}});  // no address
    runPeople(layout.source());

    struct Lines {
        int sno;
        std::string l1, l2, l3, l4;
    };
    const Lines cases[] = {
        {2, a45.substr(0, 30), a45.substr(30), "", ""},
        {3, a30, "", "", ""},
        {5, a130.substr(0, 30), a130.substr(30, 30), a130.substr(60, 30), a130.substr(90, 30)},
        {4, "", "", "", ""},
    };
    for (const Lines& c : cases) {
        EXPECT_EQ(family(c.sno, "Fmly_Add1"), c.l1) << c.sno;
        EXPECT_EQ(family(c.sno, "Fmly_Add2"), c.l2) << c.sno;
        EXPECT_EQ(family(c.sno, "Fmly_Add3"), c.l3) << c.sno;
        EXPECT_EQ(family(c.sno, "Fmly_Add4"), c.l4) << c.sno;
        EXPECT_EQ(client(c.sno, "Indv_Add1"), c.l1) << c.sno;
        EXPECT_EQ(client(c.sno, "Indv_Add4"), c.l4) << c.sno;
    }
    // The cut falls at 30 characters even inside a word: "Dadar West" is split after its W, and
    // the other 15 characters go to the second line.
    EXPECT_EQ(family(2, "Fmly_Add2"), "est, Mumbai 400");
    ASSERT_EQ(families.notes.size(), 1u);  // the 130: its last 10 characters do not fit, and the user is told
    EXPECT_EQ(families.notes[0], "address of 130 characters cut to 120 for C (TD row 1)");
}

TEST_F(ImpPeople, LongNameCutToThirtyAndFoundAgain)
{
    // The name has 32 characters, and the stored one loses its last two, "an".
    impRow(layout.customer, {{"Name1", "Shrimati Kamala Devi Raghunathan"}});
    impRow(layout.customer, {{"Name1", std::nullopt}, {"address", "1 Lane"}});
    runPeople(layout.source());
    EXPECT_EQ(family(2, "Fmly_Name"), "Shrimati Kamala Devi Raghunath");
    EXPECT_EQ(client(2, "Indv_NmPst"), "Shrimati Kamala Devi Raghunath");
    // The search is given the full 32 characters and must still find the shortened name, since the
    // account tables carry the name as the other program wrote it.
    EXPECT_EQ(import::findClient(files, "Shrimati Kamala Devi Raghunathan"), 2);
    EXPECT_EQ(family(3, "Fmly_Name"), "<null>");  // a client without a name stays without one
    EXPECT_EQ(client(3, "Indv_Name"), "<null>");
}

// Each source row makes its own family, even when name and address repeat, so a rerun cannot tell
// rows apart by asking only whether the client exists. The first run adds three families to the
// agency's one, which gives the four counted after the second.
TEST_F(ImpPeople, SameClientInTwoTablesIsTwoFamiliesButARerunAddsNothing)
{
    impRow(layout.customer, {{"Name1", "Ram Lal"}, {"address", "12 Station Road"}});
    impRow(layout.mis, {{"Name1", "Ram Lal"}, {"address", "12 Station Road"}});
    impRow(layout.td, {{"Name1", "Hari Om"}, {"address", "3 Hill"}});
    runPeople(layout.source());
    EXPECT_EQ(families.imported, 3);
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Name = 'Ram Lal'"), 2);

    runPeople(layout.source());
    EXPECT_EQ(families.imported, 0);
    EXPECT_EQ(families.skipped, 3);
    EXPECT_EQ(individuals.imported, 0);
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM FAMILY"), 4);
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL"), 4);

    // A source that grew brings only its new row.
    impRow(layout.rdmast, {{"name", "Ram Lal"}, {"address", "12 Station Road"}});
    // A third Ram Lal at the same address, but a row not imported before, so it is added; the
    // three older rows are not. It takes number 5, the next after 2, 3 and 4.
    runPeople(layout.source());
    EXPECT_EQ(families.imported, 1);
    EXPECT_EQ(individuals.imported, 1);
    EXPECT_EQ(client(5, "Fmly_Sno"), "5");
}

TEST_F(ImpPeople, FamiliesAlreadyThereKeepTheirMembers)
{
    // Both counters are moved to 20 to show where numbers come from. The new family and client
    // must get 20, not 12, which would be one past the largest number in the tables.
    gdbCommon.execute("UPDATE LAN_CTRL SET Next_ID = 20 WHERE Agnt_Agrp = 1 AND Tabl_Code IN (5, 6)");
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_INum) VALUES (10, 'Verma', 2)");
    // A family without members, present before the run. The individuals step must leave it empty
    // and make a client only for the family just imported, hence a single import below.
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_INum) VALUES (11, 'Joshi', 0)");
    gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Fmly_Sno, FmlySno_Id, Indv_Name) VALUES (10, 10, 1, 'A Verma')");
    gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Fmly_Sno, FmlySno_Id, Indv_Name) VALUES (11, 10, 2, 'B Verma')");
    impRow(layout.customer, {{"Name1", "Ram Lal"}});
    runPeople(layout.source());
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Fmly_Sno = 10"), 2);
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Fmly_Sno = 11"), 0);
    EXPECT_EQ(family(20, "Fmly_Name"), "Ram Lal");
    EXPECT_EQ(client(20, "Fmly_Sno"), "20");
    EXPECT_EQ(individuals.imported, 1);
}

TEST_F(ImpPeople, EmptySourceAddsNoOne)
{
    runPeople(layout.source());
    EXPECT_EQ(families.imported, 0);
    EXPECT_EQ(individuals.imported, 0);
    // The one row left in each table is the agency's own.
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM FAMILY"), 1);
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL"), 1);
}

TEST_F(ImpPeople, RefusedOutsideTheRunAndWithoutItsColumns)
{
    impRow(layout.customer, {{"Name1", "Ram Lal"}});
    const jet::MemorySource src = layout.source();
    // Called without dao::inTransaction, the step must refuse even a source that is in order.
    EXPECT_THROW(ImportFamilies(src, files), std::logic_error);
    EXPECT_THROW(ImportBranches(src, files), std::logic_error);

    ImpSourceLayout narrow;
    // NAME1 stands where the step looks for name. All the tables are empty, so the refusal rests
    // on the headings alone and does not wait for a row to be read.
    narrow.rdmast = impTable("RDMAST", {"AGENT", "NAME1", "address"});
    const jet::MemorySource bad = narrow.source();
    try {
        // The error leaves inTransaction with its own type and text, so a caller can show the user
        // which table and column are at fault.
        dao::inTransaction(files.ws, [&] { ImportFamilies(bad, files); });
        ADD_FAILURE() << "a table without its name column was read";
    } catch (const jet::SourceError& e) {
        EXPECT_EQ(std::string(e.what()), "Table RDMAST has no column name");
    }
    EXPECT_EQ(count(gdbAgent, "SELECT Count(*) FROM FAMILY"), 1);
}

// Fixture for the branch step, whose rows go to BranchMaster in the common file. Each run() is a
// transaction of its own, so a second call in a test works on what the first one committed.
class ImpBranches : public ImpTest {
protected:
    ImportReport run(const jet::Source& src)
    {
        ImportReport r;
        dao::inTransaction(files.ws, [&] { r = ImportBranches(src, files); });
        return r;
    }
    std::string branch(const std::string& where, const char* column)
    {
        // The condition goes into the SQL as it stands, so a branch name quoted in it must not
        // hold an apostrophe.
        return text(gdbCommon, std::string("SELECT ") + column + " FROM BranchMaster WHERE " + where);
    }
    ImpSourceLayout layout;
};

TEST_F(ImpBranches, EachNameOnceAfterTheLargestNumber)
{
    // Emptied first so that 41 is the largest number and the new branches must start at 42.
    gdbCommon.execute("DELETE FROM BranchMaster");
    addBranch(41, "Kalbadevi");
    impRow(layout.customer, {{"POSTOFFICE", "KALBADEVI"}});  // there already, in other letters
    impRow(layout.customer, {{"POSTOFFICE", "Girgaon"}});
    impRow(layout.mis, {{"POSTOFFICE", "GIRGAON"}});
    impRow(layout.nsckvp, {{"POSTOFFICE", "girgaon"}});
    impRow(layout.nsckvp, {{"POSTOFFICE", "Dadar"}});
    impRow(layout.td, {{"POSTOFFICE", std::nullopt}});  // names no branch
    impRow(layout.td, {{"POSTOFFICE", "  "}});
    impRow(layout.td, {{"POSTOFFICE", "Colaba"}});
    const ImportReport r = run(layout.source());
    // Eight rows give three branches: Kalbadevi is known, Girgaon is named three times in
    // different letters and counts once, and the Null and the blank name count for nothing. With
    // Kalbadevi that makes the four rows below.
    EXPECT_EQ(r.imported, 3);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster"), 4);
    EXPECT_EQ(branch("Brnc_Sno = 42", "Brnc_Name"), "Girgaon");  // as its first mention writes it
    EXPECT_EQ(branch("Brnc_Sno = 43", "Brnc_Name"), "Dadar");
    EXPECT_EQ(branch("Brnc_Sno = 44", "Brnc_Name"), "Colaba");
    EXPECT_EQ(branch("Brnc_Sno = 42", "Brnc_NameD"), "Girgaon");
    EXPECT_EQ(branch("Brnc_Sno = 42", "BR_TYPE"), "0");
    EXPECT_EQ(branch("Brnc_Sno = 42", "BR_BranchOf"), "   R");
    EXPECT_EQ(branch("Brnc_Sno = 42", "Brnc_City"), "-1");
    EXPECT_EQ(branch("Brnc_Sno = 42", "Cnt_TitleCode"), "-1");

    // A second run adds no branch.
    EXPECT_EQ(run(layout.source()).imported, 0);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster"), 4);
}

TEST_F(ImpBranches, LongNamesKeptWhereTheyFit)
{
    // The two lengths lie on either side of the 50 characters Brnc_Name keeps, and both are over
    // the 45 of Brnc_NameD.
    const std::string n48 = "Mumbai General Post Office Counter Number Twelve";  // 48 characters
    const std::string n55 = "Mumbai General Post Office Savings Bank Counter Sixteen";  // 55
    ASSERT_EQ(n48.size(), 48u);
    ASSERT_EQ(n55.size(), 55u);
    impRow(layout.customer, {{"POSTOFFICE", n48}});
    impRow(layout.mis, {{"POSTOFFICE", n55}});
    impRow(layout.td, {{"POSTOFFICE", n55}});
    const ImportReport r = run(layout.source());
    EXPECT_EQ(r.imported, 2);
    // The 48 characters are whole in Brnc_Name and cut only in Brnc_NameD, and that cut brings no
    // note.
    EXPECT_EQ(branch("Brnc_Name = '" + n48 + "'", "Brnc_NameD"), n48.substr(0, 45));
    // Found by its short name because the full 55 characters are stored in neither column. The
    // first 45 characters of the two names differ, so only one row fits.
    EXPECT_EQ(branch("Brnc_NameD = '" + n55.substr(0, 45) + "'", "Brnc_Name"), n55.substr(0, 50));
    // One note though MIS and TD both name this branch: the second mention is matched to the
    // branch already made and is not reported again.
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0], "branch name " + n55 + " cut to 50 characters (MIS row 1)");
    EXPECT_TRUE(import::findBranch(files, n55));  // the accounts find it as it was stored
}

TEST_F(ImpBranches, EmptyTablesAddNothing)
{
    // The starting branches are left in place here, so the count is compared with itself and not
    // with a fixed number.
    const long before = count(gdbCommon, "SELECT Count(*) FROM BranchMaster");
    EXPECT_EQ(run(layout.source()).imported, 0);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM BranchMaster"), before);
}

}  // namespace
}  // namespace kd::upkeep::testing
