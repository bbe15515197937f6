#pragma once
// SCSS accounts as the branch transfer of every scheme (kd/data/account_transfer.h)
// moves them, under scheme code 11: a Normal account (extended or not) moves
// and a Transferred one has its move corrected or taken back; the day lies
// within the pass date and the maturity date (both kept); a move to the
// branch the account is in, or came from, is refused.

#include <kd/data/account_transfer.h>

namespace kd::schemes::scss {

const data::TransferDesc& SCSSTransfer();

}  // namespace kd::schemes::scss
