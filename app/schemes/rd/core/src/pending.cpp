/*
 * Finds the running accounts with instalments unpaid on a given date and works out what each one
 * owes. The accounts are chosen first, as a list of ids in display order; the short rows are then
 * read for those ids and follow that order, while the printed rows add family, place, branch,
 * cheque and last way of paying and take their order from the grouping. Both kinds of row get
 * months, penalty and payable from the same function, so they agree for the same date and agency
 * rules. Text helpers for a reminder mail complete the set.
 */
#include <rd/pending.h>

#include <rd/rd_posting_util.h>
#include <rd/records.h>
#include <rd/rules_rd.h>

#include <kd/data/record_columns.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

#include <dao/query_where.h>
#include <dao/rowmap.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace kd::schemes::rd {

namespace {

// A printed row's columns: the account's, its holder's and family's (none
// for a holder without a family) and the names of its place and branch.
const dao::RowMap<RDPendingPrintRow>& pendRowMap()
{
    using R = RDPendingPrintRow;
    // Built once and shared by the short list, which narrows it with only(), and by the printed
    // rows. CityName, LocalityName and BranchName are aliases given in the SELECT of
    // RDPendingPrintRows, so a rename has to be made in both places.
    static const auto map = dao::RowMap<R>()
                                .add("RD_IdNo", &R::rdId)
                                .add("Agnt_Sno", &R::agntSno)
                                .add("Indv_Sno", &R::indvSno)
                                .add("Brnc_Sno", &R::brncSno)
                                .add("Acnt_No", &R::acntNo)
                                .add("Card_No", &R::cardNo)
                                .add("Deno_Amt", &R::deno)
                                .add("Deno_Cnt", &R::denoCnt)
                                .add("Regular_Bal", &R::deposited)
                                .add("FUP_Date", &R::fup)
                                .add("Indv_Name", &R::name)
                                .add("Indv_NmPst", &R::nmPst)
                                .add("Indv_Add1", &R::add1)
                                .add("Indv_Add2", &R::add2)
                                .add("Indv_Add3", &R::add3)
                                .add("Indv_Add4", &R::add4)
                                .add("Indv_PhnR", &R::phoneR)
                                .add("Fmly_Sno", &R::fmlySno)
                                .add("Indv_City", &R::city)
                                .add("City_Locat", &R::locality)
                                .add("Fmly_Name", &R::fmlyName)
                                .add("Fmly_NmPst", &R::fmlyNmPst)
                                .add("Fmly_Add1", &R::fmlyAdd1)
                                .add("Fmly_Add2", &R::fmlyAdd2)
                                .add("Fmly_Add3", &R::fmlyAdd3)
                                .add("Fmly_Add4", &R::fmlyAdd4)
                                .add("CityName", &R::cityName)
                                .add("LocalityName", &R::localityName)
                                .add("BranchName", &R::branchName);
    return map;
}

}  // namespace

// Months are counted by calendar month with both ends included: due 25 January, as on 3 March,
// gives 2 + 1 = 3. At 500 a month that is 1500 plus the penalty. The due date should not lie in a
// month after asOn, or the count falls to zero or below.
RDPendingDue RDPendingFigures(dao::Currency deno, dao::Date fup, dao::Date asOn, const RDAgencyRules& agency)
{
    RDPendingDue d;
    d.months = data::rules::MonthsBetween(fup, asOn) + 1;
    std::uint8_t late = 8;
    d.penalty = GetRDPenalty(deno, fup, asOn, late, agency.dueDateRule, agency.roundPenalty);
    d.payable = deno * d.months + d.penalty;
    return d;
}

namespace {

// The first day of the calendar month `back` months before the date's.
dao::Date pendMonthStart(dao::Date d, int back) { return dao::Date::serial(d.year(), d.month() - back, 1); }

}  // namespace

// The query grows clause by clause and p has to grow in step with it, since the values are matched
// to the question marks by position.
std::vector<std::int32_t> RDPendingAccountIds(const RDPendingFilter& f, dao::Database db)
{
    const dao::Date asOn = f.asOn.dateOnly();
    // The running accounts due by the date whose holder is on file and meets
    // the holder's codes; the due choice bounds the first unpaid due date
    // from below (months due count calendar months to the date, plus one).
    // The accounts lead (CROSS JOIN): walking the holders down their name
    // index for the order looks up every holder's accounts, five times slower.
    std::string sql =
        "SELECT m.RD_IdNo FROM RD_Main AS m CROSS JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno "
        "WHERE m.Status = 1 AND m.FUP_Date < ?";
    // The bound is the start of the next day, so a due date that carries a time still counts: as
    // on 10 March, one of 10 March 15:00 is listed.
    std::vector<dao::Variant> p{asOn.addDays(1)};
    // Every account listed owes a month at least; a due over a century old
    // is no date kept (a blank one reads as 1899).
    if (f.dues != RDPendingDues::All && f.months <= 0) return {};
    // Equal can match nothing this far back and returns no ids. UpTo is cut to 1200 months
    // instead: 5000 months asked for in June 2024 gives a lower bound of 1 July 1924, which still
    // leaves out the blank dates.
    const bool farBack = f.months > 1200;
    switch (f.dues) {
    // This choice ignores f.months and reaches back six months: as on 10 August, an account due
    // since 9 February is left out.
    case RDPendingDues::All: dao::andBound(sql, p, "m.FUP_Date >= ?", {data::rules::AddMonths(asOn, -6)}); break;
    case RDPendingDues::UpTo:
        // As on 20 March with months 3, the bound is 1 January, so the accounts found owe 3, 2 or
        // 1 months.
        dao::andBound(sql, p, "m.FUP_Date >= ?", {pendMonthStart(asOn, std::min(f.months, 1200) - 1)});
        break;
    case RDPendingDues::Equal:
        if (farBack) return {};
        // One calendar month of due dates: as on 20 March, months 3 takes 1 January up to but not
        // including 1 February. With months 1 the upper bound is the first of next month, and the
        // as-on bound already in the query ends the range sooner.
        dao::andBound(sql, p, "m.FUP_Date >= ? AND m.FUP_Date < ?",
                      {pendMonthStart(asOn, f.months - 1), pendMonthStart(asOn, f.months - 2)});
        break;
    }
    // A code of -1 leaves its clause out. Zero is searched for like any other code.
    if (f.family != -1) dao::andBound(sql, p, "i.Fmly_Sno = ?", {f.family});
    if (f.subscriber != -1) dao::andBound(sql, p, "i.Indv_Sno = ?", {f.subscriber});
    if (f.city != -1) dao::andBound(sql, p, "i.Indv_City = ?", {f.city});
    if (f.locality != -1) dao::andBound(sql, p, "i.City_Locat = ?", {f.locality});
    if (f.branch != -1) dao::andBound(sql, p, "m.Brnc_Sno = ?", {f.branch});
    // Outside group mode the accounts of all agents are listed together.
    if (f.agency.groupMode) dao::andBound(sql, p, "m.Agnt_Sno = ?", {static_cast<std::int32_t>(f.agency.agntSno)});
    // Texts compared byte by byte, equal ones in file order.
    sql += f.byAccount ? " ORDER BY IFNULL(m.Acnt_No, '') COLLATE BINARY, m.rowid"
                       : " ORDER BY IFNULL(i.Indv_NmPst, '') COLLATE BINARY, IFNULL(m.Acnt_No, '') COLLATE BINARY, m.rowid";

    std::vector<std::int32_t> out;
    for (const dao::Variant& id : data::firstColumn(db, sql, p)) out.push_back(static_cast<std::int32_t>(id.toLong()));
    return out;
}

// Reads the rows for ids chosen earlier. An IN list sets no order, so the rows are first gathered
// by id and then handed out in the order of ids. An id whose account or holder is no longer on
// file is dropped, so the result can be shorter than ids.
std::vector<RDPendingRow> RDPendingAccountsOf(const std::vector<std::int32_t>& ids, const RDPendingFilter& f,
                                              dao::Database db)
{
    if (ids.empty()) return {};
    std::vector<dao::Variant> p;
    const std::string sql =
        "SELECT m.RD_IdNo, m.Acnt_No, m.Card_No, m.Deno_Amt, m.Regular_Bal, m.FUP_Date, i.Indv_Name, i.Indv_NmPst "
        "FROM RD_Main AS m INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno WHERE m.RD_IdNo IN (" +
        dao::inMarks(ids, p) + ")";
    // The narrowed map has to name the same columns as the SELECT above; the other fields of the
    // row are not filled and must not be used here.
    static const dao::RowMap<RDPendingPrintRow> accounts = pendRowMap().only(
        {"RD_IdNo", "Acnt_No", "Card_No", "Deno_Amt", "Regular_Bal", "FUP_Date", "Indv_Name", "Indv_NmPst"});
    std::map<std::int32_t, RDPendingRow> byId;
    for (const RDPendingPrintRow& a : data::readRows(db, sql, p, accounts)) {
        RDPendingRow row;
        row.rdId = a.rdId;
        row.fup = a.fup.dateOnly();
        row.deno = a.deno;
        row.due = RDPendingFigures(row.deno, row.fup, f.asOn.dateOnly(), f.agency);
        row.name = a.name;
        row.holder = a.nmPst;
        row.acntNo = a.acntNo;
        row.cardNo = a.cardNo;
        row.deposited = a.deposited;
        byId.emplace(row.rdId, std::move(row));
    }
    std::vector<RDPendingRow> out;
    out.reserve(ids.size());
    // The row is copied, not moved, so an id given twice yields two full rows.
    for (std::int32_t id : ids)
        if (auto it = byId.find(id); it != byId.end()) out.push_back(it->second);
    return out;
}

// Both steps take the same filter, so the rows are figured for the date and agency rules the ids
// were chosen by.
std::vector<RDPendingRow> RDPendingAccounts(const RDPendingFilter& f, dao::Database db)
{
    return RDPendingAccountsOf(RDPendingAccountIds(f, db), f, db);
}

namespace {

// The row's open cheque and how its account last paid.
void pendChequeAndMode(dao::Database& db, RDPendingPrintRow& row)
{
    // An account keeps its one row whatever its cheques: only the open
    // cheque of the first unpaid instalment is shown, the lowest number first.
    for (const RDAdvanceCheque& c : RDAdvanceCheque::ofAccount(db, row.rdId, "Chq_No, Chq_Idno")) {
        // The due date has to equal the first unpaid one exactly, which is why the caller cuts the
        // time off row.fup beforehand. With 5 February unpaid and cheques 101 (5 January,
        // deposited), 102 and 103 (both 5 February, open), 102 is shown.
        if (row.fup.isZero() || c.deposited || c.returned || c.dueDate != row.fup) continue;
        row.hasCheque = true;
        row.chqBank = c.bank;
        row.chqNo = c.chqNo;
        row.chqReceived = c.received;
        row.chqDate = c.chequeDate;
        row.chqExhaust = c.exhaust;
        break;
    }
    static const dao::RowMap<RDTransaction> mode = RDTransaction::rowMap().only({"Depo_By"});
    // The transaction number settles which of several deposits on the same day is the last.
    const std::optional<RDTransaction> last = data::readFirstRow(
        db, "SELECT Depo_By FROM RD_Tran WHERE RD_Idno = ? ORDER BY Tran_Date DESC, Tran_Idno DESC", {row.rdId}, mode);
    // Any code other than 2 prints as (Q); an account without deposits leaves the field as it was.
    if (last) row.depoBy = last->depoBy == 2 ? "(C)" : "(Q)";
}

// A printed row with the account's number as the file sorts it (iAcnt_No),
// its holder, family, place and branch read with it.
struct PendNumbered {
    RDPendingPrintRow row;
    std::int64_t number = 0;

    static const dao::RowMap<PendNumbered>& rowMap()
    {
        using N = PendNumbered;
        // The printed columns are filled through the row member, so their list stays in pendRowMap
        // alone; iAcnt_No goes to number beside it.
        static const dao::RowMap<N> map = pendRowMap().inside(&N::row).add(
            {"iAcnt_No", [](N& n, const dao::Variant& v) { n.number = posting::longOf(v); }, {}});
        return map;
    }
};

// The rows in the grouping's order, then by account number.
std::vector<RDPendingPrintRow> pendSorted(std::vector<PendNumbered> rows, RDListGrouping grouping)
{
    // Parts a grouping does not use stay equal for all rows and so decide nothing. The code after
    // a name keeps two holders of the same name apart instead of mixing their accounts. The number
    // puts account 9 before 10, which text order would not; the text then settles equal numbers.
    auto key = [grouping](const PendNumbered& n) {
        const RDPendingPrintRow& r = n.row;
        std::string n1, n2;
        std::int32_t c1 = 0, c2 = 0;
        switch (grouping) {
        case RDListGrouping::Subscriber: n1 = r.nmPst, c1 = r.indvSno; break;
        case RDListGrouping::Family: c1 = r.fmlySno; break;
        case RDListGrouping::Locality: n1 = r.cityName, c1 = r.city, n2 = r.localityName, c2 = r.locality; break;
        case RDListGrouping::Branch: c1 = r.brncSno; break;
        case RDListGrouping::None: break;
        }
        return std::make_tuple(n1, c1, n2, c2, n.number, r.acntNo);
    };
    // Rows with equal keys stay in the order they were read; without a grouping no sorting is
    // done.
    if (grouping != RDListGrouping::None)
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const PendNumbered& a, const PendNumbered& b) { return key(a) < key(b); });
    std::vector<RDPendingPrintRow> sorted;
    sorted.reserve(rows.size());
    for (PendNumbered& n : rows) sorted.push_back(std::move(n.row));
    return sorted;
}

}  // namespace

// Unlike the short list, the outer joins keep an account whose holder is off file. Each row then
// needs its own reads for cheques and last deposit, so the cost grows with the number of accounts.
std::vector<RDPendingPrintRow> RDPendingPrintRows(const std::vector<std::int32_t>& ids, dao::Date asOn,
                                                  RDListGrouping grouping, const RDAgencyRules& agency,
                                                  dao::Database db)
{
    // A set, so an id given twice prints once; the order of ids is not carried over.
    const std::set<std::int32_t> wanted(ids.begin(), ids.end());
    if (wanted.empty()) return {};
    const dao::Date day = asOn.dateOnly();

    std::vector<dao::Variant> p;
    // The account with its holder's and family's columns (none for a holder
    // off file or a family numbered 0) and the names of its codes.
    const std::string sql =
        "SELECT m.RD_IdNo, m.Agnt_Sno, m.Indv_Sno, m.Brnc_Sno, m.Acnt_No, m.iAcnt_No, m.Card_No, m.Deno_Amt, "
        "m.Deno_Cnt, m.Regular_Bal, m.FUP_Date, i.Indv_Name, i.Indv_NmPst, i.Indv_Add1, i.Indv_Add2, i.Indv_Add3, "
        "i.Indv_Add4, i.Indv_PhnR, i.Fmly_Sno, i.Indv_City, i.City_Locat, f.Fmly_Name, f.Fmly_NmPst, f.Fmly_Add1, "
        "f.Fmly_Add2, f.Fmly_Add3, f.Fmly_Add4, gc.Help_Desc AS CityName, gl.Help_Desc AS LocalityName, "
        "b.Brnc_Name AS BranchName FROM RD_Main AS m LEFT JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Sno "
        "LEFT JOIN FAMILY AS f ON f.Fmly_Sno = i.Fmly_Sno AND i.Fmly_Sno <> 0 "
        "LEFT JOIN GENE_HELP AS gc ON gc.Help_Type = 11 AND gc.Help_Code = Nz(i.Indv_City, 0) "
        "LEFT JOIN GENE_HELP AS gl ON gl.Help_Type = 12 AND gl.Help_Code = Nz(i.City_Locat, 0) "
        "LEFT JOIN BranchMaster AS b ON b.Brnc_Sno = Nz(m.Brnc_Sno, 0) WHERE m.RD_IdNo IN (" +
        dao::inMarks(wanted, p) + ")";
    std::vector<PendNumbered> rows = data::readRows(db, sql, p, PendNumbered::rowMap());
    for (PendNumbered& n : rows) {
        // The time has to go first: both the figures and the cheque match below work on this date.
        n.row.fup = n.row.fup.dateOnly();
        n.row.due = RDPendingFigures(n.row.deno, n.row.fup, day, agency);
        pendChequeAndMode(db, n.row);
    }
    return pendSorted(std::move(rows), grouping);
}

// Rows of one group share a key, and pendSorted places them next to each other, so a change of key
// from one row to the next marks a new group. Without a grouping all rows share key 0.
std::int64_t RDPendingGroupKey(const RDPendingPrintRow& row, RDListGrouping grouping)
{
    switch (grouping) {
    case RDListGrouping::Subscriber: return row.indvSno;
    case RDListGrouping::Family: return row.fmlySno;
    // City and locality packed into one number: city 3, locality 7 gives 3 * 65536 + 7 = 196615.
    // Widening before the multiplication keeps large city codes from overflowing, and keys stay
    // distinct while locality lies within 0 to 65535.
    case RDListGrouping::Locality: return static_cast<std::int64_t>(row.city) * 65536 + row.locality;
    case RDListGrouping::Branch: return row.brncSno;
    case RDListGrouping::None: break;
    }
    return 0;
}

// Only a capital M or F is matched; a blank or any other text gets the neutral form.
std::string RDPendingSalutation(const std::string& sex)
{
    if (sex == "M") return "Sir";
    if (sex == "F") return "Madam";
    return "Sir/Madam";
}

// The number of lines is fixed: an empty address part leaves an empty line, and nothing follows
// the last one.
std::string RDPendingMailMessage(const std::string& salutation, const std::string& agencyName, const std::string& add1,
                                 const std::string& add2, const std::string& add3, const std::string& add4)
{
    const char* const nl = "\r\n";
    return std::string(" ") + nl + salutation + "," + nl + " " + nl +
           "This intimation letter is just to inform you about your RD Pending Installments." + nl + " " + nl +
           "From," + nl + agencyName + nl + add1 + nl + add2 + nl + add3 + nl + add4;
}

}  // namespace kd::schemes::rd
