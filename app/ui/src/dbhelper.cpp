/*
 * Seeks records by key and edits lists of bookmarks by position. The seek functions all end in the
 * first Seek, which leaves its outcome in found_; the list functions copy the elements out, change
 * the copy and put it back as a one-based list.
 */
#include <ui/dbhelper.h>

#include <dao/error.h>

#include <QLineEdit>

#include <vector>

namespace kd::ui {

void DbHelper::Seek(dao::Recordset& rs, const dao::Variant& key)
{
    // Cleared first, so that a seek that throws does not leave the previous hit standing.
    found_ = false;
    rs.seek(dao::SeekOp::Equal, {key});
    found_ = !rs.noMatch();
}

void DbHelper::Seek(dao::Recordset& rs, const QLineEdit* keyBox)
{
    // A null box seeks the empty string.
    Seek(rs, dao::Variant(keyBox ? keyBox->text().toStdString() : std::string()));
}

void DbHelper::SeekIndex(dao::Recordset& rs, const std::string& indexName, std::int16_t key)
{
    // setIndex may throw before Seek gets to clear the flag.
    found_ = false;
    rs.setIndex(indexName);
    Seek(rs, dao::Variant(key));
}

void DbHelper::SeekIndex(dao::Recordset& rs, const std::string& indexName, const std::string& key)
{
    found_ = false;
    rs.setIndex(indexName);
    Seek(rs, dao::Variant(key));
}

static std::vector<std::string> elements(const BookmarkList& list)
{
    // A list without elements is read as an empty vector, so Append and InsertAt work on it too.
    return list.hasElements() ? list.values() : std::vector<std::string>{};
}

void DbHelper::Append(BookmarkList& list, const std::string& bookmark)
{
    auto v = elements(list);
    v.push_back(bookmark);
    list = BookmarkList::oneBased(std::move(v));
}

void DbHelper::RemoveAt(BookmarkList& list, std::int32_t position)
{
    auto v = elements(list);
    if (position < 1 || position > static_cast<std::int32_t>(v.size()))
        throw dao::Error(9, "DbHelper:RemoveAt", "Subscript out of range");
    v.erase(v.begin() + (position - 1));
    // When the last element goes, the list is erased and not stored as an array of length zero.
    if (v.empty())
        list.erase();
    else
        list = BookmarkList::oneBased(std::move(v));
}

void DbHelper::InsertAt(BookmarkList& list, std::int32_t position, const std::string& bookmark)
{
    auto v = elements(list);
    // One place past the end is allowed and appends: with three elements, positions 1 to 4 are
    // valid.
    if (position < 1 || position > static_cast<std::int32_t>(v.size()) + 1)
        throw dao::Error(9, "DbHelper:InsertAt", "Subscript out of range");
    v.insert(v.begin() + (position - 1), bookmark);
    list = BookmarkList::oneBased(std::move(v));
}

DbHelper& goDbHelper()
{
    static DbHelper helper;
    return helper;
}

}  // namespace kd::ui
