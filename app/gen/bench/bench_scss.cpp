// SCSS at the size of a large agency: the interest schedule's run for a
// quarter over every running account (interest_bench.h), the account window
// (closing) and the account view at two sizes, each against raw SQLite.

#include "interest_bench.h"
#include "scheme_bench.h"

#include <scss/closure_form.h>
#include <scss/schedule.h>
#include <scss/views.h>

#include <masters/view_launchers.h>

namespace kd::bench::schemes {

namespace {

const interest::SchemeBench& scssBench()
{
    static const interest::SchemeBench s = [] {
        // The generator's quarterly run, a quarter on.
        interest::SchemeBench b = interest::namedScheme("SCSS", 11, dao::Date::fromYmd(2027, 1, 1));
        b.post = [](dao::Date d, const std::vector<std::int32_t>& ids) {
            return kd::schemes::scss::postSCSSSchedule(gdbPos, d, ids).postings.size();
        };
        b.window = [] { return static_cast<QWidget*>(new kd::schemes::scss::frmSCSSMaturity); };
        b.view = [] { return static_cast<QWidget*>(new kd::schemes::scss::frmViewSCSSAcnt(masters::AccountViewChoice{})); };
        b.fillColumns = "Agnt_Sno, Indv_Sno, Brnc_Sno, SCSS_IdNo, Acnt_No, Open_Date, Pass_Date, SCSS_Amt, Status, "
                        "Acnt_Type, Retire_Type, Depo_By, Mat_Date, Mat_Amt, Int_Bal";
        b.fillValues = "?, 2 + (i % ?), 3, i, printf('%09d', i), '2024-01-01', '2024-01-01', 100000, 1, 2, 2, 2, "
                       "'2028-12-31', 100000, 0";
        // The run works the interest due from the SCSS rates: the raw side reads them too.
        b.ratesTable = "SCSS_InterestRates";
        return b;
    }();
    return s;
}

const bool scssRegistered = (interest::Register(&scssBench()), true);

}  // namespace

int SummarySCSS(const Reporter& r) { return interest::Summary(r, scssBench()); }

}  // namespace kd::bench::schemes
