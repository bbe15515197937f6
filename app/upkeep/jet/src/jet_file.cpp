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

JfHeader jfCheckHeader(const std::string& path)
{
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
    for (std::size_t i = 0; i < len; ++i)
        if ((page[kJfPasswordAt + i] ^ dateMask[i % 4]) != 0) return JfHeader::Password;
    return JfHeader::Jet;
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

std::unique_ptr<Source> openJetFile(const std::string& path)
{
    switch (jfCheckHeader(path)) {
    case JfHeader::Unreadable: throw SourceError(path + " cannot be read");
    case JfHeader::NotJet: throw SourceError(path + " is not a Jet database");
    case JfHeader::Password: throw SourceError(path + " is protected by a password");
    case JfHeader::Jet: break;
    }
    MdbHandle* mdb = mdb_open(path.c_str(), MDB_NOFLAGS);  // read-only: the file is never written
    if (!mdb) throw SourceError(path + " cannot be read");
    auto source = std::make_unique<JetFile>(path, mdb);
    mdb_set_date_fmt(mdb, kDateFormat);
    if (!mdb_read_catalog(mdb, MDB_ANY)) throw SourceError(path + " cannot be read");
    return source;
}

}  // namespace kd::jet
