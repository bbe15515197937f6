#pragma once
// The frame every scheme's report class stands on: a described report class
// (quillon::clsRptDescribed) that also answers the agency's header fields and,
// when asked, the holder's fields; numbers its rows ("RECNO", again from 1 in
// every copy); keeps a report of an agency group to the current agency's rows;
// says "No Entry Found" instead of printing nothing; and never prints an item
// that asks for confirmation. An item is asked of the agency's header fields
// first, then the holder's, then the class's tokens; "RECNO" and "RPTDATE"
// (today, by the program's clock) unless the class has its own; anything
// else prints blank.
//
//   class clsPrRDExample : public ui::clsSchemeRpt {
//   public:
//       clsPrRDExample() : clsSchemeRpt(describe(), gdbPos) {}
//       std::int32_t nBrncSno = -1;
//       dao::Date dFrom;
//   protected:
//       void addConditions(ui::RptFilter& f) override {
//           f.serial("Brnc_Sno", nBrncSno).dateFrom("Tran_Date", dFrom);
//       }
//   };

#include <quillon/rpt_described.h>

#include <kd/data/work_tables.h>

#include <dao/dao.h>
#include <dao/querydesc.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace kd::ui {

// The conditions of one run, each only when its value is set (a serial above
// 0, a text not blank, a date not zero); every value bound, never spliced.
// Columns are those of the description's rows (the frame filters its query's
// result).
class RptFilter {
public:
    RptFilter& serial(const std::string& column, std::int32_t value);
    // Equal to the text as typed (trimmed).
    RptFilter& text(const std::string& column, const std::string& value);
    // The column's day on or after / on or before `value`.
    RptFilter& dateFrom(const std::string& column, dao::Date value);
    RptFilter& dateUpto(const std::string& column, dao::Date value);
    // An integer column in a list of values; nothing when the list is empty.
    RptFilter& oneOf(const std::string& column, const std::vector<std::int32_t>& values);
    // An integer column in a list of values worked out before the run (the
    // accounts a rule picked); no row at all when the list is empty.
    RptFilter& onlyOf(const std::string& column, const std::vector<std::int32_t>& values);
    // The same, the values being the keys of what a rule found for each account.
    template <class Found>
    RptFilter& onlyOf(const std::string& column, const std::map<std::int32_t, Found>& found)
    {
        std::vector<std::int32_t> keys;
        keys.reserve(found.size());
        for (const auto& entry : found) keys.push_back(entry.first);
        return onlyOf(column, keys);
    }
    // Always: `condition` may name the values of `params` as :Name.
    RptFilter& always(const std::string& condition, const dao::QueryParams& params = {});

    const std::string& where() const { return where_; }
    const dao::QueryParams& params() const { return params_; }
    bool empty() const { return where_.empty(); }

private:
    std::string bind(dao::Variant value);
    void add(const std::string& condition);

    std::string where_;
    dao::QueryParams params_;
    int next_ = 0;
};

// A run's work table described once: each column's field and how a gathered
// row gives its value. The same list makes the table and fills it; a column
// without a value ("Seq") is the kit's to fill.
template <class Row>
class RptWorkColumns {
public:
    using Value = std::function<dao::Variant(const Row&)>;

    RptWorkColumns& add(dao::FieldDesc field, Value value = {})
    {
        columns_.push_back({std::move(field), std::move(value)});
        return *this;
    }
    // A column that is one member of the row as it is.
    template <class M>
    RptWorkColumns& add(dao::FieldDesc field, M Row::*member)
    {
        return add(std::move(field), [member](const Row& r) { return dao::Variant(r.*member); });
    }
    // A text cut to its column's size (whole characters): a gathered text
    // the table cannot hold whole prints as far as it goes.
    RptWorkColumns& cut(dao::FieldDesc field, Value value)
    {
        const int size = field.size;
        return add(std::move(field), [value = std::move(value), size](const Row& r) {
            const dao::Variant v = value(r);
            return v.isText() ? dao::Variant(dao::rowmap_detail::firstChars(v.toString(), size)) : v;
        });
    }
    template <class M>
    RptWorkColumns& cut(dao::FieldDesc field, M Row::*member)
    {
        return cut(std::move(field), [member](const Row& r) { return dao::Variant(r.*member); });
    }
    // A date column: a row without the date (the zero date) leaves it Null,
    // so the layouts print nothing there rather than 30/12/1899.
    RptWorkColumns& date(std::string name, std::function<dao::Date(const Row&)> value)
    {
        return add(dao::Fld(std::move(name), dao::DataType::Date), [value = std::move(value)](const Row& r) {
            const dao::Date d = value(r);
            return d.isZero() ? dao::Variant(dao::Null) : dao::Variant(d);
        });
    }
    RptWorkColumns& date(std::string name, dao::Date Row::*member)
    {
        return date(std::move(name), [member](const Row& r) { return r.*member; });
    }
    RptWorkColumns& index(dao::IndexDesc i)
    {
        indexes_.push_back(std::move(i));
        return *this;
    }

    data::TableDesc table() const
    {
        data::TableDesc t;
        for (const Column& c : columns_) t.fields.push_back(c.field);
        t.indexes = indexes_;
        return t;
    }
    // The row's values by column, as a grid showing the same rows takes them;
    // the kit's own columns ("Seq") left out.
    dao::RowValues values(const Row& r) const
    {
        dao::RowValues out;
        for (const Column& c : columns_)
            if (c.value) out[c.field.name] = c.value(r);
        return out;
    }
    // The row's values into a new row's edit buffer.
    void write(const Row& r, dao::Recordset& out) const
    {
        for (const Column& c : columns_)
            if (c.value) out.setValue(c.field.name, c.value(r));
    }

private:
    struct Column {
        dao::FieldDesc field;
        Value value;
    };
    std::vector<Column> columns_;
    std::vector<dao::IndexDesc> indexes_;
};

class clsSchemeRpt : public quillon::clsRptDescribed {
public:
    clsSchemeRpt(quillon::RptDescription description, dao::Database db, dao::QueryParams params = {});
    ~clsSchemeRpt() override;
    clsSchemeRpt(clsSchemeRpt&&) = default;
    clsSchemeRpt& operator=(clsSchemeRpt&&) = default;

    // The holder's fields (GetIndvFldValue on the current row) answer before
    // the description's tokens.
    void setHolderFields(bool on) { holderFields_ = on; }
    bool holderFields() const { return holderFields_; }
    // The column of the rows that holds the agency (Agnt_Sno); "" when the
    // class keeps to the current agency itself.
    void setAgencyColumn(std::string column) { agencyColumn_ = std::move(column); }
    // No rows: Load is false without the "No Entry Found" box (a list that
    // may well be empty, or a sub-report whose place then stays blank).
    void setQuietWhenEmpty(bool on) { quietWhenEmpty_ = on; }
    // A failure while the rows are gathered (a work table filled, a query
    // refused): Load says this text and the error's own words and is false,
    // so nothing half made prints. Without it the error goes to the caller.
    void setFailureText(std::string text) { failureText_ = std::move(text); }

    // The number of the current row within the copy (0 before the first row).
    std::int32_t recNo() const { return recNo_; }
    // The conditions of the last Load, as the rows were opened with them.
    const RptFilter& lastFilter() const { return filter_; }

    // What a token looks up for many rows (a rate in force, the holders of
    // every account), held for this run only: made on first asking, gone
    // at the next Load, so a rate changed between two runs is read anew.
    template <class T>
    T& runHeld()
    {
        std::shared_ptr<void>& slot = runHeld_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    bool Load() override;
    void MoveFirst(std::int32_t& iSerialNumber) override;
    void MoveNext(std::int32_t& iSerialNumber) override;
    // A row's Null key is the empty text: holders without the grouped code
    // stay together under a blank heading.
    dao::Variant GetGroupKey(std::int16_t nGrpID) override;
    dao::Variant GetFldValue(const std::string& sText) override;
    bool PrintField(const quillon::clsRptField& oRptField) override;

protected:
    // The class's conditions for this run, from its filter properties.
    virtual void addConditions(RptFilter&) {}
    // At Load, before the rows open: what the run counts starts again.
    virtual void startRun() {}
    // At MoveFirst, before the first row is counted: every copy counts afresh.
    virtual void startCopy() {}
    // The row just moved to (never called at the end of the rows).
    virtual void accumulateRow() {}

    // A work table of this run (from startRun or addConditions on), made
    // from `desc` under a fresh name: two windows printing at once never
    // share rows. The tables of the run before go when the next run starts;
    // the last run's go with the class.
    const std::string& runWorkTable(data::TableDesc desc);
    // Adds one row to the run's work table: the callback sets its fields,
    // "Seq" numbers it in the order added.
    using RunRowAdder = std::function<void(const std::function<void(dao::Recordset&)>&)>;
    // The run's rows through a work table made from `desc`: the rows `write`
    // adds go in one transaction, then the report reads them back in the
    // order added. Answers the table's name.
    const std::string& fillRunTable(data::TableDesc desc, const std::function<void(const RunRowAdder&)>& write);
    // The run's work table made from `columns` with one row of each of
    // `rows`, in one transaction; "Seq" numbers them in order. The report
    // reads them back in that order. Answers the table's name.
    template <class Row>
    const std::string& fillRunTable(const RptWorkColumns<Row>& columns, const std::vector<Row>& rows)
    {
        return fillRunTable(columns.table(), [&](const RunRowAdder& add) {
            for (const Row& r : rows) add([&](dao::Recordset& out) { columns.write(r, out); });
        });
    }

private:
    void afterMove();
    bool loadRows();

    std::string baseWhere_;
    std::string agencyColumn_ = "Agnt_Sno";
    bool holderFields_ = false;
    bool quietWhenEmpty_ = false;
    std::string failureText_;
    std::int32_t recNo_ = 0;
    RptFilter filter_;
    std::vector<std::unique_ptr<data::WorkTable>> runTables_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> runHeld_;
    // Texts neither the agent's fields nor the holder's know: a name that is
    // not one of theirs never becomes one, so each is asked once a text. One
    // hashed look-up a value read, the text as it stands, which also gives
    // the description's token the text names.
    enum : std::uint8_t { kRptNotCommon = 1, kRptNotHolder = 2 };
    struct RptTextNoted {
        std::uint8_t notTheirs = 0;
        std::size_t token = 0;
    };
    struct RptTextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, RptTextNoted, RptTextHash, std::equal_to<>> notTheirs_;
};

// The rows a report reads from its run's work table, in `order`. Before the
// first run (table "") there are none, shaped as `shapeTable`'s rows so the
// designer still offers its columns.
dao::QueryDesc workTableRows(const std::string& table, const std::string& order, const std::string& shapeTable,
                             std::vector<dao::QueryColumn> columns = {});

// A nominee's period as the nomination lists print it: NOMI_FROM the start
// followed by `toText` ("  To  " unless a scheme's list says otherwise),
// NOMI_UPTO the end or "Till Date" while it runs on, ACTIVE "Yes" / "No".
void appendNominationPeriod(std::vector<quillon::RptDescToken>& tokens, std::string toText = "  To  ");

}  // namespace kd::ui
