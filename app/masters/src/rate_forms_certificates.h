#pragma once
// The rate lists of the savings certificates (NSC, KVP): interest rates,
// commission and incentive rates and premature payouts. Each list chooses
// its table by the certificate and, for NSC, the term.

namespace kd::masters {

// Registers frmNKICommission, frmNKICommIncentive and frmNKIPreMatTable.
void registerCertificateRateForms();

}  // namespace kd::masters
