#pragma once
// The data dictionary: a database describing, per project, the databases of
// its data files, their tables, fields and indexes, the rows new tables start
// with and the tables a database links from another. clsDataDict walks it
// level by level on its indexes; clsDataCret builds the files it describes.

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kd::datadict {

// The name of a field's occurrence `n` of `occurs` (n from 1): one digit
// below ten occurrences, two from ten on, longer numbers whole.
std::string occurrenceName(const std::string& fieldName, int occurs, int n);

// The texts Primary, Unique and Ignore_Nulls hold: True/False or a number.
bool dictFlag(const std::string& text);

class clsDataDict {
public:
    dao::Currency mfAppVerNo;
    dao::Currency mfLinkVerNo;
    bool mbWithPreDefs = false;
    std::string msDataDir;
    std::string msCompCode;
    std::string msCompGUID;
    dao::Date mdFinYearB;
    dao::Database dbDataDict;
    dao::Recordset tblFldDetl;

    void Init(const std::string& sDbExtension, const std::string& sDataDictName, dao::Currency fAppVerNo,
              dao::Currency fLinkVerNo, bool bWithPreDefs, const std::optional<std::string>& sDataDir = std::nullopt,
              const std::optional<std::string>& sCompCode = std::nullopt, const std::string& sCompGUId = {});

    // False on any failure (missing file, table or index, a locked file).
    bool OpenDataDict();
    void CloseDataDict();

    std::uint8_t GetFirstProject();
    std::uint8_t GetNextProject();

    std::uint8_t GetFirstDatabase(std::uint8_t nProjectCode);
    std::uint8_t GetNextDatabase(std::uint8_t nProjectCode);
    std::string DBName() const;
    std::uint8_t DBType() const;

    std::int16_t GetFirstTable(std::uint8_t nProjectCode, std::uint8_t nDatabaseCode);
    std::int16_t GetNextTable(std::uint8_t nProjectCode, std::uint8_t nDatabaseCode);
    std::string TableName() const;
    std::string DOSHardName() const;
    std::string VB3HardName() const;
    bool HasPreDefs() const;

    std::int16_t GetFirstField(std::uint8_t nProjectCode, std::int16_t nTableCode);
    std::int16_t GetNextField(std::uint8_t nProjectCode, std::int16_t nTableCode);
    std::string FieldName() const;
    std::uint8_t FieldOccurs() const;
    std::uint8_t FieldType() const;
    std::uint8_t FieldSize() const;
    bool IsCounter() const;
    bool Required() const;
    bool AllowZeroLength() const;
    std::string DefaultValue() const;
    bool DataUpdatable() const;
    std::string ValidationText() const;
    std::string ValidationRule() const;

    std::int16_t GetFirstOrder(std::uint8_t nProjectCode, std::int16_t nTableCode);
    std::int16_t GetNextOrder(std::uint8_t nProjectCode, std::int16_t nTableCode);
    std::string OrderName() const;
    std::string OrderExpr() const;
    std::string Primary() const;
    std::string Unique() const;
    std::string IgnoreNulls() const;

    std::string MakeDBName(const std::string& sDatabaseName, std::uint8_t nDatabaseType, const std::string& sCompCode,
                           dao::Date dFromDate) const;
    std::string GetDBName(std::uint8_t nProjectCode, std::uint8_t nDBCode);
    std::uint8_t GetDBType(std::uint8_t nProjectCode, std::uint8_t nDBCode);
    dao::Variant GetDBCode(const dao::Variant& nProjectCode, const dao::Variant& nTableCode);
    dao::Variant GetTableName(const dao::Variant& nProjectCode, const dao::Variant& nTableCode);
    std::int16_t GetTableCode(std::uint8_t nProjectCode, const std::string& sTableName);

    const std::string& extension() const { return ext_; }
    const std::string& dictionaryName() const { return dictName_; }

private:
    bool seekDatabase(std::uint8_t p, std::uint8_t d);
    void seekTableByCode(const dao::Variant& p, const dao::Variant& t, int number, const char* what);
    void fieldSpecFollows();

    std::string ext_;
    std::string dictName_;
    dao::Recordset tblProject_;
    dao::Recordset tblDatabase_;
    dao::Recordset tblTblMast_;
    dao::Recordset tblFldSpec_;
    dao::Recordset tblOrdrDetl_;
};

}  // namespace kd::datadict
