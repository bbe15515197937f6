#include <rd/deposit.h>
#include <rd/dishonour.h>
#include <rd/dishonour_form.h>

#include "posting_outcome.h"

#include <widgets/messages.h>

namespace kd::schemes::rd {

namespace {

ui::ChequeDisHonourDesc rdDishonourDesc()
{
    ui::ChequeDisHonourDesc d;
    d.formName = "frmRDChequeDisHonour";
    d.title = "Entry of RD DisHonoured Cheques-Ascending Order By Subscriber Name";
    d.titlePrefix = "Entry of RD DisHonoured Cheques-";
    d.scheme = "RD";
    d.idColumn = "RD_Idno";
    d.idCaption = "RD_IdNo";
    d.mainTable = "RD_Main";
    d.tranTable = "RD_Tran";
    d.subscriberField = "RD_Main.Indv_Sno";
    // Tens of thousands of cheques at a large agency: read as they come into view.
    d.count = [](const ui::ChequeListQuery& q) { return RDChequeTranCount({q, currentRDAgencyRules()}); };
    d.page = [](const ui::ChequeListQuery& q, int first, int n) {
        return RDChequeTrans({q, currentRDAgencyRules()}, first, n);
    };
    d.post = [](const std::vector<ui::ChequeMark>& marks) {
        return postAndTell([&] { RDPostDisHonour(marks); }, "The dishonoured cheques could not be saved; nothing was stored.",
                           widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
    };
    return d;
}

}  // namespace

frmRDChequeDisHonour::frmRDChequeDisHonour(QWidget* parent) : ui::ChequeDisHonourWindow(rdDishonourDesc(), parent) {}

}  // namespace kd::schemes::rd
