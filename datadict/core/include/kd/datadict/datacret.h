#pragma once
// Builds and deletes the databases the data dictionary describes: every
// database of one kind (directory-level, one per company, one per company and
// financial year) with its tables, fields, counters, indexes and starting
// rows, then the links each year's database takes from the others.
//
// A new database is built inside one transaction: a failure leaves no half
// file behind (a file this call created is removed again).

#include <kd/datadict/datadict.h>

#include <functional>
#include <memory>

namespace kd::datadict {

class clsDataCret {
public:
    // Each gets the database's file name (no folder) and the cancel flag,
    // which it may set or clear.
    using Event = std::function<void(const std::string& sDBName, bool& bCancel)>;
    Event CreateADatabaseStarted;
    Event CreateADatabaseFinished;
    Event AttachADatabaseStarted;
    Event AttachADatabaseFinished;

    void Init(const std::string& sDbExtension, const std::string& sDataDictName, dao::Currency fAppVerNo,
              dao::Currency fLinkVerNo, bool bWithPreDefs, const std::optional<std::string>& sDataDir = std::nullopt,
              const std::optional<std::string>& sCompCode = std::nullopt, const std::string& sCompGUId = {});

    void CreateDirectoryLevelFiles();
    void CreateYrIndependentFiles();
    void CreateYrDependentFiles(dao::Date dFinYearB);
    void DeleteDirectoryLevelFiles();
    void DeleteYrIndependentFiles();
    void DeleteYrDependentFiles(dao::Date dFinYearB);

    // Works on the database row the dictionary's walk stands on.
    bool CreateADatabase(const std::string& sDirName, std::uint8_t nProjectCode, std::uint8_t nDatabaseCode,
                         const std::string& sCompCode, const std::string& sCompGUId, dao::Date dFromDate,
                         bool bWithPreDefs, dao::Currency fAppVerNo, dao::Currency fLinkVerNo);
    bool DeleteADatabase(const std::string& sDirName, std::uint8_t nProjectCode, std::uint8_t nDatabaseCode,
                         const std::string& sCompCode, dao::Date dFromDate);
    bool CreateATable(const std::string& sDirName, std::uint8_t nProjectCode, std::uint8_t nDatabaseCode,
                      dao::Database& dbObject, const std::string& sTblName, bool bWithPreDefs);

    clsDataDict& dictionary() { return *dict_; }
    bool cancelled() const { return cancel_; }

private:
    enum class Mode { Create, Delete };
    void ProcessFiles(Mode mode, std::uint8_t dbType);
    bool MakeTableDef(dao::Database& db, std::uint8_t p, std::uint8_t d, std::int16_t t, const std::string& name,
                      bool withPreDefs, const std::string& compGuid);
    void SetFieldProps(dao::TableDef& td, const std::string& table, const std::string& name);
    void AddPreDefs(dao::Database& db, const std::string& table, const std::string& compGuid);
    void AttachAllTables(const std::string& dataDir, const std::string& compCode, dao::Date finYearB);
    void raise(const Event& e, const std::string& name);

    std::unique_ptr<clsDataDict> dict_ = std::make_unique<clsDataDict>();
    bool cancel_ = false;
};

}  // namespace kd::datadict
