/*
 * Supports saving and finding records through their table descriptions. Key names are resolved to
 * an index and its columns, seekKey opens a table on such an index, and drawNumber supplies the
 * number of a new row. Faults in the calling code are thrown as standard exceptions, while a
 * vanished row or exhausted numbers are raised as database errors.
 */
#include <kd/data/record.h>

#include <kd/data/lanctrl.h>
#include <kd/data/rules_ids.h>

#include <dao/error.h>

#include <dao/text.h>

#include <algorithm>
#include <stdexcept>

namespace kd::data::record_detail {

const dao::IndexDesc& keyIndex(const dao::TableDesc& desc, const std::string& name)
{
    // An empty name asks for the primary index.
    for (const dao::IndexDesc& i : desc.indexes)
        if (name.empty() ? i.primary : dao::iequals(i.name, name)) return i;
    throw std::invalid_argument("Record: " + desc.name + " has no " + (name.empty() ? "primary index" : "index " + name));
}

std::vector<std::string> keyColumns(const dao::IndexDesc& index)
{
    const std::string& key = index.key;
    std::vector<std::string> columns;
    std::size_t from = 0;
    while (from <= key.size()) {
        // Without a further semicolon find returns npos, and min cuts it to the end of the key.
        // "+A;-B" gives A and B, since the sort signs are not part of the names.
        const std::size_t end = std::min(key.find(';', from), key.size());
        std::string part = key.substr(from, end - from);
        if (!part.empty() && (part[0] == '+' || part[0] == '-')) part.erase(0, 1);
        if (!part.empty()) columns.push_back(part);
        from = end + 1;
    }
    return columns;
}

bool numberKey(const dao::TableDesc& desc, const std::string& index)
{
    const std::vector<std::string> columns = keyColumns(keyIndex(desc, index));
    return !columns.empty() && std::all_of(columns.begin(), columns.end(), [&](const std::string& c) {
        const dao::FieldDesc* f = desc.field(c);
        return f && (f->type == dao::DataType::Long || f->type == dao::DataType::Integer || f->type == dao::DataType::Byte);
    });
}

Seek seekKey(dao::Database& db, const dao::TableDesc& desc, const std::string& index,
             const std::vector<dao::Variant>& key)
{
    Seek s;
    // An empty key counts as incomplete, as does one with a Null or Empty part. The table is then
    // opened on the index but no seek is made.
    bool complete = !key.empty();
    for (const dao::Variant& v : key) complete = complete && !v.isNull() && !v.isEmpty();
    if (complete) {
        s.rs = db.openSought(desc.name, index, dao::SeekOp::Equal, key);
        s.found = !s.rs.noMatch();
        return s;
    }
    // A key with a part missing names no row.
    s.rs = db.openRecordset(desc.name, dao::RecordsetType::Table);
    try {
        s.rs.setIndex(index);
    } catch (...) {
        s.rs.close();
        throw;
    }
    return s;
}

void needTransaction(dao::Database& db, const dao::TableDesc& desc, const char* what)
{
    // db is tested first so that an empty one is never asked for its workspace.
    if (!db || !db.workspace().inTransaction())
        throw std::logic_error("Record " + desc.name + ": " + what + " runs only inside the write transaction of its save");
}

bool drawsSixteenBits(const dao::TableDesc& desc, const NumberDraw& draw)
{
    const dao::FieldDesc* f = draw.from == NumberDraw::From::None ? nullptr : desc.field(draw.column);
    return f && f->type == dao::DataType::Integer;
}

dao::Variant drawNumber(dao::Database& db, const dao::TableDesc& desc, const NumberDraw& draw, bool sixteenBits)
{
    const std::string who = "Record " + desc.name;
    std::int32_t n = 0;
    if (draw.from == NumberDraw::From::Counter) {
        // The counter may live in another file; without one, the database being written is used.
        n = modDWLanCtrl::GetNextId(draw.counterTable, draw.counterField, true, draw.counterFile ? *draw.counterFile : db);
        if (n <= 0) dao::raise(dao::err::Overflow, who, "No number could be drawn.");
    } else {
        n = rules::nextByTableMaximum(db, desc.name.c_str(), draw.column.c_str(), who.c_str());
    }
    if (sixteenBits) {
        // 32767 is the last number a 16-bit column holds; 32768 raises an error instead of
        // wrapping to a negative one.
        if (n > 32767) dao::raise(dao::err::Overflow, who, desc.name + " has no number left.");
        return dao::Variant(static_cast<std::int16_t>(n));
    }
    return dao::Variant(n);
}

void rowGone(const dao::TableDesc& desc, const char* what)
{
    dao::raise(dao::err::NoCurrentRecord, "Record " + desc.name + ":" + what, "The entry is gone.");
}

}  // namespace kd::data::record_detail
