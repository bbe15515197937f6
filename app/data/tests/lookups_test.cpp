// Name look-ups, record filters,
// code-list descriptions and date validity: the helpers report classes and
// rules use without any window.

#include "lookup_fixture.h"

#include <kd/data/common_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/datevalid.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/recordfilter.h>
#include <kd/data/scheme_agency.h>
#include <kd/data/scheme_tables.h>

namespace kd::data {
namespace {

using namespace modComnNscL;

// Adds a file with the joint holders' table, and gives relation codes 2 and 3 known texts. Code 99
// is used by the tests as a relation that has no description.
class LookupTest : public kd::data::testing::LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        // The base TearDown closes this handle, so the class needs none of its own.
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        kd::data::modLic_Conv::CreateTblBH_Holder(gdbPos);
        // Rows the creation routine may have put under these codes are removed first, so that each
        // code has just the one text the tests expect.
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 6 AND HELP_Code IN (2, 3)");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc) VALUES (6, 2, 'Wife'), (6, 3, 'Son')");
    }
    // The names are Variants so that a test can store Null for a missing second holder. BH_Srno is
    // worked out as account * 10 + scheme, which keeps the rows of these tests apart: account 7
    // gets 71 in scheme 1 and 72 in scheme 2.
    static void addHolder(int account, int scheme, const dao::Variant& name, int rel, const dao::Variant& name2,
                          int rel2) {
        gdbPos.execute(
            "INSERT INTO BH_Holder (Schm_Idno, Scheme, BH_Srno, BH_Name, BH_Relation, BH_Name_1, BH_Relation_1) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            dao::opt::None, {account, scheme, account * 10 + scheme, name, rel, name2, rel2});
    }
};

// The line is built as "Joint Hldr :", then the relation and " : " if asked for, then the name. A
// relation without a description leaves its place empty but keeps the separator, which gives
// "Joint Hldr : : Ravi". Without a name the whole line is empty, prefix included.
TEST_F(LookupTest, JointHolderLines) {
    addHolder(7, 1, "Asha", 2, dao::Null, 0);
    addHolder(8, 1, "Ravi", 99, "Anil", 3);
    struct Case {
        int account;
        bool second, relation;
        std::string want;
    };
    // The first case is repeated at the end, after an account without any row, to show that an
    // earlier look-up does not change a later answer.
    for (const Case& c : {
             Case{7, false, false, "Joint Hldr :Asha"},
             Case{7, false, true, "Joint Hldr :Wife : Asha"},
             Case{7, true, true, ""},  // no second holder: " : " is dropped
             Case{7, true, false, ""},
             Case{8, false, true, "Joint Hldr : : Ravi"},  // relation not in the list
             Case{8, true, true, "Joint Hldr :Son : Anil"},
             Case{9, false, true, ""},  // no row at all
             Case{7, false, false, "Joint Hldr :Asha"},
         })
        EXPECT_EQ(GetName::GetJointHolderName(1, c.account, c.second, c.relation), c.want)
            << c.account << c.second << c.relation;
    EXPECT_EQ(GetName::GetJointHolderName(2, 7, false, false), "");  // other scheme
}

// Expects from JointHolderNames the same lines as GetJointHolderName gives for the same rows, and
// adds two situations: a second row for one account and the same account number in another scheme.
TEST_F(LookupTest, JointHolderLinesReadAtOnceAreTheSameLines) {
    addHolder(7, 1, "Asha", 2, dao::Null, 0);
    addHolder(8, 1, "Ravi", 99, "Anil", 3);
    addHolder(7, 2, "Other scheme", 2, "Other second", 3);
    // A second row for account 8 comes later: the first one counts.
    gdbPos.execute("INSERT INTO BH_Holder (Schm_Idno, Scheme, BH_Srno, BH_Name, BH_Relation) VALUES (8, 1, 900, 'Late', 2)");
    // Both objects are made after the last insert, so they can see all the rows. Scheme and
    // relation flag are fixed here, while account and holder are chosen in each call to name().
    const GetName::JointHolderNames withRelation(1, true), plain(1, false);
    struct Case {
        const GetName::JointHolderNames& names;
        int account;
        bool second;
        std::string want;
    };
    for (const Case& c : {
             Case{plain, 7, false, "Joint Hldr :Asha"},
             Case{withRelation, 7, false, "Joint Hldr :Wife : Asha"},
             Case{withRelation, 7, true, ""},
             Case{plain, 7, true, ""},
             Case{withRelation, 8, false, "Joint Hldr : : Ravi"},
             Case{withRelation, 8, true, "Joint Hldr :Son : Anil"},
             Case{plain, 8, true, "Joint Hldr :Anil"},
             Case{withRelation, 9, false, ""},
         })
        EXPECT_EQ(c.names.name(c.account, c.second), c.want) << c.account << c.second;
    // Account 7 has no second holder in scheme 1 but has one in scheme 2, so this answer can only
    // come from the scheme 2 row.
    EXPECT_EQ(GetName::JointHolderNames(2, false).name(7, true), "Joint Hldr :Other second");
}

// GetIndvName and GetIndvNmPst answer a code that is zero, negative or not in the table with
// thirty blanks, not with an empty string. Callers that test for a missing client must allow for
// that.
TEST_F(LookupTest, IndividualNames) {
    addIndividual(5, "Ravi Mehta", 0, 0, "Pune");
    const std::string blanks(30, ' ');
    EXPECT_EQ(GetName::GetIndvName(5), "Ravi Mehta");
    EXPECT_EQ(GetName::GetIndvName(0), blanks);
    EXPECT_EQ(GetName::GetIndvName(6), blanks);
    EXPECT_EQ(GetName::GetIndvNmPst(5), "Ravi Mehta Pune");
    EXPECT_EQ(GetName::GetIndvNmPst(-1), blanks);
    // Here the look-up runs on a recordset of the caller's, opened as a table and with its index
    // chosen beforehand. It stays open after a hit and after a miss, so closing it remains the
    // caller's task.
    dao::Recordset rs = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    rs.setIndex("O_INDV_SNO");
    EXPECT_EQ(GetName::GetIndvName(5, true, &rs), "Ravi Mehta");
    EXPECT_EQ(GetName::GetIndvName(6, true, &rs), blanks);
    EXPECT_TRUE(rs.isOpen());
    rs.close();
}

// A page's names read at once are GetIndvName's, each in its code's place.
TEST_F(LookupTest, IndividualNamesReadAtOnceAreEachInItsPlace) {
    addIndividual(5, "Ravi Mehta");
    addIndividual(7, "Meena Shah");
    addIndividual(550, "Late Client");
    const std::string blanks(30, ' ');
    // The answer has one entry for each code asked, in the order asked. The repeated 5 is answered
    // twice, and 0, 6 and -1 keep their places as blanks, so a caller can pair codes and names by
    // position.
    EXPECT_EQ(GetName::GetIndvNames({7, 5, 0, 6, 5, -1}),
              (std::vector<std::string>{"Meena Shah", "Ravi Mehta", blanks, blanks, "Ravi Mehta", blanks}));
    EXPECT_TRUE(GetName::GetIndvNames({}).empty());
    // More codes than one statement's marks take: the later ones are read too.
    std::vector<std::int32_t> many;
    // Codes run from 1 while positions run from 0, so code 5 is found at names[4], code 550 at
    // names[549] and the missing code 600 at names[599].
    for (int i = 1; i <= 600; ++i) many.push_back(i);
    const std::vector<std::string> names = GetName::GetIndvNames(many);
    // A shorter answer has to stop the test here, since the lines below index up to 599.
    ASSERT_EQ(names.size(), 600u);
    EXPECT_EQ(names[4], "Ravi Mehta");
    EXPECT_EQ(names[549], "Late Client");
    EXPECT_EQ(names[599], blanks);
}

// FindIndvNmPst differs from GetIndvNmPst on a miss: it returns an empty string where the other
// returns thirty blanks. The two cannot be swapped without changing what a list shows.
TEST_F(LookupTest, ListNameOfAMissingClientIsBlank) {
    addIndividual(5, "Ravi Mehta", 0, 0, "Pune");
    EXPECT_EQ(GetName::FindIndvNmPst(5), "Ravi Mehta Pune");
    EXPECT_EQ(GetName::FindIndvNmPst(6), "");
    EXPECT_EQ(GetName::FindIndvNmPst(0), "");
}

// Asking for the name of a branch that has no row adds that row to BranchMaster, so this look-up
// can write to the common file. The second call finds the row added by the first, and the count
// rises by one only. Branch 0 is answered with an empty name.
TEST_F(LookupTest, MissingBranchIsRepairedOnce) {
    EXPECT_EQ(GetName::GetBranchName(0), "");
    const long before = count(gdbCommon, "BranchMaster");
    EXPECT_EQ(GetName::GetBranchName(37), "Unknown Branch37");
    EXPECT_EQ(count(gdbCommon, "BranchMaster"), before + 1);
    EXPECT_EQ(GetName::GetBranchName(37), "Unknown Branch37");
    EXPECT_EQ(count(gdbCommon, "BranchMaster"), before + 1);
    // The added row must be complete enough for other readers: it carries "R" in BR_BranchOf, -1
    // as its city and the made-up name in Brnc_NameD as well.
    dao::Recordset q = gdbCommon.openRecordset("SELECT * FROM BranchMaster WHERE Brnc_Sno = 37",
                                               dao::RecordsetType::Snapshot);
    EXPECT_EQ(q.value("BR_BranchOf").toString(), "R");
    EXPECT_EQ(q.value("Brnc_City").toLong(), -1);
    EXPECT_EQ(q.value("Brnc_NameD").toString(), "Unknown Branch37");
    q.close();
}

// In a query over another file the name is read, never added.
TEST_F(LookupTest, BranchNameInAQueryIsReadAndNeverAdded) {
    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (37, 'Mall Road')");
    gdbAgent.execute("CREATE TABLE Moves (Id LONG, Brnc LONG)");
    // One move for each situation: a branch with a row, one without, and the two numbers, zero and
    // negative, that stand for no branch name at all.
    for (const auto& [id, branch] : std::vector<std::pair<int, int>>{{1, 37}, {2, 41}, {3, 0}, {4, -2}})
        gdbAgent.execute("INSERT INTO Moves VALUES (?, ?)", dao::opt::FailOnError, {id, branch});
    const long before = count(gdbCommon, "BranchMaster");
    // BranchNameSql returns an expression for the field list, here over a column of the agency
    // file, although BranchMaster is in the common file. For branch 41 the query itself puts
    // together "Unknown Branch41", and the unchanged row count below shows that nothing was
    // stored.
    dao::Recordset q = gdbAgent.openRecordset(
        "SELECT " + GetName::BranchNameSql("m.Brnc", "b") + " AS Name FROM Moves AS m ORDER BY m.Id",
        dao::RecordsetType::Snapshot);
    std::vector<std::string> names;
    for (; !q.eof(); q.moveNext()) names.push_back(q.value("Name").toString());
    q.close();
    EXPECT_EQ(names, (std::vector<std::string>{"Mall Road", "Unknown Branch41", "", ""}));
    EXPECT_EQ(count(gdbCommon, "BranchMaster"), before);
}

// ---- record filters and code lists -----------------------------------------------

class CodeListTest : public kd::data::testing::LookupFixture {
protected:
    // Makes sure that the common file has a row of type 7, which HelpTypeFilterNarrowsToOneList
    // needs to meet. The type 8 rows it also needs come from the file's creation.
    void SetUp() override {
        LookupFixture::SetUp();
        gdbCommon.execute(
            "INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc, Help_Short) VALUES (7, 90, 'Professor', 'Prof')");
    }
};

// Runs the agency filters by number over one AGENT table. The two globals decide much of the
// result: gnDataAgntSno names the group whose agencies may be offered, and gnSelAgntSno the agency
// being opened.
TEST_F(CodeListTest, RecordFilterTable) {
    // AGENT: 1 and 2 built in; 3 a group; 4 an agency of group 3; 5 of another group; 6 on its own.
    {
        dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table);
        // The second argument is the agency's group. Agencies 4 and 7 belong to group 3, so they
        // differ only in that 7 is the selected one.
        auto add = [&](int sno, int agrp) {
            ComnConvZenw::AddAgentRow(rs, sno, "A" + std::to_string(sno), agrp, dao::Currency::fromWhole(1), 1);
        };
        add(3, 2);
        add(4, 3);
        add(5, 8);
        add(6, 2);
        add(7, 3);
        rs.close();
    }
    gnDataAgntSno = 3;
    gnSelAgntSno = 7;
    // Returns the numbers of the agencies that the filter lets through, in rising order, so that
    // whole lists can be compared.
    auto offered = [](std::int32_t id) {
        std::vector<int> out;
        dao::Recordset rs = gdbCommon.openRecordset("SELECT * FROM AGENT ORDER BY Agnt_Sno", dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            if (modLicGetDF::RecordFilter(id, rs)) out.push_back(rs.value("Agnt_Sno").toLong());
        rs.close();
        return out;
    };
    // Filter 500 hides agency 2 only, and 502 hides both built-in ones. Filter 501 starts from
    // group 3, which is 4 and 7, and drops the selected 7. Number 0 hides nothing, and the unknown
    // number 999 acts the same way.
    EXPECT_EQ(offered(500), (std::vector<int>{1, 3, 4, 5, 6, 7}));
    EXPECT_EQ(offered(501), (std::vector<int>{4}));  // 7 is being opened, 5 is of another group
    EXPECT_EQ(offered(502), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(offered(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(offered(999), offered(0));
}

// A reader that fetches only the fields a filter names still filters: each
// filter reads no other field, and hides the same rows as over every column.
TEST_F(CodeListTest, EachRecordFilterReadsOnlyTheFieldsItNames) {
    dao::Database db = ws().createDatabase(root + "/data/fields.QDW");
    db.execute("CREATE TABLE T (User_Code INTEGER, Agnt_Sno INTEGER, Agnt_Agrp INTEGER, Fmly_SNo INTEGER, "
               "Indv_Sno INTEGER, Brnc_Sno INTEGER, IsExtra BIT, Other TEXT(5))");
    // Both rows have group 3, so when AgentChange offers just one of them, the group alone cannot
    // have decided it: Agnt_Sno must count too.
    db.execute("INSERT INTO T VALUES (1, 2, 3, 1, 1, 1, 0, 'a'), (2, 4, 3, 2, 2, 2, 1, 'b')");
    gnDataAgntSno = 3;
    gnSelAgntSno = 7;
    // The expected count is out of two rows. SchemeAccount offers both because the fixture leaves
    // group mode off, and None has no fields and hides nothing.
    const struct {
        std::int32_t id;
        std::vector<std::string> fields;
        int offered;
    } cases[] = {{ListFilterId::Users, {"User_Code"}, 1},   {ListFilterId::AgentAdd, {"Agnt_Sno"}, 1},
                 {ListFilterId::AgentChange, {"Agnt_Sno", "Agnt_Agrp"}, 1},
                 {ListFilterId::AgentOther, {"Agnt_Sno"}, 1}, {ListFilterId::Family, {"Fmly_SNo"}, 1},
                 {ListFilterId::Individual, {"Indv_Sno"}, 1}, {ListFilterId::Branch, {"Brnc_Sno"}, 1},
                 {ListFilterId::ExtraCommission, {"IsExtra"}, 1}, {ListFilterId::SchemeAccount, {"Agnt_Sno"}, 2},
                 {ListFilterId::None, {}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(modLicGetDF::RecordFilterFields(c.id), c.fields);
        // Other is selected in each case so that the statement stays valid for a filter that names
        // no fields. The recordset holds nothing else beyond the named fields, so a filter reading
        // a further one would not find it.
        std::string sql = "SELECT Other";
        for (const auto& f : c.fields) sql += ", " + f;
        dao::Recordset rs = db.openRecordset(sql + " FROM T", dao::RecordsetType::Snapshot);
        int n = 0;
        for (; !rs.eof(); rs.moveNext()) n += modLicGetDF::RecordFilter(c.id, rs);
        EXPECT_EQ(n, c.offered);
        rs.close();
    }
}

TEST_F(CodeListTest, SchemeAccountFilterDependsOnGroupMode) {
    dao::Database db = ws().createDatabase(root + "/data/acc.QDW");
    db.execute("CREATE TABLE RD_MAIN (RD_IDNO INTEGER, Agnt_Sno INTEGER)");
    db.execute("INSERT INTO RD_MAIN VALUES (1, 3), (2, 4)");
    // Within this test the name hides the fixture's count(): it counts the rows that filter 600
    // lets through, not the rows of the table.
    auto count = [&] {
        int n = 0;
        dao::Recordset rs = db.openRecordset("SELECT * FROM RD_MAIN", dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) n += modLicGetDF::RecordFilter(600, rs);
        rs.close();
        return n;
    };
    // With gbGroupModeB off the rows of agents 3 and 4 both pass. Once it is on, one of the two
    // remains. gbGroupMode stays false throughout, so the change comes from gbGroupModeB alone.
    gnAgntSno = 3;
    EXPECT_EQ(count(), 2);
    gbGroupModeB = true;
    EXPECT_EQ(count(), 1);
    gbGroupModeB = false;
    // The fixture closes only its three global handles, so the test closes this one itself.
    db.close();
}

TEST_F(CodeListTest, HelpTypeFilterNarrowsToOneList) {
    struct Case {
        std::int32_t list;
        bool type7, type8;
    };
    dao::Recordset rs = gdbCommon.openRecordset("SELECT * FROM GENE_HELP WHERE Help_Type IN (7, 8) ORDER BY Help_Type",
                                                dao::RecordsetType::Snapshot);
    // A list number is 200 plus the help type it narrows to: 207 keeps type 7 and 208 keeps type
    // 8. Plain 200 lets both through, and so does 222.
    for (const Case& c : {Case{207, true, false}, Case{208, false, true}, Case{200, true, true}, Case{222, true, true}}) {
        bool seen7 = false, seen8 = false;
        // One recordset serves all the cases, so each pass has to go back to the first row.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (!modLicGetDF::HelpTypeFilter(c.list, rs)) continue;
            (rs.value("Help_Type").toLong() == 7 ? seen7 : seen8) = true;
        }
        EXPECT_EQ(seen7, c.type7) << c.list;
        EXPECT_EQ(seen8, c.type8) << c.list;
    }
    rs.close();
}

// ---- code-list descriptions --------------------------------------------------

TEST_F(CodeListTest, CodeListDescriptions) {
    gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 11 AND HELP_Code IN (0, 2)");
    // Code 0 is given a full row on purpose, to show that the functions treat it specially even
    // when it exists. Code 2 has Null in its Hindi and short texts.
    gdbCommon.execute(
        "INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc, Help_DescH, Help_Short) VALUES "
        "(11, 0, 'Nowhere', 'Kahin Nahin', 'NW'), (11, 2, 'Mumbai', NULL, NULL)");
    dao::Recordset help = gdbCommon.openRecordset("GENE_HELP", dao::RecordsetType::Table);
    help.setIndex("O_GHLP_DESC");
    // The third argument is a width. It cuts "Mumbai" to "Mumb" at 4 but does not pad it at 20. A
    // missing code and code 0 give that many blanks, while a Null text of an existing code gives
    // an empty string.
    EXPECT_EQ(GetHelpDescOnRs(11, 2, 4, help, false), "Mumb");
    EXPECT_EQ(GetHelpDescOnRs(11, 2, 20, help, false), "Mumbai");
    EXPECT_EQ(GetHelpDescOnRs(11, 0, 5, help, false), "     ");  // code 0: blanks even though it exists
    EXPECT_EQ(GetHelpDescOnRs(11, 3000, 5, help, false), "     ");
    EXPECT_EQ(GetHelpDescOnRs(11, 2, 5, help, true), "");  // Null Hindi text
    // The look-ups must leave the caller's index as it was, since the caller may go on using the
    // recordset.
    EXPECT_EQ(help.index(), "O_GHLP_DESC");
    help.close();

    // For code 0 the plain description is empty although 'Nowhere' is stored, but the Hindi one is
    // returned. The short text of code 0 is withheld in the same way, although 'NW' is stored.
    EXPECT_EQ(GetHelpDesc(11, 0, false), "");
    EXPECT_EQ(GetHelpDesc(11, 0, true), "Kahin Nahin");
    EXPECT_EQ(GetHelpDesc(11, 2, false), "Mumbai");
    EXPECT_EQ(GetHelpShort(11, 0, false), "");
    EXPECT_EQ(GetHelpShort(11, 2, false), "");  // Null short text
    // City descriptions are the type 11 list: code 2 finds the row inserted above.
    EXPECT_EQ(GetCityDesc(2), "Mumbai");
    EXPECT_EQ(GetCityDesc(3000), "");
    EXPECT_EQ(GeneHelpTypeCaption(7), "Title");
    EXPECT_EQ(GeneHelpTypeCaption(18), "");

    // Scheme descriptions come from type 21. Only code 2 is set here, while 5 and 6 are answered
    // without this test adding rows for them, and 7 has no description.
    gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 21 AND HELP_Code = 2");
    gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc) VALUES (21, 2, 'NSC')");
    EXPECT_EQ(GetName::GetSchemeDesc(2), "NSC");
    EXPECT_EQ(GetName::GetSchemeDesc(5), "RD");
    EXPECT_EQ(GetName::GetSchemeDesc(6), "PPF");
    EXPECT_EQ(GetName::GetSchemeDesc(7), "");
}

// ---- dates ---------------------------------------------------------------------------

TEST(DateValidity, Bounds) {
    struct Case {
        dao::Variant value;
        bool invalid;
    };
    for (const Case& c : {Case{dao::Null, true}, Case{"", true}, Case{"abc", true}, Case{dao::Date(), true},
                          Case{dao::Date::fromYmd(1899, 12, 31), true}, Case{dao::Date::fromYmd(1900, 1, 1), false},
                          Case{"01/01/1900", false}, Case{dao::Date::fromYmd(2199, 12, 30), false},
                          Case{dao::Date::fromYmd(2199, 12, 31), true}, Case{42, true}})
        EXPECT_EQ(ComnConvZenw::IsInvalidDate(c.value), c.invalid) << c.value.toString();
    EXPECT_EQ(ComnConvZenw::GetBaseDate().serialValue(), 1.0);
}

}  // namespace
}  // namespace kd::data
