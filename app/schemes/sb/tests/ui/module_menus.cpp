// The command table these windows are opened from, as the program assembles
// it: the shell's own entries and the SB module's.
#include <sb/services.h>

#include <testsupport/module_menus.h>

namespace {

::testing::Environment* const gModuleMenus = kd::test::startModuleMenusFirst({&kd::schemes::sb::makeModule});

}  // namespace
