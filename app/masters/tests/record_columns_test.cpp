// The master records' columns as their row maps declare them: Null columns of
// old rows, the packed and worked-out columns, and the row values a form's
// binder is handed.

#include "fixture.h"

#include <masters/agency_record.h>
#include <masters/agent_master.h>
#include <masters/branch.h>

using namespace kd;
using namespace kd::masters;
using kd::masters::testing::MastersTest;

TEST_F(MastersTest, BranchRowOfNullsReadsAsAnEmptyEntryAndWritesCodesBack)
{
    // Only the number and the name are given, so the other columns read below come from a row that
    // never had a value for them.
    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (901, 'Bare Office')");
    clsNBrnUpdt u;
    u.init(gdbCommon);
    clsNBrnData d;
    // Values from an earlier record are put in first. Reading the row must replace them, or the
    // old city and flags would appear under the new branch.
    d.nCity = 12;
    d.bKVP = true;
    d.nBRType = 3;
    d.sPAdd1 = "left over";
    // Despite its name, Store reads here: it fills d from row 901. Update, further down, writes d
    // back.
    u.Store(d, 2, 901);
    EXPECT_EQ(d.nBrncSno, 901);
    EXPECT_EQ(d.sBrncName, "Bare Office");
    EXPECT_EQ(d.sPAdd1, "");
    // A code that is Null reads as -1, "none chosen", whereas the branch type falls back to 0.
    EXPECT_EQ(d.nCity, -1);
    EXPECT_EQ(d.nState, -1);
    EXPECT_EQ(d.nCntTitleCode, -1);
    EXPECT_EQ(d.nBrHTitleCode, -1);
    EXPECT_FALSE(d.bKVP || d.bNSC || d.bPPF || d.bRD);
    EXPECT_EQ(d.nBRType, 0);

    u.Update(d, 2);
    const std::vector<dao::Variant> key{dao::Variant(std::int16_t{901})};
    // "None chosen" is stored as -1, not as Null; the letters keep their places.
    EXPECT_EQ(value(gdbCommon, "SELECT Brnc_City FROM BranchMaster WHERE Brnc_Sno = ?", key).toLong(), -1);
    EXPECT_EQ(value(gdbCommon, "SELECT BRH_TitleCode FROM BranchMaster WHERE Brnc_Sno = ?", key).toLong(), -1);
    // The four scheme flags share one text column with a fixed place for each, so no flags is four
    // spaces and not an empty string.
    EXPECT_EQ(value(gdbCommon, "SELECT BR_BranchOf FROM BranchMaster WHERE Brnc_Sno = ?", key).toString(), "    ");
    EXPECT_EQ(value(gdbCommon, "SELECT BR_TYPE FROM BranchMaster WHERE Brnc_Sno = ?", key).toLong(), 0);
    EXPECT_EQ(value(gdbCommon, "SELECT Brnc_Add1 FROM BranchMaster WHERE Brnc_Sno = ?", key).toString(), "");
}

TEST_F(MastersTest, BranchRecordThroughRowValues)
{
    clsNBrnData d;
    d.init();
    d.nBrncSno = 14;
    d.sBrncName = "Lajpat Nagar PO";
    d.sContactPerson = "Suresh Chandra Prakash";
    // Two of the four flags are set, so the packed text must have letters in the second and fourth
    // places and spaces in the others.
    d.bPPF = d.bRD = true;
    d.nCity = 5;
    d.nBRType = 2;
    const dao::RowValues values = clsNBrnData::rowMap().toValues(d);
    EXPECT_EQ(values.at("br_branchof").toString(), " P R");
    EXPECT_EQ(values.at("CNT_Title").toString(), "Suresh Cha");  // the column's ten characters
    // The state was never set after init(), so it goes out as -1.
    EXPECT_EQ(values.at("Brnc_State").toInt(), -1);
    EXPECT_EQ(values.at("Brnc_Sno").toInt(), 14);

    clsNBrnData back;
    back.init();
    clsNBrnData::rowMap().fromValues(values, back);
    EXPECT_EQ(back.nBrncSno, 14);
    EXPECT_EQ(back.sBrncName, "Lajpat Nagar PO");
    // The cut to ten characters was made on the way out, so the full name does not come back from
    // a round trip.
    EXPECT_EQ(back.sContactPerson, "Suresh Cha");
    EXPECT_TRUE(back.bPPF && back.bRD);
    EXPECT_FALSE(back.bNSC || back.bKVP);
    EXPECT_EQ(back.nCity, 5);
    EXPECT_EQ(back.nState, -1);
    EXPECT_EQ(back.nBRType, 2);
}

TEST_F(MastersTest, AgencyColumnsWorkedOutFromTheRecord)
{
    const dao::RowMap<AgencyRecord>& map = agencyRowMap();
    // The day given is 15 March 2027, and Fin_YearC below comes out as 31 March 2027, the end of
    // the financial year that day falls in.
    AgencyRecord r = newAgencyRecord(dao::Date::fromYmd(2027, 3, 15));
    r.agntSno = 7;
    r.name = "  Ravi Kumar ";
    r.dob = dao::Date::fromYmd(1850, 1, 1);  // outside the row's range
    const dao::RowValues out = map.toValues(r);
    EXPECT_EQ(out.at("Agnt_Name").toString(), "Ravi Kumar");
    EXPECT_EQ(out.at("Fin_YearC").toDate(), dao::Date::fromYmd(2027, 3, 31));
    EXPECT_TRUE(out.at("Agnt_DOB").isNull());                   // not written: the stored date stays
    EXPECT_EQ(out.at("Agnt_Since").toDate(), dao::Date());      // none is the zero date
    EXPECT_EQ(out.count("Agnt_NameH"), 0u);                     // the store's own column

    struct Case {
        const char* what;
        dao::RowValues in;
        std::string sex, language, doCode;
        std::int16_t agntClass;
    };
    // The first three rows name every column, and Null or blank text gives the default: sex F,
    // language ENGLISH. Padding is trimmed and "f" becomes "F". DO_Code counts only when Under_DO
    // is true, so D9 is dropped in the second case; a Null code under a DO reads as "0". The last
    // row leaves out sex, language and class, and those keep the record's values.
    const std::vector<Case> cases = {
        {"a row of Nulls", {{"Agnt_Sex", dao::Null}, {"Ind_Language", dao::Null}, {"Under_DO", dao::Null},
                            {"DO_Code", dao::Null}, {"Agnt_Class", dao::Null}},
         "F", "ENGLISH", "", 2},
        {"padded text", {{"Agnt_Sex", " M "}, {"Ind_Language", " HINDI "}, {"Under_DO", false},
                         {"DO_Code", "D9"}, {"Agnt_Class", std::int16_t{1}}},
         "M", "HINDI", "", 1},
        {"under a DO", {{"Agnt_Sex", "f"}, {"Ind_Language", ""}, {"Under_DO", true}, {"DO_Code", "D9"},
                        {"Agnt_Class", std::int16_t{3}}},
         "F", "ENGLISH", "D9", 3},
        {"under a DO without a code", {{"Under_DO", true}, {"DO_Code", dao::Null}}, "M", "HINDI", "0", 2},
    };
    for (const Case& c : cases) {
        // A new record for each case, because columns missing from the input keep what the record
        // already had.
        AgencyRecord in;  // sex "M", language "HINDI", class 2
        map.fromValues(c.in, in);
        EXPECT_EQ(in.sex, c.sex) << c.what;
        EXPECT_EQ(in.language, c.language) << c.what;
        EXPECT_EQ(in.doCode, c.doCode) << c.what;
        EXPECT_EQ(in.agntClass, c.agntClass) << c.what;
    }
}

TEST_F(MastersTest, AgentMasterColumnsPerScheme)
{
    // Collects the names in the map's own order, so the comparisons check the order as well as the
    // names.
    const auto names = [](const dao::RowMap<AgentSchemeValues>& m) {
        std::vector<std::string> n;
        for (const auto& c : m.columns()) n.push_back(c.name);
        return n;
    };
    EXPECT_EQ(names(agentMasterRowMap("KVP")),
              (std::vector<std::string>{"KVP_AgentSince", "KVP_AgencyRenual", "KVP_AuthorityNumber",
                                        "KVP_CertificateNo", "KVP_City", "KVP_Branch"}));
    // RD has a further column at the end that the KVP list does not have.
    EXPECT_EQ(names(agentMasterRowMap("RD")).back(), "RD_AslassLimit");

    // Values not given show as Null and leave the stored columns alone.
    AgentSchemeValues v;
    v.authority = "AU";
    const dao::RowValues out = agentMasterRowMap("RD").toValues(v);
    EXPECT_TRUE(out.at("RD_City").isNull());
    EXPECT_TRUE(out.at("RD_AgentSince").isNull());
    EXPECT_TRUE(out.at("RD_AslassLimit").isNull());
    EXPECT_EQ(out.at("RD_AuthorityNumber").toString(), "AU");
    // The first store makes the agent's row, with only the authority number given; the UPDATE
    // below needs that row to exist.
    dao::inTransaction(ws(), [&] { StoreAgentMaster(gdbCommon, 9, 5, v); });
    gdbCommon.execute("UPDATE AgentMaster SET RD_City = 4, RD_AslassLimit = 25000 WHERE Agnt_Sno = 9");
    // Stores the same values over the filled row. City and limit are still not given, so 4 and
    // 25000 must survive; writing the Nulls seen above would wipe them.
    StoreAgentMaster(gdbCommon, 9, 5, v);
    EXPECT_EQ(value(gdbCommon, "SELECT RD_City FROM AgentMaster WHERE Agnt_Sno = 9").toLong(), 4);
    EXPECT_EQ(value(gdbCommon, "SELECT RD_AslassLimit FROM AgentMaster WHERE Agnt_Sno = 9").toCurrency(),
              dao::Currency::fromWhole(25000));
    AgentSchemeValues shown;
    ASSERT_TRUE(LoadAgentMaster(gdbCommon, 9, 5, shown));
    EXPECT_EQ(shown.city, 4);
    // The branch was never stored, so it loads as -1, while a missing date stays an empty
    // optional.
    EXPECT_EQ(shown.branch, -1);
    // Asserted before the limit is dereferenced, as the optional may be empty.
    ASSERT_TRUE(shown.aslassLimit.has_value());
    EXPECT_EQ(shown.aslassLimit->units(), dao::Currency::fromWhole(25000).units());
    EXPECT_FALSE(shown.since.has_value());
}
