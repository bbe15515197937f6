#pragma once
// An account's ledger as text: its years, its transactions and its total,
// for comparing what a posting left with what a recalculation makes of it.

#include <ppf/records.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {

inline std::vector<std::string> ledgerFigures(std::int32_t id, dao::Database& db)
{
    std::vector<std::string> out;
    for (const PPFYear& y : PPFYear::ofAccount(db, id))
        out.push_back(y.finYearB.toDmy() + " " + y.openBal.toString() + " " + y.depoAmt.toString() + " " +
                      std::to_string(y.depoCnt) + " " + y.depoInt.toString() + " " + std::to_string(y.pnltAmt) + " " +
                      y.closeBal.toString() + (y.tranId != 0 ? " made good" : ""));
    for (const PPFTransaction& t : PPFTransaction::ofAccount(db, id))
        out.push_back(t.tranDate.toDmy() + " " + std::to_string(t.tranType) + " " + t.tranAmt.toString() + " " +
                      t.pnltAmt.toString());
    PPFAccount a;
    if (PPFAccount::find(db, id, a)) out.push_back("total " + a.totAmt.toString() + " uses " + std::to_string(a.noOfUse));
    return out;
}

}  // namespace kd::schemes::ppf::testing
