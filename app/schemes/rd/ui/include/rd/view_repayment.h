#pragma once
// The withdrawal-repayment view: the agency's running RD accounts with their
// withdrawal and what is still owed on it, then one account's repayments and
// the interest paid on its withdrawal, each of which opens in the repayment
// form. The view itself writes nothing.

#include <ui/browseview.h>

#include <cstdint>

namespace kd::schemes::rd {

// The running (Normal) accounts whose holder is on file, with the withdrawal
// date ("-" for none), amount and balance owed (withdrawal plus its interest),
// by account number, card number and pass date, with the RD filter panel.
// Key: RD_IdNo. Its second state is wdlRepayTransactionsDesc on the key.
ui::BrowseDesc wdlRepayAccountsDesc();

// The repayment and interest rows of the account bound as :RdId,
// dishonoured ones left out, by date. Key: Tran_Idno. Zoom opens the row in
// the repayment form and reads the rows again once it is closed.
ui::BrowseDesc wdlRepayTransactionsDesc();

// The view (frmViewRDWdlRepayment): the account list, and an account's rows
// in its place.
ui::BrowseWindow* newRDWdlRepaymentView(QWidget* parent = nullptr);

}  // namespace kd::schemes::rd
