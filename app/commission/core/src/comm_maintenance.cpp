/*
 * Fills a work table with a period's deposits and the commission due on each, lists it with
 * totals, and records which commissions were received. A refresh rebuilds the table and then reads
 * it through the condition commWhere makes from the request; the index reader uses that same
 * condition, and its row ids are later turned into rows by readCommRows. Receipts are checked,
 * stored in Comm_Recv and copied onto the work row, so the list can be read again without a
 * rebuild. The rebuild drops the table's key index, and the look-ups by deposit key put it back
 * before they search.
 */
#include <commission/comm_maintenance.h>

#include <kd/data/rules_ids.h>
#include <kd/data/rules_rates.h>
#include <kd/data/tables.h>

#include <dao/sqlfunction.h>
#include <dao/text.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <string_view>
#include <tuple>

namespace kd::commission {

namespace {

namespace rules = data::rules;

// Tells rateOn where a scheme's rates are kept: the table, the column with the date a rate starts
// from, and the column with the rate itself.
struct RateTable {
    int scheme;
    const char* table;
    const char* dateField;
    const char* rateField;
    bool firstForEarlier;  // a date before every row takes the first row's rate
};

// For the last three schemes a date before the first row has no rate and shows 0; the first four
// fall back to their first row.
constexpr RateTable kRateTables[] = {
    {2, "NSCCommIncRates", "NSC_DateWef", "NSC_CommRates", true},
    {3, "KVPCommIncRates", "KVP_DateWef", "KVP_CommRates", true},
    {5, "RDCommIncRates", "RD_DateWef", "RD_CommRates", true},
    {6, "PPFCommIncRates", "PPF_DateWef", "PPF_CommRates", true},
    {7, "FD_IncCommRates", "Date_EFROM", "Comm_Rate", false},
    {8, "MIS_IncCommRates", "Date_EFROM", "Comm_Rate", false},
    {11, "SCSS_IncCommRates", "Date_EFROM", "Comm_Rate", false},
};

// Gives the rate to show beside a due, not the due itself. An unlisted scheme, no row in force, a
// missing column and a Null rate all give 0, so 0 cannot be told apart from a rate not found.
float rateOn(int scheme, dao::Date date)
{
    for (const RateTable& t : kRateTables) {
        if (t.scheme != scheme) continue;
        const std::optional<dao::RowValues> row = t.firstForEarlier
                                                      ? rules::RateRowInForceOrFirst(t.table, t.dateField, date)
                                                      : rules::RateRowInForce(t.table, t.dateField, date);
        if (!row) return 0;
        const auto it = row->find(t.rateField);
        return it == row->end() || it->second.isNull() ? 0.0f : static_cast<float>(it->second.toDouble());
    }
    return 0;
}

// The one reading of dates for work rows and for typed receipts. Null, empty, blank text and the
// zero date all mean no date, and text is read day first. A plain number gives no date either, so
// a caller holding a date as a number must convert it first.
std::optional<dao::Date> dateOf(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    if (v.isDate()) {
        if (v.toDate().isZero()) return std::nullopt;
        return v.toDate();
    }
    if (v.isText()) {
        const std::string t = dao::trim(v.toString());
        if (t.empty()) return std::nullopt;
        return dao::Date::fromDmy(t);
    }
    return std::nullopt;
}

// Null and empty count as zero, so totals can add each row without testing it.
dao::Currency money(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }

// Pieces are joined with AND, which binds tighter than OR, so a piece with an OR in it must come
// in its own brackets.
void joinTo(std::string& where, const std::string& piece)
{
    if (!where.empty()) where += " AND ";
    where += piece;
}

// A null result tells commWhere to leave the comparison out. The operator put into the SQL is one
// of these fixed texts, while the amount beside it is bound as a parameter.
const char* opSql(CommOp op)
{
    switch (op) {
    case CommOp::AtMost: return "<=";
    case CommOp::AtLeast: return ">=";
    case CommOp::Equal: return "=";
    case CommOp::NotEqual: return "<>";
    case CommOp::None: break;
    }
    return nullptr;
}

// The three placeholders take their values from keyParams in this same order. Where a statement
// also sets columns, those values go first and the key's values last.
const std::string kKeyWhere = " WHERE Scheme = ? AND Schm_Idno = ? AND Tran_Idno = ?";
std::vector<dao::Variant> keyParams(const CommKey& k) { return {k.scheme, k.schmIdno, k.tranIdno}; }
// The name by which the index is kept in the description, dropped before a copy and looked for
// before a look-up; all three must agree on it.
constexpr const char* kWorkKey = "O_COMM_SCHM_SCHMID_TRANID";

}  // namespace

data::TableDesc commSummaryDesc()
{
    // Rows are looked up by their deposit's key only: an index on the receipt
    // number would be kept up through every rebuild's copy for no reader.
    data::TableDesc d = data::tables::Comm_Smry();
    std::erase_if(d.indexes, [](const dao::IndexDesc& i) { return i.name != kWorkKey; });
    return d;
}

// The work table starts without its key index; keyWork adds it at the first look-up by key.
data::TableDesc commWorkDesc()
{
    data::TableDesc d = commSummaryDesc();
    d.indexes.clear();
    return d;
}

namespace {

// Only a tick or a save looks rows up by their deposit's key: a month's copy
// goes in without the key's index, which the first such look-up after it makes.
void unkeyWork(const std::string& table, dao::Database& pos)
{
    dao::TableDef td = pos.tableDef(table);
    // Tested first because the table may have been rebuilt with no look-up since, and then has no
    // such index to drop.
    if (td.hasIndex(kWorkKey)) td.deleteIndex(kWorkKey);
}

void keyWork(const std::string& table, dao::Database& pos)
{
    dao::TableDef td = pos.tableDef(table);
    // Does nothing when the index is there, so each look-up can call it first. The index made is
    // the one commSummaryDesc keeps.
    if (!td.hasIndex(kWorkKey)) dao::appendIndexes(td, commSummaryDesc().indexes);
}

}  // namespace

// Each scheme has its own rule for the amount; a scheme outside the list earns zero rather than
// failing.
dao::Currency commissionOn(int scheme, dao::Date date, dao::Currency amount)
{
    namespace r = data::rules;
    switch (scheme) {
    case data::Scheme::NSC:
    case data::Scheme::KVP: return r::GetNKICommRate(date, static_cast<std::int16_t>(scheme), amount);
    case data::Scheme::RD: return r::GetRDCommRate(date, amount);
    case data::Scheme::PPF: return r::GetPPFCommRate(date, amount);
    case data::Scheme::FD: return r::GetFDCommRate(date, amount);
    case data::Scheme::MIS: return r::GetMISCommRate(date, amount);
    case data::Scheme::SCSS: return r::GetSCSSCommRate(date, amount);
    default: return {};
    }
}

// Follows the same choice by scheme as commissionOn, and an unlisted scheme again earns zero.
dao::Currency incentiveOn(int scheme, dao::Date date, dao::Currency amount)
{
    namespace r = data::rules;
    switch (scheme) {
    case data::Scheme::NSC:
    case data::Scheme::KVP: return r::GetNSCIncvRate(date, amount);  // KVP earns at the NSC rate
    case data::Scheme::RD: return r::GetRDIncvRate(date, amount);
    case data::Scheme::PPF: return r::GetPPFIncvRate(date, amount);
    case data::Scheme::FD: return r::GetFDIncvRate(date, amount);
    case data::Scheme::MIS: return r::GetMISIncvRate(date, amount);
    case data::Scheme::SCSS: return r::GetSCSSIncvRate(date, amount);
    default: return {};
    }
}

// The rate and the amount come from separate look-ups: the amount is not worked out from the rate
// returned beside it.
CommDue commissionDue(int scheme, dao::Date date, dao::Currency amount)
{
    return {rateOn(scheme, date), commissionOn(scheme, date, amount)};
}

// The three boxes become one number: not received adds 4, correct 2 and wrong 1. Not received with
// correct is 4 + 2 = 6 and lists rows with nothing received or with exactly the due received. With
// no box ticked the condition asks for scheme 0, which is none of the codes commWhere knows.
std::string stateCondition(const CommStates& s)
{
    const int n = (s.notReceived ? 4 : 0) | (s.correct ? 2 : 0) | (s.wrong ? 1 : 0);
    switch (n) {
    // All three ticked needs no condition; commWhere tests for the empty text so as not to join an
    // empty piece.
    case 7: return "";
    case 0: return "Scheme = 0";
    case 4: return "Comm_Idno = 0";
    case 2: return "Recv_Amt = Comm_DueAmt";
    case 1: return "NOT Comm_Idno = 0 AND NOT Recv_Amt = Comm_DueAmt";
    case 6: return "(Recv_Amt = 0 OR Recv_Amt = Comm_DueAmt)";
    case 5: return "NOT Recv_Amt = Comm_DueAmt";
    default: return "NOT Comm_Idno = 0";  // correct and wrong: every row with a receipt
    }
}

// The texts offered must be the ones commOpOf knows, or a choice would turn into no comparison.
// The list is made once, so the reference stays valid between calls.
const std::vector<std::string>& commOpTexts()
{
    static const std::vector<std::string> ops{"<=", ">=", "=", "<>"};
    return ops;
}

// Blank or unknown text gives None, which drops the comparison instead of raising an error.
CommOp commOpOf(const std::string& text)
{
    const std::string t = dao::trim(text);
    if (t == "<=") return CommOp::AtMost;
    if (t == ">=") return CommOp::AtLeast;
    if (t == "=") return CommOp::Equal;
    if (t == "<>") return CommOp::NotEqual;
    return CommOp::None;
}

// Splits each receipt so that the parts add up: iRegular, iExcess and iIrRegular together make
// iReceived. With 100 due and 80 received, 80 is regular and 20 is less; with 120 received, 100 is
// regular and 20 is excess. For a row that is not irregular, the regular, less and not received
// parts add up to its due.
void CommTotals::add(const CommRow& r)
{
    if (r.irregular()) {
        // Tested first: the whole amount counts as irregular and is not weighed against a due.
        iIrRegular += r.recvAmt;
    } else if (r.recvAmt == dao::Currency()) {
        iNotRecv += r.due;
    } else if (r.due > r.recvAmt) {
        iLess += r.due - r.recvAmt;
        iRegular += r.recvAmt;
    } else if (r.recvAmt > r.due) {
        iExcess += r.recvAmt - r.due;
        iRegular += r.due;
    } else {
        iRegular += r.recvAmt;
    }
    // These three take every row, irregular ones too.
    iDeposit += r.depoAmt;
    iCommission += r.due;
    iReceived += r.recvAmt;
}

// Builds the condition and its bound values side by side. Each piece must add its values in the
// order of its placeholders and at the moment it is joined, or later values would bind to the
// wrong question marks.
CommWhere commWhere(const CommRequest& r, dao::Database& agency)
{
    CommWhere w;
    // A subscriber wins over a family, so the family is looked at only when no subscriber is
    // chosen. Ids of 1 or less mean no choice.
    if (r.subscriber > 1) {
        joinTo(w.sql, "Indv_Sno = ?");
        w.params.push_back(r.subscriber);
    } else if (r.family > 1) {
        std::vector<std::int32_t> members;
        // The members are in the agency database and the work table is in the other one, so the
        // ids are read first and then bound one by one instead of joined in SQL.
        dao::Recordset rs = agency.openRecordset("SELECT Indv_Sno FROM INDIVIDUAL WHERE Fmly_Sno = ?",
                                                 dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, {r.family});
        for (; !rs.eof(); rs.moveNext()) members.push_back(rs.value("Indv_Sno").toLong());
        rs.close();
        if (members.empty()) {
            joinTo(w.sql, "1 = 0");  // a family without members lists nothing
        } else {
            std::string in = "Indv_Sno IN (";
            for (std::size_t i = 0; i < members.size(); ++i) {
                in += i ? ", ?" : "?";
                w.params.push_back(members[i]);
            }
            joinTo(w.sql, in + ")");
        }
    }
    // Either end may be missing, which leaves the period open on that side.
    if (r.from || r.upto) {
        // A deposit stamped with a time on the last day still counts. An
        // irregular receipt kept without its deposit's date falls in the
        // period of its receipt, as the TDS on it does.
        std::string dated, undated;
        // Starts with the zero date because the placeholder in "Depo_Date = ?" stands before the
        // receipt date bounds in the finished text.
        std::vector<dao::Variant> datedParams, undatedParams{dao::Date()};
        // Adds the same bound to both texts and both value lists, so the deposit date and the
        // receipt date are held to one period.
        const auto bound = [&](const char* op, dao::Date day) {
            joinTo(dated, std::string("Depo_Date ") + op + " ?");
            datedParams.push_back(day);
            joinTo(undated, std::string("Recv_Date ") + op + " ?");
            undatedParams.push_back(day);
        };
        if (r.from) bound(">=", r.from->dateOnly());
        // The end is the day after, left out: up to 31/03 becomes before 01/04, so 31/03 at 18:00
        // is in.
        if (r.upto) bound("<", r.upto->dateOnly().addDays(1));
        // The outer brackets keep the OR inside this piece when others are joined to it. The
        // deposit bounds come first in the text, then the zero date and the receipt bounds, which
        // is the order the values are added in below.
        joinTo(w.sql, "((" + dated + ") OR (Schm_Idno >= " + std::to_string(kIrregularIdFrom) +
                          " AND (Depo_Date IS NULL OR Depo_Date = ?) AND " + undated + "))");
        w.params.insert(w.params.end(), datedParams.begin(), datedParams.end());
        w.params.insert(w.params.end(), undatedParams.begin(), undatedParams.end());
    }
    // Unticked schemes are shut out rather than ticked ones let in, so a row whose scheme code is
    // none of these seven stays in the list.
    const std::pair<bool, int> boxes[] = {{r.nsc, 2}, {r.kvp, 3}, {r.ppf, 6}, {r.rd, 5},
                                          {r.fd, 7},  {r.mis, 8}, {r.scss, 11}};
    for (const auto& [ticked, code] : boxes)
        if (!ticked) joinTo(w.sql, "NOT Scheme = " + std::to_string(code));
    if (const std::string s = stateCondition(r.states); !s.empty()) joinTo(w.sql, s);
    // A row counts as irregular by its Schm_Idno alone, from kIrregularIdFrom upwards.
    if (!r.wrong.showIrregular) joinTo(w.sql, "Schm_Idno < " + std::to_string(kIrregularIdFrom));
    // Both comparisons are on due less received, and both must hold. With 100 due and 90 received
    // the difference is 10, so "at least 5" lists the row; an excess receipt gives a negative
    // difference.
    for (const auto& [op, amount] : {std::pair{r.wrong.op1, r.wrong.amount1}, std::pair{r.wrong.op2, r.wrong.amount2}}) {
        if (const char* o = opSql(op)) {
            joinTo(w.sql, std::string("Comm_DueAmt - Recv_Amt ") + o + " ?");
            w.params.push_back(amount);
        }
    }
    return w;
}

// Both ends of the period must be set, since they are read below without a test; refreshComm makes
// sure of that. The work is done by two SQL functions, registered for the length of this call,
// which the copy calls for each row's rate and due.
void rebuildCommWork(const CommRequest& r, const std::string& table, dao::Database& pos)
{
    // Each row's rate and due are worked out by the program's own rule as the
    // row is copied, each scheme's commission rates read once for the period.
    const rules::RateRowsHeld held;
    // A map keeps its entries in place as others are added, so the reference ratesOf gives out
    // stays valid when a further scheme is read.
    std::map<int, rules::SchemeCommRates> rates;
    const auto ratesOf = [&rates](int scheme) -> const rules::SchemeCommRates& {
        const auto it = rates.find(scheme);
        if (it != rates.end()) return it->second;
        return rates.emplace(scheme, rules::SchemeCommRates(static_cast<std::uint8_t>(scheme), rules::CommRate::Commission))
            .first->second;
    };
    // Rows come by day: the day's text is read once for its rows.
    std::string lastDayText;
    std::optional<dao::Date> lastDay;
    // A row asks for its rate and then its due with the same arguments.
    struct Asked {
        std::int64_t scheme = 0, id = 0;
        double amount = 0;
        std::string day;
        CommDue answer;
    };
    // Holds the last answer, so the second of a row's two calls costs a comparison instead of
    // another calculation.
    std::optional<Asked> last;
    // Takes scheme, id, deposit date and amount in that order and answers with both rate and due.
    // The two functions below each pick one part.
    const auto dueOf = [&](const dao::SqlArgs& a) -> CommDue {
        const std::optional<std::int64_t> s = a.whole(0), id = a.whole(1);
        const std::optional<std::string_view> dayText = a.text(2);
        const std::optional<double> amount = a.number(3);
        // Only a row whose four values all read directly can be compared with the last one or
        // remembered; a row with a Null or an unusual value is worked out on each call.
        const bool plain = s && id && dayText && amount;
        if (plain && last && last->scheme == *s && last->id == *id && last->amount == *amount && last->day == *dayText)
            return last->answer;
        // Irregular rows, and a deposit without a date, are due nothing.
        if (a.isNull(1)) return {};
        if ((id ? *id : a.value(1).toLong()) >= kIrregularIdFrom) return {};
        std::optional<dao::Date> d;
        if (dayText && lastDay && *dayText == lastDayText) {
            d = lastDay;
        } else if ((d = a.isoDate(2))) {
            // The zero date stands for no date, and it leaves the remembered day untouched.
            if (d->isZero()) return {};
            lastDayText = *dayText;
            lastDay = d;
        } else {
            // A date not held as ISO text comes here. A plain number is turned into a date first,
            // because dateOf would give nothing for it.
            const dao::Variant v = a.value(2);
            d = v.isNumeric() && !v.isDate() ? dateOf(v.toDate()) : dateOf(v);
            if (!d) return {};
        }
        // A Null scheme becomes 0 and goes to the default branch below.
        const int scheme = s ? static_cast<int>(*s) : a.isNull(0) ? 0 : a.value(0).toLong();
        // The amount in currency units, Null counting as nothing.
        std::int64_t units = 0;
        // Currency counts in ten-thousandths: 12.34 is 123400 units. Rounding matters because a
        // product that falls a hair short of the whole number would lose a unit if it were cut.
        if (amount) units = std::llround(*amount * 10000);
        else if (const dao::Variant v = a.value(3); !v.isNull() && !v.isEmpty()) units = std::llround(v.toDouble() * 10000);
        CommDue out;
        switch (scheme) {
        case data::Scheme::NSC:
        case data::Scheme::KVP:
        case data::Scheme::RD:
        case data::Scheme::PPF:
        case data::Scheme::FD:
        case data::Scheme::MIS:
        case data::Scheme::SCSS: {
            const rules::SchemeCommRates& r = ratesOf(scheme);
            out.rate = static_cast<float>(r.rateOn(*d));
            // The amount is worked out first and then rounded by the scheme's own rule, so the due
            // stored is already the rounded one.
            out.due = rules::CommissionRounded(static_cast<std::uint8_t>(scheme),
                                               r.amountOn(*d, dao::Currency::fromUnits(units)));
            break;
        }
        default: out = commissionDue(scheme, *d, dao::Currency::fromUnits(units));
        }
        // Reached only by rows worked out in full, as the early returns leave the last answer
        // alone. The day's text is copied, since the view belongs to the current call's arguments.
        if (plain) last = Asked{*s, *id, *amount, std::string(*dayText), out};
        return out;
    };
    // Both functions hold dueOf by reference. They are declared after it and its remembered
    // values, so they are unregistered before any of those go.
    const dao::SqlFunctionScope rate(pos, "kd_comm_rate", 4, false, dao::SqlArgsBody([&dueOf](const dao::SqlArgs& a) {
        return dao::Variant(static_cast<double>(dueOf(a).rate));
    }));
    const dao::SqlFunctionScope due(pos, "kd_comm_due", 4, false,
                                    dao::SqlArgsBody([&dueOf](const dao::SqlArgs& a) { return dao::Variant(dueOf(a).due); }));
    // Dropped before the copy, so that the rows go in without the index being kept up for each
    // one.
    unkeyWork(table, pos);
    // The copy runs in one transaction. The two names given to it must be the ones registered
    // above, which stay registered until this function returns.
    dao::inTransaction(pos.workspace(), {pos}, [&] {
        data::modNSC_Get::RebuildCommSmry(commSchemesTicked(r), *r.from, *r.upto, table, pos,
                                          {"kd_comm_rate", "kd_comm_due"});
    });
}

namespace {

// What a row of the list holds, and no more: every value read is made a value of the program's.
const std::string kListColumns = "Scheme, Schm_Idno, Tran_Idno, Comm_Idno, Indv_Sno, Acnt_No, Depo_Date, Depo_Amt, "
                                 "Comm_Rate, Comm_DueAmt, Recv_Date, Recv_Amt";

// A list row out of a statement reading kListColumns.
class ListRowReader {
public:
    // Finds each column's number once, so that reading a row needs no search by name. The
    // statement must select all of kListColumns and must outlive the reader, which keeps a
    // reference to it.
    explicit ListRowReader(dao::Statement& st)
        : st_(st), scheme_(st.column("Scheme")), schmIdno_(st.column("Schm_Idno")), tranIdno_(st.column("Tran_Idno")),
          commIdno_(st.column("Comm_Idno")), indvSno_(st.column("Indv_Sno")), acntNo_(st.column("Acnt_No")),
          depoDate_(st.column("Depo_Date")), depoAmt_(st.column("Depo_Amt")), rate_(st.column("Comm_Rate")),
          due_(st.column("Comm_DueAmt")), recvDate_(st.column("Recv_Date")), recvAmt_(st.column("Recv_Amt"))
    {
    }
    // Copies the statement's current row and does not move it on. The row passed in should be a
    // new one: a Null account number leaves acntNo as it was, while the other fields are
    // overwritten.
    void read(CommRow& row) const
    {
        row.key = {st_.at(scheme_).toLong(), st_.at(schmIdno_).toLong(), st_.at(tranIdno_).toLong()};
        row.commIdno = whole(commIdno_);
        row.indvSno = whole(indvSno_);
        if (const dao::Variant& a = st_.at(acntNo_); !a.isNull()) row.acntNo = a.toString();
        row.depoDate = dateOf(st_.at(depoDate_));
        row.depoAmt = money(st_.at(depoAmt_));
        const dao::Variant& rt = st_.at(rate_);
        row.rate = rt.isNull() ? 0.0f : static_cast<float>(rt.toDouble());
        row.due = money(st_.at(due_));
        row.recvDate = dateOf(st_.at(recvDate_));
        row.recvAmt = money(st_.at(recvAmt_));
    }

private:
    // Null reads as 0, which for Comm_Idno is also the mark of no receipt.
    std::int32_t whole(int c) const
    {
        const dao::Variant& v = st_.at(c);
        return v.isNull() ? 0 : v.toLong();
    }
    dao::Statement& st_;
    int scheme_, schmIdno_, tranIdno_, commIdno_, indvSno_, acntNo_, depoDate_, depoAmt_, rate_, due_, recvDate_,
        recvAmt_;
};

// A blank order means by day, then scheme. Any other text goes into the SQL as it stands, so it
// must be a valid list of columns to sort by.
std::string listOrder(const CommRequest& r)
{
    return " ORDER BY " + (dao::trim(r.orderBy).empty() ? std::string("Depo_Date, Scheme") : r.orderBy);
}

}  // namespace

// Reads the listed rows in full and totals them in the same pass, so the totals cover exactly the
// rows returned.
CommList readCommList(const CommRequest& r, const std::string& table, dao::Database& pos, dao::Database& agency)
{
    const CommWhere w = commWhere(r, agency);
    std::string sql = "SELECT " + kListColumns + " FROM " + dao::bracketName(table);
    if (!w.sql.empty()) sql += " WHERE " + w.sql;
    sql += listOrder(r);
    CommList out;
    dao::Statement st = pos.prepare(sql);
    st.run(w.params);
    const ListRowReader reader(st);
    for (; !st.eof(); st.moveNext()) {
        CommRow& row = out.rows.emplace_back();
        reader.read(row);
        out.totals.add(row);
    }
    return out;
}

// Gives the ids of the rows readCommList would list, with the same totals but without the rows
// themselves. The ids are the work table's rowids, so they go with the table as it stands and
// should be read afresh after a rebuild.
CommListIndex readCommIndex(const CommRequest& r, const std::string& table, dao::Database& pos, dao::Database& agency)
{
    const CommWhere w = commWhere(r, agency);
    // The list's own order, by day and scheme, is put here rather than by
    // SQLite: the rebuild copies a month in a few runs each already by day,
    // and sorting it again in SQL took half of this reading. Merging the runs
    // keeps the rows in the order copied among equals and compares the values
    // as SQLite's sort does, so the rows come in the order SQL gave them.
    const bool byDay = dao::trim(r.orderBy).empty();
    // One walk over the listed rows: each one's id in the list's order and
    // the amounts its totals take (Null counting as nothing), read as the
    // layer holds them rather than worked out again in SQL.
    dao::Statement st = pos.prepare("SELECT rowid AS Id, Schm_Idno, Depo_Amt, Comm_DueAmt, Recv_Amt" +
                                    std::string(byDay ? ", +Depo_Date, +Scheme" : "") + " FROM " +
                                    dao::bracketName(table) + (w.sql.empty() ? "" : " WHERE " + w.sql) +
                                    (byDay ? std::string(" ORDER BY rowid") : listOrder(r)));
    st.run(w.params);
    CommListIndex out;
    // The day and scheme of the row at the same place in out.rows; filled only when the sort is
    // done here.
    std::vector<std::pair<dao::Variant, dao::Variant>> keys;
    // One row serves for all: the id and the three amounts are set again on each turn, so nothing
    // carries over from the row before.
    CommRow row;
    for (; !st.eof(); st.moveNext()) {
        out.rows.push_back(st.at(0).toLongLong());
        const dao::Variant& id = st.at(1);
        row.key.schmIdno = id.isNull() ? 0 : id.toLong();
        row.depoAmt = money(st.at(2));
        row.due = money(st.at(3));
        row.recvAmt = money(st.at(4));
        out.totals.add(row);
        if (byDay) keys.emplace_back(st.at(5), st.at(6));
    }
    if (byDay) {
        // The sort moves places, not rows: at[i] is the place in reading order of the row that
        // will be listed i-th.
        std::vector<std::size_t> at(out.rows.size());
        for (std::size_t i = 0; i < at.size(); ++i) at[i] = i;
        // Compares by day and, on the same day, by scheme. Equal rows are not before each other,
        // which the steady merging below relies on.
        const auto before = [&keys](std::size_t a, std::size_t b) {
            const int day = dao::compareStored(keys[a].first, keys[b].first);
            return day != 0 ? day < 0 : dao::compareStored(keys[a].second, keys[b].second) < 0;
        };
        // The runs as copied, merged in pairs until one is left; a merge
        // keeps the earlier run's rows first among equals.
        std::vector<std::size_t> runs{0};
        // A run ends where a row belongs before the one ahead of it. Days 1, 2, 5, 1, 3 give
        // starts at 0 and 3.
        for (std::size_t i = 1; i < at.size(); ++i)
            if (before(at[i], at[i - 1])) runs.push_back(i);
        // The end closes the last run, so the example's list becomes 0, 3, 5. An empty list gives
        // 0, 0, which counts as one run and skips the merging.
        runs.push_back(at.size());
        while (runs.size() > 2) {
            // One less than the bounds held, because the last bound is the end and not a start.
            const std::size_t n = runs.size() - 1;
            std::vector<std::size_t> merged{0};
            // With bounds 0, 3, 5, 9 there are three runs: the first two merge and the third
            // waits, which leaves 0, 5, 9. The next pass merges those two and leaves 0, 9.
            for (std::size_t k = 0; k + 1 < n; k += 2) {
                std::inplace_merge(at.begin() + static_cast<std::ptrdiff_t>(runs[k]),
                                   at.begin() + static_cast<std::ptrdiff_t>(runs[k + 1]),
                                   at.begin() + static_cast<std::ptrdiff_t>(runs[k + 2]), before);
                merged.push_back(runs[k + 2]);
            }
            // An odd run out has no partner in this pass; its end is kept so that the next pass
            // still covers its rows.
            if (n % 2) merged.push_back(runs[n]);
            runs = std::move(merged);
        }
        std::vector<std::int64_t> sorted(at.size());
        // Only now are the ids put in order, through the sorted places.
        for (std::size_t i = 0; i < at.size(); ++i) sorted[i] = out.rows[at[i]];
        out.rows = std::move(sorted);
    }
    return out;
}

// The answer has one place for each id, in the order asked; an id no longer in the table leaves
// its place empty. Ids should be distinct, as a repeated one is filled only where it first stands.
std::vector<std::optional<CommRow>> readCommRows(const std::string& table, std::span<const std::int64_t> ids,
                                                 dao::Database& pos)
{
    std::vector<std::optional<CommRow>> out(ids.size());
    // Well within SQLite's bound values, however many rows are asked at once.
    constexpr std::size_t kIdsAStatement = 500;
    // 1200 ids are read in three statements of 500, 500 and 200.
    for (std::size_t from = 0; from < ids.size(); from += kIdsAStatement) {
        const std::size_t n = std::min(ids.size() - from, kIdsAStatement);
        std::string in;
        std::vector<dao::Variant> params;
        // SQL may return the rows in any order, so this leads from a row's id back to its place in
        // the whole answer, not just in this batch.
        std::map<std::int64_t, std::size_t> place;
        for (std::size_t i = from; i < from + n; ++i) {
            in += i > from ? ", ?" : "?";
            params.emplace_back(static_cast<long long>(ids[i]));
            place.emplace(ids[i], i);
        }
        dao::Statement st = pos.prepare("SELECT rowid AS Id, " + kListColumns + " FROM " + dao::bracketName(table) +
                                        " WHERE rowid IN (" + in + ")");
        st.run(params);
        const ListRowReader reader(st);
        const int id = st.column("Id");
        for (; !st.eof(); st.moveNext())
            if (const auto it = place.find(st.at(id).toLongLong()); it != place.end())
                reader.read(out[it->second].emplace());
    }
    return out;
}

// Without both dates it returns an empty list and leaves the work table as it was.
CommList refreshComm(const CommRequest& r, const std::string& table, dao::Database& pos, dao::Database& agency)
{
    if (!r.from || !r.upto) return {};
    rebuildCommWork(r, table, pos);
    return readCommList(r, table, pos, agency);
}

// Proposes what to fill in when a row is ticked or edited. A key that is not in the work table
// gives no proposal.
std::optional<CommProposal> defaultReceipt(const std::string& table, const CommKey& key, dao::Database& pos)
{
    // The search is by deposit key, so the index the rebuild left out is made first if it is
    // missing.
    keyWork(table, pos);
    dao::Recordset rs = pos.openRecordset("SELECT Comm_Idno, Depo_Date, Comm_DueAmt, Recv_Date, Recv_Amt FROM " +
                                              dao::bracketName(table) + kKeyWhere,
                                          dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, keyParams(key));
    std::optional<CommProposal> out;
    if (!rs.eof()) {
        const dao::Variant id = rs.value("Comm_Idno");
        // No receipt number means nothing is stored yet, so the deposit's date and the full due
        // are proposed; otherwise the receipt's own date and amount come back.
        if (id.isNull() || id.toLong() == 0)
            out = CommProposal{dateOf(rs.value("Depo_Date")), money(rs.value("Comm_DueAmt"))};
        else
            out = CommProposal{dateOf(rs.value("Recv_Date")), money(rs.value("Recv_Amt"))};
    }
    rs.close();
    return out;
}

// Reads an amount strictly and gives nothing when in doubt, unlike money, which turns a missing
// value into zero.
std::optional<dao::Currency> plainAmount(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    if (v.isText()) {
        const std::string t = dao::trim(v.toString());
        // Digit grouping is refused: "1,000" is not read as 1 or as 1000.
        if (t.empty() || t.find(',') != std::string::npos) return std::nullopt;
        // Signs and letters such as those in "1e3" are refused here. "-5" passes, and
        // recvAmountProblem refuses it for not being above 0.
        if (!std::all_of(t.begin(), t.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }))
            return std::nullopt;
        return dao::Currency::parse(t);
    }
    // A date is ruled out before the number is taken, so that it is not read as an amount.
    if (v.isDate() || !v.isNumeric()) return std::nullopt;
    return v.toCurrency();
}

// Lets callers read a typed date just as the checks and commitReceipts do.
std::optional<dao::Date> receiptDateOf(const dao::Variant& v) { return dateOf(v); }

// Compares days only, so a time later today does not count as after today.
bool receivedAfterToday(dao::Date recvDate) { return recvDate.dateOnly() > dao::Date::today().dateOnly(); }

// Gives the first problem found, or nothing. Without a deposit date only the reading of the date
// and the test against today apply.
std::optional<std::string> recvDateProblem(const std::optional<dao::Date>& depoDate, const dao::Variant& recvDate)
{
    const std::optional<dao::Date> d = dateOf(recvDate);
    if (!d) return std::string("Enter the Recv. Date as dd/mm/yyyy.");
    // Days are compared without their times: a deposit at 15:00 may have a receipt dated the same
    // day at midnight.
    if (depoDate && d->dateOnly() < depoDate->dateOnly())
        return std::string("Invalid Commission Receiving Date: the Recv. Date is before the deposit date.");
    if (receivedAfterToday(*d))
        return std::string("Invalid Commission Receiving Date: the Recv. Date is after today.");
    return std::nullopt;
}

std::optional<std::string> recvAmountProblem(const dao::Variant& recvAmt)
{
    const std::optional<dao::Currency> a = plainAmount(recvAmt);
    if (!a || *a <= dao::Currency())
        return std::string("Invalid Commission Receiving Amount: the Recv. Amt. must be a plain amount above 0.");
    return std::nullopt;
}

// Taking a receipt away needs no date or amount, so such an edit is not checked. Otherwise the
// date's problem is told before the amount's.
std::optional<std::string> receiptProblem(const CommReceiptEdit& e)
{
    if (!e.received) return std::nullopt;
    if (std::optional<std::string> p = recvDateProblem(e.depoDate, e.recvDate)) return p;
    return recvAmountProblem(e.recvAmt);
}

namespace {

// The regular receipt a work-table row stands for: the one the rebuild paired
// with it (a TD, MIS or SCSS receipt, or a certificate's, may name its deposit
// differently from the row's key), else the one stored under the row's key.
// `found` with id 0: a receipt stored without a number.
struct StoredReceipt {
    bool found = false;
    std::int32_t id = 0;
};
// Looks first through the receipt number on the work row, then by the deposit's key in Comm_Recv.
// The first search does not compare Tran_Idno, since that is where a paired receipt may differ.
StoredReceipt storedReceipt(dao::Database& pos, const std::string& work, const CommKey& key)
{
    // Null counts as not extra, so receipts stored without the flag are found too.
    const std::string regular = " AND (IsExtra IS NULL OR IsExtra = 0)";
    StoredReceipt out;
    {
        dao::Recordset rs = pos.openRecordset(
            "SELECT r.Comm_Idno FROM " + work + " w INNER JOIN Comm_Recv r ON r.Comm_Idno = w.Comm_Idno "
            "WHERE w.Scheme = ? AND w.Schm_Idno = ? AND w.Tran_Idno = ? AND NOT w.Comm_Idno = 0 AND "
            "r.Scheme = w.Scheme AND r.Schm_Idno = w.Schm_Idno AND (r.IsExtra IS NULL OR r.IsExtra = 0) "
            "ORDER BY r.Comm_Idno",
            dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, keyParams(key));
        // Rows come by number, so the lowest one is taken if several match.
        if (!rs.eof()) out = {true, rs.value("Comm_Idno").toLong()};
        rs.close();
    }
    if (out.found) return out;
    dao::Recordset rs = pos.openRecordset("SELECT Comm_Idno FROM Comm_Recv" + kKeyWhere + regular + " ORDER BY Comm_Idno",
                                          dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, keyParams(key));
    if (!rs.eof()) {
        const dao::Variant id = rs.value("Comm_Idno");
        // A Null number becomes 0 with found set, which tells commitReceipts to search by key
        // instead.
        out = {true, id.isNull() ? 0 : id.toLong()};
    }
    rs.close();
    return out;
}

}  // namespace

// Stores a list of ticks and unticks, and returns the reason if it is refused. One refused edit
// stops them all.
std::optional<std::string> commitReceipts(const std::vector<CommReceiptEdit>& edits, const std::string& table,
                                          std::int16_t agntSno, dao::Database& pos)
{
    keyWork(table, pos);
    const std::string work = dao::bracketName(table);
    const std::string regular = " AND (IsExtra IS NULL OR IsExtra = 0)";
    // Set inside the transaction and returned after it. The checking loop leaves at the first
    // problem, so of two faulty edits only the first is reported.
    std::optional<std::string> refused;
    dao::inTransaction(pos.workspace(), {pos}, [&] {
        // Checked here, before anything is written, so that no caller (Select
        // All among them) stores what the grid refuses, and today is the
        // write's day.
        for (const CommReceiptEdit& e : edits)
            if ((refused = receiptProblem(e))) return;
        for (const CommReceiptEdit& e : edits) {
            // Irregular rows are passed over without a message: only a deposit's regular receipt
            // is changed here.
            if (e.key.schmIdno >= kIrregularIdFrom) continue;
            const std::vector<dao::Variant> key = keyParams(e.key);
            // Looked up anew for each edit, inside the transaction, so a second edit of the same
            // deposit finds what the first one stored.
            StoredReceipt stored = storedReceipt(pos, work, e.key);
            if (!e.received) {
                if (stored.found) {
                    // A numbered receipt is deleted by its number because it may be stored under a
                    // key other than the row's. One without a number can only be reached by the
                    // key.
                    if (stored.id)
                        pos.execute("DELETE FROM Comm_Recv WHERE Comm_Idno = ?" + regular, dao::opt::FailOnError,
                                    {stored.id});
                    else
                        pos.execute("DELETE FROM Comm_Recv" + kKeyWhere + regular, dao::opt::FailOnError, key);
                }
                // The value for Recv_Date comes first and the key's three follow, in the order of
                // the placeholders. Comm_Idno 0 is what defaultReceipt and the list's conditions
                // take as not received.
                std::vector<dao::Variant> p{dao::Null};
                p.insert(p.end(), key.begin(), key.end());
                pos.execute("UPDATE " + work + " SET Comm_Idno = 0, Recv_Date = ?, Recv_Amt = 0" + kKeyWhere,
                            dao::opt::FailOnError, p);
                continue;
            }
            // Both have a value here: receiptProblem has already turned away any date or amount
            // that these same readers cannot read.
            const dao::Date recvDate = *dateOf(e.recvDate);
            const dao::Currency recvAmt = *plainAmount(e.recvAmt);
            const dao::Variant depoDate = e.depoDate ? dao::Variant(*e.depoDate) : dao::Variant(dao::Null);
            const dao::Variant agency = static_cast<int>(agntSno);
            // A new receipt takes its number inside the transaction, and that number goes on the
            // work row below.
            if (!stored.found) {
                stored.id = data::rules::NextCommId(pos);
                pos.execute("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, "
                            "Recv_Date, Recv_Amt, Agnt_Sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            dao::opt::FailOnError,
                            {stored.id, e.key.scheme, e.key.schmIdno, e.key.tranIdno, depoDate, e.depoAmt, recvDate,
                             recvAmt, agency});
            } else if (stored.id) {
                // The deposit's receipt is edited in place: its key stays unique.
                pos.execute("UPDATE Comm_Recv SET Depo_Date = ?, Depo_Amt = ?, Recv_Date = ?, Recv_Amt = ?, "
                            "Agnt_Sno = ? WHERE Comm_Idno = ?",
                            dao::opt::FailOnError, {depoDate, e.depoAmt, recvDate, recvAmt, agency, stored.id});
            } else {
                // Stored without a number: it gets one now.
                stored.id = data::rules::NextCommId(pos);
                // Six values for the columns set, the new number first, and then the key's three
                // for the condition.
                std::vector<dao::Variant> p{stored.id, depoDate, e.depoAmt, recvDate, recvAmt, agency};
                p.insert(p.end(), key.begin(), key.end());
                pos.execute("UPDATE Comm_Recv SET Comm_Idno = ?, Depo_Date = ?, Depo_Amt = ?, Recv_Date = ?, "
                            "Recv_Amt = ?, Agnt_Sno = ?" + kKeyWhere + regular,
                            dao::opt::FailOnError, p);
            }
            // The work row gets the same number, date and amount, so the list and its totals agree
            // with Comm_Recv without a rebuild.
            std::vector<dao::Variant> p{stored.id, recvDate, recvAmt};
            p.insert(p.end(), key.begin(), key.end());
            pos.execute("UPDATE " + work + " SET Comm_Idno = ?, Recv_Date = ?, Recv_Amt = ?" + kKeyWhere,
                        dao::opt::FailOnError, p);
        }
    });
    return refused;
}

// Makes the edits for ticking every open row: each is received in full, dated the day of its
// deposit. Rows with any amount received are left alone, so a wrong receipt is not overwritten.
// Nothing is stored until the edits go to commitReceipts.
std::vector<CommReceiptEdit> selectAllEdits(const std::vector<CommRow>& rows)
{
    std::vector<CommReceiptEdit> out;
    for (const CommRow& r : rows) {
        // Nothing due is nothing to receive.
        if (r.irregular() || r.recvAmt > dao::Currency() || r.due <= dao::Currency()) continue;
        // Its receipt would be dated after today, and commitReceipts would then refuse the whole
        // list.
        if (r.depoDate && receivedAfterToday(*r.depoDate)) continue;
        out.push_back({r.key, r.depoDate, r.depoAmt, true,
                       r.depoDate ? dao::Variant(*r.depoDate) : dao::Variant(dao::Null), r.due});
    }
    return out;
}

// The opposite of selectAllEdits. The date and amount can be Null because an edit that takes a
// receipt away is not checked for them.
std::vector<CommReceiptEdit> deselectAllEdits(const std::vector<CommRow>& rows)
{
    std::vector<CommReceiptEdit> out;
    for (const CommRow& r : rows)
        if (!r.irregular() && r.received()) out.push_back({r.key, r.depoDate, r.depoAmt, false, dao::Null, dao::Null});
    return out;
}

// Picks the report by the same three bits as stateCondition: correct with wrong is 2 + 1 = 3, all
// receipts. The certificate ignores the boxes, and with none ticked there is no report.
std::optional<CommReport> commReportOf(bool sasCertificate, const CommStates& s)
{
    if (sasCertificate) return CommReport{1276, ""};
    const int n = (s.notReceived ? 4 : 0) | (s.correct ? 2 : 0) | (s.wrong ? 1 : 0);
    switch (n) {
    case 7: return CommReport{1254, "Commission Summary"};
    case 3: return CommReport{1254, "Commission Received"};
    case 6: return CommReport{1257, "Commission Correct Received Or Not Received"};
    case 5: return CommReport{1254, "Commission Wrong Received or Not Received"};
    case 1: return CommReport{1254, "Wrong Commission Report"};
    case 2: return CommReport{1256, "Correct Commission Received"};
    case 4: return CommReport{1255, "Commission Not Received"};
    default: return std::nullopt;
    }
}

// The month is tested first, so when both are out of range only the month is reported. The years
// 1950 and 2050 are themselves allowed.
std::optional<std::string> sasCertificateProblem(int month, int year)
{
    if (month < 1 || month > 12) return std::string("Invalid Month Selection...");
    if (year < 1950 || year > 2050) return std::string("Invalid Year Selection...");
    return std::nullopt;
}

}  // namespace kd::commission
