#pragma once

// The conversion run shared by its stage files: the row helpers and the run.

#include <quillon/rpt_convert.h>

#include <quillon/rpt_copy_names.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_schema.h>

#include <dao/dao.h>
#include <dao/tabledesc.h>
#include <sorvik/versions.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <functional>
#include <string>
#include <vector>

namespace quillon {

namespace fs = std::filesystem;

using ConvValues = std::vector<std::pair<std::string, dao::Variant>>;
using ConvRow = std::map<std::string, dao::Variant>;

// Every definition table carries Flag: 1 new, 2 changed, 3 withdrawn.
constexpr int kConvFlagWithdrawn = 3;
// Codes and ids are 16-bit numbers in every definition.
constexpr long kConvMaxCode = 32767;

inline std::string convUpper(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The columns of `table` both files have, in the agency file's order.
inline std::vector<std::string> convSharedColumns(const dao::Database& user, const dao::Database& shipped,
                                           const std::string& table)
{
    std::vector<std::string> cols;
    const dao::TableDef s = shipped.tableDef(table);
    for (const dao::Field& f : user.tableDef(table).fields())
        if (s.hasField(f.name())) cols.push_back(f.name());
    return cols;
}

// Rows of a shipped table; the WHERE text is fixed by the caller, never input.
inline std::vector<ConvRow> convReadRows(dao::Database& db, const std::string& table, const std::string& where,
                                  const std::vector<std::string>& cols, const std::string& order = {},
                                  const std::vector<dao::Variant>& args = {})
{
    std::string list;
    for (const std::string& c : cols) list += (list.empty() ? "" : ", ") + dao::bracketName(c);
    std::vector<ConvRow> rows;
    dao::Recordset rs = db.openRecordset("SELECT " + list + " FROM " + dao::bracketName(table) + where + order,
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
    for (; !rs.eof(); rs.moveNext()) {
        ConvRow r;
        for (const std::string& c : cols) r[c] = rs.value(c);
        rows.push_back(std::move(r));
    }
    rs.close();
    return rows;
}

const char* const kConvFlaggedNewOrChanged = " WHERE Flag = 1 OR Flag = 2";
const char* const kConvFlaggedWithdrawn = " WHERE Flag = 3";

// Writes `content` into the row with `key`, or adds the row with both.
inline void convUpsert(dao::Database& db, const std::string& table, const ConvValues& key, const ConvValues& content)
{
    if (!content.empty() && db.editRow(table, content, key) > 0) return;
    if (content.empty()) {
        std::string where;
        std::vector<dao::Variant> args;
        for (const auto& [c, v] : key) {
            where += (where.empty() ? " WHERE " : " AND ") + dao::bracketName(c) + " = ?";
            args.push_back(v);
        }
        dao::Recordset rs = db.openRecordset("SELECT COUNT(*) AS n FROM " + dao::bracketName(table) + where,
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
        const bool found = rs.value("n").toLong() > 0;
        rs.close();
        if (found) return;
    }
    ConvValues all = key;
    all.insert(all.end(), content.begin(), content.end());
    db.addRow(table, all);
}

inline long convScalar(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& args = {})
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
    const dao::Variant v = rs.eof() ? dao::Variant() : rs.value("n");
    rs.close();
    return v.isNull() || v.isEmpty() ? -1 : v.toLong();
}

// The next code of a table: its highest plus one, `first` when it is empty;
// past the 16-bit range the stage is refused, naming the table.
inline long convNextCode(dao::Database& db, const std::string& table, const std::string& column, long first)
{
    const long top = convScalar(db, "SELECT MAX(" + dao::bracketName(column) + ") AS n FROM " + dao::bracketName(table));
    const long next = top < 0 ? first : top + 1;
    if (next > kConvMaxCode)
        throw dao::Error(dao::err::Overflow, "Report Conversion",
                         "No free number is left in " + table + " (" + column + " would pass " +
                             std::to_string(kConvMaxCode) + ")");
    return next;
}

// A stored number, 0 for Null (a Flag or type never written).
inline long convLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }

inline bool convIsKey(const std::string& c, const std::vector<std::string>& key)
{
    for (const std::string& k : key)
        if (convUpper(k) == convUpper(c)) return true;
    return false;
}

// An item as the pairing of older layouts reads it (agency or shipped).
struct ConvOlderItem {
    long rowId = 0;
    long id = 0, sub = 0, userId = 0, sec = 0, type = 0, fldId = 0;
    std::optional<std::string> text;  // none for Null
    std::optional<double> x, y;
};

struct clsRptConv::Run {
    clsRptConv& conv;
    dao::Database user;
    dao::Database shipped;
    std::string previousVersion;  // the agency's VersionNo before the run
    bool hadVersion = false;      // the agency's file carried a VersionNo at all
    std::unique_ptr<RptProgressDisplay> progress;
    RptConversionResult& result;

    void line(int n, const std::string& text);
    void caption(const std::string& text);
    void percent(std::size_t done, std::size_t count);
    void stage(const std::string& prefix, const std::string& title, const std::function<void()>& work);
    struct StageFailed {
        std::string text;
    };
    void readTableVersions();
    long& pkgLayout() { return conv.pkgLayout_; }
    long& userLayout() { return conv.userLayout_; }
    void copyMissingTables();
    bool rebuildCondition() const;
    // Files older than 3.0.7 stored right as 2 and centre as 3; a file
    // without VersionNo was made by this program and never had them.
    bool horzAlignRemapDue() const { return hadVersion && sorvik::IsVersionHigher("3.0.7", previousVersion); }
    void alignTables();
    dao::TableDef rebuildTable(const dao::TableDesc& t);
    void fillAddedColumn(const std::string& table, const dao::FieldDesc& f);
    void alignIndexes(dao::TableDef& def, const dao::TableDesc& t);
    void mergePrinters();
    void mergeByKey(const std::string& table, const std::vector<std::string>& key);
    // A definition of the agency's file and the shipped one it follows.
    struct Copy {
        dao::Variant id, sub, userId, org;
    };
    std::vector<Copy> followers();
    void mergeReports();
    void markSystemCreatedReports();
    bool holdsShippedItems(const dao::Variant& id, const dao::Variant& sub, const dao::Variant& uid);
    long nextFreeUserId(const dao::Variant& id, const dao::Variant& sub);
    void addShippedReport(const ConvRow& r, long newId);
    void mergeCopies(const std::string& table, const std::string& itemKey);
    void mergeFields();

    // rpt_convert_fieldids.cpp
    void assignFieldIds();
    void pairItemsByKey();
    void giveFieldId(ConvOlderItem& item, const ConvOlderItem& from);
    void pairItemsByText(std::vector<ConvOlderItem>& open, const std::vector<ConvOlderItem>& older);
    void pairItemsByPosition(std::vector<ConvOlderItem>& open, const std::vector<ConvOlderItem>& older);
    void pairItemsJoined(std::vector<ConvOlderItem>& open, const std::vector<const ConvOlderItem*>& from,
                         bool sameVariant);
    long nextFieldSrNo(const dao::Variant& id, const dao::Variant& sub, const dao::Variant& userId, const dao::Variant& sec);

    // rpt_convert_userdefs.cpp
    void checkUserDefinedReports();
    void copyModelSections(const ConvRow& model, const dao::Variant& userId);
    void copyModelItems(const ConvRow& model, const dao::Variant& userId, const dao::Variant& secId);
    void copyModelGroups(const ConvRow& model, const dao::Variant& userId);

    // rpt_convert_pictures.cpp
    void mergeImages();
    void mergeCharts();
    void mergeChartParts(const std::string& table, const std::string& part);
    void deleteWithdrawnChartRows();

    void runStages();
};

}  // namespace quillon
