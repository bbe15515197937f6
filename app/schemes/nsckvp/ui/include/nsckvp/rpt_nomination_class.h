#pragma once
// The nominees of one NSC/KVP purchase (1101), a row each, with the holder
// and the certificate above them; what the nomination report form prints.

#include <nsckvp/rpt_frame.h>

#include <cstdint>
#include <string>

namespace kd::schemes::nsckvp {

class clsPrNKINomination : public clsNKRpt {
public:
    clsPrNKINomination();

    std::int32_t GetIndvCode = 0;  // Indv_Sno of the holder
    std::int32_t GetTransno = 0;   // Trans_Sno of the purchase
    // Kept for the form; nothing printed depends on them.
    std::string GetCaption1, GetCaption2;

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

// Prints the nominees of purchase `transSno` of subscriber `indvSno`
// through request.print: what the nomination report form's Ok does.
void printNomination(ui::RptRequest& request, std::int32_t indvSno, std::int32_t transSno);

}  // namespace kd::schemes::nsckvp
