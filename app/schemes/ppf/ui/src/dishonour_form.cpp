/*
 * Supplies the PPF side of the window for entering dishonoured cheques: a description names its
 * tables, columns and texts and carries two callbacks, one listing the cheques and one posting the
 * marked ones. The shared window class is built from that description, and a failed posting ends
 * here as a message and a false result.
 */
#include <ppf/dishonour.h>
#include <ppf/dishonour_form.h>

#include <kd/data/db_helpers.h>
#include <widgets/messages.h>

#include <dao/dao.h>

namespace kd::schemes::ppf {

namespace {

bool pdhPostAndTell(const std::vector<ui::ChequeMark>& marks)
{
    try {
        PPFPostDisHonour(marks);
    } catch (const PPFDisHonourRefused& e) {
        // Caught ahead of the general handler, so a refusal shows its own text and not the
        // failed-save wording.
        widgets::MsgBox(e.what(), widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return false;
    } catch (const std::exception& e) {
        // Told once the rolled-back files are free again.
        widgets::MsgBoxWhenNoTransaction(
            data::failedPostingText("The dishonoured cheques could not be saved; nothing was stored.", e),
            widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return false;
    }
    return true;
}

ui::ChequeDisHonourDesc ppfDishonourDesc()
{
    ui::ChequeDisHonourDesc d;
    d.formName = "frmPPfChequeDisHonour";
    d.title = "Entry Of PPF DisHonoured Cheques";
    d.titlePrefix = "Entry of PPF DisHonoured Cheques-";
    d.scheme = "PPF";
    d.subscriberName = "qdbSubscriber";
    d.gridName = "ssdbgAcInfo";
    d.idColumn = "PPF_IdNo";
    d.idCaption = "PPF_IdNo";
    d.mainTable = "PPF_Main";
    d.tranTable = "PPF_Tran";
    d.subscriberField = "PPF_Main.Indv_Idno";
    // The agency rules are fetched anew for each query, not once when the window is built.
    d.list = [](const ui::ChequeListQuery& q) { return PPFChequeTrans({q, currentAgencyRules()}); };
    d.post = pdhPostAndTell;
    d.closeAfterOk = false;
    return d;
}

}  // namespace

frmPPfChequeDisHonour::frmPPfChequeDisHonour(QWidget* parent) : ui::ChequeDisHonourWindow(ppfDishonourDesc(), parent) {}

}  // namespace kd::schemes::ppf
