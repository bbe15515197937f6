#pragma once
// The parameter form of the NSC/KVP nomination report (1101): a subscriber,
// then one of the subscriber's purchases; Ok prints clsPrNKINomination
// (nsckvp/rpt_nomination_class.h) for the purchase picked.

#include <ui/rptparams.h>

#include <cstdint>

namespace kd::schemes::nsckvp {


ui::RptFormDesc nominationFormDesc();
void startNomination(ui::RptRequest& request);
// Reports > NSC / KVP > Nomination Detail: a new form each time.
void openNominationForm();

}  // namespace kd::schemes::nsckvp
