#pragma once
// What the agent earns on one lot of RD deposits: commission and incentive on
// the lot's amount, and the tax deducted from that commission, all at the
// rates in force on the lot's deposit date, so a reprint after a rate change
// shows what was earned then.

#include <dao/dao.h>

namespace kd::rd {

struct RDLotEarnings {
    dao::Currency commission;
    dao::Currency incentive;
    dao::Currency tds;  // commission x the TDS rate / 100, exact to the paisa's hundredth
};

// `amount`: the lot's deposits, dishonoured ones left out. Reads the rates file.
RDLotEarnings RDLotEarningsOn(dao::Date depoDate, dao::Currency amount);

}  // namespace kd::rd
