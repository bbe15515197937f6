#pragma once
// The withdrawal-repayment view: the agency's running RD accounts with their
// withdrawal and what is still owed on it, then one account's repayments and
// the interest paid on its withdrawal, each of which opens in the repayment
// form. The view itself writes nothing.

#include <ui/browseview.h>

#include <cstdint>

namespace kd::rd {

// The running (Normal) accounts whose holder is on file, with the withdrawal
// date ("-" for none), amount and balance owed (withdrawal plus its interest),
// by account number, card number and pass date. Key: RD_IdNo.
ui::BrowseDesc wdlRepayAccountsDesc();

// The repayment and interest rows of account `rdId`, dishonoured ones left
// out. Key: Tran_Idno.
ui::BrowseDesc wdlRepayTransactionsDesc(std::int32_t rdId);

}  // namespace kd::rd
