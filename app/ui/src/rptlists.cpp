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

}  // namespace kd::ui
