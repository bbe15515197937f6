#pragma once
// The nomination details of one RD account (1151) and its parameter form
// "RD Nomination": a subscriber, then one of the subscriber's accounts.

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <cstdint>

namespace kd::schemes::rd {

inline constexpr std::int16_t kRptNomination = 1151;

class clsPrRDNomination : public ui::clsSchemeRpt {
public:
    clsPrRDNomination();

    std::int32_t GetIndvCode = 0;  // kept; the account alone decides what prints
    std::int32_t GetTransno = 0;   // RD_IdNo of the account

protected:
    void addConditions(ui::RptFilter& f) override;
};

ui::RptFormDesc nominationFormDesc();
void startNomination(ui::RptRequest& request);

}  // namespace kd::schemes::rd
