#pragma once
// How the entry grid and its model look at cell values: as the user sees
// them. Only the entry grid's own sources include this.

#include <ui/entrygrid.h>

#include <dao/error.h>
#include <dao/value.h>

namespace kd::ui::entrycell {

inline bool isBlank(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() || (v.isText() && v.toString().empty());
}

inline bool isTyped(EntryKind k)
{
    return k == EntryKind::Integer || k == EntryKind::Money || k == EntryKind::Date || k == EntryKind::Time;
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
