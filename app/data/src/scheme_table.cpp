/*
 * Holds one table of facts about the savings schemes (table and column names, rate tables,
 * dialogs, report numbers, menus) and the look-ups that read it. Callers go from a scheme code to
 * its row through findScheme or scheme, and build their SQL, reports and menus from the names
 * found there instead of branching on the scheme. The rows are constant and shared, so pointers
 * and references to them can be kept. What a row cannot express, a term rule for MIS and account
 * numbers for DailyRD, is reached through two service slots that start out with nothing but a name
 * here.
 */
#include <kd/data/scheme_table.h>

#include <kd/data/rules_codes.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace kd::data {

// The vector is built on the first call and never changed, so its rows keep their addresses while
// the program runs; findScheme and schemeMenuPlaces rely on that when they return pointers. A
// member a row does not name takes its default, which is how a row says that the scheme has no
// such thing: FD names no maturity column, Self no main table, and DailyRD no rate table. The
// designated initializers must follow the order in which the members are declared, or the row does
// not compile. Nothing here checks the names against a database.
const std::vector<SchemeInfo>& schemeTable()
{
    // NSC and KVP certificates share one purchase table; a purchase is its
    // own transaction.
    static const std::vector<SchemeInfo> table{
        {.code = Scheme::SB,
         .name = "SB",
         .prefix = "SB",
         .mainTable = "SB_Main",
         .tranTables = {"SB_Tran", "SB_Quarter"},
         .idColumn = "SB_IdNo",
         .acntNoColumn = "Acnt_No",
         .columns =
             {.subscriber = "Indv_Sno", .opening = "Start_Date", .status = "Status", .branch = "Brnc_SNo"},
         .rateTable = "SB_IntRates",
         .rates = {.interestDate = "Date_efrom", .interest = "Int_Rate"},
         .rateDialogs = {.interest = "frmSBIntRatesAddition"},
         .reports = {.list = 1401, .nominee = 1402, .ledger = 1403, .maturity = 1404},
         .tranIdColumn = "SB_IdNo",
         .closedStatuses = {3, 5, 4},
         .menus = {.place = "SB", .order = 6, .file = "mnuSB1", .view = "mnuVSB", .report = "mnuRptSBl",
                   .firstItem = "mnuSBAll(0)"}},
        {.code = Scheme::NSC,
         .name = "NSC",
         .prefix = "NSC",
         .mainTable = "NscKvpTransaction",
         .idColumn = "Trans_Sno",
         .acntNoColumn = "NK_RegNo",
         .columns = {.subscriber = "Indv_Sno",
                     .amount = "NK_Amount",
                     .opening = "NK_Date",
                     .maturity = "NK_MaturityDate",
                     .maturityAmount = "NK_MaturityAmount",
                     .status = "NK_Status",
                     .branch = "Brnc_Sno",
                     .passDate = "NK_Date",
                     .closedOn = "NK_PrematDate",
                     .closedAmount = "NK_PrematAmt"},
         .rateTable = "NSCInterestRates",
         .commTable = "NSCCommIncRates",
         .rates = {.interestDate = "NSC_InterestDate",
                   .interest = "NSC_InterestRates",
                   .commDate = "NSC_DateWef",
                   .commission = "NSC_CommRates",
                   .incentive = "NSC_IncenRates",
                   .commFromFirstRow = true},
         // The certificates' rate lists are one for both.
         .rateDialogs = {.interest = "frmNKICommAddition",
                         .commission = "frmNKICommIncAddition",
                         .premature = "frmNKIPreMatAdd"},
         .reports = {.list = 1102, .nominee = 1101, .maturity = 1107, .intimation = 1111},
         .certificateColumn = "NSC_CertificateNo",
         // Encashed before maturity (3), expired (5) or at and after it (6).
         .closedStatuses = {3, 5, 4, 6},
         .menus = {.place = "NSC", .order = 1, .file = "mnuFileNSCKVPIVP", .view = "mnuViewsNSCKVPIVP",
                   .report = "mnuReportsNSCKVPIVP", .firstItem = "mnuFileSubNSCKVPIVP(0)"}},
        {.code = Scheme::KVP,
         .name = "KVP",
         .prefix = "KVP",
         .mainTable = "NscKvpTransaction",
         .idColumn = "Trans_Sno",
         .acntNoColumn = "NK_RegNo",
         .columns = {.subscriber = "Indv_Sno",
                     .amount = "NK_Amount",
                     .opening = "NK_Date",
                     .maturity = "NK_MaturityDate",
                     .maturityAmount = "NK_MaturityAmount",
                     .status = "NK_Status",
                     .branch = "Brnc_Sno",
                     .passDate = "NK_Date",
                     .closedOn = "NK_PrematDate",
                     .closedAmount = "NK_PrematAmt"},
         .rateTable = "KVPInterestRates",
         .commTable = "KVPCommIncRates",
         .rates = {.interestDate = "KVP_InterestDate",
                   .interest = "KVP_InterestRates",
                   .commDate = "KVP_DateWef",
                   .commission = "KVP_CommRates",
                   .incentive = "KVP_IncenRates",
                   .commFromFirstRow = true},
         .rateDialogs = {.interest = "frmNKICommAddition",
                         .commission = "frmNKICommIncAddition",
                         .premature = "frmNKIPreMatAdd"},
         .reports = {.list = 1102, .nominee = 1101, .maturity = 1107, .intimation = 1111},
         .certificateColumn = "KVP_CertificateNo",
         .closedStatuses = {3, 5, 4, 6},
         // The NSC row places the menus both share.
         .menus = {.place = "", .order = 0, .file = "mnuFileNSCKVPIVP", .view = "mnuViewsNSCKVPIVP",
                   .report = "mnuReportsNSCKVPIVP", .firstItem = "mnuFileSubNSCKVPIVP(0)"}},
        {.code = Scheme::RD,
         .name = "RD",
         .prefix = "RD",
         .mainTable = "RD_Main",
         .tranTables = {"RD_Tran"},
         .idColumn = "RD_IdNo",
         .acntNoColumn = "Acnt_No",
         .columns = {.subscriber = "Indv_Sno",
                     .amount = "Deno_Amt",
                     .opening = "Open_Date",
                     .maturity = "Mat_Date",
                     .maturityAmount = "Mat_Amt",
                     .status = "Status",
                     .branch = "Brnc_Sno",
                     .passDate = "Pass_Date",
                     .closedOn = "AcMat_Date",
                     .closedAmount = "AcMat_Amt"},
         .rateTable = "RDIntRates",
         .commTable = "RDCommIncRates",
         .rates = {.interestDate = "Date_wef",
                   .interest = "RD_INTRATES",
                   .commDate = "RD_DateWef",
                   .commission = "RD_CommRates",
                   .incentive = "RD_IncenRates",
                   .commFromFirstRow = true},
         .rateDialogs = {.interest = "frmRDIntCommAddition", .commission = "frmRDCommIncAddition"},
         .reports = {.list = 1152, .nominee = 1151, .ledger = 1180, .maturity = 1155, .intimation = 1154},
         .certificateColumn = "RD_CertificateNo",
         .tranIdColumn = "RD_Idno",
         .closedStatuses = {3, 5, 4},
         .menus = {.place = "RD", .order = 2, .file = "mnuFileRD", .view = "mnuViewsRD", .report = "mnuReportsRD",
                   .firstItem = "mnuSubFileRD(0)"}},
        {.code = Scheme::PPF,
         .name = "PPF",
         .prefix = "PPF",
         .mainTable = "PPF_Main",
         .tranTables = {"PPF_Tran", "PPF_FinYr"},
         .idColumn = "PPF_Idno",
         .acntNoColumn = "Acnt_No",
         .columns = {.subscriber = "Indv_Idno",
                     .amount = "Open_Amt",
                     .opening = "Open_Date",
                     .maturity = "Mat_Date",
                     .maturityAmount = "Mat_Amt",
                     .status = "Acnt_Status",
                     .branch = "Brnc_Sno",
                     .passDate = "Pass_Date"},
         .rateTable = "PPFIntCommRates",
         .commTable = "PPFCommIncRates",
         .rates = {.interestDate = "Date_wef",
                   .interest = "PPF_IntRate",
                   .commDate = "PPF_Datewef",
                   .commission = "PPF_CommRates",
                   .incentive = "PPF_IncenRates",
                   .commFromFirstRow = true},
         .rateDialogs = {.interest = "frmPPFIntCommAdition", .commission = "frmPPFCommIncAddition"},
         .reports = {.list = 1202, .nominee = 1201, .ledger = 1206, .maturity = 1205, .intimation = 1215},
         .certificateColumn = "PPF_CertificateNo",
         .tranIdColumn = "PPF_Idno",
         .closedStatuses = {3, 5, 4},
         .menus = {.place = "PPF", .order = 3, .file = "mnuFilePPF", .view = "mnuViewsPPF",
                   .report = "mnuReportsPPF", .firstItem = "mnuSubFilePPF(0)"}},
        {.code = Scheme::FD,
         .name = "FD",
         .prefix = "FD",
         .mainTable = "FD_Main",
         .tranTables = {"FD_Tran"},
         .idColumn = "FD_IdNo",
         .acntNoColumn = "Acnt_No",
         // A deposit's maturity follows from its term (FD_Code); none is stored.
         .columns = {.subscriber = "Indv_Sno",
                     .amount = "FD_Amt",
                     .opening = "Open_Date",
                     .status = "Status",
                     .branch = "Brnc_Sno",
                     .passDate = "Pass_Date",
                     .closedOn = "Wdrl_Date",
                     .closedAmount = "Wdrl_Amt"},
         .rateTable = "FD_InterestRates",
         .commTable = "FD_IncCommRates",
         .rates = {.interestDate = "Date_EFROM",
                   .interest = "Int_Rate",
                   .commDate = "Date_EFROM",
                   .commission = "Comm_Rate",
                   .incentive = "Incentive_Rate"},
         .rateDialogs = {.interest = "frmFDIntCommAddition", .commission = "frmFDCommIncAddition"},
         .reports = {.list = 1301,
                     .nominee = 1302,
                     .ledger = 1303,
                     .maturity = 1304,
                     .intimation = 1308,
                     .interestDue = 1309},
         .certificateColumn = "FD_CertificateNo",
         .tranIdColumn = "FD_Idno",
         .closedStatuses = {3, 5, 4},
         .menus = {.place = "TD", .order = 4, .file = "mnuFD", .view = "mnuViewFD", .report = "mnuRptFD",
                   .firstItem = "mnuSubFD(0)"}},
        {.code = Scheme::MIS,
         .name = "MIS",
         .prefix = "MIS",
         .mainTable = "MIS_Main",
         .tranTables = {"MIS_Tran"},
         .idColumn = "MIS_IdNo",
         .acntNoColumn = "Acnt_No",
         .columns = {.subscriber = "Indv_Sno",
                     .amount = "MIS_Amt",
                     .opening = "Open_Date",
                     .maturity = "Mat_Date",
                     .maturityAmount = "Mat_Amt",
                     .status = "Status",
                     .branch = "Brnc_Sno",
                     .passDate = "Pass_Date",
                     .closedOn = "AcMat_Date",
                     .closedAmount = "AcMat_Amt"},
         .rateTable = "MIS_InterestRates",
         .commTable = "MIS_IncCommRates",
         .rates = {.interestDate = "Date_EFROM",
                   .interest = "Int_Rate",
                   .commDate = "Date_EFROM",
                   .commission = "Comm_Rate",
                   .incentive = "Incentive_Rate"},
         .rateDialogs = {.interest = "frmMISIntCommAddition", .commission = "frmMISCommIncAddition"},
         .reports = {.list = 1351,
                     .nominee = 1352,
                     .ledger = 1353,
                     .maturity = 1354,
                     .intimation = 1358,
                     .interestDue = 1359},
         .certificateColumn = "MIS_CertificateNo",
         .tranIdColumn = "MIS_Idno",
         .closedStatuses = {3, 5, 4},
         .menus = {.place = "MIS", .order = 5, .file = "mnuMIS", .view = "mnuViewMIS", .report = "mnuRptMIS",
                   .firstItem = "mnuSubMIS(0)"}},
        {.code = Scheme::DailyRD,
         .name = "Daily A/c",
         .prefix = "DlyRD",
         .mainTable = "DlyRD_Main",
         .tranTables = {"DlyRD_Tran"},
         .idColumn = "DlyRD_IdNo",
         .columns = {.subscriber = "Indv_Sno",
                     .amount = "Init_Amt",
                     .opening = "Start_Date",
                     .maturity = "End_Date"},
         .reports = {.list = 1451, .ledger = 1454},
         .tranIdColumn = "DlyRD_IdNo",
         .menus = {.place = "Daily", .order = 8, .file = "mnuDailyRD", .view = "mnuVDlyRD", .report = "mnuDlyRD",
                   .firstItem = "mnuSubDailyRD(0)"}},
        {.code = Scheme::Self,
         .name = "SELF",
         .prefix = "SELF",
         .tranTables = {"SELFTRAN"},
         .idColumn = "Indv_Sno",
         .menus = {.place = "Self", .order = 7}},
        {.code = Scheme::SCSS,
         .name = "SCSS",
         .prefix = "SCSS",
         .mainTable = "SCSS_MAIN",
         .tranTables = {"SCSS_Tran"},
         .idColumn = "SCSS_IdNo",
         .acntNoColumn = "Acnt_No",
         .columns = {.subscriber = "Indv_Sno",
                     .amount = "SCSS_Amt",
                     .opening = "Open_Date",
                     .maturity = "Mat_Date",
                     .maturityAmount = "Mat_Amt",
                     .status = "Status",
                     .branch = "Brnc_Sno",
                     .passDate = "Pass_Date",
                     .closedOn = "AcMat_Date",
                     .closedAmount = "AcMat_Amt"},
         .rateTable = "SCSS_InterestRates",
         .commTable = "SCSS_IncCommRates",
         .rates = {.interestDate = "Date_EFROM",
                   .interest = "Int_Rate",
                   .commDate = "Date_EFROM",
                   .commission = "Comm_Rate",
                   .incentive = "Incentive_Rate"},
         .rateDialogs = {.interest = "frmSCSSInterestAddition", .commission = "frmSCSSCommIncAddition"},
         .reports = {.list = 1460,
                     .nominee = 1459,
                     .ledger = 1462,
                     .maturity = 1461,
                     .intimation = 1463,
                     .interestDue = 1464},
         .tranIdColumn = "SCSS_Idno",
         .closedStatuses = {3, 5, 4},
         .menus = {.place = "SCSS", .order = 9, .file = "mnuSeniorCitizens", .view = "mnuSeniorCitizenView",
                   .report = "mnuSCSSRpt", .firstItem = "mnuSubSCSS(0)"},
         // An MIS agent's certificate covers the senior citizens' scheme.
         .heldWith = Scheme::MIS},
    };
    // The names differ between rows in small ways, so a caller must take them from the row and not
    // carry them over from another scheme. The subscriber is Indv_Sno in most rows but Indv_Idno
    // for PPF, whose status is Acnt_Status and not Status. NSC and KVP read the same main table
    // through the same columns, and the row tells them apart by rate tables and certificateColumn.
    return table;
}

// Returns null for a code that no row carries, so this is the look-up for codes that may be
// unknown, such as one read from stored data. The first match ends the search, so a second row
// with the same code would never be found.
const SchemeInfo* findScheme(std::uint8_t c)
{
    for (const SchemeInfo& s : schemeTable())
        if (s.code == c) return &s;
    return nullptr;
}

// The cast picks the overload above. Without it the call would match this very function best and
// go on calling itself without end.
const SchemeInfo* findScheme(Scheme c) { return findScheme(static_cast<std::uint8_t>(c)); }

// Casts for the same reason as findScheme does, and throws like the overload it calls.
const SchemeInfo& scheme(Scheme c) { return scheme(static_cast<std::uint8_t>(c)); }

// For codes that must have a row: the result is a reference, so the caller has no null to test,
// and an unknown code ends in an exception instead. Use findScheme where an unknown code is an
// ordinary case.
const SchemeInfo& scheme(std::uint8_t c)
{
    if (const SchemeInfo* s = findScheme(c)) return *s;
    // to_string takes the uint8_t promoted to int, so the message shows the code as a number and
    // not as a character.
    throw std::out_of_range("no scheme of code " + std::to_string(c));
}

// Builds the SQL condition that is true for rows whose status is one of the scheme's closed ones.
// For the RD row and the column "Status" it gives "Status IN (3, 5, 4)"; for NSC and "NK_Status"
// it gives "NK_Status IN (3, 5, 4, 6)". The column goes into the text as given, so the caller may
// put a table alias before it but must never pass text from a user.
std::string closedStatusTest(const SchemeInfo& s, const std::string& column)
{
    std::string in;
    // The separator goes before each number but the first, which is known by the text still being
    // empty: "3", then "3, 5", then "3, 5, 4".
    for (std::int16_t st : s.closedStatuses) in += (in.empty() ? "" : ", ") + std::to_string(st);
    return column + " IN (" + in + ")";
}

// Lists the rows that have a menu place of their own, in the order the menus stand: NSC, RD, PPF,
// FD, MIS, SB, Self, DailyRD, SCSS. KVP has order 0 and is left out, since its menus are those of
// NSC. The pointers lead into the shared table and are not the caller's to delete.
std::vector<const SchemeInfo*> schemeMenuPlaces()
{
    std::vector<const SchemeInfo*> placed;
    for (const SchemeInfo& s : schemeTable())
        if (s.menus.order > 0) placed.push_back(&s);
    // Table order and menu order differ (SB is the first row but sixth in the menus), hence the
    // sort. std::sort does not keep equal elements in their order, so a new row needs an order
    // number that no other row uses.
    std::sort(placed.begin(), placed.end(),
              [](const SchemeInfo* a, const SchemeInfo* b) { return a->menus.order < b->menus.order; });
    return placed;
}

// Never fails: a code without a row gets an empty set of reports, the same as a row that names
// none, such as Self. A caller can therefore read a report number straight away, but cannot tell
// from it whether the code was known.
const SchemeReports& schemeReports(std::uint8_t c)
{
    // Static because a reference to it is returned; a local object would be gone by the time the
    // caller reads it.
    static const SchemeReports none;
    const SchemeInfo* s = findScheme(c);
    return s ? s->reports : none;
}

namespace {
// The two slots live in this file alone and are shared by the accessors below. The names given to
// them are plain text for the slot and take no part in finding a scheme.
kit::ServiceSlot<SchemeTermRule> gMISTermRule{"data::misTermRule"};
kit::ServiceSlot<SchemeAccountNumbers> gDailyRDAccountNumbers{"data::dailyRDAccountNumbers"};
}  // namespace

// Hands out the slot itself and not its content, so a change made through this reference is what
// schemeTermRule sees at its next call. The same holds for dailyRDAccountNumbers and
// schemeAccountNumbers.
kit::ServiceSlot<SchemeTermRule>& misTermRule() { return gMISTermRule; }
kit::ServiceSlot<SchemeAccountNumbers>& dailyRDAccountNumbers() { return gDailyRDAccountNumbers; }

// Only MIS has such a rule; another code gives null, so callers must test the result. For MIS the
// slot is asked at each call and nothing is remembered here, so the answer follows what the slot
// holds at that time.
SchemeTermRule* schemeTermRule(std::uint8_t c) { return c == Scheme::MIS ? gMISTermRule.get() : nullptr; }

// The counterpart for account numbers, which only DailyRD has. Its row names no acntNoColumn, so
// there is no column to take an account number from as there is for RD or FD. Null for the other
// codes.
SchemeAccountNumbers* schemeAccountNumbers(std::uint8_t c)
{
    return c == Scheme::DailyRD ? gDailyRDAccountNumbers.get() : nullptr;
}

}  // namespace kd::data
