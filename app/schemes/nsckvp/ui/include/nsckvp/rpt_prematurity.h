#pragma once
// The NSC/KVP matured and due maturity detail (1107): a line per purchase
// with its holder, its certificates and what it pays. nRpt 1 lists the
// purchases paid out, at maturity or before it, with the day and amount
// paid; any other nRpt the purchases still running, with their maturity.
// By holder or by family (a heading each), registration number or the date.

#include <nsckvp/rpt_maturity_list.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::schemes::nsckvp {

class clsPrNKIPreMatDetail : public clsNKMaturityList {
public:
    clsPrNKIPreMatDetail();

    std::uint8_t nOrderBy = 0;  // 0 holder (or family), 1 registration number, 2 the date

    void take(const NKRptChoices& c);

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
};

// The report of modes 1 and 4 of "frmPrNKISubscription" for the form's choices.
quillon::RptIPrintPtr preMatDetailReport(const NKRptChoices& c);

}  // namespace kd::schemes::nsckvp
