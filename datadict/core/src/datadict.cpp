/*
 * Reads a data dictionary, a database that describes other databases, and hands out its projects,
 * databases, tables, fields and orders one row at a time. OpenDataDict opens it read-only with one
 * indexed recordset per dictionary table and must succeed before anything is read. A GetFirst call
 * seeks the first row of a parent, GetNext steps on until the parent changes, and both return 0 at
 * the end; the plain getters read whatever row the recordset stands on. Look-ups by code or name
 * share those recordsets, so they move the current row of a walk in progress.
 */
#include <kd/datadict/datadict.h>
#include <kd/datadict/lansession.h>

#include <dao/error.h>

#include <algorithm>
#include <cctype>

namespace kd::datadict {

namespace {

// A parent column that differs from the walk's argument, or holds Null,
// ends the walk of that parent.
bool dictSameCode(const dao::Variant& column, long code)
{
    return !column.isNull() && column.toLong() == code;
}

// A Null raises instead of becoming 0, because the walks return 0 to say that no row is left. A
// stored code of 0 would read as that end, so codes must be nonzero.
std::uint8_t dictByte(const dao::Variant& v)
{
    if (v.isNull()) dao::raise(dao::err::InvalidUseOfNull, "Tembrel");
    return v.toByte();
}

std::int16_t dictInt(const dao::Variant& v)
{
    if (v.isNull()) dao::raise(dao::err::InvalidUseOfNull, "Tembrel");
    return v.toInt();
}

std::string dictText(const dao::Recordset& rs, const char* column)
{
    const dao::Variant v = rs.value(column);
    if (v.isNull()) dao::raise(dao::err::InvalidUseOfNull, "Tembrel");
    return v.toString();
}

std::string dictTextOrEmpty(const dao::Recordset& rs, const char* column)
{
    const dao::Variant v = rs.value(column);
    return v.isNull() ? std::string() : v.toString();
}

bool dictBool(const dao::Recordset& rs, const char* column)
{
    const dao::Variant v = rs.value(column);
    if (v.isNull()) dao::raise(dao::err::InvalidUseOfNull, "Tembrel");
    return v.toBool();
}

// Positions on the first row at or after the key; false when it is past the
// last row or belongs to another parent.
bool dictSeekFirst(dao::Recordset& rs, const std::vector<dao::Variant>& key, const std::vector<const char*>& parents)
{
    // The key may be shorter than the index, which puts the seek on the first row of the group.
    // With rows for projects 1 and 3 alone, a key of 2 lands on the first row of 3, and the
    // comparison below turns that into false.
    rs.seek(dao::SeekOp::GreaterEqual, key);
    if (rs.noMatch() || rs.eof()) return false;
    for (std::size_t i = 0; i < parents.size(); ++i)
        if (!dictSameCode(rs.value(parents[i]), key[i].toLong())) return false;
    return true;
}

// Relies on the index keeping a parent's rows together: the first row of another parent means
// there are no more. It needs a position set by dictSeekFirst, and answers false again if called
// after the end.
bool dictMoveNext(dao::Recordset& rs, const std::vector<long>& key, const std::vector<const char*>& parents)
{
    if (rs.eof()) return false;
    rs.moveNext();
    if (rs.eof()) return false;
    for (std::size_t i = 0; i < parents.size(); ++i)
        if (!dictSameCode(rs.value(parents[i]), key[i])) return false;
    return true;
}

}  // namespace

// The width follows the total number of occurrences, not n. Phone with 3 occurrences gives Phone1
// to Phone3, Amt with 12 gives Amt01 to Amt12.
std::string occurrenceName(const std::string& fieldName, int occurs, int n)
{
    return fieldName + tembrelLib().StrZero(dao::Variant(n), static_cast<std::int16_t>(occurs < 10 ? 1 : 2));
}

bool dictFlag(const std::string& textIn)
{
    std::string t = textIn;
    // For a text of blanks alone the search returns npos and the erase empties the string. On the
    // next line npos + 1 wraps to 0, which is a valid position even in an empty string, and the
    // flag ends as false.
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    std::string lower = t;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true" || lower == "yes" || lower == "on") return true;
    if (lower == "false" || lower == "no" || lower == "off" || lower.empty()) return false;
    // What is not a known word must be a number: "-1" and "2" are true, "0" is false, and "maybe"
    // raises TypeMismatch with the trimmed text in its own case.
    const dao::Variant v(t);
    if (!v.isNumeric()) dao::raise(dao::err::TypeMismatch, "Tembrel", t);
    return v.toDouble() != 0.0;
}

// Stores settings and opens nothing. A data directory or company code that is not passed keeps its
// earlier value; the other settings are overwritten on each call.
void clsDataDict::Init(const std::string& sDbExtension, const std::string& sDataDictName, dao::Currency fAppVerNo,
                       dao::Currency fLinkVerNo, bool bWithPreDefs, const std::optional<std::string>& sDataDir,
                       const std::optional<std::string>& sCompCode, const std::string& sCompGUId)
{
    ext_ = sDbExtension;
    dictName_ = sDataDictName;
    mfAppVerNo = fAppVerNo;
    mfLinkVerNo = fLinkVerNo;
    mbWithPreDefs = bWithPreDefs;
    if (sDataDir) msDataDir = *sDataDir;
    if (sCompCode) msCompCode = *sCompCode;
    msCompGUID = sCompGUId;
}

bool clsDataDict::OpenDataDict()
{
    CloseDataDict();  // a second open starts afresh
    try {
        dao::Workspace ws = tembrelLib().gwspMain();
        if (!ws) ws = dao::Engine::instance().defaultWorkspace();
        dao::Database db = ws.openDatabase(dictName_, dao::OpenOptions{.readOnly = true});
        // Table-type recordsets, because seek works on a current index. Each index has to start
        // with the parent columns that the walk compares.
        auto open = [&](const char* table, const char* index) {
            dao::Recordset rs = db.openRecordset(table, dao::RecordsetType::Table, dao::opt::ReadOnly);
            rs.setIndex(index);
            return rs;
        };
        tblProject_ = open("PROJECT", "O_PRCODE");
        tblDatabase_ = open("DATABASE", "O_PRCODE_DBCODE");
        tblTblMast_ = open("TBL_MAST", "O_PRCODE_DBCODE_TBCODE");
        tblFldSpec_ = open("FLD_SPEC", "O_FLDCODE");
        tblFldDetl = open("FLD_DETL", "O_PRCODE_TBCODE_FLDSRNO");
        tblOrdrDetl_ = open("ORDR_DETL", "O_PRCODE_TBCODE_ORDSRNO");
        // Kept only once all six tables are open. A dao::Error on the way closes the recordsets
        // opened so far and gives false; other exceptions pass to the caller.
        dbDataDict = db;
        return true;
    } catch (const dao::Error&) {
        CloseDataDict();
        return false;
    }
}

void clsDataDict::CloseDataDict()
{
    // Recordsets are closed ahead of their database. Empty handles take their place, so this can
    // run again, or after a half-finished open, without closing anything twice.
    for (dao::Recordset* rs : {&tblProject_, &tblDatabase_, &tblTblMast_, &tblFldSpec_, &tblFldDetl, &tblOrdrDetl_}) {
        if (*rs && rs->isOpen()) rs->close();
        *rs = dao::Recordset();
    }
    if (dbDataDict && dbDataDict.isOpen()) dbDataDict.close();
    dbDataDict = dao::Database();
}

// ---- walks ---------------------------------------------------------------------------

std::uint8_t clsDataDict::GetFirstProject()
{
    if (tembrelLib().IsEmptyTable(tblProject_)) return 0;
    tblProject_.moveFirst();
    return dictByte(tblProject_.value("Project_Code"));
}

std::uint8_t clsDataDict::GetNextProject()
{
    if (tblProject_.eof()) return 0;
    tblProject_.moveNext();
    if (tblProject_.eof()) return 0;
    return dictByte(tblProject_.value("Project_Code"));
}

// The key holds the project alone, although the index goes on to the database code, so the seek
// finds the project's first database. DBName and DBType then read that row.
std::uint8_t clsDataDict::GetFirstDatabase(std::uint8_t p)
{
    if (!dictSeekFirst(tblDatabase_, {dao::Variant(p)}, {"Project_Code"})) return 0;
    return dictByte(tblDatabase_.value("DB_Code"));
}

std::uint8_t clsDataDict::GetNextDatabase(std::uint8_t p)
{
    if (!dictMoveNext(tblDatabase_, {p}, {"Project_Code"})) return 0;
    return dictByte(tblDatabase_.value("DB_Code"));
}

std::string clsDataDict::DBName() const { return dictText(tblDatabase_, "DB_Name"); }
std::uint8_t clsDataDict::DBType() const { return dictByte(tblDatabase_.value("DB_Type")); }

std::int16_t clsDataDict::GetFirstTable(std::uint8_t p, std::uint8_t d)
{
    if (!dictSeekFirst(tblTblMast_, {dao::Variant(p), dao::Variant(d)}, {"Project_Code", "DB_Code"})) return 0;
    return dictInt(tblTblMast_.value("Table_Code"));
}

std::int16_t clsDataDict::GetNextTable(std::uint8_t p, std::uint8_t d)
{
    if (!dictMoveNext(tblTblMast_, {p, d}, {"Project_Code", "DB_Code"})) return 0;
    return dictInt(tblTblMast_.value("Table_Code"));
}

std::string clsDataDict::TableName() const { return dictText(tblTblMast_, "Table_Name"); }
std::string clsDataDict::DOSHardName() const { return dictTextOrEmpty(tblTblMast_, "DOS_Hard_Name"); }
std::string clsDataDict::VB3HardName() const { return dictTextOrEmpty(tblTblMast_, "VB3_Hard_Name"); }
bool clsDataDict::HasPreDefs() const { return dictBool(tblTblMast_, "Has_PreDefs"); }

// FLD_DETL places a field in a table, FLD_SPEC holds its type and size, and Field_Code joins them.
// Without this call after each move in FLD_DETL, FieldType and FieldSize would still speak of the
// previous field.
void clsDataDict::fieldSpecFollows()
{
    tblFldSpec_.seek(dao::SeekOp::GreaterEqual, {tblFldDetl.value("Field_Code")});
}

std::int16_t clsDataDict::GetFirstField(std::uint8_t p, std::int16_t t)
{
    if (!dictSeekFirst(tblFldDetl, {dao::Variant(p), dao::Variant(t)}, {"Project_Code", "Table_Code"})) return 0;
    fieldSpecFollows();
    return dictInt(tblFldDetl.value("Field_Code"));
}

std::int16_t clsDataDict::GetNextField(std::uint8_t p, std::int16_t t)
{
    if (!dictMoveNext(tblFldDetl, {p, t}, {"Project_Code", "Table_Code"})) return 0;
    fieldSpecFollows();
    return dictInt(tblFldDetl.value("Field_Code"));
}

std::string clsDataDict::FieldName() const { return dictText(tblFldDetl, "Field_Name"); }
std::uint8_t clsDataDict::FieldOccurs() const
{
    // A Null count reads as 0, unlike type and size, where Null raises.
    const dao::Variant v = tblFldDetl.value("Field_Occurs");
    return v.isNull() ? 0 : v.toByte();
}
std::uint8_t clsDataDict::FieldType() const { return dictByte(tblFldSpec_.value("Field_Type")); }
std::uint8_t clsDataDict::FieldSize() const { return dictByte(tblFldSpec_.value("Field_Size")); }
bool clsDataDict::IsCounter() const { return dictBool(tblFldDetl, "Is_Counter"); }
bool clsDataDict::Required() const { return dictBool(tblFldDetl, "Required"); }
bool clsDataDict::AllowZeroLength() const { return dictBool(tblFldDetl, "Allow_Zero_length"); }
std::string clsDataDict::DefaultValue() const { return dictTextOrEmpty(tblFldDetl, "Default_Value"); }
bool clsDataDict::DataUpdatable() const { return dictBool(tblFldDetl, "Data_Updatable"); }
std::string clsDataDict::ValidationText() const { return dictTextOrEmpty(tblFldDetl, "Validation_Text"); }
std::string clsDataDict::ValidationRule() const { return dictTextOrEmpty(tblFldDetl, "Validation_Rule"); }

std::int16_t clsDataDict::GetFirstOrder(std::uint8_t p, std::int16_t t)
{
    if (!dictSeekFirst(tblOrdrDetl_, {dao::Variant(p), dao::Variant(t)}, {"Project_Code", "Table_Code"})) return 0;
    return dictInt(tblOrdrDetl_.value("Order_SrNo"));
}

std::int16_t clsDataDict::GetNextOrder(std::uint8_t p, std::int16_t t)
{
    if (!dictMoveNext(tblOrdrDetl_, {p, t}, {"Project_Code", "Table_Code"})) return 0;
    return dictInt(tblOrdrDetl_.value("Order_SrNo"));
}

std::string clsDataDict::OrderName() const { return dictText(tblOrdrDetl_, "Order_Name"); }
std::string clsDataDict::OrderExpr() const { return dictText(tblOrdrDetl_, "Order_Expr"); }
// This flag and the two below are handed out as stored text, not as bool, and Null raises.
std::string clsDataDict::Primary() const { return dictText(tblOrdrDetl_, "Primary"); }
std::string clsDataDict::Unique() const { return dictText(tblOrdrDetl_, "Unique"); }
std::string clsDataDict::IgnoreNulls() const { return dictText(tblOrdrDetl_, "Ignore_Nulls"); }

// ---- names and look-ups ----------------------------------------------------------------

std::string clsDataDict::MakeDBName(const std::string& sDatabaseName, std::uint8_t nDatabaseType,
                                    const std::string& sCompCode, dao::Date dFromDate) const
{
    // Types 0 and 1 ignore company and year, type 2 adds the company code, type 3 both. Any other
    // type gives an empty name.
    switch (nDatabaseType) {
    case 0:
    case 1: return sDatabaseName + ext_;
    case 2: return sDatabaseName + sCompCode + ext_;
    case 3:
        // For 2009 the remainder is 9, padded to 09, so LEDGER for company 07 becomes LEDGER0709
        // plus the extension. Without the padding the length of the name would vary.
        return sDatabaseName + sCompCode + tembrelLib().StrZero(dao::Variant(dFromDate.year() % 100), 2) + ext_;
    default: return {};
    }
}

// Leaves tblDatabase_ on the found row, which lets GetDBName and GetDBType reuse the getters of
// the walk.
bool clsDataDict::seekDatabase(std::uint8_t p, std::uint8_t d)
{
    tblDatabase_.seek(dao::SeekOp::Equal, {dao::Variant(p), dao::Variant(d)});
    return !tblDatabase_.noMatch();
}

std::string clsDataDict::GetDBName(std::uint8_t p, std::uint8_t d)
{
    if (!seekDatabase(p, d))
        throw dao::Error(3732, "clsDataDict:GetDBName", "GetDBName: " + std::to_string(p) + "/" + std::to_string(d));
    return DBName();
}

std::uint8_t clsDataDict::GetDBType(std::uint8_t p, std::uint8_t d)
{
    if (!seekDatabase(p, d))
        throw dao::Error(3733, "clsDataDict:GetDBType", "GetDBType: " + std::to_string(p) + "/" + std::to_string(d));
    return DBType();
}

// Finds a table without knowing its database, through an index on project and table code. After a
// hit that index stays set, so the caller must read its column and then restore the walk's index;
// after a miss it is restored here before the throw.
void clsDataDict::seekTableByCode(const dao::Variant& p, const dao::Variant& t, int number, const char* what)
{
    tblTblMast_.setIndex("O_PRCODE_TBCODE");
    tblTblMast_.seek(dao::SeekOp::Equal, {p, t});
    if (tblTblMast_.noMatch()) {
        tblTblMast_.setIndex("O_PRCODE_DBCODE_TBCODE");
        throw dao::Error(number, std::string("clsDataDict:") + what,
                         std::string(what) + ": " + p.toString() + "/" + t.toString());
    }
}

dao::Variant clsDataDict::GetDBCode(const dao::Variant& p, const dao::Variant& t)
{
    seekTableByCode(p, t, 3734, "GetDBCode");
    dao::Variant v = tblTblMast_.value("DB_Code");
    tblTblMast_.setIndex("O_PRCODE_DBCODE_TBCODE");
    return v;
}

dao::Variant clsDataDict::GetTableName(const dao::Variant& p, const dao::Variant& t)
{
    seekTableByCode(p, t, 3735, "GetTableName");
    dao::Variant v = tblTblMast_.value("Table_Name");
    tblTblMast_.setIndex("O_PRCODE_DBCODE_TBCODE");
    return v;
}

// An unknown name gives 0, not an exception as in the look-ups by code. The index set on entry is
// put back, whichever it was.
std::int16_t clsDataDict::GetTableCode(std::uint8_t p, const std::string& sTableName)
{
    const std::string kept = tblTblMast_.index();
    tblTblMast_.setIndex("O_PRCODE_TBNAME");
    tblTblMast_.seek(dao::SeekOp::Equal, {dao::Variant(p), dao::Variant(sTableName)});
    std::int16_t code = 0;
    if (!tblTblMast_.noMatch()) code = dictInt(tblTblMast_.value("Table_Code"));
    tblTblMast_.setIndex(kept);
    return code;
}

}  // namespace kd::datadict
