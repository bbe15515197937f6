#include <kd/data/datevalid.h>

#include <optional>

namespace kd::data::ComnConvZenw {

namespace {
std::optional<dao::Date> asDate(const dao::Variant& v) {
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    if (v.isDate()) return v.toDate();
    if (v.isText()) return dao::Date::fromDmy(v.toString());
    return std::nullopt;
}

// Calendar order of the day alone: a time of day does not move a date
// across either bound.
long dayKey(const dao::Date& d) { return d.year() * 10000L + d.month() * 100L + d.day(); }
}  // namespace

bool IsInvalidDate(const dao::Variant& value) {
    const std::optional<dao::Date> d = asDate(value);
    if (!d) return true;
    const long key = dayKey(*d);
    return key <= dayKey(GetBaseDate()) || key >= dayKey(dao::Date::fromYmd(2199, 12, 31));
}

dao::Date GetBaseDate() { return dao::Date::fromYmd(1899, 12, 31); }

}  // namespace kd::data::ComnConvZenw
