#include <shell/forms.h>
#include <shell/menuhost.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <map>

namespace kd::shell {

namespace {

std::map<std::string, FormLauncher>& registry()
{
    static std::map<std::string, FormLauncher> r;
    return r;
}

std::function<void()>& listener()
{
    static std::function<void()> l;
    return l;
}

MenuHost* gHost = nullptr;

void changed()
{
    if (listener()) listener()();
}

}  // namespace

void registerForm(const std::string& name, FormLauncher launcher)
{
    registry()[name] = std::move(launcher);
    changed();
}

void unregisterForm(const std::string& name)
{
    registry().erase(name);
    changed();
}

bool hasForm(const std::string& name) { return registry().count(name) != 0; }

bool openForm(const std::string& name, const FormCall& call)
{
    auto it = registry().find(name);
    if (it == registry().end()) return false;
    // Copy: a launcher may register forms itself.
    FormLauncher launcher = it->second;
    launcher(call);
    return true;
}

void setRegistryListener(std::function<void()> l) { listener() = std::move(l); }

MenuHost* menuHost() { return gHost; }
void setMenuHost(MenuHost* host) { gHost = host; }

}  // namespace kd::shell
