#pragma once
// Items that print what the report class itself keeps (a figure it added up,
// a choice of the form, the lot it stands on) rather than a column: the class
// is reached from the item's call, so a description needs no capture of it.
//
//   d.tokens = {ui::rpttok::of<clsX>("RPTDATE", &clsX::dDateUpto),
//               ui::rpttok::amountOf<clsX>("GRPTOT", &clsX::groupTotal),
//               ui::rpttok::onRow<clsX>("LOTNO", [](clsX& x) { return x.lotNo(); })};

#include <ui/rpttokens.h>

#include <quillon/rpt_described.h>

#include <dao/value.h>

#include <functional>
#include <string>
#include <utility>

namespace kd::ui::rpttok {

// `token` prints what `get` gives of the running class `Rpt`: a data member,
// a member function without arguments or any callable taking `Rpt&`.
template <class Rpt, class Get>
quillon::RptDescToken of(std::string token, Get get)
{
    return quillon::rptCallback(std::move(token), [get](quillon::clsRptDescribed& r) {
        return dao::Variant(std::invoke(get, static_cast<Rpt&>(r)));
    });
}

// The same, as an amount with Indian grouping (a Null prints 0.00).
template <class Rpt, class Get>
quillon::RptDescToken amountOf(std::string token, Get get)
{
    return quillon::rptCallback(std::move(token), [get](quillon::clsRptDescribed& r) {
        return dao::Variant(rptAmountText(dao::Variant(std::invoke(get, static_cast<Rpt&>(r)))));
    });
}

// As `of`, but blank off the rows (before the first, past the last): where
// the row's column `rowColumn` is Null.
template <class Rpt, class Get>
quillon::RptDescToken onRow(std::string token, std::string rowColumn, Get get)
{
    return quillon::rptCallback(std::move(token), [get, rowColumn](quillon::clsRptDescribed& r) {
        if (r.Value(rowColumn).isNull()) return dao::Variant(std::string());
        return dao::Variant(std::invoke(get, static_cast<Rpt&>(r)));
    });
}

}  // namespace kd::ui::rpttok
