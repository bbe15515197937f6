#include <kit/dialogs.h>

#include <map>
#include <memory>

namespace kd::kit {

namespace {

std::map<std::string, DialogLauncher>& dialogs()
{
    static std::map<std::string, DialogLauncher> d;
    return d;
}

}  // namespace

void registerDialog(const std::string& name, DialogLauncher launcher) { dialogs()[name] = std::move(launcher); }

void registerModalDialog(const std::string& name, ModalDialogLauncher launcher)
{
    registerDialog(name, [launcher = std::move(launcher)](const FormCall& call, const AnswerSink& answer) {
        const DialogAnswer a = launcher(call);
        if (answer) answer(a);
    });
}

void unregisterDialog(const std::string& name) { dialogs().erase(name); }

bool hasDialog(const std::string& name) { return dialogs().count(name) != 0; }

std::vector<std::string> registeredDialogs()
{
    std::vector<std::string> names;
    for (const auto& [name, launcher] : dialogs()) names.push_back(name);
    return names;
}

bool openDialog(const std::string& name, const FormCall& call, AnswerSink answer)
{
    auto it = dialogs().find(name);
    if (it == dialogs().end()) return false;
    // Copy: the dialog may register dialogs itself. A launcher that answers
    // twice is heard once.
    const DialogLauncher launcher = it->second;
    auto pending = std::make_shared<AnswerSink>(std::move(answer));
    launcher(call, [pending](const DialogAnswer& a) {
        AnswerSink sink = std::move(*pending);
        *pending = nullptr;
        if (sink) sink(a);
    });
    return true;
}

DialogAnswer askDialog(const std::string& name, const FormCall& call)
{
    // Shared: a dialog still open when this returns may answer later, after
    // this frame is gone.
    auto answer = std::make_shared<DialogAnswer>();
    openDialog(name, call, [answer](const DialogAnswer& a) { *answer = a; });
    return *answer;
}

}  // namespace kd::kit
