#pragma once
// The maturity due list across schemes (our layout 1475): the Normal
// accounts of RD, NSC/KVP, PPF, MIS, SCSS and TD maturing in a range, for one
// individual, one family, everyone, or on one maturity date. The rows are
// gathered into a work table of the run, so two windows printing at once
// never share rows.

#include <ui/rptclass.h>

#include <cstdint>
#include <string>

namespace kd::crossscheme {

inline constexpr std::int16_t kRptMaturityIndvWise = 1475;

enum class MatListMode : std::uint8_t { Individual, Family, MaturityDate };

class CrptMaturityIndvWise : public ui::clsSchemeRpt {
public:
    CrptMaturityIndvWise();

    MatListMode mode = MatListMode::Individual;
    std::int32_t nIndv = 0;  // above 0: that holder only (individual-wise)
    std::int32_t nFmly = 0;  // above 0: that family only (family-wise)
    dao::Date dFrom, dUpto;  // the range; a zero date: open at that end
    dao::Date dMatDate;      // maturity-date-wise: that day only (zero: the range alone)
    bool bAdd = false;       // print the group's address

    // The earliest and latest maturity date of the last run's rows.
    dao::Date minMatDate() const { return dMinMatDate_; }
    dao::Date maxMatDate() const { return dMaxMatDate_; }
    // "Maturity List ( Individual Wise )" and the others, by mode.
    std::string caption() const;
    // The texts the heading shows: the range as chosen, else the dates found.
    std::string fromText() const;
    std::string toText() const;
    std::string onText() const;

    bool Load() override;

protected:
    void startRun() override;

private:
    static quillon::RptDescription describe();
    dao::Date dMinMatDate_, dMaxMatDate_;
};

}  // namespace kd::crossscheme
