#pragma once
// The holder selections the list forms share: a choice of modes, each
// offering only its own pickers, and a date range left blank for no bound.

#include <ui/rptparams.h>

#include <string>
#include <vector>

namespace kd::ui {

// The modes of the holder lists, in grouping order (1 to 4). The misspelt
// subscriber name is the value the options files keep.
inline constexpr const char* kRptModeSubscriber = "Subcriber Wise";
inline constexpr const char* kRptModeFamily = "Family Wise";
inline constexpr const char* kRptModeLocality = "Locality Wise";
inline constexpr const char* kRptModeBranch = "Branch/Account No Wise";

// The pickers a mode offers.
enum class RptHolderPick { Subscriber, Family, Locality, Branch };

struct RptHolderMode {
    std::string option;  // the choice's option (its kept value)
    RptHolderPick picks;
    std::string shown = {};  // the option's caption when not its name
};

// The four modes (subscriber, family, locality, branch wise), the subscriber
// one shown spelt right.
const std::vector<RptHolderMode>& rptHolderModes();

// The names (or the captions) of a form's holder pickers; a mode's city and
// locality go together.
struct RptHolderPickers {
    const char* subscriber = "";
    const char* family = "";
    const char* city = "";
    const char* locality = "";
    const char* branch = "";
};

// The choice `choice` of `modes` (in the order given, each under its own
// caption when it has one), starting on the subscriber one, then the pickers of those modes in the order
// subscriber, family, city and locality, branch (of the branch master), each offered only with its own mode.
// `familyLookup`: the family picker's own look-up ("": the common one).
void addHolderModes(RptFormDesc& d, const std::string& choice, const std::string& caption,
                    const std::vector<RptHolderMode>& modes, const RptHolderPickers& names,
                    const RptHolderPickers& captions, const std::string& familyLookup = {});

// A From and an Upto date that start blank and may stay blank: no bound.
RptFormDesc& blankDateRange(RptFormDesc& d, std::string fromName, std::string uptoName,
                            std::string fromCaption, std::string uptoCaption);

}  // namespace kd::ui
