#pragma once
// The interest a time deposit holds at maturity (FD_Main.Mat_IntBal), as the
// TD account's save, pass and interest posting store it.

#include <dao/dao.h>

namespace kd::upgrade::cert {

// Every row of FD_Main given its Mat_IntBal from the TD rates in force
// (gdbRates): 0 for a matured, prematured or expired account; for one not
// yet passed what the deposit earns from its opening; for any other Int_Bal
// and what the years not yet drawn earn from its pass date. The rates
// database's errors go to the caller.
void recomputeMatIntBal(dao::Database& pos);

}  // namespace kd::upgrade::cert
