#pragma once
// Pieces both painter windows build the same way: their toolbar buttons,
// the format toolbar as the shared commands see it, and their showing.

#include <designer/layout_draw.h>
#include <designer/painter_commands.h>

#include <QAction>
#include <QString>
#include <QToolBar>

#include <cmath>
#include <functional>

class QComboBox;
class QDialog;
class QWidget;

namespace kd::designer {

// Twips to the painters' pixels, 15 twips a pixel.
inline int PainterPx(double twips) { return static_cast<int>(std::lround(twips / kLayoutTwipsPerPixel)); }

// A toolbar button named `key` ("tbrBold"), with its picture and its
// caption in words; `tip` empty leaves the caption as the tip.
QAction* PainterToolButton(QToolBar* bar, const char* key, const QString& tip, bool check = false);

// The format toolbar's font and (editable) size boxes.
void AddPainterFontBoxes(QToolBar* bar, QComboBox*& font, QComboBox*& size);

// Both painters name their format toolbar's controls alike.
template <class Painter>
FormatToolbar FormatToolbarOf(const Painter& p)
{
    return {p.cboFont,       p.cboFontSize,    p.tbrBold,         p.tbrItalic,
            p.tbrUnderline,  p.tbrLeftJustify, p.tbrCenterJustify, p.tbrRightJustify};
}

// The painter toolbar both windows show, into `p`'s like-named buttons;
// `afterChart` and `afterFirstGroup` add a window's own buttons there. Every
// button reaches `clicked`.
template <class Painter>
void BuildPainterToolbar(Painter& p, QToolBar* bar, const QString& sectionPropertyTip,
                         const std::function<void()>& afterChart, const std::function<void()>& afterFirstGroup,
                         const std::function<void(QAction*)>& clicked)
{
    p.tbrLine = PainterToolButton(bar, "tbrLine", "Line (F2)");
    p.tbrShape = PainterToolButton(bar, "tbrShape", "Box (F3)");
    p.tbrImage = PainterToolButton(bar, "tbrImage", "Picture (F4)");
    p.tbrText = PainterToolButton(bar, "tbrText", "Text (F5)");
    p.tbrField = PainterToolButton(bar, "tbrField", "Fields (F6)");
    p.tbrChart = PainterToolButton(bar, "tbrChart", "Chart");
    if (afterChart) afterChart();
    p.tbrTable = PainterToolButton(bar, "tbrTable", QString());
    bar->addSeparator()->setObjectName("tbrSptr1");
    if (afterFirstGroup) afterFirstGroup();
    p.tbrExportSection = PainterToolButton(bar, "tbrExportSection", "Export this section to other Reports(Ctrl + T)");
    p.tbrCopySection = PainterToolButton(bar, "tbrCopySection", "Copy Section to Other Reports");
    p.tbrGrid = PainterToolButton(bar, "tbrGrid", "Show/Hide Grid lines (Ctrl + G)", true);
    p.tbrMultiProperty =
        PainterToolButton(bar, "tbrMultiProperty", "Set Properties for Selected Controls (Ctrl + P)");
    bar->addSeparator()->setObjectName("tbrSptr2");
    p.tbrSectionProperty = PainterToolButton(bar, "tbrSectionProperty", sectionPropertyTip);
    p.tbrFieldList = PainterToolButton(bar, "tbrFieldList", "Show Field List (Ctrl + F)", true);
    bar->addSeparator()->setObjectName("tbrSptr3");
    p.tbrLetMeModify = PainterToolButton(bar, "tbrLetMeModify", "Click to Modify the Section (Ctrl + M)", true);
    bar->addSeparator()->setObjectName("tbrSptr4");
    p.tbrFieldList->setChecked(true);
    for (QAction* a : bar->actions())
        if (!a->isSeparator()) QObject::connect(a, &QAction::triggered, bar, [clicked, a] { clicked(a); });
}

// The toolbar button a key presses in both painters: a painter or a format
// button, `toggle` when the key flips it first.
struct PainterShortcut {
    QAction* painter = nullptr;
    QAction* format = nullptr;
    bool toggle = false;
};

// The keys both painters give the same button, with Ctrl (`ctrl`) or alone;
// false for any other key.
template <class Painter>
bool PainterShortcutOf(const Painter& p, bool ctrl, int key, PainterShortcut& out)
{
    auto painter = [&out](QAction* a, bool toggle = false) { out = {a, nullptr, toggle}; };
    auto format = [&out](QAction* a, bool toggle = false) { out = {nullptr, a, toggle}; };
    if (ctrl) {
        switch (key) {
        case Qt::Key_T: painter(p.tbrExportSection); return true;
        case Qt::Key_F: painter(p.tbrFieldList, true); return true;
        case Qt::Key_G: painter(p.tbrGrid, true); return true;
        case Qt::Key_P: painter(p.tbrMultiProperty); return true;
        case Qt::Key_X: format(p.tbrCut); return true;
        case Qt::Key_C: format(p.tbrCopy); return true;
        case Qt::Key_V: format(p.tbrPaste); return true;
        case Qt::Key_B: format(p.tbrBold, true); return true;
        case Qt::Key_I: format(p.tbrItalic, true); return true;
        case Qt::Key_U: format(p.tbrUnderline, true); return true;
        case Qt::Key_L: format(p.tbrLeftJustify, true); return true;
        case Qt::Key_E: format(p.tbrCenterJustify, true); return true;
        case Qt::Key_R: format(p.tbrRightJustify, true); return true;
        default: return false;
        }
    }
    switch (key) {
    case Qt::Key_Delete: format(p.tbrDelete); return true;
    case Qt::Key_F2: painter(p.tbrLine); return true;
    case Qt::Key_F3: painter(p.tbrShape); return true;
    case Qt::Key_F4: painter(p.tbrImage); return true;
    case Qt::Key_F5: painter(p.tbrText); return true;
    case Qt::Key_F6: painter(p.tbrField); return true;
    default: return false;
    }
}

// Runs `dialog` maximised on its parent's screen, also where no window
// manager grants the maximised state.
void ExecMaximised(QDialog& dialog, QWidget* parent);

}  // namespace kd::designer
