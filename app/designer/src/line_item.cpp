/*
 * Edits a line, a box, a picture, a new table or the shared properties of several items, using one
 * dialog class with a different form for each. Each PopUp function builds its form, copies the
 * caller's values into members and calls run, which blocks until the dialog closes. The Ok
 * handlers check the entries, write them to those members and set result_. The caller's object is
 * overwritten only when run returns true, so Cancel changes nothing in it. Lengths are held in
 * twips but shown in inches, through showTwips and takeTwips.
 */
#include <designer/line_item.h>

#include <designer/designer.h>

#include <quillon/device.h>
#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>
#include <ui/common_pickers.h>
#include <ui/fitform.h>
#include <ui/formdesc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/dao.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <QIcon>
#include <QPalette>
#include <QSignalBlocker>

#include <cmath>
#include <tuple>
#include <stdexcept>

namespace kd::designer {

namespace {

using ui::EntryKind;
using LineShape = ui::SectionDesc::Shape;
namespace msgbox = widgets::msgbox;

// The largest position or size an item's 16-bit twip columns hold.
constexpr double kLineMaxTwips = 32767.0;
// The limit above as the user sees it, in inches to four places: 32767 / 1440 = 22.75486.
constexpr const char* kLineRangeText = "22.7549";
constexpr const char* kLinePictureFilter = "All Picture Files (*.gif *.jpg *.bmp *.ico *.wmf)";

// Shared by the line, shape, image and table forms, so that showItemFlags and readItemFlags can be
// called the same way for all four. There is no tick for the fixed-length back colour, which is
// why the Ok handlers carry that flag over themselves.
ui::FormDesc& lineFlagChecks(ui::FormDesc& d)
{
    return d.section({}, 2, LineShape::Box, "FrameChecks")
        .field({}, "Printable", "chkPrintable", EntryKind::Tick)
        .field({}, "Confirm", "chkConfirm", EntryKind::Tick)
        .field({}, "Print not on First Page", "chkPrtFirstPage", EntryKind::Tick)
        .field({}, "Print not on Last Page", "chkPrtLastPage", EntryKind::Tick)
        .field({}, "Print only on First Page", "chkPrnOnlyFstPg", EntryKind::Tick)
        .field({}, "Print only on Last Page", "chkPrnOnlyLstPg", EntryKind::Tick);
}

// Shape and image forms use the same box names, and both PopUpShape and PopUpImageEx fill them by
// these names.
ui::FormDesc& linePositionFields(ui::FormDesc& d)
{
    return d.field({}, "Left", "txtLeft").field({}, "Top", "txtTop").field({}, "Height", "txtHt").field({}, "Width", "txtPicWidth");
}

// Three forms share these button names; each PopUp function connects cmdLineOk to its own handler,
// while build connects the cancel button.
ui::FormDesc& lineOkRow(ui::FormDesc& d)
{
    return d.bar().button("cmdLineOk", "Ok").pushedRight().button("cmdLineCancel", "Cancel").button("cmdHelp", "&Help");
}

// The order of the line styles matters: the list index is stored as BorderStyle, so "Dotted" is 2.
ui::FormDesc lineDescLine()
{
    ui::FormDesc d;
    d.section("Line Setting", 2, LineShape::Box, "fraLineSetting")
        .field({}, "x1  :", "txtX1")
        .field({}, "y1  :", "txtY1")
        .field({}, "x2  :", "txtX2")
        .field({}, "y2  :", "txtY2")
        .field({}, "Width of Line", "txtWidth", EntryKind::Integer)
        .list({}, "Line Style", "cboLineStyle", {"Solid", "Dash", "Dotted", "Dash Dotted"});
    lineFlagChecks(d);
    return lineOkRow(d);
}

ui::FormDesc lineDescShape()
{
    ui::FormDesc d;
    d.section("Shape Setting", 2, LineShape::Box, "fraImageSetting");
    linePositionFields(d)
        .field({}, "Back Color", "chkBackColor", EntryKind::Tick)
        .button("cmdBackColor", "...")
        .beside()
        .holder("ShapeColor")
        .bar()
        .button("cmdColor", "Border &Color");
    lineFlagChecks(d);
    return lineOkRow(d);
}

ui::FormDesc lineDescImage()
{
    ui::FormDesc d;
    // The picture list starts empty here and is filled by loadImageList once the form is built.
    d.section("Image Setting", 3, LineShape::Box, "fraImageSetting")
        .list({}, {}, "icboImage", {})
        .span(2)
        .button("cmdNewImage", "Add")
        .beside()
        .field({}, "Picture File Name", "txtPicName")
        .label("Label8")
        .span(2)
        .button("cmdOpen", "...")
        .beside()
        .holder("Image2")
        .section({}, 2, LineShape::Box, "Frame1");
    linePositionFields(d);
    lineFlagChecks(d);
    return lineOkRow(d);
}

ui::FormDesc lineDescTable()
{
    ui::FormDesc d;
    d.section("Draw Table", 2, LineShape::Box, "fraDrawTable")
        .field({}, "No. of Cols", "MhTableCols", EntryKind::Integer)
        .field({}, "No. of Rows", "MhTableRows", EntryKind::Integer)
        .field({}, "Row Height", "MhTableRowHt")
        .field({}, "Table Width", "MhTableWidth")
        .field({}, "Left", "MhTableLeft")
        .field({}, "Top", "MhTableTop");
    lineFlagChecks(d);
    return d.bar().button("cmdOkTable", "Ok").pushedRight().button("cmdCancelTable", "Cancel");
}

ui::FormDesc lineDescMulti()
{
    // The order must match the numbers of TriState, because list indexes are cast to it and back.
    const std::vector<QString> tri{"False", "True", "None"};
    ui::FormDesc d;
    d.section({}, 2, LineShape::Box, "fraMulti")
        .list({}, "Printable", "cboMulti1", tri).label("lblMulti4")
        .list({}, "Confirm", "cboMulti2", tri).label("lblMulti5")
        .list({}, "Not on First page", "cboMulti3", tri).label("lblMulti6")
        .list({}, "Not on Last Page", "cboMulti4", tri).label("lblMulti7")
        .list({}, "BackColorFixed Length", "cboMulti5", tri).label("lblMulti8")
        .list({}, "Border", "cboMulti6", tri).label("lblMulti9")
        .list({}, "Alignment", "cboAlignment", {"Left", "Right", "Center"}).label("lblMulti0")
        .field({}, "Top", "txtMultiTop").label("lblMulti1")
        .field({}, "Left", "txtMultiLeft").label("lblMulti2")
        .shown({}, "Font", "txtFontMulti").label("lblMulti3")
        .button("cmdFontMulti", "...")
        .beside()
        .section({}, 2, LineShape::Box, "fraMultiColours")
        .field({}, "Fore Color", "chkForeColorMulti", EntryKind::Tick)
        .button("cmdForeColorMulti", "...")
        .beside()
        .field({}, "Back Color", "chkBackColorMulti", EntryKind::Tick)
        .button("cmdBackColorMulti", "...")
        .beside()
        .holder("ShapeForeColorMulti")
        .holder("ShapeColorMulti");
    return d.bar().button("cmdOkMulti", "Ok").pushedRight().button("cmdCancelMulti", "Cancel");
}


void lineMessage(const std::string& text, int style) { widgets::MsgBox(text, style); }

// An index outside the list, such as -1 for no selection, counts as None.
TriState lineTri(int index) { return index >= 0 && index <= 2 ? static_cast<TriState>(index) : TriState::None; }

}  // namespace

frmRptLine::frmRptLine(QWidget* parent) : QDialog(parent), fields_(std::make_unique<ui::FormFields>())
{
    setObjectName("frmRptLine");
    setWindowTitle("Line Setting");
    setModal(true);
}

frmRptLine::~frmRptLine() = default;

const ui::FormFields& frmRptLine::fields() const { return *fields_; }

QLineEdit* frmRptLine::edit(const char* name) const { return fields_->get<QLineEdit>(name); }
QCheckBox* frmRptLine::tick(const char* name) const { return fields_->get<QCheckBox>(name); }
QComboBox* frmRptLine::list(const char* name) const { return fields_->get<QComboBox>(name); }

// Builds the form for one mode and wires its cancel button. An instance that already has a layout
// is refused, so a second PopUp on it returns false without showing anything; fields, connections
// and shown_ entries are therefore never doubled.
bool frmRptLine::build(Mode mode)
{
    if (layout()) return false;  // one opening per instance
    mode_ = mode;
    switch (mode) {
    case Mode::Line: fields_->build(this, lineDescLine()); break;
    case Mode::Shape: fields_->build(this, lineDescShape()); break;
    case Mode::Image: fields_->build(this, lineDescImage()); break;
    case Mode::Table: fields_->build(this, lineDescTable()); break;
    case Mode::Multi: fields_->build(this, lineDescMulti()); break;
    }
    // Buttons in a QDialog are auto-default, so Enter in a text box would press one of them. That
    // would clash with the picture name box, which handles Enter itself. The table and multi forms
    // name their Ok as default afterwards.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    auto cancel = [this] {
        result_ = false;
        reject();
    };
    // Each form has just one of these three buttons, hence the test.
    for (const char* name : {"cmdLineCancel", "cmdCancelTable", "cmdCancelMulti"})
        if (auto* b = fields_->get<QPushButton>(name)) connect(b, &QPushButton::clicked, this, cancel);
    return true;
}

// Shows the dialog and reports whether an Ok handler accepted it. result_ starts false, so Escape
// or closing the window counts as Cancel.
bool frmRptLine::run()
{
    result_ = false;
    adjustSize();
    ui::FitFormAtLoad(this);
    exec();
    return result_;
}

// Fills a box and remembers its TwipValue under the box's name. takeTwips reads the text back
// through that entry, so a box must be shown this way before it can be taken.
void frmRptLine::showTwips(const char* box, double twips)
{
    TwipValue v(twips, kTwipsPerInch, 4);
    v.show(edit(box));
    shown_.emplace_back(box, v);
}

// Reads a box back in twips, accepting 0 to 32767 inclusive. On unreadable or out-of-range text it
// tells the user, moves the focus to the box, leaves out untouched and returns false, so callers
// can chain calls and stop at the first bad entry.
bool frmRptLine::takeTwips(const char* box, const char* label, double& out)
{
    const QString now = edit(box)->text();
    std::optional<double> t;
    for (const auto& [name, v] : shown_)
        if (name == box) t = v.take(now);
    if (t && *t >= 0 && *t <= kLineMaxTwips) {
        out = *t;
        return true;
    }
    lineMessage(std::string(label) + " must be a number from 0 to " + kLineRangeText + " inches.", msgbox::Exclamation);
    edit(box)->setFocus();
    return false;
}

// Adds a colour patch and its code label to a holder of the form, whose layout must be a box
// layout for the cast below to hold. Parenting both to the holder leaves their deletion to Qt.
void frmRptLine::makeSwatch(Swatch& s, const char* holder, const char* frameName, const char* codeName)
{
    QWidget* h = fields_->holder(holder);
    s.frame = new QFrame(h);
    s.frame->setObjectName(QString(frameName) + "Swatch");
    s.frame->setFrameShape(QFrame::Box);
    s.frame->setFixedSize(48, 20);
    s.frame->setAutoFillBackground(true);
    s.code = new QLabel("-1", h);
    s.code->setObjectName(codeName);
    auto* row = new QHBoxLayout;
    row->addWidget(s.frame);
    row->addWidget(s.code);
    row->addStretch();
    static_cast<QBoxLayout*>(h->layout())->addLayout(row);
}

// Without a colour, the patch is transparent and the label reads -1, the same number the items
// store for "no colour".
void frmRptLine::paintSwatch(Swatch& s, bool showCode)
{
    QPalette p = s.frame->palette();
    p.setColor(QPalette::Window, s.solid ? s.colour : QColor(Qt::transparent));
    s.frame->setPalette(p);
    s.code->setText(showCode ? QString::number(ui::colourNumber(s.colour)) : QStringLiteral("-1"));
}

// ---- line ----

bool frmRptLine::PopUp(quillon::clsRptField& line, std::int16_t& lineWidth)
{
    // The edits go to item_ and lineWidth_, and reach the caller's arguments only after Ok.
    if (!build(Mode::Line)) return false;
    item_ = line;
    lineWidth_ = lineWidth;
    flags_ = ItemFlags::of(line);
    fields_->get<widgets::IntBox>("txtWidth")->setValue(lineWidth);
    showTwips("txtX1", line.iFldXPos);
    showTwips("txtY1", line.iFldYPos);
    // An item stores a start and a length, while the form shows both end points: a start of 1440
    // and a length of 2880 give x2 = 4320, shown as 3 inches.
    showTwips("txtX2", static_cast<double>(line.iFldXPos) + line.iFldXLen);
    showTwips("txtY2", static_cast<double>(line.iFldYPos) + line.iFldYLen);
    // A style the list does not hold opens as solid.
    list("cboLineStyle")->setCurrentIndex(line.BorderStyle >= 0 && line.BorderStyle <= 3 ? line.BorderStyle : 0);
    showItemFlags(*fields_, {}, flags_);
    connect(fields_->get<QPushButton>("cmdLineOk"), &QPushButton::clicked, this, &frmRptLine::lineOk);
    if (!run()) return false;
    line = item_;
    lineWidth = lineWidth_;
    return true;
}

// Checks the width and all four coordinates before touching item_, so a refused entry leaves the
// working copy as it was and the dialog open.
void frmRptLine::lineOk()
{
    const std::optional<std::int64_t> width = fields_->get<widgets::IntBox>("txtWidth")->value();
    if (!width || *width < 1 || *width > 99) {
        lineMessage("Width of Line must be a whole number from 1 to 99.", msgbox::Exclamation);
        edit("txtWidth")->setFocus();
        return;
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!takeTwips("txtX1", "x1", x1) || !takeTwips("txtY1", "y1", y1) || !takeTwips("txtX2", "x2", x2)
        || !takeTwips("txtY2", "y2", y2))
        return;
    const int style = list("cboLineStyle")->currentIndex();
    item_.iFldXPos = static_cast<float>(x1);
    item_.iFldYPos = static_cast<float>(y1);
    // Turns the end points back into lengths, with the sign giving the direction: x1 = 2880 and x2
    // = 1440 store a length of -1440.
    item_.iFldXLen = static_cast<float>(x2 - x1);
    item_.iFldYLen = static_cast<float>(y2 - y1);
    item_.BorderStyle = static_cast<std::int16_t>(style < 0 ? 0 : style);
    readItemFlags(*fields_, {}, flags_.mask).applyTo(item_);
    // This form has no tick for the flag, so the value the line came in with is put back after
    // applyTo.
    item_.bBackColor_FixedLen = flags_.backColorFixedLen;
    lineWidth_ = static_cast<std::int16_t>(*width);
    result_ = true;
    accept();
}

// ---- box ----

bool frmRptLine::PopUpShape(quillon::clsRptField& box)
{
    if (!build(Mode::Shape)) return false;
    setWindowTitle("Shape Setting");
    item_ = box;
    flags_ = ItemFlags::of(box);
    showTwips("txtLeft", box.iFldXPos);
    showTwips("txtTop", box.iFldYPos);
    showTwips("txtHt", box.iFldYLen);
    showTwips("txtPicWidth", box.iFldXLen);
    // A box keeps its border colour in lForeColor. If that gives no valid colour, the window
    // colour stands in, so the picker and shapeOk have one to work with.
    border_ = ui::colourOf(box.lForeColor);
    if (!border_.isValid()) border_ = ui::colourOf(kItemWindowColour);
    makeSwatch(fill_, "ShapeColor", "ShapeColor", "lblColorCode");
    // -1 as back colour means the box is not filled.
    fill_.solid = box.lBackColor != -1;
    if (fill_.solid) fill_.colour = ui::colourOf(box.lBackColor);
    tick("chkBackColor")->setChecked(fill_.solid);
    fields_->get<QPushButton>("cmdBackColor")->setEnabled(fill_.solid);
    paintSwatch(fill_, fill_.solid);
    showItemFlags(*fields_, {}, flags_);
    // Connected after the tick has been set from the item, so that opening the dialog does not run
    // the handler.
    connect(tick("chkBackColor"), &QCheckBox::toggled, this, &frmRptLine::backColourTicked);
    connect(fields_->get<QPushButton>("cmdBackColor"), &QPushButton::clicked, this, &frmRptLine::pickBackColour);
    connect(fields_->get<QPushButton>("cmdColor"), &QPushButton::clicked, this, &frmRptLine::pickBorderColour);
    connect(fields_->get<QPushButton>("cmdLineOk"), &QPushButton::clicked, this, &frmRptLine::shapeOk);
    if (!run()) return false;
    box = item_;
    return true;
}

void frmRptLine::pickBorderColour()
{
    // Kept with the dialog's other values: Cancel leaves the item's colour.
    if (const std::optional<QColor> c = ui::pickColour(this, border_)) border_ = *c;
}

// Clearing the tick leaves fill_.colour in place, so ticking it again brings the same colour back.
void frmRptLine::backColourTicked()
{
    fill_.solid = tick("chkBackColor")->isChecked();
    fields_->get<QPushButton>("cmdBackColor")->setEnabled(fill_.solid);
    paintSwatch(fill_, fill_.solid);
}

void frmRptLine::pickBackColour()
{
    if (!tick("chkBackColor")->isChecked()) {
        fill_.solid = false;
        paintSwatch(fill_, false);
        return;
    }
    // Cancelling the picker keeps the previous colour; the box still counts as filled, since its
    // tick is set.
    if (const std::optional<QColor> c = ui::pickColour(this, fill_.colour)) fill_.colour = *c;
    fill_.solid = true;
    paintSwatch(fill_, true);
}

void frmRptLine::shapeOk()
{
    double left = 0, top = 0, height = 0, width = 0;
    if (!takeTwips("txtLeft", "Left", left) || !takeTwips("txtTop", "Top", top)
        || !takeTwips("txtHt", "Height", height) || !takeTwips("txtPicWidth", "Width", width))
        return;
    item_.iFldXPos = static_cast<float>(left);
    item_.iFldYPos = static_cast<float>(top);
    item_.iFldYLen = static_cast<float>(height);
    item_.iFldXLen = static_cast<float>(width);
    // The tick decides, not the remembered colour: an unticked box stores -1 even if a colour was
    // picked earlier.
    item_.lBackColor = fill_.solid ? ui::colourNumber(fill_.colour) : -1;
    item_.lForeColor = ui::colourNumber(border_);
    // Saved before applyTo and restored after it, because the form offers no tick for this flag.
    const bool fixed = item_.bBackColor_FixedLen;
    readItemFlags(*fields_, {}, flags_.mask).applyTo(item_);
    item_.bBackColor_FixedLen = fixed;
    result_ = true;
    accept();
}

// ---- picture ----

bool frmRptLine::PopUpImageEx(std::int32_t /*niAddorEditMode*/, quillon::clsRptField& picture)
{
    if (!build(Mode::Image)) return false;
    setWindowTitle("Image Setting");
    // An object already set in main_ is kept; otherwise the currently open report file is used. It
    // can still be null, which loadImageList reports.
    if (!main_) main_ = currentRptMain();
    item_ = picture;
    flags_ = ItemFlags::of(picture);
    // A picture item holds the code of its image as text in sFldText and the image's name in
    // sFldName.
    imageCode_ = QString::fromStdString(picture.sFldText.toString());
    imageName_ = QString::fromStdString(picture.sFldName);
    showTwips("txtLeft", picture.iFldXPos);
    showTwips("txtTop", picture.iFldYPos);
    showTwips("txtHt", picture.iFldYLen);
    showTwips("txtPicWidth", picture.iFldXLen);
    showItemFlags(*fields_, {}, flags_);
    QWidget* holder = fields_->holder("Image2");
    auto* previewLabel = new QLabel(holder);
    previewLabel->setObjectName("Image2Picture");
    previewLabel->setFixedSize(96, 96);
    previewLabel->setAlignment(Qt::AlignCenter);
    holder->layout()->addWidget(previewLabel);
    // Must be connected before the item's picture is selected further down, since that selection
    // relies on imageChosen to fill picture_ and the preview.
    connect(list("icboImage"), &QComboBox::currentIndexChanged, this, &frmRptLine::imageChosen);
    connect(fields_->get<QPushButton>("cmdNewImage"), &QPushButton::clicked, this, &frmRptLine::addImage);
    connect(fields_->get<QPushButton>("cmdOpen"), &QPushButton::clicked, this, &frmRptLine::openPictureFile);
    connect(edit("txtPicName"), &QLineEdit::returnPressed, this, &frmRptLine::pictureNameEntered);
    connect(fields_->get<QPushButton>("cmdLineOk"), &QPushButton::clicked, this, &frmRptLine::imageOk);
    // If the list cannot be read, the dialog still opens, but its values cannot be accepted.
    if (!loadImageList()) fields_->get<QPushButton>("cmdLineOk")->setEnabled(false);
    bool isNumber = false;
    // Going through a number gives the form used by the list keys: " 7 " becomes "c7". A code that
    // is not a positive number, or is not in the list, leaves nothing selected, and imageOk then
    // asks for a choice.
    const long code = imageCode_.trimmed().toLong(&isNumber);
    const int at = isNumber && code > 0 ? list("icboImage")->findData(QStringLiteral("c%1").arg(code)) : -1;
    if (at >= 0) list("icboImage")->setCurrentIndex(at);  // runs imageChosen
    if (!run()) return false;
    picture = item_;
    return true;
}

// Reads the stored pictures into pictures_ and the list. Returns false when no file is open or
// reading fails; a file without pictures is no failure and just brings a hint.
bool frmRptLine::loadImageList()
{
    QComboBox* combo = list("icboImage");
    // Adding the first entry to an empty combo box selects it. Without the blocker, imageChosen
    // would run and replace the item's own imageCode_ with that of the first picture.
    QSignalBlocker quiet(combo);
    try {
        if (!main_) throw std::runtime_error("No report file is open.");
        dao::Recordset rs = main_->tblRptImages();
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Bytes bytes = rs.value("Image_Data").toBytes();
            QImage img;
            // A row whose bytes make no picture is left out.
            if (bytes.empty() || !img.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) continue;
            Picture p;
            // Stored pictures get the prefix "c", those added in this dialog "n", so code 1 and
            // the first added picture remain distinct as "c1" and "n1".
            p.key = QStringLiteral("c%1").arg(rs.value("Image_Code").toLong());
            p.name = QString::fromStdString(rs.value("Image_Name").toString());
            p.image = img;
            pictures_.push_back(p);
        }
        rs.close();
    } catch (const std::exception& e) {
        pictures_.clear();
        lineMessage(std::string("Unable to Load Images. \r\nError : ") + e.what(), msgbox::Critical);
        return false;
    }
    // The list is filled only after the whole table has been read, so an error halfway leaves no
    // partial list.
    for (const Picture& p : pictures_) combo->addItem(QIcon(QPixmap::fromImage(p.image)), p.name, p.key);
    combo->setCurrentIndex(-1);
    if (pictures_.empty())
        lineMessage("There is no images to display. you have to Add them.", msgbox::Information);
    return true;
}

// Makes the selected entry the current picture: image, preview, code and name. The code is the key
// without its prefix, so "c12" gives "12". For an added picture it is a provisional number until
// storeAddedPictures replaces it.
void frmRptLine::imageChosen()
{
    QComboBox* combo = list("icboImage");
    const int at = combo->currentIndex();
    if (at < 0) return;
    const QString key = combo->itemData(at).toString();
    for (const Picture& p : pictures_)
        if (p.key == key) {
            picture_ = p.image;
            findChild<QLabel*>("Image2Picture")->setPixmap(QPixmap::fromImage(p.image).scaled(96, 96, Qt::KeepAspectRatio));
        }
    imageCode_ = key.mid(1);
    imageName_ = combo->itemText(at);
}

// Told at once, before the picture is held or previewed: a file that is no
// picture or too big would be refused only at Ok.
bool frmRptLine::pictureFileFits(const QString& file)
{
    // An empty text from the check means the file is acceptable; otherwise the text is shown to
    // the user as it is.
    const std::string fault = quillon::clsRptMain::ImageFileFault(file.toStdString());
    if (fault.empty()) return true;
    lineMessage(fault, msgbox::Exclamation);
    return false;
}

// Changes the displayed picture only; picture_ and imageCode_ stay with the list's selection.
bool frmRptLine::preview(const QString& file)
{
    QImage img;
    if (!img.load(file)) return false;
    findChild<QLabel*>("Image2Picture")->setPixmap(QPixmap::fromImage(img).scaled(96, 96, Qt::KeepAspectRatio));
    return true;
}

void frmRptLine::addImage()
{
    const QString file = ui::pickOpenFile(this, "Add Picture", kLinePictureFilter);
    if (file.isEmpty() || !pictureFileFits(file)) return;
    QImage img;
    if (!img.load(file) || !preview(file)) return;
    // Held here until Ok stores it: a cancelled dialog adds no picture.
    Picture p;
    p.key = QStringLiteral("n%1").arg(++nextAdded_);
    p.name = QFileInfo(file).fileName();
    p.image = img;
    p.file = file;
    // Has to come before addItem: in an empty list the new entry is selected at once, and
    // imageChosen then looks it up in pictures_.
    pictures_.push_back(p);
    QComboBox* combo = list("icboImage");
    combo->addItem(QIcon(QPixmap::fromImage(img)), p.name, p.key);
    combo->setCurrentIndex(combo->count() - 1);
}

// Shows the file and takes its path as the picture's name. The selection in the list, and with it
// picture_ and imageCode_, stays as it is.
void frmRptLine::openPictureFile()
{
    const QString file = ui::pickOpenFile(this, "Picture File", kLinePictureFilter);
    if (file.isEmpty() || !pictureFileFits(file) || !preview(file)) return;
    edit("txtPicName")->setText(file);
    imageName_ = file;
}

void frmRptLine::pictureNameEntered()
{
    const QString file = edit("txtPicName")->text().trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    // Too big to load at all: said so; any other file that is no picture
    // fails its preview below.
    if (QFileInfo(file).size() > quillon::clsRptMain::kMaxImageBytes && !pictureFileFits(file)) {
        edit("txtPicName")->setText(imageName_);
        return;
    }
    if (!preview(file)) {
        lineMessage("Error Loading Image", msgbox::Critical);
        edit("txtPicName")->setText(imageName_);
    }
}

// Writes the pictures added in this dialog to the report file and swaps their provisional keys for
// the stored ones. On failure it returns false with the held keys unchanged, so the next Ok tries
// them all again.
bool frmRptLine::storeAddedPictures()
{
    std::vector<std::pair<QString, QString>> stored;  // held key, stored key
    try {
        if (!main_) throw std::runtime_error("No report file is open.");
        // Adding pictures needs a writable file, so it is opened again when it is closed or was
        // opened read-only.
        if (!main_->oReportDb() || main_->IsReadOnly()) main_->OpenReportDb(false);
        // One transaction covers all the added pictures. Throwing inside it abandons the whole
        // batch, so a failed picture does not leave the ones before it stored.
        dao::inTransaction(quillon::clsRptMain::Workspace(), {main_->oReportDb()}, [&] {
            for (const Picture& p : pictures_) {
                // A file path marks a picture as not yet stored; those read from the table have
                // none.
                if (p.file.isEmpty()) continue;
                std::string why;
                const std::string key = main_->AddImage(p.file.toStdString(), &why);
                if (key.empty())
                    throw std::runtime_error("The picture " + p.name.toStdString() + " could not be stored. " + why);
                stored.emplace_back(p.key, QString::fromStdString(key));
            }
        });
    } catch (const std::exception& e) {
        lineMessage(std::string("Unable to store the pictures added.\r\nError : ") + e.what(), msgbox::Critical);
        return false;
    }
    QComboBox* combo = list("icboImage");
    // Runs after the transaction has succeeded. If "n1" was stored as "c15", the picture and its
    // list entry take the key "c15", and a selected entry's imageCode_ goes from "1" to "15".
    for (const auto& [held, key] : stored) {
        for (Picture& p : pictures_)
            if (p.key == held) {
                p.key = key;
                p.file.clear();
            }
        const int at = combo->findData(held);
        if (at >= 0) combo->setItemData(at, key);
        // The code alone is ambiguous, because "1" can come from "n1" or from "c1". Comparing the
        // list position as well makes sure the added picture is the one selected.
        if (imageCode_ == held.mid(1) && combo->currentIndex() == at) imageCode_ = key.mid(1);
    }
    return true;
}

void frmRptLine::imageOk()
{
    double left = 0, top = 0, height = 0, width = 0;
    if (!takeTwips("txtLeft", "Left", left) || !takeTwips("txtTop", "Top", top)
        || !takeTwips("txtHt", "Height", height) || !takeTwips("txtPicWidth", "Width", width))
        return;
    if (list("icboImage")->currentIndex() < 0) {
        lineMessage("Please select an image or add from Add Button.", msgbox::Information);
        return;
    }
    // Comes after the other checks, so an entry that is refused does not write pictures to the
    // file.
    if (!storeAddedPictures()) return;
    item_.iFldXPos = static_cast<float>(left);
    item_.iFldYPos = static_cast<float>(top);
    item_.iFldYLen = static_cast<float>(height);
    item_.iFldXLen = static_cast<float>(width);
    item_.sFldText = dao::Variant(imageCode_.toStdString());
    item_.sFldName = imageName_.toStdString();
    // The item gets its own QImage object, shared from here on by whoever copies the item.
    item_.objPicture = std::make_shared<QImage>(picture_);
    const bool fixed = item_.bBackColor_FixedLen;
    readItemFlags(*fields_, {}, flags_.mask).applyTo(item_);
    item_.bBackColor_FixedLen = fixed;
    result_ = true;
    accept();
}

// ---- table ----

bool frmRptLine::PopUpTable(DrawTableValues& table)
{
    if (!build(Mode::Table)) return false;
    setWindowTitle("Draw Table");
    // Keeps the flags and mask that came in; tableOk needs both.
    table_ = table;
    showItemFlags(*fields_, {}, table.flags);
    // A negative position is shown as 0, since takeTwips would refuse it.
    showTwips("MhTableTop", table.top >= 0 ? table.top : 0);
    showTwips("MhTableLeft", table.left >= 0 ? table.left : 0);
    fields_->get<widgets::IntBox>("MhTableCols")->setValue(2);
    fields_->get<widgets::IntBox>("MhTableRows")->setValue(2);
    // These two are plain starting texts in inches without a shown_ entry, so tableOk reads them
    // with unitNumber instead of takeTwips.
    edit("MhTableRowHt")->setText("0.2500");
    edit("MhTableWidth")->setText("4.0000");
    auto* ok = fields_->get<QPushButton>("cmdOkTable");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmRptLine::tableOk);
    if (!run()) return false;
    table = table_;
    return true;
}

void frmRptLine::tableOk()
{
    auto refuse = [](const char* text) { widgets::MsgBox(text, msgbox::Critical, widgets::kProgramTitle); };
    // An empty or unreadable entry becomes 0 and so meets the same refusal as a zero.
    const std::int64_t cols = fields_->get<widgets::IntBox>("MhTableCols")->value().value_or(0);
    const std::int64_t rows = fields_->get<widgets::IntBox>("MhTableRows")->value().value_or(0);
    const double rowHt = unitNumber(edit("MhTableRowHt")->text()).value_or(0);
    const double width = unitNumber(edit("MhTableWidth")->text()).value_or(0);
    if (cols <= 0) return refuse("No. of Columns must be greater than Zero");
    if (rows <= 0) return refuse("No. of Rows must be greater than Zero");
    if (rowHt <= 0) return refuse("Row Height must be greater than Zero");
    if (width <= 0) return refuse("Table Width must be greater than Zero");
    double left = 0, top = 0;
    if (!takeTwips("MhTableLeft", "Left", left) || !takeTwips("MhTableTop", "Top", top)) return;
    // With a row height of 0.25 inches a row takes 360 twips. Starting at top 0, 91 rows end at
    // 32760 and pass the check below, while 92 end at 33120 and are refused.
    const double rowTwips = rowHt * kTwipsPerInch;
    const double widthTwips = width * kTwipsPerInch;
    // Every line drawn must still fit an item's 16-bit twip columns.
    if (cols > 32767 || rows > 32767 || top + rowTwips * static_cast<double>(rows) > kLineMaxTwips
        || left + widthTwips > kLineMaxTwips) {
        lineMessage(std::string("The table must end within ") + kLineRangeText + " inches of the section's top and left.",
                    msgbox::Exclamation);
        return;
    }
    table_.columns = static_cast<std::int16_t>(cols);
    table_.rows = static_cast<std::int16_t>(rows);
    table_.rowHeight = static_cast<float>(rowTwips);
    table_.tableWidth = static_cast<float>(widthTwips);
    // The range checks above make the 16-bit casts fit; the position is rounded rather than cut
    // off.
    table_.left = static_cast<std::int16_t>(roundTwips(left));
    table_.top = static_cast<std::int16_t>(roundTwips(top));
    // Must be saved first, because the next statement replaces the whole flags value and the form
    // has no tick for this one.
    const bool fixed = table_.flags.backColorFixedLen;
    table_.flags = readItemFlags(*fields_, {}, table_.flags.mask);
    table_.flags.backColorFixedLen = fixed;
    result_ = true;
    accept();
}

// ---- several items ----

bool frmRptLine::PopUpMultiSelect(std::int32_t vbFldSetMask, MultiItemValues& values)
{
    if (!build(Mode::Multi)) return false;
    setWindowTitle("Multi Select Properties");
    multi_ = values;
    multiMask_ = vbFldSetMask;
    // This order is tied to cboMulti1 to cboMulti6 in the form, and multiOk reads the lists back
    // in the same order.
    const TriState* tri[] = {&values.printable, &values.confirm, &values.notOnFirst,
                             &values.notOnLast, &values.backColorFixed, &values.border};
    for (int i = 0; i < 6; ++i) {
        QComboBox* c = list(("cboMulti" + std::to_string(i + 1)).c_str());
        c->setCurrentIndex(static_cast<int>(*tri[i]) <= 2 ? static_cast<int>(*tri[i]) : 2);
    }
    if (vbFldSetMask != 0) {
        // An item in field sets prints by its sets.
        list("cboMulti1")->setCurrentIndex(0);
        list("cboMulti1")->setEnabled(false);
    }
    QComboBox* align = list("cboAlignment");
    // An alignment outside the list leaves nothing selected, and multiOk then returns -1 for it.
    align->setCurrentIndex(values.alignment >= 0 && values.alignment < align->count() ? values.alignment : -1);
    makeSwatch(fore_, "ShapeForeColorMulti", "ShapeForeColorMulti", "lblforeColorCodeMulti");
    makeSwatch(back_, "ShapeColorMulti", "ShapeColorMulti", "lblColorCodeMulti");
    for (auto [s, colour, box] : {std::tuple{&fore_, values.foreColor, "chkForeColorMulti"},
                                  std::tuple{&back_, values.backColor, "chkBackColorMulti"}}) {
        // -1 means no colour here too. The tick is set before its handler is connected, so filling
        // the form does not run multiColourTicked.
        s->solid = colour != -1;
        if (s->solid) s->colour = ui::colourOf(colour);
        tick(box)->setChecked(s->solid);
        paintSwatch(*s, s->solid);
    }
    if (values.font) edit("txtFontMulti")->setText(QString::fromStdString(values.font->name));
    // The call is needed even for a negative position, because multiOk looks up the shown_ entry
    // if the user types a real one. The text is then replaced by a plain -1, as minus one twip
    // would be shown as a small fraction of an inch.
    showTwips("txtMultiTop", values.top >= 0 ? values.top : -1);
    showTwips("txtMultiLeft", values.left >= 0 ? values.left : -1);
    if (values.top < 0) edit("txtMultiTop")->setText("-1");
    if (values.left < 0) edit("txtMultiLeft")->setText("-1");
    connect(tick("chkForeColorMulti"), &QCheckBox::toggled, this, [this] { multiColourTicked(true); });
    connect(tick("chkBackColorMulti"), &QCheckBox::toggled, this, [this] { multiColourTicked(false); });
    connect(fields_->get<QPushButton>("cmdForeColorMulti"), &QPushButton::clicked, this, [this] { pickMultiColour(true); });
    connect(fields_->get<QPushButton>("cmdBackColorMulti"), &QPushButton::clicked, this, [this] { pickMultiColour(false); });
    connect(fields_->get<QPushButton>("cmdFontMulti"), &QPushButton::clicked, this, &frmRptLine::pickMultiFont);
    auto* ok = fields_->get<QPushButton>("cmdOkMulti");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmRptLine::multiOk);
    if (!run()) return false;
    values = multi_;
    return true;
}

// Writes the colour to multi_ straight away, so multiOk has no colours to collect. Unticking
// stores -1 but keeps the swatch's colour for a later tick.
void frmRptLine::multiColourTicked(bool fore)
{
    Swatch& s = fore ? fore_ : back_;
    std::int32_t& colour = fore ? multi_.foreColor : multi_.backColor;
    s.solid = tick(fore ? "chkForeColorMulti" : "chkBackColorMulti")->isChecked();
    colour = s.solid ? ui::colourNumber(s.colour) : -1;
    paintSwatch(s, s.solid);
}

void frmRptLine::pickMultiColour(bool fore)
{
    Swatch& s = fore ? fore_ : back_;
    std::int32_t& colour = fore ? multi_.foreColor : multi_.backColor;
    if (!tick(fore ? "chkForeColorMulti" : "chkBackColorMulti")->isChecked()) {
        s.solid = false;
        colour = -1;
        paintSwatch(s, false);
        return;
    }
    // Cancelling the picker keeps the old colour, which is then written to multi_ as the chosen
    // one.
    if (const std::optional<QColor> c = ui::pickColour(this, s.colour)) s.colour = *c;
    s.solid = true;
    colour = ui::colourNumber(s.colour);
    paintSwatch(s, true);
}

void frmRptLine::pickMultiFont()
{
    // No shared font: the picker starts at the program's font.
    ItemFont start = multi_.font.value_or(ItemFont{QApplication::font().family().toStdString()});
    // The font picker also sets a colour, so it is started with the current fore colour.
    start.colour = ui::colourNumber(fore_.colour);
    const std::optional<ItemFont> f = pickItemFont(this, start);
    // A cancelled picker or a font without a name changes nothing.
    if (!f || f->name.empty()) return;
    multi_.font = f;
    fore_.colour = ui::colourOf(f->colour);
    {
        // The tick would otherwise run multiColourTicked; the colour, swatch and multi_ are set
        // directly below instead.
        QSignalBlocker quiet(tick("chkForeColorMulti"));
        tick("chkForeColorMulti")->setChecked(true);
    }
    fore_.solid = true;
    multi_.foreColor = ui::colourNumber(fore_.colour);
    paintSwatch(fore_, true);
    edit("txtFontMulti")->setText(QString::fromStdString(f->name));
}

void frmRptLine::multiOk()
{
    // A negative entry (-1: the items differ) keeps what came in.
    auto take = [this](const char* box, const char* label, float passed, float& out) {
        const QString now = edit(box)->text();
        const std::optional<double> v = unitNumber(now);
        // There is a limit upwards only, since takeTwips would refuse the -1 that this form
        // allows.
        if (!v || *v * kTwipsPerInch > kLineMaxTwips) {
            lineMessage(std::string(label) + " must be a number up to " + kLineRangeText + " inches, or -1.",
                        msgbox::Exclamation);
            edit(box)->setFocus();
            return false;
        }
        if (*v < 0) {
            out = passed;
            return true;
        }
        for (const auto& [name, tv] : shown_)
            if (name == box) out = static_cast<float>(*tv.take(now));
        return true;
    };
    // Both positions are read into locals first, so a refused Left does not leave a new Top behind
    // in multi_.
    float top = multi_.top, left = multi_.left;
    if (!take("txtMultiTop", "Top", multi_.top, top) || !take("txtMultiLeft", "Left", multi_.left, left)) return;
    multi_.top = top;
    multi_.left = left;
    // With a field set mask the list is locked at its first entry just for display, so printable
    // is returned as it came in.
    if (multiMask_ == 0) multi_.printable = lineTri(list("cboMulti1")->currentIndex());
    multi_.confirm = lineTri(list("cboMulti2")->currentIndex());
    multi_.notOnFirst = lineTri(list("cboMulti3")->currentIndex());
    multi_.notOnLast = lineTri(list("cboMulti4")->currentIndex());
    multi_.backColorFixed = lineTri(list("cboMulti5")->currentIndex());
    multi_.border = lineTri(list("cboMulti6")->currentIndex());
    // No selection gives -1, which goes back to the caller as it is.
    multi_.alignment = static_cast<std::int16_t>(list("cboAlignment")->currentIndex());
    result_ = true;
    accept();
}

}  // namespace kd::designer
