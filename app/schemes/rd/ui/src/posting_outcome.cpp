/*
 * Runs a posting inside a try block and turns an exception into a message box and a false result,
 * with RDPostingRefused caught before the general handler so that a refusal keeps its own style.
 */
#include "posting_outcome.h"

#include <rd/deposit.h>
#include <rd/rd_posting_util.h>

#include <widgets/messages.h>

namespace kd::schemes::rd {

bool postAndTell(const std::function<void()>& post, const std::string& failedLead, int refusedStyle)
{
    try {
        post();
    } catch (const RDPostingRefused& e) {
        widgets::MsgBox(e.what(), refusedStyle);
        return false;
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(posting::failedPostingText(failedLead, e),
                                         widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return false;
    }
    return true;
}

}  // namespace kd::schemes::rd
