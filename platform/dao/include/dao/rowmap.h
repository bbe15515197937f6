#pragma once
// A record class's columns declared once: which column fills which member and
// what a Null means for it. The same list reads a recordset's current row into
// the record, writes the record into a recordset's edit buffer, and turns the
// record into row values and back for a form's binder.
//
//     static const dao::RowMap<Branch> map = dao::RowMap<Branch>()
//         .add("Brnc_Sno", &Branch::sno, {.flags = dao::col::ReadOnly})
//         .add("Brnc_Name", &Branch::name, {.flags = dao::col::TrimOnRead})
//         .add("Brnc_City", &Branch::city, {.ifNull = -1, .whenNull = dao::NullWrite::AsNull});

#include <dao/dao.h>
#include <dao/rowvalues.h>
#include <dao/text.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace dao {

// Column flags.
namespace col {
constexpr int TrimOnRead = 1;   // blanks around a text are dropped when it is read
constexpr int TrimOnWrite = 2;  // ... and when it is written
constexpr int Trim = TrimOnRead | TrimOnWrite;
constexpr int ReadOnly = 4;   // read into the record, never written (a key the table gives)
constexpr int WriteOnly = 8;  // written from the record, never read back
}  // namespace col

// How a member that holds its "no value" (the rule's ifNull) is written.
enum class NullWrite {
    AsValue,  // as the value it is (a std::optional without a value writes Null)
    AsNull,   // as Null: code -1 <-> Null
    Keep,     // not at all: the column keeps what it holds
};

template <class M>
struct ColumnRule {
    M ifNull{};                               // what a Null (or Empty) reads as
    NullWrite whenNull = NullWrite::AsValue;  // how a member equal to ifNull is written
    int flags = 0;                            // col::...
    int maxChars = 0;                         // text written is cut to this many characters; 0: not cut
};

namespace rowmap_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

std::string trimBlanks(const std::string& s);
std::string firstChars(const std::string& s, int count);  // whole UTF-8 characters
std::int8_t toInt8(const Variant& v);                       // Error 6 outside -128..127

template <class M>
struct Conv;
template <>
struct Conv<std::string> {
    static std::string from(const Variant& v) { return v.toString(); }
    static Variant to(std::string x) { return Variant(std::move(x)); }
};
template <>
struct Conv<bool> {
    static bool from(const Variant& v) { return v.toBool(); }
    static Variant to(bool x) { return Variant(x); }
};
template <>
struct Conv<std::int8_t> {
    static std::int8_t from(const Variant& v) { return toInt8(v); }
    static Variant to(std::int8_t x) { return Variant(static_cast<std::int16_t>(x)); }
};
template <>
struct Conv<std::uint8_t> {
    static std::uint8_t from(const Variant& v) { return v.toByte(); }
    static Variant to(std::uint8_t x) { return Variant(x); }
};
template <>
struct Conv<std::int16_t> {
    static std::int16_t from(const Variant& v) { return v.toInt(); }
    static Variant to(std::int16_t x) { return Variant(x); }
};
template <>
struct Conv<std::int32_t> {
    static std::int32_t from(const Variant& v) { return v.toLong(); }
    static Variant to(std::int32_t x) { return Variant(static_cast<int>(x)); }
};
template <>
struct Conv<std::int64_t> {
    static std::int64_t from(const Variant& v) { return v.toLongLong(); }
    static Variant to(std::int64_t x) { return Variant(static_cast<long long>(x)); }
};
template <>
struct Conv<double> {
    static double from(const Variant& v) { return v.toDouble(); }
    static Variant to(double x) { return Variant(x); }
};
template <>
struct Conv<Currency> {
    static Currency from(const Variant& v) { return v.toCurrency(); }
    static Variant to(Currency x) { return Variant(x); }
};
template <>
struct Conv<Date> {
    static Date from(const Variant& v) { return v.toDate(); }
    static Variant to(Date x) { return Variant(x); }
};
template <>
struct Conv<Variant> {
    static Variant from(const Variant& v) { return v; }
    static Variant to(const Variant& x) { return x; }
};
template <class T>
struct Conv<std::optional<T>> {
    static std::optional<T> from(const Variant& v) { return Conv<T>::from(v); }
    static Variant to(const std::optional<T>& x) { return x ? Conv<T>::to(*x) : Variant(Null); }
};

inline bool noValue(const Variant& v) { return v.isNull() || v.isEmpty(); }

template <class M>
void shapeText(M& x, int flags, bool reading, int maxChars)
{
    if constexpr (std::is_same_v<M, std::string>) {
        if (flags & (reading ? col::TrimOnRead : col::TrimOnWrite)) x = trimBlanks(x);
        // No longer in bytes than its limit in characters, a text is never cut.
        if (!reading && maxChars > 0 && x.size() > static_cast<std::size_t>(maxChars)) x = firstChars(x, maxChars);
    } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
        if (x) shapeText(*x, flags, reading, maxChars);
    }
}

template <class M>
M readAs(const Variant& v, const ColumnRule<M>& rule)
{
    if constexpr (std::is_same_v<M, Variant>) {
        // A Variant member takes the value as it is, unless told what a Null reads as.
        if (noValue(v) && !rule.ifNull.isEmpty()) return rule.ifNull;
        return v;
    } else {
        if (noValue(v)) return rule.ifNull;
        M x = Conv<M>::from(v);
        shapeText(x, rule.flags, true, 0);
        return x;
    }
}

template <class M>
std::optional<Variant> writeAs(const M& member, const ColumnRule<M>& rule)
{
    M x = member;
    shapeText(x, rule.flags, false, rule.maxChars);
    if (rule.whenNull != NullWrite::AsValue && x == rule.ifNull) {
        if (rule.whenNull == NullWrite::Keep) return std::nullopt;
        return Variant(Null);
    }
    return Conv<M>::to(std::move(x));
}

}  // namespace rowmap_detail

template <class Rec>
class RowMap {
public:
    struct Column {
        std::string name;
        // The column's value into the record; empty: the column is never read.
        std::function<void(Rec&, const Variant&)> read;
        // The record's value for the column; nullopt: the column is left as it
        // is. Empty: the record gives the column no value.
        std::function<std::optional<Variant>(const Rec&)> value;
        bool written = true;  // write() puts the value into the edit buffer
    };

    // A member column under a Null rule.
    template <class M>
    RowMap& add(std::string column, M Rec::*member, ColumnRule<M> rule = {})
    {
        Column c;
        c.name = std::move(column);
        if (!(rule.flags & col::WriteOnly))
            c.read = [member, rule](Rec& r, const Variant& v) { r.*member = rowmap_detail::readAs<M>(v, rule); };
        c.value = [member, rule](const Rec& r) { return rowmap_detail::writeAs<M>(r.*member, rule); };
        c.written = !(rule.flags & col::ReadOnly);
        columns_.push_back(std::move(c));
        return *this;
    }

    // A column that is not one member as it is (several members packed into
    // one text, a value worked out from others, a read that depends on a
    // member read before it). Columns are read in the order they are added.
    RowMap& add(Column column)
    {
        columns_.push_back(std::move(column));
        return *this;
    }

    const std::vector<Column>& columns() const { return columns_; }

    // This map's columns over the member `member` of a larger record: a reader
    // of a record joined with a few columns of its own.
    template <class Outer>
    RowMap<Outer> inside(Rec Outer::*member) const
    {
        RowMap<Outer> out;
        for (const Column& c : columns_) {
            typename RowMap<Outer>::Column o;
            o.name = c.name;
            if (c.read) o.read = [read = c.read, member](Outer& r, const Variant& v) { read(r.*member, v); };
            if (c.value) o.value = [value = c.value, member](const Outer& r) { return value(r.*member); };
            o.written = c.written;
            out.add(std::move(o));
        }
        return out;
    }

    // The map of only the columns `names` (names without regard to case), in
    // this map's order: the reader of a statement that selects a few of them.
    RowMap only(std::initializer_list<std::string_view> names) const
    {
        RowMap out;
        for (const Column& c : columns_)
            for (std::string_view n : names)
                if (iequals(c.name, n)) {
                    out.columns_.push_back(c);
                    break;
                }
        return out;
    }

    // The recordset's current row into the record.
    void read(const Recordset& rs, Rec& rec) const
    {
        for (const Column& c : columns_)
            if (c.read) c.read(rec, rs.at(c.name));
    }

    // The prepared read's current row into the record; the values are
    // read where they stand, not copied.
    void read(const Statement& st, Rec& rec) const
    {
        for (const Column& c : columns_)
            if (c.read) c.read(rec, st.at(st.column(c.name)));
    }

    // The record into the recordset's edit buffer (after addNew or edit).
    void write(const Rec& rec, Recordset& rs) const
    {
        for (const Column& c : columns_) {
            if (!c.written || !c.value) continue;
            if (std::optional<Variant> v = c.value(rec)) rs.setValue(c.name, std::move(*v));
        }
    }

    // The record as row values: every column the record gives a value (a
    // column it would leave as it is shows as Null).
    RowValues toValues(const Rec& rec) const
    {
        RowValues out;
        for (const Column& c : columns_) {
            if (!c.value) continue;
            std::optional<Variant> v = c.value(rec);
            out[c.name] = v ? std::move(*v) : Variant(Null);
        }
        return out;
    }

    // Row values into the record. A column the values lack leaves its member
    // as it is.
    void fromValues(const RowValues& values, Rec& rec) const
    {
        for (const Column& c : columns_) {
            if (!c.read) continue;
            auto it = values.find(c.name);
            if (it != values.end()) c.read(rec, it->second);
        }
    }

private:
    std::vector<Column> columns_;
};

}  // namespace dao
