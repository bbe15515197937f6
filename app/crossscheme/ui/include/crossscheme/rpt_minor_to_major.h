#pragma once
// The minor-to-major due list (1290): a line per account opened for a minor
// whose holder has come of age, the holder's name and birth date with the
// present age on the holder's first line only. The class reads its own rows
// at each run, so the form may print as often as it likes.

#include <crossscheme/minor_to_major.h>

#include <ui/rptclass.h>

#include <dao/value.h>

#include <cstdint>
#include <string>

namespace kd::crossscheme {

inline constexpr std::int16_t kRptMinorToMajor = 1290;

class clsPrMinorToMajor : public ui::clsSchemeRpt {
public:
    clsPrMinorToMajor();
    static quillon::RptDescription describe();

    std::uint8_t bytSchmNo = 2;  // SchemeCode of the list
    dao::Date dOnDate;           // present ages are counted on it
    int nAgeFrom = 18, nAgeUpto = 99;
    dao::Date dYearEnd;  // the agency's current financial year's end (PPF balances)

    // The run's work table ("" before the first run).
    const std::string& workTable() const { return table_; }

protected:
    void startRun() override;

private:
    std::string table_;
};

}  // namespace kd::crossscheme
