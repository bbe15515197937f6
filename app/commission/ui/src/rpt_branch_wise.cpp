/*
 * Adds up branch commission figures into one line per branch and period, or per year and branch in
 * a yearly run, and describes the bill printed from them. startRun first has setHeadings give each
 * ticked scheme a money column, then sums mtblSource in memory, writes the lines to a work table
 * and hands that to the report. The tokens set up in describe are evaluated later, while printing,
 * and read the headings and column numbers that setHeadings left in the object.
 */
#include <commission/rpt_branch_wise.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>

#include <map>
#include <tuple>

namespace kd::commission {

namespace {

constexpr const char* kBwAmountFormat = "##,##,##,##0.00";
constexpr const char* kBwTotalFormat = "##,##,##,##0";

// Nine money columns are enough for the widest bill: seven schemes, their total and the
// commission. The insert in startRun lists the same fields.
dao::TableDesc linesTable()
{
    using dao::Fld;
    using dao::Text;
    using T = dao::DataType;
    std::vector<dao::FieldDesc> fields{Fld("Seq", T::Long),        Text("Outer_Key", 20), Text("Inner_Key", 20),
                                       Fld("Brnc_Sno", T::Long),   Text("Brnc_Name", 60), Text("Line_Label", 40)};
    for (int i = 1; i <= 9; ++i) fields.push_back(Fld("Col" + std::to_string(i), T::Currency));
    return {"", std::move(fields), {dao::Idx("Seq", "Seq", false, false)}, ""};
}

std::vector<dao::QueryColumn> bwMoneyColumns()
{
    std::vector<dao::QueryColumn> out;
    for (int i = 1; i <= 9; ++i)
        out.push_back({.name = "Col" + std::to_string(i), .kind = dao::ColumnKind::Money});
    return out;
}

// Both queries give the same column names, so the tokens and groups fit either one. Ordering by
// Seq keeps the lines in the order startRun numbered them.
dao::QueryDesc linesRows(const std::string& table)
{
    dao::QueryDesc q;
    if (table.empty()) {
        // Before the first run: the shape alone, for the designer.
        q.sql = "SELECT 0 AS Seq, '' AS Outer_Key, '' AS Inner_Key, 0 AS Brnc_Sno, '' AS Brnc_Name, '' AS Line_Label";
        for (int i = 1; i <= 9; ++i) q.sql += ", 0 AS Col" + std::to_string(i);
        q.sql += " WHERE 0 = 1";
    } else {
        q.sql = "SELECT * FROM " + dao::bracketName(table);
        q.defaultOrder = "Seq";
    }
    q.columns = bwMoneyColumns();
    return q;
}

// The cast is unchecked and holds because these tokens are only part of this class's own
// description.
clsPrBrncWiseComm& bwReport(quillon::clsRptDescribed& r) { return static_cast<clsPrBrncWiseComm&>(r); }

dao::Currency bwMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }

std::string bwText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

}  // namespace

clsPrBrncWiseComm::clsPrBrncWiseComm() : clsSchemeRpt(describe(), gdbPos)
{
    // The lines are the agency's already: the work table has no agency column.
    setAgencyColumn("");
}

// Columns are numbered without gaps, after column 0 for the line label. With KVP and RD ticked,
// KVP gets 1, RD 2, the total 3 and the commission 4; with KVP alone there is no total and the
// commission gets 2.
void clsPrBrncWiseComm::setHeadings()
{
    aColHead_.fill(" ");
    aColHead_[0] = bRptType == 2 ? "Quarter" : bRptType == 1 ? "Month" : "Branch";
    // Zero means that a column is not on the bill. Without this reset a second run with other
    // schemes would keep numbers from the first.
    nColKVP_ = nColNSC_ = nColRD_ = nColMIS_ = nColFD_ = nColPPF_ = nColSCSS_ = nColTotal_ = nColComm_ = 0;
    int p = 0;
    const std::tuple<bool, const char*, int*> schemes[] = {
        {bchkKVP, "KVP  ", &nColKVP_}, {bchkNSC, "NSC  ", &nColNSC_}, {bchkRD, "RD  ", &nColRD_},
        {bchkMIS, "MIS  ", &nColMIS_}, {bchkFD, "FD  ", &nColFD_},    {bchkPPF, "PPF  ", &nColPPF_},
        {bchkSCSS, "SCSS  ", &nColSCSS_}};
    for (const auto& [ticked, head, column] : schemes) {
        if (!ticked) continue;
        aColHead_[static_cast<std::size_t>(++p)] = head;
        *column = p;
    }
    if (p > 1) {
        aColHead_[static_cast<std::size_t>(++p)] = "Total Coll  ";
        nColTotal_ = p;
    }
    aColHead_[static_cast<std::size_t>(++p)] = bIsIncv ? "Incentive" : "Commission";
    nColComm_ = p;
}

void clsPrBrncWiseComm::startRun()
{
    setHeadings();
    const bool yearly = bRptType == 3;
    // One report line per branch and period (yearly: per year and branch),
    // in the order of the form's lines.
    struct Line {
        std::int32_t seq = 0;
        std::string outer, inner, label;
        std::int32_t brnc = 0;
        std::array<dao::Currency, 10> col{};
    };
    // The map only finds the line a figure belongs to. Its order is that of text, where "10/2010"
    // comes before "4/2010", so the printing order is kept separately in seq, by first appearance.
    std::map<std::pair<std::string, std::string>, Line> lines;
    std::map<std::int32_t, std::string> names;
    std::int32_t seq = 0;
    const BranchPeriod mode = bRptType == 2 ? BranchPeriod::Quarterly : yearly ? BranchPeriod::Yearly
                                                                               : BranchPeriod::Monthly;
    for (const BranchCommLine& l : mtblSource) {
        auto name = names.find(l.brncSno);
        if (name == names.end())
            name = names.emplace(l.brncSno, data::GetName::GetBranchName(static_cast<std::int16_t>(l.brncSno))).first;
        const std::string period = std::to_string(l.period) + "/" + std::to_string(l.year);
        const std::string branch = std::to_string(l.brncSno);
        const std::string outer = yearly ? std::to_string(l.year) : branch;
        const std::string inner = yearly ? branch : period;
        // A new entry is filled in once, from the first source line with its key; later ones only
        // add their amounts.
        auto [it, fresh] = lines.try_emplace({outer, inner});
        Line& line = it->second;
        if (fresh) {
            line.seq = ++seq;
            line.outer = outer;
            line.inner = inner;
            line.brnc = l.brncSno;
            if (yearly) {
                line.label = name->second;
            } else {
                // "2010 - Jan-Mar" and "Apr-2010": the year first in quarters.
                const std::string p = branchPeriodLabel(mode, l);
                // The quarter's label is cut at its slash because the year already stands in
                // front.
                line.label = mode == BranchPeriod::Quarterly ? std::to_string(l.year) + " - " + p.substr(0, p.find('/'))
                                                             : p;
            }
        }
        const int column = l.scheme == data::Scheme::KVP    ? nColKVP_
                           : l.scheme == data::Scheme::NSC  ? nColNSC_
                           : l.scheme == data::Scheme::PPF  ? nColPPF_
                           : l.scheme == data::Scheme::RD   ? nColRD_
                           : l.scheme == data::Scheme::FD   ? nColFD_
                           : l.scheme == data::Scheme::MIS  ? nColMIS_
                           : l.scheme == data::Scheme::SCSS ? nColSCSS_
                                                            : 0;
        // A scheme without a column has 0 here and would otherwise be added to the label's place.
        // The total and the commission below take all source lines, so the columns add up only if
        // mtblSource holds just the ticked schemes.
        if (column > 0) line.col[static_cast<std::size_t>(column)] += l.depoAmt;
        if (nColTotal_ > 0) line.col[static_cast<std::size_t>(nColTotal_)] += l.depoAmt;
        line.col[static_cast<std::size_t>(nColComm_)] += bIsIncv ? l.incentive : l.commission;
    }
    // seq runs from 1 without gaps, so each place gets exactly one line. The pointers stay good
    // because nothing is added to the map from here on.
    std::vector<const Line*> ordered(lines.size());
    for (const auto& [key, line] : lines) ordered[static_cast<std::size_t>(line.seq - 1)] = &line;

    const std::string& table = runWorkTable(linesTable());
    dao::Database db = Database();
    std::string insert = "INSERT INTO " + dao::bracketName(table) +
                         " (Seq, Outer_Key, Inner_Key, Brnc_Sno, Brnc_Name, Line_Label";
    for (int i = 1; i <= 9; ++i) insert += ", Col" + std::to_string(i);
    insert += ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // One transaction for all lines: if an insert fails, none of them stay in the table.
    dao::inTransaction(db.workspace(), {db}, [&] {
        for (const Line* l : ordered) {
            // Six values and then the nine amounts, in the order of the field list above, to match
            // the fifteen placeholders.
            std::vector<dao::Variant> p{l->seq, l->outer, l->inner, l->brnc, names[l->brnc], l->label};
            for (std::size_t i = 1; i <= 9; ++i) p.emplace_back(l->col[i]);
            db.execute(insert, dao::opt::FailOnError, p);
        }
    });
    SetRows(linesRows(table));
}

// Group 11 is the outer one, so a change of period within a branch starts no page.
void clsPrBrncWiseComm::BeforeGroup(std::int16_t nGrpID)
{
    // Each branch (each year, yearly) after the first starts a page.
    if (nGrpID == 11) pages_.beginLetter(*this);
    clsSchemeRpt::BeforeGroup(nGrpID);
}

// Runs in the constructor's initialiser list, before the report's members exist, so it cannot read
// them. Whatever depends on a run is therefore a callback that gets the report when it is printed.
quillon::RptDescription clsPrBrncWiseComm::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptBranchWiseComm;
    d.captions = {"Branch Wise Commission", "", ""};
    d.rows = linesRows("");
    d.groups = {{.id = 11, .column = "Outer_Key"}, {.id = 22, .column = "Inner_Key"}};
    d.tokens = {
        rptCallback("RPTNAME",
                    [](clsRptDescribed& r) -> dao::Variant {
                        return std::string(bwReport(r).bIsIncv ? " Incentive Bill" : " Commission Bill");
                    }),
        rptCallback("RPTDATE",
                    [](clsRptDescribed&) -> dao::Variant { return "Date : " + dao::Date::today().toDmy(); }),
        // The branch of the group being printed: the row is its own.
        rptCallback("SUBJECT",
                    [](clsRptDescribed& r) -> dao::Variant {
                        const clsPrBrncWiseComm& c = bwReport(r);
                        std::string s = " Bill For Claiming ";
                        s += c.bIsIncv ? "Extra Commission As Incentive" : "Commission ";
                        if (c.bRptType != 3) s += "Under " + bwText(r.Value("Brnc_Name"));
                        return s + " For Collection " + c.dFrom.toDmy() + " To " + c.dUpto.toDmy();
                    }),
        rptCallback("DATEHEAD", [](clsRptDescribed& r) -> dao::Variant { return bwReport(r).columnHeads()[0]; }),
        rptTextColumn("DATEVAL", "Line_Label"),
    };
    for (int i = 1; i <= 9; ++i) {
        const std::string n = std::to_string(i);
        const std::string column = "Col" + n;
        // The number is captured by value, because the loop is long over when the callback runs.
        d.tokens.push_back(rptCallback("COLHEAD" + n, [i](clsRptDescribed& r) -> dao::Variant {
            return bwReport(r).columnHeads()[static_cast<std::size_t>(i)];
        }));
        // Up to the commission column a line without an amount says so.
        d.tokens.push_back(rptCallback("COLVAL" + n, [i, column](clsRptDescribed& r) -> dao::Variant {
            // With the commission in column 4, columns 5 to 9 print nothing, while a zero in
            // columns 1 to 4 prints NIL.
            if (i > bwReport(r).commissionColumn()) return std::string();
            const dao::Currency v = bwMoney(r.Value(column));
            if (v == dao::Currency()) return std::string("NIL");
            return data::modLibMisc::FormatIndian(dao::Variant(v), kBwAmountFormat);
        }));
        // The group's own lines, summed as walked; to the rupee, grouped as the lines above.
        d.tokens.push_back(rptGroupTotal("BRNCTOT" + n, 11, column));
        d.tokens.push_back(rptCallback("TOTCOL" + n, [n](clsRptDescribed& r) -> dao::Variant {
            // Halves go to the even rupee: 1234.50 becomes 1234 and 1235.50 becomes 1236. The sum
            // is rounded, not the single lines, and a total that is not above zero after rounding
            // prints as a blank.
            const dao::Currency t = bwMoney(r.Token("BRNCTOT" + n)).roundedBankers(0);
            if (!(t > dao::Currency())) return std::string(" ");
            return data::modLibMisc::FormatIndian(dao::Variant(t), kBwTotalFormat);
        }));
    }
    return d;
}

}  // namespace kd::commission
