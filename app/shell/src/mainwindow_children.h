// What the main window and its child windows (mainwindow_children.cpp) share.
#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

class QMdiSubWindow;

namespace kd::mdiforms {

// Every form the shell has shown, in load order (Close All goes backwards).
std::vector<QPointer<QWidget>>& shownForms();
// Drops the forms gone since.
void pruneShownForms();
// Which form each shown form was opened from.
std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>>& openers();
// The newest form still open that `form` opened.
QWidget* openedFrom(const QWidget* form);
bool countsAsForm(const QWidget* w);
QMdiSubWindow* childFrameOf(QWidget* form);
// Notes `w` shown, a form in a window of its own or a child window, once:
// the order forms first came on screen, whoever opened them.
void noteFirstShown(QWidget* w);
// Where `w` came in that order; -1 when it was never noted.
int firstShownAt(const QWidget* w);

}  // namespace kd::mdiforms
