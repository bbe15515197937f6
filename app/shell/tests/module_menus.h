#pragma once
// The command table as the program assembles it for these tests: the shell's
// own entries and the menus of every built package. Set before the first
// test; a test that assembles another table puts this one back.

namespace kd::test {

void startPackageMenus();

}  // namespace kd::test
