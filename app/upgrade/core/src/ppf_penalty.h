#pragma once
// PPF_FinYr.Pnlt_Amt re-made as the whole number (Integer) it is described as.

#include <dao/dao.h>

namespace kd::upgrade::ppfpenalty {

// The penalty as a whole number: rounded once to the rupee, halves to even
// (as the engine's conversion to Integer does); Null for Null, for what is
// not a number and for what an Integer cannot hold.
dao::Variant wholePenalty(const dao::Variant& stored);

// Pnlt_Amt of PPF_Finyr as an Integer holding wholePenalty of each row;
// nothing when it is one already. The work column Pnlt_Amt1 an older run
// left goes, its values taken where Pnlt_Amt itself was gone.
void remakeAsWholeNumbers(dao::Database& pos);

}  // namespace kd::upgrade::ppfpenalty
