#include <dao/read_scope.h>

#include "internal.h"

#include <sqlite3.h>

namespace dao {

namespace detail {

void WorkspaceImpl::endHeldRead()
{
    if (!readHeld) return;
    readHeld = false;
    // Nothing was written in it: the end only lets go of the read locks. An
    // error that already ended it leaves the connection out of a transaction.
    if (db && sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace detail

ReadScope::ReadScope(const Database& db)
{
    const auto& d = db.impl();
    if (!d || !d->open || !d->ws || !d->ws->db) return;
    detail::WorkspaceImpl& ws = *d->ws;
    if (ws.inTrans() || ws.readHeld || sqlite3_get_autocommit(ws.db) == 0) return;
    // A begin refused leaves each read to lock for itself, as without the scope.
    if (sqlite3_exec(ws.db, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    ws.readHeld = true;
    ws_ = d->ws;
}

ReadScope::~ReadScope()
{
    if (holding()) ws_->endHeldRead();
}

bool ReadScope::holding() const { return ws_ && ws_->readHeld && !ws_->inTrans(); }

}  // namespace dao
