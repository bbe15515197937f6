/*
 * Holds a chart's data as a table of cells and tells whether it is a full rectangle, whether its
 * first row holds labels and what its largest number is. hasLabelRow decides how dataPointCount
 * and range number the data points, which start at 1. checkPointRange stands apart and tests a
 * requested range against a point count.
 */
#include <charts/chart_data.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kd::charts {

ChartData::ChartData(std::vector<std::vector<dao::Variant>> cells) : cells_(std::move(cells)) {}

bool ChartData::valid() const
{
    if (cells_.empty() || cells_.front().empty()) return false;
    const std::size_t width = cells_.front().size();
    return std::all_of(cells_.begin(), cells_.end(), [width](const auto& row) { return row.size() == width; });
}

// The first column has no say, so a one-column table never has a label row; a single non-numeric
// cell further right is enough.
bool ChartData::hasLabelRow() const
{
    if (cells_.empty()) return false;
    const auto& first = cells_.front();
    for (std::size_t c = 1; c < first.size(); ++c)
        if (!first[c].isNumeric()) return true;
    return false;
}

int ChartData::dataPointCount() const
{
    return rowCount() - (hasLabelRow() ? 1 : 0);
}

ChartData ChartData::range(int from, int upto) const
{
    std::vector<std::vector<dao::Variant>> out;
    const bool labels = hasLabelRow();
    if (labels) out.push_back(cells_.front());
    const int offset = labels ? 0 : -1;  // data point n is row n (label row) or row n - 1
    // With a label row point 1 is cells_[1], without one cells_[0]. Bounds are clipped, so 0 to 99
    // over 4 points copies points 1 to 4.
    for (int n = std::max(from, 1); n <= upto && n <= dataPointCount(); ++n)
        out.push_back(cells_[static_cast<std::size_t>(n + offset)]);
    return ChartData(std::move(out));
}

double ChartData::leadingNumber(const dao::Variant& cell)
{
    if (cell.isNull() || cell.isEmpty()) return 0;
    if (!cell.isText()) {
        try {
            return cell.toDouble();
        } catch (...) {
            return 0;
        }
    }
    const std::string s = cell.toString();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    const char* start = s.c_str() + i;
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    // Text counts by its leading number: "12 kg" gives 12, while "kg 12" and a value too large for
    // a double give 0.
    return end == start || !std::isfinite(v) ? 0 : v;
}

double ChartData::maxValue() const
{
    // Starting at 0 makes an all-negative table yield 0.
    double top = 0;
    for (const auto& row : cells_)
        for (const auto& cell : row) top = std::max(top, leadingNumber(cell));
    return top;
}

PointRangeCheck checkPointRange(int from, int upto, int count)
{
    using Box = PointRangeCheck::Box;
    // The first failing test wins. With a count of 10, the range 5 to 3 passes four tests and is
    // then blamed on the Upto box.
    if (from <= 0) return {"'Row From' must be positive.", Box::From};
    if (from > count) return {"'Row From' can not be more than total rowcount.", Box::From};
    if (upto <= 0) return {"'Row Upto' must be positive.", Box::Upto};
    if (upto > count) return {"'Row Upto' can not be more than total rowcount.", Box::Upto};
    if (from > upto) return {"'Row From' can not be more than 'Row Upto'.", Box::Upto};
    return {};
}

}  // namespace kd::charts
