#pragma once
// One day's PPF transactions as the agent's daily statement lists them: the
// amount, the agent's commission (deposits only, at the rate in force on the
// day), the tax deducted from it and the net amount the agent pays in.

#include <dao/dao.h>
#include <dao/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

// The modes the statement offers; All only where no mode is chosen.
enum class PPFDailyMode { All, Cash, ChequeOrDraft };

// The mode of the choice's text ("0- Cash", "1- Cheque/Demand Draft"); All for any other.
PPFDailyMode PPFDailyModeOf(const std::string& choice);

struct PPFDailyLine {
    std::int32_t serial = 0;  // from 1, in the statement's order
    std::int32_t tranId = 0;
    std::int32_t ppfId = 0;
    std::int32_t agntSno = 0;
    std::int32_t indvSno = 0;
    std::int32_t brncSno = 0;
    std::int16_t tranType = 0;
    std::int16_t depoBy = 0;
    dao::Date tranDate;
    std::string acntNo, indvName, indvNmPst, brncName, brncNameD;
    dao::Currency amount, commission, tds, net;
};

// The rates of a day, in per cent: the commission rate (the earliest row's
// before every row, 0 for an empty table) and the TDS rate with its cess (0
// when none is in force or the day's year stays under the threshold).
struct PPFDailyRates {
    dao::Currency commission;
    dao::Currency tds;
};
// Read from gdbRates; std::runtime_error with kPPFDailyNoRatesText when
// the rates file is not open (missing, or it would not open).
PPFDailyRates PPFDailyRatesOn(dao::Date day);

// The rates file is open, so the day's rates can be read.
bool PPFDailyRatesReadable();
inline constexpr const char* kPPFDailyNoRatesText =
    "The rates file VELTRARD.MDB could not be opened: the commission and TDS rates of the day are not known. "
    "Restart the program to have it made again from the rates that came with it.";

// The tax on a commission at `tdsRate` per cent, to the paisa (halves to even).
dao::Currency PPFDailyTDS(dao::Currency commission, dao::Currency tdsRate);

// The day's transactions that were not dishonoured, of the mode, ordered by
// holder (name, then code) and transaction; `agntSno` above 0 keeps to that agency's
// accounts (an agency group shares the scheme file). Commission is paid on
// deposits only.
std::vector<PPFDailyLine> PPFDailyStatementLines(dao::Database& db, dao::Date day, PPFDailyMode mode,
                                                 std::int32_t agntSno);
// The same at the day's rates already read (PPFDailyRatesOn(day)).
std::vector<PPFDailyLine> PPFDailyStatementLines(dao::Database& db, dao::Date day, PPFDailyMode mode,
                                                 std::int32_t agntSno, const PPFDailyRates& rates);

}  // namespace kd::schemes::ppf
