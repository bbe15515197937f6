#pragma once
// The user's own definitions beside shipped ones, shared by the engine's
// tests of their list and deletion and the designer's deletion form: the
// same file, so the form is driven over the cases the engine refuses.

#include "rpt_db_fixture.h"

#include <quillon/rpt_userdefs.h>

#include <string>
#include <vector>

namespace quillon_test {

// 700/0/0 and 710/0/0 are shipped (a report and its sub-report); 700/0/3
// is the user's copy of the report, printing the user's copy 710/0/2 of the
// sub-report. The shipped report also prints the user's 730/0/4. 720/0/1
// names neither a known printer nor a known paper, and its sub-report item
// naming 710/0/2 is marked for removal. 760/0/1 names the sub-report 750/0/5,
// which is gone: its copy 750/0/6 prints in its place.
inline const char* const kUserDefinitions = R"(
@table Printers
Printer_Code | Printer_Name
2            | Laser

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Deposits
Rpt_Short = DEP
Printer_Code = 1
PaperSize_Code = 9
Has_SubRpt = True
System_Created = True

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | SubRpt_ID | SubRpt_SubID | SubRpt_UserID
1      | 1        | rptSUBREPORT | 0        | 0        | 100      | 100      | 710       | 0            | 0
1      | 2        | rptSUBREPORT | 0        | 100      | 100      | 100      | 730       | 0            | 4

@identity Rpt_ID=710 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Deposit lines
Rpt_Short = DEPL
Printer_Code = 1
PaperSize_Code = 9
System_Created = True

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=3
[Reports]
Rpt_Name = Deposits (mine)
Rpt_Short = DEP3
Rpt_Org_UserId = 0
Printer_Code = 2
PaperSize_Code = 9
Has_SubRpt = True
Rpt_Details = 1
System_Created = False

@table RptGroups
Grp_SrNo | Grp_ID | Grp_Name | Grp_Before | Grp_After
1        | 10     | Branch   | 1          | 0

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | SubRpt_ID | SubRpt_SubID | SubRpt_UserID
1      | 1        | rptTEXT      | 0        | 0        | 500      | 250      | Title    | 0         | 0            | 0
1      | 2        | rptSUBREPORT | 0        | 250      | 100      | 100      |          | 710       | 0            | 2

[RptDefaults]
Printer_Code = 2
PaperSize_Code = 9

@identity Rpt_ID=710 Rpt_SubId=0 Rpt_UserID=2
[Reports]
Rpt_Name = Deposit lines (mine)
Rpt_Short = DEPL2
Rpt_Org_UserId = 0
Printer_Code = 2
PaperSize_Code = 20
System_Created = False

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Lines    | 200

@identity Rpt_ID=720 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Odd paper
Rpt_Short = ODD
Printer_Code = 99
PaperSize_Code = 9999
Has_SubRpt = True
System_Created = False

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | SubRpt_ID | SubRpt_SubID | SubRpt_UserID | Flag
1      | 1        | rptTEXT      | 0        | 0        | 500      | 250      | 0         | 0            | 0             | 0
1      | 2        | rptSUBREPORT | 0        | 250      | 100      | 100      | 710       | 0            | 2             | 3

[RptDefaults]
Printer_Code = 1
PaperSize_Code = 9

@identity Rpt_ID=730 Rpt_SubId=0 Rpt_UserID=4
[Reports]
Rpt_Name = Interest lines
Rpt_Short = INT4
Printer_Code = 1
PaperSize_Code = 9
System_Created = False

@identity Rpt_ID=750 Rpt_SubId=0 Rpt_UserID=6
[Reports]
Rpt_Name = Bonus lines copy
Rpt_Short = BON6
Rpt_Org_UserId = 5
Printer_Code = 1
PaperSize_Code = 9
System_Created = False

@identity Rpt_ID=760 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Bonus
Rpt_Short = BON
Printer_Code = 1
PaperSize_Code = 9
Has_SubRpt = True
System_Created = False

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | SubRpt_ID | SubRpt_SubID | SubRpt_UserID
1      | 1        | rptSUBREPORT | 0        | 0        | 100      | 100      | 750       | 0            | 5
)";

inline constexpr quillon::RptDefinitionKey kUserdefsShipped{700, 0, 0};
inline constexpr quillon::RptDefinitionKey kParent{700, 0, 3};
inline constexpr quillon::RptDefinitionKey kSub{710, 0, 2};
inline constexpr quillon::RptDefinitionKey kOdd{720, 0, 1};
inline constexpr quillon::RptDefinitionKey kShippedsSub{730, 0, 4};
inline constexpr quillon::RptDefinitionKey kStandIn{750, 0, 6};
inline constexpr quillon::RptDefinitionKey kStandInsParent{760, 0, 1};

// The tables a definition has rows in, in the order the row counts list them.
inline const char* const kDefinitionTables[] = {"Reports", "RptGroups", "RptSections", "RptFields", "RptDefaults"};

inline const std::vector<long> kParentRows{1, 1, 1, 2, 1};
inline const std::vector<long> kSubRows{1, 0, 1, 0, 0};
inline const std::vector<long> kOddRows{1, 0, 1, 2, 1};
inline const std::vector<long> kNoRows{0, 0, 0, 0, 0};

struct UserDefsFixture : RptDbFixture {
    std::string definitions() const override { return kUserDefinitions; }

    // Rows of the definition in each table of kDefinitionTables, read through
    // `db` (the engine's, or whoever holds the file).
    static std::vector<long> rowsIn(dao::Database& db, const quillon::RptDefinitionKey& k)
    {
        std::vector<long> out;
        for (const char* t : kDefinitionTables) {
            dao::Recordset rs = db.openRecordset(std::string("select count(*) from ") + t
                                                     + " where Rpt_ID = ? and Rpt_SubID = ? and Rpt_UserID = ?",
                                                 dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                                 {dao::Variant(k.nRptID), dao::Variant(k.nRptSubID),
                                                  dao::Variant(k.nRptUserId)});
            out.push_back(rs.field(0).value().toLong());
            rs.close();
        }
        return out;
    }
    std::vector<long> rows(const quillon::RptDefinitionKey& k) { return rowsIn(main->oReportDb(), k); }
};

}  // namespace quillon_test
