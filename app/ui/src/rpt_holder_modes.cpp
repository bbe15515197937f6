#include <ui/rpt_holder_modes.h>

#include <algorithm>

namespace kd::ui {

const std::vector<RptHolderMode>& rptHolderModes() {
    static const std::vector<RptHolderMode> modes{
        {kRptModeSubscriber, RptHolderPick::Subscriber, "Subscriber Wise"},
        {kRptModeFamily, RptHolderPick::Family},
        {kRptModeLocality, RptHolderPick::Locality},
        {kRptModeBranch, RptHolderPick::Branch}};
    return modes;
}

void addHolderModes(RptFormDesc& d, const std::string& choice, const std::string& caption,
                    const std::vector<RptHolderMode>& modes, const RptHolderPickers& names,
                    const RptHolderPickers& captions, const std::string& familyLookup) {
    std::vector<std::string> options;
    for (const RptHolderMode& m : modes) options.push_back(m.option);
    d.choice(choice, caption, options);
    for (const RptHolderMode& m : modes)
        if (!m.shown.empty()) d.showOption(m.option, m.shown);
    const auto optionOf = [&modes](RptHolderPick pick) -> const std::string* {
        const auto it = std::find_if(modes.begin(), modes.end(),
                                     [pick](const RptHolderMode& m) { return m.picks == pick; });
        return it == modes.end() ? nullptr : &it->option;
    };
    if (const std::string* o = optionOf(RptHolderPick::Subscriber)) {
        d.last().start = *o;
        d.subscriber(names.subscriber, captions.subscriber).when(choice, *o);
    }
    if (const std::string* o = optionOf(RptHolderPick::Family)) {
        d.family(names.family, captions.family).when(choice, *o);
        if (!familyLookup.empty()) d.last().lookupName = familyLookup;
    }
    if (const std::string* o = optionOf(RptHolderPick::Locality)) {
        d.city(names.city, captions.city).when(choice, *o);
        d.locality(names.locality, captions.locality).when(choice, *o);
    }
    if (const std::string* o = optionOf(RptHolderPick::Branch)) {
        d.branch(names.branch, captions.branch).when(choice, *o);
        d.last().useBranchMaster = true;
    }
}

RptFormDesc& blankDateRange(RptFormDesc& d, std::string fromName, std::string uptoName,
                            std::string fromCaption, std::string uptoCaption) {
    d.dateRange(std::move(fromName), std::move(uptoName), std::move(fromCaption), std::move(uptoCaption));
    d.last().allowBlank = true;
    d.last().from = d.last().upto = dao::Date();
    return d;
}

}  // namespace kd::ui
