#pragma once
// What the files of databases, their catalogue and table definitions share.

#include "internal.h"

#include <memory>
#include <string>

namespace dao {
namespace detail {

inline constexpr const char* kDb = "DAO.Database";
inline constexpr const char* kTd = "DAO.TableDef";
inline constexpr const char* kFld = "DAO.Field";
inline constexpr const char* kIdx = "DAO.Index";
// The property that says a file's money is kept on its four decimals.
inline constexpr const char* kMoneyMark = "CurrencyExact";

// Runs `work` as one step: all of it lands or none.
template <class F>
void atomically(WorkspaceImpl& ws, const char* source, F&& work)
{
    ws.exec("SAVEPOINT kd_ddl", source);
    try {
        work();
    } catch (...) {
        sqlite3_exec(ws.db, "ROLLBACK TO kd_ddl; RELEASE kd_ddl", nullptr, nullptr, nullptr);
        throw;
    }
    ws.exec("RELEASE kd_ddl", source);
}

void insertFieldCatalogue(WorkspaceImpl& ws, const std::string& alias, const std::string& table, const FieldDef& f);
std::string connectPath(const std::string& connect);

}  // namespace detail

detail::TableDefImpl& tdOf(const std::shared_ptr<detail::TableDefImpl>& d);
void writeLinkRow(detail::DatabaseImpl& db, const std::string& name, long attributes, const std::string& connect,
                  const std::string& source);
// Checks that a link can be reached and names an existing table.
void verifyLink(detail::DatabaseImpl& db, const std::string& connect, const std::string& source);

}  // namespace dao
