#pragma once
// A report class made from a description instead of code: the rows (a
// described query opened with bound parameters), the group keys, and what
// each item token prints (a column, a constant or run-time value, a running
// total, a group total, a count, or a callback for what a description cannot
// say), plus optional hooks.
//
// Totals are kept from the rows the run walks, as MoveFirst and MoveNext move:
// a row counts once however often (or whether) the layout asks for a total.
// A row that starts a new group is held back until the footers of the groups
// it ended have printed, so a group footer shows the group it closes and a
// group total starts again with the new group. Money totals are exact
// (dao::Currency).
//
//   RptDescription d;
//   d.reportId = 9001;
//   d.rows.sql = "SELECT * FROM Acc WHERE AGENT = :Agent";
//   d.rows.columns = {{.name = "BAL", .caption = "Balance", .kind = dao::ColumnKind::Money}};
//   d.rows.defaultOrder = "SCHEME, ACCOUNT_NO";
//   d.groups = {{.id = 1, .column = "SCHEME"}};
//   d.tokens = {rptColumn("BALANCE", "BAL"), rptGroupTotal("SCHEME_TOTAL", 1, "BAL"),
//               rptRunningTotal("GRAND_TOTAL", "BAL")};
//   auto report = std::make_shared<clsRptDescribed>(d, db, dao::QueryParams{{"Agent", agent}});

#include <quillon/rpt_iprint.h>

#include <dao/format.h>
#include <dao/dao.h>
#include <dao/querydesc.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillon {

class clsRptDescribed;

// A value worked out from the run (the current row, the parameters, totals).
using RptDescValue = std::function<dao::Variant(clsRptDescribed&)>;

enum class RptTokenKind : std::uint8_t {
    Column,        // the column of the current row
    Value,         // a constant, or a run-time value when `call` is set
    RunningTotal,  // the column summed over the rows walked so far
    GroupTotal,    // the column summed over the rows of the current group
    Count,         // rows walked: of the current group, or (group 0) of the report
    Callback,      // `call`
};

// What one item token (the text of a user-defined or memo item) prints.
struct RptDescToken {
    std::string token;         // any case
    RptTokenKind kind = RptTokenKind::Column;
    std::string column;        // Column and the totals
    // GroupTotal and Count: the definition's group id (one the definition
    // lacks never restarts, unless the description's group of that id stands
    // for other ids too)
    std::int16_t group = 0;
    // A dao::format pattern. Empty: a column the query describes is shown as
    // its kind and format say; anything else goes out as it is, for the
    // item's own format.
    std::string format;
    dao::Variant value;        // Value: the constant
    // Value: the run-time value; Callback; the totals: what each row adds
    // (worked out from the row) instead of a column
    RptDescValue call;
};

RptDescToken rptColumn(std::string token, std::string column, std::string format = {});
RptDescToken rptConstant(std::string token, dao::Variant value);
RptDescToken rptRunTime(std::string token, RptDescValue call);
RptDescToken rptRunningTotal(std::string token, std::string column, std::string format = {});
RptDescToken rptGroupTotal(std::string token, std::int16_t group, std::string column,
                           std::string format = {});
// The group's sum of a value worked out from each row walked (a price by the row's date).
RptDescToken rptGroupTotalOf(std::string token, std::int16_t group, RptDescValue perRow, std::string format = {});
RptDescToken rptCount(std::string token, std::int16_t group = 0);
RptDescToken rptCallback(std::string token, RptDescValue call);
// The row's column as it is; nothing for a Null.
RptDescToken rptTextColumn(std::string token, std::string column);

// A group level's key: a column of the rows, or worked out from the row.
struct RptDescGroup {
    std::int16_t id = 0;  // the definition's group id (Grp_ID)
    std::string column;
    RptDescValue key;     // used when set
    // Also stands for every group id that no other group of the description
    // names (a layout whose groups were renumbered); at most one group of a
    // description says so. Its totals restart with the first such level.
    bool anyOther = false;
    // New page and restart page numbers: each group of this level after a
    // copy's first begins on a page of its own numbered 1 (a letter each
    // holder gets, numbered as their own). Once a row, however many levels
    // the group stands for.
    bool newPageRestartNumbers = false;
};

struct RptDescription {
    std::int16_t reportId = 0;          // the definition printed (Rpt_ID); 0 = set by the caller
    std::array<std::string, 3> captions;  // the progress window's lines
    dao::QueryDesc rows;
    std::string where;                  // an extra condition on the rows (may use :Name)
    std::string orderBy;                // "" = the query's default order
    // Nesting follows the definition's group levels; a group the definition
    // lacks is not asked for.
    std::vector<RptDescGroup> groups;
    std::vector<RptDescToken> tokens;
    // An item's name is trimmed before its token is looked up (" amount " is AMOUNT).
    bool trimTokens = false;

    // Hooks, all optional.
    // Before the rows open (each copy, each print of a sub-report): may set
    // parameters, e.g. from the parent report's current row.
    std::function<void(clsRptDescribed&, dao::QueryParams&)> bindParams;
    std::function<bool(clsRptDescribed&)> load;  // false: nothing is printed
    std::function<bool(clsRptDescribed&, std::int16_t nSecID)> printSection;
    std::function<bool(clsRptDescribed&, const clsRptField&)> printField;  // items asking to confirm
    std::map<std::int16_t, std::function<RptIPrintPtr(clsRptDescribed&)>> subReports;
    // The table a chart item draws, by the item's token (upper case), worked
    // out when the item prints (the totals of the rows walked so far are at
    // hand through Token).
    std::function<RptChartTable(clsRptDescribed&, const std::string& token)> chartData;
};

class clsRptDescribed : public clsRptIPrint {
public:
    clsRptDescribed(RptDescription description, dao::Database db, dao::QueryParams params = {});

    const RptDescription& Description() const { return desc_; }
    dao::Database& Database() { return db_; }
    const dao::QueryParams& Params() const { return params_; }
    void SetParam(const std::string& name, dao::Variant value) { params_[name] = std::move(value); }
    // The condition on the rows from the next opening on (a frame's filters per run).
    void SetWhere(std::string where) { desc_.where = std::move(where); }
    // The order of the rows ("" the query's own), and the rows themselves,
    // from the next opening on: for a class whose query
    // depends on what the form chose.
    void SetOrderBy(std::string orderBy) { desc_.orderBy = std::move(orderBy); }
    void SetRows(dao::QueryDesc rows) { desc_.rows = std::move(rows); }
    // The database the rows are read from, from the next opening on: for a
    // class whose rows are a file of its run (made at Load).
    void SetDatabase(dao::Database db) { db_ = std::move(db); }
    // The rows as the next copy would get them (the parameters hook run on a
    // copy), read forward only.
    dao::Recordset OpenRows();
    // Whether the next copy would get any row, found in no order.
    bool AnyRows();
    // The open rows (closed before the first copy and after the last).
    dao::Recordset& Rows() { return rows_; }
    // Closes the open rows now: rows read forward hold their table until
    // closed (a run's own table cannot go while they are open).
    void CloseRows() { closeRows(); }
    // The named column of the current row (Null at the end of the rows).
    dao::Variant Value(const std::string& column) const;
    // A token's value as the layout would get it (Empty for an unknown token).
    dao::Variant Token(const std::string& token) { return GetFldValue(token); }

    bool Load() override;
    void Unload(bool bAbort) override;
    void InitPrint(std::string& Caption1, std::string& Caption2, std::string& Caption3) override;
    void EndPrint(bool bAbort) override;
    void MoveFirst(std::int32_t& iSerialNumber) override;
    void MoveNext(std::int32_t& iSerialNumber) override;
    dao::Variant GetGroupKey(std::int16_t nGrpID) override;
    int LevelsGoingOn() override;
    void BeforeGroup(std::int16_t nGrpID) override;
    void AfterGroup(std::int16_t nGrpID) override;
    bool PrintSection(std::int16_t nSecID) override;
    // An unknown token is Empty: a sub-report's run asks its parent next.
    dao::Variant GetFldValue(const std::string& sText) override;
    bool PrintField(const clsRptField& oRptField) override;
    RptIPrintPtr GetCallBackObject(std::int16_t nSubRptID) override;
    RptChartTable GetChartData(const std::string& sText) override;

    // The description has this item (its answer may be blank for a row).
    bool HasToken(const std::string& sText) { return tokenOf(sText) < desc_.tokens.size(); }

protected:
    // The token an item's text names, found once a text (past the last
    // token when none does), and its value as GetFldValue gives it: a frame
    // that asks others first keeps the token with what it notes of a text.
    std::size_t tokenOf(const std::string& sText);
    dao::Variant tokenValue(std::size_t i);

private:
    // A sum of one column; the first value decides exact money, whole
    // numbers or reals unless the query describes the column.
    struct Total {
        enum class Mode : std::uint8_t { Unknown, Money, Whole, Real } mode = Mode::Unknown;
        dao::Currency money;
        long long whole = 0;
        double real = 0;
        void add(const dao::Variant& v);
        dao::Variant value() const;
    };

    Total freshTotal(std::size_t i) const;
    void closeRows();
    void levelsFromRun();
    int levelOf(std::int16_t nGrpID) const;
    // The description's group that answers for a definition's group id;
    // nullptr when none does.
    const RptDescGroup* groupFor(std::int16_t nGrpID) const;
    dao::Variant levelKey(int level);
    dao::Variant ownKey(std::int16_t id);
    static void appendKeyPart(std::string& composite, const dao::Variant& part);
    void rowKeys(std::vector<dao::Variant>& keys);
    void enterRow();
    void countRow();
    void release();
    dao::Variant shown(std::size_t i, const dao::Variant& v);

    RptDescription desc_;
    dao::Database db_;
    dao::QueryParams params_;
    dao::Recordset rows_;
    std::map<std::string, std::size_t> byToken_;  // upper-case token -> tokens index
    // The token each item's text came to, looked up as the text stands: a
    // run asks for the same few texts on every row.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> byText_;
    std::vector<Total> totals_;                   // parallel to the tokens
    std::vector<dao::FormatPattern> formats_;     // each token's format, read once
    std::vector<int> totalLevel_;                 // level a total restarts at; -1 never
    std::vector<std::int16_t> levels_;            // group ids, outermost first
    std::vector<dao::Variant> lastKeys_;          // keys of the last row entered
    std::vector<dao::Variant> nextKeys_;          // the row being entered's, its storage kept
    bool keysOfRow_ = false;                      // lastKeys_ are the current row's
    bool anyRow_ = false;
    int pendingLevel_ = -1;  // outermost level whose footer is still to print
    bool held_ = false;      // the current row waits for that footer
    std::int32_t rowsEntered_ = 0;  // rows entered in the copy
    std::int32_t restartRow_ = 0;   // the row the last renumbered group began on
};
using RptDescribedPtr = std::shared_ptr<clsRptDescribed>;

}  // namespace quillon
