/*
 * Gathers the closed accounts of the chosen schemes into one list and turns a row of it into the
 * texts of a printed form. Each scheme is first described by its table and column names; the
 * SELECT built from that gives its results the same Clsr_ names, so a single loop reads them all.
 * Holder and branch names lie in two other databases and come through small caches. Blank fields
 * become empty texts, zero amounts or zero dates.
 */
#include <letters/closure_list.h>

#include <kd/data/amount_words.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/text.h>

#include <map>
#include <optional>
#include <string>

namespace kd::letters {

namespace {

// Where one scheme's closed accounts lie; the certificates share one table.
struct ClsrSource {
    std::string table;
    std::string id;
    std::string closedOn;  // the range test and the Date column
    std::string holder;    // PPF keeps the holder's Indv_Sno in Indv_Idno
    std::string acntNo;
    std::string start;
    std::string depo;
    std::string paid;
    // Joined to the other tests with AND. A ? in it takes the value of type, so the two must be
    // set together.
    std::string condition;  // the status test ("" for none), bound values as ?
    int type;               // NK_Type of a certificate; 0 for an account
};

std::uint8_t clsrCode(ClosureScheme s)
{
    namespace code = data::rules::SchemeCode;
    switch (s) {
    case ClosureScheme::RD: return code::RD;
    case ClosureScheme::FD: return code::FD;
    case ClosureScheme::PPF: return code::PPF;
    case ClosureScheme::SCSS: return code::SCSS;
    case ClosureScheme::NSC: return code::NSC;
    case ClosureScheme::KVP: return code::KVP;
    case ClosureScheme::MIS: return code::MIS;
    }
    return 0;
}

// Starts from the scheme table's columns and a status above 2, then changes what differs. The
// initialisers must follow the order of ClsrSource's fields: most are strings, so a swap would
// still compile.
ClsrSource clsrSourceOf(ClosureScheme which)
{
    namespace code = data::rules::SchemeCode;
    const data::SchemeInfo& s = data::scheme(clsrCode(which));
    ClsrSource src{s.mainTable,        s.idColumn,       s.columns.closedOn,     s.columns.subscriber,
                   s.acntNoColumn,     s.columns.passDate, s.columns.amount,     s.columns.closedAmount,
                   std::string(s.columns.status) + " > 2", 0};
    switch (s.code) {
    case code::RD: src.depo = "Regular_Bal"; break;
    case code::PPF:
        // PPF accounts are taken on their closing date alone, whatever their status.
        src.closedOn = "PreMat_Date";
        src.paid = "PreMat_Amt";
        src.depo = "Tot_Amt";
        src.condition.clear();
        break;
    case code::NSC:
    case code::KVP:
        // Both certificates lie in one table, so without this test the NSC list would hold the KVP
        // ones too, and the other way round.
        src.condition += " AND NK_Type = ?";
        src.type = s.code;
        break;
    default: break;
    }
    return src;
}

bool clsrBlank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }
std::string clsrText(const dao::Variant& v) { return clsrBlank(v) ? std::string() : dao::trim(v.toString()); }
dao::Currency clsrMoney(const dao::Variant& v) { return clsrBlank(v) ? dao::Currency() : v.toCurrency(); }
dao::Date clsrDate(const dao::Variant& v) { return clsrBlank(v) ? dao::Date() : v.toDate(); }
std::int32_t clsrLong(const dao::Variant& v) { return clsrBlank(v) ? 0 : v.toLong(); }

// One look-up per holder or branch however many accounts they have.
class ClsrNames {
public:
    // `fallback`: the query also gives Clsr_Fallback, taken when Clsr_Name is blank.
    ClsrNames(dao::Database& db, std::string sql, bool fallback = false)
        : db_(db), sql_(std::move(sql)), fallback_(fallback)
    {
    }
    // Asks the database only the first time a key is seen. A key without a row, or a database that
    // is not open, is remembered as an empty name. The reference points into the map and stays
    // valid as more names are added.
    const std::string& operator()(std::int32_t key)
    {
        auto it = found_.find(key);
        if (it != found_.end()) return it->second;
        std::string name;
        if (db_ && db_.isOpen()) {
            dao::Recordset rs = db_.openRecordset(sql_, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {key});
            if (!rs.eof()) name = clsrText(rs.value("Clsr_Name"));
            if (name.empty() && !rs.eof() && fallback_) name = clsrText(rs.value("Clsr_Fallback"));
            rs.close();
        }
        return found_.emplace(key, std::move(name)).first->second;
    }

private:
    // Held by reference and first used at a look-up, so the database must outlive this object.
    dao::Database& db_;
    std::string sql_;
    bool fallback_;
    std::map<std::int32_t, std::string> found_;
};

std::string clsrDmy(dao::Date d) { return d.isZero() ? std::string() : d.toDmy(); }

}  // namespace

const char* ClosureSchemeLabel(ClosureScheme scheme)
{
    // Indexed by the scheme's value without a check, so the labels must keep the order of the
    // enumerators.
    static const char* const labels[kClosureSchemeCount] = {"RD", "FD", "PPF", "SCSS", "NSC", "KVP", "MIS"};
    return labels[static_cast<std::size_t>(scheme)];
}

// Ids come from several tables and may coincide; the label keeps them apart, as in RD/12 and
// FD/12.
std::string ClosureRow::key() const { return std::string(ClosureSchemeLabel(scheme)) + "/" + std::to_string(id); }

// Rows come scheme by scheme, by closing date within each, and are not sorted across schemes. A
// scheme database that is not open gives an empty list, while a closed agency or common database
// only leaves names blank.
std::vector<ClosureRow> ClosureRows(dao::Database& schemeDb, dao::Database& agencyDb, dao::Database& commonDb,
                                    const ClosureFilter& filter)
{
    std::vector<ClosureRow> rows;
    if (!schemeDb || !schemeDb.isOpen()) return rows;
    ClsrNames holders(agencyDb, "SELECT Indv_Name AS Clsr_Name FROM INDIVIDUAL WHERE Indv_Sno = ?");
    // A branch without a short name goes by its full one: a form addressed
    // to the post office never leaves the office blank.
    ClsrNames branches(commonDb,
                       "SELECT Brnc_NameD AS Clsr_Name, Brnc_Name AS Clsr_Fallback FROM BranchMaster WHERE Brnc_Sno = ?",
                       true);
    for (std::size_t i = 0; i < kClosureSchemeCount; ++i) {
        if (!filter.schemes[i]) continue;
        const auto scheme = static_cast<ClosureScheme>(i);
        const ClsrSource s = clsrSourceOf(scheme);
        // Column names come from the table above, never from input; the
        // dates, agency, type and holder are bound.
        std::string sql = std::string("SELECT ") + s.id + " AS Clsr_Id, " + s.holder + " AS Clsr_Holder, " + s.acntNo +
                          " AS Clsr_AcNo, " + s.start + " AS Clsr_Start, " + s.depo + " AS Clsr_Depo, " + s.closedOn +
                          " AS Clsr_Closed, " + s.paid + " AS Clsr_Paid, Brnc_Sno AS Clsr_Branch FROM " + s.table +
                          " WHERE Agnt_Sno = ? AND " + s.closedOn + " >= ? AND " + s.closedOn + " < ?";
        // The Upto day is taken whole, whatever time a closing carries.
        std::vector<dao::Variant> args{filter.agency, filter.from.dateOnly(), filter.upto.dateOnly().addDays(1)};
        // Values are bound by position, so args must grow in the order of the question marks:
        // agency, from, the day after upto, then type and holder. For 1 to 31 March the tests are
        // >= 1 March and < 1 April, so a closing at 17:30 on the 31st is in.
        if (!s.condition.empty()) {
            sql += std::string(" AND ") + s.condition;
            if (s.type) args.emplace_back(s.type);
        }
        // A subscriber of 1 or less means everyone: serial 1 is a placeholder, not a person.
        if (filter.subscriber > 1) {
            sql += std::string(" AND ") + s.holder + " = ?";
            args.emplace_back(filter.subscriber);
        }
        sql += std::string(" ORDER BY ") + s.closedOn + ", " + s.id;
        dao::Recordset rs = schemeDb.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
        for (; !rs.eof(); rs.moveNext()) {
            ClosureRow r;
            r.scheme = scheme;
            r.id = clsrLong(rs.value("Clsr_Id"));
            r.name = holders(clsrLong(rs.value("Clsr_Holder")));
            r.acntNo = clsrText(rs.value("Clsr_AcNo"));
            r.start = clsrDate(rs.value("Clsr_Start"));
            r.depo = clsrMoney(rs.value("Clsr_Depo"));
            r.closed = clsrDate(rs.value("Clsr_Closed"));
            r.paid = clsrMoney(rs.value("Clsr_Paid"));
            r.po = branches(clsrLong(rs.value("Clsr_Branch")));
            rows.push_back(std::move(r));
        }
        rs.close();
    }
    return rows;
}

SB7AValues SB7AValuesOf(const ClosureRow& row, const std::string& agencyName)
{
    SB7AValues v;
    v.date = clsrDmy(row.closed);
    v.acNo = row.acntNo;
    v.poName = row.po + "(" + ClosureSchemeLabel(row.scheme) + ")";
    // Amounts as on every other form: rupees grouped the Indian way, paise.
    auto amount = [](dao::Currency c) { return data::modLibMisc::FormatIndian(dao::Variant(c), "##,##,##,##0.00"); };
    v.depoAmt = amount(row.depo);
    // What was paid beyond the deposit: 12,500 paid on 10,000 gives 2,500.00, and a closing that
    // paid less gives a negative amount.
    v.intAmt = amount(row.paid - row.depo);
    v.overIntRate = "0";
    v.overIntAmt = amount(dao::Currency());
    v.nameMsg = agencyName;
    return v;
}

std::string SB7ATitle(const ClosureRow& row)
{
    return row.name + "(" + ClosureSchemeLabel(row.scheme) + ")-" + row.acntNo;
}

// Empty when the database is not open, the agent has no row or the name is blank.
std::string ClosureAgencyName(dao::Database& commonDb, std::int32_t agntSno)
{
    if (!commonDb || !commonDb.isOpen()) return {};
    dao::Recordset rs = commonDb.openRecordset("SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = ?",
                                               dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {agntSno});
    std::string name = rs.eof() ? std::string() : clsrText(rs.value("Agnt_Name"));
    rs.close();
    return name;
}

}  // namespace kd::letters
