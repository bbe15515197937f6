// The report header's agency fields and the individual's fields of a
// report row, read from the current agency and the row's recordset.

#include "data_fixture.h"

#include <ui/rptfields.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/scheme_agency.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <string>

namespace kd::ui {
namespace {

using ReportFieldsTest = kd::test::DataFixture;

// Each case starts with "stale" in the Variant, so a refused field has to empty it as well as
// return false, as AGNTCODE and SOMETHING do. The lower-case "agentadd" is answered like the
// capitals, so names match whatever their case.
TEST_F(ReportFieldsTest, CommonReportFields) {
    gsAgntName = "R. K. Agency";
    gsAgntAdd1 = "12 Main Rd";
    // The empty second line still gives its separator, which is why the expected address has two
    // spaces between "12 Main Rd" and "Pune".
    gsAgntAdd2 = "";
    gsAgntAdd3 = "Pune";
    gsAgntAdd4 = "411001";
    gsAgntPhnO = "2345";
    // With this number empty AGNTPHNR is a bare "(R)", while AGNTPHNO leaves its second part out
    // and gives only "2345(O)".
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
             Case{"AGNTMOBIL", "", true},                                  // "0" counts as none here...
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
    // One of the two group flags is enough to turn the authorized signature into the agency's name
    // in brackets; gbGroupMode is still false here.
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

TEST_F(ReportFieldsTest, IndividualReportFields) {
    // Removed first so that the insert cannot meet an older row 12/4 and the look-up has one
    // answer for locality 4.
    gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 12 AND HELP_Code = 4");
    gdbCommon.execute(
        "INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc) VALUES (12, 4, 'Kothrud')");
    // The zero date prints as "30/12/99". A Null and a blank phone both read as empty with no
    // suffix, and City_Locat 4 leads to HELP_Code 4, 'Kothrud'.
    gdbAgent.execute(
        "INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_DobAc, Indv_Mobil, Indv_PhnO, Indv_PhnR, "
        "City_Locat, "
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
    // A field of the header is not one of the individual's: the answer is false and the old "x" is
    // cleared.
    dao::Variant v = "x";
    EXPECT_FALSE(GetIndvFldValue("AGENTNAME", v, rs));
    EXPECT_EQ(v.toString(), "");
    rs.close();
}

TEST_F(ReportFieldsTest, AuthorityNumberInTheHeaderIsTheRdAgencys) {
    ClearSchemeAgencies();
    schemeAgency(AgentScheme::PPF).authorityNumber = "PPF-9";
    // With only the PPF number set the field is still answered, but as an empty text; another
    // scheme's number must not stand in for it.
    dao::Variant v = "stale";
    EXPECT_TRUE(modComnNscL::GetCommonRptField("RDAuthrityNo", v));
    EXPECT_EQ(v.toString(), "");
    schemeAgency(AgentScheme::RD).authorityNumber = "RD-1";
    EXPECT_TRUE(modComnNscL::GetCommonRptField("RDAUTHRITYNO", v));
    EXPECT_EQ(v.toString(), "RD-1");
    ClearSchemeAgencies();
}

}  // namespace
}  // namespace kd::ui
