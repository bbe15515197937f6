#include <commission/rpt_incentive.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/periods.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <ui/rptparams.h>
#include <widgets/busycursor.h>
#include <widgets/messages.h>

#include <exception>
#include <string>

namespace kd::commission {

namespace {

constexpr const char* kIncvAmount = "##,##,##,##0.00";
constexpr const char* kIncvCount = "#####";

clsPrIncvSmry& incv(quillon::clsRptDescribed& r) {
    return static_cast<clsPrIncvSmry&>(r);
}

dao::Variant incvAmount(dao::Currency c) {
    return data::modLibMisc::FormatIndian(dao::Variant(c), kIncvAmount);
}
dao::Variant incvCount(std::int32_t n) {
    return data::modLibMisc::FormatIndian(dao::Variant(n), kIncvCount);
}

dao::Currency incvMoney(const dao::Variant& v) {
    return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
}
bool incvReceived(quillon::clsRptDescribed& r) {
    const dao::Variant id = r.Value("Incv_Idno");
    return !id.isNull() && !id.isEmpty() && id.toLong() != 0;
}
bool incvYearly(quillon::clsRptDescribed& r) {
    return incv(r).mode() == IncvMode::Yearly;
}

// The row's amount, or the yearly sum standing for it.
quillon::RptDescToken incvRowAmount(const char* token, const char* column, const char* yearColumn) {
    return quillon::rptCallback(token, [column, yearColumn](quillon::clsRptDescribed& r) -> dao::Variant {
        return incvAmount(incvMoney(r.Value(incvYearly(r) ? yearColumn : column)));
    });
}

quillon::RptDescToken incvTotalOf(const char* token, dao::Currency IncvTotals::*field) {
    return quillon::rptCallback(token, [field](quillon::clsRptDescribed& r) -> dao::Variant {
        return incvAmount(incv(r).totals().*field);
    });
}

quillon::RptDescToken incvMonthAmount(const char* token, std::size_t scheme) {
    return quillon::rptCallback(token, [scheme](quillon::clsRptDescribed& r) -> dao::Variant {
        return incvAmount(incv(r).month().amounts[scheme]);
    });
}

quillon::RptDescToken incvClaimAmount(const char* token, std::size_t scheme) {
    return quillon::rptCallback(token, [scheme](quillon::clsRptDescribed& r) -> dao::Variant {
        return incvAmount(incv(r).claim().amounts[scheme]);
    });
}

template <class T>
quillon::RptDescToken incvFigure(const char* token, T IncvChallanMonth::*field, bool running, bool asCount) {
    return quillon::rptCallback(token, [=](quillon::clsRptDescribed& r) -> dao::Variant {
        const IncvChallanMonth& m = running ? incv(r).running() : incv(r).month();
        if constexpr (std::is_same_v<T, dao::Currency>)
            return incvAmount(m.*field);
        else
            return asCount ? incvCount(m.*field) : incvAmount(dao::Currency::fromWhole(m.*field));
    });
}

// A group footer's own total: the engine's sum of the group, shown as an amount.
quillon::RptDescToken incvGroupAmount(const char* token, const char* raw) {
    return quillon::rptCallback(token, [raw](quillon::clsRptDescribed& r) -> dao::Variant {
        return incvAmount(incvMoney(r.Token(raw)));
    });
}

// The agency's scheme the challan is written under.
std::uint8_t incvAgencyScheme(IncvChallanKind k) {
    return k == IncvChallanKind::RD ? 5 : k == IncvChallanKind::PPF ? 6 : 2;
}

dao::Currency incvRdNet(clsPrIncvSmry& r) {
    return r.running().rdTotDepo - r.premature().deposits;
}

// The filter's '?' marks as named values the rows query binds.
std::string incvNamed(const IncvFilter& f, dao::QueryParams& params) {
    std::string out;
    std::size_t next = 0;
    for (char c : f.where) {
        if (c == '?' && next < f.params.size()) {
            const std::string name = "IncvP" + std::to_string(next);
            out += ":" + name;
            params[name] = f.params[next++];
        } else {
            out += c;
        }
    }
    return out;
}

std::string incvSchemeList(const IncvChoice& c) {
    std::string out;
    bool all = true;
    for (std::size_t i = 0; i < kIncvSchemes.size(); ++i) {
        if (!c.schemes[i]) {
            all = false;
            continue;
        }
        out += (out.empty() ? "" : ", ") + data::rules::GetSchemeName(kIncvSchemes[i]);
    }
    return all ? std::string() : "Schemes : " + out;
}

std::string incvDateRange(const IncvChoice& c) {
    if (!c.from && !c.upto) return {};
    std::string out;
    if (c.from) out = "From " + c.from->toDmy();
    if (c.upto) out += (out.empty() ? "Upto " : " To ") + c.upto->toDmy();
    return out;
}

}  // namespace

clsPrIncvSmry::clsPrIncvSmry(std::int16_t reportId)
    : clsSchemeRpt(describe(incvModeOf(reportId)), gdbPos), mode_(incvModeOf(reportId)) {
    // The window built its tables for the current agency.
    setAgencyColumn("");
    oRptID()->nRptID = reportId;
}

void clsPrIncvSmry::GetIncvSmry(const IncvTables& tables, const IncvFilter& filter) {
    tables_ = tables;
    dao::QueryParams params;
    const std::string where = incvNamed(filter, params);
    for (const auto& [name, value] : params) SetParam(name, value);
    const std::string staging = dao::bracketName(tables.staging), summary = dao::bracketName(tables.summary);
    dao::QueryDesc q;
    switch (mode_) {
        case IncvMode::Detailed:
            q.sql = "SELECT * FROM " + staging + where;
            q.defaultOrder = "Depo_Date, Scheme";
            break;
        case IncvMode::Yearly:
            q.sql =
                "SELECT Scheme, [Year], Sum(New_Acnt) AS YrNewAcnt, Sum(Incv_DueAmt) AS YrIncvDueAmt, "
                "Sum(Depo_Amt) "
                "AS YrDepoAmt, Sum(Recv_Amt) AS YrRecvAmt FROM " +
                summary + where + " GROUP BY Scheme, [Year]";
            q.defaultOrder = "Scheme, [Year]";
            break;
        case IncvMode::Quarterly:
            q.sql = "SELECT * FROM " + summary + where;
            q.defaultOrder = "Scheme, [Year], Quarter";
            break;
        case IncvMode::Challan:
            q.sql = "SELECT DISTINCT Year(Depo_Date) AS Yr, Month(Depo_Date) AS Mnth FROM " + staging +
                    (where.empty() ? " WHERE " : where + " AND ") + "Depo_Date IS NOT NULL";
            q.defaultOrder = "Yr, Mnth";
            break;
    }
    SetRows(q);
}

void clsPrIncvSmry::GetChallanDtl(const IncvChallanClaim& claim, int year, int quarter) {
    claim_ = claim;
    year_ = year;
    quarter_ = quarter;
}

const IncvPremature& clsPrIncvSmry::premature() {
    if (!premature_)
        premature_ =
            quarter_ >= 1 && quarter_ <= 4 ? incvRdPremature(Database(), year_, quarter_) : IncvPremature{};
    return *premature_;
}

void clsPrIncvSmry::startRun() {
    premature_.reset();
}

void clsPrIncvSmry::startCopy() {
    // Every copy prints the same figures.
    totals_ = {};
    month_ = {};
    running_ = {};
}

void clsPrIncvSmry::accumulateRow() {
    switch (mode_) {
        case IncvMode::Detailed:
            totals_.deposit += incvMoney(Value("Depo_Amt"));
            break;
        case IncvMode::Yearly: {
            const dao::Variant got = Value("YrRecvAmt");
            totals_.add(
                incvMoney(Value("YrDepoAmt")), incvMoney(Value("YrIncvDueAmt")),
                got.isNull() || got.isEmpty() ? std::nullopt : std::optional<dao::Currency>(incvMoney(got)));
            break;
        }
        case IncvMode::Quarterly: {
            const dao::Variant got = Value("Recv_Amt");
            totals_.add(
                incvMoney(Value("Depo_Amt")), incvMoney(Value("Incv_DueAmt")),
                got.isNull() || got.isEmpty() ? std::nullopt : std::optional<dao::Currency>(incvMoney(got)));
            break;
        }
        case IncvMode::Challan: {
            month_ = incvChallanMonth(Database(), tables_.staging, Value("Yr").toLong(),
                                      Value("Mnth").toLong(), kind_);
            running_ += month_;
            break;
        }
    }
}

namespace {

// The heading and the lines of a summary, with its totals.
std::vector<quillon::RptDescToken> incvSummaryLineTokens() {
    using namespace quillon;
    return {
        rptCallback("RPTNAME", [](clsRptDescribed& r) -> dao::Variant { return incv(r).rptName(); }),
        rptCallback("RPTDATERANGE", [](clsRptDescribed& r) -> dao::Variant { return incv(r).dateRange(); }),
        rptCallback("SCHMSTR", [](clsRptDescribed& r) -> dao::Variant { return incv(r).schemeStr(); }),
        rptCallback("SR", [](clsRptDescribed& r) -> dao::Variant { return incv(r).recNo(); }),
        rptCallback("SCHEME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return data::rules::GetSchemeName(
                            static_cast<std::uint8_t>(r.Value("Scheme").toLong()));
                    }),
        rptCallback("YEAR",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return incv(r).mode() == IncvMode::Challan ? r.Value("Yr") : r.Value("Year");
                    }),
        rptCallback("NEWACNT",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return r.Value(incvYearly(r) ? "YrNewAcnt" : "New_Acnt");
                    }),
        rptCallback(
            "QUARTER",
            [](clsRptDescribed& r) -> dao::Variant { return incvQuarterText(r.Value("Quarter").toLong()); }),
        incvRowAmount("DEPO_AMT", "Depo_Amt", "YrDepoAmt"),
        incvRowAmount("INCV_DUEAMT", "Incv_DueAmt", "YrIncvDueAmt"),
        rptCallback("RECV_DATE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return !incvYearly(r) && incvReceived(r) ? r.Value("Recv_Date")
                                                                 : dao::Variant(std::string());
                    }),
        rptCallback("RECV_AMT",
                    [](clsRptDescribed& r) -> dao::Variant {
                        if (incvYearly(r)) return incvAmount(incvMoney(r.Value("YrRecvAmt")));
                        return incvReceived(r) ? incvAmount(incvMoney(r.Value("Recv_Amt")))
                                               : dao::Variant(std::string());
                    }),
        rptCallback("DIFFERENCE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        if (incvYearly(r) || !incvReceived(r)) return std::string();
                        return incvAmount(incvMoney(r.Value("Incv_DueAmt")) - incvMoney(r.Value("Recv_Amt")));
                    }),
        incvTotalOf("DEPOSIT", &IncvTotals::deposit),
        incvTotalOf("INCENTIVE", &IncvTotals::incentive),
        incvTotalOf("RECEIVED", &IncvTotals::received),
        incvTotalOf("EXCESS", &IncvTotals::excess),
        incvTotalOf("REGULAR", &IncvTotals::regular),
        incvTotalOf("LESS", &IncvTotals::less),
        incvTotalOf("NOTRECV", &IncvTotals::notReceived),
    };
}

// A detailed list's lines, month by month for each scheme.
std::vector<quillon::RptDescToken> incvDetailLineTokens() {
    using namespace quillon;
    return {
        rptCallback("INDV",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return data::GetName::GetIndvNmPst(r.Value("Indv_Sno").toLong());
                    }),
        rptColumn("DEPO_DATE", "Depo_Date"),
        rptTextColumn("ACNT_NO", "Acnt_No"),
        rptColumn("START_DATE", "Recv_Date"),
        incvMonthAmount("NSC", 0),
        incvMonthAmount("KVP", 1),
        incvMonthAmount("PPF", 2),
        incvMonthAmount("RD", 3),
        incvMonthAmount("FD", 4),
        incvMonthAmount("MIS", 5),
        incvMonthAmount("SCSS", 6),
    };
}

// The challan's period and what it claims scheme by scheme.
std::vector<quillon::RptDescToken> incvChallanClaimTokens() {
    using namespace quillon;
    return {
        rptCallback("CHLNYEAR", [](clsRptDescribed& r) -> dao::Variant { return incv(r).year(); }),
        rptCallback("CHLNQTR",
                    [](clsRptDescribed& r) -> dao::Variant { return incvQuarterText(incv(r).quarter()); }),
        rptCallback("MNTH",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const long m = r.Value("Mnth").toLong();
                        return m >= 1 && m <= 12 ? data::periodMonthNames()[m - 1] : std::string();
                    }),
        incvClaimAmount("T_NSC", 0),
        incvClaimAmount("T_KVP", 1),
        incvClaimAmount("T_PPF", 2),
        incvClaimAmount("T_RD", 3),
        incvClaimAmount("T_FD", 4),
        incvClaimAmount("T_MIS", 5),
        incvClaimAmount("T_SCSS", 6),
        rptCallback("CHLNINCV",
                    [](clsRptDescribed& r) -> dao::Variant {
                        clsPrIncvSmry& c = incv(r);
                        if (c.kind() != IncvChallanKind::RD) return incvAmount(c.claim().incentive);
                        return incvAmount(c.claim().incentive - c.premature().incentive);
                    }),
        rptCallback("GTOTAL",
                    [](clsRptDescribed& r) -> dao::Variant { return incvAmount(incv(r).claim().total()); }),
    };
}

// The RD figures of the challan, the month's and those so far.
std::vector<quillon::RptDescToken> incvChallanRdTokens() {
    using namespace quillon;
    using M = IncvChallanMonth;
    return {
        incvFigure("TOTAL", &M::total, false, false),
        incvFigure("RDNEWCNT", &M::rdNewCount, false, true),
        incvFigure("RDNEWDEPO", &M::rdNewDepo, false, false),
        incvFigure("RDNEWDEPO1", &M::rdNewDepo, false, false),
        incvFigure("RDOLDCNT", &M::rdOldCount, false, true),
        incvFigure("RDOLDDEPO", &M::rdOldDepo, false, false),
        incvFigure("RDTOTCNT", &M::rdTotCount, false, true),
        incvFigure("RDTOTDEPO", &M::rdTotDepo, false, false),
        rptCallback(
            "RDPREMATDEPO",
            [](clsRptDescribed& r) -> dao::Variant { return incvAmount(incv(r).premature().deposits); }),
        rptCallback(
            "RDPREMATINCV",
            [](clsRptDescribed& r) -> dao::Variant { return incvAmount(incv(r).premature().incentive); }),
        rptCallback("RDNETDEPO",
                    [](clsRptDescribed& r) -> dao::Variant { return incvAmount(incvRdNet(incv(r))); }),
        incvFigure("TRDNEWCNT", &M::rdNewCount, true, true),
        incvFigure("TRDNEWDEPO", &M::rdNewDepo, true, false),
        incvFigure("TRDOLDCNT", &M::rdOldCount, true, true),
        incvFigure("TRDOLDDEPO", &M::rdOldDepo, true, false),
        incvFigure("TRDTOTCNT", &M::rdTotCount, true, true),
        incvFigure("TRDTOTDEPO", &M::rdTotDepo, true, false),
        incvFigure("TTOTAL", &M::total, true, false),
    };
}

// The agency the challan is for.
std::vector<quillon::RptDescToken> incvAgencyTokens() {
    using namespace quillon;
    return {
        rptCallback("AGNTCODE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return data::rules::GetAuthorityNumber(incvAgencyScheme(incv(r).kind()));
                    }),
        rptCallback("APDATE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Date d = data::rules::GetAgentSince(incvAgencyScheme(incv(r).kind()));
                        return d.isZero() ? dao::Variant(std::string()) : dao::Variant(d);
                    }),
        rptCallback("EDATE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Date d = data::rules::GetAgencyRenewal(incvAgencyScheme(incv(r).kind()));
                        return d.isZero() ? dao::Variant(std::string()) : dao::Variant(d);
                    }),
        rptCallback("BRANCH",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return data::rules::GetAgentBranch(incvAgencyScheme(incv(r).kind()));
                    }),
    };
}

// The PPF figures of the challan.
std::vector<quillon::RptDescToken> incvChallanPpfTokens() {
    using namespace quillon;
    using M = IncvChallanMonth;
    return {
        incvFigure("PPFPODEPO", &M::ppfPoDepo, false, false),
        incvFigure("PPFBANKDEPO", &M::ppfBankDepo, false, false),
        rptCallback("PPFTOTDEPO",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return incvAmount(incv(r).month().ppfPoDepo + incv(r).month().ppfBankDepo);
                    }),
        incvFigure("PPFNEWCNT", &M::ppfNewCount, false, false),
        incvFigure("PPFTOTPODEPO", &M::ppfPoDepo, true, false),
        incvFigure("PPFTOTBANKDEPO", &M::ppfBankDepo, true, false),
        rptCallback("PPFGTOTDEPO",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return incvAmount(incv(r).running().ppfPoDepo + incv(r).running().ppfBankDepo);
                    }),
        incvFigure("PPFTOTNEWCNT", &M::ppfNewCount, true, false),
        rptCallback("SPPFTOTDEPO",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return data::modLibMisc::AmountInWords(incv(r).running().ppfPoDepo +
                                                               incv(r).running().ppfBankDepo);
                    }),
    };
}

// A scheme's footer: that scheme's rows alone, summed by the engine as
// the rows are walked.
void addIncvSchemeFooterTokens(IncvMode mode, std::vector<quillon::RptDescToken>& tokens) {
    using namespace quillon;
    if (mode != IncvMode::Quarterly && mode != IncvMode::Yearly) return;
    const bool y = mode == IncvMode::Yearly;
    for (RptDescToken t :
         {rptGroupTotal("GRPDEPO_SUM", 1, y ? "YrDepoAmt" : "Depo_Amt"),
          rptGroupTotal("GRPINCV_SUM", 1, y ? "YrIncvDueAmt" : "Incv_DueAmt"),
          rptGroupTotal("GRPRECV_SUM", 1, y ? "YrRecvAmt" : "Recv_Amt"),
          incvGroupAmount("GRPDEPO", "GRPDEPO_SUM"), incvGroupAmount("GRPINCV", "GRPINCV_SUM"),
          incvGroupAmount("GRPRECV", "GRPRECV_SUM")})
        tokens.push_back(std::move(t));
}

}  // namespace

quillon::RptDescription clsPrIncvSmry::describe(IncvMode mode) {
    quillon::RptDescription d;
    d.captions = {"Incentive Summary", "", ""};
    d.trimTokens = true;
    d.rows.sql = "SELECT 0 AS Nothing";
    // Quarterly and yearly summaries list scheme by scheme.
    d.groups = {{.id = 1, .column = "Scheme"}};
    for (auto part : {incvSummaryLineTokens, incvDetailLineTokens, incvChallanClaimTokens, incvChallanRdTokens,
                      incvAgencyTokens, incvChallanPpfTokens})
        for (quillon::RptDescToken& t : part()) d.tokens.push_back(std::move(t));
    addIncvSchemeFooterTokens(mode, d.tokens);
    return d;
}

IncvMode incvModeOf(std::int16_t reportId) {
    switch (reportId) {
        case 1263:
            return IncvMode::Detailed;
        case 1264:
            return IncvMode::Yearly;
        case 1258:
        case 1259:
        case 1260:
        case 1261:
            return IncvMode::Quarterly;
        default:
            return IncvMode::Challan;
    }
}

std::shared_ptr<clsPrIncvSmry> makeIncvReport(std::int16_t reportId, const IncvPrintRequest& request) {
    auto report = std::make_shared<clsPrIncvSmry>(reportId);
    const IncvChoice& c = request.choice;
    report->GetChallanOpt(request.challanOption);
    report->GetRptName(request.reportName);
    if (c.mode == IncvMode::Detailed) report->GetDateRange(incvDateRange(c));
    report->GetSchemeStr(incvSchemeList(c));
    report->GetIncvSmry(request.tables, incvFilter(c));
    if (c.mode == IncvMode::Challan && c.yearFrom && c.quarter >= 1 && c.quarter <= 4)
        report->GetChallanDtl(incvChallanClaim(gdbPos, request.tables, *c.yearFrom, c.quarter,
                                               incvChallanKindOf(request.challanOption)),
                              *c.yearFrom, c.quarter);
    return report;
}

namespace {

class IncvPrintService final : public CommissionPrint {
public:
    void print(const CommissionPrintRequest& r) override {
        if (!r.incentive) {
            sayReportNotYetAvailable();
            return;
        }
        const IncvPrintRequest& q = *r.incentive;
        const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
        if (!engine) {
            widgets::MsgBox("The report engine is not ready.",
                            widgets::msgbox::OKOnly | widgets::msgbox::Critical);
            return;
        }
        ui::RptLayoutChoice own{.report = r.reportId, .keepFirst = true};
        ui::RptLayoutChoice& layout = q.layout ? *q.layout : own;
        quillon::clsRptID id;
        if (!layout.settle(*engine, id, q.parent)) return;
        std::shared_ptr<clsPrIncvSmry> report;
        try {
            widgets::BusyCursor busy;
            report = makeIncvReport(r.reportId, q);
            quillon::clsRptPrintParams params = q.params;
            params.bPrintToScreen = true;
            engine->print(report, id, params);
        } catch (const std::exception& e) {
            widgets::MsgBox(std::string("The incentive report could not be printed.\n") + e.what(),
                            widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        }
        // Its rows read the window's tables: closed before the window may go.
        if (report) report->CloseRows();
    }
};

}  // namespace

std::shared_ptr<CommissionPrint> makeIncvPrintService() {
    return std::make_shared<IncvPrintService>();
}

}  // namespace kd::commission
