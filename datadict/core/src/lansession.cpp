/*
 * Lets workstations share records through one session file: a row per record in use, with a user
 * count, an update-started and an update-finished flag, and a login. clsLanCtrl builds the file
 * and its index; clsLanSession opens it and hands out clsLanTran objects, each keeping the key of
 * one row. A change runs Edit, UpdtStart, UpdtFinish and Over; a new record runs Add, UpdtFinish
 * and Over. Row writes go through a transaction that is repeated while the file is locked, and the
 * last Over deletes the row.
 */
#include <kd/datadict/lansession.h>

#include <dao/error.h>

#include <filesystem>

namespace kd::datadict {

sorvik::LibRemote& tembrelLib()
{
    // Built on first use and never deleted, so it is still there for destructors that run late in
    // the program's exit.
    static sorvik::LibRemote* lib = [] {
        auto* l = new sorvik::LibRemote();
        l->InitConst(false, {}, {});
        return l;
    }();
    return *lib;
}

namespace {

// One write transaction on the session file, run again after a wait while
// another workstation holds the file's write lock.
template <class Work>
void lanWriteStep(dao::Database& db, Work&& work)
{
    std::int16_t tries = 0;
    // The work can run several times, so a result it hands out through captured variables has to
    // be set afresh at its start, as Edit and UpdtStart do.
    sorvik::runWithLockRetry(tembrelLib(), tries, [&] { dao::inTransaction(db.workspace(), {db}, work); });
}

// The column types limit the values: Modu_Code and User_Count are Byte, 0 to 255, though Edit and
// Add take the code as a 16-bit integer.
void lanAppendColumns(sorvik::LibRemote& lib, dao::TableDef& td)
{
    lib.FieldStuff(td, "Modu_Code", static_cast<std::int16_t>(dao::DataType::Byte));
    lib.FieldStuff(td, "Modu_Year", static_cast<std::int16_t>(dao::DataType::Integer));
    lib.FieldStuff(td, "Modu_IdNo", static_cast<std::int16_t>(dao::DataType::Long));
    lib.FieldStuff(td, "User_Count", static_cast<std::int16_t>(dao::DataType::Byte));
    lib.FieldStuff(td, "Updt_Start", static_cast<std::int16_t>(dao::DataType::Boolean));
    lib.FieldStuff(td, "Updt_Finish", static_cast<std::int16_t>(dao::DataType::Boolean));
    lib.FieldStuff(td, "User_Login", static_cast<std::int16_t>(dao::DataType::Text), 10, true);
}

// A row made by Edit has an empty login until an update is granted, hence the wording for an
// unnamed user. With the login OP1 the message begins "Login : OP1".
std::string lanPrefix(const dao::Recordset& tbl)
{
    const dao::Variant login = tbl.value("User_Login");
    const std::string s = login.isNull() ? std::string() : login.toString();
    return s.empty() ? std::string("Someone ") : "Login : " + s;
}

}  // namespace

// ---- clsLanCtrl ---------------------------------------------------------------

void clsLanCtrl::CreateTable(const std::string& sDBName)
{
    sorvik::LibRemote& lib = tembrelLib();
    if (lib.File(sDBName)) {
        // Deleting a file other workstations have open would pull their
        // session from under them: only a file nobody holds is replaced.
        dao::ExclusiveFileLock held(sDBName);  // 3045, naming the file, while anyone has it open
        std::filesystem::remove(sDBName);
    }
    dao::Database db = dao::Engine::instance().defaultWorkspace().createDatabase(sDBName);
    try {
        dao::TableDef td = db.createTableDef(kLanTable);
        lanAppendColumns(lib, td);
        db.appendTableDef(td);
        // CreateIndex opens the file by itself, so this handle is closed first. If the index then
        // fails, the catch block finds db closed and just removes the file.
        db.close();
        CreateIndex(sDBName);
    } catch (...) {
        if (db.isOpen()) db.close();
        // The error_code overload keeps a failed removal from replacing the exception that is
        // being passed on.
        std::error_code ec;
        std::filesystem::remove(sDBName, ec);
        throw;
    }
}

void clsLanCtrl::ReIndex(const std::string& sDBName)
{
    dao::Database db = dao::Engine::instance().defaultWorkspace().openDatabase(sDBName);
    dao::TableDef td = db.tableDef(kLanTable);
    if (!td.indexes().empty()) td.deleteIndex(kLanIndex);
    db.close();
    CreateIndex(sDBName);
}

void clsLanCtrl::CreateIndex(const std::string& sDBName)
{
    dao::Database db = dao::Engine::instance().defaultWorkspace().openDatabase(sDBName);
    dao::TableDef td = db.tableDef(kLanTable);
    // The column order is a contract with seekOwnRow, which passes code, year and id in this
    // order.
    tembrelLib().OrderStuff(td, kLanIndex, "Modu_Code;Modu_Year;Modu_IdNo", true, true, false);
    db.close();
}

// ---- clsLanSession ---------------------------------------------------------------

clsLanSession::~clsLanSession()
{
    try {
        Finish();
    } catch (...) {
    }
}

// Answers false when a row still has Updt_Start set, meaning an update was begun and not finished,
// and then leaves the rows as they are. Otherwise it empties the table and answers true; a file
// that cannot be opened also gives true. It takes over the session's handles and closes them at
// the end, so it belongs before Start, not between Start and Finish.
bool clsLanSession::CheckLastSession(const std::string& sDBName)
{
    bool result = true;
    dao::Database db;
    if (!tembrelLib().LanOpenDataBase(db, sDBName, true)) return true;
    db_ = db;
    tbl_ = db_.openRecordset(kLanTable, dao::RecordsetType::Table);
    open_ = true;
    try {
        if (!tembrelLib().IsEmptyTable(tbl_)) {
            for (tbl_.moveFirst(); !tbl_.eof(); tbl_.moveNext()) {
                if (tbl_.value("Updt_Start").toBool()) {
                    result = false;
                    break;
                }
            }
        }
        if (result) Clean();
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
    return result;
}

bool clsLanSession::Start(bool bOpenMode, const std::string& sDBName, const std::string& sLoginName)
{
    login_ = sLoginName;
    dao::Database db;
    sorvik::LibRemote& lib = tembrelLib();
    // A failed open is tried once more before giving up.
    if (!lib.LanOpenDataBase(db, sDBName, bOpenMode) && !lib.LanOpenDataBase(db, sDBName, bOpenMode))
        return false;
    db_ = db;
    tbl_ = db_.openRecordset(kLanTable, dao::RecordsetType::Table);
    // Set before any transaction is handed out, because their row look-ups seek on this index.
    tbl_.setIndex(kLanIndex);
    open_ = true;
    return true;
}

void clsLanSession::Clean()
{
    if (!tbl_) dao::raise(dao::err::NoCurrentRecord, "Lan Session");
    // All or nothing: a row another workstation is writing makes the whole
    // clean wait and try again, never leaves it half done.
    lanWriteStep(db_, [&] { tembrelLib().ZapTable(tbl_); });
}

void clsLanSession::Finish()
{
    // Makes a second call harmless, so an explicit Finish and the destructor can both run.
    if (!open_) return;
    if (tbl_ && tbl_.isOpen()) tbl_.close();
    if (db_ && db_.isOpen()) db_.close();
    tbl_ = dao::Recordset();
    db_ = dao::Database();
    open_ = false;
}

// The caller owns the result. Without a started session it gets empty handles, and its first step
// raises NoCurrentRecord.
std::unique_ptr<clsLanTran> clsLanSession::OpenLanTran()
{
    auto t = std::make_unique<clsLanTran>();
    t->SetParent(db_, tbl_, login_);
    return t;
}

// ---- clsLanTran -------------------------------------------------------------------

clsLanTran::~clsLanTran()
{
    // A holder that goes away without Over would keep its count, and block
    // every later update of the record, until the next clean.
    try {
        if (bound_ && tbl_ && tbl_.isOpen()) Over();
    } catch (...) {
    }
}

void clsLanTran::SetParent(dao::Database db, dao::Recordset oTable, const std::string& sLoginName)
{
    db_ = std::move(db);
    tbl_ = std::move(oTable);
    login_ = sLoginName;
    bound_ = false;
}

template <class Work>
void clsLanTran::step(Work&& work)
{
    if (!tbl_ || !db_) dao::raise(dao::err::NoCurrentRecord, "Lan Update");
    lanWriteStep(db_, work);
}

// Each step looks the row up anew, because another workstation can change or delete it between
// steps.
bool clsLanTran::seekOwnRow()
{
    tbl_.seek(dao::SeekOp::Equal, {dao::Variant(code_), dao::Variant(year_), dao::Variant(id_)});
    return !tbl_.noMatch();
}

void clsLanTran::requireBound() const
{
    if (!bound_) dao::raise(dao::err::NoCurrentRecord, "Lan Update");
}

// Joins the holders of a record and returns -1, or returns 0 when someone is updating it and it
// may only be viewed. A missing row is added with a count of 1; for a second holder the count goes
// from 1 to 2. Updt_Finish is not tested here, so a holder who joins after a finished update is
// counted, but UpdtStart will refuse it.
std::int16_t clsLanTran::Edit(std::int16_t nModuCode, std::int16_t nModuYear, std::int32_t lModuIdNo,
                              std::string* sMessage)
{
    std::int16_t result = 0;
    const std::int16_t oldCode = code_, oldYear = year_;
    const std::int32_t oldId = id_;
    // The key is stored first because seekOwnRow reads it from the members. The old key comes back
    // if the step throws or refuses.
    code_ = nModuCode;
    year_ = nModuYear;
    id_ = lModuIdNo;
    try {
        step([&] {
            result = 0;
            if (!seekOwnRow()) {
                tbl_.addNew();
                tbl_.setValue("Modu_Code", dao::Variant(code_));
                tbl_.setValue("Modu_Year", dao::Variant(year_));
                tbl_.setValue("Modu_IdNo", dao::Variant(id_));
                tbl_.setValue("User_Count", dao::Variant(1));
                tbl_.setValue("Updt_Start", dao::Variant(false));
                tbl_.setValue("Updt_Finish", dao::Variant(false));
                tbl_.setValue("User_Login", dao::Variant(std::string()));
                tbl_.update();
                result = -1;
                return;
            }
            if (tbl_.value("Updt_Start").toBool()) return;
            tbl_.edit();
            tbl_.setValue("User_Count", dao::Variant(tbl_.value("User_Count").toLong() + 1));
            tbl_.update();
            result = -1;
        });
    } catch (...) {
        code_ = oldCode;
        year_ = oldYear;
        id_ = oldId;
        throw;
    }
    if (result == 0) {
        // View only: the transaction keeps whatever row it held before.
        code_ = oldCode;
        year_ = oldYear;
        id_ = oldId;
        if (sMessage) *sMessage = kLanViewOnly;
        return 0;
    }
    bound_ = true;
    return -1;
}

// For a record being created: the row starts with Updt_Start set and the login filled in, so no
// UpdtStart is needed, and an Edit elsewhere gets view only until UpdtFinish. A row that already
// has this key raises DuplicateKey.
void clsLanTran::Add(std::int16_t nModuCode, std::int16_t nModuYear, std::int32_t lModuIdNo)
{
    const std::int16_t oldCode = code_, oldYear = year_;
    const std::int32_t oldId = id_;
    code_ = nModuCode;
    year_ = nModuYear;
    id_ = lModuIdNo;
    try {
        step([&] {
            if (seekOwnRow()) dao::raise(dao::err::DuplicateKey, "Lan Update");
            tbl_.addNew();
            tbl_.setValue("Modu_Code", dao::Variant(code_));
            tbl_.setValue("Modu_Year", dao::Variant(year_));
            tbl_.setValue("Modu_IdNo", dao::Variant(id_));
            tbl_.setValue("User_Count", dao::Variant(1));
            tbl_.setValue("Updt_Start", dao::Variant(true));
            tbl_.setValue("Updt_Finish", dao::Variant(false));
            tbl_.setValue("User_Login", dao::Variant(login_));
            tbl_.update();
        });
    } catch (...) {
        code_ = oldCode;
        year_ = oldYear;
        id_ = oldId;
        throw;
    }
    bound_ = true;
}

// Grants the right to write to one holder. The others are refused while that update runs and also
// after it has finished, so they cannot overwrite it from what they read earlier; this lasts until
// the last Over removes the row. The message is filled on refusal only.
bool clsLanTran::UpdtStart(std::string* sMessage)
{
    requireBound();
    bool granted = false;
    std::string message;
    // The test and the grant in one transaction: two holders asking at once
    // cannot both read the row free.
    step([&] {
        granted = false;
        if (!seekOwnRow()) dao::raise(dao::err::NoCurrentRecord, "Lan Update");
        if (tbl_.value("Updt_Start").toBool()) {
            message = lanPrefix(tbl_) + " has started updation, hence Terminating update request.";
            return;
        }
        if (tbl_.value("Updt_Finish").toBool()) {
            message = lanPrefix(tbl_) + " has already modified, hence Terminating update request.";
            return;
        }
        tbl_.edit();
        tbl_.setValue("Updt_Start", dao::Variant(true));
        tbl_.setValue("User_Login", dao::Variant(login_));
        tbl_.update();
        granted = true;
    });
    if (!granted && sMessage) *sMessage = message;
    return granted;
}

void clsLanTran::UpdtFinish()
{
    requireBound();
    step([&] {
        if (!seekOwnRow()) dao::raise(dao::err::NoCurrentRecord, "Lan Update");
        tbl_.edit();
        // Both flags change in one update, so no one reads the row as neither started nor
        // finished. The login stays, and a later refusal can name who made the change.
        tbl_.setValue("Updt_Start", dao::Variant(false));
        tbl_.setValue("Updt_Finish", dao::Variant(true));
        tbl_.update();
    });
}

void clsLanTran::Over()
{
    if (!bound_) return;
    try {
        // Decrement, re-read and delete under one lock: an Edit by another
        // workstation in between cannot lose its count with the row.
        step([&] {
            if (!seekOwnRow()) return;  // cleared meanwhile: nothing left to release
            // With two holders 2 - 1 leaves 1 and the row stays. For the last one 1 - 1 is 0, and
            // the row goes together with its Updt_Finish flag, so the next Edit starts afresh.
            const std::int32_t left = tbl_.value("User_Count").toLong() - 1;
            if (left <= 0) {
                tbl_.deleteRecord();
            } else {
                tbl_.edit();
                tbl_.setValue("User_Count", dao::Variant(left));
                tbl_.update();
            }
        });
    } catch (const dao::Error& e) {
        // Still locked after every try: stay bound so the host can call again.
        if (sorvik::LibRemote::isLockingErrorNumber(e.number())) return;
        throw dao::Error(e.number(), "Lan Update", e.description());
    }
    bound_ = false;
}

}  // namespace kd::datadict
