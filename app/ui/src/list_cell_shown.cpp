#include <ui/list_cell_shown.h>

#include <kd/data/amount_words.h>
#include <kd/data/db_helpers.h>


namespace kd::ui::cellshown {

namespace {
dao::Variant cellShownAmount(const dao::Variant& v) { return dao::Variant(data::curOf(v)); }
}  // namespace

Shown indianMoney(std::string pattern)
{
    return [pattern](const dao::Variant& v) {
        return QString::fromStdString(data::modLibMisc::FormatIndian(cellShownAmount(v), pattern)).trimmed();
    };
}

Shown wholeNumber()
{
    return [](const dao::Variant& v) { return QString::number(v.isNull() || v.isEmpty() ? 0 : v.toLongLong()); };
}

}  // namespace kd::ui::cellshown
