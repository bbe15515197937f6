#pragma once
// LAN sessions: a small protocol through a shared session file whose one
// table LAN_CTRL holds a row for every host record that some workstation has
// open: how many hold it, whether one is writing it, whether it was written
// since it was opened. It is this library's own table, not the program's
// next-number table of the same name.
//
// Every step of the protocol is one write transaction on the session file, so
// a test of the flags and the write that follows it cannot be split by another
// workstation; a step that meets another's lock waits and tries again (one
// second, five tries) and never asks anybody anything.

#include <sorvik/libremote.h>

#include <dao/dao.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kd::datadict {

// The library's one runtime object (lock retries at their defaults).
sorvik::LibRemote& tembrelLib();

inline constexpr const char* kLanTable = "LAN_CTRL";
inline constexpr const char* kLanIndex = "O_LANC_CODE";
inline constexpr const char* kLanViewOnly = "Some one else is updating, Hence View Only";

class clsLanCtrl {
public:
    // A new session file with its table and index. An existing file is
    // replaced, but only when no one has it open (3045 otherwise, the file
    // left as it was).
    void CreateTable(const std::string& sDBName);
    void ReIndex(const std::string& sDBName);
    void CreateIndex(const std::string& sDBName);
};

class clsLanTran;

class clsLanSession {
public:
    clsLanSession() = default;
    ~clsLanSession();
    clsLanSession(const clsLanSession&) = delete;
    clsLanSession& operator=(const clsLanSession&) = delete;

    dao::Recordset tblLanC() const { return tbl_; }
    void setTblLanC(dao::Recordset r) { tbl_ = std::move(r); }

    // True when the table is now empty after a clean end, or another
    // workstation has the file open (nothing touched); False when a row
    // still marks an update started (all rows kept).
    bool CheckLastSession(const std::string& sDBName);
    bool Start(bool bOpenMode, const std::string& sDBName, const std::string& sLoginName = {});
    void SetLogIn(const std::string& sLoginName) { login_ = sLoginName; }
    // Deletes every row in one transaction, waiting on locks as a step does.
    void Clean();
    void Finish();
    std::unique_ptr<clsLanTran> OpenLanTran();

    bool isOpen() const { return open_; }
    const std::string& loginName() const { return login_; }

private:
    dao::Recordset tbl_;
    dao::Database db_;
    std::string login_;
    bool open_ = false;
};

// One workstation's hold on one host record. Dropping a bound transaction
// releases its row, as Over does.
class clsLanTran {
public:
    clsLanTran() = default;
    ~clsLanTran();
    clsLanTran(const clsLanTran&) = delete;
    clsLanTran& operator=(const clsLanTran&) = delete;

    // The session's file (each step's transaction is on it), its recordset
    // and login name; the transaction starts unbound.
    void SetParent(dao::Database db, dao::Recordset oTable, const std::string& sLoginName);
    // -1: held, may ask for an update; 0: view only (sMessage says why).
    std::int16_t Edit(std::int16_t nModuCode, std::int16_t nModuYear, std::int32_t lModuIdNo,
                      std::string* sMessage = nullptr);
    // A new record: held and updating at once; 3022 when the key has a row.
    void Add(std::int16_t nModuCode, std::int16_t nModuYear, std::int32_t lModuIdNo);
    bool UpdtStart(std::string* sMessage = nullptr);
    void UpdtFinish();
    void Over();

    bool isBound() const { return bound_; }

private:
    bool seekOwnRow();
    void requireBound() const;

    template <class Work>
    void step(Work&& work);

    dao::Database db_;
    dao::Recordset tbl_;
    std::string login_;
    bool bound_ = false;
    std::int16_t code_ = 0;
    std::int16_t year_ = 0;
    std::int32_t id_ = 0;
};

}  // namespace kd::datadict
