// Raw SQLite with the page cache the layer gives each file it attaches: the
// best plain way to a reading keeps the pages it read in memory too.
#pragma once

#include <dao/dao.h>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace kd::bench {

// Every file `db` has open (main and each attached), from now on; call it
// again after an ATTACH, as SQLite gives an attached file its own default.
inline void rawPageCache(sqlite3* db)
{
    if (!db) return;
    std::vector<std::string> schemas;
    for (int i = 0; const char* name = sqlite3_db_name(db, i); ++i)
        if (std::string(name) != "temp") schemas.emplace_back(name);
    for (const std::string& s : schemas) {
        const std::string sql = "PRAGMA \"" + s + "\".cache_size=-" + std::to_string(dao::kFilePageCacheKiB);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
}

}  // namespace kd::bench
