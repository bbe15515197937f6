#pragma once
// Pieces both painter windows build the same way: their toolbar buttons,
// the format toolbar as the shared commands see it, and their showing.

#include <designer/painter_commands.h>

#include <QString>

class QAction;
class QDialog;
class QToolBar;
class QWidget;

namespace kd::designer {

// A toolbar button named `key` ("tbrBold"), captioned by the key without
// its "tbr".
QAction* PainterToolButton(QToolBar* bar, const char* key, const QString& tip, bool check = false);

// Both painters name their format toolbar's controls alike.
template <class Painter>
FormatToolbar FormatToolbarOf(const Painter& p)
{
    return {p.cboFont,       p.cboFontSize,    p.tbrBold,         p.tbrItalic,
            p.tbrUnderline,  p.tbrLeftJustify, p.tbrCenterJustify, p.tbrRightJustify};
}

// Runs `dialog` maximised on its parent's screen, also where no window
// manager grants the maximised state.
void ExecMaximised(QDialog& dialog, QWidget* parent);

}  // namespace kd::designer
