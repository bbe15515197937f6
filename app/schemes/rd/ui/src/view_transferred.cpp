#include <rd/views.h>

#include <rd/transfer_form.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <shell/forms.h>

#include <QLabel>

namespace kd::schemes::rd {

ui::BrowseDesc rdTransferredViewDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "RD Complete/Transfer/Premature View";
    d.database = &gdbPos;
    // One row per transfer of an account now transferred. Branch names are
    // looked up, never joined, so a serial the common file holds twice
    // cannot double a row; a serial it lacks is named as the branch look-up
    // names it, though the view itself writes nothing.
    d.query.sql =
        "SELECT INDIVIDUAL.Indv_NmPst, RD_Main.Acnt_No, RD_Main.Card_No, RD_Main.Pass_Date, RD_Main.Deno_Amt, " +
        data::GetName::BranchNameSql("Branch_Tran.Old_Brch", "ob") + " AS Old_Name, " +
        data::GetName::BranchNameSql("RD_Main.Brnc_Sno", "nb") +
        " AS New_Name, Branch_Tran.BrDT_Upto, RD_Main.RD_IdNo, RD_Main.Indv_Sno, RD_Main.Brnc_Sno, RD_Main.Agnt_Sno, "
        "INDIVIDUAL.Indv_City, INDIVIDUAL.City_Locat "
        "FROM (RD_Main INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = RD_Main.Indv_Sno) "
        "INNER JOIN Branch_Tran ON Branch_Tran.Schm_Idno = RD_Main.RD_IdNo AND Branch_Tran.Scheme = 5 "
        "WHERE RD_Main.Status = 2";
    d.query.columns = {
        {.name = "Indv_NmPst", .caption = "Subscriber", .kind = K::Text, .width = 24},
        {.name = "Acnt_No", .caption = "Account No", .kind = K::Text, .width = 10},
        {.name = "Card_No", .caption = "Card No", .kind = K::Text, .width = 8},
        {.name = "Pass_Date", .caption = "Start Date", .kind = K::Date, .width = 10},
        {.name = "Deno_Amt", .caption = "Denomination", .kind = K::Money, .width = 12},
        {.name = "Old_Name", .caption = "Old Branch", .kind = K::Text, .width = 16},
        {.name = "New_Name", .caption = "New Branch", .kind = K::Text, .width = 16},
        {.name = "BrDT_Upto", .caption = "Tr. Date", .kind = K::Date, .width = 10},
    };
    // An account moved twice keeps its transfers in the order they were made.
    d.query.defaultOrder = "RD_IdNo, BrDT_Upto";
    d.keyColumn = "RD_IdNo";
    keepToOpenAgency(d);
    addRdViewFilterPanel(d, {.bareSubscriberName = true, .accountFirst = true});
    d.zoomForm = zoomIntoAccountWindow(&frmRDBrncTransfer::ProcessOver);
    return d;
}

ui::BrowseWindow* newRDTransferredView(QWidget* parent)
{
    // Nothing here adds up.
    return newRdPanelWindow(rdTransferredViewDesc(),
                            {.window = "frmViewRDBrTrOut", .grid = "SSDBGAcStatus", .totalsShown = false},
                            parent);
}

}  // namespace kd::schemes::rd
