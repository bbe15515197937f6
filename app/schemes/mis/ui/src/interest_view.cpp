#include <mis/interest_view.h>

#include "views_common.h"

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <masters/view_zoom.h>
#include <ui/person_filters.h>

#include <QPushButton>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kd::schemes::mis {

namespace {

constexpr const char* kIvCaption = "MIS Interest Withdrawal View";

// One account's drawings, in the order they were made, each to the whole
// rupee (a half to the even rupee).
ui::BrowseDesc ivDrawingsDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = kIvCaption;
    d.database = &gdbPos;
    d.query.sql = "SELECT 0 AS Sr, Tran_Date, Tran_Amt, Tran_Idno FROM MIS_Tran WHERE MIS_Idno = :MisIvAccount";
    d.query.columns = {
        {"Sr", "Sr", K::Integer, "", 5},
        {"Tran_Date", "Date", K::Date, "", 11},
        {"Tran_Amt", "Amount", K::Money, kMisViewMoney, 14},
    };
    d.query.defaultOrder = "Tran_Date, Tran_Idno";
    d.keyColumn = "Tran_Idno";
    d.lineNumberColumn = "Sr";
    d.computed["Tran_Amt"] = [](dao::Recordset& rs) {
        return dao::Variant(data::curOf(rs.value("Tran_Amt")).roundedBankers(0));
    };
    // Once the drawing's form is over, the accounts again.
    d.zoomOverShowsList = true;
    d.zoomForm = [](const dao::Variant& key, ui::BrowseZoomOver over) {
        const std::int32_t tranId = data::longOf(key);
        if (tranId <= 0) return false;
        dao::Recordset r = gdbPos.openRecordset("SELECT MIS_Idno FROM MIS_Tran WHERE Tran_Idno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {tranId});
        const std::int32_t misId = r.eof() ? 0 : data::longOf(r.value("MIS_Idno"));
        r.close();
        if (misId <= 0) {
            // Taken back at another desk: the accounts again, read afresh.
            over();
            return true;
        }
        return masters::zoomIntoForm("frmMISIntTran", kIvCaption, [misId](const dao::Variant& tran) {
            return std::vector<dao::Variant>{dao::Variant(static_cast<std::int32_t>(tran.toLong())), dao::Variant(misId)};
        })(key, std::move(over));
    };
    return d;
}

}  // namespace

ui::BrowseDesc misInterestViewDesc()
{
    ui::BrowseDesc d;
    d.caption = kIvCaption;
    // Every account of every status.
    ui::AccountWindowDesc list;
    list.columns = misViewAccountColumns();
    misViewOverAccounts(d, std::move(list));
    d.query.defaultOrder = "Indv_NmPst, Acnt_No, MIS_IdNo";
    // A family lists its members' accounts; a subscriber chosen too lists
    // that member's alone, and nothing when not of the family.
    d.filters = ui::personFilters({.column = "Indv_Sno",
                                   .clients = "[" + gdbAgent.name() + "].INDIVIDUAL",
                                   .paramPrefix = "MisIv",
                                   .subscriberWithinFamily = true});
    d.refillOnLeave = true;
    d.detail = std::make_shared<const ui::BrowseDesc>(ivDrawingsDesc());
    d.detailKeyParam = "MisIvAccount";
    return d;
}

ui::BrowseWindow* newMISInterestView(QWidget* parent)
{
    ui::BrowseWindow* w = misViewWindow(misInterestViewDesc(), "frmVMISIntTran", "ssdbgAcInfo", "       &Zoom",
                                        "       C&lose", parent);
    w->detailGrid()->setObjectName("ssdbgTran");
    w->cmdBack()->setObjectName("cmdBack");
    w->cmdBack()->setText("       Back");
    return w;
}

}  // namespace kd::schemes::mis
