#include <commission/tds_window.h>

#include <commission/tds_summary.h>

#include <kd/data/work_tables.h>

#include <memory>
#include <set>

namespace kd::commission {

namespace {

const char* const kAmount = "##,##,##,##0.00";

dao::QueryColumn money(const char* name, const char* caption)
{
    dao::QueryColumn c{name, caption, dao::ColumnKind::Money, kAmount};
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

}  // namespace

ui::BrowseDesc tdsWindowDesc(const std::string& table)
{
    ui::BrowseDesc d;
    d.caption = "Tax Deduction AT Source";
    d.database = &gdbPos;
    d.query.sql = "SELECT FinYearB, FinYearE, FinYearB AS Yr, TDS_Rate, Min_TDSAmt, Comm_Recv, "
                  "Incv_Recv, Income, TDS_DUD FROM " +
                  dao::bracketName(table);
    d.query.columns = {{"Yr", "Year", dao::ColumnKind::Text, "", 12, "FinYearB"},
                       {"TDS_Rate", "TDS Rate", dao::ColumnKind::Real, kAmount},
                       {"Min_TDSAmt", "Min TDS Amt.", dao::ColumnKind::Money, kAmount},
                       money("Comm_Recv", "Commission"),
                       money("Incv_Recv", "Incentive"),
                       money("Income", "Income"),
                       money("TDS_DUD", "TDS Amt.")};
    d.query.defaultOrder = "FinYearB, TDS_Rate";
    d.keyColumn = "FinYearB";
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
    auto table = std::make_shared<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, tdsSummaryDesc());
    RebuildTDSSmry(gdbPos, table->name());
    auto* w = new ui::BrowseWindow(tdsWindowDesc(table->name()), parent);
    w->setObjectName("frmTDS");
    // The rows go with the window.
    QObject::connect(w, &QObject::destroyed, [table]() mutable { table.reset(); });
    return w;
}

}  // namespace kd::commission
