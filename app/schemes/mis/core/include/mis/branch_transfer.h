#pragma once
// MIS accounts as the branch transfer of every scheme (kd/data/account_transfer.h)
// moves them, under scheme code 8: a Normal account moves and a Transferred
// one has its move corrected or taken back; the day lies within the pass
// date and the maturity date (both kept); a move to the branch the account
// is in, or came from, is refused.

#include <kd/data/account_transfer.h>

namespace kd::schemes::mis {

const data::TransferDesc& MISTransfer();

}  // namespace kd::schemes::mis
