// Recordsets. Table recordsets read in windows ordered by (index key, rowid)
// and fetch the next window after the last key seen, so no read keeps a lock
// on the file and a walk of any length holds one window in memory. Dynasets
// over one table keep the rowids of their rows and read each row when it is
// visited; other queries are read once (snapshots).

#include "recordset_impl.h"

namespace dao {
namespace detail {

void shutRecordset(RecordsetImpl& rs) { rs.shut(); }

}  // namespace detail

using namespace detail;

std::string Recordset::name() const { return rsOf(d_).name; }
RecordsetType Recordset::type() const { return rsOf(d_).type; }
bool Recordset::isOpen() const { return d_ && d_->open && d_->db->open; }
bool Recordset::updatable() const { return live(d_).updatable; }
void Recordset::close()
{
    auto& r = rsOf(d_);
    if (!r.open) fail(err::ObjectClosed, kRs, {}, "Object invalid or no longer set.");
    r.shut();
    auto& list = r.db->recordsets;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](auto& w) {
                                  auto p = w.lock();
                                  return !p || p.get() == &r;
                              }),
               list.end());
}

void Recordset::requery()
{
    auto& r = live(d_);
    auto fresh = openRecordsetImpl(r.db, r.name, r.type, r.options, r.params);
    // Keep this handle: take over the new state.
    const std::string idx = r.indexName;
    auto self = d_;
    std::swap(r.keys, fresh->keys);
    std::swap(r.rows, fresh->rows);
    std::swap(r.fwd, fresh->fwd);
    r.base = fresh->base;
    r.readCounts = fresh->readCounts;
    r.stepSql.clear();
    r.frow = fresh->frow;
    r.ahead = {};
    r.aheadHeld = false;
    r.aheadAtEnd = false;
    r.visited = fresh->visited;
    r.fwdStarted = fresh->fwdStarted;
    r.pos = fresh->pos;
    r.kpos = -1;
    r.krowOk = false;
    if (r.kind == Kind::Table && !idx.empty()) r.setIndex(idx);
    else if (r.kind != Kind::Forward) r.moveFirst();
    Recordset(fresh).close();
}

std::uint64_t Recordset::writeStamp() const
{
    std::uint64_t stamp = writeEpoch();
    if (d_)
        if (d_->readCounts)
            for (const std::uint64_t* c : *d_->readCounts) stamp += *c;
    return stamp;
}

Recordset Recordset::clone() const
{
    auto& r = live(d_);
    auto c = openRecordsetImpl(r.db, r.name, r.type, r.options, r.params);
    if (c->kind == Kind::Table && !r.indexName.empty()) c->setIndex(r.indexName);
    c->pos = Pos::BOF;
    c->win.clear();
    c->kpos = -1;
    return Recordset(c);
}

}  // namespace dao
