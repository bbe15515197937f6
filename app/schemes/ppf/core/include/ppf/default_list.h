#pragma once
// The PPF default list: every active account that missed a financial year's
// minimum deposit, one row per account and year, with the holder's name and
// address. The default view and report read it as the table PPF_DFLT of a
// database file of its own and filter and sort it themselves.

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/tabledesc.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

// One financial-year row (PPF_FinYr) as the list judges it.
struct DefaultListYear {
    dao::Date finYearB;
    dao::Date finYearE;      // zero when unset
    dao::Currency depoAmt;   // an empty amount counts as 0
    bool forced = false;     // Is_ForzenCB
};

// The calendar years y, firstYear <= y < endYear, in which an account with
// these year rows is in default for the year y - y+1: its row for that year
// holds less than the minimum, or its ledger ends before that year does. A
// forced row is never the reason; an account whose rows are all forced, or
// that has none, is never in default.
std::vector<int> PPFDefaultYears(const std::vector<DefaultListYear>& years, int firstYear, int endYear);

// One row of PPF_DFLT.
struct PPFDefaultRow {
    std::int32_t ppfId = 0;
    std::string acntNo;       // ACNO
    std::string ledgerFolio;  // LEDGFOLIO
    std::int32_t finYearB = 0;  // the calendar year the year in default begins
    std::int32_t fmlySno = 0;
    std::int32_t indvSno = 0;
    dao::Date startDate;      // the account's opening date
    std::string name;
    std::array<std::string, 4> address;

    // The columns of the run's table PPF_DFLT (the address lines Indv_Add1 to Indv_Add4).
    static const dao::RowMap<PPFDefaultRow>& rowMap();
};

// The layout of PPF_DFLT: no index, DefaultAmt never filled.
const data::TableDesc& PPFDefaultTable();

// A default list in a new temporary database. The file goes when the list
// does: readers close what they opened on path() before that.
class PPFDefaultList {
public:
    PPFDefaultList() = default;
    explicit PPFDefaultList(std::string path) : path_(std::move(path)) {}
    ~PPFDefaultList();
    PPFDefaultList(PPFDefaultList&& other) noexcept;
    PPFDefaultList& operator=(PPFDefaultList&& other) noexcept;
    PPFDefaultList(const PPFDefaultList&) = delete;
    PPFDefaultList& operator=(const PPFDefaultList&) = delete;

    const std::string& path() const { return path_; }

private:
    void removeFile() noexcept;
    std::string path_;
};

// Builds the list for the years firstYear to endYear - 1 (an end year not
// above the first gives an empty table) from the scheme file `db`.
PPFDefaultList MakePPFDefaultList(int firstYear, int endYear, const AgencyRules& agency = currentAgencyRules(),
                                  dao::Database& db = kd::gdbPos);

// A default list open for reading in a workspace of its own (no transaction
// of the scheme file takes it in); it and its file go on close() or with it.
class PPFDefaultRun {
public:
    ~PPFDefaultRun() { close(); }
    void rebuild(int firstYear, int endYear, dao::Database& scheme = kd::gdbPos);
    void close();
    dao::Database& db() { return db_; }
    const std::string& path() const { return list_.path(); }  // "" while none is open

private:
    PPFDefaultList list_;
    dao::Workspace ws_;
    dao::Database db_;
};

}  // namespace kd::schemes::ppf
