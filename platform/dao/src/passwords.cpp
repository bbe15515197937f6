// The password a file keeps, how it is checked and how it is stored.


#include "internal.h"

#if __has_include("functions.h")
#include "functions.h"
#define KD_HAVE_ENGINE_FUNCTIONS 1
#endif

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine_parts.h"

namespace dao::detail {

// ---- passwords ---------------------------------------------------------------------

// A file keeps one row in _kd_auth: an Argon2id string (libsodium's
// crypto_pwhash_str) in `hash`, `salt` empty. Files written before that keep a
// keyed BLAKE2b of the password in `hash` with its key in `salt`; they still
// open with the right password and take the slow hash when opened writable.
namespace {
// Kept small so that opening a file stays quick (under 10 ms a check on a free core):
// the program checks a file at each open and at each link it follows.
constexpr unsigned long long kPwOpsLimit = 2;
constexpr std::size_t kPwMemLimit = 8u << 20;

void initSodium()
{
    static const int ok = sodium_init();
    if (ok < 0) throw Error(3000 + 51, kEngine, "The password library could not start.");
}

std::vector<unsigned char> fastHashOf(const std::string& password, const unsigned char* salt, std::size_t saltLen)
{
    std::vector<unsigned char> out(crypto_generichash_BYTES);
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(password.data()),
                       password.size(), salt, saltLen);
    return out;
}

std::string slowHashOf(const std::string& password)
{
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kPwOpsLimit, kPwMemLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error(3000 + 7, kEngine, "Out of memory while setting the password.");
    return out;
}

struct StoredPassword {
    bool present = false;
    bool slow = false;  // an Argon2id string
    std::vector<unsigned char> salt, hash;
};

// The stored password of the file attached as `alias`; raises like any read.
StoredPassword readStoredPassword(sqlite3* db, const std::string& alias)
{
    StoredPassword out;
    auto step = [&](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            sqlite3_finalize(st);
            failSqlite(db, rc, kEngine, false);
        }
        return rc == SQLITE_ROW;
    };
    sqlite3_stmt* st = nullptr;
    std::string sql = "SELECT count(*) FROM " + quoteIdent(alias) + ".sqlite_master WHERE type='table' AND name='_kd_auth'";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) failSqlite(db, rc, kEngine, false);
    const bool table = step(st) && sqlite3_column_int(st, 0) > 0;
    sqlite3_finalize(st);
    if (!table) return out;
    sql = "SELECT coalesce(salt, x''), coalesce(hash, x''), typeof(hash) FROM " + qualified(alias, "_kd_auth") +
          " ORDER BY id LIMIT 1";
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) failSqlite(db, rc, kEngine, false);
    if (step(st)) {
        out.present = true;
        auto blob = [&](int col) {
            auto p = static_cast<const unsigned char*>(sqlite3_column_blob(st, col));
            const int n = sqlite3_column_bytes(st, col);
            return p ? std::vector<unsigned char>(p, p + n) : std::vector<unsigned char>();
        };
        out.salt = blob(0);
        out.hash = blob(1);
        auto type = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        out.slow = type && std::string(type) == "text";
    }
    sqlite3_finalize(st);
    return out;
}

bool storedMatches(const StoredPassword& s, const std::string& password)
{
    if (s.slow) {
        std::string text(s.hash.begin(), s.hash.end());
        return crypto_pwhash_str_verify(text.c_str(), password.data(), password.size()) == 0;
    }
    auto h = fastHashOf(password, s.salt.data(), s.salt.size());
    return s.hash.size() == h.size() && sodium_memcmp(h.data(), s.hash.data(), h.size()) == 0;
}

bool needsSlowRehash(const StoredPassword& s)
{
    if (!s.slow) return true;
    std::string text(s.hash.begin(), s.hash.end());
    return crypto_pwhash_str_needs_rehash(text.c_str(), kPwOpsLimit, kPwMemLimit) != 0;
}

// Replaces the stored hash in one statement, so a crash leaves the old one or the new.
void rewriteStoredHash(sqlite3* db, const std::string& alias, const std::string& password)
{
    const std::string h = slowHashOf(password);
    sqlite3_stmt* st = nullptr;
    std::string sql = "UPDATE " + qualified(alias, "_kd_auth") + " SET salt = NULL, hash = ?";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) failSqlite(db, rc, kEngine, true);
    sqlite3_bind_text(st, 1, h.c_str(), static_cast<int>(h.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) failSqlite(db, rc, kEngine, true);
}

bool attachedWritable(const WorkspaceImpl& ws, const std::string& alias)
{
    for (auto& [path, a] : ws.attached)
        if (a.alias == alias) return !a.readOnly;
    return false;
}

// Gives back the share of `path` one user took; inside a transaction a file
// no one shares any more leaves the connection when the transaction ends.
void giveBackAttachment(WorkspaceImpl& ws, const std::string& path) { ws.detach(path); }
}  // namespace

bool storedPasswordRefuses(sqlite3* db, const std::string& password)
{
    const StoredPassword s = readStoredPassword(db, "main");
    initSodium();
    return s.present && !storedMatches(s, password);
}

bool hasPassword(WorkspaceImpl& ws, const std::string& alias)
{
    return readStoredPassword(ws.db, alias).present;
}

bool checkPassword(WorkspaceImpl& ws, const std::string& alias, const std::string& password, bool forWriting)
{
    initSodium();
    const StoredPassword s = readStoredPassword(ws.db, alias);
    if (!s.present) return true;
    if (!storedMatches(s, password)) return false;
    // A file opened writable moves to the current hash; one that cannot be
    // written now (read-only media, another user writing) is moved next time.
    if (needsSlowRehash(s) && forWriting && !ws.inTrans() && attachedWritable(ws, alias)) {
        try {
            rewriteStoredHash(ws.db, alias, password);
        } catch (const Error&) {
        }
    }
    return true;
}

bool admitAttached(WorkspaceImpl& ws, const std::string& path, const std::string& alias, const std::string& password)
{
    bool ok = false;
    try {
        ok = checkPassword(ws, alias, password);
    } catch (...) {
        giveBackAttachment(ws, path);
        throw;
    }
    if (!ok) giveBackAttachment(ws, path);
    return ok;
}

void storePassword(sqlite3* db, const std::string& alias, const std::string& password)
{
    initSodium();
    const std::string h = password.empty() ? std::string() : slowHashOf(password);
    // One savepoint: the old password is never gone without the new one in place.
    auto run = [&](const std::string& sql) {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            const int rc = sqlite3_extended_errcode(db);
            sqlite3_exec(db, "ROLLBACK TO kd_pw; RELEASE kd_pw", nullptr, nullptr, nullptr);
            failSqlite(db, rc, kEngine, true);
        }
    };
    if (sqlite3_exec(db, "SAVEPOINT kd_pw", nullptr, nullptr, nullptr) != SQLITE_OK)
        failSqlite(db, sqlite3_extended_errcode(db), kEngine, true);
    run("CREATE TABLE IF NOT EXISTS " + qualified(alias, "_kd_auth") +
        "(id INTEGER PRIMARY KEY, salt BLOB, hash BLOB);DELETE FROM " + qualified(alias, "_kd_auth"));
    if (!password.empty()) {
        sqlite3_stmt* st = nullptr;
        std::string ins = "INSERT INTO " + qualified(alias, "_kd_auth") + "(id, salt, hash) VALUES (1, NULL, ?)";
        int rc = sqlite3_prepare_v2(db, ins.c_str(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, h.c_str(), static_cast<int>(h.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE && rc != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK TO kd_pw; RELEASE kd_pw", nullptr, nullptr, nullptr);
            failSqlite(db, rc, kEngine, true);
        }
    }
    run("RELEASE kd_pw");
}

std::string passwordFor(const std::string& path)
{
    auto& e = state();
    std::function<std::string(const std::string&)> p;
    {
        std::lock_guard lk(e.mu);
        p = e.passwords;
    }
    return p ? p(path) : std::string();
}

}  // namespace dao::detail
