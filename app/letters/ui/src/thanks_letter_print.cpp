/*
 * Turns a form's print request into a thanks letter report, taking scheme and grouping from the
 * work table before the report goes to the request's run.
 */
#include <letters/thanks_letter_print.h>

#include <letters/rpt_pr_thanks_letter.h>

#include <kd/data/databases.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <exception>
#include <memory>
#include <string>

namespace kd::letters {

void ThanksLetterPrint::print(const crossscheme::DocumentPrintRequest& request)
{
    // A request without a run or a table is dropped without a message.
    if (!request.run || request.workTable.empty()) return;
    auto r = std::make_shared<clsPrThanksLetter>();
    r->sAccounts = request.workTable;
    try {
        // The form wrote its scheme and grouping into every row of its table.
        dao::Recordset rs = gdbPos.openRecordset("SELECT Scheme, Fmly_Wise FROM " +
                                                     dao::bracketName(request.workTable) + " ORDER BY Seq",
                                                 dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        // The first row is enough, since all rows agree. An empty table leaves the report's own
        // defaults in place.
        if (!rs.eof()) {
            r->bytSchNo = static_cast<std::uint8_t>(rs.value("Scheme").toLong());
            r->bFmlyWise = rs.value("Fmly_Wise").toBool();
        }
        rs.close();
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The thanks letters could not be made.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    // A report id of 0 means the request chose none, so the standard letter is used.
    r->oRptID()->nRptID = request.reportId ? request.reportId : kRptThanksLetter;
    request.run->print(r);
}

}  // namespace kd::letters
