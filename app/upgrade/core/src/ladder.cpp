/*
 * Decides which upgrade steps a file needs from the version stamp it carries. Two fixed tables,
 * one for the common file and one for agency files, pair a test on the stamp with the names of the
 * steps to run; rowHolds answers the test for one row, and commonRowsFor and ladderFor collect the
 * rows that hold, in table order. Nothing is run or changed here: the result is pointers into
 * tables that live as long as the program. Steps are plain names, so a name spelled differently
 * from its entry among the named steps finds nothing.
 */
#include <upgrade/ladder.h>

#include <algorithm>

namespace kd::upgrade {

namespace {

// The braces fill LadderRow by position, so the order of its first five fields matters here. The
// fields beyond them keep their defaults until lrUnless or lrCommon sets them.
LadderRow lrRow(int number, Test test, int n, std::vector<std::string> steps, bool structural) {
    return LadderRow{number, test, n, std::move(steps), structural};
}

// Takes the row by value, so it can wrap a fresh lrRow inside the table's initialiser. The table
// name only travels with the row: rowHolds looks at the stamp alone, so a row marked this way is
// still among those ladderFor returns.
LadderRow lrUnless(LadderRow row, std::string table) {
    row.unlessSchemeTable = std::move(table);
    return row;
}

// Rows for the common file carry one step each and two more limits, the highest major and minor
// they apply to. The test is fixed to CommonBelow, the one case in rowHolds that reads these
// limits.
LadderRow lrCommon(int number, int majorAtMost, int minorAtMost, int n, std::string step) {
    LadderRow r{number, Test::CommonBelow, n, {std::move(step)}, false};
    r.majorAtMost = majorAtMost;
    r.minorAtMost = minorAtMost;
    return r;
}

}  // namespace

// The limits are checked together with the revision. A stamp of 1.1.20 passes row 5 alone: rows 1
// to 3 stop at minor 0, and row 4 needs a revision below 14, while 20 is below 48. A stamp with
// all three parts Null reads as 0.0.0 and passes all five rows.
const std::vector<LadderRow>& commonLadder() {
    // Built on the first call and kept until the program ends, which is what lets lrHolding hand
    // out pointers to the rows.
    static const std::vector<LadderRow> rows = {
        lrCommon(1, 1, 0, 42, "DBCreate.AddAgentMasterFdMisFields"),
        lrCommon(2, 1, 0, 73, "ComnConvZenw.UpgradeCommonTables"),
        lrCommon(3, 1, 0, 85, "DBCreate.CreateTblBank_Mast"),
        lrCommon(4, 1, 1, 14, kConvertGeneHelpTable),
        lrCommon(5, 1, 1, 48, kConvertAgentTable),
    };
    return rows;
}

// The place of a row in this table is its place in the result, and later rows lean on earlier
// ones. Row 34 makes SISMaster and row 36 adds a field to it; the step of row 36 does nothing
// while the table is absent, so the two must not change places. The limits do not simply rise: row
// 8 has 51 after the 58 of row 7, so sorting by n would alter the order of work.
const std::vector<LadderRow>& agencyLadder() {
    // A stamp of 1.0.130 skips row 46, as 130 is not below 130, and holds rows 47 to 59 and row
    // 62. Step names may recur: modLic_Conv.AddAslassGrpSrNo stands in rows 43 and 44, and a file
    // at 1.0.120 holds both, so such a step has to bear a second run. The n of 0 in the Always
    // rows is not read.
    static const std::vector<LadderRow> rows = {
        lrRow(1, Test::Below10, 42,
              {"modLic_Conv.CreateTblFD_Main", "modLic_Conv.CreateTblFD_Tran",
               "modLic_Conv.CreateTblMIS_Main", "modLic_Conv.CreateTblMIS_Tran"},
              true),
        lrRow(2, Test::Below10, 44, {"DBCreate.CreateTblCash_Flow", "DBCreate.CreateTblAcnt_Smry"}, true),
        lrRow(3, Test::Below10, 45,
              {"DBCreate.CreateTblComm_Recv", "DBCreate.CreateTblComm_Smry", "DBCreate.CreateTblIncv_Recv",
               "DBCreate.CreateTblIncv_Smry"},
              true),
        lrRow(4, Test::Below10, 46, {"DBCreate.CreateTblTDS_Smry"}, true),
        lrRow(5, Test::Below10, 53,
              {"DBCreate.CreateTblSB_Main", "DBCreate.CreateTblSB_Quarter", "DBCreate.CreateTblSB_Tran"},
              true),
        lrRow(6, Test::Below10, 55,
              {"DBCreate.CreateTblDlyRD_Main", "DBCreate.CreateTblDlyRD_Tran", "DBCreate.CreateTblDlyRD_Temp",
               "DBCreate.DeletePPFOrphans"},
              true),
        lrRow(7, Test::NullOrBelow10, 58,
              {"DBCreate.ConvertNscKvpTranTable", "modLic_Conv.ConvertChildTable",
               "modLic_Conv.ConvertIndvPaddTable"},
              true),
        lrRow(8, Test::NullOrRevision, 51, {"DBCreate.ConvertRdMainTable"}, false),
        lrRow(9, Test::NullOrRevision, 52,
              {"DBCreate.ConvertNscKvpTranTable", "DBCreate.ConvertNscKvpTransferTable"}, false),
        lrRow(10, Test::NullOrBelow10, 59,
              {"DBCreate.ConvertRdTranTable", "modLic_Conv.ConvertDespatchTable",
               "modLic2Cret.CreateAddressTable(gdbAgent, ADDRESS)",
               "modLic2Cret.CreateAddressTable(gdbAgent, TEMPADD)"},
              true),
        lrRow(11, Test::NullOrBelow10, 61, {"modLic_Conv.ConvertIndividualTable"}, true),
        lrRow(12, Test::Below10, 62, {"DBCreate.ConvertPPFMainTable"}, true),
        lrRow(13, Test::Below10, 63, {"DBCreate.ConvertRdTranAslass", "DBCreate.ConvertPPFTranTable"}, true),
        lrRow(14, Test::Below10, 64, {"DropTable(gdbPos, ASLASS)", "DropTable(gdbPos, ASLASSOLD)"}, true),
        lrRow(15, Test::Below10, 66, {"DBCreate.ConvertFdMainTable", "DBCreate.CreateTblRD_Aslass_Grp(True)"},
              true),
        lrRow(16, Test::Below10, 70, {"DBCreate.ResetNscKvpBookRcpt"}, true),
        lrRow(17, Test::Below10, 72, {"DBCreate.IndexRdMainAcntCard"}, true),
        lrRow(18, Test::Below10, 73, {"DBCreate.AddPPFPenaltyAmt1"}, true),
        lrRow(19, Test::Below10, 75, {"DBCreate.AddRdIAcntNo"}, true),
        lrRow(20, Test::Below10, 76, {"DBCreate.RecalcPPFMatDates"}, true),
        lrRow(21, Test::Below10, 77, {"DBCreate.ResetCashFlow"}, true),
        lrRow(22, Test::Below10, 79, {"DBCreate.AddPPFFrozenFields"}, true),
        lrRow(23, Test::Below10, 80, {"DBCreate.AddCommBrncSno"}, true),
        lrRow(24, Test::Below10, 85,
              {"DBCreate.AddNomineeGuardianFields", "modConnectMDBs.AttachBankMast",
               "DBCreate.AddBankSnoFields"},
              true),
        lrRow(25, Test::Below10, 88, {"DBCreate.AddMisBookRcpt"}, true),
        lrRow(26, Test::Below10, 89, {"DBCreate.AddHolderNomineeFields"}, true),
        lrRow(27, Test::Below10, 90, {"DBCreate.FillNomineeDates"}, true),
        lrRow(28, Test::Below10, 91,
              {"modConnectMDBs.AttachBranchMaster", "DBCreate.SetBranchType", "DBCreate.AddCommDuration"},
              true),
        lrRow(29, Test::Below10, 93, {"DBCreate.AddDlyRdForceOB"}, true),
        lrRow(30, Test::Below10, 94, {"DBCreate.AddFdBookRcpt", "DBCreate.AddDlyRdUserAccNo"}, true),
        lrRow(31, Test::NullOrBelow10, 100, {"DBCreate.RecreateSuggestivePlan"}, false),
        lrRow(32, Test::NullOrBelow10, 106, {"DBCreate.AddRdTotalChequeAmount"}, false),
        lrRow(33, Test::NullOrBelow10, 108, {"DBCreate.IndexMisAcntNo"}, false),
        lrRow(34, Test::Below10, 112,
              {"modLic_Conv.CreateTblSISMaster", "DBCreate.CreateTblSISTran", "DBCreate.AddRdTranIsPDC"},
              false),
        lrRow(35, Test::Below10, 113, {"DBCreate.ConvertSisMaster"}, false),
        lrRow(36, Test::Below10, 114, {"modLic_Conv.AddSisMasterAgntSno"}, false),
        lrRow(37, Test::Below10, 115, {"modLic_Conv.EnsureHolidayTables"}, false),
        lrRow(38, Test::Below10, 116, {"modLic_Conv.CreateSisTables"}, false),
        lrRow(39, Test::Below10, 117,
              {"modLic_Conv.AddGeneHelpRetirement", "modLic_Conv.RenameSisCrDr",
               "modLic_Conv.EnsureScssTables"},
              false),
        lrRow(40, Test::Below10, 118, {"modLic_Conv.AddNarrationFields"}, false),
        lrRow(41, Test::Below10, 119,
              {"modLic_Conv.EnsureSisTranChild", "modLic_Conv.EnsureSelfTran",
               "modLic_Conv.AddSisConfirmation", "modLic_Conv.AddDlyRdUserAccNo",
               "modLic_Conv.LinkFamilyTable", "modLic_Conv.ConvertIncvNewAcnt"},
              false),
        lrRow(42, Test::Below10, 120, {"DBCreate.CreateTblCASH_LIMIT"}, false),
        lrRow(43, Test::Below10, 124, {"modLic_Conv.AddAslassGrpSrNo"}, false),
        lrRow(
            44, Test::Below10, 126,
            {"modLic_Conv.AddAslassGrpSrNo", "modLic_Conv.AddRdChqRecDate", "modLic_Conv.CreateTblRDAdvChq"},
            false),
        lrRow(45, Test::Below10, 127, {"modLic_Conv.IndexPPFAcntNo"}, false),
        lrRow(46, Test::Below10, 130, {"modLic_Conv.AddHolderIndvSno"}, false),
        lrUnless(lrRow(47, Test::Below10, 131, {"modLic_Conv.CreateTblRDAdvChq"}, false), "RDAdvChq"),
        lrRow(48, Test::Below10, 132, {"modLic_Conv.AddRdDishonourFields"}, false),
        lrRow(49, Test::Below10, 133, {"modLic_Conv.AddNscKvpRegNo"}, false),
        lrRow(50, Test::Below10, 134, {"modLic_Conv.AddHolderIndvSno", "modLic_Conv.AddRdDishonourFields"},
              false),
        lrRow(51, Test::Below10, 137, {"modLic_Conv.AddPPFDishonourFields"}, false),
        lrRow(52, Test::Below10, 138, {"modLic_Conv.AddAslassPrintTranType"}, false),
        lrUnless(lrRow(53, Test::Below10, 138, {"modLic_Conv.CreateTblReceipt"}, false), "Receipt"),
        lrRow(54, Test::Below10, 146, {"modLic_Conv.AddRdDltFields"}, false),
        lrRow(55, Test::Below10, 149, {"modLic_Conv.ConvertRdIndvSno"}, false),
        lrRow(56, Test::Below10, 153, {"modLic_Conv.RebuildPPFYears"}, false),
        lrRow(57, Test::Below10, 165, {"modLic_Conv.AddAslassMonthSrNo"}, false),
        // 171 included, unlike the strict tests above; the open agency's own
        // scheme file is converted, through the handle it is open on.
        lrRow(58, Test::AtMost10, 171, {"modLic_Conv.ConvertRdIAcntNoLong"}, false),
        lrUnless(lrRow(59, Test::Always, 0, {"modLic2Cret.CreateAddressTable(gdbPos, TEMPADD)"}, false),
                 "TEMPADD"),
        lrRow(60, Test::Below11, 26,
              {"modLic_Conv.UpgradeFamilyFields", "modLic_Conv.AddRdMainScheduleNo",
               "modLic_Conv.AddRdTranScheduleNo", "modLic2Indx.ReindexFamily"},
              false),
        lrRow(61, Test::Below11, 66, {"DBCreate.AddRdIAcntNoNew"}, false),
        // This program's own layout changes, each a no-op on a current file.
        lrRow(62, Test::Always, 0,
              {"DBCreate.UpgradeRD_TranIsPDC", "DBCreate.UpgradeRD_TranRDIdnoIndex",
               "DBCreate.UpgradeRD_MainIndvSnoIndex", "DBCreate.UpgradeFD_TranFDIdnoIndex",
               "DBCreate.UpgradeMIS_TranMISIdnoIndex", "DBCreate.UpgradeTranIndexesByAccount",
               "DBCreate.UpgradeWindowIndexes", "DBCreate.UpgradeMIS_MainBookRcptWidth",
               "DBCreate.UpgradeRD_Aslass_GrpFormGrp",
               "DBCreate.UpgradeNscKvpBookIssueSnos", "DBCreate.UpgradeCashLimit",
               "DBCreate.UpgradeSB_MainRebuildFrom", "DBCreate.UpgradeSB_TranChkBankWidth",
               "DBCreate.UpgradeStandingInstructionTables", "DBCreate.UpgradeReceiptKeysAndAgency",
               "DBCreate.UpgradeHolderMarks", "DBCreate.UpgradeDlyRDLedgerTotals"},
              false),
    };
    return rows;
}

// The whole choice rests on the three parts of the stamp; the file itself is not opened. With a
// Null part the plain Below and AtMost tests fail, the NullOr tests pass, and CommonBelow reads
// the missing part as 0.
bool rowHolds(const LadderRow& row, const Stamp& s) {
    // One missing part is enough to make the stamp count as Null, even when the other two are
    // known.
    const bool null = s.anyNull();
    // The check of null comes first and cuts the expression short, so the parts are dereferenced
    // only when they are there. The cases below read the revision after this has answered true,
    // and rely on the same order.
    const auto of = [&](int minor) { return !null && *s.major == 1 && *s.minor == minor; };
    switch (row.test) {
        case Test::CommonBelow: {
            // A Null field reads as 0, as a converted old file does.
            const int major = s.major.value_or(0), minor = s.minor.value_or(0), rev = s.revision.value_or(0);
            return major <= row.majorAtMost && minor <= row.minorAtMost && rev < row.n;
        }
        // Strict: with n at 42 a file at 1.0.41 takes the row and one at 1.0.42 does not. A 1.1
        // file fails whatever its revision, since the minor must be exactly 0.
        case Test::Below10:
            return of(0) && *s.revision < row.n;
        // The limit itself is included: for row 58 a file at 1.0.171 still holds and one at
        // 1.0.172 does not.
        case Test::AtMost10:
            return of(0) && *s.revision <= row.n;
        case Test::Below11:
            return of(1) && *s.revision < row.n;
        // For a file with no full stamp the row is taken, not passed over, so its steps must cope
        // with a file that is already converted.
        case Test::NullOrBelow10:
            return null || (of(0) && *s.revision < row.n);
        // Major and minor are not looked at. A file at 1.1.30 therefore holds rows 8 and 9, as 30
        // is below 51 and 52, along with rows 59, 61 and 62.
        case Test::NullOrRevision:
            return null || *s.revision < row.n;
        case Test::Always:
            return true;
    }
    // Reached for a test value that no case names; such a row is left out.
    return false;
}

namespace {

// The pointers lead into rows, so the vector passed in has to outlive the result. Both callers
// pass one of the static ladders. An empty result means that no row applies.
std::vector<const LadderRow*> lrHolding(const std::vector<LadderRow>& rows, const Stamp& s) {
    std::vector<const LadderRow*> out;
    for (const LadderRow& r : rows)
        if (rowHolds(r, s)) out.push_back(&r);
    return out;
}

}  // namespace

std::vector<const LadderRow*> commonRowsFor(const Stamp& stamp) {
    return lrHolding(commonLadder(), stamp);
}
// A current file still gets an answer that is not empty, because rows 59 and 62 hold for every
// stamp.
std::vector<const LadderRow*> ladderFor(const Stamp& stamp) {
    return lrHolding(agencyLadder(), stamp);
}

// These names stand outside the rows and so have no stamp test tied to them. UpgradeFamilyFields
// is also in row 60, so for a file at 1.1.20 both lists name it.
const std::vector<std::string>& agencyOpeningSteps() {
    static const std::vector<std::string> steps = {"modLic_Conv.UpgradeFamilyFields",
                                                   "modLic_Conv.UpgradeIndividualFields"};
    return steps;
}

// Gathers each name once, in the order first met, whatever the stamp. It reads the ladders
// themselves, so a step added to a row appears here with no further change.
std::vector<std::string> everyLadderStep() {
    std::vector<std::string> out;
    const auto add = [&](const std::string& name) {
        // A linear search keeps the order of first appearance, which a set would lose; the list is
        // short enough for that.
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    };
    // The ladders use only two of these constants by name, so the others are put in here and do
    // not depend on a row that mentions them.
    for (const char* s : {kConvertAgentTable, kConvertBranchTable, kReindexAgent, kUpgradeGeneHelpFields,
                          kConvertGeneHelpTable})
        add(s);
    for (const LadderRow& r : commonLadder())
        for (const std::string& s : r.steps) add(s);
    for (const LadderRow& r : agencyLadder())
        for (const std::string& s : r.steps) add(s);
    for (const std::string& s : agencyOpeningSteps()) add(s);
    return out;
}

}  // namespace kd::upgrade
