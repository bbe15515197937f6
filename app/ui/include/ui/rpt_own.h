#pragma once
// A token answered from the report class's own state (its choices, the
// totals it keeps): the callback is handed the class itself, so no token
// casts the engine's base to reach it.
//
//   t.push_back(ui::rptOwn<clsPrPPFLedger>("TOTCR", [](clsPrPPFLedger& s) { return s.totalCr(); }));

#include <quillon/rpt_described.h>

#include <dao/value.h>

#include <string>
#include <utility>

namespace kd::ui {

template <class Report, class Fn>
quillon::RptDescToken rptOwn(std::string token, Fn fn)
{
    return quillon::rptCallback(std::move(token), [fn = std::move(fn)](quillon::clsRptDescribed& r) -> dao::Variant {
        return dao::Variant(fn(static_cast<Report&>(r)));
    });
}

}  // namespace kd::ui
