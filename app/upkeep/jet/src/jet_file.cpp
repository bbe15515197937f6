// A Jet file read through mdbtools' libmdb, opened read-only. The file's
// first page is checked here before libmdb sees it, so that a file that is
// not Jet, or is protected by a password, is refused by name instead of
// being read as garbage or read past its password.

#include <jet/source.h>

#include <dao/value.h>

#include <mdbtools.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace kd::jet {

namespace {

// Page 0 from offset 0x18 is masked with RC4 under this key (126 bytes in
// Jet 3, 128 in Jet 4); the password and, in Jet 4, the date that masks it
// lie inside.
constexpr std::uint32_t kJfHeaderKey = 0x6b39dac7;
constexpr std::size_t kJfPasswordAt = 0x42;
constexpr std::size_t kJfCreatedAt = 0x72;

void jfRc4(const unsigned char* key, std::size_t keyLen, unsigned char* data, std::size_t len)
{
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % keyLen]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (std::size_t n = 0, i = 0, j = 0; n < len; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[n] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

enum class JfHeader { Jet, NotJet, Password, Unreadable };

// `password` receives the file's own password (empty when it has none).
JfHeader jfCheckHeader(const std::string& path, std::string& password)
{
    password.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return JfHeader::Unreadable;
    std::array<unsigned char, 0x100> page{};
    in.read(reinterpret_cast<char*>(page.data()), page.size());
    if (in.gcount() < static_cast<std::streamsize>(page.size())) return JfHeader::NotJet;
    if (page[0] != 0 || std::memcmp(page.data() + 4, "Standard Jet DB", 15) != 0) return JfHeader::NotJet;
    const unsigned version = page[0x14];
    if (version > 1) return JfHeader::NotJet;  // the Access 2007 formats and later
    const bool jet3 = version == 0;
    std::uint32_t key = kJfHeaderKey;
    unsigned char keyBytes[4];
    for (int i = 0; i < 4; ++i) keyBytes[i] = static_cast<unsigned char>(key >> (8 * i));
    jfRc4(keyBytes, 4, page.data() + 0x18, jet3 ? 126 : 128);
    // Jet 4 masks the password once more with the whole days of its creation date.
    unsigned char dateMask[4] = {0, 0, 0, 0};
    if (!jet3) {
        double created = 0;
        std::memcpy(&created, page.data() + kJfCreatedAt, sizeof created);
        const auto days = static_cast<std::int32_t>(created);
        for (int i = 0; i < 4; ++i) dateMask[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(days) >> (8 * i));
    }
    const std::size_t len = jet3 ? 20 : 40;
    std::u16string units;
    for (std::size_t i = 0; i < len; i += jet3 ? 1 : 2) {
        const unsigned lo = page[kJfPasswordAt + i] ^ dateMask[i % 4];
        const unsigned hi = jet3 ? 0 : page[kJfPasswordAt + i + 1] ^ dateMask[(i + 1) % 4];
        const char16_t unit = static_cast<char16_t>(lo | (hi << 8));
        if (unit == 0) break;
        units.push_back(unit);
    }
    if (units.empty()) return JfHeader::Jet;
    for (char16_t u : units) {  // as UTF-8, the form our passwords are given in
        if (u < 0x80) {
            password.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            password.push_back(static_cast<char>(0xC0 | (u >> 6)));
            password.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            password.push_back(static_cast<char>(0xE0 | (u >> 12)));
            password.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            password.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return JfHeader::Password;
}

// The column's type as our data files keep it; Text sizes in characters
// (Jet 4 stores two bytes a character).
void jfColumnType(const MdbHandle* mdb, const MdbColumn* c, dao::DataType& type, int& size)
{
    size = 0;
    switch (c->col_type) {
    case MDB_BOOL: type = dao::DataType::Boolean; return;
    case MDB_BYTE: type = dao::DataType::Byte; return;
    case MDB_INT: type = dao::DataType::Integer; return;
    case MDB_LONGINT: type = dao::DataType::Long; return;
    case MDB_MONEY: type = dao::DataType::Currency; return;
    case MDB_FLOAT: type = dao::DataType::Single; return;
    case MDB_DOUBLE: type = dao::DataType::Double; return;
    case MDB_NUMERIC: type = dao::DataType::Double; return;
    case MDB_DATETIME: type = dao::DataType::Date; return;
    case MDB_MEMO: type = dao::DataType::Memo; return;
    case MDB_OLE: type = dao::DataType::LongBinary; return;
    case MDB_BINARY: type = dao::DataType::Binary; return;
    case MDB_REPID:  // a GUID, kept as its text "{...}"
        type = dao::DataType::Text;
        size = 38;
        return;
    case MDB_TEXT:
    default:
        type = dao::DataType::Text;
        size = IS_JET3(mdb) ? c->col_size : c->col_size / 2;
        if (size <= 0 || size > 255) size = 255;
        return;
    }
}

bool jfSameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// libmdb turns dates outside its own range (before 1900, the year 9999)
// into "1900-01-00": the stored day count is read and written out here.
std::string jfDateText(double serial)
{
    const dao::Date d = dao::Date::fromSerial(serial);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), d.hour(), d.minute(),
                  d.second());
    return buf;
}

class JetFile final : public Source {
public:
    JetFile(std::string path, MdbHandle* mdb) : path_(std::move(path)), mdb_(mdb) {}
    ~JetFile() override { mdb_close(mdb_); }
    JetFile(const JetFile&) = delete;
    JetFile& operator=(const JetFile&) = delete;

    std::vector<std::string> tableNames() const override
    {
        std::vector<std::string> names;
        for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry)) names.emplace_back(entry->object_name);
        }
        return names;
    }

    Table readTable(const std::string& name) const override
    {
        MdbCatalogEntry* entry = nullptr;
        for (unsigned i = 0; i < mdb_->num_catalog && !entry; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (e->object_type == MDB_TABLE && jfSameName(e->object_name, name)) entry = e;
        }
        if (!entry) throw SourceError("Table " + name + " not found in " + path_);
        MdbTableDef* table = mdb_read_table(entry);
        if (!table) throw SourceError("Table " + name + " of " + path_ + " cannot be read");
        struct Free {
            MdbTableDef* t;
            ~Free() { mdb_free_tabledef(t); }
        } freeTable{table};
        if (!mdb_read_columns(table)) throw SourceError("Table " + name + " of " + path_ + " cannot be read");

        Table out;
        out.name = entry->object_name;
        const unsigned n = table->num_cols;
        std::vector<std::vector<char>> bound(n, std::vector<char>(mdb_->bind_size + 1, 0));
        std::vector<int> lens(n, 0);
        std::vector<MdbColumn*> cols(n);
        for (unsigned i = 0; i < n; ++i) {
            cols[i] = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            out.columns.emplace_back(cols[i]->name);
            dao::DataType type = dao::DataType::Text;
            int size = 0;
            jfColumnType(mdb_, cols[i], type, size);
            out.types.push_back(type);
            out.sizes.push_back(size);
            out.counters.push_back(cols[i]->is_long_auto != 0);
            mdb_bind_column(table, static_cast<int>(i) + 1, bound[i].data(), &lens[i]);
        }
        mdb_rewind_table(table);
        while (mdb_fetch_row(table)) {
            std::vector<Cell> row(n);
            for (unsigned i = 0; i < n; ++i) {
                const MdbColumn* c = cols[i];
                if (c->col_type == MDB_BOOL) {
                    // Never Null in Jet: the bit is the value.
                    row[i] = std::string(bound[i].data()) == "0" ? "0" : "1";
                } else if (lens[i] == 0) {
                    row[i] = std::nullopt;  // Null; libmdb gives an empty text the same way
                } else if (c->col_type == MDB_DATETIME && c->cur_value_len == 8) {
                    double serial = 0;
                    std::memcpy(&serial, reinterpret_cast<const char*>(mdb_->pg_buf) + c->cur_value_start, sizeof serial);
                    row[i] = jfDateText(serial);
                } else if (c->col_type == MDB_OLE || c->col_type == MDB_BINARY) {
                    row[i] = std::string(bound[i].data(), static_cast<std::size_t>(lens[i]));
                } else {
                    row[i] = std::string(bound[i].data());
                }
            }
            out.rows.push_back(std::move(row));
        }
        return out;
    }

private:
    std::string path_;
    MdbHandle* mdb_;
};

}  // namespace

namespace {

std::unique_ptr<Source> jfOpen(const std::string& path, const std::string* allowed)
{
    std::string password;
    switch (jfCheckHeader(path, password)) {
    case JfHeader::Unreadable: throw SourceError(path + " cannot be read");
    case JfHeader::NotJet: throw SourceError(path + " is not a Jet database");
    case JfHeader::Password:
        if (!allowed) throw SourceError(path + " is protected by a password");
        if (password != *allowed) throw SourceError(path + " is protected by another password");
        break;
    case JfHeader::Jet: break;
    }
    MdbHandle* mdb = mdb_open(path.c_str(), MDB_NOFLAGS);  // read-only: the file is never written
    if (!mdb) throw SourceError(path + " cannot be read");
    auto source = std::make_unique<JetFile>(path, mdb);
    mdb_set_date_fmt(mdb, kDateFormat);
    if (!mdb_read_catalog(mdb, MDB_ANY)) throw SourceError(path + " cannot be read");
    return source;
}

}  // namespace

std::unique_ptr<Source> openJetFile(const std::string& path) { return jfOpen(path, nullptr); }

std::unique_ptr<Source> openJetFile(const std::string& path, const std::string& password)
{
    return jfOpen(path, &password);
}

bool looksLikeJetFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[19] = {};
    if (!in.read(head, sizeof head)) return false;
    return head[0] == 0 && (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 ||
                            std::memcmp(head + 4, "Standard ACE DB", 15) == 0);
}

}  // namespace kd::jet
