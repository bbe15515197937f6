#pragma once
// Described parts a window places itself: a description built into a widget
// of its own (a browse window's header above its list), and a progress bar
// in a described holder (a run over many accounts).

#include <ui/formdesc.h>

#include <string>

class QProgressBar;
class QWidget;

namespace kd::ui {

// `desc` built by `fields` into a new widget named `name` under `parent`, its
// layout without margins of its own (the window's layout gives them).
QWidget* describedPart(QWidget* parent, FormFields& fields, const FormDesc& desc, const std::string& name);

// A progress bar named `name` filling the described holder `holderName`;
// hidden and off until a run shows it. Null when `fields` has no such holder.
QProgressBar* progressIn(const FormFields& fields, const std::string& holderName, const std::string& name);

}  // namespace kd::ui
