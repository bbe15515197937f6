#pragma once
// What a maturing account pays out, for the maturity intimation view: the
// deposit, the interest the account holds and the interest still to fall
// due up to its maturity, by the scheme's own rules and the rates in force
// on its opening. A PPF account shows instead the last year its interest
// was credited for. Each reads only; a missing rate row adds nothing.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::letters {

// A TD: the deposit, the interest it holds (Int_Bal) and the years'
// interest not yet drawn (from `intUpto`, the zero date for none) up to the
// day after `maturity`, that interest rounded once to the paisa. Mat_IntBal
// is not added: it already holds those years' interest, and would count
// them twice.
struct TDMaturing {
    dao::Date pass;
    std::uint8_t term = 0;  // years
    dao::Currency deposit;
    dao::Currency interestBal;  // Int_Bal
    dao::Date maturity;          // Wdrl_Date while the account runs
    dao::Date intUpto;
};
dao::Currency tdMaturityValue(const TDMaturing& a, dao::Database& rates = kd::gdbRates);

// An MIS: the maturity amount as stored, the interest balance and the
// monthly payouts not yet drawn up to the day after maturity.
struct MISMaturing {
    dao::Date pass;
    dao::Currency deposit;
    dao::Currency maturityAmount;  // Mat_Amt
    dao::Currency interestBal;     // Int_Bal
    dao::Date maturity;
    dao::Date intUpto;
};
dao::Currency misMaturityValue(const MISMaturing& a);

// An SCSS: the deposit, the interest balance and the interest due up to the
// day after maturity (an extended account's extension at its own rate).
struct SCSSMaturing {
    dao::Date pass;
    dao::Currency deposit;
    dao::Currency interestBal;
    dao::Date maturity;
    dao::Date intUpto;
    dao::Date extendedFrom;  // LstExtn_From; the zero date when never extended
};
dao::Currency scssMaturityValue(const SCSSMaturing& a, dao::Database& rates = kd::gdbRates);

// The financial year ("2010 - 2011") of a PPF account's last interest
// credit: its latest year when that year has interest, else the year
// before it; "" without years, "    -    " when its only year has none.
std::string ppfLastInterestYear(std::int32_t ppfId, dao::Database& db = kd::gdbPos);

}  // namespace kd::letters
