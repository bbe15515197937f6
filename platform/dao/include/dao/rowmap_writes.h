#pragma once
// A row map written through statements prepared once, for a run of many
// rows: the record layer's own insert and update look each column up on
// every row, these name their columns once and bind by position.
//
//     dao::KeptInsert<Tran> add(db, "Tran", Tran::rowMap());
//     for (...) add.run(row);

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/text.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace dao {

// Every column the map gives a value. A column the record leaves without
// one is refused (std::logic_error), never left to the table's default, so
// what is written is what the map says.
template <class Rec>
class KeptInsert {
public:
    KeptInsert(Database db, const std::string& table, const RowMap<Rec>& map)
    {
        std::string names, marks;
        for (const auto& c : map.columns()) {
            if (!c.value) continue;
            cols_.push_back(&c);
            names += (names.empty() ? "" : ", ") + bracketName(c.name);
            marks += marks.empty() ? "?" : ", ?";
        }
        table_ = table;
        st_ = db.prepare("INSERT INTO " + bracketName(table) + " (" + names + ") VALUES (" + marks + ")");
    }

    void run(const Rec& row)
    {
        std::vector<Variant> values;
        values.reserve(cols_.size());
        for (const auto* c : cols_) {
            std::optional<Variant> v = c->value(row);
            if (!v) throw std::logic_error("KeptInsert: " + table_ + "." + c->name + " has no value to write");
            values.push_back(std::move(*v));
        }
        st_.run(values);
    }

private:
    std::string table_;
    Statement st_;
    std::vector<const typename RowMap<Rec>::Column*> cols_;
};

// The named columns of one row, each written only where the record's value
// differs from what it held before (as the record's update writes them), so
// a column left alone keeps what the file holds, a Null included. `where`
// picks the row; its marks take the key values run() is given. Each set of
// changed columns gets its own statement, prepared when first met: a run
// changes the same few columns row after row, and a column not named is
// neither evaluated nor written, its indexes left alone.
template <class Rec>
class KeptUpdate {
public:
    KeptUpdate(Database db, const std::string& table, const RowMap<Rec>& map, const std::vector<std::string>& columns,
               const std::string& where)
        : db_(std::move(db)), table_(table), where_(where)
    {
        for (const std::string& name : columns) {
            const typename RowMap<Rec>::Column* found = nullptr;
            // Of a column mapped twice the later one is written, as in the map's row values.
            for (const auto& c : map.columns())
                if (c.value && iequals(c.name, name)) found = &c;
            if (!found) throw std::logic_error("KeptUpdate: " + table + " has no mapped column " + name);
            cols_.push_back(found);
            names_.push_back(name);
        }
    }

    // The rows written (0: no row matched); nullopt when nothing changed,
    // and nothing is run then.
    std::optional<long> run(const Rec& posted, const Rec& was, const std::vector<Variant>& keys)
    {
        std::vector<Variant> values;
        values.reserve(cols_.size() + keys.size());
        std::vector<bool> changed(cols_.size(), false);
        for (std::size_t i = 0; i < cols_.size(); ++i) {
            std::optional<Variant> v = cols_[i]->value(posted);
            const std::optional<Variant> before = cols_[i]->value(was);
            if (!v || (before ? *before : Variant(Null)) == *v) continue;
            changed[i] = true;
            values.push_back(std::move(*v));
        }
        if (values.empty()) return std::nullopt;
        values.insert(values.end(), keys.begin(), keys.end());
        Statement& st = statementFor(changed);
        st.run(values);
        return st.recordsAffected();
    }

private:
    Statement& statementFor(const std::vector<bool>& changed)
    {
        auto it = byShape_.find(changed);
        if (it != byShape_.end()) return it->second;
        std::string set;
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (changed[i]) set += (set.empty() ? "" : ", ") + bracketName(names_[i]) + " = ?";
        return byShape_.emplace(changed, db_.prepare("UPDATE " + bracketName(table_) + " SET " + set + " WHERE " + where_))
            .first->second;
    }

    Database db_;
    std::string table_, where_;
    std::vector<const typename RowMap<Rec>::Column*> cols_;
    std::vector<std::string> names_;
    std::map<std::vector<bool>, Statement> byShape_;
};

}  // namespace dao
