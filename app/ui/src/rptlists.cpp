#include <ui/rptlists.h>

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
