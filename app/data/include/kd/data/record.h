#pragma once
// A record class over one table, declared once: the table's description
// gives its key (the primary index, or one named) and the number column's size, the row
// map gives the columns and their Null rules. Finding, adding, rewriting and
// deleting a row then need no column lists of their own.
//
//     static const data::Record<Bank> banks(tables::Bank_Mast(), Bank::rowMap(),
//                                           data::NumberDraw::tableMaximum("Bank_Sno"));
//     dao::inTransaction(db.workspace(), [&] { banks.insert(db, bank); });
//
// Writes join the caller's write transaction and refuse to run without one
// (std::logic_error): a number drawn for a new row is only safe there, and a
// save that fails later takes the row and the number back together.
// A read-only column of the map (a key the table gives, a count another write
// keeps) takes its starting value when the row is added and is never written
// by update.

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/rowvalues.h>
#include <dao/tabledesc.h>
#include <dao/text.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::data {

// Where a new row's number comes from.
struct NumberDraw {
    enum class From {
        None,          // the record carries its whole key
        TableMaximum,  // the largest number in the column plus one
        Counter,       // the next-number table (table code, field code)
    };
    From from = From::None;
    std::string column;  // the column the number goes in
    std::uint8_t counterTable = 0;
    std::uint8_t counterField = 0;
    // The file that keeps the counters when it is not the record's own (an
    // agency file's records count in the common file); a global's address.
    dao::Database* counterFile = nullptr;

    static NumberDraw tableMaximum(std::string column) { return {From::TableMaximum, std::move(column)}; }
    static NumberDraw counter(std::string column, std::uint8_t table, std::uint8_t field = 0)
    {
        return {From::Counter, std::move(column), table, field};
    }
    static NumberDraw counterIn(dao::Database& file, std::string column, std::uint8_t table, std::uint8_t field = 0)
    {
        return {From::Counter, std::move(column), table, field, &file};
    }
};

namespace record_detail {

// The key index: the one named, or the primary index when no name is
// given; std::invalid_argument when the description has no such index.
const dao::IndexDesc& keyIndex(const dao::TableDesc& desc, const std::string& name);
// Its columns, in key order.
std::vector<std::string> keyColumns(const dao::IndexDesc& index);

// True when every column of the index holds whole numbers.
bool numberKey(const dao::TableDesc& desc, const std::string& index);

// The table on the key index, positioned on the row of `key` when there is one.
struct Seek {
    dao::Recordset rs;
    bool found = false;
};
Seek seekKey(dao::Database& db, const dao::TableDesc& desc, const std::string& index,
             const std::vector<dao::Variant>& key);

// std::logic_error unless the file's workspace has a transaction open.
void needTransaction(dao::Database& db, const dao::TableDesc& desc, const char* what);

// The next number for a new row, drawn as `draw` says; a column of 16 bits
// (`sixteenBits`, the column's type in `desc`) refuses a number past 32767
// (error 6), a counter that gives none raises.
dao::Variant drawNumber(dao::Database& db, const dao::TableDesc& desc, const NumberDraw& draw, bool sixteenBits);
// Whether `draw`'s column is one of 16 bits in `desc`.
bool drawsSixteenBits(const dao::TableDesc& desc, const NumberDraw& draw);

[[noreturn]] void rowGone(const dao::TableDesc& desc, const char* what);

}  // namespace record_detail

template <class Rec>
class Record {
public:
    // `map` must outlive the record (a function's static, as rowMap() gives).
    // The key is the primary index's, or that of `keyIndex` for a table
    // whose rows are found by an index that is not marked primary.
    Record(dao::TableDesc table, const dao::RowMap<Rec>& map, NumberDraw number = {}, std::string keyIndex = {})
        : table_(std::move(table)),
          map_(map),
          number_(std::move(number)),
          index_(record_detail::keyIndex(table_, keyIndex).name),
          key_(record_detail::keyColumns(record_detail::keyIndex(table_, index_))),
          numberKey_(record_detail::numberKey(table_, index_))
    {
        // Which columns the drawn number stands for, and its size, found once rather than at every row added.
        if (number_.from != NumberDraw::From::None)
            for (const auto& c : map_.columns()) numberColumn_.push_back(dao::iequals(c.name, number_.column));
        numberSixteenBits_ = record_detail::drawsSixteenBits(table_, number_);
        // And the map's column giving each key column, looked up by name at every row otherwise.
        const auto& columns = map_.columns();
        for (const std::string& k : key_) {
            std::size_t at = columns.size();
            for (std::size_t i = columns.size(); i-- > 0;)
                if (columns[i].value && dao::iequals(columns[i].name, k)) {
                    at = i;
                    break;
                }
            keyAt_.push_back(at);
        }
        mapColumns_ = columns.size();
    }

    const dao::TableDesc& table() const { return table_; }
    const dao::RowMap<Rec>& map() const { return map_; }
    const std::vector<std::string>& keyColumns() const { return key_; }

    // The key values of `rec`, in key order, as the map writes them.
    std::vector<dao::Variant> keyOf(const Rec& rec) const
    {
        // Only the key's columns are worked out; of a column mapped twice
        // the later one counts, as in the map's row values.
        std::vector<dao::Variant> key;
        key.reserve(key_.size());
        const auto& columns = map_.columns();
        const bool known = mapColumns_ == columns.size();
        for (std::size_t k = 0; k < key_.size(); ++k) {
            std::size_t at = columns.size();
            if (known) {
                at = keyAt_[k];
            } else {
                const auto it = std::find_if(columns.rbegin(), columns.rend(), [&c = key_[k]](const auto& m) {
                    return m.value && dao::iequals(m.name, c);
                });
                if (it != columns.rend()) at = static_cast<std::size_t>(columns.rend() - it) - 1;
            }
            std::optional<dao::Variant> v;
            if (at < columns.size()) v = columns[at].value(rec);
            key.push_back(v ? std::move(*v) : dao::Variant(dao::Null));
        }
        return key;
    }

    // The row of `key` read into `rec`; false, and `rec` untouched, when there is none.
    bool find(dao::Database& db, const std::vector<dao::Variant>& key, Rec& rec) const
    {
        record_detail::Seek s = record_detail::seekKey(db, table_, index_, key);
        if (s.found) map_.read(s.rs, rec);
        s.rs.close();
        return s.found;
    }
    bool exists(dao::Database& db, const std::vector<dao::Variant>& key) const
    {
        record_detail::Seek s = record_detail::seekKey(db, table_, index_, key);
        s.rs.close();
        return s.found;
    }

    // Adds `rec` as a new row. A numbered record draws its number first and
    // `rec` takes it; the number is answered (Empty when not numbered).
    dao::Variant insert(dao::Database& db, Rec& rec) const
    {
        record_detail::needTransaction(db, table_, "insert");
        dao::Variant number;
        const auto& columns = map_.columns();
        const bool known = numberColumn_.size() == columns.size();
        if (number_.from != NumberDraw::From::None) {
            number = record_detail::drawNumber(db, table_, number_, numberSixteenBits_);
            if (known) {
                for (std::size_t i = 0; i < columns.size(); ++i)
                    if (numberColumn_[i] && columns[i].read) columns[i].read(rec, number);
            } else {
                map_.fromValues({{number_.column, number}}, rec);
            }
        }
        // Written as a table recordset's addNew and update would write it,
        // without opening one: nothing of the table is read for a new row.
        std::vector<std::pair<std::string, dao::Variant>> values;
        values.reserve(columns.size() + 1);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto& c = columns[i];
            if (!c.value) continue;
            if (!number.isEmpty() && (known ? numberColumn_[i] : dao::iequals(c.name, number_.column))) continue;
            if (std::optional<dao::Variant> v = c.value(rec)) values.emplace_back(c.name, std::move(*v));
        }
        if (!number.isEmpty()) values.emplace_back(number_.column, number);
        db.addRow(table_.name, values);
        return number;
    }

    // Rewrites the row of `rec`'s key; error 3021 when it is gone.
    void update(dao::Database& db, const Rec& rec) const
    {
        record_detail::needTransaction(db, table_, "update");
        record_detail::Seek s = record_detail::seekKey(db, table_, index_, keyOf(rec));
        if (!s.found) {
            s.rs.close();
            record_detail::rowGone(table_, "update");
        }
        try {
            s.rs.edit();
            map_.write(rec, s.rs);
            s.rs.update();
        } catch (...) {
            s.rs.close();
            throw;
        }
        s.rs.close();
    }

    // Rewrites only the columns `rec` changed from `was`, the row as the caller
    // read it: every other column keeps what the file holds, a Null included,
    // so a posting that moves a balance touches nothing else. Found by
    // `was`'s key; error 3021 when the row is gone.
    void update(dao::Database& db, const Rec& rec, const Rec& was) const
    {
        record_detail::needTransaction(db, table_, "update");
        std::vector<const typename dao::RowMap<Rec>::Column*> changed;
        for (const auto& c : map_.columns()) {
            if (!c.written || !c.value) continue;
            const std::optional<dao::Variant> v = c.value(rec);
            if (!v) continue;
            const std::optional<dao::Variant> before = c.value(was);
            if (!((before ? *before : dao::Variant(dao::Null)) == *v)) changed.push_back(&c);
        }
        // A key of whole numbers is compared alike by a seek and by SQL:
        // the changes go straight to its row, with no seek and no re-read.
        if (!changed.empty() && numberKey_) {
            const std::vector<dao::Variant> key = keyOf(was);
            std::vector<std::pair<std::string, dao::Variant>> where;
            for (std::size_t i = 0; i < key_.size(); ++i) {
                if (key[i].isNull() || key[i].isEmpty()) record_detail::rowGone(table_, "update");
                where.emplace_back(key_[i], key[i]);
            }
            std::vector<std::pair<std::string, dao::Variant>> values;
            values.reserve(changed.size());
            for (const auto* c : changed) values.emplace_back(c->name, *c->value(rec));
            if (db.editRow(table_.name, values, where) == 0) record_detail::rowGone(table_, "update");
            return;
        }
        record_detail::Seek s = record_detail::seekKey(db, table_, index_, keyOf(was));
        if (!s.found) {
            s.rs.close();
            record_detail::rowGone(table_, "update");
        }
        try {
            if (!changed.empty()) {
                s.rs.edit();
                for (const auto* c : changed) s.rs.setValue(c->name, *c->value(rec));
                s.rs.update();
            }
        } catch (...) {
            s.rs.close();
            throw;
        }
        s.rs.close();
    }

    // Deletes the row of `key`; error 3021 when it is gone.
    void remove(dao::Database& db, const std::vector<dao::Variant>& key) const
    {
        record_detail::needTransaction(db, table_, "remove");
        record_detail::Seek s = record_detail::seekKey(db, table_, index_, key);
        if (!s.found) {
            s.rs.close();
            record_detail::rowGone(table_, "remove");
        }
        try {
            s.rs.deleteRecord();
        } catch (...) {
            s.rs.close();
            throw;
        }
        s.rs.close();
    }

private:
    dao::TableDesc table_;
    const dao::RowMap<Rec>& map_;
    NumberDraw number_;
    std::string index_;
    std::vector<std::string> key_;
    bool numberKey_ = false;
    bool numberSixteenBits_ = false;
    std::vector<bool> numberColumn_;  // by map column
    std::vector<std::size_t> keyAt_;   // by key column: its map column, or past the end when none
    std::size_t mapColumns_ = 0;       // the map's columns when the two above were found
};

}  // namespace kd::data
