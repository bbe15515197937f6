#pragma once
// How the entry grid and its model look at cell values: as the user sees
// them. Only the entry grid's own sources include this.

#include <ui/entrygrid.h>

#include <dao/error.h>
#include <dao/value.h>

#include <string>

namespace kd::ui::entrycell {

inline bool isBlank(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() || (v.isText() && v.toString().empty());
}

inline bool isTyped(EntryKind k)
{
    return k == EntryKind::Integer || k == EntryKind::Money || k == EntryKind::Date || k == EntryKind::Time;
}

// What a typed cell holding text that is no value of its kind says; empty
// when the cell holds a value (or nothing).
inline std::string notOfItsKind(const EntryColumn& col, const dao::Variant& v)
{
    if (col.readOnly || !isTyped(col.kind) || !v.isText() || isBlank(v)) return {};
    const char* what = col.kind == EntryKind::Date    ? "a valid date"
                       : col.kind == EntryKind::Time  ? "a valid time"
                       : col.kind == EntryKind::Money ? "a valid amount"
                                                      : "a whole number";
    // A caption that ends in a stop ("Recv. Amt.") ends the sentence itself.
    std::string caption = col.caption;
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    const bool stopped = !caption.empty() && caption.back() == '.';
    return std::string("Enter ") + what + " in " + caption + (stopped ? "" : ".");
}

// Equal as the user sees them: blank text and Null are the same; numbers of
// different types compare by value.
inline bool sameShown(const dao::Variant& a, const dao::Variant& b)
{
    if (isBlank(a) || isBlank(b))
        return isBlank(a) == isBlank(b);
    try {
        const auto c = dao::compareValues(a, b);
        return c && *c == 0;
    } catch (const dao::Error&) {
        return false;
    }
}

}  // namespace kd::ui::entrycell
