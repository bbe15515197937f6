/*
 * Edits one text item of a report in a modal dialog with a live sample. PopUp makes a new dialog
 * for each call: Load copies the item into widgets and members, exec runs it, and WriteBack
 * changes the item just when cmdOk_Click has set result_. Changes to the text, alignment, border,
 * font or back colour end in showSample, which draws from the widgets plus font_ and backColour_,
 * the two values no input widget holds. Until WriteBack the item is untouched, so Cancel has
 * nothing to undo.
 */
#include <designer/text_item.h>

#include <quillon/rpt_model.h>

#include <ui/common_pickers.h>
#include <widgets/uihelper.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kd::designer {

namespace {

constexpr const char* kTextItemCaption = "Text Field";

// Sets the one box name this form gives itself and leaves the other members at their defaults.
// Load and cmdOk_Click pass the same table, so the flags are read from the boxes they were shown
// in.
const ItemFlagBoxes& textItemBoxes()
{
    static const ItemFlagBoxes b = [] {
        ItemFlagBoxes x;
        x.backColorFixedLen = "chkBackColorFixedLen";
        return x;
    }();
    return b;
}

const ui::FormDesc& textItemDesc()
{
    // Built on first use and shared. fraText and fraSwatch are holders that the constructor fills
    // by hand with the text box, the sample and the colour swatch.
    static const ui::FormDesc d = [] {
        ui::FormDesc f;
        f.holder("fraText");
        f.section({}, 2)
            .list({}, "Alignment", "cboAlign", {"Left Justify", "Right Justify", "Center"}).span(2)
            .field({}, "Left   :", "mhXPos")
            .field({}, "Top   :", "mhYpos");
        f.section("&Property", 2, ui::SectionDesc::Shape::Box, "fraProperty")
            .field({}, "Printable", "chkPrintable", ui::EntryKind::Tick)
            .field({}, "Confirm", "chkConfirm", ui::EntryKind::Tick)
            .field({}, "Print Not on First Page", "chkPrtFirstPage", ui::EntryKind::Tick)
            .field({}, "Print Not on Last Page", "chkPrtLastPage", ui::EntryKind::Tick)
            .field({}, "Print Only on First Page", "chkPrnOnlyFstPg", ui::EntryKind::Tick)
            .field({}, "Print Only on Last Page", "chkPrnOnlyLstPg", ui::EntryKind::Tick)
            .field({}, "Back Color on Fixed Length", "chkBackColorFixedLen", ui::EntryKind::Tick)
            .field({}, "Border", "chkBorder", ui::EntryKind::Tick)
            .field({}, "Back Color", "chkBackColor", ui::EntryKind::Tick)
            .button("cmdBackColor", "...").beside();
        f.holder("fraSwatch");
        f.bar()
            .button("cmdFont", "&Font")
            .button("cmdOk", "Ok").pushedRight()
            .button("cmdCancel", "Cancel");
        return f;
    }();
    return d;
}

}  // namespace

frmRptTextFld::frmRptTextFld(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRptTextFld");
    setWindowTitle(kTextItemCaption);
    setModal(true);
    fields_.build(this, textItemDesc());

    txtTextField = new QPlainTextEdit(this);
    txtTextField->setObjectName("txtTextField");
    // Tab moves on to the next widget instead of typing a tab, so the keyboard can leave the text
    // box.
    txtTextField->setTabChangesFocus(true);
    txtTextField->setFixedHeight(80);
    lblSampleField = new QLabel(this);
    lblSampleField->setObjectName("lblSampleField");
    lblSampleField->setMinimumHeight(40);
    fields_.holder("fraText")->layout()->addWidget(txtTextField);
    fields_.holder("fraText")->layout()->addWidget(lblSampleField);
    lblControlColor = new QLabel(this);
    lblControlColor->setObjectName("lblControlColor");
    lblControlColor->setFixedSize(60, 24);
    fields_.holder("fraSwatch")->layout()->addWidget(lblControlColor);

    cboAlign = fields_.get<QComboBox>("cboAlign");
    chkPrintable = fields_.get<QCheckBox>("chkPrintable");
    chkBackColor = fields_.get<QCheckBox>("chkBackColor");
    chkBorder = fields_.get<QCheckBox>("chkBorder");
    mhXPos = fields_.get<QLineEdit>("mhXPos");
    mhYpos = fields_.get<QLineEdit>("mhYpos");
    cmdBackColor = fields_.get<QPushButton>("cmdBackColor");
    cmdFont = fields_.get<QPushButton>("cmdFont");
    cmdOk = fields_.get<QPushButton>("cmdOk");
    cmdCancel = fields_.get<QPushButton>("cmdCancel");
    // Enter in the text is a new line (the text box keeps it); elsewhere it is OK.
    cmdOk->setDefault(true);
    for (QLineEdit* box : {mhXPos, mhYpos})
        box->installEventFilter(this);

    // Connected once the widget pointers are all set, because showSample reads several of them
    // whichever one changed.
    connect(txtTextField, &QPlainTextEdit::textChanged, this, [this] { showSample(); });
    connect(cboAlign, &QComboBox::currentIndexChanged, this, [this] { showSample(); });
    connect(chkBackColor, &QCheckBox::toggled, this, [this](bool on) { backColorToggled(on); });
    connect(chkBorder, &QCheckBox::toggled, this, [this] { showSample(); });
    connect(cmdBackColor, &QPushButton::clicked, this, [this] { cmdBackColor_Click(); });
    connect(cmdFont, &QPushButton::clicked, this, [this] { cmdFont_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmRptTextFld::~frmRptTextFld() = default;

// Returns true when the item was written and false when it was left alone.
bool frmRptTextFld::PopUp(std::uint8_t inAddorEdit, quillon::clsRptField& item, QWidget* parent)
{
    frmRptTextFld dlg(parent);
    dlg.Load(inAddorEdit, item);
    dlg.exec();
    if (dlg.Result()) dlg.WriteBack(item);
    return dlg.Result();
}

void frmRptTextFld::Load(std::uint8_t inAddorEdit, const quillon::clsRptField& item)
{
    // A mode other than Edit counts as Add.
    mode_ = inAddorEdit == Edit ? Edit : Add;
    mask_ = item.iFldSetMask;
    result_ = false;
    // The font as the item has it (a new item's blanks as Add fills them).
    quillon::clsRptField normal = item;
    // Works on a copy, since the item is const here and must not change before OK. Only the font
    // is taken from the copy; position, mask and flags come from the item itself.
    quillon::rptNormaliseField(normal);
    font_ = ItemFont::of(normal);
    // Four decimals of an inch step by 0.144 twip, finer than a whole twip: 1000 twips shows as
    // 0.6944, which is 999.94 twips.
    left_ = TwipValue(item.iFldXPos, kTwipsPerInch, 4);
    top_ = TwipValue(item.iFldYPos, kTwipsPerInch, 4);
    left_.show(mhXPos);
    top_.show(mhYpos);

    ItemFlags flags;
    flags.printable = true;
    flags.mask = mask_;
    bool back = false;
    bool border = false;
    int align = 0;
    QString text;
    // Add skips this block, so a new item starts printable and left justified, with no text,
    // border or back colour. Its position, font and mask still come from the item passed in.
    if (mode_ == Edit) {
        flags = ItemFlags::of(item);
        text = item.sFldText.isNull() || item.sFldText.isEmpty() ? QString()
                                                                   : QString::fromStdString(item.sFldText.toString());
        // The stored number is the index in cboAlign. A value above 2 shows as Left Justify, and
        // OK then stores 0.
        align = item.nFldHorzAlign <= 2 ? item.nFldHorzAlign : 0;
        back = item.lBackColor != -1;
        if (back) backColour_ = item.lBackColor;
        border = item.BorderStyle == 1;
    }
    txtTextField->setPlainText(text);
    cboAlign->setCurrentIndex(align);
    showItemFlags(fields_, textItemBoxes(), flags);
    chkBorder->setChecked(border);
    chkBackColor->setChecked(back);
    // Called by hand because setChecked emits toggled only on a change: a box that was already
    // clear would not set the state of cmdBackColor.
    backColorToggled(back);
    showSample();
}

// Redraws the whole sample from the present state, so a handler can call it after a change without
// saying what changed.
void frmRptTextFld::showSample()
{
    lblSampleField->setText(txtTextField->toPlainText());
    // In the order of the cboAlign entries, whose index picks from it; with nothing selected the
    // index is -1 and the sample goes left.
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    const int a = cboAlign->currentIndex();
    lblSampleField->setAlignment((a >= 0 && a <= 2 ? aligns[a] : Qt::AlignLeft) | Qt::AlignVCenter);
    lblSampleField->setFont(font_.qfont());
    const bool back = chkBackColor->isChecked();
    // QColor::name gives the "#rrggbb" form that style sheets read. The same ground colours both
    // the sample and the swatch; the border setting shows on the swatch alone.
    const QString ground = back ? ui::colourOf(backColour_).name() : QString("transparent");
    lblSampleField->setStyleSheet(QString("color: %1; background: %2;").arg(ui::colourOf(font_.colour).name(), ground));
    lblControlColor->setStyleSheet(QString("background: %1; border: %2;")
                                       .arg(ground, chkBorder->isChecked() ? "1px solid black" : "none"));
}

void frmRptTextFld::backColorToggled(bool on)
{
    cmdBackColor->setEnabled(on);
    showSample();
}

void frmRptTextFld::cmdFont_Click()
{
    std::optional<ItemFont> chosen = pickItemFont(this, font_);
    if (!chosen) return;
    // an empty name keeps the font the sample has
    if (QString::fromStdString(chosen->name).trimmed().isEmpty()) chosen->name = font_.name;
    font_ = *chosen;
    showSample();
}

void frmRptTextFld::cmdBackColor_Click()
{
    if (!chkBackColor->isChecked()) {
        showSample();
        return;
    }
    const std::optional<std::int32_t> chosen = pickItemColour(this, backColour_);
    if (chosen) backColour_ = *chosen;
    showSample();
}

// Checks first and stores afterwards: the early returns come before text_ and result_ are set, so
// the dialog stays open and a later Cancel still reports no change.
void frmRptTextFld::cmdOk_Click()
{
    const QString text = txtTextField->toPlainText();
    // Counts UTF-16 units of the untrimmed text, so line breaks and outer blanks count, and a
    // character beyond the basic plane counts as two.
    if (text.size() > kTextItemMaxChars) {
        widgets::goUiHelper().InfoBox("Type Details", "No. of Char!, More than " + std::to_string(kTextItemMaxChars) +
                                                          " char not Allowed.");
        return;
    }
    if (text.trimmed().isEmpty()) return;  // nothing to print: OK does nothing
    const std::optional<double> left = left_.take(mhXPos->text());
    const std::optional<double> top = top_.take(mhYpos->text());
    // Both boxes are read before either is judged. If both fail, the message names the left one
    // and the focus goes there.
    if (!left || !top) {
        widgets::goUiHelper().InfoBox(kTextItemCaption, std::string("The ") + (left ? "top" : "left") +
                                                            " position must be a number of inches.");
        (left ? mhYpos : mhXPos)->setFocus();
        return;
    }
    text_ = text;
    // No selection, index -1, is stored as 0, left justified.
    align_ = cboAlign->currentIndex() < 0 ? 0 : cboAlign->currentIndex();
    hasBack_ = chkBackColor->isChecked();
    border_ = chkBorder->isChecked();
    leftTwips_ = static_cast<float>(*left);
    topTwips_ = static_cast<float>(*top);
    flags_ = readItemFlags(fields_, textItemBoxes(), mask_);
    result_ = true;
    accept();
}

void frmRptTextFld::cmdCancel_Click()
{
    // Escape reaches reject without passing here; result_ is then still the false that Load set.
    result_ = false;
    reject();
}

// Text, alignment, position and flags are the copies cmdOk_Click took. font_ and backColour_ are
// the live members, which no longer change once exec has returned.
void frmRptTextFld::WriteBack(quillon::clsRptField& item) const
{
    if (!result_) return;
    item.sFldText = dao::Variant(text_.toStdString());
    item.nFldHorzAlign = static_cast<std::uint8_t>(align_);
    font_.applyTo(item);
    item.lBackColor = hasBack_ ? backColour_ : -1;
    item.BorderStyle = border_ ? 1 : 0;
    item.iFldXPos = leftTwips_;
    item.iFldYPos = topTwips_;
    flags_.applyTo(item);
}

// The selection waits for the event loop, because the mouse press that gave the focus is handled
// after FocusIn and would clear it. The box is the timer's context, so the call is dropped if the
// box is destroyed first. The event itself goes on to QDialog.
bool frmRptTextFld::eventFilter(QObject* watched, QEvent* event)
{
    // a position box takes a new value whole
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

}  // namespace kd::designer
