#include "account_list_window.h"

#include <kd/data/databases.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/format.h>

#include <QTableWidget>

#include <exception>

namespace kd::rd::listwin {

widgets::QDBCombo* subscriberFilter()
{
    auto* c = new widgets::QDBCombo;
    c->setObjectName("qdbSubscriber");
    c->CodeField = "Indv_Sno";
    c->NameField = "Indv_NmPst";
    c->setRecordSource(kd::gdbAgent.openRecordset(
        "SELECT Indv_Sno, Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno > 1 ORDER BY Indv_NmPst", dao::RecordsetType::Snapshot));
    return c;
}

std::int32_t chosenNo(const widgets::QDBCombo* combo)
{
    const dao::Variant v = combo->Value();
    return v.isNull() ? -1 : static_cast<std::int32_t>(v.toLong());
}

QTableWidget* accountGrid(const char* name, const QStringList& headers)
{
    auto* g = new QTableWidget(0, static_cast<int>(headers.size()));
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headers);
    g->setColumnHidden(static_cast<int>(headers.size()) - 1, true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

bool putRows(QTableWidget* grid, const std::vector<QStringList>& rows)
{
    grid->setRowCount(0);
    for (const QStringList& cells : rows) {
        const int i = grid->rowCount();
        grid->insertRow(i);
        for (int c = 0; c < cells.size(); ++c) grid->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    if (!rows.empty()) grid->setCurrentCell(0, 0);
    return !rows.empty();
}

std::map<std::int32_t, std::string> clientNames(const char* column)
{
    std::map<std::int32_t, std::string> names;
    dao::Recordset n = kd::gdbAgent.openRecordset(std::string("SELECT Indv_Sno, ") + column + " FROM INDIVIDUAL",
                                                  dao::RecordsetType::Snapshot);
    for (; !n.eof(); n.moveNext()) {
        const dao::Variant v = n.value(column);
        names[static_cast<std::int32_t>(n.value("Indv_Sno").toLong())] = v.isNull() ? std::string() : v.toString();
    }
    n.close();
    return names;
}

bool confirmQuit()
{
    namespace msgbox = widgets::msgbox;
    return widgets::MsgBox("Quit Y/N", msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2) == msgbox::Yes;
}

bool savedOrTold(const std::string& what, const std::function<void()>& work)
{
    namespace msgbox = widgets::msgbox;
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        widgets::MsgBox(what + " could not be saved; nothing was stored.\n" + e.what(), msgbox::OKOnly | msgbox::Critical,
                        widgets::kProgramTitle);
        return false;
    }
}

QString shortDate(dao::Date d)
{
    return d.isZero() ? QString() : QString::fromStdString(dao::format(dao::Variant(d), "dd/mm/yy"));
}

}  // namespace kd::rd::listwin
