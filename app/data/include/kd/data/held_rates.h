#pragma once
// One rate column of a rate table read once, for a run that looks up the
// rate in force on many dates (a schedule over every account): the same
// answer RateRowInForce gives, without a read of the rates file per date.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <optional>
#include <string>
#include <vector>

namespace kd::data::rules {

class HeldRates {
public:
    // `rateField` of every row of `table` dated by `dateField`.
    HeldRates(const std::string& table, const std::string& dateField, const std::string& rateField,
              dao::Database& db = gdbRates);

    // The rate of the row in force on `date`: the latest dated on or before
    // its day, of one date the one stored last (a Null rate reads 0);
    // nullopt when no row is dated on or before it.
    std::optional<double> on(dao::Date date) const;

private:
    struct Row {
        dao::Date day;
        double rate = 0.0;
    };
    std::vector<Row> rows_;  // by date, then as stored
};

}  // namespace kd::data::rules
