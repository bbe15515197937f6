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
        {code::SB, "SB", "SB_Main", {"SB_Tran", "SB_Quarter"}, "SB_IdNo", "Acnt_No", "SB_IntRates", ""},
        {code::NSC, "NSC", "NscKvpTransaction", {}, "Trans_Sno", "NK_RegNo", "NSCInterestRates", "NSCCommIncRates"},
        {code::KVP, "KVP", "NscKvpTransaction", {}, "Trans_Sno", "NK_RegNo", "KVPInterestRates", "KVPCommIncRates"},
        {code::RD, "RD", "RD_Main", {"RD_Tran"}, "RD_IdNo", "Acnt_No", "RDIntRates", "RDCommIncRates"},
        {code::PPF, "PPF", "PPF_Main", {"PPF_Tran", "PPF_FinYr"}, "PPF_Idno", "Acnt_No", "PPFIntCommRates",
         "PPFCommIncRates"},
        {code::FD, "FD", "FD_Main", {"FD_Tran"}, "FD_IdNo", "Acnt_No", "FD_InterestRates", "FD_IncCommRates"},
        {code::MIS, "MIS", "MIS_Main", {"MIS_Tran"}, "MIS_IdNo", "Acnt_No", "MIS_InterestRates", "MIS_IncCommRates"},
        {code::DailyRD, "Daily A/c", "DlyRD_Main", {"DlyRD_Tran"}, "DlyRD_IdNo", "", "", ""},
        {code::Self, "SELF", "", {"SELFTRAN"}, "Indv_Sno", "", "", ""},
        {code::SCSS, "SCSS", "SCSS_MAIN", {"SCSS_Tran"}, "SCSS_IdNo", "Acnt_No", "SCSS_InterestRates",
         "SCSS_IncCommRates"},
    };
    return table;
}

const SchemeInfo* findScheme(std::uint8_t c)
{
    for (const SchemeInfo& s : schemeTable())
        if (s.code == c) return &s;
    return nullptr;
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
