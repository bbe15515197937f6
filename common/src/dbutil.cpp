// Table-definition, recordset and database-file chores the program repeats,
// done through the database layer.

#include "internal.h"

#include <sorvik/libremote.h>

#include <dao/text.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>

namespace sorvik {

namespace fs = std::filesystem;

namespace {

// Builds, empties, copies, renames and relinks tables, saves and restores recordset positions, and
// compacts database files. Work that can meet another user's lock runs in small steps, with one
// try count shared by the steps of a call. Operations that replace something make the new copy
// first and remove or overwrite the old one afterwards, and they clean up the copy on failure.
// Some methods turn the layer's errors into a return value while others let them through, so check
// which kind you are calling.
bool isPositionError(const dao::Error& e)
{
    return e.number() == dao::err::NoCurrentRecord || e.number() == dao::err::RecordDeleted;
}

// A table name as an SQL identifier; the name cannot be a bound value.
std::string sqlName(const std::string& name)
{
    // Quotes inside the name are doubled, so a"b becomes "a""b" and the identifier does not end
    // early.
    std::string out = "\"";
    for (char c : name) {
        out.push_back(c);
        if (c == '"') out.push_back('"');
    }
    return out + "\"";
}


bool isTextType(dao::DataType t) { return t == dao::DataType::Text || t == dao::DataType::Memo; }


// The Mid statement: overwrites at most `code.size()` characters (and never
// past the end) from 0-based `pos`.
void overwrite(std::string& s, std::size_t pos, const std::string& code)
{
    for (std::size_t k = 0; k < code.size() && pos + k < s.size(); ++k) s[pos + k] = code[k];
}

std::mt19937_64& randomEngine()
{
    // One engine per thread, seeded on that thread's first use, so drawing a number needs no lock.
    static thread_local std::mt19937_64 engine(
        std::random_device{}() ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}

[[noreturn]] void raiseDbFileError(int number, const char* source, const std::string& detail)
{
    std::string text = dao::errorText(number, detail);
    if (text.empty()) text = detail;
    // A message with no place for a name still shows which file it was.
    else if (!detail.empty() && text == dao::errorText(number)) text += " (" + detail + ")";
    throw dao::Error(number, source, text);
}

}  // namespace

void LibRemote::FieldStuff(dao::TableDef& oTD, const std::string& sName, std::int16_t iType, const dao::Variant& iSize,
                           bool bAllowZeroLength)
{
    auto type = static_cast<dao::DataType>(iType);
    // An Empty size is passed as 0; any other value must convert to an integer.
    dao::Field field = oTD.createField(sName, type, iSize.isEmpty() ? 0 : iSize.toInt());
    if (isTextType(type)) field.setAllowZeroLength(bAllowZeroLength);
    oTD.appendField(field);
}

void LibRemote::OrderStuff(dao::TableDef& oTD, const std::string& sName, const std::string& sExpr, bool bPrimary,
                           bool bUnique, bool bIgnoreNulls)
{
    // The index is fully configured before it is appended, so the table receives the finished
    // definition.
    dao::Index index = oTD.createIndex(sName);
    index.setFields(sExpr);
    index.setPrimary(bPrimary);
    index.setUnique(bUnique);
    index.setIgnoreNulls(bIgnoreNulls);
    oTD.appendIndex(index);
}

void LibRemote::Zap(dao::Database& dBase, const std::string& sTableName)
{
    dBase.execute("DELETE FROM " + sqlName(sTableName), dao::opt::FailOnError);
}

void LibRemote::ZapTable(dao::Recordset& oTable)
{
    // Both flags set means there are no rows, and moveFirst would have no record to go to.
    if (oTable.bof() && oTable.eof()) return;
    oTable.moveFirst();
    while (!oTable.eof()) {
        oTable.deleteRecord();
        // Deleting does not advance the position, so the loop has to step off the deleted record
        // itself.
        oTable.moveNext();
    }
}

bool LibRemote::IsEmptyTable(dao::Recordset& oTable)
{
    // Puts the position in order and back where it was; any error of the
    // layer (a closed recordset among them) counts as empty.
    try {
        long rows = oTable.recordCount();
        bool b = oTable.bof(), e = oTable.eof();
        // Rows exist but the position is past the end: go to the last row and step out again,
        // which sets the end flag afresh.
        if (rows > 0 && e && !b) {
            oTable.moveLast();
            if (!oTable.eof()) oTable.moveNext();
        } else if (rows > 0 && b && !e) {
            oTable.moveFirst();
            if (!oTable.bof()) oTable.movePrevious();
        } else if (rows > 0 && b && e) {
            // Both flags are set although rows are counted, so the position is rebuilt by going to
            // the last row and past it.
            oTable.moveLast();
            if (!oTable.eof()) oTable.moveNext();
        }
        // The flags are read again because the moves above may have changed them. The second round
        // then makes a small move out and back from wherever the position now is.
        b = oTable.bof();
        e = oTable.eof();
        if (e && !b) {
            oTable.movePrevious();
            if (!oTable.eof()) oTable.moveNext();
        } else if (b && !e) {
            oTable.moveNext();
            if (!oTable.bof()) oTable.movePrevious();
        } else if (!b && !e) {
            // From the last row this steps to the end and back, so the caller's record is current
            // again.
            oTable.moveNext();
            oTable.movePrevious();
        }
        return oTable.bof() && oTable.eof();
    } catch (const dao::Error&) {
        return true;
    }
}

// Returns the position as text: "-1" before the first row, "-2" past the last, "0" when there is
// no usable current record, otherwise the layer's bookmark. The start is tested first, so an empty
// recordset, where both flags are set, gives "-1". Errors other than the two position errors go on
// to the caller.
std::string LibRemote::GetBookMark(dao::Recordset& oTable)
{
    try {
        if (oTable.bof()) return "-1";
    } catch (const dao::Error& e) {
        if (isPositionError(e)) return "-1";
        throw;
    }
    try {
        if (oTable.eof()) return "-2";
    } catch (const dao::Error& e) {
        if (isPositionError(e)) return "-2";
        throw;
    }
    try {
        return oTable.bookmark();
    } catch (const dao::Error& e) {
        if (isPositionError(e)) return "0";
        throw;
    }
}

// Counterpart of GetBookMark. Empty changes nothing, a non-numeric value is handed to the layer as
// a bookmark, and -1 and -2 move before the first or past the last row. Other numbers, including
// the "0" for no current record, leave the position alone.
void LibRemote::SetBookMark(dao::Recordset& tblCargo, const dao::Variant& vntBookMark)
{
    if (vntBookMark.isEmpty()) return;
    if (!vntBookMark.isNumeric()) {
        tblCargo.setBookmark(vntBookMark.toString());
        return;
    }
    double where = vntBookMark.toDouble();
    if (where == -1) {
        // Skips an empty recordset and one already before the first row; otherwise the first row
        // is the place to step back from.
        if (tblCargo.recordCount() != 0 && !tblCargo.bof()) {
            tblCargo.moveFirst();
            tblCargo.movePrevious();
        }
    } else if (where == -2) {
        if (tblCargo.recordCount() != 0 && !tblCargo.eof()) {
            tblCargo.moveLast();
            tblCargo.moveNext();
        }
    }
}

bool LibRemote::TempTableName(dao::Database& dbTemp, std::string& sTableName)
{
    try {
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        for (;;) {
            std::string number = dao::Variant(draw(randomEngine())).toString();
            // Keeps the last six characters of the number's text. If that text ends in 89E-05, the
            // candidate AA89E-05 loses its minus sign and becomes AA89E05.
            std::string candidate = "AA" + (number.size() > 6 ? number.substr(number.size() - 6) : number);
            if (std::size_t minus = candidate.find('-'); minus != std::string::npos) candidate.erase(minus, 1);
            bool used = false;
            // A candidate must differ, ignoring case, from the open recordsets as well as the
            // stored tables. The name is not reserved, so the caller has to create the table
            // before another call could draw it.
            for (const dao::Recordset& rs : dbTemp.recordsets())
                if (dao::iequals(rs.name(), candidate)) used = true;
            for (const dao::TableDef& td : dbTemp.tableDefs())
                if (dao::iequals(td.name(), candidate)) used = true;
            if (!used) {
                sTableName = candidate;
                return true;
            }
        }
    } catch (const dao::Error&) {
        // sTableName still holds the caller's text here, as it is assigned just before the
        // successful return.
        return false;
    }
}

bool LibRemote::CloseKillFile(dao::Database& dbParent, dao::Recordset& tbltable)
{
    // Shared by all three steps, so waits spent on reading the name leave fewer for closing and
    // deleting.
    std::int16_t count = 0;
    // One step under the lock retry; once the tries are used up the user is
    // asked, and each further locking error asks again. False: given up.
    auto step = [&](const std::function<void()>& work) {
        for (;;) {
            try {
                work();
                return true;
            } catch (const dao::Error& e) {
                // 1 means the wait is over and the step runs again, 0 means the error is not about
                // locking, and 2 means the tries are used up.
                std::int16_t verdict = IsLockingError(e.number(), count);
                if (verdict == 1) continue;
                if (verdict == 0) throw;
                if (ask("Database is locked by some other user. ", kLibraryTitle, msgbox::RetryCancel) != msgbox::Retry)
                    return false;
            }
        }
    };
    // The name is fetched while the recordset is still open, because the delete comes after the
    // close. The && chain stops at the first step given up, so giving up on the delete leaves the
    // recordset closed and the table in place.
    std::string name;
    return step([&] { name = tbltable.name(); }) && step([&] { tbltable.close(); }) &&
           step([&] { dbParent.deleteTableDef(name); });
}

// Copies the structure of a table, without its rows, under a new name. Errors of the layer come
// back as false.
bool LibRemote::CreateEditTable(dao::Database& dbParent, const std::string& sTempTableName,
                                const std::string& sSourceTableName, const dao::Variant&)
{
    std::int16_t count = 0;
    auto run = [&](const std::function<void()>& work) { runWithLockRetry(*this, count, work); };
    // Stays false until the new table is stored, so a failure such as a name already taken cannot
    // make the clean-up delete a table this call did not create.
    bool appended = false;
    try {
        dao::TableDef source, target;
        run([&] { source = dbParent.tableDef(sSourceTableName); });
        run([&] { target = dbParent.createTableDef(sTempTableName); });
        std::vector<dao::Field> fields;
        run([&] { fields = source.fields(); });
        for (const dao::Field& f : fields) {
            dao::Field copy;
            run([&] {
                // The size is passed on for Text fields and given as 0 for other types. Text and
                // Memo copies accept empty strings whatever the source field allows.
                copy = target.createField(f.name(), f.type(), f.type() == dao::DataType::Text ? f.size() : 0);
                if (isTextType(f.type())) copy.setAllowZeroLength(true);
                copy.setDefaultValue(f.defaultValue());
            });
            run([&] { target.appendField(copy); });
        }
        run([&] { dbParent.appendTableDef(target); });
        appended = true;
        // Fetched again after the append, so that the indexes are added to the stored table.
        run([&] { target = dbParent.tableDef(sTempTableName); });
        std::vector<dao::Index> indexes;
        run([&] { indexes = source.indexes(); });
        for (const dao::Index& ix : indexes) {
            // Same keys ascending, primary and required kept; not unique.
            dao::Index copy;
            run([&] {
                copy = target.createIndex(ix.name());
                for (const dao::IndexField& k : ix.fieldList()) copy.appendField(k.name);
                copy.setPrimary(ix.primary());
                copy.setRequired(ix.required());
            });
            run([&] { target.appendIndex(copy); });
        }
        return true;
    } catch (const dao::Error&) {
        // No half-built table is left behind for a later caller to trip on.
        if (appended) {
            try {
                dbParent.deleteTableDef(sTempTableName);
            } catch (const dao::Error&) {
            }
        }
        return false;
    }
}

void LibRemote::CompactDb(const std::string& sSourceDb, const std::string& sDbPassword)
{
    std::string temp = TmpFileName();
    std::error_code ec;
    // TmpFileName leaves an empty file under this name; it is removed so that compactDatabase
    // creates its target itself.
    fs::remove(temp, ec);
    try {
        dao::Engine::instance().compactDatabase(sSourceDb, temp, sDbPassword);
    } catch (...) {
        fs::remove(temp, ec);
        throw;
    }
    // The copy takes the source's place in one rename; across file systems it
    // is first copied beside the source, so the source is never missing and
    // is replaced only by a complete copy.
    std::error_code moved;
    fs::rename(temp, sSourceDb, moved);
    if (!moved) return;
    // EXDEV means the two paths lie on different file systems, the one rename failure that copying
    // can get round. For the others the compacted copy is dropped and the source stays as it was.
    if (moved.value() != EXDEV) {
        fs::remove(temp, ec);
        raiseDbFileError(moved.value() == EACCES || moved.value() == EPERM ? 70 : 75, "CompactDb", sSourceDb);
    }
    // Lies in the source's own folder, so the final rename stays within one file system. A
    // temporary T$ab12cd becomes T$ab12cd.new there.
    fs::path beside = fs::path(sSourceDb).parent_path() / (fs::path(temp).filename().string() + ".new");
    std::error_code copyError, renameError;
    fs::copy_file(temp, beside, fs::copy_options::overwrite_existing, copyError);
    if (!copyError) fs::rename(beside, sSourceDb, renameError);
    fs::remove(temp, ec);
    if (copyError || renameError) {
        fs::remove(beside, ec);
        raiseDbFileError(75, "CompactDb", sSourceDb);
    }
}

void LibRemote::RefreshAttached(dao::Database& dbObject, const std::string& sDataPath,
                                const std::string& sFileExtension)
{
    std::string own = dbObject.name();
    std::size_t base = own.rfind('/');
    base = base == std::string::npos ? 0 : base + 1;
    // Takes the fifth and sixth characters of the database's own file name: /DATA/ACCT07.MDB gives
    // "07". A name of four characters or fewer gives an empty code, which later overwrites
    // nothing.
    std::string fileCode = base + 4 < own.size() ? own.substr(base + 4, 2) : std::string();
    std::string folder = dao::trim(sDataPath);
    for (dao::TableDef td : dbObject.tableDefs())
        if (td.attributes() & dao::tattr::AttachedTable) RelinkTable(td, folder, sFileExtension, fileCode);
}

// Points one attached table at a new folder, extension and file code. With folder /NEW, extension
// .MDB and code 07, ";DATABASE=/OLD/ACCT05.MDB" becomes ";DATABASE=/NEW/ACCT07.MDB". The folder
// comes without a closing slash, since the slash is taken from the old link, and the extension
// brings its own dot.
void LibRemote::RelinkTable(dao::TableDef& td, const std::string& folder, const std::string& extension,
                            const std::string& fileCode)
{
    std::string connect = td.connect();
    std::size_t eq = connect.find('=');
    std::size_t slash = connect.rfind('/');
    // A link without "=" followed by a path with a slash is left untouched.
    if (eq == std::string::npos || slash == std::string::npos || slash < eq) return;
    std::string oldFolder = connect.substr(eq + 1, slash - eq - 1);
    std::size_t dot = connect.rfind('.');
    std::string oldExtension = dot == std::string::npos ? std::string() : connect.substr(dot);
    // Paths compare exactly: on this platform case tells folders apart.
    if (folder == oldFolder && extension == oldExtension) return;
    // A dot before the last slash belongs to a folder, so the file name then runs to the end of
    // the text.
    std::size_t nameEnd = dot == std::string::npos || dot < slash ? connect.size() : dot;
    std::string linked = ";DATABASE=" + folder + connect.substr(slash, nameEnd - slash) + extension;
    overwrite(linked, linked.rfind('/') + 5, fileCode);
    td.setConnect(linked);
    // Setting the connect text alone does not re-establish the link; the refresh does, so it has
    // to come second.
    td.refreshLink();
}

// Renames by copying the table and then deleting the old one, so indexes have to be created again
// by the caller if they are needed.
void LibRemote::ReNameTable(const std::string& sOldTableName, const std::string& sNewTableName, dao::Database& db)
{
    std::int16_t count = 0;
    auto run = [&](const std::function<void()>& work) { runWithLockRetry(*this, count, work); };
    // The copy carries the rows and the fields, not the indexes; it is made
    // whole or not at all. A missing table raises 3078, a taken name 3010.
    run([&] { db.copyTable(sOldTableName, sNewTableName, true, false); });
    try {
        run([&] { db.deleteTableDef(sOldTableName); });
    } catch (const dao::Error&) {
        // The old table stays whole; the copy goes so the rename can be run again.
        try {
            db.deleteTableDef(sNewTableName);
        } catch (const dao::Error&) {
        }
        // Passes on the error of the failed delete, even when removing the copy failed as well.
        throw;
    }
}

}  // namespace sorvik
