/*
 * Builds the window that lists RD accounts of status Matured or Prematured with their maturity
 * date and amount. The shared holder-accounts helper supplies the join, the agency condition and
 * the filter panel, and the description then adds its columns, order, key and zoom before the
 * window is made from it. Zooming a row opens the closing window on that account.
 */
#include <rd/view_maturity.h>

#include <rd/closure_form.h>
#include <rd/views.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <string>

namespace kd::schemes::rd {

ui::BrowseDesc rdMaturityViewDesc()
{
    using K = dao::ColumnKind;
    namespace St = data::rules::AcntStatus;
    ui::BrowseDesc d;
    d.caption = "RD Maturity Detail";
    d.database = &gdbPos;
    // The helper selects Indv_Sno, Brnc_Sno and the other columns the panel filters on, so they
    // are not repeated here. RD_IdNo and Indv_Name have no grid column but must stay selected: the
    // row key and the sort order use them.
    rdHolderAccountsView(d,
                         "i.Indv_NmPst AS Indv_NmPst, m.Acnt_No AS Acnt_No, m.Card_No AS Card_No, "
                         "m.Pass_Date AS Pass_Date, m.Deno_Amt AS Deno_Amt, m.AcMat_Date AS AcMat_Date, "
                         "m.AcMat_Amt AS AcMat_Amt, m.RD_IdNo AS RD_IdNo, i.Indv_Name AS Indv_Name",
                         "m.Status IN (" + std::to_string(St::Matured) + ", " + std::to_string(St::Prematured) + ")");
    d.query.columns = {
        {.name = "Indv_NmPst", .caption = "Subscriber", .width = 30, .sortKey = "Indv_Name, Acnt_No, Card_No, Pass_Date"},
        {.name = "Acnt_No", .caption = "Account No", .width = 12},
        {.name = "Card_No", .caption = "Card  No", .width = 12},
        {.name = "Pass_Date", .caption = "A/c Start Date", .kind = K::Date, .width = 12},
        {.name = "Deno_Amt", .caption = "Denomination", .kind = K::Money, .width = 12},
        {.name = "AcMat_Date", .caption = "Maturity Date", .kind = K::Date, .width = 12},
        {.name = "AcMat_Amt", .caption = "Maturity Amount", .kind = K::Money, .width = 15, .total = true},
    };
    d.query.defaultOrder = "Indv_Name, Acnt_No, Card_No, Pass_Date";
    d.keyColumn = "RD_IdNo";
    // The maturity window on the account, to change or take back its closing.
    d.zoomForm = zoomIntoAccountWindow(&frmRDPrematurity::Processover);
    return d;
}

ui::BrowseWindow* newRDMaturityView(QWidget* parent)
{
    return newRdPanelWindow(rdMaturityViewDesc(), {.window = "frmViewRDMatDet", .grid = "SSDBGMatInfo"},
                            parent);
}

}  // namespace kd::schemes::rd
