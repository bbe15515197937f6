#pragma once
// The rate lists of the savings certificates (NSC, KVP): interest rates,
// commission and incentive rates and premature payouts. Each list chooses
// its table by the certificate and, for NSC, the term.

#include <map>
#include <string>

namespace kd::masters {

// Registers frmNKICommission, frmNKICommIncentive and frmNKIPreMatTable.
void registerCertificateRateForms();
// Adds their entry dialogs, by list name.
void addCertificateRateDialogs(std::map<std::string, std::string>& dialogs);

}  // namespace kd::masters
