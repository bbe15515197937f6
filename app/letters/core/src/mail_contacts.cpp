/*
 * Reads and updates the mail addresses held in the INDIVIDUAL and FAMILY tables. The kind of
 * contact picks a set of table and column names, from which all the SQL here is put together,
 * while serials and addresses are bound as parameters. A kind without a table gives an empty
 * answer, zero or false, and the database is not touched.
 */
#include <letters/mail_contacts.h>

namespace kd::letters {

namespace {

struct McontTable {
    const char* table;
    const char* serial;
    const char* name;
    const char* email;
};

// Fixed names only: nothing typed ever becomes part of the SQL.
const McontTable* mcontTable(MailContactKind kind)
{
    // Static, so the pointers handed out stay good after the return.
    static const McontTable indv{"INDIVIDUAL", "Indv_Sno", "Indv_NmPst", "Indv_EMail"};
    static const McontTable fmly{"FAMILY", "Fmly_Sno", "Fmly_NmPst", "Fmly_EMail"};
    switch (kind) {
    case MailContactKind::Subscribers: return &indv;
    case MailContactKind::Families: return &fmly;
    default: return nullptr;
    }
}

std::string mcontText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

// Reads by position, so any SQL passed in must select serial, name and address in that order, as
// mcontSelect does.
std::vector<MailContact> mcontRead(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    std::vector<MailContact> out;
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    for (; !r.eof(); r.moveNext()) {
        MailContact c;
        c.serial = static_cast<std::int32_t>(r.field(0).value().toLong());
        c.name = mcontText(r.field(1).value());
        c.email = mcontText(r.field(2).value());
        out.push_back(std::move(c));
    }
    r.close();
    return out;
}

std::string mcontSelect(const McontTable& t)
{
    return std::string("SELECT ") + t.serial + ", " + t.name + ", " + t.email + " FROM " + t.table;
}

}  // namespace

MailContactKind mailContactKind(std::uint8_t acntStat)
{
    // Codes other than 1 and 2 give None, for which the functions below find no table.
    if (acntStat == 1) return MailContactKind::Subscribers;
    if (acntStat == 2) return MailContactKind::Families;
    return MailContactKind::None;
}

std::vector<MailContact> mailContacts(dao::Database& agency, MailContactKind kind, bool withAddress)
{
    const McontTable* t = mcontTable(kind);
    if (!t) return {};
    // The flag chooses between rows with an address and rows with a blank one. A NULL address is
    // in neither list.
    const std::string where = std::string(" WHERE ") + t->email + " IS NOT NULL AND TRIM(" + t->email + ")" +
                              (withAddress ? " <> ''" : " = ''");
    // The serial settles the order of equal names, so the list comes out the same each time.
    return mcontRead(agency, mcontSelect(*t) + where + " ORDER BY " + t->name + ", " + t->serial, {});
}

std::optional<MailContact> mailContactBySerial(dao::Database& agency, MailContactKind kind, std::int32_t serial)
{
    const McontTable* t = mcontTable(kind);
    if (!t) return std::nullopt;
    auto rows = mcontRead(agency, mcontSelect(*t) + " WHERE " + t->serial + " = ?", {serial});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<MailContact> mailContactByAddress(dao::Database& agency, MailContactKind kind, const std::string& email)
{
    const McontTable* t = mcontTable(kind);
    // An empty text would match the rows whose address is blank, so it is turned away before the
    // query.
    if (!t || email.empty()) return std::nullopt;
    // Ignores case, and blanks around the stored address; the address passed in is not trimmed.
    // When several contacts share an address, the lowest serial wins.
    auto rows = mcontRead(agency,
                          mcontSelect(*t) + " WHERE LOWER(TRIM(" + t->email + ")) = LOWER(?) ORDER BY " + t->serial,
                          {email});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

int mailAddressFieldSize(dao::Database& agency, MailContactKind kind)
{
    const McontTable* t = mcontTable(kind);
    // The declared size of the address column, taken from the table definition.
    return t ? agency.tableDef(t->table).field(t->email).size() : 0;
}

bool storeMailAddress(dao::Database& agency, MailContactKind kind, std::int32_t serial, const std::string& email)
{
    const McontTable* t = mcontTable(kind);
    if (!t) return false;
    long changed = 0;
    dao::inTransaction(agency.workspace(), {agency}, [&] {
        agency.execute(std::string("UPDATE ") + t->table + " SET " + t->email + " = ? WHERE " + t->serial + " = ?",
                       dao::opt::FailOnError, {email, serial});
        // Read straight after the update, since the count belongs to the last statement run.
        changed = agency.recordsAffected();
    });
    // False also when no row has that serial.
    return changed > 0;
}

}  // namespace kd::letters
