#pragma once
// Savings accounts as the branch transfer of every scheme
// (kd/data/account_transfer.h) moves them, under scheme code 1: a Normal
// account moves and a Transferred one has its move corrected or taken back
// (Normal again); a closed one stays. The day is the start date or later,
// with no end (a savings account does not mature); a move to the branch the
// account is in, or came from, is refused. Only SB_Main's status and branch
// change: the transactions, quarters and balance are the account's still.

#include <kd/data/account_transfer.h>

namespace kd::schemes::sb {

const data::TransferDesc& SBTransfer();

}  // namespace kd::schemes::sb
