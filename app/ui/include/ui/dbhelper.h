#pragma once
// DbHelper: keyed seeks on table recordsets, with the found flag of the last
// seek, and the 1-based bookmark list the agency selection keeps. One object
// for the whole run, reached through goDbHelper().

#include <sorvik/vbarray.h>

#include <dao/dao.h>
#include <dao/value.h>

#include <cstdint>
#include <string>

class QLineEdit;

namespace kd::ui {

using BookmarkList = sorvik::VbList<std::string>;

class DbHelper {
public:
    // Equality seek under the index already set on the recordset.
    void Seek(dao::Recordset& rs, const dao::Variant& key);
    // The key is the box's text.
    void Seek(dao::Recordset& rs, const QLineEdit* keyBox);
    // Sets the named index, then seeks.
    void SeekIndex(dao::Recordset& rs, const std::string& indexName, std::int16_t key);
    void SeekIndex(dao::Recordset& rs, const std::string& indexName, const std::string& key);
    // True when the last seek found a row.
    bool Found() const { return found_; }

    // Bookmark list: 1-based; an erased or never filled list is empty.
    static void Append(BookmarkList& list, const std::string& bookmark);
    // Removes element `position`; later ones move down. Error 9 outside the list.
    static void RemoveAt(BookmarkList& list, std::int32_t position);
    // Inserts at `position` (1 .. count + 1); later ones move up. Error 9 outside.
    static void InsertAt(BookmarkList& list, std::int32_t position, const std::string& bookmark);

private:
    bool found_ = false;
};

DbHelper& goDbHelper();

}  // namespace kd::ui
