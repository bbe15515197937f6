#include <kd/data/scheme_table.h>

#include <kd/data/rules_codes.h>

#include <map>

namespace kd::data {

namespace code = rules::SchemeCode;

const std::vector<SchemeInfo>& schemeTable()
{
    // NSC and KVP certificates share one purchase table; a purchase is its
    // own transaction.
    static const std::vector<SchemeInfo> table{
        {.code = code::SB,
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
         .reports = {.list = 1401, .nominee = 1402, .ledger = 1403, .maturity = 1404}},
        {.code = code::NSC,
         .name = "NSC",
         .prefix = "NSC",
         .mainTable = "NscKvpTransaction",
         .idColumn = "Trans_Sno",
         .acntNoColumn = "NK_RegNo",
         .columns = {.subscriber = "Indv_Sno",
                     .amount = "NK_Amount",
                     .opening = "NK_Date",
                     .maturity = "NK_MaturityDate",
                     .status = "NK_Status",
                     .branch = "Brnc_Sno"},
         .rateTable = "NSCInterestRates",
         .commTable = "NSCCommIncRates",
         .rates = {.interestDate = "NSC_InterestDate",
                   .interest = "NSC_InterestRates",
                   .commDate = "NSC_DateWef",
                   .commission = "NSC_CommRates",
                   .incentive = "NSC_IncenRates",
                   .commFromFirstRow = true},
         .reports = {.list = 1102, .nominee = 1101, .maturity = 1107, .intimation = 1111},
         .certificateColumn = "NSC_CertificateNo"},
        {.code = code::KVP,
         .name = "KVP",
         .prefix = "KVP",
         .mainTable = "NscKvpTransaction",
         .idColumn = "Trans_Sno",
         .acntNoColumn = "NK_RegNo",
         .columns = {.subscriber = "Indv_Sno",
                     .amount = "NK_Amount",
                     .opening = "NK_Date",
                     .maturity = "NK_MaturityDate",
                     .status = "NK_Status",
                     .branch = "Brnc_Sno"},
         .rateTable = "KVPInterestRates",
         .commTable = "KVPCommIncRates",
         .rates = {.interestDate = "KVP_InterestDate",
                   .interest = "KVP_InterestRates",
                   .commDate = "KVP_DateWef",
                   .commission = "KVP_CommRates",
                   .incentive = "KVP_IncenRates",
                   .commFromFirstRow = true},
         .reports = {.list = 1102, .nominee = 1101, .maturity = 1107, .intimation = 1111},
         .certificateColumn = "KVP_CertificateNo"},
        {.code = code::RD,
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
                     .status = "Status",
                     .branch = "Brnc_Sno"},
         .rateTable = "RDIntRates",
         .commTable = "RDCommIncRates",
         .rates = {.interestDate = "Date_wef",
                   .interest = "RD_INTRATES",
                   .commDate = "RD_DateWef",
                   .commission = "RD_CommRates",
                   .incentive = "RD_IncenRates",
                   .commFromFirstRow = true},
         .reports = {.list = 1152, .nominee = 1151, .ledger = 1180, .maturity = 1155, .intimation = 1154},
         .certificateColumn = "RD_CertificateNo"},
        {.code = code::PPF,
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
                     .status = "Acnt_Status",
                     .branch = "Brnc_Sno"},
         .rateTable = "PPFIntCommRates",
         .commTable = "PPFCommIncRates",
         .rates = {.interestDate = "Date_wef",
                   .interest = "PPF_IntRate",
                   .commDate = "PPF_Datewef",
                   .commission = "PPF_CommRates",
                   .incentive = "PPF_IncenRates",
                   .commFromFirstRow = true},
         .reports = {.list = 1202, .nominee = 1201, .ledger = 1206, .maturity = 1205, .intimation = 1215},
         .certificateColumn = "PPF_CertificateNo"},
        {.code = code::FD,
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
                     .branch = "Brnc_Sno"},
         .rateTable = "FD_InterestRates",
         .commTable = "FD_IncCommRates",
         .rates = {.interestDate = "Date_EFROM",
                   .interest = "Int_Rate",
                   .commDate = "Date_EFROM",
                   .commission = "Comm_Rate",
                   .incentive = "Incentive_Rate"},
         .reports = {.list = 1301,
                     .nominee = 1302,
                     .ledger = 1303,
                     .maturity = 1304,
                     .intimation = 1308,
                     .interestDue = 1309},
         .certificateColumn = "FD_CertificateNo"},
        {.code = code::MIS,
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
                     .status = "Status",
                     .branch = "Brnc_Sno"},
         .rateTable = "MIS_InterestRates",
         .commTable = "MIS_IncCommRates",
         .rates = {.interestDate = "Date_EFROM",
                   .interest = "Int_Rate",
                   .commDate = "Date_EFROM",
                   .commission = "Comm_Rate",
                   .incentive = "Incentive_Rate"},
         .reports = {.list = 1351,
                     .nominee = 1352,
                     .ledger = 1353,
                     .maturity = 1354,
                     .intimation = 1358,
                     .interestDue = 1359},
         .certificateColumn = "MIS_CertificateNo"},
        {.code = code::DailyRD,
         .name = "Daily A/c",
         .prefix = "DlyRD",
         .mainTable = "DlyRD_Main",
         .tranTables = {"DlyRD_Tran"},
         .idColumn = "DlyRD_IdNo",
         .columns = {.subscriber = "Indv_Sno",
                     .amount = "Init_Amt",
                     .opening = "Start_Date",
                     .maturity = "End_Date"},
         .reports = {.list = 1451, .ledger = 1454}},
        {.code = code::Self,
         .name = "SELF",
         .prefix = "SELF",
         .tranTables = {"SELFTRAN"},
         .idColumn = "Indv_Sno"},
        {.code = code::SCSS,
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
                     .status = "Status",
                     .branch = "Brnc_Sno"},
         .rateTable = "SCSS_InterestRates",
         .commTable = "SCSS_IncCommRates",
         .rates = {.interestDate = "Date_EFROM",
                   .interest = "Int_Rate",
                   .commDate = "Date_EFROM",
                   .commission = "Comm_Rate",
                   .incentive = "Incentive_Rate"},
         .reports = {.list = 1460,
                     .nominee = 1459,
                     .ledger = 1462,
                     .maturity = 1461,
                     .intimation = 1463,
                     .interestDue = 1464}},
    };
    return table;
}

const SchemeInfo* findScheme(std::uint8_t c)
{
    for (const SchemeInfo& s : schemeTable())
        if (s.code == c) return &s;
    return nullptr;
}

const SchemeReports& schemeReports(std::uint8_t c)
{
    static const SchemeReports none;
    const SchemeInfo* s = findScheme(c);
    return s ? s->reports : none;
}

namespace {
kit::ServiceSlot<SchemeTermRule> gMISTermRule{"data::misTermRule"};
kit::ServiceSlot<SchemeAccountNumbers> gDailyRDAccountNumbers{"data::dailyRDAccountNumbers"};
}  // namespace

kit::ServiceSlot<SchemeTermRule>& misTermRule() { return gMISTermRule; }
kit::ServiceSlot<SchemeAccountNumbers>& dailyRDAccountNumbers() { return gDailyRDAccountNumbers; }

SchemeTermRule* schemeTermRule(std::uint8_t c) { return c == code::MIS ? gMISTermRule.get() : nullptr; }

SchemeAccountNumbers* schemeAccountNumbers(std::uint8_t c)
{
    return c == code::DailyRD ? gDailyRDAccountNumbers.get() : nullptr;
}

}  // namespace kd::data
