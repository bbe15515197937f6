#pragma once
// Fitting a form to the screen. Forms are laid out with Qt layouts, so their
// controls follow the form's size and the platform's own scaling; what is
// left of the old scaling run is the user's switch (gbAdjustToReso, kept in
// AdjustToReso.ini in the program folder), the stretch of the form itself by
// the screen's ratio to the 800 x 600 design screen, and the centring in the
// main window.

#include <QSize>
#include <QString>
#include <QWidget>  // QWIDGETSIZE_MAX

class QHeaderView;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QTableView;
class QWidget;

namespace dao {
enum class ColumnKind;
}

namespace kd::ui {

// True when forms are to be stretched to the screen. Owned by the main
// window, which loads and saves it; read here.
extern bool gbAdjustToReso;

// Reads the switch from AdjustToReso.ini in `folder`: its first line, TRUE
// for on; anything else, or no file, is off.
bool LoadAdjustToReso(const QString& folder);
// Writes the file anew as the one line TRUE or FALSE; false when it cannot
// be written.
bool SaveAdjustToReso(const QString& folder, bool on);

// The design screen, in pixels.
inline constexpr int kDesignWidth = 800;
inline constexpr int kDesignHeight = 600;

// The screen size the stretch is computed from; an empty size (the default)
// means the form's own screen. Tests set one.
void setScreenSizeOverride(const QSize& size);

// Stretches `form` by the screen's ratio to the design screen when
// gbAdjustToReso is on: factor receives the horizontal ratio, the result is
// the vertical one; both are 1 when the switch is off.
float ScaleFormToScreen(QWidget* form, float& factor);

// With `scale`: ScaleFormToScreen. A form larger than the client area of
// `container` is cut down to it (not below its own minimum size). With
// `centre`: the form is centred in that area, never above or left of it;
// else put at its top left. Returns the vertical factor (1 when not scaled);
// factor is left alone when `scale` is false.
float FitForm(QWidget* form, QWidget* container, bool centre, bool scale, float& factor);

// What a form's load does (the bases call it at their first showing): the
// form is scaled when the switch is on and centred in the main window's
// client area. An MDI child's frame is fitted into the MDI area; a form that
// fills a dialog fits the dialog, over the window it belongs to.
float FitFormAtLoad(QWidget* form);

// `form` put in a new frame in `area`, as the main window opens a child
// window. A form that gave itself more room than its size hint keeps it, as
// far as a shown area has room: the frame would otherwise shrink it to the
// hint. From then on the frame is hidden and shown with the form and grows
// to what the form asks for.
QMdiSubWindow* addFramed(QMdiArea* area, QWidget* form);

// Marks a child window the Windows menu has tiled: growing to its form
// leaves it where the tiling put it unless it grows.
inline constexpr const char* kTiledMark = "kdTiled";

// The size the main window opens at: room for the largest form, within the
// screen's available area.
inline constexpr QSize kMainWindowSize{1280, 900};

// The width `box` needs to show `text` whole with the cursor after it: the
// text and what the box's usual width has around the text it is made for
// (its frame, margins and a combo's arrow).
int wholeTextWidth(const QLineEdit* box, const QString& text);
// `text` in `box`, read from its start, the box made wide enough to show it
// whole (a looked-up name longer than the box's usual width); a shorter
// text lets it back to that width.
void showWhole(QLineEdit* box, const QString& text);

// Keeps every heading of a grid's or list's horizontal header readable
// whole: a column narrower than its heading is widened, when the header is
// shown, its headings or columns change, or the program narrows a column
// (the user may still narrow one by hand). Once per header.
void keepHeadingsWhole(QHeaderView* header);
// Marks the columns of `header` the user sizes by hand (dragging a border,
// a double click on one): from then on the program leaves their width as
// the user set it. Once per header.
void keepUserWidths(QHeaderView* header);
// Whether the user has sized `section` of `header` by hand.
bool sizedByUser(const QHeaderView* header, int section);
// Whether the user is sizing a column of `header` now (a resize seen now is his).
bool userSizing(const QHeaderView* header);
// The width the heading of `section` needs to show whole.
int headingWidth(const QHeaderView* header, int section);
// Column `section` of `grid` set `chars` characters wide, never narrower than its heading.
void setColumnChars(QTableView* grid, int section, int chars);
// As above for a column holding values of `kind`: a date column never
// narrower than a dd/mm/yyyy date, an amount column than 99,99,999.00.
void setColumnChars(QTableView* grid, int section, int chars, dao::ColumnKind kind);
// The width a cell of `grid` needs to show `text` whole.
int cellTextWidth(const QTableView* grid, const QString& text);
// A long text (a branch's or a subscriber's name) widens its list column
// this far at the most.
constexpr int kMaxListCellChars = 50;
// Widens every shown column of `grid` to the longest text of the rows in
// view, never past `maxChars` characters; never narrows one nor widens one
// the user sized by hand. True when a column grew.
bool widenToShownRows(QTableView* grid, int maxChars = kMaxListCellChars);
// The width a grid needs to show its shown columns whole, with its row
// headings, frame and room for the vertical scroll bar.
int wholeColumnsWidth(const QTableView* grid);
// The widest a grid of `form` may grow to show its columns whole: the width
// of the main window's area a framed form sits in (the screen's for a window
// of its own) less the form's and its frame's margins; -1 while the form is
// not placed where that can be told (its area or itself not yet shown).
int columnsRoom(const QWidget* form);
// A grid of `form` as wide as its columns need (wholeColumnsWidth), within
// `columnsRoom`; `fallback` is the room while that is unknown. It only
// grows: true when it did.
bool growGridToColumns(QTableView* grid, const QWidget* form, int fallback = QWIDGETSIZE_MAX);
// The height a grid needs to show `rows` rows under its headings, with its
// frame and room for the horizontal scroll bar.
int rowsInViewHeight(const QTableView* grid, int rows);
// Does keepHeadingsWhole for every horizontal header shown anywhere in the
// program from now on; installed once by the main window.
void keepAllHeadingsWhole();

}  // namespace kd::ui
