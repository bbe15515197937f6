#include <ui/rptselect.h>

#include <ui/lookups.h>
#include <widgets/messages.h>

namespace kd::ui {

RptFormDesc selectionForm(std::string formName, std::string caption, std::int16_t reportId)
{
    RptFormDesc d;
    d.formName = std::move(formName);
    d.caption = std::move(caption);
    d.reportId = reportId;
    d.keepOpen = true;
    d.printSetup = false;
    d.forcePreview = true;
    return d;
}

RptFormDesc& selectionGrouping(RptFormDesc& d, std::vector<std::string> options)
{
    d.choice(selctl::Wise, "", std::move(options));
    d.showOption(kRptSubscriberWise, "Subscriber Wise");
    d.last().start = std::string(kRptSubscriberWise);
    // Only the picker of the option chosen narrows the report.
    d.family(selctl::Family, "Family").when(selctl::Wise, kRptFamilyWise);
    d.last().lookupName = look::FamilyNames;
    d.subscriber(selctl::Subscriber, "Subscriber").when(selctl::Wise, kRptSubscriberWise);
    return d;
}

RptFormDesc& holderListChecks(RptFormDesc& d)
{
    d.check(selctl::Address, "Print Address", false);
    d.check(selctl::Continued, "Continued A/c Only", true);
    return d;
}

RptFormDesc& forgetValues(RptFormDesc& d)
{
    for (RptParam& p : d.params) p.remember = false;
    return d;
}

void requireReport(RptFormDesc& d, std::string reportName, std::function<bool()> available)
{
    d.validate = [reportName = std::move(reportName), available = std::move(available)](
                     const RptParamValues&) -> std::string {
        return available() ? "" : "The " + reportName + " report is not yet available.";
    };
    d.validateStyle = widgets::msgbox::OKOnly | widgets::msgbox::Information;
}

RptFormDesc& selectionDates(RptFormDesc& d, const std::string& frame, std::optional<std::string> singleCaption,
                            dao::Date singleStart)
{
    if (singleCaption) {
        d.date(selctl::Upto, *singleCaption);
        d.last().from = singleStart;
    } else {
        d.dateRange(selctl::From, selctl::Upto, "From", "Upto");
        d.last().from = d.last().upto = dao::Date();  // both blank: no bound
    }
    d.last().frame = frame;
    d.last().allowBlank = true;
    d.last().lenientDates = true;
    return d;
}

}  // namespace kd::ui
