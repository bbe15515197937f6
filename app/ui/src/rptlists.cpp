/*
 * Turns a list's code into its date caption, its title and, with the scheme, its report id. The
 * functions keep no state, and a code they do not know gets the plain holder list's answers in all
 * three.
 */
#include <ui/rptlists.h>

#include <kd/data/scheme_table.h>

namespace kd::ui {

const char* listDateFrame(std::uint8_t code)
{
    switch (code) {
    case ListRptCode::Matured:
    case ListRptCode::DueMaturity:
    case ListRptCode::MatIntimation: return "Maturity Date Range";
    case ListRptCode::IntWithdrawals: return "Transaction Date Range";
    case ListRptCode::IntDueList: return "Interest Due Date";
    default: return "Date Range";
    }
}

std::int16_t listReportId(std::uint8_t scheme, std::uint8_t code)
{
    // The id depends on the scheme as well as the code. Matured and DueMaturity share one layout,
    // so what tells them apart on paper is the title from listReportName.
    const data::SchemeReports& r = data::schemeReports(scheme);
    switch (code) {
        case ListRptCode::Matured:
        case ListRptCode::DueMaturity:
            return r.maturity;
        case ListRptCode::IntWithdrawals:
            return r.ledger;
        case ListRptCode::MatIntimation:
            return r.intimation;
        case ListRptCode::IntDueList:
            return r.interestDue;
        default:
            return r.list;
    }
}

const char* listReportName(std::uint8_t code)
{
    switch (code) {
    case ListRptCode::Matured: return "Matured A/c Details";
    case ListRptCode::IntWithdrawals: return "Interest Withdrawal";
    case ListRptCode::DueMaturity: return "Due Maturity List";
    case ListRptCode::MatIntimation: return "Maturity Intimation";
    case ListRptCode::IntDueList: return "Interest Due List";
    default: return "A/c Holder List";
    }
}

}  // namespace kd::ui
