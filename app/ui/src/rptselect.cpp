#include <ui/rptselect.h>

#include <widgets/messages.h>

namespace kd::ui {

void requireReport(RptFormDesc& d, std::string reportName, std::function<bool()> available)
{
    d.validate = [reportName = std::move(reportName), available = std::move(available)](
                     const RptParamValues&) -> std::string {
        return available() ? "" : "The " + reportName + " report is not yet available.";
    };
    d.validateStyle = widgets::msgbox::OKOnly | widgets::msgbox::Information;
}

RptFormDesc& selectionDates(RptFormDesc& d, const std::string& frame, const std::string& fromName,
                            const std::string& uptoName, std::optional<std::string> singleCaption,
                            dao::Date singleStart)
{
    if (singleCaption) {
        d.date(uptoName, *singleCaption);
        d.last().from = singleStart;
    } else {
        d.dateRange(fromName, uptoName, "From", "Upto");
        d.last().from = d.last().upto = dao::Date();  // both blank: no bound
    }
    d.last().frame = frame;
    d.last().allowBlank = true;
    d.last().lenientDates = true;
    return d;
}

}  // namespace kd::ui
