#pragma once
// The command table of the main window: every menu, submenu and item with
// its control name, caption and what it opens. The shell keeps the menu bar
// and its own commands and names the places where each package's entries
// go; the packages' modules contribute their entries into those places when
// they start (shell/module.h). The main window builds its menu bar from the
// assembled table; nothing else lists commands.

#include <shell/forms.h>

#include <map>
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
    // The work still to come whose module takes the entry over; until then
    // its target is not registered and the item stays greyed out.
    std::string laterWork;
};

// Writes entries of the command table. Each returns the entry it added, for
// the few that are checkable, hidden or later work.
class MenuWriter {
public:
    using Args = std::vector<dao::Variant>;

    virtual ~MenuWriter() = default;

    MenuEntry& menu(const std::string& parent, const std::string& name, const std::string& caption,
                    bool hidden = false);
    MenuEntry& sep(const std::string& parent, const std::string& name);
    // An item that opens a form or runs a routine.
    MenuEntry& item(const std::string& parent, const std::string& name, const std::string& caption,
                    const std::string& target, const std::string& method = {}, Args args = {}, unsigned flags = 0);
    // An item that opens its form without an opening method.
    MenuEntry& form(const std::string& parent, const std::string& name, const std::string& caption,
                    const std::string& formName, unsigned flags = 0);
    // A form of an item array: name "array(index)".
    MenuEntry& arr(const std::string& parent, const std::string& array, int index, const std::string& caption,
                   const std::string& formName, const std::string& method = {}, Args args = {}, unsigned flags = 0);
    // A scheme's nominee window (the shared nominee form, opened modal for `scheme`).
    MenuEntry& nominee(const std::string& parent, const std::string& name, const std::string& caption, int scheme);
    // A scheme's account submenu of the Views menu, items 0-3 of `array`.
    // All: the scheme's account view unfiltered (Menu: individual flag,
    // individual, date flag, from, upto, view type 3, unless `allArgs` says
    // otherwise); Individual Wise: the individual pick list first; Date Wise:
    // the date dialog with the view number; Family Wise: the family pick list.
    void accountMenu(const std::string& parent, const std::string& sub, const std::string& caption,
                     const std::string& array, const std::string& allCaption, const std::string& view, int viewNo,
                     int familyView, Args allArgs = {}, unsigned allFlags = 0);

protected:
    virtual MenuEntry& add(MenuEntry e) = 0;
};

// What one module adds to the command table: blocks of entries, each for a
// place the shell's own table names ("File.RD", "Reports.investment"...).
class MenuContributions : public MenuWriter {
public:
    explicit MenuContributions(std::string module) : module_(std::move(module)) {}

    // The entries written from now on go into `place`, after what the
    // modules before this one put there.
    void at(const std::string& place);

    const std::string& module() const { return module_; }
    const std::map<std::string, std::vector<MenuEntry>>& blocks() const { return blocks_; }

protected:
    MenuEntry& add(MenuEntry e) override;

private:
    std::string module_;
    std::string place_;
    std::map<std::string, std::vector<MenuEntry>> blocks_;
};

// The assembled table; the shell's own entries alone until modules contribute.
const std::vector<MenuEntry>& menuTable();
// The entry of a control name; nullptr when the table has none.
const MenuEntry* findMenuEntry(const std::string& name);

// Assembles the table anew from the shell's own entries and `contributions`,
// in their order. A place the shell does not name, or a control name given
// twice, is a fault of the program: std::logic_error saying which module and
// name, and the table stays as it was.
void assembleMenuTable(const std::vector<MenuContributions>& contributions);

// The menus that a right click on the empty main window may pop up, once
// the user has opened them.
bool isPopupMenu(const std::string& name);

}  // namespace kd::shell
