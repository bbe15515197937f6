/*
 * Collects one module from each optional package built into the program. A package's KD_WITH_
 * switch guards both its include and its line in packageModules, so the two must be switched
 * together: the line without the include does not compile. The order of the lines is the order of
 * the list.
 */
#include "packages.h"

#ifdef KD_WITH_MASTERS
#include <masters/services.h>
#endif
#ifdef KD_WITH_RD
#include <rd/services.h>
#endif
#ifdef KD_WITH_PPF
#include <ppf/services.h>
#endif
#ifdef KD_WITH_TD
#include <td/services.h>
#endif
#ifdef KD_WITH_MIS
#include <mis/services.h>
#endif
#ifdef KD_WITH_SCSS
#include <scss/services.h>
#endif
#ifdef KD_WITH_DAILYRD
#include <dailyrd/services.h>
#endif
#ifdef KD_WITH_SIS
#include <sis/services.h>
#endif
#ifdef KD_WITH_DESIGNER
#include <designer/designer.h>
#endif
#ifdef KD_WITH_SB
#include <sb/services.h>
#endif
#ifdef KD_WITH_NSCKVP
#include <nsckvp/services.h>
#endif
#ifdef KD_WITH_COMMISSION
#include <commission/services.h>
#endif
#ifdef KD_WITH_CROSSSCHEME
#include <crossscheme/services.h>
#endif
#ifdef KD_WITH_LETTERS
#include <letters/services.h>
#endif
#ifdef KD_WITH_PLANS
#include <plans/services.h>
#endif
#ifdef KD_WITH_DIARY
#include <diary/services.h>
#endif
#ifdef KD_WITH_UPGRADE
#include <upgrade/services.h>
#endif
#ifdef KD_WITH_UPKEEP
#include <upkeep/services.h>
#endif
#ifdef KD_WITH_CHARTS
#include <charts/services.h>
#endif

namespace kd {

// Makes new modules at each call and hands the list to the caller. With no package switched on the
// list is empty, which is a valid result.
shell::ModuleList packageModules()
{
    shell::ModuleList m;
#ifdef KD_WITH_MASTERS
    m.push_back(masters::makeModule());
#endif
#ifdef KD_WITH_RD
    m.push_back(schemes::rd::makeModule());
#endif
#ifdef KD_WITH_PPF
    m.push_back(schemes::ppf::makeModule());
#endif
#ifdef KD_WITH_TD
    m.push_back(schemes::td::makeModule());
#endif
#ifdef KD_WITH_MIS
    m.push_back(schemes::mis::makeModule());
#endif
#ifdef KD_WITH_SCSS
    m.push_back(schemes::scss::makeModule());
#endif
#ifdef KD_WITH_DAILYRD
    m.push_back(schemes::dailyrd::makeModule());
#endif
#ifdef KD_WITH_SIS
    m.push_back(schemes::sis::makeModule());
#endif
#ifdef KD_WITH_DESIGNER
    // The same switch adds the designer's two paint hooks to the hook inventory.
    m.push_back(designer::makeModule());
#endif
#ifdef KD_WITH_SB
    m.push_back(schemes::sb::makeModule());
#endif
#ifdef KD_WITH_NSCKVP
    m.push_back(schemes::nsckvp::makeModule());
#endif
#ifdef KD_WITH_COMMISSION
    m.push_back(commission::makeModule());
#endif
#ifdef KD_WITH_CROSSSCHEME
    m.push_back(crossscheme::makeModule());
#endif
#ifdef KD_WITH_LETTERS
    m.push_back(letters::makeModule());
#endif
#ifdef KD_WITH_PLANS
    m.push_back(plans::makeModule());
#endif
#ifdef KD_WITH_DIARY
    m.push_back(diary::makeModule());
#endif
#ifdef KD_WITH_UPGRADE
    m.push_back(upgrade::makeModule());
#endif
#ifdef KD_WITH_UPKEEP
    m.push_back(upkeep::makeModule());
#endif
#ifdef KD_WITH_CHARTS
    // When this is switched off in a build with reports, hooksOfLaterWork excuses the two chart
    // hooks that would otherwise be reported as unset.
    m.push_back(charts::makeModule());
#endif
    return m;
}

}  // namespace kd
