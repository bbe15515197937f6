#include <rd/deposit.h>
#include <rd/dishonour.h>
#include <rd/dishonour_form.h>

#include "posting_outcome.h"

#include <widgets/messages.h>

namespace kd::rd {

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
    d.list = [](const ui::ChequeListQuery& q) {
        RDChequeFilter f;
        f.agency = currentRDAgencyRules();
        f.subscriber = q.subscriber;
        f.acntNo = q.acntNo;
        f.condition = q.condition;
        f.conditionParams = q.conditionParams;
        f.orderBy = q.orderBy;
        f.descending = q.descending;
        std::vector<ui::ChequeListRow> rows;
        for (const RDChequeTran& t : RDChequeTrans(f))
            rows.push_back({t.rdId, t.tranId, t.name, t.acntNo, t.chequeNo, t.amount, t.tranDate, t.dishonoured,
                            t.dishonouredOn});
        return rows;
    };
    d.post = [](const std::vector<ui::ChequeMark>& marks) {
        std::vector<RDDisHonourMark> rd;
        for (const ui::ChequeMark& m : marks) rd.push_back({m.tranId, m.dishonoured, m.date});
        return postAndTell([&] { RDPostDisHonour(rd); }, "The dishonoured cheques could not be saved; nothing was stored.",
                           widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
    };
    return d;
}

}  // namespace

frmRDChequeDisHonour::frmRDChequeDisHonour(QWidget* parent) : ui::ChequeDisHonourWindow(rdDishonourDesc(), parent) {}

}  // namespace kd::rd
