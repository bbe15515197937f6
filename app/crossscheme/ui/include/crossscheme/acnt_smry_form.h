#pragma once
// frmAcntSmry, "A/c Summary Information": the agency's accounts of six
// schemes in one list, gathered into a work table of the window by the
// status boxes ticked, narrowed by client, family, category, start dates and
// column values, sorted by the marked columns and printed (1252/1253).

#include <ui/browseview.h>

#include <QWidget>

#include <string>

namespace kd::crossscheme {

// The window, its rows gathered (the continuing accounts); the rows go with it.
ui::BrowseWindow* newAcntSmryWindow(QWidget* parent = nullptr);

// The name of its work table (for tests: the window's own rows).
std::string acntSmryTableOf(const ui::BrowseWindow& w);

}  // namespace kd::crossscheme
