#pragma once
// The data a chart draws: a table of values, rows the data points
// (categories), columns the series, column 0 each point's label. Row 0 is a
// label row (the series' names) when one of its cells from column 1 on is
// not a number; the cell (0, 0) is never looked at.

#include <dao/value.h>

#include <optional>
#include <string>
#include <vector>

namespace kd::charts {

class ChartData {
public:
    ChartData() = default;
    // Rows of equal length; a ragged table is refused by valid().
    explicit ChartData(std::vector<std::vector<dao::Variant>> cells);

    const std::vector<std::vector<dao::Variant>>& cells() const { return cells_; }
    bool empty() const { return cells_.empty(); }
    // At least one row and every row as long as the first.
    bool valid() const;
    int rowCount() const { return static_cast<int>(cells_.size()); }
    int columnCount() const { return cells_.empty() ? 0 : static_cast<int>(cells_.front().size()); }

    bool hasLabelRow() const;
    // Rows less the label row.
    int dataPointCount() const;

    // Data points from..upto (1-based, inclusive), the label row kept in
    // front when there is one.
    ChartData range(int from, int upto) const;

    // The leading number of a cell ("12abc" 12, "abc" 0), as the value scale
    // reads the cells.
    static double leadingNumber(const dao::Variant& cell);
    // The largest value of the cells (label row and column included); 0 when
    // every value is below 0.
    double maxValue() const;

private:
    std::vector<std::vector<dao::Variant>> cells_;
};

// The viewer's "View Data Points", From .. Upto checked against the count
// in the order the user reads them; the first fault names its box.
struct PointRangeCheck {
    enum class Box { None, From, Upto };
    std::string message;  // "" when the range is accepted
    Box focus = Box::None;
    bool ok() const { return message.empty(); }
};
PointRangeCheck checkPointRange(int from, int upto, int count);

}  // namespace kd::charts
