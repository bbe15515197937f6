/*
 * A lot's commission and incentive are both rated on its date and amount; the TDS percentage is
 * taken of the commission alone.
 */
#include <rd/lot_earnings.h>

#include <kd/data/rules_rates.h>

namespace kd::rd {

RDLotEarnings RDLotEarningsOn(dao::Date depoDate, dao::Currency amount)
{
    namespace rules = data::rules;
    RDLotEarnings e;
    e.commission = rules::GetRDCommRate(depoDate, amount);
    e.incentive = rules::GetRDIncvRate(depoDate, amount);
    e.tds = rules::PercentOf(e.commission, rules::GetTDSRate(depoDate).toDouble());
    return e;
}

}  // namespace kd::rd
