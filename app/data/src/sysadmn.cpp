/*
 * Defines the SYS_ADMN user table, fills a new one with four standard users, and hashes and checks
 * passwords with libsodium. CreateSysAdmn makes the table, then the users, then the indexes; the
 * shared default password is read when the users are added, so setDefaultUserPassword has to run
 * before it. An empty User_Pswd field stands for no password, and a separate pass turns stored
 * hashes of the empty password into that form. The hashing cost is shared state that affects only
 * hashes made later.
 */
#include <kd/data/sysadmn.h>

#include <kd/data/indexes.h>
#include <kd/data/schema.h>

#include <dao/error.h>
#include <dao/text.h>

#include <sodium.h>

#include <stdexcept>

namespace kd::data {

namespace {

using T = dao::DataType;

std::string& defaultPassword() {
    static std::string password;
    return password;
}

// sodium_init gives 0 the first time and 1 when already initialised, so both count as ready. The
// outcome is kept: after a failure every later call throws without trying again.
void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

// libsodium's interactive cost: about a tenth of a second a hash or check.
unsigned long long gHashOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
std::size_t gHashMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;

}  // namespace

const TableDesc& tblSYS_ADMN() {
    static const TableDesc d{
        "SYS_ADMN",
        {Fld("User_Code", T::Integer), Text("User_Name", 30), Text("User_Login", 10),
         Text("User_Pswd", crypto_pwhash_STRBYTES), Fld("Edit_Right", T::Long), Fld("View_Right", T::Long),
         Fld("Repo_Right", T::Long), Fld("Admn_Right", T::Long), Fld("Open_Date", T::Date),
         Fld("Last_Date", T::Date), Fld("Edit_Days", T::Integer)},
        agencyFileIndexes("SYS_ADMN"),
        {}};
    return d;
}

void setDefaultUserPassword(const std::string& password) {
    defaultPassword() = password;
}
std::string defaultUserPassword() {
    return defaultPassword();
}

// Each call draws a new salt, so hashing one password twice gives two different strings. Compare
// through passwordMatches, not by string equality.
std::string hashPassword(const std::string& password) {
    ensureSodium();
    const std::string clean = dao::trim(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, clean.data(), clean.size(), gHashOps, gHashMem) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool passwordMatches(const dao::Variant& stored, const std::string& password) {
    const std::string hash = stored.isNull() || stored.isEmpty() ? std::string() : stored.toString();
    // An empty string is no valid hash and would fail verification, so a user without a password
    // is settled here: only the empty password matches.
    if (hash.empty()) return password.empty();
    ensureSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool passwordIsEmpty(const dao::Variant& stored) {
    return stored.isNull() || stored.isEmpty() || stored.toString().empty();
}

namespace {
const char* const kEmptyHashesForgotten = "EmptyPswdForgotten";
}

int forgetEmptyPasswordHashes(dao::Database& agency) {
    int changed = 0;
    dao::Recordset rs = agency.openRecordset("SYS_ADMN", dao::RecordsetType::Table);
    try {
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant stored = rs.value("User_Pswd");
            // The cheap test comes first, so only rows that hold something pay for a verification.
            if (passwordIsEmpty(stored) || !passwordMatches(stored, "")) continue;
            rs.edit();
            rs.setValue("User_Pswd", std::string());
            rs.update();
            ++changed;
        }
    } catch (...) {
        rs.close();
        throw;
    }
    rs.close();
    // Set only after the whole table has been walked: an exception leaves the mark off, and a
    // later run can start over, passing quickly over fields already emptied.
    agency.setProperty(kEmptyHashesForgotten, true);
    return changed;
}

bool emptyPasswordHashesForgotten(const dao::Database& agency) {
    return agency.hasProperty(kEmptyHashesForgotten);
}

}  // namespace kd::data

namespace kd::data::modCretSysAdmn {

void CreateSysAdmn(dao::Database& db) {
    dao::TableDef def = appendTable(db, tblSYS_ADMN());
    AddDefaultUsers(db);
    AppendSysAdmnIndexes(def);
}

void AddDefaultUsers(dao::Database& db) {
    // Existing users are removed, so a second run ends with the same four rows instead of eight.
    db.execute("DELETE FROM SYS_ADMN");
    dao::Recordset rs = db.openRecordset("SYS_ADMN", dao::RecordsetType::Table);
    const std::string pw = defaultUserPassword();
    AddUser(rs, 1, "** New **", pw, 131071, 8388607, 4095, 255, 365);
    AddUser(rs, 2, "Superuser", pw, 131071, 8388607, 4095, 255, 365);
    AddUser(rs, 3, "Manager", pw, 131071, 8388607, 4095, 255, 365);
    AddUser(rs, 4, "Operator", pw, 131071, 131068, 33554428, 28303, 365);
    rs.close();
}

void AddUser(dao::Recordset& rs, int code, const std::string& name, const std::string& password,
             long editRight, long viewRight, long repoRight, long admnRight, int editDays) {
    rs.addNew();
    rs.setValue("User_Code", static_cast<std::int16_t>(code));
    rs.setValue("User_Name", name);
    // The name doubles as the login, and User_Login holds 10 characters against 30 for User_Name;
    // the longest default names have 9.
    rs.setValue("User_Login", name);
    // No password is kept as the empty field: whether one is set is then known
    // without a hash check, which costs a fifth of a second by design.
    rs.setValue("User_Pswd", dao::trim(password).empty() ? std::string() : hashPassword(password));
    rs.setValue("Edit_Right", static_cast<int>(editRight));
    rs.setValue("View_Right", static_cast<int>(viewRight));
    rs.setValue("Repo_Right", static_cast<int>(repoRight));
    rs.setValue("Admn_Right", static_cast<int>(admnRight));
    rs.setValue("Edit_Days", static_cast<std::int16_t>(editDays));
    rs.update();
    // In DAO, update leaves the current record where it was before addNew; this moves to the new
    // row, so the caller can go on with it.
    rs.setBookmark(rs.lastModified());
}

void AppendSysAdmnIndexes(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tblSYS_ADMN().indexes);
}

}  // namespace kd::data::modCretSysAdmn

// The test binaries sign users in thousands of times; they take the least cost
// (found by name when a binary links this file). The program never calls it,
// and a hash carries its cost, so either kind checks the same way.
extern "C" void kdDataCheapPasswordHashes()
{
    kd::data::gHashOps = crypto_pwhash_OPSLIMIT_MIN;
    kd::data::gHashMem = crypto_pwhash_MEMLIMIT_MIN;
}
