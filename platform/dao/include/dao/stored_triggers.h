#pragma once

#include <dao/dao.h>

namespace dao {

// Inside a transaction, for a writer that does the work of the triggers of
// the tables it writes itself (and has checked that it knows them all): while
// the scope lives, statements of `ws` fire no trigger stored in a file (a
// temporary one still fires). Statements kept prepared are prepared again on
// their next run, so a scope is for many writes, not one. Raises 3034 with no
// transaction open; scopes nest.
class StoredTriggersOff {
public:
    explicit StoredTriggersOff(Workspace ws);
    ~StoredTriggersOff();
    StoredTriggersOff(const StoredTriggersOff&) = delete;
    StoredTriggersOff& operator=(const StoredTriggersOff&) = delete;

private:
    Workspace ws_;
    int previous_ = 1;
};

}  // namespace dao
