#pragma once
// modLibMisc: focus colouring (with Enter-as-Tab, one event filter per form),
// the calendar pop-up next to a date box, the list-item lookup of a grid
// column and the abnormal-termination box. Amounts in words and the Indian
// grouping are in kd/data/amount_words.h.

#include <kit/services.h>

#include <QColor>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAbstractItemModel;
class QCalendarWidget;
class QWidget;

namespace kd::ui {

namespace modLibMisc {

// ---- focus colouring ------------------------------------------------------

inline const QColor kFocusColour{0xC0, 0xFF, 0xC0};  // &HC0FFC0, light green

// Applies the focus colour to the control (typed boxes and the data-bound
// combo: their fill; text boxes: the background; buttons and check boxes:
// the button colour; lists and grids: none). The data-bound combo also comes to the front.
void HighlightControl(QWidget* Control);
// Applies the colour of a control that is not being edited.
void UnhighlightControl(QWidget* Control);

// A box the user cannot type in: read-only and filled with the window
// colour, so that it does not look like one waiting for input; with
// `passedByTab`, Tab and the mouse pass it too (it takes no focus).
void ShowOnly(QWidget* Box, bool passedByTab = true);
// The fill a box shows when not being edited: white, or the window colour
// for a read-only box.
QColor RestingFill(const QWidget* Box);

// Hover colouring of a pop-up's items: a label takes the system's highlight
// colours, a text box a single-line frame; Unhighlight puts back a white label
// with window text and a frameless box.
void HighlightLabel(QWidget* Control);
void UnhighlightLabel(QWidget* Control);

// ---- calendar pop-up --------------------------------------------------------

// Mode: odd = above the date box, even = below; 200 and more = right edges
// aligned, else left edges. When the calendar is already visible, its date
// is copied into the box instead.
void PopCalendar(QWidget* DateBox, QCalendarWidget* Calendar, int Mode);

// ---- list-item lookup -------------------------------------------------------

// Position (from 0) of the first row of `list` whose item data (Qt::UserRole)
// equals Value; -1 when none.
int FindListItemIndex(const QAbstractItemModel* list, std::int32_t Value);

// ---- abnormal termination ---------------------------------------------------

// Shows "System Error" with "Abnormal Termination No. : <n>" and "Procedure
// Name : <name>"; when the user closes it the program ends (through the
// terminate hook, which tests replace).
void ShowSysError(const std::string& ProcedureName, std::int32_t ErrorNo);

}  // namespace modLibMisc

// Puts the Tab order of `form` in the order of its layout (rows of a grid or
// form layout, the pages of a tab control after the control), with `last`
// (the form's OK / Cancel buttons) at the end, so that Enter, moving on like
// Tab, ends on OK whatever order the controls were made in. Returns the first
// stop (the control a new form starts in), or null.
QWidget* setTabOrderFromLayout(QWidget* form, const std::vector<QWidget*>& last = {});

// Captions that do not fit the width the form gives them (a fixed or capped
// width) wrap onto more lines, and their labels grow to show every line;
// captions without such a cap are sized to their text by the layouts.
void fitCaptions(QWidget* form);

// The control that received the focus last (kept by the form filter).
QWidget* gctlLastFocus();
void setGctlLastFocus(QWidget* w);

// How the program ends after ShowSysError's window is closed (none
// provided: exit code 1 at once).
struct ProgramEnd {
    virtual ~ProgramEnd() = default;
    virtual void afterSystemError() = 0;
};
kit::ServiceSlot<ProgramEnd>& programEnd();

// One event filter per form: colours the edit box that has the focus and
// takes it off the one that loses it, keeps gctlLastFocus, and turns Enter
// into Tab (Ctrl+Enter runs the form's OK when one is given, else it is left
// to the form). Multi-line editors and an open combo list keep their Enter; a
// list or grid gets it first (it chooses its current row; the form's own
// filter may act on it) and, when it leaves it alone, the focus moves on from
// it without moving its row; a push button with the focus is pressed by it. Filters the form puts on its controls after
// this one keep running before it.
class FormBehaviour : public QObject {
    Q_OBJECT
public:
    explicit FormBehaviour(QWidget* form, std::function<void()> ok = {});
    // Ctrl+Enter anywhere on the form runs `ok` (none: the key goes on).
    void setOk(std::function<void()> ok) { ok_ = std::move(ok); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* w);
    QPointer<QWidget> form_;
    std::function<void()> ok_;
};

// Installs FormBehaviour on `form` and every control on it (also controls
// added later). Returns the filter (owned by the form). With `ok`, Ctrl+Enter
// on the form runs it (the forms whose OK answers Ctrl+Enter). Install it
// before the form's own filters on its controls, so that theirs run first.
FormBehaviour* installFormBehaviour(QWidget* form, std::function<void()> ok = {});

}  // namespace kd::ui
