// What the engine's files share: its state, its sources in messages and the
// steps that open and check files.
#pragma once

#include "internal.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dao::detail {

struct EngineState {
    std::mutex mu;
    Workspace defaultWs;
    std::atomic<int> lockTimeout{300};
    std::function<std::string(const std::string&)> passwords;
    std::string defaultUser = "admin";
};

EngineState& state();

inline constexpr const char* kWs = "DAO.Workspace";
inline constexpr const char* kEngine = "DAO.DBEngine";

int busyHandler(void*, int count);
std::shared_ptr<WorkspaceImpl> newWorkspace();
void requireFile(const std::string& path, const char* source);
// A data file of no bytes is refused as a damaged file is.
void refuseEmptyFile(const std::string& path, const char* source);

// The holder record of the files the open transaction writes, and its clearing.
void recordHolder(WorkspaceImpl& ws);
void clearHolder(WorkspaceImpl& ws);
std::vector<WorkspaceImpl*>& listedWorkspaces();
// Work put off until no workspace has a transaction open.
std::vector<std::function<void()>>& waitingForNoTransaction();
void runWaitingForNoTransaction();

// Whether the main file on this connection keeps a password other than this one.
bool storedPasswordRefuses(sqlite3* db, const std::string& password);

}  // namespace dao::detail
