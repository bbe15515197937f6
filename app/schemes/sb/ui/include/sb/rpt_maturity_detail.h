#pragma once
// The SB maturity detail (1404): the accounts closed by a maturity
// withdrawal, each with its holder, number, opening date, closing date and
// the amount paid out, and the total paid; the closing dates limited to a
// period when one is given. Shown on the screen unless Print Setup says
// otherwise.

#include <sb/rpt_frame.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::sb {

class clsPrSBMAtDtl : public clsSBRpt {
public:
    clsPrSBMAtDtl();

    // The period of the closing dates; the zero date sets no bound.
    void GetStartDate(dao::Date start) { dStart_ = start; }
    void GetEndDate(dao::Date end) { dEnd_ = end; }
    dao::Date startDate() const { return dStart_; }
    dao::Date endDate() const { return dEnd_; }

protected:
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();

    dao::Date dStart_, dEnd_;
};

// The form "frmSBMatDtl" of one opening: From: and Upto:, both starting
// empty, a box without a valid date setting no bound; the run goes to the
// screen unless Print Setup chose otherwise.
SBReportOpening sbMatDtlOpening();

}  // namespace kd::schemes::sb
