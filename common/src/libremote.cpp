// The runtime object itself, the database opener and the record wrappers.

#include <sorvik/libremote.h>

#include <chrono>
#include <thread>

namespace sorvik {

namespace {
// Sets up the runtime object, opens databases and recordsets, and wraps record changes in the
// shared lock retry. The constructor installs the real clock and sleep that the lock wait uses,
// while InitConst fills in the run date, notice and workspace. Each add, edit, update or delete
// starts its own try count; opening and closing run once, without a retry.
const char* const kNotice = "Sorvik common runtime library. Copyright (C) Quorvel. All rights reserved.";
}

int giveUpAnswer(int style)
{
    // The mask drops the icon and default-button bits, so RetryCancel with an exclamation icon
    // still answers Cancel.
    switch (style & msgbox::ButtonsMask) {
    case msgbox::OKOnly: return msgbox::OK;
    case msgbox::AbortRetryIgnore: return msgbox::Abort;
    case msgbox::YesNo: return msgbox::No;
    default: return msgbox::Cancel;  // OKCancel, YesNoCancel, RetryCancel
    }
}

LibRemote::LibRemote()
    : clock([] { return dao::Date::now(); }),
      sleeper([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); })
{
}

int LibRemote::ask(const std::string& text, const std::string& title, int style)
{
    // With no message box installed the answer is to give up, so loops that ask before retrying
    // end instead of spinning.
    if (!messageBox) return giveUpAnswer(style);
    return messageBox(text, title, style);
}

void LibRemote::InitConst(const std::optional<bool>&, const std::string&, const std::string&)
{
    dRunDate_ = dao::Date::today();
    sQuorvel_ = kNotice;
    // Every object of the process works in the engine's one default workspace.
    gwspMain_ = dao::Engine::instance().defaultWorkspace();
}

bool LibRemote::LanOpenDataBase(dao::Database& oDataBase, const std::string& sDBName, const dao::Variant& bOpenMode,
                                const dao::Variant&)
{
    dao::OpenOptions options;
    // An Empty mode opens the database shared.
    options.exclusive = !bOpenMode.isEmpty() && bOpenMode.toBool();
    try {
        dao::Database db = dao::Engine::instance().defaultWorkspace().openDatabase(sDBName, options);
        // Assigned after the open succeeded, so a failure leaves the caller's object as it was.
        oDataBase = db;
        return true;
    } catch (const dao::Error& e) {
        // A database held by someone else is an expected outcome and returns false; other errors
        // are raised again with this method as their source.
        if (e.number() == dao::err::FileAlreadyExclusive || e.number() == dao::err::FileInUse) return false;
        throw dao::Error(e.number(), "LanOpenDataBase", e.description());
    }
}

void LibRemote::LANOpenRecordset(dao::Database& db, dao::Recordset& tbl, const std::string& sTableName,
                                 dao::RecordsetType nType, int nOptions, const dao::Variant&)
{
    tbl = db.openRecordset(sTableName, nType, nOptions);
}

void LibRemote::LANAddNew(dao::Recordset& tbl)
{
    std::int16_t count = 0;
    runWithLockRetry(*this, count, [&] { tbl.addNew(); });
}

void LibRemote::LANEdit(dao::Recordset& tbl)
{
    std::int16_t count = 0;
    runWithLockRetry(*this, count, [&] { tbl.edit(); });
}

void LibRemote::LANUpdate(dao::Recordset& tbl)
{
    std::int16_t count = 0;
    runWithLockRetry(*this, count, [&] { tbl.update(); });
}

void LibRemote::LANDelete(dao::Recordset& tbl)
{
    std::int16_t count = 0;
    runWithLockRetry(*this, count, [&] { tbl.deleteRecord(); });
}

void LibRemote::LANClose(dao::Recordset& tbl) { tbl.close(); }

}  // namespace sorvik
