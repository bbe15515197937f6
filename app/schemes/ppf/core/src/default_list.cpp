/*
 * Finds the accounts that missed their yearly minimum deposit and writes them to a temporary
 * database file with one row per account and missed year. MakePPFDefaultList reads all accounts
 * and year rows through one joined query, has PPFDefaultYears pick the years in default, then
 * fills a PPF_DFLT table in the new file. PPFDefaultList owns that file by its path: moving hands
 * the path on, and destroying or overwriting the list deletes the file. PPFDefaultRun keeps a list
 * together with an open database on it, so it must close the database before it lets the list go.
 */
#include <ppf/default_list.h>

#include <ppf/ledger_rules.h>

#include <kd/data/db_helpers.h>
#include <sorvik/libremote.h>

#include <dao/rowmap.h>
#include <dao/tabledesc.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace kd::schemes::ppf {

namespace {

// Columns of one account's year row, holder and account as the list reads them.
constexpr const char* kDefaultListSql =
    "SELECT m.PPF_Idno AS PPF_Idno, m.Acnt_No AS Acnt_No, m.Ldgr_FoNo AS Ldgr_FoNo, m.Open_Date AS Open_Date, "
    "i.Fmly_Sno AS Fmly_Sno, i.Indv_Sno AS Indv_Sno, i.Indv_Name AS Indv_Name, i.Indv_Add1 AS Indv_Add1, "
    "i.Indv_Add2 AS Indv_Add2, i.Indv_Add3 AS Indv_Add3, i.Indv_Add4 AS Indv_Add4, "
    "f.FinYearB AS FinYearB, f.FinYearE AS FinYearE, f.Depo_Amt AS Depo_Amt, f.Is_ForzenCB AS Is_ForzenCB"
    " FROM (PPF_Main AS m INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Idno)"
    " INNER JOIN PPF_FinYr AS f ON f.PPF_Idno = m.PPF_Idno"
    " WHERE m.Acnt_Status = 1";


// One year row of an account; an empty amount counts as nothing paid.
const dao::RowMap<DefaultListYear>& dfltYearMap()
{
    using Y = DefaultListYear;
    static const dao::RowMap<Y> map = dao::RowMap<Y>()
                                          .add("FinYearB", &Y::finYearB)
                                          .add("FinYearE", &Y::finYearE)
                                          .add("Depo_Amt", &Y::depoAmt)
                                          .add("Is_ForzenCB", &Y::forced);
    return map;
}

// Reads the account and holder under the query's column names. PPFDefaultRow::rowMap holds several
// of the same fields under the list table's names (Acnt_No here is ACNO there, Open_Date is
// StartDate), so neither map can stand in for the other. The address lines are left out here and
// read separately.
const dao::RowMap<PPFDefaultRow>& dfltHolderMap()
{
    using R = PPFDefaultRow;
    static const dao::RowMap<R> map = dao::RowMap<R>()
                                          .add("PPF_Idno", &R::ppfId)
                                          .add("Acnt_No", &R::acntNo)
                                          .add("Ldgr_FoNo", &R::ledgerFolio)
                                          .add("Fmly_Sno", &R::fmlySno)
                                          .add("Indv_Sno", &R::indvSno)
                                          .add("Open_Date", &R::startDate)
                                          .add("Indv_Name", &R::name);
    return map;
}

}  // namespace

// Maps a row to the PPF_DFLT table, so its column names must match those in PPFDefaultTable. Built
// once, on the first call.
const dao::RowMap<PPFDefaultRow>& PPFDefaultRow::rowMap() {
    using R = PPFDefaultRow;
    static const auto map = [] {
        auto m = dao::RowMap<R>()
                     .add("PPF_Idno", &R::ppfId)
                     .add("ACNO", &R::acntNo)
                     .add("LEDGFOLIO", &R::ledgerFolio)
                     .add("FinYearB", &R::finYearB)
                     .add("Fmly_Sno", &R::fmlySno)
                     .add("Indv_Sno", &R::indvSno)
                     .add("StartDate", &R::startDate, {.whenNull = dao::NullWrite::AsNull})
                     .add("Indv_Name", &R::name, {.maxChars = 30});
        // Indv_Add1 to Indv_Add4 are elements of one array, so each gets its own read and write
        // function; k = 0 serves Indv_Add1. The lambdas capture k by value because they outlive
        // the loop.
        for (std::size_t k = 0; k < 4; ++k) {
            dao::RowMap<R>::Column c;
            c.name = "Indv_Add" + std::to_string(k + 1);
            c.read = [k](R& r, const dao::Variant& v) { r.address[k] = data::textOf(v); };
            // Cut to 40 characters, the width of the Indv_Add columns in PPFDefaultTable.
            c.value = [k](const R& r) -> std::optional<dao::Variant> { return dao::Variant(r.address[k].substr(0, 40)); };
            m.add(std::move(c));
        }
        return m;
    }();
    return map;
}

// Gives the starting years, from firstYear up to but not including endYear, in which the account
// is in default. A year counts when the ledger has not reached it, or when a row that isn't forced
// lies within it and holds less than the minimum. With rows for 2001 - 2002 holding 100 and 2002 -
// 2003 holding 300, asking for 2001 to 2004 gives 2002 (300 is under 500) and 2003 (2004 is past
// the last end, 2003).
std::vector<int> PPFDefaultYears(const std::vector<DefaultListYear>& years, int firstYear, int endYear)
{
    std::vector<int> out;
    // The ledger's last year counts forced rows too; only the reason must not be forced.
    int lastEnd = 0;
    bool anyFree = false;
    for (const DefaultListYear& y : years) {
        if (!y.finYearE.isZero()) lastEnd = std::max(lastEnd, y.finYearE.year());
        anyFree = anyFree || !y.forced;
    }
    // Also the way out for an account with no rows, as anyFree then stays false.
    if (!anyFree) return out;
    for (int y = firstYear; y < endYear; ++y) {
        // With no end date in any row lastEnd stays 0, and the account is not taken as behind on
        // that ground.
        bool inDefault = lastEnd > 0 && y + 1 > lastEnd;
        for (const DefaultListYear& row : years) {
            if (inDefault) break;
            if (row.forced || row.finYearE.isZero()) continue;
            // For y = 2002 only a row starting in 2002 or later and ending in 2003 or earlier is
            // weighed.
            if (row.finYearB.year() < y || row.finYearE.year() > y + 1) continue;
            // The year's minimum by the date the year ends: 100 up to 2001 - 2002, 500 from 2002 - 2003.
            inDefault = row.depoAmt < MinYearDeposit(FinYearEnd(row.finYearB));
        }
        if (inDefault) out.push_back(y);
    }
    return out;
}

namespace {

// The rows for the years firstYear to endYear - 1: accounts of status
// Normal that have a holder and year rows; in group mode only the agency's own.
std::vector<PPFDefaultRow> PPFDefaultRows(int firstYear, int endYear, const AgencyRules& agency, dao::Database& db)
{
    std::vector<PPFDefaultRow> out;
    // An empty or reversed range gives an empty list without touching the database.
    if (endYear <= firstYear) return out;
    std::string sql = kDefaultListSql;
    std::vector<dao::Variant> params;
    if (agency.groupMode) sql += " AND m.Agnt_Sno = ?", params.emplace_back(static_cast<std::int32_t>(agency.agntSno));
    // The grouping below compares a row only with the account before it, so an account's rows must
    // come together.
    sql += " ORDER BY m.PPF_Idno, f.FinYearB";

    // Accounts in id order, each with its year rows.
    std::vector<std::pair<PPFDefaultRow, std::vector<DefaultListYear>>> accounts;
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    for (; !r.eof(); r.moveNext()) {
        PPFDefaultRow head;
        dfltHolderMap().read(r, head);
        // The join repeats the holder on each year row; only the first row of an account starts a
        // new entry, the later ones just add their year.
        if (accounts.empty() || accounts.back().first.ppfId != head.ppfId) {
            // The query names the address lines as the list's table does.
            static const dao::RowMap<PPFDefaultRow> address =
                PPFDefaultRow::rowMap().only({"Indv_Add1", "Indv_Add2", "Indv_Add3", "Indv_Add4"});
            address.read(r, head);
            accounts.emplace_back(std::move(head), std::vector<DefaultListYear>{});
        }
        DefaultListYear year;
        dfltYearMap().read(r, year);
        accounts.back().second.push_back(year);
    }
    r.close();

    for (const auto& [head, years] : accounts) {
        for (int y : PPFDefaultYears(years, firstYear, endYear)) {
            // The holder is copied for each year, so an account in default for three years gives
            // three rows that differ only in finYearB.
            PPFDefaultRow row = head;
            row.finYearB = y;
            out.push_back(std::move(row));
        }
    }
    return out;
}

}  // namespace

// The layout of the list's table. The text widths of the name and address columns go with the cuts
// made in PPFDefaultRow::rowMap; change them together.
const data::TableDesc& PPFDefaultTable()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    static const data::TableDesc t{"PPF_DFLT",
                                   {Fld("PPF_Idno", DataType::Long), Text("ACNO", 50), Text("LEDGFOLIO", 50),
                                    Fld("FinYearB", DataType::Long), Fld("DefaultAmt", DataType::Currency),
                                    Fld("Fmly_Sno", DataType::Long), Fld("Indv_Sno", DataType::Long),
                                    Fld("StartDate", DataType::Date), Text("Indv_Name", 30), Text("Indv_Add1", 40),
                                    Text("Indv_Add2", 40), Text("Indv_Add3", 40), Text("Indv_Add4", 40)},
                                   {},
                                   " : PPF_DFLT"};
    return t;
}

PPFDefaultList::~PPFDefaultList() { removeFile(); }

// The source is left with an empty path, so its destructor deletes nothing and the file keeps a
// single owner.
PPFDefaultList::PPFDefaultList(PPFDefaultList&& other) noexcept : path_(std::exchange(other.path_, {})) {}

PPFDefaultList& PPFDefaultList::operator=(PPFDefaultList&& other) noexcept
{
    // Without this test, assigning a list to itself would delete its own file.
    if (this != &other) {
        removeFile();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

// Deletes the file if there is one and forgets the path, so a second call does nothing. A failed
// removal is reported in ec and ignored, because destructors and moves can't throw.
void PPFDefaultList::removeFile() noexcept
{
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    path_.clear();
}

// Returns the list with its file written and closed, ready for the caller to open. The file lives
// as long as the returned object or whatever it is moved into.
PPFDefaultList MakePPFDefaultList(int firstYear, int endYear, const AgencyRules& agency, dao::Database& db)
{
    // Read first: the scheme file is not held while the new file is written.
    const std::vector<PPFDefaultRow> rows = PPFDefaultRows(firstYear, endYear, agency, db);

    sorvik::LibRemote lib;
    // The list owns the path from here on, so an exception in any later step still removes the
    // file.
    PPFDefaultList list(lib.TmpFileName());
    std::error_code ec;
    // Clears whatever already stands at that path before createDatabase makes the new file there.
    std::filesystem::remove(list.path(), ec);
    // A workspace of its own: the caller's transaction never takes in the list's file.
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database out = ws.createDatabase(list.path());
    try {
        dao::createTable(out, PPFDefaultTable());
        dao::inTransaction(ws, {out}, [&] {
            dao::Recordset t = out.openRecordset("PPF_DFLT", dao::RecordsetType::Table);
            for (const PPFDefaultRow& row : rows) {
                t.addNew();
                PPFDefaultRow::rowMap().write(row, t);
                t.update();
            }
            t.close();
        });
    } catch (...) {
        // Closed before the exception leaves, so that the file is no longer open when the list
        // deletes it.
        out.close();
        throw;  // the list's destructor takes the half-made file away
    }
    out.close();
    return list;
}

// Replaces the previous list with a fresh one and opens it in a workspace of its own. If making
// the list throws, the run is left closed and empty, as the old one is already gone.
void PPFDefaultRun::rebuild(int firstYear, int endYear, dao::Database& scheme)
{
    close();
    list_ = MakePPFDefaultList(firstYear, endYear, currentAgencyRules(), scheme);
    ws_ = dao::Engine::instance().createWorkspace();
    db_ = ws_.openDatabase(list_.path());
}

// Lets go in order: database, workspace, then the list, whose assignment deletes the file.
// Dropping the list first would try to delete a file still open. Can be called when nothing is
// open.
void PPFDefaultRun::close()
{
    if (db_.isOpen()) db_.close();
    db_ = dao::Database();
    ws_ = dao::Workspace();
    list_ = PPFDefaultList();
}

}  // namespace kd::schemes::ppf
