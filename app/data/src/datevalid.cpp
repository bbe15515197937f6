#include <ui/datevalid.h>

#include <widgets/uihelper.h>

#include <optional>

namespace kd::ui::ComnConvZenw {

namespace {
std::optional<dao::Date> asDate(const dao::Variant& v) {
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    if (v.isDate()) return v.toDate();
    if (v.isText()) return dao::Date::fromDmy(v.toString());
    return std::nullopt;
}
}  // namespace

bool IsInvalidDate(const dao::Variant& value) {
    const std::optional<dao::Date> d = asDate(value);
    if (!d) return true;
    const auto& ui = widgets::goUiHelper();
    const std::string key = ui.DateKey(*d);
    if (key <= ui.DateKey(GetBaseDate())) return true;
    return key >= ui.DateKey(dao::Date::fromYmd(2199, 12, 31));
}

dao::Date GetBaseDate() { return dao::Date::fromYmd(1899, 12, 31); }

}  // namespace kd::ui::ComnConvZenw
