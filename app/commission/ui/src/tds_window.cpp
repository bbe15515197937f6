#include <commission/tds_window.h>

#include <commission/rpt_tds.h>
#include <commission/tds_summary.h>

#include <ui/rptlayout.h>
#include <ui/rptparams.h>

#include <kd/data/work_tables.h>
#include <widgets/messages.h>

#include <quillon/rpt_ids.h>

#include <exception>
#include <memory>
#include <set>

namespace kd::commission {

namespace {

dao::QueryColumn money(const char* name, const char* caption)
{
    // Wide enough for a lakh and its total.
    dao::QueryColumn c{name, caption, dao::ColumnKind::Money, kTdsAmountFormat, 14};
    c.total = true;
    return c;
}

// The years the summary holds, each once; undated receipts (year 0) offer none.
std::vector<int> yearsOf(const std::string& table)
{
    std::set<int> years;
    dao::Recordset rs = gdbPos.openRecordset("SELECT DISTINCT FinYearB FROM " + dao::bracketName(table) +
                                                 " WHERE FinYearB > 0",
                                             dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) years.insert(static_cast<int>(rs.value("FinYearB").toLong()));
    rs.close();
    return {years.begin(), years.end()};
}

ui::BrowseFilter yearBound(const std::string& caption, const std::vector<int>& years, bool from)
{
    ui::BrowseFilter f;
    f.kind = ui::BrowseFilter::Kind::Choice;
    f.caption = caption;
    f.choices.push_back({"", dao::Empty});
    f.choiceWhere.push_back("");
    for (int y : years) {
        f.choices.push_back({std::to_string(y) + " - " + std::to_string(y + 1), y});
        // The bound is a year of the table's own, never typed text.
        f.choiceWhere.push_back(from ? "FinYearB >= " + std::to_string(y) : "FinYearE <= " + std::to_string(y + 1));
    }
    return f;
}

// What one window prints with: its summary, the statement and the layout
// found or chosen (it holds for the window's later prints).
struct TdsPrinting {
    std::shared_ptr<data::WorkTable> table;
    // Goes before the table: its rows read the table.
    std::shared_ptr<clsPrTDS> report = std::make_shared<clsPrTDS>();
    ui::RptLayoutChoice layout{.report = kRptTDS, .keepFirst = true};
};

bool summaryEmpty(const std::string& table)
{
    dao::Recordset rs = gdbPos.openRecordset("SELECT 1 FROM " + dao::bracketName(table) + " LIMIT 1",
                                             dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly);
    const bool empty = rs.eof();
    rs.close();
    return empty;
}

std::shared_ptr<ui::RptEngine> engineOrSay()
{
    std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine)
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    return engine;
}

// The rows the list shows, in its order, to the preview; the window stays.
void printSummary(ui::BrowseWindow& w, TdsPrinting& p)
{
    if (summaryEmpty(p.table->name())) {
        widgets::MsgBox("No Entry Found", widgets::msgbox::OKOnly);
        return;
    }
    const std::shared_ptr<ui::RptEngine> engine = engineOrSay();
    if (!engine) return;
    quillon::clsRptID id;
    if (!p.layout.settle(*engine, id, &w)) return;
    p.report->GetTDSSmry(p.table->name(), w.model()->criteria(), w.model()->orderBy());
    quillon::clsRptPrintParams params;
    params.bPrintToScreen = true;
    try {
        engine->print(p.report, id, params);
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The TDS details could not be printed.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    }
    // Its rows read the summary: closed before the window may go.
    p.report->CloseRows();
}

void addPrinting(ui::BrowseDesc& d, const std::shared_ptr<TdsPrinting>& p)
{
    d.buttons.push_back({"&Print", "cmdPrint", [p](ui::BrowseWindow& w) { printSummary(w, *p); }});
    d.buttons.push_back({"&Define Rpt.", "cmdRptDef", [p](ui::BrowseWindow& w) {
                             if (const std::shared_ptr<ui::RptEngine> engine = engineOrSay())
                                 p->layout.define(*engine, &w);
                         }});
}

}  // namespace

ui::BrowseDesc tdsWindowDesc(const std::string& table)
{
    ui::BrowseDesc d;
    d.caption = "Tax Deduction at Source";
    d.database = &gdbPos;
    // The statement reads the same columns, so the list's condition and order hold for it.
    d.query.sql = "SELECT 0 AS Sr, r.* FROM (" + tdsSummaryRowsSql(table) + ") AS r";
    d.query.columns = {{"Sr", "Sr", dao::ColumnKind::Integer, "", 4},
                       {"Yr", "Year", dao::ColumnKind::Text, "", 12, "FinYearB"},
                       {"TDS_Rate", "TDS Rate", dao::ColumnKind::Real, kTdsAmountFormat},
                       {"Min_TDSAmt", "Min TDS Amt.", dao::ColumnKind::Money, kTdsAmountFormat, 14},
                       money("Comm_Recv", "Commission"),
                       money("Incv_Recv", "Incentive"),
                       money("Income", "Income"),
                       money("TDS_DUD", "TDS Amt.")};
    d.query.defaultOrder = "FinYearB, TDS_Rate";
    // Ascending / Descending by the marked columns, in column order.
    d.sortButtons = ui::BrowseDesc::SortButtons::Marked;
    d.keyColumn = "FinYearB";
    d.lineNumberColumn = "Sr";
    d.unsortable = {"Sr"};
    d.computed["Yr"] = [](dao::Recordset& row) -> dao::Variant {
        const long b = row.value("FinYearB").toLong();
        // Receipts without a date belong to no year.
        if (b == 0) return std::string("No date");
        return std::to_string(b) + " - " + std::to_string(row.value("FinYearE").toLong());
    };
    const std::vector<int> years = yearsOf(table);
    d.filters = {yearBound("From", years, true), yearBound("Upto", years, false)};
    return d;
}

ui::BrowseWindow* newTdsWindow(QWidget* parent)
{
    auto printing = std::make_shared<TdsPrinting>();
    printing->table = std::make_shared<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, tdsSummaryDesc());
    RebuildTDSSmry(gdbPos, printing->table->name());
    ui::BrowseDesc d = tdsWindowDesc(printing->table->name());
    addPrinting(d, printing);
    auto* w = new ui::BrowseWindow(std::move(d), parent);
    w->setObjectName("frmTDS");
    // The rows go with the window.
    QObject::connect(w, &QObject::destroyed, [printing]() mutable { printing.reset(); });
    return w;
}

}  // namespace kd::commission
