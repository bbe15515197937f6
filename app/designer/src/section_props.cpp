/*
 * Edits a report section's size, spacing, attribute number, flags and back colour in a modal
 * dialog. PopUp fills the boxes from its reference arguments, runs the dialog and writes the
 * arguments back just when it was accepted. cmdOk stands between the two: it checks the boxes,
 * converts the sizes through the TwipValue members and parks the results in fields that PopUp
 * reads once exec has returned. A back colour of -1 means none, on the way in and on the way out.
 */
#include <designer/section_props.h>

#include <designer/item_dialogs.h>
#include <ui/common_pickers.h>
#include <ui/formdesc.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace kd::designer {

namespace {

constexpr const char* kSectionPropCaption = "Section Properties";

const ui::FormDesc& sectionPropDesc()
{
    // Built on first use and shared by later dialogs. The names are the keys by which the
    // constructor and PopUp fetch the widgets, so a rename has to be made there too.
    static const ui::FormDesc d = ui::FormDesc()
        .section({}, 1)
        .field({}, "Section &Height   (in inch)", "mhiSecHeight")
        .field({}, "Section &Width    ( in inch )", "mhiSecWidth")
        .field({}, "Section &Spaces (in inch)", "mhiSecSpace")
        .field({}, "Section &Attribute", "mhiSecAttrib")
        .field({}, "&Bottom Align", "chkBottomAlign", ui::EntryKind::Tick)
        .field({}, "Section S&queeze", "chkSectionSqz", ui::EntryKind::Tick)
        .field({}, "Complete Section On Same &Page", "chkSecOnSamePg", ui::EntryKind::Tick)
        .field({}, "Back &Color", "chkBackColor", ui::EntryKind::Tick)
        .holder("fraBackColor")
        .bar()
        .button("cmdOk", "OK").pushedRight()
        .button("cmdCancel", "Cancel");
    return d;
}

// With opaque false the colour is ignored: the label stops filling its background and what lies
// behind it shows through.
void sectionPropSwatch(QLabel* swatch, bool opaque, std::int32_t colour)
{
    swatch->setAutoFillBackground(opaque);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, opaque ? ui::colourOf(colour) : QColor(Qt::transparent));
    swatch->setPalette(p);
}

}  // namespace

frmRptSectionProp::frmRptSectionProp(QWidget* parent)
    : QDialog(parent), fields_(std::make_unique<ui::FormFields>())
{
    setObjectName("frmRptSectionProp");
    setWindowTitle(kSectionPropCaption);
    fields_->build(this, sectionPropDesc());
    height_ = fields_->get<QLineEdit>("mhiSecHeight");
    width_ = fields_->get<QLineEdit>("mhiSecWidth");
    space_ = fields_->get<QLineEdit>("mhiSecSpace");
    attrib_ = fields_->get<QLineEdit>("mhiSecAttrib");
    chkBackColor_ = fields_->get<QCheckBox>("chkBackColor");

    QWidget* holder = fields_->holder("fraBackColor");
    auto* row = new QHBoxLayout;
    swatch_ = new QLabel(holder);
    swatch_->setObjectName("lblControlColor");
    swatch_->setFixedSize(40, 20);
    swatch_->setFrameShape(QFrame::Box);
    colourCode_ = new QLabel("-1", holder);
    colourCode_->setObjectName("lblColorCode");
    cmdBackColor_ = new QPushButton("...", holder);
    cmdBackColor_->setObjectName("cmdBackColor");
    // An auto-default button takes over Enter while it has the focus; without it Enter stays with
    // OK.
    cmdBackColor_->setAutoDefault(false);
    row->addWidget(swatch_);
    row->addWidget(colourCode_);
    row->addWidget(cmdBackColor_);
    row->addStretch();
    qobject_cast<QVBoxLayout*>(holder->layout())->addLayout(row);

    connect(chkBackColor_, &QCheckBox::toggled, this, &frmRptSectionProp::showBackColour);
    connect(cmdBackColor_, &QPushButton::clicked, this, [this] {
        if (!chkBackColor_->isChecked()) {
            sectionPropSwatch(swatch_, false, swatchColour_);
            return;
        }
        // No value back from the picker leaves the swatch, its colour and the code label as they
        // were.
        if (const std::optional<std::int32_t> c = pickItemColour(this, swatchColour_)) {
            swatchColour_ = *c;
            sectionPropSwatch(swatch_, true, swatchColour_);
            colourCode_->setText(QString::number(swatchColour_));
        }
    });
    auto* ok = fields_->get<QPushButton>("cmdOk");
    auto* cancel = fields_->get<QPushButton>("cmdCancel");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmRptSectionProp::cmdOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmRptSectionProp::~frmRptSectionProp() = default;

void frmRptSectionProp::showBackColour(bool on)
{
    sectionPropSwatch(swatch_, on, swatchColour_);
    cmdBackColor_->setEnabled(on);
}

bool frmRptSectionProp::PopUp(double& inSectionLen, std::int16_t& inSectionWidth, std::int16_t& inSectionSpace,
                              std::int32_t& ilSecAttribute, bool& ibBottomAlign, std::int32_t& ilSectionBackColor,
                              bool& ibSectionSqueese, bool& ibSecOnSamePg)
{
    // Each TwipValue keeps the exact number beside its two-decimal text, so a box left alone gives
    // back what came in. At 1440 twips to the inch, 1000 twips shows as 0.69, which by itself
    // would be only about 994.
    heightValue_ = TwipValue(inSectionLen, kTwipsPerInch, 2);
    widthValue_ = TwipValue(inSectionWidth, kTwipsPerInch, 2);
    spaceValue_ = TwipValue(inSectionSpace, kTwipsPerInch, 2);
    heightValue_.show(height_);
    widthValue_.show(width_);
    spaceValue_.show(space_);
    attrib_->setText(QString::number(ilSecAttribute));
    fields_->get<QCheckBox>("chkBottomAlign")->setChecked(ibBottomAlign);
    fields_->get<QCheckBox>("chkSectionSqz")->setChecked(ibSectionSqueese);
    fields_->get<QCheckBox>("chkSecOnSamePg")->setChecked(ibSecOnSamePg);
    const bool coloured = ilSectionBackColor != -1;
    // Without a colour swatchColour_ keeps its earlier value, which the swatch shows if the user
    // then ticks the box.
    if (coloured) swatchColour_ = ilSectionBackColor;
    colourCode_->setText(QString::number(ilSectionBackColor));
    chkBackColor_->setChecked(coloured);
    // setChecked emits toggled only on a change, so a box already in this state would leave the
    // swatch and the button as they were.
    showBackColour(coloured);

    if (exec() != QDialog::Accepted) return false;

    inSectionLen = len_;
    // The 20-inch limit in validateSectionSize keeps both casts in range: 20 * 1440 = 28800, under
    // the 32767 an int16 holds. The height may reach 25 inches, or 36000 twips, and stays a
    // double.
    inSectionWidth = static_cast<std::int16_t>(width_twips_);
    inSectionSpace = static_cast<std::int16_t>(space_twips_);
    ilSecAttribute = attribValue_;
    ibBottomAlign = fields_->get<QCheckBox>("chkBottomAlign")->isChecked();
    ibSectionSqueese = fields_->get<QCheckBox>("chkSectionSqz")->isChecked();
    ibSecOnSamePg = fields_->get<QCheckBox>("chkSecOnSamePg")->isChecked();
    ilSectionBackColor = chkBackColor_->isChecked() ? swatchColour_ : -1;
    return true;
}

// Stops at the first bad box, resets it to 0 and gives it the focus after the message; false keeps
// the dialog open. Text that is no number fails like a value out of range, and both ends of a
// range pass.
bool frmRptSectionProp::validateSectionSize()
{
    struct Box {
        QLineEdit* edit;
        double most;
        const char* title;
    };
    for (const Box& b : {Box{height_, 25, "Height"}, Box{width_, 20, "Width"}, Box{space_, 20, "Spaces"}}) {
        const std::optional<double> v = unitNumber(b.edit->text());
        if (v && *v >= 0 && *v <= b.most) continue;
        b.edit->setText("0");
        widgets::MsgBox("should be Valid Value, greater than or Less than current Value.", widgets::msgbox::Critical,
                        b.title);
        b.edit->setFocus();
        return false;
    }
    return true;
}

void frmRptSectionProp::cmdOk()
{
    if (!validateSectionSize()) return;
    const std::optional<double> a = unitNumber(attrib_->text());
    // Tested as a double before the cast below, which would be undefined for a value outside
    // int32.
    if (!a || std::fabs(*a) > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        widgets::MsgBox("Enter a whole number for the Section Attribute.", widgets::msgbox::Information,
                        kSectionPropCaption);
        attrib_->setFocus();
        return;
    }
    // In range, so each box reads as a number of twips that fits.
    len_ = *heightValue_.take(height_->text());
    width_twips_ = *widthValue_.take(width_->text());
    space_twips_ = *spaceValue_.take(space_->text());
    attribValue_ = static_cast<std::int32_t>(std::nearbyint(*a));
    // Comes last: it ends exec, and PopUp then reads the fields set above.
    accept();
}

}  // namespace kd::designer
