// Array helpers: growing, scanning, sorting, copying and shrinking the
// callers' lists and tables.

#include "internal.h"

#include <sorvik/libremote.h>

#include <limits>

namespace sorvik {

namespace detail {
// Declared [[noreturn]]: the bound checks go straight on to use the bounds after calling this, so
// the raise has to throw.
void subscriptOutOfRange(const char* source) { dao::raise(9, source); }
}  // namespace detail

// ---- VbTable ---------------------------------------------------------------------

std::int32_t VbTable::lbound(int dim) const
{
    if (!allocated_ || (dim != 1 && dim != 2)) detail::subscriptOutOfRange("LBound");
    return dim == 1 ? colLower_ : rowLower_;
}

std::int32_t VbTable::ubound(int dim) const
{
    if (!allocated_ || (dim != 1 && dim != 2)) detail::subscriptOutOfRange("UBound");
    return dim == 1 ? colUpper_ : rowUpper_;
}

void VbTable::redim(std::int32_t colLower, std::int32_t colUpper, std::int32_t rowLower, std::int32_t rowUpper)
{
    if (colUpper < colLower || rowUpper < rowLower) detail::subscriptOutOfRange("ReDim");
    colLower_ = colLower;
    colUpper_ = colUpper;
    rowLower_ = rowLower;
    rowUpper_ = rowUpper;
    // Both spans are at least 1 after the check above, so columns 1 to 3 with rows 1 to 2 give six
    // default values; earlier contents are dropped.
    data_.assign(static_cast<std::size_t>(colUpper - colLower + 1) * static_cast<std::size_t>(rowUpper - rowLower + 1),
                 dao::Variant());
    allocated_ = true;
}

void VbTable::redimPreserveRows(std::int32_t rowUpper)
{
    if (!allocated_ || rowUpper < rowLower_) detail::subscriptOutOfRange("ReDim");
    rowUpper_ = rowUpper;
    // Rows lie one after another in data_, so a resize adds default rows at the end or cuts the
    // last ones without moving the rest. A changed column count would shift every later row, which
    // is why only the row bound can change here.
    data_.resize(static_cast<std::size_t>(colUpper_ - colLower_ + 1) * static_cast<std::size_t>(rowUpper - rowLower_ + 1));
}

std::size_t VbTable::offset(std::int32_t col, std::int32_t row) const
{
    if (!allocated_ || col < colLower_ || col > colUpper_ || row < rowLower_ || row > rowUpper_)
        detail::subscriptOutOfRange("array");
    std::size_t cols = static_cast<std::size_t>(colUpper_ - colLower_ + 1);
    // With columns 1 to 3 and rows from 1, column 2 of row 3 is at (3 - 1) * 3 + (2 - 1) = 7.
    return static_cast<std::size_t>(row - rowLower_) * cols + static_cast<std::size_t>(col - colLower_);
}

namespace {

constexpr std::int32_t kInt16Max = std::numeric_limits<std::int16_t>::max();

// Appends one element; quietly does nothing when the bounds would not fit
// the member's bound variables (`boundMax`).
template <class T>
void append(VbList<T>& list, const T& element, std::int32_t boundMax)
{
    // The first element of an empty list goes to index 1; a list that already has elements keeps
    // its own lower bound. `element` must not refer into `list`, because the resize can move the
    // storage; the members below pass their own by-value parameter.
    if (!list.hasElements()) {
        list.redim(1, 1);
    } else {
        // Tested before the addition, so ubound() + 1 cannot overflow even when boundMax is the
        // largest 32-bit value.
        if (list.ubound() >= boundMax) return;
        list.redimPreserve(list.ubound() + 1);
    }
    list[list.ubound()] = element;
}

// Index of the first element from 1 (or the lower bound above it) that
// equals `sought`; -1 when none or no elements; 0 when the upper bound does
// not fit the member's index (`indexMax`).
template <class T>
std::int32_t scan(const VbList<T>& list, const T& sought, std::int32_t indexMax)
{
    if (!list.hasElements()) return -1;
    // Decided from the bound alone, before any element is read: with indexMax 32767, a list up to
    // 40000 gives 0 even if element 5 matches.
    if (list.ubound() > indexMax) return 0;
    // An element at index 0 or below is skipped, so a returned 0 never means a match.
    for (std::int32_t i = std::max<std::int32_t>(1, list.lbound()); i <= list.ubound(); ++i)
        if (list[i] == sought) return i;
    return -1;
}

// Not the opposite of differentValues: when vbCompare gives no result both return false, so such a
// pair is neither equal nor different.
bool equalValues(const dao::Variant& a, const dao::Variant& b)
{
    std::optional<int> c = detail::vbCompare(a, b);
    return c && *c == 0;
}

bool differentValues(const dao::Variant& a, const dao::Variant& b)
{
    std::optional<int> c = detail::vbCompare(a, b);
    return c && *c != 0;
}

std::int16_t int16Bound(std::int32_t bound)
{
    // Bounds from -32768 to 32767 pass. ACopy turns the overflow error into a message and False,
    // while A2DelShrink lets it reach its caller.
    if (bound > kInt16Max || bound < std::numeric_limits<std::int16_t>::min()) dao::raise(dao::err::Overflow, "ACopy");
    return static_cast<std::int16_t>(bound);
}

}  // namespace

void LibRemote::iAAdd(VbList<std::int32_t>& iArray, std::int32_t iNewElement)
{
    append(iArray, iNewElement, std::numeric_limits<std::int32_t>::max());
}

void LibRemote::lAAdd(VbList<std::int32_t>& iArray, std::int32_t iNewElement)
{
    append(iArray, iNewElement, std::numeric_limits<std::int32_t>::max());
}

void LibRemote::iAAddForInt(VbList<std::int16_t>& iArray, std::int16_t iNewElement)
{
    append(iArray, iNewElement, kInt16Max);
}

void LibRemote::fAADD(VbList<dao::Currency>& fArray, dao::Currency fNewElement)
{
    append(fArray, fNewElement, kInt16Max);
}

std::int32_t LibRemote::iAScan(const VbList<std::int32_t>& aiTarget, std::int32_t vExpSearch)
{
    // No upper bound exceeds this limit, so the 0 result of scan cannot occur here.
    return scan(aiTarget, vExpSearch, std::numeric_limits<std::int32_t>::max());
}

std::int16_t LibRemote::lAScan(const VbList<std::int32_t>& aiTarget, std::int32_t vExpSearch)
{
    // The cast loses nothing: scan returns -1, 0 or an index no greater than 32767.
    return static_cast<std::int16_t>(scan(aiTarget, vExpSearch, kInt16Max));
}

std::int16_t LibRemote::iAScanForInt(const VbList<std::int16_t>& aiTarget, std::int16_t vExpSearch)
{
    return static_cast<std::int16_t>(scan(aiTarget, vExpSearch, kInt16Max));
}

std::int16_t LibRemote::AScan(const VariantList& aiTarget, const dao::Variant& vExpSearch)
{
    std::int32_t upper = aiTarget.ubound();  // no elements: error 9 to the caller
    // Unlike scan, which answers 0, a too large upper bound is an error here.
    if (upper > kInt16Max) dao::raise(dao::err::Overflow, "AScan");
    // Counts from 1 whatever the lower bound is: an element 0 is not looked at, and a list that
    // starts above 1 raises error 9 at the first read.
    for (std::int32_t i = 1; i <= upper; ++i)
        if (equalValues(aiTarget[i], vExpSearch)) return static_cast<std::int16_t>(i);
    return -1;
}

std::int16_t LibRemote::AScan2(const VbTable& aiTarget, const dao::Variant& vExpSearch, std::int16_t nColumn,
                               const std::optional<dao::Variant>& vExpr, std::int16_t nFrom)
{
    std::int32_t last = aiTarget.ubound(2);
    // An omitted or false vExpr looks for the first row whose value equals vExpSearch; a true one
    // looks for the first row that differs.
    bool findDifferent = vExpr && vExpr->toBool();
    // nFrom beyond the last row gives -1 without reading anything, while nFrom below the first row
    // raises error 9 on the first read.
    for (std::int32_t r = nFrom; r <= last; ++r) {
        const dao::Variant& v = aiTarget(nColumn, r);
        if (findDifferent ? differentValues(v, vExpSearch) : equalValues(v, vExpSearch))
            return static_cast<std::int16_t>(r);
    }
    return -1;
}

void LibRemote::lASort(VbList<std::int32_t>& cArray)
{
    if (!cArray.hasElements()) return;
    // Ordered by decimal text, not by value: 10 sorts before 9.
    std::int32_t first = std::max<std::int32_t>(1, cArray.lbound());
    std::int32_t upper = cArray.ubound();
    bool swapped = true;
    // Each pass moves the largest remaining text to the end, so the next one stops a place
    // earlier, and a pass without a swap ends the sort. 9, 10, -1 becomes 10, -1, 9 after the
    // first pass and -1, 10, 9 after the second.
    for (std::int32_t pass = 1; pass < upper - first + 1 && swapped; ++pass) {
        swapped = false;
        for (std::int32_t i = first; i <= upper - pass; ++i) {
            if (std::to_string(cArray[i]) > std::to_string(cArray[i + 1])) {
                std::swap(cArray[i], cArray[i + 1]);
                swapped = true;
            }
        }
    }
}

std::int16_t LibRemote::AAdd2D(VbTable& vArray, const std::vector<dao::Variant>& vArgv)
{
    // A table without elements counts as upper bound 0 and is dimensioned from the arguments:
    // three values give columns 1 to 3 and row 1, and the next call fills row 2. With no values at
    // all, that first redim raises error 9.
    std::int32_t colUpper = vArray.hasElements() ? vArray.ubound(1) : 0;
    if (colUpper <= 0)
        vArray.redim(1, static_cast<std::int32_t>(vArgv.size()), 1, 1);
    else
        vArray.redimPreserveRows(vArray.ubound(2) + 1);
    std::int32_t colLower = vArray.lbound(1);
    std::int32_t row = vArray.ubound(2);
    if (static_cast<std::int64_t>(vArgv.size()) > static_cast<std::int64_t>(vArray.ubound(1)) - colLower + 1)
        throw dao::Error(9182, "aAdd2D", "Too many arguments for array.");
    // Fewer values than columns are allowed; the remaining cells of the new row keep their default
    // value.
    for (std::size_t k = 0; k < vArgv.size(); ++k)
        vArray(colLower + static_cast<std::int32_t>(k), row) = vArgv[k];
    if (row > kInt16Max) dao::raise(dao::err::Overflow, "aAdd2D");
    return static_cast<std::int16_t>(row);
}

bool LibRemote::ACopy(const ArrayVariant& aSource, ArrayVariant& aDestination)
{
    try {
        if (std::holds_alternative<dao::Variant>(aSource)) dao::raise(dao::err::TypeMismatch, "ACopy");
        if (const auto* table = std::get_if<VbTable>(&aSource)) {
            // A table's first dimension reads as a list's bounds; its
            // elements cannot be read with one index.
            std::int16_t l = int16Bound(table->lbound(1));
            std::int16_t u = int16Bound(table->ubound(1));
            // The destination is replaced before the raise, so after a table source the caller
            // gets False and a list of default values with the table's column bounds.
            aDestination = VariantList(l, u);
            detail::subscriptOutOfRange("ACopy");
        }
        const auto& list = std::get<VariantList>(aSource);
        std::int16_t l = int16Bound(list.lbound());
        std::int16_t u = int16Bound(list.ubound());
        // Filled apart from aDestination and moved in at the end, so an error while reading the
        // list leaves the destination as it was.
        VariantList copy(l, u);
        for (std::int32_t i = l; i <= u; ++i) copy[i] = list[i];
        aDestination = std::move(copy);
        return true;
    } catch (const dao::Error& e) {
        ask(e.description(), "ACopy", msgbox::OKOnly | msgbox::Critical);
        return false;
    }
}

void LibRemote::A2DelShrink(ArrayVariant& vArray, std::int16_t nIndex)
{
    if (std::holds_alternative<dao::Variant>(vArray)) dao::raise(dao::err::TypeMismatch, "A2DelShrink");
    // This includes the list that removing the last entry leaves behind: another call on it raises
    // error 9.
    if (std::holds_alternative<VariantList>(vArray)) detail::subscriptOutOfRange("A2DelShrink");
    VbTable& table = std::get<VbTable>(vArray);
    std::int32_t colLower = int16Bound(table.lbound(1)), colUpper = int16Bound(table.ubound(1));
    std::int32_t rowLower = int16Bound(table.lbound(2)), rowUpper = int16Bound(table.ubound(2));
    if (rowUpper == 1) {
        // The last entry goes: the caller gets an empty list back.
        vArray = VariantList(0, colLower);
        // The assignment above destroyed the VbTable that `table` refers to, so nothing after it
        // may use that reference.
        return;
    }
    if (nIndex < rowLower) detail::subscriptOutOfRange("A2DelShrink");
    // Moves each later row down by one, then drops the last: removing row 2 of 4 copies row 3 to 2
    // and row 4 to 3, and the upper bound becomes 3.
    for (std::int32_t r = nIndex; r < rowUpper; ++r)
        for (std::int32_t c = colLower; c <= colUpper; ++c) table(c, r) = table(c, r + 1);
    table.redimPreserveRows(rowUpper - 1);
}

}  // namespace sorvik
