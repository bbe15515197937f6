#pragma once
// The nominees of PPF accounts (1201), account by account, and its parameter
// form "PPF Nomination Detail": every account, or one subscriber's.

#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <cstdint>

namespace kd::schemes::ppf {

inline constexpr std::int16_t kRptPPFNomination = 1201;

class clsPrPPFNomination : public ui::clsSchemeRpt {
public:
    clsPrPPFNomination();

    std::int32_t GetIndvCode = 0;  // the holder's Indv_Sno; 0: every subscriber

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
    // Counts the nominees of the account printing; its holder's name restarts it.
    std::uint8_t nomineeSerial_ = 0;
};

ui::RptFormDesc ppfNominationFormDesc();
void startPPFNomination(ui::RptRequest& request);
void openPPFNominationForm();

}  // namespace kd::schemes::ppf
