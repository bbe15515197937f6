/*
 * Creates one library object on first use, initialises it once and never deletes it.
 */
#include <quillon/rpt_library.h>

namespace quillon {

sorvik::LibRemote& rptLibRemote()
{
    static sorvik::LibRemote* lib = [] {
        auto* l = new sorvik::LibRemote();
        l->InitConst(false, {}, {});
        return l;
    }();
    return *lib;
}

}  // namespace quillon
