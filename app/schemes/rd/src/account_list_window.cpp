/*
 * Lays out label and field pairs, locks display fields and formats dates for the RD windows, and
 * fills in the descriptor and status column that fit a general account window to RD accounts.
 */
#include "account_list_window.h"

#include <rd/account_list_window.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <dao/format.h>

#include <QGridLayout>
#include <QLabel>

#include <utility>

namespace kd::rd::listwin {

void gridCell(QGridLayout* g, int row, int col, const char* label, QWidget* w)
{
    // Each pair takes two grid columns: pair 1 has its label in column 2 and its field in column
    // 3.
    g->addWidget(new QLabel(label), row, col * 2);
    g->addWidget(w, row, col * 2 + 1);
}

void disableAll(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets) w->setEnabled(false);
}

QString shortDate(dao::Date d)
{
    return d.isZero() ? QString() : QString::fromStdString(dao::format(dao::Variant(d), "dd/mm/yy"));
}

}  // namespace kd::rd::listwin

namespace kd::rd {

ui::AccountWindowDesc rdAccountWindow(ui::AccountWindowDesc d)
{
    d.schemeFile = &kd::gdbPos;
    d.agencyFile = &kd::gdbAgent;
    d.table = "RD_Main";
    d.idColumn = "RD_IdNo";
    d.subscriberColumn = "Indv_Sno";
    // Asked at each call, so a change of agent or group mode is followed; no value means no agent
    // filter.
    d.agent = [] {
        return kd::gbGroupMode ? std::optional<std::int32_t>(static_cast<std::int32_t>(kd::gnAgntSno)) : std::nullopt;
    };
    return d;
}

ui::AccountColumn rdStatusColumn()
{
    // A Null or empty status is named as status 0.
    return {"a.Status", {"Status", "Status"}, false, [](const dao::Variant& v) {
                return QString::fromStdString(data::rules::GetStatusName(
                    static_cast<std::int16_t>(v.isNull() || v.isEmpty() ? 0 : v.toLong())));
            }};
}

}  // namespace kd::rd
