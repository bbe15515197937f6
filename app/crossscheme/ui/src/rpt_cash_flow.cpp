/*
 * Prints money in, out and other, either movement by movement or summed by period, and supplies
 * the same figures for a chart. The window hands over the rows and condition through GetCashFlow
 * and the filter's wording through GetFilter before the report is loaded. The view option decides
 * which columns the rows carry: 0 is the detailed view, 1 is by month, 2 by quarter and any other
 * value by the year in Duration. The tokens and the chart branch on it, so option and rows must
 * belong to the same view.
 */
#include <crossscheme/rpt_cash_flow.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/periods.h>
#include <kd/data/rules_codes.h>

#include <dao/text.h>

#include <quillon/rpt_print.h>

#include <map>

namespace kd::crossscheme {

namespace {

const clsPrCashFlow& cfrOf(quillon::clsRptDescribed& r) { return static_cast<const clsPrCashFlow&>(r); }

// The detailed rows carry names such as InFlow_Amt and Tran_Date, the summed ones InFlow and the
// parts of a period, so this is asked before a column of one kind is read.
bool cfrDetailed(quillon::clsRptDescribed& r) { return cfrOf(r).rptOption() == 0; }

// Null and empty count as 0 here, where cfrYear turns them into empty text.
int cfrWhole(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : static_cast<int>(v.toLong()); }

// A year the rows give (Null for a movement with no date) as its digits.
std::string cfrYear(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : std::to_string(v.toLong()); }

// Holds a pointer to the accessor, not its text, so what the window sets after construction still
// prints.
quillon::RptDescToken cfrText(const char* token, const std::string& (clsPrCashFlow::*member)() const)
{
    return quillon::rptCallback(token, [member](quillon::clsRptDescribed& r) -> dao::Variant {
        return (cfrOf(r).*member)();
    });
}

// A money column: the detailed view's own, or the summed one of the others.
quillon::RptDescToken cfrAmount(const char* token, const char* detailed, const char* summed)
{
    return quillon::rptCallback(token, [detailed, summed](quillon::clsRptDescribed& r) -> dao::Variant {
        // One token serves every view, so the column is chosen at each print. A Null amount
        // becomes a zero amount, not a blank.
        const dao::Variant v = r.Value(cfrDetailed(r) ? detailed : summed);
        return v.isNull() ? dao::Variant(dao::Currency()) : dao::Variant(v.toCurrency());
    });
}

quillon::RptDescToken cfrFilterLine(const char* token, int n)
{
    return quillon::rptCallback(token, [n](quillon::clsRptDescribed& r) -> dao::Variant { return cfrOf(r).filterLine(n); });
}

// The chart the designer offers: the rows' money in and out by period, in
// time order; months for the detailed view, the view's own period else.
quillon::RptChartTable cfrChart(quillon::clsRptDescribed& r, const std::string& token)
{
    // Answers just the token that is this report's number written as text; any other gets an empty
    // table.
    if (token != std::to_string(kRptCashFlow)) return {};
    const std::uint8_t view = cfrOf(r).rptOption();
    struct Period {
        std::string label;
        dao::Currency in, out;
    };
    // The map sorts by key, so the chart runs in time order however the rows are sorted. A period
    // without rows has no entry and leaves no gap.
    std::map<long, Period> periods;
    dao::Recordset rs = r.OpenRows();
    for (; !rs.eof(); rs.moveNext()) {
        long key = 0;
        std::string label;
        const auto field = [&rs](const char* name) { return rs.value(name); };
        if (view == 0) {
            const dao::Variant d = field("Tran_Date");
            // A movement without a date belongs to no month and is left out of the chart.
            if (d.isNull() || d.isEmpty()) continue;
            const dao::Date day = d.toDate();
            // Year times 100 plus month sorts as time does: December 2023 is 202312 and March 2024
            // is 202403.
            key = day.year() * 100L + day.month();
            label = data::fullMonthName(day.month()).substr(0, 3) + " " + std::to_string(day.year());
        } else if (view == 1) {
            key = cfrWhole(field("Yr")) * 100L + cfrWhole(field("Mnth"));
            label = data::fullMonthName(cfrWhole(field("Mnth"))).substr(0, 3) + " " + cfrYear(field("Yr"));
        } else if (view == 2) {
            // The same key built from the quarter: the second quarter of 2024 is 202402. A missing
            // year counts as 0, which puts such rows first.
            key = cfrWhole(field("Yr")) * 100L + cfrWhole(field("Tran_Qtr"));
            label = CashFlowQuarterName(cfrWhole(field("Tran_Qtr"))) + " " + cfrYear(field("Yr"));
        } else {
            key = cfrWhole(field("Duration"));
            label = cfrYear(field("Duration"));
        }
        const auto money = [&field](const char* name) {
            const dao::Variant v = field(name);
            return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
        };
        Period& p = periods[key];
        p.label = label;
        p.in += money(view == 0 ? "InFlow_Amt" : "InFlow");
        p.out += money(view == 0 ? "OutFlow_Amt" : "OutFlow");
    }
    rs.close();
    // The first line names the two series after a blank corner cell; each period then adds its
    // label, money in and money out. With no rows the heading line stands alone.
    quillon::RptChartTable table{{dao::Variant(std::string()), dao::Variant(std::string("In Flow")),
                                  dao::Variant(std::string("Out Flow"))}};
    for (const auto& [key, p] : periods)
        table.push_back({dao::Variant(p.label), dao::Variant(p.in.toDouble()), dao::Variant(p.out.toDouble())});
    return table;
}

}  // namespace

// The agency's number is read as the report is created and passed on as a parameter of the rows'
// query.
clsPrCashFlow::clsPrCashFlow()
    : clsSchemeRpt(describe(), gdbPos, {{kCashFlowAgencyParam, static_cast<std::int32_t>(gnAgntSno)}})
{
    // The rows are the agency's by their own query: the summed views group below the kit's condition.
    setAgencyColumn("");
    oRptID()->nRptID = kRptCashFlow;
}

// Breaks the filter's text into items ending in ";" and packs them, in order, into the printed
// filter lines. An item is never split across two lines.
void clsPrCashFlow::GetFilter(const std::string& sFltr)
{
    std::string rest = sFltr;
    // Each pass takes out three characters, so the loop ends even when the mark occurs many times.
    for (std::size_t at; (at = rest.find(" d ")) != std::string::npos;) rest.erase(at, 3);
    // Blank text returns before anything is written, so no heading appears without an item after
    // it.
    if (dao::trim(rest).empty()) return;
    filterLines_ = {};
    filterLines_[0] = "Filtered For : ";
    std::size_t line = 0;
    while (!dao::trim(rest).empty()) {
        const std::size_t semi = rest.find(';');
        // Items end with ";": text after the last one is no item.
        if (semi == std::string::npos) break;
        // The semicolon stays with its item: "Scheme RD; Status open;" gives "Scheme RD;" and then
        // " Status open;".
        const std::string item = rest.substr(0, semi + 1);
        rest.erase(0, semi + 1);
        while (line < filterLines_.size() && filterLines_[line].size() + item.size() > 120) ++line;
        // An item that would take a line beyond 120 characters moves on to the next line, and
        // earlier lines are not returned to. When the lines run out, the rest of the filter goes
        // unprinted.
        if (line == filterLines_.size()) break;
        filterLines_[line] += item + " ";
    }
}

void clsPrCashFlow::GetCashFlow(dao::QueryDesc rows, std::string where, dao::QueryParams params)
{
    SetRows(std::move(rows));
    where_ = std::move(where);
    params_ = std::move(params);
}

void clsPrCashFlow::addConditions(ui::RptFilter& f)
{
    // The agency is a parameter of the rows themselves, wanted with no condition too.
    f.always(where_, params_);
}

// Field set 4 prints in the detailed view alone. The option is already known from the window, so
// the set is switched before the base class loads.
bool clsPrCashFlow::Load()
{
    if (std::shared_ptr<quillon::clsRptPrint> run = oReport()) {
        if (option_ == 0)
            run->EnableFldSet(4);
        else
            run->DisableFldSet(4);
    }
    return clsSchemeRpt::Load();
}

quillon::RptDescription clsPrCashFlow::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptCashFlow;
    d.captions = {"Cash Flow", "", ""};
    // No rows until the window hands its own.
    d.rows = CashFlowRows(CashFlowView::Detailed, kCashFlowTable);
    // Appending with AND relies on the query's text ending inside its WHERE clause.
    d.rows.sql += " AND 0 = 1";
    // Accounts are grouped within holders. The SR token counts within group 12, so the numbering
    // starts again with each account.
    d.groups = {{.id = 11, .column = "Indv_Sno"}, {.id = 12, .column = "Schm_Idno"}};
    d.tokens = {
        cfrText("RPTNAME", &clsPrCashFlow::rptName),
        cfrText("RPTDATERANGE", &clsPrCashFlow::dateRange),
        cfrText("FMLYSTR", &clsPrCashFlow::familyText),
        rptCallback("DETAIL",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // The summed views have no kind of movement.
                        if (!cfrDetailed(r)) return std::string();
                        // Tran_Type is read for the detailed view alone, after the test above; a
                        // type without a name prints as blank.
                        const dao::Variant v = data::rules::GetPPFTranTypeName(
                            static_cast<std::int16_t>(cfrWhole(r.Value("Tran_Type"))));
                        return v.isEmpty() ? std::string() : v.toString();
                    }),
        // The rows of the current account walked so far, this one counted.
        rptCount("SR", 12),
        cfrAmount("INFLOWAMT", "InFlow_Amt", "InFlow"),
        cfrAmount("OUTFLOWAMT", "OutFlow_Amt", "OutFlow"),
        cfrAmount("OTHERAMT", "Other_Amt", "Other"),
        rptCallback("TRANDATE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // The date column holds whatever the view runs by: the movement's own
                        // date, "March 2024" for a month, the quarter's name with its year, or the
                        // year by itself. Months are written in full here, while the chart cuts
                        // them to three letters.
                        switch (cfrOf(r).rptOption()) {
                        case 0: {
                            const dao::Variant v = r.Value("Tran_Date");
                            return v.isNull() ? dao::Variant(std::string()) : v;
                        }
                        case 1:
                            return data::fullMonthName(cfrWhole(r.Value("Mnth"))) + " " + cfrYear(r.Value("Yr"));
                        case 2:
                            return CashFlowQuarterName(cfrWhole(r.Value("Tran_Qtr"))) + " " + cfrYear(r.Value("Yr"));
                        default: return cfrYear(r.Value("Duration"));
                        }
                    }),
        rptCallback("INDVNAME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        // The name is looked up by the holder's number and not taken from a column
                        // of the rows.
                        return data::GetName::GetIndvNmPst(static_cast<std::int32_t>(cfrWhole(r.Value("Indv_Sno"))));
                    }),
        rptTextColumn("ACNTNO", "Acnt_No"),
        rptCallback("SCHEME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return data::rules::GetSchemeName(static_cast<std::uint8_t>(cfrWhole(r.Value("Scheme"))));
                    }),
        rptCallback("STARTDATE",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const dao::Variant v = r.Value("Pass_Date");
                        return v.isNull() ? dao::Variant(std::string()) : v;
                    }),
        cfrAmount("DENOAMT", "Deno_Amt", "Deno_Amt"),
        cfrFilterLine("FILTERSTR1", 1),
        cfrFilterLine("FILTERSTR2", 2),
        cfrFilterLine("FILTERSTR3", 3),
        cfrFilterLine("FILTERSTR4", 4),
        cfrFilterLine("FILTERSTR5", 5),
        cfrFilterLine("FILTERSTR6", 6),
    };
    d.chartData = cfrChart;
    return d;
}

}  // namespace kd::crossscheme
