#pragma once
// Dynamic arrays as the program's callers keep them: a list or a table has
// explicit lower and upper bounds and may have no elements at all (never
// dimensioned). Reading a bound or an element of an array without elements,
// or an index outside the bounds, raises error 9 (subscript out of range).

#include <dao/error.h>
#include <dao/value.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sorvik {

namespace detail {
[[noreturn]] void subscriptOutOfRange(const char* source);
}

// A one-dimensional list.
template <class T>
class VbList {
public:
    VbList() = default;  // no elements
    VbList(std::int32_t lower, std::int32_t upper) { redim(lower, upper); }
    // A list from `lower` holding `values` in order.
    VbList(std::int32_t lower, std::vector<T> values)
        : allocated_(!values.empty()), lower_(lower), data_(std::move(values)) {}
    static VbList oneBased(std::vector<T> values) { return VbList(1, std::move(values)); }

    bool hasElements() const { return allocated_; }
    std::int32_t lbound() const { check(); return lower_; }
    std::int32_t ubound() const { check(); return lower_ + static_cast<std::int32_t>(data_.size()) - 1; }

    T& operator[](std::int32_t i) { return data_[offset(i)]; }
    const T& operator[](std::int32_t i) const { return data_[offset(i)]; }

    // ReDim: new bounds, contents dropped.
    void redim(std::int32_t lower, std::int32_t upper)
    {
        if (upper < lower) detail::subscriptOutOfRange("ReDim");
        lower_ = lower;
        data_.assign(static_cast<std::size_t>(upper - lower + 1), T{});
        allocated_ = true;
    }
    // ReDim Preserve: same lower bound, new upper bound, contents kept.
    void redimPreserve(std::int32_t upper)
    {
        check();
        if (upper < lower_) detail::subscriptOutOfRange("ReDim");
        data_.resize(static_cast<std::size_t>(upper - lower_ + 1));
    }
    // Erase: back to no elements.
    void erase() { allocated_ = false; lower_ = 0; data_.clear(); }

    const std::vector<T>& values() const { return data_; }
    bool operator==(const VbList& o) const = default;

private:
    void check() const { if (!allocated_) detail::subscriptOutOfRange("LBound"); }
    std::size_t offset(std::int32_t i) const
    {
        check();
        if (i < lower_ || i > ubound()) detail::subscriptOutOfRange("array");
        return static_cast<std::size_t>(i - lower_);
    }

    bool allocated_ = false;
    std::int32_t lower_ = 0;
    std::vector<T> data_;
};

// A two-dimensional table of values: the first dimension is the column, the
// second the row. Only the row dimension's upper bound can change while the
// contents are kept.
class VbTable {
public:
    VbTable() = default;  // no elements
    VbTable(std::int32_t colLower, std::int32_t colUpper, std::int32_t rowLower, std::int32_t rowUpper)
    {
        redim(colLower, colUpper, rowLower, rowUpper);
    }

    bool hasElements() const { return allocated_; }
    // dim is 1 (columns) or 2 (rows); anything else raises error 9.
    std::int32_t lbound(int dim) const;
    std::int32_t ubound(int dim) const;

    dao::Variant& operator()(std::int32_t col, std::int32_t row) { return data_[offset(col, row)]; }
    const dao::Variant& operator()(std::int32_t col, std::int32_t row) const { return data_[offset(col, row)]; }

    void redim(std::int32_t colLower, std::int32_t colUpper, std::int32_t rowLower, std::int32_t rowUpper);
    void redimPreserveRows(std::int32_t rowUpper);
    void erase() { *this = VbTable(); }

    bool operator==(const VbTable& o) const = default;

private:
    std::size_t offset(std::int32_t col, std::int32_t row) const;

    bool allocated_ = false;
    std::int32_t colLower_ = 0, colUpper_ = -1, rowLower_ = 0, rowUpper_ = -1;
    std::vector<dao::Variant> data_;  // column-major within a row: row * cols + col
};

using VariantList = VbList<dao::Variant>;

// A Variant argument that may hold a plain value, a list or a table, for the
// members that take "a variant holding an array".
using ArrayVariant = std::variant<dao::Variant, VariantList, VbTable>;

}  // namespace sorvik
