#pragma once
// A transaction that is always rolled back: a computation that needs the
// ledger brought up to a date works on the brought-up years and leaves the
// stored ledger as it was.

#include <dao/dao.h>

namespace kd::schemes::ppf::walk_detail {

class LedgerScratch {
public:
    explicit LedgerScratch(dao::Database& db) : ws_(db.workspace())
    {
        // Joining the caller's transaction keeps its files; alone, only the scheme file is taken.
        if (ws_.inTransaction())
            ws_.beginTrans();
        else
            ws_.beginTrans({db});
    }
    ~LedgerScratch()
    {
        try {
            ws_.rollback();
        } catch (...) {
        }
    }
    LedgerScratch(const LedgerScratch&) = delete;
    LedgerScratch& operator=(const LedgerScratch&) = delete;

private:
    dao::Workspace ws_;
};

}  // namespace kd::schemes::ppf::walk_detail
