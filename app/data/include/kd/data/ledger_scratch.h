#pragma once
// A transaction that is always rolled back: a computation that needs an
// account's ledger brought up to a date (its interest credited as a posting
// would) works on the brought-up rows and leaves the stored ones as they were.

#include <dao/dao.h>

namespace kd::data {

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

}  // namespace kd::data
