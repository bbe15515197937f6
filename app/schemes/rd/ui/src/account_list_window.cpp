/*
 * Builds the descriptions that RD windows put together: the window over the account table, list
 * columns, a posting and a block of term boxes. Each function returns a new value that the caller
 * can extend, and none keeps state between calls. The column makers store a function that turns a
 * cell's raw value into its text when the list needs it.
 */
#include "account_list_window.h"

#include <rd/account_list_window.h>
#include <rd/form_parts.h>
#include <rd/rd_posting_util.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <dao/format.h>

#include <utility>

namespace kd::schemes::rd {

ui::AccountWindowDesc rdAccountWindow(ui::AccountWindowDesc d)
{
    return ui::agencyAccounts(std::move(d), "RD_Main", "RD_IdNo", "Indv_Sno");
}

ui::AccountColumn rdStatusColumn()
{
    // A null or empty status counts as code 0 before its name is looked up, so toLong is not asked
    // of a value that holds nothing.
    ui::AccountColumn c{"a.Status", {"Status", "Status"}, false, [](const dao::Variant& v) {
                            return QString::fromStdString(data::rules::GetStatusName(
                                static_cast<std::int16_t>(v.isNull() || v.isEmpty() ? 0 : v.toLong())));
                        }};
    // A status typed in a pop-up filter is read by its name.
    for (std::int16_t s = data::rules::AcntStatus::NotPassed; s <= data::rules::AcntStatus::Extended; ++s)
        c.filterCodes.emplace_back(QString::fromStdString(data::rules::GetStatusName(s)), s);
    return c;
}

ui::AccountPosting rdPosting(std::string what, std::string undoWhat, void (*undo)(dao::Database&, std::int32_t))
{
    ui::AccountPosting p;
    p.what = std::move(what);
    p.undoWhat = std::move(undoWhat);
    // With a null undo, p.undo stays unset. Otherwise the lambda keeps the function pointer and
    // runs it on the shared kd::gdbPos.
    if (undo) p.undo = [undo](std::int32_t id) { undo(kd::gdbPos, id); };
    return p;
}

ui::AccountColumn rdDenoColumn()
{
    return {"a.Deno_Amt", {"Deno", "Denomination", dao::ColumnKind::Money}, false,
            rdListMoneyOf};
}

ui::AccountColumn rdExtnColumn()
{
    return {"a.Extn_Yrs", {"Extn", "Extn. Yrs."}, false, [](const dao::Variant& v) { return QString::number(posting::longOf(v)); }};
}

ui::AccountColumn rdDateColumn(std::string expr, std::string alias, std::string heading)
{
    return {std::move(expr), {std::move(alias), std::move(heading), dao::ColumnKind::Date}, false,
            [](const dao::Variant& v) {
                const dao::Date d = posting::dateOf(v);
                // The zero date means no date, so the cell is left blank.
                if (d.isZero()) return QString();
                return QString::fromStdString(d.toDmy());
            }};
}

// The record columns are fixed, but the caller names the boxes for the two dates and two amounts.
// The start date shown is Pass_Date.
ui::FormDesc rdTermSummary(const char* startDate, const char* matDate, const char* deno, const char* matAmt)
{
    using K = ui::EntryKind;
    return ui::FormDesc()
        .shown("Acnt_No", "Account No", "txtAcntNo")
        .shown("Card_No", "Card No", "txtCardNo")
        .shown("Pass_Date", "A/c Start Date", startDate, K::Date)
        .shown("Mat_Date", "Maturity Date", matDate, K::Date)
        .shown("Deno_Amt", "Denomination", deno, K::Money)
        .shown("Mat_Amt", "Maturity Value", matAmt, K::Money);
}

}  // namespace kd::schemes::rd
