#include <mis/maturity_view.h>

#include "views_common.h"

#include <kd/data/rules_codes.h>
#include <masters/view_zoom.h>

#include <string>

namespace kd::schemes::mis {

namespace {

constexpr const char* kMvCaption = "MIS Maturity View";

}  // namespace

ui::BrowseDesc misMaturityViewDesc()
{
    using K = dao::ColumnKind;
    namespace St = data::rules::AcntStatus;
    ui::BrowseDesc d;
    d.caption = kMvCaption;
    ui::AccountWindowDesc list;
    list.columns = misViewAccountColumns();
    list.columns.push_back({"a.AcMat_Date", {"AcMat_Date", "Maturity Date", K::Date, "", 11}});
    list.columns.push_back({"a.AcMat_Amt", {"AcMat_Amt", "Maturity Amt", K::Money, kMisViewMoney, 14}});
    list.condition = "a.Status IN (" + std::to_string(St::Matured) + ", " + std::to_string(St::Prematured) + ", " +
                     std::to_string(St::Expired) + ")";
    misViewOverAccounts(d, std::move(list));
    // The query asks for no order: by holder and number.
    d.query.defaultOrder = "Indv_NmPst, Acnt_No, MIS_IdNo";
    d.zoomForm = masters::zoomIntoForm("frmMISMat", kMvCaption);
    return d;
}

ui::BrowseWindow* newMISMaturityView(QWidget* parent)
{
    return misViewWindow(misMaturityViewDesc(), "frmVMISMat", "SSDBGMatInfo", "       &Zoom", "       &Close", parent);
}

}  // namespace kd::schemes::mis
