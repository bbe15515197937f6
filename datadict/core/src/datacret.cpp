#include <kd/datadict/datacret.h>
#include <kd/datadict/lansession.h>

#include <dao/error.h>

#include <filesystem>

namespace kd::datadict {

namespace {

constexpr int kTypeText = 10;
constexpr int kTypeMemo = 12;
constexpr int kTypeGuid = 15;
constexpr const char* kZeroGuid = "{00000000-0000-0000-0000-000000000000}";

// A file of the data folder: the dictionary's name is a plain file name,
// never a path of its own nor empty (a type without a file name).
std::string cretPath(const std::string& dir, const std::string& name)
{
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        throw dao::Error(dao::err::FileNotFound, "DataDict:CreateFiles",
                         "The dictionary names no plain file here: '" + name + "'.");
    return dir + "\\" + name;
}

// The data folder's separator as the file system writes it: names are kept
// with a backslash, as the dictionary's hosts give them.
std::string cretNative(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

}  // namespace

void clsDataCret::Init(const std::string& sDbExtension, const std::string& sDataDictName, dao::Currency fAppVerNo,
                       dao::Currency fLinkVerNo, bool bWithPreDefs, const std::optional<std::string>& sDataDir,
                       const std::optional<std::string>& sCompCode, const std::string& sCompGUId)
{
    dict_ = std::make_unique<clsDataDict>();
    dict_->Init(sDbExtension, sDataDictName, fAppVerNo, fLinkVerNo, bWithPreDefs, sDataDir, sCompCode, sCompGUId);
    cancel_ = false;
}

void clsDataCret::raise(const Event& e, const std::string& name)
{
    if (e) e(name, cancel_);
}

void clsDataCret::CreateDirectoryLevelFiles() { ProcessFiles(Mode::Create, 1); }
void clsDataCret::CreateYrIndependentFiles() { ProcessFiles(Mode::Create, 2); }
void clsDataCret::CreateYrDependentFiles(dao::Date dFinYearB)
{
    dict_->mdFinYearB = dFinYearB;
    ProcessFiles(Mode::Create, 3);
    if (!cancel_) AttachAllTables(dict_->msDataDir, dict_->msCompCode, dict_->mdFinYearB);
}
void clsDataCret::DeleteDirectoryLevelFiles() { ProcessFiles(Mode::Delete, 1); }
void clsDataCret::DeleteYrIndependentFiles() { ProcessFiles(Mode::Delete, 2); }
void clsDataCret::DeleteYrDependentFiles(dao::Date dFinYearB)
{
    dict_->mdFinYearB = dFinYearB;
    ProcessFiles(Mode::Delete, 3);
}

void clsDataCret::ProcessFiles(Mode mode, std::uint8_t dbType)
{
    clsDataDict& dd = *dict_;
    if (!dd.OpenDataDict()) throw dao::Error(2872, "DataDict:CreateFiles", "Unable to OpenDataDict");
    try {
        for (std::uint8_t p = dd.GetFirstProject(); p != 0 && !cancel_; p = dd.GetNextProject()) {
            for (std::uint8_t d = dd.GetFirstDatabase(p); d != 0 && !cancel_; d = dd.GetNextDatabase(p)) {
                if (dd.DBType() != dbType) continue;
                if (mode == Mode::Create) {
                    if (!CreateADatabase(dd.msDataDir, p, d, dd.msCompCode, dd.msCompGUID, dd.mdFinYearB,
                                         dd.mbWithPreDefs, dd.mfAppVerNo, dd.mfLinkVerNo))
                        throw dao::Error(2873, "DataDict:CreateFiles", "Unable to CreateADatabase");
                } else if (!DeleteADatabase(dd.msDataDir, p, d, dd.msCompCode, dd.mdFinYearB)) {
                    throw dao::Error(2874, "DataDict:DeleteFiles", "Unable to DeleteADatabase");
                }
            }
        }
    } catch (...) {
        dd.CloseDataDict();
        throw;
    }
    dd.CloseDataDict();
}

bool clsDataCret::CreateADatabase(const std::string& sDirName, std::uint8_t nProjectCode, std::uint8_t nDatabaseCode,
                                  const std::string& sCompCode, const std::string& sCompGUId, dao::Date dFromDate,
                                  bool bWithPreDefs, dao::Currency fAppVerNo, dao::Currency fLinkVerNo)
{
    clsDataDict& dd = *dict_;
    const std::string name = dd.MakeDBName(dd.DBName(), dd.DBType(), sCompCode, dFromDate);
    const std::string path = cretNative(cretPath(sDirName, name));
    raise(CreateADatabaseStarted, name);

    dao::Workspace ws = tembrelLib().gwspMain();
    if (!ws) ws = dao::Engine::instance().defaultWorkspace();
    const bool existed = tembrelLib().File(path);
    dao::Database db = existed ? ws.openDatabase(path) : ws.createDatabase(path);
    bool result = true;
    try {
        dao::inTransaction(ws, {db}, [&] {
            if (!existed) {
                db.setProperty("App_VrNo", dao::Variant(static_cast<float>(fAppVerNo.toDouble())));
                db.setProperty("Link_VrNo", dao::Variant(static_cast<float>(fLinkVerNo.toDouble())));
            }
            for (std::int16_t t = dd.GetFirstTable(nProjectCode, nDatabaseCode); t > 0 && !cancel_;
                 t = dd.GetNextTable(nProjectCode, nDatabaseCode)) {
                std::string dos = dd.DOSHardName();
                dos.erase(0, dos.find_first_not_of(' '));
                const bool withRows = dos.empty() ? true : bWithPreDefs;
                if (!MakeTableDef(db, nProjectCode, nDatabaseCode, t, dd.TableName(), withRows, sCompGUId)) {
                    result = false;
                    break;
                }
            }
        });
    } catch (...) {
        db.close();
        if (!existed) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
        throw;
    }
    db.close();
    raise(CreateADatabaseFinished, name);
    return result;
}

bool clsDataCret::MakeTableDef(dao::Database& db, std::uint8_t p, std::uint8_t, std::int16_t t,
                               const std::string& name, bool withPreDefs, const std::string& compGuid)
{
    clsDataDict& dd = *dict_;
    dao::TableDef td = db.createTableDef(name);
    for (std::int16_t f = dd.GetFirstField(p, t); f > 0 && !cancel_; f = dd.GetNextField(p, t)) {
        const int occurs = dd.FieldOccurs();
        if (occurs == 0) {
            SetFieldProps(td, name, dd.FieldName());
        } else {
            for (int n = 1; n <= occurs; ++n) SetFieldProps(td, name, occurrenceName(dd.FieldName(), occurs, n));
        }
    }
    for (std::int16_t o = dd.GetFirstOrder(p, t); o > 0 && !cancel_; o = dd.GetNextOrder(p, t))
        tembrelLib().OrderStuff(td, dd.OrderName(), dd.OrderExpr(), dictFlag(dd.Primary()), dictFlag(dd.Unique()),
                                dictFlag(dd.IgnoreNulls()));
    db.appendTableDef(td);
    if (withPreDefs && dd.HasPreDefs()) AddPreDefs(db, name, compGuid);
    return true;
}

void clsDataCret::SetFieldProps(dao::TableDef& td, const std::string& table, const std::string& name)
{
    clsDataDict& dd = *dict_;
    if (dd.IsCounter()) {
        dao::Field f = td.createField(name, dao::DataType::Long);
        f.setAttributes(dao::fattr::AutoIncrField);
        td.appendField(f);
        return;
    }
    const int type = dd.FieldType();
    if ((type < 1 || type > kTypeMemo) && type != kTypeGuid)
        throw dao::Error(3259, "DataDict:SetFieldProps",
                         "Field '" + name + "' in table '" + table + "' has an unknown type (" + std::to_string(type) +
                             ").");
    dao::Field f = td.createField(name, static_cast<dao::DataType>(type), type == kTypeText ? dd.FieldSize() : 0);
    f.setRequired(dd.Required());
    if (type == kTypeText || type == kTypeMemo) f.setAllowZeroLength(dd.AllowZeroLength());
    const std::string dflt = dd.DefaultValue();
    if (!dflt.empty() && type != kTypeGuid) f.setDefaultValue(dao::Variant(dflt));
    // The layer refuses a rule it cannot read (3320) when the table is made.
    f.setValidationRule(dd.ValidationRule());
    f.setValidationText(dd.ValidationText());
    td.appendField(f);
}

void clsDataCret::AddPreDefs(dao::Database& db, const std::string& table, const std::string& compGuid)
{
    dao::Recordset target = db.openRecordset(table, dao::RecordsetType::Table);
    dao::Recordset source = dict_->dbDataDict.openRecordset("PREDEF_" + table, dao::RecordsetType::Table,
                                                            dao::opt::ReadOnly);
    const dao::TableDef td = db.tableDef(table);
    const dao::TableDef sourceDef = dict_->dbDataDict.tableDef("PREDEF_" + table);
    auto sourceHas = [&](const std::string& n) { return sourceDef.hasField(n); };
    for (; !source.eof(); source.moveNext()) {
        target.addNew();
        for (const dao::Field& f : td.fields()) {
            // The layer numbers counters itself and refuses a written one (3164).
            if (f.attributes() & dao::fattr::AutoIncrField) continue;
            const std::string n = f.name();
            if (n == "Comp_GUID" && static_cast<int>(f.type()) == kTypeGuid)
                target.setValue(n, dao::Variant(table == "COMPANY" ? std::string(kZeroGuid) : compGuid));
            else if (!sourceHas(n))
                throw dao::Error(dao::err::ItemNotFoundInCollection, "DataDict:AddPreDefs",
                                 "Starting rows PREDEF_" + table + " have no column " + n + ".");
            else
                target.setValue(n, source.value(n));
        }
        target.update();
    }
    source.close();
    target.close();
}

void clsDataCret::AttachAllTables(const std::string& dataDir, const std::string& compCode, dao::Date finYearB)
{
    clsDataDict& dd = *dict_;
    if (!dd.OpenDataDict()) throw dao::Error(2872, "DataDict:AttachAllTables", "Unable to OpenDataDict");
    dao::Workspace ws = tembrelLib().gwspMain();
    if (!ws) ws = dao::Engine::instance().defaultWorkspace();
    try {
        dao::Recordset att = dd.dbDataDict.openRecordset("DB_Attach", dao::RecordsetType::Table, dao::opt::ReadOnly);
        att.setIndex("O_PRCODE_DBCODE_TBCODE");
        if (!tembrelLib().IsEmptyTable(att)) att.moveFirst();
        while (!att.eof()) {
            const std::uint8_t p = att.value("Project_Code").toByte();
            const std::uint8_t d = att.value("DB_Code").toByte();
            const std::string target = dd.MakeDBName(dd.GetDBName(p, d), dd.GetDBType(p, d), compCode, finYearB);
            raise(AttachADatabaseStarted, target);
            dao::Database db = ws.openDatabase(cretNative(cretPath(dataDir, target)));
            try {
                // Outside a transaction: a new link opens its source file to
                // check it, which the layer cannot do inside one.
                {
                    for (; !att.eof() && att.value("Project_Code").toLong() == p && att.value("DB_Code").toLong() == d;
                         att.moveNext()) {
                        const dao::Variant t = att.value("Table_Code");
                        const std::uint8_t s = dd.GetDBCode(dao::Variant(p), t).toByte();
                        const std::string table = dd.GetTableName(dao::Variant(p), t).toString();
                        const std::string source =
                            dd.MakeDBName(dd.GetDBName(p, s), dd.GetDBType(p, s), compCode, finYearB);
                        dao::TableDef td = db.createTableDef(table);
                        td.setConnect(";DATABASE=" + cretNative(cretPath(dataDir, source)));
                        td.setSourceTableName(table);
                        db.appendTableDef(td);
                    }
                }
            } catch (...) {
                db.close();
                throw;
            }
            db.close();
            raise(AttachADatabaseFinished, target);
        }
        att.close();
    } catch (...) {
        dd.CloseDataDict();
        throw;
    }
    dd.CloseDataDict();
}

bool clsDataCret::DeleteADatabase(const std::string& sDirName, std::uint8_t, std::uint8_t, const std::string& sCompCode,
                                  dao::Date dFromDate)
{
    clsDataDict& dd = *dict_;
    const std::string path = cretNative(cretPath(sDirName, dd.MakeDBName(dd.DBName(), dd.DBType(), sCompCode, dFromDate)));
    if (tembrelLib().File(path)) {
        // Removing a file someone has open would take it from under them.
        dao::ExclusiveFileLock held(path);
        std::filesystem::remove(path);
    }
    return true;
}

bool clsDataCret::CreateATable(const std::string&, std::uint8_t nProjectCode, std::uint8_t nDatabaseCode,
                               dao::Database& dbObject, const std::string& sTblName, bool bWithPreDefs)
{
    clsDataDict& dd = *dict_;
    if (!dd.OpenDataDict()) throw dao::Error(2872, "DataDict:CreateFiles", "Unable to OpenDataDict");
    bool result = false;
    try {
        const std::int16_t t = dd.GetTableCode(nProjectCode, sTblName);
        if (t > 0) {
            dao::inTransaction(dbObject.workspace(), {dbObject}, [&] {
                result = MakeTableDef(dbObject, nProjectCode, nDatabaseCode, t, sTblName, bWithPreDefs, dd.msCompGUID);
            });
        }
    } catch (...) {
        dd.CloseDataDict();
        throw;
    }
    dd.CloseDataDict();
    return result;
}

}  // namespace kd::datadict
