#pragma once
// Dialogs that answer. A package registers, under the name of one of its
// forms, a launcher that shows the form and hands back what the user chose
// there (the agency picked, the client just added, the code-list entry
// saved), or nothing when it was closed without a choice. The windows' kit
// asks for the choice by that name and never learns which package builds
// the form. Dialogs are kept apart from the form table: they open no menu
// command, and a form may be both (frmIndividual).

#include <kit/forms.h>

#include <dao/value.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kd::kit {

// The user's choice; nothing when the dialog closed without one.
using DialogAnswer = std::optional<dao::Variant>;
// Hears the answer once, when the dialog ends.
using AnswerSink = std::function<void(const DialogAnswer&)>;
// Shows the dialog for `call`; gives `answer` its answer when it ends, which
// for a dialog that is not modal comes after the launcher has returned.
using DialogLauncher = std::function<void(const FormCall& call, const AnswerSink& answer)>;
// A modal dialog: returns once the user has answered.
using ModalDialogLauncher = std::function<DialogAnswer(const FormCall& call)>;

// Registers (or replaces) the dialog of a name.
void registerDialog(const std::string& name, DialogLauncher launcher);
void registerModalDialog(const std::string& name, ModalDialogLauncher launcher);
void unregisterDialog(const std::string& name);
bool hasDialog(const std::string& name);
// The names registered, in name order.
std::vector<std::string> registeredDialogs();

// Opens the dialog; `answer` hears its answer when it ends. False, and
// `answer` is never called, when no dialog has the name.
bool openDialog(const std::string& name, const FormCall& call, AnswerSink answer);
// Opens a modal dialog and gives its answer; nothing when no dialog has the
// name, when it closed without a choice, or when it is still open.
DialogAnswer askDialog(const std::string& name, const FormCall& call = {});

}  // namespace kd::kit
