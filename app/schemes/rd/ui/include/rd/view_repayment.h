#pragma once
// The withdrawal-repayment view: the agency's running RD accounts with their
// withdrawal and what is still owed on it, then one account's repayments and
// the interest paid on its withdrawal, each of which opens in the repayment
// form. The view itself writes nothing.

#include <ui/browse_states.h>
#include <ui/browseview.h>

#include <cstdint>

namespace kd::rd {

// The running (Normal) accounts whose holder is on file, with the withdrawal
// date ("-" for none), amount and balance owed (withdrawal plus its interest),
// by account number, card number and pass date. Key: RD_IdNo.
ui::BrowseDesc wdlRepayAccountsDesc();

// The repayment and interest rows of account `rdId`, dishonoured ones left
// out, by date. Key: Tran_Idno. Zoom opens the row in the repayment form
// and reads the rows again once it is closed.
ui::BrowseDesc wdlRepayTransactionsDesc(std::int32_t rdId);

// The view: the account list with the RD filter panel, and an account's
// rows in its place (frmViewRDWdlRepayment).
ui::BrowseStates* newRDWdlRepaymentView(QWidget* parent = nullptr);

}  // namespace kd::rd
