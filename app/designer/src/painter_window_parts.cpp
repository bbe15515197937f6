/*
 * Makes the toolbar buttons, font boxes and maximised dialogs that both painter windows use. The
 * table kFaces ties a button's key to its caption and to a function that paints its icon, so the
 * icons need no image files. PainterToolButton looks the key up, adds the action to the bar, has
 * drawnIcon run the function on a small pixmap and then sets up the tool button Qt made for the
 * action. The key also becomes the action's object name.
 */
#include "painter_window_parts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <cstring>

namespace kd::designer {

namespace {

constexpr int kIconSide = 16;
const QColor kInk(40, 40, 40);
const QColor kAccent(30, 90, 170);

using IconPicture = void (*)(QPainter&);

void drawLetter(QPainter& p, const char* letter, bool bold, bool italic, bool underline)
{
    QFont f(QStringLiteral("Serif"));
    // Sized in pixels rather than points, so the letter fits the 16 pixel icon whatever the
    // screen's resolution.
    f.setPixelSize(13);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRect(0, 0, kIconSide, kIconSide), Qt::AlignCenter, QString::fromLatin1(letter));
}

// Four lines of text, set to one side or centred.
void drawJustified(QPainter& p, Qt::Alignment side)
{
    p.setPen(QPen(kInk, 1));
    const int widths[] = {12, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        // The lines keep a margin of 2 pixels on both sides. The one 8 wide runs from 2 to 10 at
        // the left, 6 to 14 at the right and 4 to 12 when centred.
        const int x = side == Qt::AlignLeft ? 2 : side == Qt::AlignRight ? 14 - w : (kIconSide - w) / 2;
        p.drawLine(x, 3 + 3 * i, x + w, 3 + 3 * i);
    }
}

void drawPage(QPainter& p, const QRect& r)
{
    p.setPen(kInk);
    p.setBrush(Qt::white);
    // An outlined rectangle covers one pixel more than its size: a width of 13 from x 1 reaches x
    // 14. The ink pen and white brush stay set, so callers change them after this call, not
    // before.
    p.drawRect(r);
}

void drawPencil(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(230, 180, 40));
    const QPoint body[] = {{3, 11}, {11, 3}, {13, 5}, {5, 13}};
    p.drawPolygon(body, 4);
    p.setBrush(kInk);
    // The tip shares the edge from (3, 11) to (5, 13) with the body, so the two join without a
    // gap.
    const QPoint tip[] = {{3, 11}, {5, 13}, {2, 14}};
    p.drawPolygon(tip, 3);
}

struct ButtonFace {
    const char* key;
    const char* words;  // the caption, read by a screen reader and shown where asked
    bool showWords;     // the tip alone does not name the button
    // Must not capture anything, since it is a plain function pointer. Null makes
    // PainterToolButton use the style's own save icon.
    IconPicture picture;
};

// Most buttons show a picture alone, their tips naming them; the section
// commands carry their names in words as well, so that a message naming a
// button ("Modify Section") points at one the user can read. Table has no
// tip of its own.
const ButtonFace kFaces[] = {
    {"tbrLine", "Line", false, [](QPainter& p) { p.setPen(QPen(kInk, 2)); p.drawLine(2, 13, 13, 2); }},
    {"tbrShape", "Box", false, [](QPainter& p) { p.setPen(QPen(kInk, 1)); p.drawRect(2, 4, 11, 8); }},
    {"tbrImage", "Picture", false,
     [](QPainter& p) {
         drawPage(p, QRect(1, 2, 13, 11));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(60, 150, 60));
         const QPoint hill[] = {{2, 12}, {6, 6}, {9, 10}, {11, 8}, {14, 12}};
         p.drawPolygon(hill, 5);
         p.setBrush(QColor(230, 180, 40));
         p.drawEllipse(QPoint(11, 5), 1, 1);
     }},
    {"tbrText", "Text", false, [](QPainter& p) { drawLetter(p, "A", true, false, false); }},
    {"tbrField", "Field", false,
     [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(Qt::white);
         p.drawRect(1, 4, 13, 8);
         QFont f(QStringLiteral("Sans"));
         f.setPixelSize(8);
         p.setFont(f);
         p.drawText(QRect(1, 4, 14, 9), Qt::AlignCenter, QStringLiteral("ab"));
     }},
    {"tbrChart", "Chart", false,
     [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(kAccent);
         // With no pen, a rectangle covers exactly its size. All three bars have a top and height
         // adding up to 14, so they stand on the base line drawn at y 14.
         p.drawRect(2, 8, 3, 6);
         p.setBrush(QColor(200, 60, 50));
         p.drawRect(6, 4, 3, 10);
         p.setBrush(QColor(60, 150, 60));
         p.drawRect(10, 6, 3, 8);
         p.setPen(kInk);
         p.drawLine(1, 14, 14, 14);
     }},
    {"tbrSubreport", "Sub-report", false,
     [](QPainter& p) {
         drawPage(p, QRect(1, 1, 9, 11));
         // Drawn second, its white fill hides the part of the first page it overlaps.
         drawPage(p, QRect(5, 4, 9, 11));
     }},
    {"tbrTable", "Table", true,
     [](QPainter& p) {
         p.setPen(kInk);
         p.drawRect(1, 2, 13, 11);
         p.drawLine(1, 6, 14, 6);
         p.drawLine(1, 9, 14, 9);
         p.drawLine(6, 2, 6, 13);
         p.drawLine(10, 2, 10, 13);
     }},
    {"tbrSave", "Save", false, nullptr},
    {"tbrExportSection", "Export Section", true,
     [](QPainter& p) {
         drawPage(p, QRect(1, 2, 8, 11));
         p.setPen(QPen(kAccent, 2));
         // The shaft starts inside the page and crosses its right edge; the two strokes after it
         // meet its end at (14, 8) as the arrowhead.
         p.drawLine(6, 8, 14, 8);
         p.drawLine(11, 5, 14, 8);
         p.drawLine(11, 11, 14, 8);
     }},
    {"tbrCopySection", "Copy Section", true,
     [](QPainter& p) {
         drawPage(p, QRect(1, 1, 8, 9));
         p.setBrush(QColor(220, 230, 250));
         p.drawRect(6, 5, 8, 9);
     }},
    {"tbrGrid", "Grid", false,
     [](QPainter& p) {
         p.setPen(kInk);
         // Gives 2, 6, 10 and 14 on both axes, 16 dots in all.
         for (int x = 2; x < kIconSide; x += 4)
             for (int y = 2; y < kIconSide; y += 4) p.drawPoint(x, y);
     }},
    {"tbrMultiProperty", "Set Properties", true,
     [](QPainter& p) {
         p.setPen(QPen(kAccent, 1, Qt::DashLine));
         p.drawRect(1, 1, 13, 13);
         p.setPen(kInk);
         p.setBrush(Qt::white);
         // The white fill covers whatever lies beneath, so the dashed outline has to come first.
         p.drawRect(3, 3, 5, 4);
         p.drawRect(7, 8, 5, 4);
     }},
    {"tbrSectionProperty", "Section Properties", true,
     [](QPainter& p) {
         drawPage(p, QRect(1, 1, 13, 13));
         p.setPen(kAccent);
         for (int y = 4; y <= 11; y += 3) p.drawLine(4, y, 11, y);
     }},
    {"tbrFieldList", "Field List", false,
     [](QPainter& p) {
         p.setPen(kInk);
         for (int i = 0; i < 4; ++i) {
             // A size of 1 with an outline makes a bullet of 2 by 2 pixels, level with the line
             // beside it.
             p.drawRect(2, 2 + 3 * i, 1, 1);
             p.drawLine(6, 2 + 3 * i, 13, 2 + 3 * i);
         }
     }},
    {"tbrLetMeModify", "Modify Section", true, drawPencil},
    {"tbrBold", "Bold", false, [](QPainter& p) { drawLetter(p, "B", true, false, false); }},
    {"tbrItalic", "Italic", false, [](QPainter& p) { drawLetter(p, "I", false, true, false); }},
    {"tbrUnderline", "Underline", false, [](QPainter& p) { drawLetter(p, "U", false, false, true); }},
    {"tbrCut", "Cut", false,
     [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.drawLine(4, 2, 10, 10);
         p.drawLine(11, 2, 5, 10);
         p.drawEllipse(QPoint(4, 12), 2, 2);
         p.drawEllipse(QPoint(11, 12), 2, 2);
     }},
    {"tbrCopy", "Copy", false,
     [](QPainter& p) {
         drawPage(p, QRect(1, 1, 8, 10));
         drawPage(p, QRect(6, 5, 8, 10));
     }},
    {"tbrPaste", "Paste", false,
     [](QPainter& p) {
         p.setPen(kInk);
         p.setBrush(QColor(190, 140, 80));
         p.drawRect(2, 2, 10, 12);
         // The page goes on last so that it lies over the board's lower right corner.
         drawPage(p, QRect(6, 6, 8, 9));
     }},
    {"tbrDelete", "Delete", false,
     [](QPainter& p) {
         p.setPen(QPen(QColor(200, 40, 40), 2));
         p.drawLine(3, 3, 12, 12);
         p.drawLine(12, 3, 3, 12);
     }},
    {"tbrLeftJustify", "Left Justify", false, [](QPainter& p) { drawJustified(p, Qt::AlignLeft); }},
    {"tbrCenterJustify", "Center Justify", false, [](QPainter& p) { drawJustified(p, Qt::AlignHCenter); }},
    {"tbrRightJustify", "Right Justify", false, [](QPainter& p) { drawJustified(p, Qt::AlignRight); }},
};

// Compares the text of the keys, not their addresses, and is case-sensitive. Null means the table
// has no such key.
const ButtonFace* faceOf(const char* key)
{
    for (const ButtonFace& f : kFaces)
        if (std::strcmp(f.key, key) == 0) return &f;
    return nullptr;
}

QIcon drawnIcon(IconPicture picture)
{
    QPixmap pixmap(kIconSide, kIconSide);
    // A new pixmap's contents are undefined, so without this the icon's background could show
    // stray pixels.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    picture(p);
    // Painting has to end before the pixmap is handed on, as a pixmap should not be copied while a
    // painter is active on it.
    p.end();
    return QIcon(pixmap);
}

}  // namespace

QAction* PainterToolButton(QToolBar* bar, const char* key, const QString& tip, bool check)
{
    const ButtonFace* face = faceOf(key);
    // A new button needs an entry in kFaces: a debug build stops here without one. Otherwise the
    // button is still made, without an icon and with the key less its first three letters as
    // caption, so "tbrBold" reads "Bold".
    Q_ASSERT(face);
    bar->setIconSize(QSize(kIconSide, kIconSide));
    QAction* a = bar->addAction(QString::fromLatin1(face ? face->words : key + 3));
    a->setObjectName(QString::fromLatin1(key));
    if (!tip.isEmpty()) a->setToolTip(tip);
    a->setCheckable(check);
    if (face && face->picture)
        a->setIcon(drawnIcon(face->picture));
    else if (face)
        a->setIcon(bar->style()->standardIcon(QStyle::SP_DialogSaveButton));
    // The bar creates the tool button when the action is added, so it can be fetched only now. The
    // style is set per button because some show words and others do not; the accessible name gives
    // the caption even where it is hidden.
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
        button->setToolButtonStyle(face && face->showWords ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        button->setAccessibleName(a->text());
    }
    return a;
}

// Both pointers are outputs, and whatever they held is overwritten. The bar owns the boxes, which
// come back empty for the caller to fill and connect.
void AddPainterFontBoxes(QToolBar* bar, QComboBox*& font, QComboBox*& size)
{
    font = new QComboBox(bar);
    font->setObjectName("cboFont");
    font->setMinimumWidth(160);
    bar->addWidget(font);
    size = new QComboBox(bar);
    size->setObjectName("cboFontSize");
    size->setEditable(true);
    bar->addWidget(size);
}

void ExecMaximised(QDialog& dialog, QWidget* parent)
{
    // Without a parent the primary screen is used. That can be null too, in which case the dialog
    // keeps its own geometry.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.setGeometry(screen->availableGeometry());
    dialog.setWindowState(Qt::WindowMaximized);
    // Blocks until the dialog closes. The result is not passed on, so a caller that needs it has
    // to ask the dialog.
    dialog.exec();
}

}  // namespace kd::designer
