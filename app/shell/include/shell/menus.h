#pragma once
// The command table of the main window: every menu, submenu and item with
// its control name, caption and what it opens. The main window builds its
// menu bar from this table; nothing else lists commands.

#include <shell/forms.h>

#include <string>
#include <vector>

namespace kd::shell {

enum class MenuKind { Menu, Item, Separator };

struct MenuEntry {
    std::string parent;   // control name of the menu it sits in; "" for the menu bar
    std::string name;     // control name; items of an item array: "mnuSubFileRD(3)"
    std::string caption;  // with its access key marker
    MenuKind kind = MenuKind::Item;
    // What the item runs: a registered form or routine, or a command of the
    // main window itself (a name beginning with '@'). Empty: nothing.
    std::string target;
    FormCall call;  // opening method, arguments and flags for a registered target
    bool hidden = false;
    bool disabled = false;  // greyed out even when its target is registered
    bool checkable = false;
};

const std::vector<MenuEntry>& menuTable();
// The entry of a control name; nullptr when the table has none.
const MenuEntry* findMenuEntry(const std::string& name);

// The menus that a right click on the empty main window may pop up, once
// the user has opened them.
bool isPopupMenu(const std::string& name);

}  // namespace kd::shell
