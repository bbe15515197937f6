/*
 * Two widgets that show a stored code as buttons: OptionGroup holds one code out of several,
 * LetterFlags a string of letters with one box for each. Both accept a value before the matching
 * button has been added and check that button when it arrives. Both raise setting_ while setValue
 * moves the buttons, so the toggles this causes are not taken for the user's, and valueChanged
 * goes out at most once for a load. A value without a button is kept rather than dropped.
 */
#include <ui/choices.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

namespace kd::ui {

namespace {
QBoxLayout* boxLayout(QWidget* w, Qt::Orientation o)
{
    auto* l = new QBoxLayout(o == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, w);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}
}  // namespace

// ---- OptionGroup ------------------------------------------------------------

OptionGroup::OptionGroup(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), layout_(boxLayout(this, orientation)), group_(new QButtonGroup(this))
{
    connect(group_, &QButtonGroup::buttonToggled, this, &OptionGroup::chosen);
}

QRadioButton* OptionGroup::addOption(const QString& code, const QString& caption, const QString& name)
{
    auto* b = new QRadioButton(caption, this);
    if (!name.isEmpty()) b->setObjectName(name);
    group_->addButton(b);
    layout_->addWidget(b);
    options_.emplace_back(code, b);
    // The value is equal to value_ here, so setValue only checks the button and returns before any
    // signal.
    if (code == value_) setValue(value_);  // a value loaded before its button was there
    return b;
}

QRadioButton* OptionGroup::button(const QString& code) const
{
    for (const auto& [c, b] : options_)
        if (c == code) return b;
    return nullptr;
}

// The frames take their right visibility at once, so this may be called before or after the value
// is loaded.
void OptionGroup::showWhileChosen(const QString& code, std::vector<QWidget*> frames)
{
    frames_.emplace_back(code, std::move(frames));
    showFrames();
}

void OptionGroup::showFrames()
{
    // Out of view first: a frame shared by two options stays with the chosen one.
    for (const auto& [c, ws] : frames_)
        if (c != value_)
            for (QWidget* w : ws) w->setVisible(false);
    for (const auto& [c, ws] : frames_)
        if (c == value_)
            for (QWidget* w : ws) w->setVisible(true);
}

void OptionGroup::setValue(const QString& value)
{
    setting_ = true;
    QRadioButton* shown = button(value);
    if (shown) {
        // The group is exclusive, so checking this button unchecks the former one.
        shown->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group never unchecks its last button.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
    setting_ = false;
    // The buttons are brought in line even for an unchanged value, but frames and listeners are
    // left alone.
    if (value == value_) return;
    value_ = value;
    showFrames();
    emit valueChanged(value_);
}

void OptionGroup::chosen(QAbstractButton* button, bool checked)
{
    // One choice by the user toggles two buttons; the one going off is ignored, so the change is
    // told once.
    if (setting_ || !checked) return;
    for (const auto& [c, b] : options_)
        if (b == button && c != value_) {
            value_ = c;
            showFrames();
            emit valueChanged(value_);
        }
}

// ---- LetterFlags ------------------------------------------------------------

LetterFlags::LetterFlags(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), layout_(boxLayout(this, orientation))
{
}

QCheckBox* LetterFlags::addFlag(QChar letter, const QString& caption, const QString& name)
{
    auto* b = new QCheckBox(caption, this);
    if (!name.isEmpty()) b->setObjectName(name);
    layout_->addWidget(b);
    flags_.emplace_back(letter, b);
    // The letter moves from others_ to its box before toggled is connected, so no valueChanged is
    // sent for it.
    if (others_.contains(letter)) {  // a value loaded before its box was there
        others_.remove(letter);
        b->setChecked(true);
    }
    connect(b, &QCheckBox::toggled, this, [this] {
        if (!setting_) emit valueChanged(value());
    });
    return b;
}

QCheckBox* LetterFlags::box(QChar letter) const
{
    for (const auto& [l, b] : flags_)
        if (l == letter) return b;
    return nullptr;
}

// Letters come in the order their boxes were added, then those without a box. With boxes A and B,
// setting "XB A" reads back as "ABX".
QString LetterFlags::value() const
{
    QString v;
    for (const auto& [l, b] : flags_)
        if (b->isChecked()) v += l;
    return v + others_;
}

bool LetterFlags::isSet(QChar letter) const
{
    const QCheckBox* b = box(letter);
    return b ? b->isChecked() : others_.contains(letter);
}

void LetterFlags::setValue(const QString& value)
{
    const QString before = this->value();
    setting_ = true;
    for (const auto& [l, b] : flags_) b->setChecked(value.contains(l));
    others_.clear();
    // Letters without a box are kept once each and spaces are dropped, so saving does not lose
    // flags this form does not show.
    for (const QChar c : value)
        if (!c.isSpace() && !box(c) && !others_.contains(c)) others_ += c;
    setting_ = false;
    if (this->value() != before) emit valueChanged(this->value());
}

}  // namespace kd::ui
