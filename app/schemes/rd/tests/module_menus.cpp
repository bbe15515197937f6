// The command table these windows are opened from, as the program assembles
// it: the shell's own entries and the RD module's.
#include <rd/services.h>

#include <testsupport/module_menus.h>

namespace {

::testing::Environment* const gModuleMenus = kd::test::startModuleMenusFirst({&kd::schemes::rd::makeModule});

}  // namespace
