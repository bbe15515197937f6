/*
 * Builds the commission register of one scheme in a work table and prints it grouped by holder,
 * family or branch. startRun calls build, which copies the chosen deposits in, reads them back in
 * order, and writes each one's period. A detailed register prices every deposit there; the others
 * sum deposits into lines of a second table and price the sums. The options must be set before the
 * run, since they steer the queries, the pricing and the headings alike. The tokens then only read
 * the finished table.
 */
#include <commission/rpt_comm_register.h>

#include <commission/comm_register.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>
#include <kd/data/tabledesc.h>
#include <ui/rpttokens.h>
#include <widgets/busycursor.h>
#include <widgets/messages.h>

#include <dao/text.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace kd::commission {

namespace {

// Ties the group totals to the group: commRegisterGroup and rptGroupTotal must use the same
// number.
constexpr std::int16_t kRegisterGroup = 1;

// Unchecked cast, valid because these callbacks are put only into the description that
// clsPrCommission gives its own base.
clsPrCommission& regOf(quillon::clsRptDescribed& r) {
    return static_cast<clsPrCommission&>(r);
}

std::string money(const dao::Variant& v) {
    return data::modLibMisc::FormatIndian(dao::Variant(data::curOf(v)), ui::kRptAmountPattern);
}

// One layout serves both the deposits and the summed lines, so commRegSumLines can copy a
// deposit's row and change only the amounts. The deposits arrive without period, commission,
// incentive or tax; those columns are filled by later steps.
data::TableDesc registerTable() {
    using dao::Fld;
    using T = dao::DataType;
    return {"",
            {Fld("Agnt_Sno", T::Long), Fld("Brnc_Sno", T::Long), Fld("Schm_Idno", T::Long),
             Fld("Fmly_Sno", T::Long), dao::Text("Fmly_Name", 50), dao::Text("Indv_Name", 50),
             Fld("Indv_Sno", T::Long), Fld("NK_Type", T::Byte), dao::Text("Acnt_Id1", 20),
             dao::Text("Acnt_Id2", 20), Fld("Depo_Date", T::Date), Fld("Depo_Yr", T::Integer),
             Fld("Depo_Mnth", T::Byte), Fld("Depo_Qtr", T::Byte), Fld("Tran_Amt", T::Currency),
             Fld("Comm_Amt", T::Currency), Fld("Incv_Amt", T::Currency), Fld("TDS_Amt", T::Currency)},
            {},
            ""};
}

// One scheme's deposits: the columns Brnc_Sno ... Tran_Amt of the work
// table from `from`, with the holder column, the date and the agency.
struct RegisterSource {
    // The order must match the column list of the INSERT in commRegFillDeposits. The agency column
    // must stay first, because that function cuts the text at its first comma to build the agency
    // condition.
    std::string columns;  // Agnt_Sno, Brnc_Sno, Schm_Idno, NK_Type, Acnt_Id1, Acnt_Id2, Depo_Date, Tran_Amt
    std::string from;
    // The column joined to INDIVIDUAL; it is named differently in the various source tables.
    std::string holder;
    // A condition the scheme adds to pick out its deposits, joined on with AND.
    std::string own;  // "" for none
    std::string dated;
    std::string branch;
    std::string nkType;  // "" when the scheme has no certificate kinds
};

// Gives the pieces of SQL for one scheme, or nothing for a scheme without a register, which build
// turns into an error. The aliases s and a in the pieces must agree with those in `from`.
std::optional<RegisterSource> registerSource(std::uint8_t scheme) {
    // The null test matters: a plain "= 0" is not true for null, so rows where the flag was never
    // filled in would drop out.
    constexpr const char* deposit = "s.Tran_Type = 1 AND (s.IsDisHonoured IS NULL OR s.IsDisHonoured = 0)";
    switch (scheme) {
        case data::Scheme::NSC:
            // The registration number goes in as the first account number and a constant '0' as
            // the second. This is the only source with an nkType, so only here can the choice of
            // certificate kind narrow the rows.
            return RegisterSource{
                "s.Agnt_Sno, s.Brnc_Sno, s.Trans_Sno, s.NK_Type, s.NK_RegNo, '0', s.NK_Date, s.NK_Amount",
                "NscKvpTransaction AS s",
                "s.Indv_Sno",
                "",
                "s.NK_Date",
                "s.Brnc_Sno",
                "s.NK_Type"};
        case data::Scheme::RD:
            // Date and amount come from the transaction, while agency, branch and holder come from
            // the account it belongs to. The constant 0 fills NK_Type, so all these deposits share
            // one kind.
            return RegisterSource{
                "a.Agnt_Sno, a.Brnc_Sno, a.RD_IdNo, 0, a.Acnt_No, a.Card_No, s.Tran_Date, s.Tran_Amt",
                "RD_Tran AS s INNER JOIN RD_Main AS a ON a.RD_IdNo = s.RD_Idno",
                "a.Indv_Sno",
                deposit,
                "s.Tran_Date",
                "a.Brnc_Sno",
                ""};
        case data::Scheme::PPF:
            return RegisterSource{
                "a.Agnt_Sno, a.Brnc_Sno, a.PPF_Idno, 0, a.Acnt_No, a.Ldgr_FoNo, s.Tran_Date, s.Tran_Amt",
                "PPF_Tran AS s INNER JOIN PPF_Main AS a ON a.PPF_Idno = s.PPF_Idno",
                "a.Indv_Idno",
                deposit,
                "s.Tran_Date",
                "a.Brnc_Sno",
                ""};
        case data::Scheme::FD:
        case data::Scheme::MIS:
        case data::Scheme::SCSS: {
            // An account is its own deposit, made on the day it was passed.
            const data::SchemeInfo& a = data::scheme(scheme);
            // As a std::string it makes the whole chain below join strings; two bare literals or
            // char pointers could not be added.
            const std::string s = "s.";
            return RegisterSource{s + "Agnt_Sno, " + s + a.columns.branch + ", " + s + a.idColumn + ", 0, " + s +
                                      a.acntNoColumn + ", '0', " + s + a.columns.passDate + ", " + s + a.columns.amount,
                                  std::string(a.mainTable) + " AS s",
                                  s + a.columns.subscriber,
                                  "",
                                  s + a.columns.passDate,
                                  s + a.columns.branch,
                                  ""};
        }
        default:
            return std::nullopt;
    }
}

// The key a line's group goes by: holders and families by their numbers,
// so that two of one name stay apart.
std::string groupColumns(std::uint8_t order) {
    // The name comes first so that groups print alphabetically, and the number after it separates
    // equal names. Any other order has no group.
    switch (order) {
        case 2:
            return "Indv_Name, Indv_Sno";
        case 3:
            return "Fmly_Name, Fmly_Sno";
        case 4:
            return "Brnc_Sno";
        default:
            return "";
    }
}

// Used both to read the deposits back and to print the table, so the two agree. The group's
// columns lead, which keeps each group in one unbroken run, and rowid at the end settles ties in
// order of entry.
std::string rowOrder(const clsPrCommission& r) {
    const std::string group = groupColumns(r.bytOrder);
    const std::string lead = group.empty() ? "" : group + ", ";
    // A summed line is placed by its period first. For family order this gives "Fmly_Name,
    // Fmly_Sno, Depo_Yr, Depo_Mnth, ...".
    if (!r.detailed()) return lead + "Depo_Yr, Depo_Mnth, Depo_Qtr, NK_Type, Depo_Date, rowid";
    // Within a branch a detailed register goes by holder and account before date, unlike the other
    // orders.
    if (r.bytOrder == 4) return "Brnc_Sno, Indv_Name, Acnt_Id1, Depo_Date, rowid";
    return lead + "Depo_Date, Acnt_Id1, NK_Type, rowid";
}

std::string schemePart(const clsPrCommission& r) {
    if (r.iScheme == data::Scheme::NSC)
        return "  " + (r.nCerName > 0 ? data::GetName::GetSchemeDesc(r.nCerName) : "NSC / KVP");
    return data::GetName::GetSchemeDesc(r.iScheme);
}

// True when an NSC register mixes certificate kinds. The first identity column then shows the kind
// and the registration number moves to the second, so the ACNTID1 and ACNTID2 tokens must both ask
// this.
bool certNameColumn(const clsPrCommission& r) {
    return r.iScheme == data::Scheme::NSC && r.nCerName <= 0;
}

// A deposit of the work table, read back to be priced.
struct CommRegDeposit {
    // The deposit's row in the work table; the period and the prices are written back by it.
    std::int64_t rowid;
    std::int16_t nkType;
    dao::Date date;
    dao::Currency amount;
    // The number of the holder, family or branch, or nothing when the register has no groups.
    std::vector<dao::Variant> key;
};

// The scheme's deposits for the chosen holder, family, branch, dates and kind
// go into the work table with their holder's names.
void commRegFillDeposits(dao::Database& db, const clsPrCommission& r, const RegisterSource& src,
                         const std::string& deposits) {
    // Every deposit has its holder; family order lists the holders of a stored family only.
    std::string sql =
        "INSERT INTO " + dao::bracketName(deposits) +
        " (Agnt_Sno, Brnc_Sno, Schm_Idno, NK_Type, Acnt_Id1, Acnt_Id2, Depo_Date, Tran_Amt, "
        "Fmly_Sno, Fmly_Name, Indv_Name, Indv_Sno) SELECT " +
        src.columns + ", i.Fmly_SNo, f.Fmly_Name, i.Indv_NmPst, i.Indv_Sno FROM (" + src.from +
        " INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = " + src.holder + ") " +
        (r.bytOrder == 3 ? "INNER" : "LEFT") +
        " JOIN FAMILY AS f ON f.Fmly_Sno = i.Fmly_SNo WHERE i.Indv_Sno <> 0";
    std::vector<dao::Variant> args;
    // Adds a condition and its value together. The placeholders are matched by position, so text
    // and args must grow in step; a "?" added to sql any other way would shift every later value.
    auto when = [&](bool set, const std::string& condition, dao::Variant value) {
        if (!set) return;
        sql += " AND " + condition;
        args.push_back(std::move(value));
    };
    if (!src.own.empty()) sql += " AND " + src.own;
    // Without a date a deposit has no rate and no period, even when every date is asked for.
    sql += " AND " + src.dated + " IS NOT NULL";
    when(r.nIndv > 0, "i.Indv_Sno = ?", static_cast<std::int32_t>(r.nIndv));
    when(r.nFmly > 0, "i.Fmly_SNo = ?", static_cast<std::int32_t>(r.nFmly));
    when(r.nBranch > 0, src.branch + " = ?", static_cast<std::int32_t>(r.nBranch));
    // DateValue strips the time from the stored date. Without it a deposit stamped 3 pm on the
    // last day would be later than the bound and be left out.
    when(!r.dDateStart.isZero(), "DateValue(" + src.dated + ") >= ?", r.dDateStart.dateOnly());
    when(!r.dDateUpto.isZero(), "DateValue(" + src.dated + ") <= ?", r.dDateUpto.dateOnly());
    // A scheme without certificate kinds skips this, since there is no column to compare.
    when(r.nCerName > 0 && !src.nkType.empty(), src.nkType + " = ?", static_cast<std::int32_t>(r.nCerName));
    // The agency's column is the text before the first comma of columns, for example "s.Agnt_Sno"
    // or "a.Agnt_Sno". In group mode this keeps out the deposits of other agencies.
    when(gbGroupMode, src.columns.substr(0, src.columns.find(',')) + " = ?",
         static_cast<std::int32_t>(gnAgntSno));
    db.execute(sql, dao::opt::FailOnError, args);
}

// The deposits back in the register's order, each with its group's key.
std::vector<CommRegDeposit> commRegReadDeposits(dao::Database& db, const clsPrCommission& r,
                                                const std::string& deposits) {
    std::vector<CommRegDeposit> all;
    // The group's columns are added to the SELECT only when there are any, and the key below is
    // read only for those same orders.
    const std::string group = groupColumns(r.bytOrder);
    dao::Recordset rs =
        db.openRecordset("SELECT rowid AS RowNo, NK_Type, Depo_Date, Tran_Amt" +
                             (group.empty() ? std::string() : ", " + group) + " FROM " +
                             dao::bracketName(deposits) + " ORDER BY " + rowOrder(r),
                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        CommRegDeposit d{rs.value("RowNo").toLong(),
                         static_cast<std::int16_t>(data::longOf(rs.value("NK_Type"))),
                         rs.value("Depo_Date").toDate(),
                         data::curOf(rs.value("Tran_Amt")),
                         {}};
        // Only the number goes into the key. Two holders of one name have different numbers and so
        // never share a line.
        if (r.bytOrder == 2) d.key = {rs.value("Indv_Sno")};
        if (r.bytOrder == 3) d.key = {rs.value("Fmly_Sno")};
        if (r.bytOrder == 4) d.key = {rs.value("Brnc_Sno")};
        all.push_back(std::move(d));
    }
    rs.close();
    return all;
}

// Each deposit's year, month and quarter; a detailed register prices each on its own date.
void commRegPriceDeposits(dao::Database& db, const clsPrCommission& r, const std::vector<CommRegDeposit>& all,
                          const std::string& table, const TdsYears& years) {
    // Prepared once and one write a deposit: a big agency's register has
    // near a million of them.
    dao::Statement period =
        db.prepare("UPDATE " + table + " SET Depo_Yr = ?, Depo_Mnth = ?, Depo_Qtr = ? WHERE rowid = ?");
    // The placeholders are filled by position: the three period parts, the three amounts, then the
    // row. Any change to the SET list has to be made in the run call below as well.
    dao::Statement priced = db.prepare("UPDATE " + table +
                                       " SET Depo_Yr = ?, Depo_Mnth = ?, Depo_Qtr = ?, Comm_Amt = ?, "
                                       "Incv_Amt = ?, TDS_Amt = ? WHERE rowid = ?");
    for (const CommRegDeposit& d : all) {
        const int month = d.date.month();
        const dao::Variant row = static_cast<std::int32_t>(d.rowid);
        // A summed register needs only the period here. Its amounts are worked out later on the
        // sums, so pricing single deposits would be wasted work.
        if (!r.detailed()) {
            period.run({d.date.year(), month, calendarQuarter(month), row});
            continue;
        }
        const RegisterAmounts a = registerAmounts(r.iScheme, d.nkType, d.date, d.amount, years);
        priced.run({d.date.year(), month, calendarQuarter(month), a.commission, a.incentive, a.tds, row});
    }
}

// A period's deposits priced once on their sum; where a rate changes
// within the period the deposits on each side make a line of their own.
void commRegSumLines(dao::Database& db, const clsPrCommission& r, const std::vector<CommRegDeposit>& all,
                     const std::string& table, const std::string& lines, const TdsYears& years) {
    // One sum to be priced. The first deposit's date stands for them all, which is sound only
    // because every deposit in a line has the same registerRateKey.
    struct Line {
        std::int64_t firstRow;
        dao::Date firstDate;
        std::int16_t nkType;
        dao::Currency sum;
    };
    using Key = std::tuple<std::string, int, int, int, std::string>;
    // The map finds a line quickly but sorts by key text, so order keeps the sequence in which the
    // deposits first opened each line.
    std::map<Key, Line> summed;
    std::vector<Key> order;
    for (const CommRegDeposit& d : all) {
        const int month = d.date.month();
        // Deposits of one month or quarter share a number; a yearly register uses 0 for all,
        // leaving the year in the key to part them. A deposit of May 2023 has year 2023 and period
        // 5 in a monthly register, 0 in a yearly one.
        const int period = r.bRptType == regkind::Monthly     ? month
                           : r.bRptType == regkind::Quarterly ? calendarQuarter(month)
                                                              : 0;
        std::string groupKey;
        // The bar closes each part, so parts of different lengths cannot run together into the
        // same key.
        for (const dao::Variant& v : d.key) groupKey += data::textOf(v) + "|";
        auto key = std::make_tuple(groupKey, d.date.year(), period, static_cast<int>(d.nkType),
                                   registerRateKey(r.iScheme, d.nkType, d.date, years));
        // A new line starts with a zero sum, and the deposit that opened it is added below like
        // the rest, so it counts once. Deposits of 1,000 and 500 under one key give a single line
        // of 1,500.
        auto [it, fresh] = summed.try_emplace(key, Line{d.rowid, d.date, d.nkType, {}});
        if (fresh) order.push_back(key);
        it->second.sum += d.amount;
    }
    // A year prints as one line: its parts at each rate are priced apart and added.
    struct Printed {
        std::int64_t firstRow;
        dao::Currency sum;
        RegisterAmounts amounts;
    };
    std::map<Key, Printed> printed;
    std::vector<Key> printOrder;
    for (const Key& key : order) {
        const Line& l = summed.at(key);
        // Priced on the sum, so any rounding in registerAmounts happens once a line and not once a
        // deposit. The result can differ a little from the total of a detailed register.
        const RegisterAmounts a = registerAmounts(r.iScheme, l.nkType, l.firstDate, l.sum, years);
        Key shown = key;
        // Dropping the rate part makes the lines of one year fall together. With 10,000 before a
        // change of rate and 5,000 after it, the two are priced apart and print as one line of
        // 15,000 with both commissions added. Monthly and quarterly registers keep the part and
        // print two lines.
        if (r.bRptType == regkind::Yearly) std::get<4>(shown).clear();
        // The certificate kind is still in the key, so even a yearly register keeps a line for
        // each kind. The first part met supplies the row that is copied below.
        auto [it, fresh] = printed.try_emplace(shown, Printed{l.firstRow, {}, {}});
        if (fresh) printOrder.push_back(shown);
        it->second.sum += l.sum;
        it->second.amounts.commission += a.commission;
        it->second.amounts.incentive += a.incentive;
        it->second.amounts.tds += a.tds;
    }
    const std::string out = dao::bracketName(lines);
    // Each line is a copy of its first deposit's row with the four amounts replaced. The copied
    // Depo_Yr, Depo_Mnth and Depo_Qtr were written by commRegPriceDeposits, which must therefore
    // have run before.
    for (const auto& key : printOrder) {
        const Printed& l = printed.at(key);
        const RegisterAmounts& a = l.amounts;
        // The line takes its first deposit's holder, family and branch (the group's own).
        db.execute(
            "INSERT INTO " + out +
                " (Agnt_Sno, Brnc_Sno, Schm_Idno, Fmly_Sno, Fmly_Name, Indv_Name, Indv_Sno, NK_Type, "
                "Acnt_Id1, Acnt_Id2, Depo_Date, Depo_Yr, Depo_Mnth, Depo_Qtr, Tran_Amt, Comm_Amt, "
                "Incv_Amt, TDS_Amt) SELECT Agnt_Sno, Brnc_Sno, Schm_Idno, Fmly_Sno, Fmly_Name, "
                "Indv_Name, "
                "Indv_Sno, NK_Type, Acnt_Id1, Acnt_Id2, Depo_Date, Depo_Yr, Depo_Mnth, Depo_Qtr, ?, ?, "
                "?, "
                "? FROM " +
                table + " WHERE rowid = ?",
            dao::opt::FailOnError,
            {l.sum, a.commission, a.incentive, a.tds, static_cast<std::int32_t>(l.firstRow)});
    }
}

}  // namespace

clsPrCommission::clsPrCommission() : clsSchemeRpt(describe(), gdbPos) {
    // The work table holds this agency's rows alone.
    setAgencyColumn("");
}

// The branch table is opened at the first name asked for and kept for later ones, since a
// branch-ordered register asks once for every group heading.
std::string clsPrCommission::branchName(std::int32_t brncSno) {
    // Read only: a branch the master lacks prints no name and none is added.
    if (!branches_ || !branches_.isOpen())
        branches_ = gdbCommon.openRecordset("BranchMaster", dao::RecordsetType::Table);
    return data::modNSC_Get::GetBrncName(branches_, static_cast<std::int16_t>(brncSno));
}

// Makes the table afresh for each run. Quiet is switched off first, because a failed earlier run
// may have left it on, and a register that is truly empty should not pass in silence.
void clsPrCommission::startRun() {
    setQuietWhenEmpty(false);
    rows_.clear();
    try {
        build();
    } catch (const std::exception& e) {
        // Said as it is: a register that could not be made is not an empty one.
        rows_.clear();
        // Points the report at no work table, so that it cannot walk rows left from an earlier run
        // or half made in this one.
        SetRows(ui::workTableRows("", "", "RD_Main"));
        // The failure is told by the message below; quiet keeps an empty result from being
        // reported on top of it.
        setQuietWhenEmpty(true);
        widgets::MsgBox(std::string("The commission register could not be made.\n") + e.what(),
                        widgets::msgbox::Critical | widgets::msgbox::OKOnly, "VELTRA");
    }
}

void clsPrCommission::build() {
    // Checked before any work table is made, so an unsupported scheme leaves nothing behind.
    const std::optional<RegisterSource> src = registerSource(iScheme);
    if (!src)
        throw std::runtime_error("No commission register is kept for scheme " + std::to_string(iScheme) +
                                 ".");
    // Seconds for a big agency before the preview opens.
    widgets::BusyCursor busy;
    dao::Database& db = Database();
    const std::string deposits = runWorkTable(registerTable());
    // A detailed register prints the deposits themselves, so both names mean one table. Otherwise
    // the sums need a second table, or they would be mixed with the deposits they came from.
    const std::string lines = detailed() ? deposits : runWorkTable(registerTable());
    // The tax the post office will deduct: none in a year whose income, received and due, stays under the threshold.
    const TdsYears years = TdsYears::owed(db, dDateStart, dDateUpto);
    // The steps depend on each other: rows must be in before they are read, and periods written
    // before lines copy them. One transaction around them also spares a commit for each of the
    // many updates.
    dao::inTransaction(db.workspace(), [&] {
        // Each rate row read once for the run, not three times a deposit.
        const data::rules::RateRowsHeld rates;
        commRegFillDeposits(db, *this, *src, deposits);
        const std::vector<CommRegDeposit> all = commRegReadDeposits(db, *this, deposits);
        const std::string table = dao::bracketName(deposits);
        commRegPriceDeposits(db, *this, all, table, years);
        if (!detailed()) commRegSumLines(db, *this, all, table, lines, years);
    });
    // Set only once the transaction has gone through, so rows_ never names a table whose filling
    // failed.
    rows_ = lines;
    SetRows(ui::workTableRows(rows_, rowOrder(*this), "RD_Main"));
}

namespace {

using quillon::clsRptDescribed;
using quillon::rptCallback;

// One group per individual, family or branch, as the register is ordered.
quillon::RptDescGroup commRegisterGroup() {
    quillon::RptDescGroup group;
    group.id = kRegisterGroup;
    group.anyOther = true;
    // Uses the numbers that rowOrder sorts by, so a change of key marks a real change of group.
    // Without a group order the key is the same empty text on every row and the whole register is
    // one group.
    group.key = [](clsRptDescribed& r) -> dao::Variant {
        switch (regOf(r).bytOrder) {
            case 2:
                return data::textOf(r.Value("Indv_Sno"));
            case 3:
                return data::textOf(r.Value("Fmly_Sno"));
            case 4:
                return data::textOf(r.Value("Brnc_Sno"));
            default:
                return std::string();
        }
    };
    return group;
}

// The heading: the report's name, its period and the group's name.
void addCommRegisterHeadTokens(std::vector<quillon::RptDescToken>& t) {
    t.push_back(rptCallback("RPTNAME", [](clsRptDescribed& r) -> dao::Variant {
        const clsPrCommission& me = regOf(r);
        static const std::map<int, const char*> kinds = {
            {0, " Detailed"}, {1, " Monthly"}, {3, " Quarterly"}};
        const auto kind = kinds.find(me.bRptType);
        // Any type other than 0, 1 or 3 is called yearly. An NSC register of all kinds, monthly
        // and with incentive, reads "NSC / KVP Monthly Commission And Incentive Report", with
        // spaces around it.
        return schemePart(me) + (kind == kinds.end() ? " Yearly" : kind->second) + " Commission" +
               (me.bIncv ? " And Incentive" : "") + " Report  ";
    }));
    t.push_back(rptCallback("DATERANGE", [](clsRptDescribed& r) -> dao::Variant {
        const clsPrCommission& me = regOf(r);
        return registerDateRange(me.bRptType, me.dDateStart, me.dDateUpto);
    }));
    t.push_back(rptCallback("INCENTIVE", [](clsRptDescribed& r) -> dao::Variant {
        // The heading goes blank under the same flag that blanks the incentive amounts, so no
        // empty column is left with a title.
        return std::string(regOf(r).bIncv ? "Incentive" : "");
    }));
    t.push_back(rptCallback("GRPNAME", [](clsRptDescribed& r) -> dao::Variant {
        clsPrCommission& me = regOf(r);
        // Reads the current row, whose name columns are the same throughout a group. The branch is
        // the exception: the work table holds only its number, and branchName looks up the rest.
        switch (me.bytOrder) {
            case 2:
                return dao::trim(data::textOf(r.Value("Indv_Name")));
            case 3:
                return "Family : " + dao::trim(data::textOf(r.Value("Fmly_Name")));
            case 4:
                return "Branch : " + me.branchName(data::longOf(r.Value("Brnc_Sno")));
            default:
                return std::string();
        }
    }));
}

// The columns naming the deposit: who, when and which account or certificate.
void addCommRegisterIdTokens(std::vector<quillon::RptDescToken>& t) {
    // The holder's name has a column only where it tells something: a summed line covers many
    // deposits, and in holder order the name already stands in the group heading. Caption and
    // value share this test so that they appear together.
    auto detailedNotIndv = [](clsRptDescribed& r) {
        const clsPrCommission& me = regOf(r);
        return me.detailed() && me.bytOrder != 2;
    };
    t.push_back(rptCallback("INDVNAME", [detailedNotIndv](clsRptDescribed& r) -> dao::Variant {
        return detailedNotIndv(r) ? dao::trim(data::textOf(r.Value("Indv_Name"))) : std::string();
    }));
    t.push_back(rptCallback("INDVNAMECAPTION", [detailedNotIndv](clsRptDescribed& r) -> dao::Variant {
        return std::string(detailedNotIndv(r) ? "Individual" : "");
    }));
    t.push_back(rptCallback("DATENAME", [](clsRptDescribed& r) -> dao::Variant {
        switch (regOf(r).bRptType) {
            case regkind::Detailed:
                return std::string("Depo. Date");
            case regkind::Monthly:
                return std::string("Depo. Month");
            case regkind::Quarterly:
                return std::string("Depo. Quarter");
            default:
                return std::string("Depo. Year");
        }
    }));
    t.push_back(rptCallback("DEPODATE", [](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant date = r.Value("Depo_Date");
        // The date and the stored period parts are all passed, and the report type decides which
        // are used. A row without a date passes a zero date.
        return registerPeriodText(regOf(r).bRptType, date.isDate() ? date.toDate() : dao::Date(),
                                  static_cast<int>(data::longOf(r.Value("Depo_Yr"))),
                                  static_cast<int>(data::longOf(r.Value("Depo_Mnth"))),
                                  static_cast<int>(data::longOf(r.Value("Depo_Qtr"))));
    }));
    t.push_back(rptCallback("ACNTID1NAME", [](clsRptDescribed& r) -> dao::Variant {
        const clsPrCommission& me = regOf(r);
        // Tested before detailed(), because a summed register also has a line for each certificate
        // kind and must name it. With a kind chosen the column holds the registration number, and
        // only in a detailed register.
        if (certNameColumn(me)) return std::string("Cert. Type");
        if (!me.detailed()) return std::string();
        return std::string(me.iScheme == data::Scheme::NSC ? "Reg. No" : "Acnt No");
    }));
    t.push_back(rptCallback("ACNTID1", [](clsRptDescribed& r) -> dao::Variant {
        const clsPrCommission& me = regOf(r);
        if (certNameColumn(me))
            return data::GetName::GetSchemeDesc(static_cast<std::int16_t>(data::longOf(r.Value("NK_Type"))));
        return me.detailed() ? dao::trim(data::textOf(r.Value("Acnt_Id1"))) : std::string();
    }));
    t.push_back(rptCallback("ACNTID2NAME", [](clsRptDescribed& r) -> dao::Variant {
        const clsPrCommission& me = regOf(r);
        // A summed line stands for many accounts, so it has no second number and no caption for
        // one.
        if (!me.detailed()) return std::string();
        switch (me.iScheme) {
            case data::Scheme::NSC:
                // With a certificate kind chosen the registration number already stands in the
                // first column, so this one stays blank.
                return std::string(me.nCerName > 0 ? "" : "Reg. No");
            case data::Scheme::RD:
                return std::string("Card No");
            case data::Scheme::PPF:
                return std::string("Ledger No");
            default:
                return std::string();
        }
    }));
    t.push_back(rptCallback("ACNTID2", [](clsRptDescribed& r) -> dao::Variant {
        const clsPrCommission& me = regOf(r);
        if (!me.detailed()) return std::string();
        // Here the first number is shown in the second column, its own place being taken by the
        // certificate kind. The stored second number is only the filler '0' for this scheme.
        if (certNameColumn(me)) return dao::trim(data::textOf(r.Value("Acnt_Id1")));
        if (me.iScheme == data::Scheme::RD || me.iScheme == data::Scheme::PPF)
            return dao::trim(data::textOf(r.Value("Acnt_Id2")));
        return std::string();
    }));
}

// The amounts of each row and their totals.
void addCommRegisterAmountTokens(std::vector<quillon::RptDescToken>& t) {
    // Makes a token for one amount column. Those marked as incentive print blank, not zero, when
    // the register was asked for without it.
    auto amount = [](const char* token, const char* column, bool incentive) {
        return rptCallback(token, [column, incentive](clsRptDescribed& r) -> dao::Variant {
            if (incentive && !regOf(r).bIncv) return std::string();
            return money(r.Value(column));
        });
    };
    t.push_back(amount("DEPOAMT", "Tran_Amt", false));
    t.push_back(amount("COMMAMT", "Comm_Amt", false));
    t.push_back(amount("INCVAMT", "Incv_Amt", true));
    t.push_back(amount("TDSAMT", "TDS_Amt", false));
    // Totals of the rows walked: the group's own, and the report's.
    const std::pair<const char*, const char*> sums[] = {
        {"DEPO", "Tran_Amt"}, {"COMM", "Comm_Amt"}, {"INCV", "Incv_Amt"}, {"TDS", "TDS_Amt"}};
    for (const auto& [name, column] : sums) {
        // Two layers: hidden totals such as kdGrpDEPO and kdAllDEPO do the adding, and the tokens
        // TOTACNTDEPO and TOTRPTDEPO print them. The hidden ones keep plain amounts, so the
        // formatting never enters a sum.
        const std::string grp = std::string("kdGrp") + name, all = std::string("kdAll") + name;
        t.push_back(quillon::rptGroupTotal(grp, kRegisterGroup, column));
        t.push_back(quillon::rptRunningTotal(all, column));
        const bool incentive = std::string(name) == "INCV";
        for (const auto& [token, inner] :
             {std::pair{std::string("TOTACNT") + name, grp}, std::pair{std::string("TOTRPT") + name, all}})
            t.push_back(rptCallback(token, [inner, incentive](clsRptDescribed& r) -> dao::Variant {
                // Only the printing is held back; the incentive is still priced, stored and added
                // up.
                if (incentive && !regOf(r).bIncv) return std::string();
                return money(r.Token(inner));
            }));
    }
}

}  // namespace

// Called while the base is being constructed, before any option is set. The rows are therefore a
// placeholder that build replaces, and the tokens look up the options each time they print.
quillon::RptDescription clsPrCommission::describe() {
    quillon::RptDescription d;
    d.reportId = kRptCommissionDetails;
    d.captions = {"Commission Register", "", ""};
    d.rows = ui::workTableRows("", "", "RD_Main");
    d.groups = {commRegisterGroup()};
    addCommRegisterHeadTokens(d.tokens);
    addCommRegisterIdTokens(d.tokens);
    addCommRegisterAmountTokens(d.tokens);
    return d;
}

// Copies the options but does no work: nothing is read or priced until startRun. They can still be
// changed on the returned object up to that point.
std::shared_ptr<clsPrCommission> makeCommRegister(const PrCommissionOptions& o) {
    auto r = std::make_shared<clsPrCommission>();
    r->iScheme = o.iScheme;
    r->bIncv = o.bIncv;
    r->bRptType = o.bRptType;
    r->bytOrder = o.bytOrder;
    r->nFmly = o.nFmly;
    r->nIndv = o.nIndv;
    r->nBranch = o.nBranch;
    r->dDateStart = o.dDateStart;
    r->dDateUpto = o.dDateUpto;
    // No chosen kind becomes 0, which the tests for nCerName above zero take as every kind.
    r->nCerName = o.nCerName.value_or(0);
    return r;
}

}  // namespace kd::commission
