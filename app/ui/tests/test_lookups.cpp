// Name look-ups, report header and individual fields, client upkeep, date
// validity and the open-view list.

#include "data_fixture.h"

#include <ui/clientupkeep.h>
#include <ui/datevalid.h>
#include <ui/getname.h>
#include <ui/liclib.h>
#include <ui/rptfields.h>
#include <ui/uiglobals.h>

#include <kd/data/agency_paths.h>
#include <kd/data/scheme_tables.h>

#include <widgets/messages.h>

namespace kd::ui {
namespace {

using kd::widgets::ScriptedAnswers;

class LookupTest : public kd::test::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        kd::data::modLic_Conv::CreateTblBH_Holder(gdbPos);
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 6 AND HELP_Code IN (2, 3)");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc) VALUES (6, 2, 'Wife'), (6, 3, 'Son')");
    }
    static void addHolder(int account, int scheme, const dao::Variant& name, int rel, const dao::Variant& name2,
                          int rel2) {
        gdbPos.execute(
            "INSERT INTO BH_Holder (Schm_Idno, Scheme, BH_Srno, BH_Name, BH_Relation, BH_Name_1, BH_Relation_1) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            dao::opt::None, {account, scheme, account * 10 + scheme, name, rel, name2, rel2});
    }
};

TEST_F(LookupTest, JointHolderLines) {
    addHolder(7, 1, "Asha", 2, dao::Null, 0);
    addHolder(8, 1, "Ravi", 99, "Anil", 3);
    struct Case {
        int account;
        bool second, relation;
        std::string want;
    };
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

TEST_F(LookupTest, IndividualNames) {
    addIndividual(5, "Ravi Mehta", 0, 0, "Pune");
    const std::string blanks(30, ' ');
    EXPECT_EQ(GetName::GetIndvName(5), "Ravi Mehta");
    EXPECT_EQ(GetName::GetIndvName(0), blanks);
    EXPECT_EQ(GetName::GetIndvName(6), blanks);
    EXPECT_EQ(GetName::GetIndvNmPst(5), "Ravi Mehta Pune");
    EXPECT_EQ(GetName::GetIndvNmPst(-1), blanks);
    dao::Recordset rs = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    rs.setIndex("O_INDV_SNO");
    EXPECT_EQ(GetName::GetIndvName(5, true, &rs), "Ravi Mehta");
    EXPECT_EQ(GetName::GetIndvName(6, true, &rs), blanks);
    EXPECT_TRUE(rs.isOpen());
    rs.close();
}

TEST_F(LookupTest, MissingBranchIsRepairedOnce) {
    EXPECT_EQ(GetName::GetBranchName(0), "");
    const long before = count(gdbCommon, "BranchMaster");
    EXPECT_EQ(GetName::GetBranchName(37), "Unknown Branch37");
    EXPECT_EQ(count(gdbCommon, "BranchMaster"), before + 1);
    EXPECT_EQ(GetName::GetBranchName(37), "Unknown Branch37");
    EXPECT_EQ(count(gdbCommon, "BranchMaster"), before + 1);
    dao::Recordset q = gdbCommon.openRecordset("SELECT * FROM BranchMaster WHERE Brnc_Sno = 37",
                                               dao::RecordsetType::Snapshot);
    EXPECT_EQ(q.value("BR_BranchOf").toString(), "R");
    EXPECT_EQ(q.value("Brnc_City").toLong(), -1);
    EXPECT_EQ(q.value("Brnc_NameD").toString(), "Unknown Branch37");
    q.close();
}

TEST_F(LookupTest, CommonReportFields) {
    gsAgntName = "R. K. Agency";
    gsAgntAdd1 = "12 Main Rd";
    gsAgntAdd2 = "";
    gsAgntAdd3 = "Pune";
    gsAgntAdd4 = "411001";
    gsAgntPhnO = "2345";
    gsAgntPhnR = "";
    gsAgntMobil = " 0 ";
    gsAgntPagNo = "";
    gsAgntEMail = "";
    gsAgntFaxNo = "777";
    gsAgntBrncLccd = "PN01";
    gbGroupMode = gbGroupModeB = false;
    struct Case {
        std::string field, want;
        bool answered;
    };
    for (const Case& c : {
             Case{"AGENTNAME", "R. K. Agency", true},
             Case{"agentadd", "12 Main Rd  Pune 411001", true},
             Case{"AGNTPHNO", "2345(O)", true},
             Case{"AGNTPHNR", "(R)", true},
             Case{"AGNTMOBIL", "", true},  // "0" counts as none here...
             Case{"AGNTMOBIL_PAGNO_EMAIL_FAXNO", ".Mob:0 Fax:777", true},  // ...but not in the contact line
             Case{"AGENTSIGN", "(Authorized Signature)", true},
             Case{"BRNCNO", "PN01", true},
             Case{"AGNTCODE", "", false},
             Case{"SOMETHING", "", false},
         }) {
        dao::Variant v = "stale";
        EXPECT_EQ(modComnNscL::GetCommonRptField(c.field, v), c.answered) << c.field;
        EXPECT_EQ(v.toString(), c.want) << c.field;
    }
    gsAgntPhnR = "9876";
    gbGroupModeB = true;
    gsAgntMobil = gsAgntFaxNo = "";
    dao::Variant v;
    modComnNscL::GetCommonRptField("AGNTPHNO", v);
    EXPECT_EQ(v.toString(), "2345(O) 9876(R)");
    modComnNscL::GetCommonRptField("AGENTSIGN", v);
    EXPECT_EQ(v.toString(), "(R. K. Agency)");
    modComnNscL::GetCommonRptField("AGNTMOBIL_PAGNO_EMAIL_FAXNO", v);
    EXPECT_EQ(v.toString(), "");
    EXPECT_TRUE(modComnNscL::GetCommonRptField("brundate", v));
    EXPECT_TRUE(v.isDate());
    gbGroupModeB = false;
}

TEST_F(LookupTest, IndividualReportFields) {
    gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 12 AND HELP_Code = 4");
    gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc) VALUES (12, 4, 'Kothrud')");
    gdbAgent.execute(
        "INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_DobAc, Indv_Mobil, Indv_PhnO, Indv_PhnR, City_Locat, "
        "Indv_Add1) VALUES (9, 'X', ?, ' 98 ', NULL, '  ', 4, ' Lane 3 ')",
        dao::opt::None, {dao::Date()});
    dao::Recordset rs = gdbAgent.openRecordset("SELECT * FROM INDIVIDUAL WHERE Indv_Sno = 9",
                                               dao::RecordsetType::Snapshot);
    struct Case {
        std::string field, want;
    };
    for (const Case& c : {Case{"INDVDOBAC", "30/12/99"}, Case{"INDVMOBIL", "98"}, Case{"INDVMOBILE", "98(R)"},
                          Case{"INDVPHONEO", ""}, Case{"INDVPHONER", ""}, Case{"BINDVLOCAL", "Kothrud"},
                          Case{"indvaddress1", "Lane 3"}}) {
        dao::Variant v;
        EXPECT_TRUE(GetIndvFldValue(c.field, v, rs)) << c.field;
        EXPECT_EQ(v.toString(), c.want) << c.field;
    }
    dao::Variant v = "x";
    EXPECT_FALSE(GetIndvFldValue("AGENTNAME", v, rs));
    EXPECT_EQ(v.toString(), "");
    rs.close();
}

// ---- client upkeep -------------------------------------------------------------

class UpkeepTest : public kd::test::DataFixture {
protected:
    static std::int32_t members(int family) {
        dao::Recordset q = gdbAgent.openRecordset("SELECT Fmly_INum FROM FAMILY WHERE Fmly_Sno = ?",
                                                  dao::RecordsetType::Snapshot, dao::opt::None, {family});
        const std::int32_t n = q.eof() ? -99 : q.value("Fmly_INum").toLong();
        q.close();
        return n;
    }
};

TEST_F(UpkeepTest, DeletingTheOnlyMemberOffersToDeleteTheFamily) {
    addFamily(5, "Mehta", "", 1);
    addIndividual(8, "Ravi", 5);
    gdbAgent.execute("INSERT INTO INDV_OADD (Indv_Sno, Indv_Add1) VALUES (8, 'old 1'), (8, 'old 2'), (9, 'other')");
    SaveIndvPermAddress(8, "a", "", "", "", "1", "2");
    ScriptedAnswers sa;
    sa.yes();
    dao::Recordset indv = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    std::int32_t family = 0;
    gbRecordDeleted = false;
    EXPECT_TRUE(DeleteIndividual(8, family, 5, indv));
    indv.close();
    EXPECT_EQ(family, 5);
    EXPECT_TRUE(gbRecordDeleted);
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "Delete Group of Mehta");
    EXPECT_EQ(members(5), -99);  // removed on Yes
    EXPECT_EQ(count(gdbAgent, "INDIVIDUAL WHERE Indv_Sno = 8"), 0);
    EXPECT_EQ(count(gdbAgent, "INDV_OADD"), 1);
    EXPECT_EQ(count(gdbAgent, "INDV_PADD"), 0);
}

TEST_F(UpkeepTest, IndividualWithPoliciesStays) {
    addFamily(5, "Mehta", "", 2);
    addIndividual(8, "Ravi", 5);
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_TPol = 2 WHERE Indv_Sno = 8");
    ScriptedAnswers sa;
    dao::Recordset indv = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    std::int32_t family = 0;
    EXPECT_FALSE(DeleteIndividual(8, family, 5, indv));
    indv.close();
    EXPECT_EQ(sa.last().text, "Policy(s) exists under this individual");
    EXPECT_EQ(members(5), 2);
    EXPECT_EQ(count(gdbAgent, "INDIVIDUAL WHERE Indv_Sno = 8"), 1);
}

TEST_F(UpkeepTest, MissingIndividualStillLowersTheCallersFamily) {
    addFamily(5, "Mehta", "", 3);
    dao::Recordset indv = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    std::int32_t family = 5;
    EXPECT_TRUE(DeleteIndividual(42, family, 5, indv));
    indv.close();
    EXPECT_EQ(members(5), 2);
}

TEST_F(UpkeepTest, MemberCountsFollowMoves) {
    addFamily(5, "A", "", 2);
    addFamily(7, "B", "", 1);
    modComnNscL::UpdFmlyMemberCount(2, 7, 5);  // moved from 5 to 7
    EXPECT_EQ(members(7), 2);
    EXPECT_EQ(members(5), 1);
    modComnNscL::UpdFmlyMemberCount(2, 7, 7);  // saved again unchanged
    EXPECT_EQ(members(7), 2);
    modComnNscL::UpdFmlyMemberCount(1, 7, 7);
    EXPECT_EQ(members(7), 3);
    modComnNscL::UpdFmlyMemberCount(2, 0, 7);  // to no family: only the old one falls
    EXPECT_EQ(members(7), 2);
    ScriptedAnswers sa;
    sa.no();
    modComnNscL::UpdFmlyMemberCount(3, 5, 5);  // the last member gone, No: family stays at 0
    EXPECT_EQ(members(5), 0);
}

TEST_F(UpkeepTest, MemberNumberLeavesTheRecordsetAsItWas) {
    for (const char* name : {"M2", "M3", "M4"}) addIndividual(name[1] - '0', name, 5);
    addIndividual(6, "Other", 6);
    dao::Recordset indv = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    indv.setIndex("O_INDV_SNO");
    indv.seek("=", {3});
    EXPECT_EQ(modComnNscL::CountFmlyMembers(5, indv), 4);
    EXPECT_EQ(modComnNscL::CountFmlyMembers(9, indv), 1);
    EXPECT_EQ(indv.index(), "O_INDV_SNO");
    EXPECT_EQ(indv.value("Indv_Sno").toLong(), 3);
    indv.close();
}

TEST_F(UpkeepTest, PermanentAddressIsWrittenOrRemoved) {
    SaveIndvPermAddress(8, "", "", "", "", "123", "");
    EXPECT_EQ(count(gdbAgent, "INDV_PADD"), 0);
    SaveIndvPermAddress(8, " ", "", "", "", "", "");  // a blank line is an address
    EXPECT_EQ(count(gdbAgent, "INDV_PADD"), 1);
    SaveIndvPermAddress(8, "House 4", "", "", "", "55", "66");
    dao::Recordset q = gdbAgent.openRecordset("SELECT * FROM INDV_PADD", dao::RecordsetType::Snapshot);
    EXPECT_EQ(q.value("Indv_PAdd1").toString(), "House 4");
    EXPECT_EQ(q.value("Indv_PPhnR").toString(), "66");
    q.close();
    EXPECT_EQ(count(gdbAgent, "INDV_PADD"), 1);
    SaveIndvPermAddress(8, "", "", "", "", "55", "");
    EXPECT_EQ(count(gdbAgent, "INDV_PADD"), 0);
}

TEST(SexCode, OnlyMOrF) {
    ScriptedAnswers sa;
    for (const char* ok : {"M", "F", "m", "f"}) EXPECT_TRUE(modComnNscL::CheckSexCode(ok)) << ok;
    EXPECT_EQ(sa.count(), 0u);
    for (const char* bad : {"", "X", "MF"}) EXPECT_FALSE(modComnNscL::CheckSexCode(bad)) << bad;
    EXPECT_EQ(sa.count(), 3u);
    EXPECT_EQ(sa.last().text, "Should be 'M' for Male / 'F' for Female");
}

// ---- open-view list ----------------------------------------------------------------

TEST(OpenViewList, FindAddDelete) {
    LicLib::ResetViewList();
    EXPECT_EQ(LicLib::FindViewEntry(1, 2, 0), 0);
    LicLib::DeleteViewEntry(1);
    EXPECT_EQ(LicLib::gnViewListCount(), 0);

    LicLib::AddViewEntry(1, 2, "VIEWAPPT", dao::Date::fromYmd(2024, 4, 1), dao::Null, "B5", 3, 77);
    LicLib::AddViewEntry(4, 4, "A name longer than twenty characters", dao::Null, dao::Null, dao::Null, 0, 0);
    LicLib::AddViewEntry(1, 2, "VIEWAGNT", dao::Null, dao::Null, dao::Null, 0, 0);
    EXPECT_EQ(LicLib::FindViewEntry(1, 2, 0), 3);
    EXPECT_EQ(LicLib::FindViewEntry(1, 2, 2), 1);
    EXPECT_EQ(LicLib::buffer().slot4.toLong(), 77);
    EXPECT_EQ(LicLib::FindViewEntry(4, 4, 0), 2);
    EXPECT_EQ(LicLib::buffer().viewName, "A name longer than t");
    EXPECT_EQ(LicLib::FindNamedViewEntry(1, 2, "VIEWAPPT"), 1);
    EXPECT_EQ(LicLib::buffer().viewName, "VIEWAPPT            ");

    // The appointment deleted: the saved row is cleared in the entry.
    gbRecordDeleted = true;
    modComnNscL::ResetViewAfterDelete(1);
    EXPECT_FALSE(gbRecordDeleted);
    LicLib::FindViewEntry(1, 2, 1);
    EXPECT_TRUE(LicLib::buffer().slot3.isNull());
    modComnNscL::ResetViewAfterDelete(0);  // flag clear: nothing happens

    LicLib::DeleteViewEntry(2);
    EXPECT_EQ(LicLib::gnViewListCount(), 2);
    EXPECT_EQ(LicLib::FindViewEntry(1, 2, 0), 2);
    EXPECT_EQ(LicLib::FindViewEntry(4, 4, 0), 0);
    LicLib::DeleteViewEntry(5);
    EXPECT_EQ(LicLib::gnViewListCount(), 2);
    LicLib::ResetViewList();
}

// ---- dates and paths ------------------------------------------------------------------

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

TEST(AgencyPaths, SettersAndCurrentAgency) {
    gsDataFolder = "/srv/Agent/DATA";
    kd::data::ComnConvZenw::SetAgentDbPath("02");
    kd::data::ComnConvZenw::SetExportDbPath("103");
    EXPECT_EQ(gsAgentFile, "/srv/Agent/DATA/AGENT02.QDW");
    EXPECT_EQ(gsExportFile, "/srv/Agent/DATA/ExpoD103.QDW");
    gnAgntSno = 5;
    for (bool group : {false, true}) {
        gbGroupMode = group;
        EXPECT_TRUE(kd::data::ComnConvZenw::IsCurrentAgency(5));
        EXPECT_EQ(kd::data::ComnConvZenw::IsCurrentAgency(6), !group);
    }
    gbGroupMode = false;
    gsDataFolder.clear();
}

}  // namespace
}  // namespace kd::ui
