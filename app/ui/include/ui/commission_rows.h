#pragma once
// The period list a commission view shows of the deposits commission is
// paid on: SNo., Subscriber, Account No., A/c Office Name, Deposit Date and
// Amount, numbered as listed, each branch named once a page, the period
// picked on the panel. A scheme gives its rows and where their figures
// stand; a view that sorts or counts its own way changes the description.

#include <ui/period_view.h>

#ifndef Q_MOC_RUN
#include <kd/data/periods.h>
#endif

#include <optional>
#include <string>

namespace kd::ui {

struct CommissionRows {
    std::string caption;
    // Rows with Indv_NmPst, Acnt_No, Brnc_Sno, the date, the amount, Agnt_Sno and the key.
    std::string rowsSql;
    std::string keyColumn, dateColumn, amountColumn;
    // The years the panel offers.
    std::optional<data::Period> span;
};

// In date order, a day's rows in key order; the line number sorts by date
// and the branch not at all.
BrowseDesc commissionRowsDesc(const CommissionRows& rows);

// The figures under the list from a scheme's commission reckoning of the
// rows the panel keeps (`of(database, where, params)`).
using CommissionOf = data::PeriodCommission (*)(dao::Database& db, const std::string& where,
                                                const dao::QueryParams& params);
PeriodSumsWindow::Sums commissionSums(CommissionOf of);

}  // namespace kd::ui
