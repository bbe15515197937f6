/*
 * Builds a run's WHERE clause and parameters, loads its rows and answers the layout's fields while
 * the run walks them. Each load starts a fresh filter from the description's own condition, adds
 * the class's conditions and, in group mode, the agency, then hands the result to the base class
 * before its Load. Work tables made for a run last until the next load or destruction, and open
 * rows are closed before the tables go. Every move onto a row counts it and passes it to
 * accumulateRow.
 */
#include <ui/rptclass.h>

#include <kd/data/current_agency.h>
#include <kd/data/datevalid.h>
#include <ui/rptfields.h>

#include <widgets/messages.h>

#include <dao/text.h>

namespace kd::ui {

// The counter goes up before it is used, so each call makes a new name and one column can be
// tested twice. The value itself stays out of the SQL text; the caller gets back the name with its
// colon, ready to place in a condition.
std::string RptFilter::bind(dao::Variant value)
{
    // Named apart from a description's own parameters.
    const std::string name = "kdRptF" + std::to_string(++next_);
    params_[name] = std::move(value);
    return ":" + name;
}

// The brackets keep an OR inside one condition from taking in its neighbours: adding "A OR B" and
// then "C" gives (A OR B) AND (C).
void RptFilter::add(const std::string& condition)
{
    if (!where_.empty()) where_ += " AND ";
    where_ += "(" + condition + ")";
}

// Zero or a negative number means nothing was picked, so the column is left unrestricted.
RptFilter& RptFilter::serial(const std::string& column, std::int32_t value)
{
    if (value > 0) add(column + " = " + bind(value));
    return *this;
}

RptFilter& RptFilter::text(const std::string& column, const std::string& value)
{
    const std::string t = dao::trim(value);
    if (!t.empty()) add(column + " = " + bind(t));
    return *this;
}

RptFilter& RptFilter::dateFrom(const std::string& column, dao::Date value)
{
    if (!value.isZero()) add("DateValue(" + column + ") >= " + bind(value.dateOnly()));
    return *this;
}

// Both sides are cut to whole days, which makes the upper date inclusive: a row stamped 15:30 on
// the last day is still kept.
RptFilter& RptFilter::dateUpto(const std::string& column, dao::Date value)
{
    if (!value.isZero()) add("DateValue(" + column + ") <= " + bind(value.dateOnly()));
    return *this;
}

// An empty list puts no limit on the column. Each value gets its own parameter, so 4 and 7 give an
// IN list of two names.
RptFilter& RptFilter::oneOf(const std::string& column, const std::vector<std::int32_t>& values)
{
    if (values.empty()) return *this;
    std::string list;
    for (std::int32_t v : values) list += (list.empty() ? "" : ", ") + bind(v);
    add(column + " IN (" + list + ")");
    return *this;
}

// Differs from oneOf only for an empty list, which here becomes a condition that no row meets.
RptFilter& RptFilter::onlyOf(const std::string& column, const std::vector<std::int32_t>& values)
{
    if (values.empty()) {
        add("1 = 0");
        return *this;
    }
    return oneOf(column, values);
}

// Parameters keep the names they are given, so a later call with the same name replaces the
// earlier value.
RptFilter& RptFilter::always(const std::string& condition, const dao::QueryParams& params)
{
    for (const auto& [name, value] : params) params_[name] = value;
    // No condition: the parameters alone, for the rows' own query.
    if (!condition.empty()) add(condition);
    return *this;
}

// Keeps the description's condition as it stood at construction. loadRows builds every filter from
// this copy, so one run's conditions do not pile up on the next.
clsSchemeRpt::clsSchemeRpt(quillon::RptDescription description, dao::Database db, dao::QueryParams params)
    : clsRptDescribed(std::move(description), std::move(db), std::move(params)), baseWhere_(Description().where)
{
}

bool clsSchemeRpt::Load()
{
    // Without a failure text, an exception from loadRows passes on to the caller; with one, it is
    // shown and the load returns false.
    if (failureText_.empty()) return loadRows();
    try {
        return loadRows();
    } catch (const std::exception& e) {
        widgets::MsgBox(failureText_ + "\n" + e.what(), widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return false;
    }
}

bool clsSchemeRpt::loadRows()
{
    recNo_ = 0;
    CloseRows();
    runTables_.clear();
    runHeld_.clear();
    // Comes after the clearing above, which would otherwise discard the tables made for this run,
    // and before the conditions are gathered.
    startRun();
    filter_ = RptFilter();
    if (!baseWhere_.empty()) filter_.always(baseWhere_);
    addConditions(filter_);
    // An agency group shares one scheme file: its other agencies' rows are not ours.
    if (gbGroupMode && !agencyColumn_.empty()) filter_.serial(agencyColumn_, gnAgntSno);
    SetWhere(filter_.where());
    for (const auto& [name, value] : filter_.params()) SetParam(name, value);
    if (!clsRptDescribed::Load()) return false;
    // Only whether there is a row: the run sorts its rows itself.
    if (!AnyRows()) {
        if (quietWhenEmpty_) return false;
        widgets::MsgBox("No Entry Found", widgets::msgbox::Critical | widgets::msgbox::OKOnly, "VELTRA");
        return false;
    }
    return true;
}

// The last run's rows go before its tables.
clsSchemeRpt::~clsSchemeRpt() { CloseRows(); }

// The pointer keeps each WorkTable at one address while the vector grows, so a name returned
// earlier stays valid until the next load clears the list.
const std::string& clsSchemeRpt::runWorkTable(data::TableDesc desc)
{
    runTables_.push_back(std::make_unique<data::WorkTable>(Database(), data::kRptWorkTablePrefix, std::move(desc)));
    return runTables_.back()->name();
}

// Makes a work table, lets the writer fill it inside one transaction, then points the report's
// rows at it. The writer calls the adder once per row, and Seq counts those calls from 1. Seq is
// also the default order, so rows come out as they were written.
const std::string& clsSchemeRpt::fillRunTable(data::TableDesc desc,
                                              const std::function<void(const RunRowAdder&)>& write)
{
    CloseRows();
    const std::string& table = runWorkTable(std::move(desc));
    dao::Database db = Database();
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset out = db.openRecordset(table, dao::RecordsetType::Table, dao::opt::FailOnError);
        std::int32_t seq = 0;
        write([&](const std::function<void(dao::Recordset&)>& setFields) {
            out.addNew();
            setFields(out);
            // Set after setFields, so this number replaces any Seq the writer put in.
            out.setValue("Seq", ++seq);
            out.update();
        });
        out.close();
    });
    SetRows({.sql = "SELECT * FROM " + dao::bracketName(table), .defaultOrder = "Seq"});
    return table;
}

// With no table name the query reads shapeTable under a condition that is never true, so the
// columns are there but no row comes back, and no order is asked for.
dao::QueryDesc workTableRows(const std::string& table, const std::string& order, const std::string& shapeTable,
                             std::vector<dao::QueryColumn> columns)
{
    dao::QueryDesc q;
    // Work table names are generated; the brackets keep any of them one name.
    q.sql = table.empty() ? "SELECT * FROM " + dao::bracketName(shapeTable) + " WHERE 0 = 1" : "SELECT * FROM " + dao::bracketName(table);
    q.columns = std::move(columns);
    q.defaultOrder = table.empty() ? "" : order;
    return q;
}

void clsSchemeRpt::MoveFirst(std::int32_t& iSerialNumber)
{
    // Reset before the base class moves, because afterMove then counts the first row as 1.
    recNo_ = 0;
    startCopy();
    clsRptDescribed::MoveFirst(iSerialNumber);
    afterMove();
}

void clsSchemeRpt::MoveNext(std::int32_t& iSerialNumber)
{
    clsRptDescribed::MoveNext(iSerialNumber);
    afterMove();
}

void clsSchemeRpt::afterMove()
{
    quillon::RptSourcePtr s = tblSource();
    // Moving past the end counts nothing, so the record number stays at that of the last row.
    if (!s || s->Eof()) return;
    ++recNo_;
    accumulateRow();
}

dao::Variant clsSchemeRpt::GetGroupKey(std::int16_t nGrpID)
{
    dao::Variant key = clsRptDescribed::GetGroupKey(nGrpID);
    quillon::RptSourcePtr s = tblSource();
    // A null key on a current row becomes an empty string; without a source, or past its end, the
    // null is passed on.
    if (key.isNull() && s && !s->Eof()) return std::string();
    return key;
}

// Asks the common fields, the holder fields and the description's tokens in turn, then tries RECNO
// and RPTDATE; the first answer wins. notTheirs_ remembers, for each field text, which of the
// first two sources declined, so they are not asked again on later rows. It also keeps the token's
// index, which is found once.
dao::Variant clsSchemeRpt::GetFldValue(const std::string& sText)
{
    dao::Variant value = std::string();
    auto known = notTheirs_.find(std::string_view(sText));
    const std::uint8_t notTheirs = known == notTheirs_.end() ? 0 : known->second.notTheirs;
    if (!(notTheirs & kRptNotCommon)) {
        if (modComnNscL::GetCommonRptField(sText, value, "ENGLISH")) return value;
        known = notTheirs_.try_emplace(sText, RptTextNoted{0, tokenOf(sText)}).first;
        known->second.notTheirs |= kRptNotCommon;
    }
    // By now known points at an entry: either the step above has just made it, or its flag was
    // already set.
    if (holderFields_ && !(known->second.notTheirs & kRptNotHolder) && Rows() && Rows().isOpen() && !Rows().eof()) {
        value = std::string();
        if (GetIndvFldValue(sText, value, Rows())) return value;
        known->second.notTheirs |= kRptNotHolder;
    }
    value = tokenValue(known->second.token);
    if (!value.isEmpty()) return value;
    const std::string token = dao::upper(Description().trimTokens ? dao::trim(sText) : sText);
    if (token == "RECNO") return dao::Variant(recNo_);
    // The run's date, unless the class prints it its own way.
    if (token == "RPTDATE") return dao::Date::today();
    // The class's own item, blank for this row.
    if (known->second.token < Description().tokens.size()) return std::string();
    // No answer: a sub-report's item is asked of its parent, and the run
    // notes what no class answered.
    return dao::Empty;
}

bool clsSchemeRpt::PrintField(const quillon::clsRptField& oRptField)
{
    // Nobody is asked during a run: an item needing confirmation stays out,
    // unless the class's own description decides it.
    return Description().printField ? clsRptDescribed::PrintField(oRptField) : false;
}

// A missing start date leaves toText alone, and a missing end date prints "Till Date". ACTIVE
// tests the same end date, so "Yes" goes with "Till Date"; today's date plays no part.
void appendNominationPeriod(std::vector<quillon::RptDescToken>& t, std::string toText)
{
    using quillon::rptCallback;
    t.push_back(rptCallback("NOMI_FROM", [toText = std::move(toText)](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value("Nomi_From");
        const std::string from = data::ComnConvZenw::IsInvalidDate(v) ? std::string() : v.toDate().toDmy();
        return from + toText;
    }));
    t.push_back(rptCallback("NOMI_UPTO", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value("Nomi_Upto");
        return data::ComnConvZenw::IsInvalidDate(v) ? dao::Variant(std::string("Till Date")) : v;
    }));
    t.push_back(rptCallback("ACTIVE", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return std::string(data::ComnConvZenw::IsInvalidDate(r.Value("Nomi_Upto")) ? "Yes" : "No");
    }));
}

}  // namespace kd::ui
