#pragma once
// The menu of the main window as the agency services see it: menus and items
// by their control names ("mnuFileRD", or "mnuSubFileRD(0)" for item 0 of an
// item array). The main window is the real host; tests may install another.

#include <string>

namespace kd::shell {

class MenuHost {
public:
    virtual ~MenuHost() = default;
    virtual void setMenuVisible(const std::string& name, bool visible) = 0;
    virtual void setMenuEnabled(const std::string& name, bool enabled) = 0;
    virtual void setMenuChecked(const std::string& name, bool checked) = 0;
    virtual bool menuVisible(const std::string& name) const = 0;
    virtual bool menuEnabled(const std::string& name) const = 0;
    virtual bool menuChecked(const std::string& name) const = 0;
    virtual void setCaption(const std::string& caption) = 0;
};

// The host in use; nullptr until the main window (or a test) installs one.
MenuHost* menuHost();
void setMenuHost(MenuHost* host);

}  // namespace kd::shell
