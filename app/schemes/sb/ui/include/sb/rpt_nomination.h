#pragma once
// The nominees of one SB account (1402) and its form "frmPrSBNomi" ("SB
// Nominee Detail"): a client picked, the grid of the client's SB accounts,
// the account of its current row printed with its holder, and each named
// nominee with the period of the nomination.

#include <sb/rpt_frame.h>

#include <cstdint>

namespace kd::schemes::sb {

namespace sbnomctl {
inline constexpr const char* Subscriber = "QDBSubscriber";
inline constexpr const char* Accounts = "ssdbgAcInfo";
}  // namespace sbnomctl

class clsPrSBNomi : public clsSBRpt {
public:
    clsPrSBNomi();

    std::int32_t GetIndvCode = -1;  // the client picked (the rows follow the account alone)
    std::int32_t GetSBID = 0;       // the account's SB_IdNo

protected:
    void addConditions(ui::RptFilter& f) override;
};

ui::RptFormDesc sbNomineeFormDesc();
// The form of one opening with its report, made at the first Ok that has an account.
SBReportOpening sbNomineeOpening();

}  // namespace kd::schemes::sb
