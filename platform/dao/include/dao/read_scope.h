#pragma once
// Many small reads as one: while a ReadScope lives, its database's workspace
// holds one read transaction, so a walk that runs a statement per window or
// per seek (a definition read table by table) takes the files' shared locks
// once and sees one state of them throughout, not one per statement.
//
// For reads alone, and short: the read locks keep other workstations'
// commits waiting until it ends, and nothing may ask the user anything
// inside it (a message is given after it ends). Inside a transaction of the
// workspace, or another ReadScope, it does nothing: those already hold
// the reads. A transaction begun, or a file opened or closed, inside it ends
// the read transaction first; the reads after that take their own locks.

#include <dao/dao.h>

#include <memory>

namespace dao {

class ReadScope {
public:
    explicit ReadScope(const Database& db);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

    // Whether this scope opened the read transaction (and still holds it).
    bool holding() const;

private:
    std::shared_ptr<detail::WorkspaceImpl> ws_;
};

}  // namespace dao
