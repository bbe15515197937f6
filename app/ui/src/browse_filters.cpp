// The list view's filters: their kinds, starting values and the criteria they give.

#include "browse_common.h"

namespace kd::ui {

// Builds filter descriptions for a list and turns them, with the values entered, into named query
// parameters and SQL conditions. The factory functions fill a BrowseFilter, initialFilterValues
// gives the values a list starts with, and criteriaFor joins both into a BrowseCriteria. Filters
// and values are paired by position alone, so the two vectors must keep the same order. Entered
// values travel as parameters, while column names and ready-made conditions go into the SQL text
// as they stand.
Qt::Alignment columnAlignment(const dao::QueryColumn& c)
{
    switch (c.align) {
    case dao::ColumnAlign::Left: return Qt::AlignLeft;
    case dao::ColumnAlign::Centre: return Qt::AlignHCenter;
    case dao::ColumnAlign::Right: return Qt::AlignRight;
    case dao::ColumnAlign::Auto: break;
    }
    // Reached for Auto alone: an alignment set on the column wins over its kind.
    return isNumeric(c.kind) ? Qt::AlignRight : Qt::AlignLeft;
}

// ---- filters ---------------------------------------------------------------

namespace {

BrowseFilter filterOf(BrowseFilter::Kind kind, std::string caption, std::string column, std::string param)
{
    BrowseFilter f;
    f.kind = kind;
    f.caption = std::move(caption);
    f.column = std::move(column);
    f.param = std::move(param);
    return f;
}

}  // namespace

BrowseFilter BrowseFilter::dateRange(std::string caption, std::string column, std::string from, std::string upto)
{
    // The first day's parameter goes in param and the last day's in param2.
    BrowseFilter f = filterOf(Kind::DateRange, std::move(caption), std::move(column), std::move(from));
    f.param2 = std::move(upto);
    return f;
}

BrowseFilter BrowseFilter::text(std::string caption, std::string column, std::string param, Match match)
{
    BrowseFilter f = filterOf(Kind::Text, std::move(caption), std::move(column), std::move(param));
    f.match = match;
    f.initial = std::string();
    return f;
}

BrowseFilter BrowseFilter::choice(std::string caption, std::string column, std::string param,
                                  std::vector<std::pair<std::string, dao::Variant>> choices)
{
    BrowseFilter f = filterOf(Kind::Choice, std::move(caption), std::move(column), std::move(param));
    f.choices = std::move(choices);
    // An index into choices, not a value: the list starts on its first entry.
    f.initial = 0;
    return f;
}

BrowseFilter BrowseFilter::check(std::string caption, std::string param, std::string whenOff, std::string whenOn)
{
    // No column here: criteriaFor takes the whole condition from whenOn or whenOff.
    BrowseFilter f = filterOf(Kind::Check, std::move(caption), {}, std::move(param));
    f.whenOff = std::move(whenOff);
    f.whenOn = std::move(whenOn);
    f.initial = false;
    return f;
}

BrowseFilter BrowseFilter::combo(std::string caption, Lookup lookup, std::string column, std::string param,
                                 std::string condition)
{
    BrowseFilter f = filterOf(Kind::Combo, std::move(caption), std::move(column), std::move(param));
    f.lookup = std::move(lookup);
    // When not empty, this replaces the plain "column = :param" test.
    f.condition = std::move(condition);
    return f;
}

std::string escapeLike(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // The backslash is escaped too, or a typed one would act on the character after it.
        // "50%_a" becomes "50\%\_a".
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::vector<BrowseFilterValue> initialFilterValues(const BrowseDesc& desc)
{
    std::vector<BrowseFilterValue> values;
    for (const BrowseFilter& f : desc.filters) {
        BrowseFilterValue v;
        switch (f.kind) {
        case BrowseFilter::Kind::DateRange:
            v.from = f.initial;
            v.upto = f.initial2;
            break;
        case BrowseFilter::Kind::Text:
            if (!blank(f.initial)) v.text = f.initial.toString();
            break;
        case BrowseFilter::Kind::Choice:
            v.choice = blank(f.initial) ? 0 : f.initial.toLong();
            break;
        case BrowseFilter::Kind::Check:
            v.checked = !blank(f.initial) && f.initial.toBool();
            break;
        case BrowseFilter::Kind::Combo:
            // -1 stands for nothing picked; criteriaFor then adds no condition.
            v.code = blank(f.initial) ? dao::Variant(-1) : f.initial;
            break;
        }
        // Pushed for each filter, even with nothing set, so that values[i] belongs to filters[i].
        values.push_back(v);
    }
    return values;
}

BrowseCriteria criteriaFor(const BrowseDesc& desc, const std::vector<BrowseFilterValue>& values,
                           const dao::QueryParams& extra)
{
    BrowseCriteria c{desc.params, {}};
    // Later writes win: extra replaces the description's parameters of the same name, and the
    // filters below replace both.
    for (const auto& [name, value] : extra) c.params[name] = value;
    addCondition(c.where, desc.where);
    for (std::size_t i = 0; i < desc.filters.size(); ++i) {
        const BrowseFilter& f = desc.filters[i];
        // A values vector shorter than the filters is allowed; the rest get default values.
        const BrowseFilterValue v = i < values.size() ? values[i] : BrowseFilterValue{};
        switch (f.kind) {
        case BrowseFilter::Kind::DateRange: {
            if (f.openEnded) {
                // Both parameters are set even for a blank end, as Null, so SQL that names them
                // itself still finds them bound.
                c.params[f.param] = blank(v.from) ? dao::Variant(dao::Null) : dao::Variant(v.from.toDate().dateOnly());
                c.params[f.param2] = blank(v.upto) ? dao::Variant(dao::Null) : dao::Variant(v.upto.toDate().dateOnly());
                if (f.column.empty()) break;
                if (!blank(v.from)) addCondition(c.where, f.column + " >= :" + f.param);
                if (!blank(v.upto)) {
                    // The upper end is the day after, exclusive, so times within the last day
                    // count: upto 31 March gives "< 1 April", which takes in 31 March 17:00.
                    c.params[nextDayParam(f.param2)] = v.upto.toDate().dateOnly().addDays(1);
                    addCondition(c.where, f.column + " < :" + nextDayParam(f.param2));
                }
                break;
            }
            if (blank(v.from) || blank(v.upto)) throw std::invalid_argument(f.caption + ": both dates are needed");
            const dao::Date from = v.from.toDate().dateOnly();
            const dao::Date upto = v.upto.toDate().dateOnly();
            c.params[f.param] = from;
            c.params[f.param2] = upto;
            if (!f.column.empty()) {
                // param2 keeps the last day itself; the condition compares with the following day,
                // as in the open-ended case.
                c.params[nextDayParam(f.param2)] = upto.addDays(1);
                addCondition(c.where, f.column + " >= :" + f.param + " AND " + f.column + " < :" +
                                          nextDayParam(f.param2));
            }
            break;
        }
        case BrowseFilter::Kind::Text:
            if (f.column.empty()) {
                // With no column the query uses the parameter itself, so the text goes in as
                // typed, empty or not, without trimming or escaping.
                c.params[f.param] = v.text;
            } else if (f.match == BrowseFilter::Match::Equal || f.match == BrowseFilter::Match::Number) {
                const std::string trimmed = dao::trim(v.text);
                if (trimmed.empty()) break;
                if (f.match == BrowseFilter::Match::Equal) {
                    c.params[f.param] = trimmed;
                } else {
                    // Bound as a number, not as text; input that cannot be read as one stops the
                    // whole call.
                    const std::optional<double> n = browseNumber(trimmed);
                    if (!n) throw std::invalid_argument("Enter a number for " + dao::trim(f.caption) + ".");
                    c.params[f.param] = *n;
                }
                addCondition(c.where, f.column + " = :" + f.param);
            } else if (!v.text.empty()) {
                // "a_b" gives "%a\_b%" for Contains and "a\_b%" otherwise, which matches
                // beginnings.
                const std::string pattern = f.match == BrowseFilter::Match::Contains
                                                ? "%" + escapeLike(v.text) + "%"
                                                : escapeLike(v.text) + "%";
                c.params[f.param] = pattern;
                // SQL sees a single backslash here, the character escapeLike writes; the two must
                // stay the same.
                addCondition(c.where, f.column + " LIKE :" + f.param + " ESCAPE '\\'");
            }
            break;
        case BrowseFilter::Kind::Choice: {
            // An index out of range acts like a choice without a value: the parameter is Null and
            // no condition is added.
            const bool valid = v.choice >= 0 && v.choice < static_cast<int>(f.choices.size());
            const dao::Variant value = valid ? f.choices[static_cast<std::size_t>(v.choice)].second : dao::Variant();
            c.params[f.param] = blank(value) ? dao::Variant(dao::Null) : value;
            // In SQL nothing equals Null, so a blank value must drop the test or the list would be
            // empty.
            if (!f.column.empty() && !blank(value)) addCondition(c.where, f.column + " = :" + f.param);
            // choiceWhere runs parallel to choices but may be shorter; its condition applies even
            // where the choice's value is blank.
            if (valid && static_cast<std::size_t>(v.choice) < f.choiceWhere.size())
                addCondition(c.where, f.choiceWhere[static_cast<std::size_t>(v.choice)]);
            break;
        }
        case BrowseFilter::Kind::Check:
            if (!f.param.empty()) c.params[f.param] = v.checked;
            addCondition(c.where, v.checked ? f.whenOn : f.whenOff);
            break;
        case BrowseFilter::Kind::Combo: {
            const long code = blank(v.code) ? -1 : static_cast<long>(v.code.toLong());
            // Set even at -1, so a query naming the parameter can bind it.
            c.params[f.param] = code;
            if (code != -1) addCondition(c.where, f.condition.empty() ? f.column + " = :" + f.param : f.condition);
            break;
        }
        }
    }
    // Runs after the loop, when the parameters and conditions of all filters are in place.
    if (desc.moreCriteria) desc.moreCriteria(c);
    return c;
}

}  // namespace kd::ui
