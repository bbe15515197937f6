#pragma once
// Fitting a form to the screen. Forms are laid out with Qt layouts, so their
// controls follow the form's size and the platform's own scaling; what is
// left of the old scaling run is the user's switch (gbAdjustToReso, kept in
// AdjustToReso.ini in the program folder), the stretch of the form itself by
// the screen's ratio to the 800 x 600 design screen, and the centring in the
// main window.

#include <QSize>
#include <QString>

class QWidget;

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

// With `scale`: ScaleFormToScreen. With `centre`: the form is centred in the
// client area of `container` (it may get a negative position when it is
// larger); else put at its top left. Returns the vertical factor (1 when not
// scaled); factor is left alone when `scale` is false.
float FitForm(QWidget* form, QWidget* container, bool centre, bool scale, float& factor);

// What a form's load does (the bases call it at their first showing): the
// form is scaled when the switch is on and centred in the main window's
// client area. An MDI child's frame is fitted into the MDI area; a form that
// fills a dialog fits the dialog, over the window it belongs to.
float FitFormAtLoad(QWidget* form);

}  // namespace kd::ui
