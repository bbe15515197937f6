// MIS at the size of a large agency: the interest schedule's run for a
// month over every running account (interest_bench.h), the account window
// (closing) and the account view at two sizes, each against raw SQLite.

#include "interest_bench.h"
#include "scheme_bench.h"

#include <mis/account_view.h>
#include <mis/closure_form.h>
#include <mis/schedule.h>

#include <masters/view_launchers.h>

namespace kd::bench::schemes {

namespace {

const interest::SchemeBench& misBench()
{
    static const interest::SchemeBench s = [] {
        // The generator's monthly run, a month on.
        interest::SchemeBench b = interest::namedScheme("MIS", 8, dao::Date::fromYmd(2027, 1, 5));
        b.post = [](dao::Date d, const std::vector<std::int32_t>& ids) {
            return kd::schemes::mis::postSchedule(gdbPos, d, ids).postings.size();
        };
        b.window = [] { return static_cast<QWidget*>(new kd::schemes::mis::frmMISMat); };
        b.view = [] { return static_cast<QWidget*>(new kd::schemes::mis::frmVMISAcnt(masters::AccountViewChoice{})); };
        b.fillColumns = "Agnt_Sno, Indv_Sno, Brnc_Sno, MIS_IdNo, Acnt_No, Open_Date, Pass_Date, MIS_Amt, Status, Acnt_Type, "
                        "Depo_By, Mat_Date, Mat_Amt, Int_Bal";
        b.fillValues = "?, 2 + (i % ?), 3, i, printf('%09d', i), '2024-01-01', '2024-01-01', 60000, 1, 2, 2, '2028-12-31', "
                       "60000, 0";
        // The run works the interest due from the MIS rates: the raw side reads them too.
        b.ratesTable = "MIS_InterestRates";
        return b;
    }();
    return s;
}

const bool misRegistered = (interest::Register(&misBench()), true);

}  // namespace

int SummaryMIS(const Reporter& r) { return interest::Summary(r, misBench()); }

}  // namespace kd::bench::schemes
