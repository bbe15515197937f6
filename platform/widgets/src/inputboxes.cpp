#include <widgets/inputboxes.h>

#include <widgets/focus.h>
#include <widgets/messages.h>

#include <dao/format.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QToolButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kd::widgets {

// ---- TypedBox -------------------------------------------------------------

namespace {
// Keeps a button's Alt+key from acting on text the box cannot read.
void guardMnemonics(TypedBox* box);
}  // namespace

TypedBox::TypedBox(Kind kind, QWidget* parent)
    : QLineEdit(parent), kind_(kind),
      refusal_(kind == Kind::Integer ? "Invalid Number" : kind == Kind::Real ? "Invalid Amount" : "")
{
    setAutoFillBackground(true);
    connect(this, &QLineEdit::textChanged, this, &TypedBox::entryChanged);
    if (kind == Kind::Integer || kind == Kind::Real) {
        // Whatever is typed stays as typed: the box reads it whole when left.
        setMaxLength(40);
        connect(this, &QLineEdit::inputRejected, this, [this] { refuse(refusal_); });
        guardMnemonics(this);
    }
}

QVariant TypedBox::entry() const { return isBlank() ? QVariant() : QVariant(text()); }

void TypedBox::setEntry(const QVariant& v) { setText(isBlankValue(v) ? QString() : v.toString()); }

namespace {
// A value handed to a box as the database layer reads it; Null when there is
// none or it cannot be read as such.
dao::Variant daoValue(const QVariant& v)
{
    try {
        return fromQVariant(v);
    } catch (...) {
        return dao::Null;
    }
}
}  // namespace

QColor TypedBox::FillColor() const { return palette().color(QPalette::Base); }

void TypedBox::setFillColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

QColor TypedBox::TextColor() const { return palette().color(QPalette::Text); }

void TypedBox::setTextColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, c);
    setPalette(p);
}

void TypedBox::refuse(const std::string& message)
{
    if (refusing_)
        return;
    refusing_ = true;
    const QWidget* form = window();
    MsgBox(message, msgbox::OKOnly | msgbox::Exclamation, form && form != this ? form->windowTitle().toStdString() : std::string());
    refusing_ = false;
}

void TypedBox::focusOutEvent(QFocusEvent* e)
{
    // No form asks again what text the box cannot read meant: it is refused here.
    if (refuseLeaving(e, isUnreadable(), refusal_, false)) return;
    normalise();
    // A message or a menu over the form is no leaving: the form's check
    // would run again under its own message. Nor is a click or Alt+key on a
    // button that only closes: Cancel asks its own question over what is
    // typed. Tab onto it still checks (Ok may wait on the check to enable).
    const bool closing = (e->reason() == Qt::MouseFocusReason || e->reason() == Qt::ShortcutFocusReason) &&
                         onlyCloses(QApplication::focusWidget());
    if (leftByUser(e) && !closing) emit Validate();
    QLineEdit::focusOutEvent(e);
}

namespace {

// The box a refusal is giving the focus back to: the box that loses it
// then is not being left by the user.
const TypedBox* gReturningTo = nullptr;

// The press that took the focus to a button whose box refused being left:
// the message took the click as a message box over the form would, so the
// button never goes on to act on what the box refused.
class SwallowedClick : public QObject {
public:
    explicit SwallowedClick(QWidget* button) : QObject(button)
    {
        button->installEventFilter(this);
        // The press comes with the focus change; none, and nothing is left waiting.
        QTimer::singleShot(0, this, [this, button] {
            if (pressed_) return;
            button->removeEventFilter(this);
            deleteLater();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: pressed_ = true; return true;
        case QEvent::MouseButtonRelease:
            // The next click is the user's, even before this goes.
            watched->removeEventFilter(this);
            deleteLater();
            return true;
        default: return false;
        }
    }

private:
    bool pressed_ = false;
};

}  // namespace

void swallowPressingClick(QWidget* button)
{
    if (button) new SwallowedClick(button);
}

bool onlyCloses(const QWidget* w)
{
    for (const QWidget* up = w; up; up = up->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(up)) return true;
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b) return false;
    const QString t = b->text().remove(QLatin1Char('&')).trimmed();
    return t.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("Exit"), Qt::CaseInsensitive) == 0;
}

namespace {

// The button Alt+key presses in the box's window; nullptr when none.
QAbstractButton* mnemonicTarget(const QWidget* box, const QKeyEvent* k)
{
    const QKeySequence pressed(k->keyCombination());
    for (QAbstractButton* b : box->window()->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed) return b;
    return nullptr;
}

// A button's Alt+key, pressed in a box holding text it cannot read, is refused
// as leaving the box for that button would be: it would act on the text as
// it stands. A button that only closes still goes.
class MnemonicGuard : public QObject {
public:
    explicit MnemonicGuard(TypedBox* box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & Qt::AltModifier) || !box_->refusesOnLeave() || !box_->isUnreadable()) return false;
        QAbstractButton* target = mnemonicTarget(box_, k);
        if (!target || onlyCloses(target)) return false;
        if (e->type() == QEvent::ShortcutOverride) {
            // Taken here, the key comes to the box instead of the button.
            e->accept();
            return true;
        }
        MsgBox(box_->refusalMessage(), msgbox::OKOnly | msgbox::Exclamation,
               box_->window() != box_ ? box_->window()->windowTitle().toStdString() : std::string());
        box_->selectAll();
        return true;
    }

private:
    TypedBox* box_;
};

void guardMnemonics(TypedBox* box) { new MnemonicGuard(box); }
}  // namespace

void TypedBox::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && refusesOnLeave_ && isUnreadable()) {
        e->accept();
        refuse(refusal_);
        selectAll();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

bool TypedBox::refuseLeaving(QFocusEvent* e, bool unreadable, const std::string& message, bool buttonsCheck)
{
    // Another window taking over (a message, the calendar) or the form going
    // away is no leaving.
    // A button clicked with the mouse may do its own checking (OK refuses a
    // date in the form's words); refusing on the press would swallow the click.
    QWidget* next = QApplication::focusWidget();
    const bool clicked = buttonsCheck && e->reason() == Qt::MouseFocusReason &&
                         (qobject_cast<QPushButton*>(next) || qobject_cast<QToolButton*>(next));
    const bool leaving = leftByUser(e) && isVisible() && !gReturningTo && !clicked && !onlyCloses(next);
    if (!refusesOnLeave_ || !leaving || !unreadable) return false;
    {
        // Nobody hears of a leaving that is refused.
        const QSignalBlocker quiet(this);
        QLineEdit::focusOutEvent(e);
    }
    if (e->reason() == Qt::MouseFocusReason)
        if (auto* button = qobject_cast<QAbstractButton*>(next)) swallowPressingClick(button);
    refuse(message);
    // Back once the focus change under way is over.
    QTimer::singleShot(0, this, [this] {
        gReturningTo = this;
        setFocus(Qt::OtherFocusReason);
        gReturningTo = nullptr;
        selectAll();
    });
    return true;
}

// ---- amounts as typed ----------------------------------------------------------

std::optional<QString> ungroupedAmount(const QString& text)
{
    QString t = text.trimmed();
    QString sign;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        sign = t.left(1);
        t.remove(0, 1);
    }
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    if (!whole.contains(QLatin1Char(','))) return text.trimmed();
    const QStringList groups = whole.split(QLatin1Char(','));
    for (const QString& g : groups)
        for (const QChar c : g)
            if (!c.isDigit()) return std::nullopt;
    const auto sized = [&groups](qsizetype first, qsizetype inner) {
        const qsizetype n = groups.size();
        if (groups[0].isEmpty() || groups[0].size() > first || groups[0][0] == QLatin1Char('0')) return false;
        for (qsizetype i = 1; i + 1 < n; ++i)
            if (groups[i].size() != inner) return false;
        return groups[n - 1].size() == 3;
    };
    // 12,34,567 as the boxes show it, or 1,234,567.
    if (!sized(2, 2) && !sized(3, 3)) return std::nullopt;
    return sign + groups.join(QString()) + (dot < 0 ? QString() : t.mid(dot));
}

std::optional<QString> plainAmount(const QString& text, int decimals, bool negative)
{
    QString t = text.trimmed();
    // Rupees as agents write them on a slip: "500/-".
    if (t.endsWith(QLatin1String("/-"))) t = t.chopped(2).trimmed();
    const std::optional<QString> ungrouped = ungroupedAmount(t);
    if (!ungrouped) return std::nullopt;
    static const QRegularExpression shape(QStringLiteral("^([-+]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch m = shape.match(*ungrouped);
    if (!m.hasMatch()) return std::nullopt;
    const bool minus = m.captured(1) == QLatin1String("-");
    QString whole = m.captured(2);
    QString frac = m.captured(3);
    if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
    if (minus && !negative) return std::nullopt;
    // Zeros past the box's decimals change nothing; any other digit there
    // would be stored as another amount than the one typed.
    for (qsizetype i = decimals; i < frac.size(); ++i)
        if (frac[i] != QLatin1Char('0')) return std::nullopt;
    frac.truncate(std::max(0, decimals));
    while (whole.size() > 1 && whole.front() == QLatin1Char('0')) whole.remove(0, 1);
    if (whole.size() > kAmountWholeDigits) return std::nullopt;
    if (whole.isEmpty()) whole = QStringLiteral("0");
    return (minus ? QStringLiteral("-") : QString()) + whole + (frac.isEmpty() ? QString() : QLatin1Char('.') + frac);
}

// ---- IntBox ---------------------------------------------------------------

std::optional<std::int64_t> plainWholeNumber(const QString& text, bool negative)
{
    // "25,000" is twenty-five thousand here as in an amount box: agents group
    // rupees when they write them. A comma out of its place is still no number.
    const std::optional<QString> ungrouped = ungroupedAmount(text);
    if (!ungrouped) return std::nullopt;
    static const QRegularExpression shape(QStringLiteral("^([-+]?)([0-9]{1,18})$"));
    const QRegularExpressionMatch m = shape.match(*ungrouped);
    if (!m.hasMatch()) return std::nullopt;
    if (m.captured(1) == QLatin1String("-") && !negative) return std::nullopt;
    bool ok = false;
    const qlonglong v = (m.captured(1) + m.captured(2)).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

IntBox::IntBox(QWidget* parent) : TypedBox(Kind::Integer, parent)
{
    setAlignment(Qt::AlignRight);
}

void IntBox::setRange(std::int64_t minimum, std::int64_t maximum)
{
    min_ = minimum;
    max_ = maximum;
}

std::optional<std::int64_t> IntBox::value() const
{
    const auto v = plainWholeNumber(text(), min_ < 0);
    if (!v || *v < min_ || *v > max_)
        return std::nullopt;
    return v;
}

bool IntBox::isUnreadable() const { return !isBlank() && !plainWholeNumber(text(), min_ < 0); }

void IntBox::normalise()
{
    // Set only when it shows differently: setText moves the cursor and clears undo.
    if (const auto v = plainWholeNumber(text(), min_ < 0))
        if (const QString shown = QString::number(static_cast<qlonglong>(*v)); shown != text()) setText(shown);
}

void IntBox::setValue(std::optional<std::int64_t> v)
{
    setText(v ? QString::number(static_cast<qlonglong>(*v)) : QString());
}

QVariant IntBox::entry() const
{
    const auto v = value();
    return v ? QVariant(static_cast<qlonglong>(*v)) : QVariant();
}

void IntBox::setEntry(const QVariant& v)
{
    const dao::Variant d = daoValue(v);
    if (d.isNull() || (d.isText() && d.toString().empty())) {
        setValue(std::nullopt);
        return;
    }
    try {
        setValue(d.toLongLong());
    } catch (...) {
        setValue(std::nullopt);
    }
}

// ---- RealBox --------------------------------------------------------------

RealBox::RealBox(QWidget* parent) : TypedBox(Kind::Real, parent)
{
    setAlignment(Qt::AlignRight);
}

void RealBox::setDecimals(int decimals)
{
    decimals = std::clamp(decimals, 0, 9);
    if (decimals == decimals_)
        return;
    const auto v = value();
    decimals_ = decimals;
    setValue(v);
}

void RealBox::setAllowNegative(bool allow) { allowNegative_ = allow; }

std::optional<double> RealBox::value() const
{
    const std::optional<QString> plain = plainAmount(text(), decimals_, allowNegative_);
    if (!plain)
        return std::nullopt;
    bool ok = false;
    const double v = plain->toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString RealBox::grouped(double v, int decimals)
{
    std::string pattern = "##,##,##,##0";
    if (decimals > 0)
        pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return QString::fromStdString(dao::format(dao::Variant(v), pattern));
}

void RealBox::setValue(std::optional<double> v)
{
    if (!v) {
        setText(QString());
        return;
    }
    if (hasFocus())
        setText(QString::number(*v, 'f', decimals_));
    else
        setText(grouped(*v, decimals_));
}

dao::Currency RealBox::currency() const
{
    const auto v = value();
    if (!v)
        return {};
    return dao::Currency::fromDouble(*v).roundedBankers(std::min(decimals_, 4));
}

void RealBox::setCurrency(dao::Currency c) { setValue(c.toDouble()); }

QVariant RealBox::entry() const
{
    if (!value())
        return QVariant();
    return QVariant::fromValue(currency());
}

void RealBox::setEntry(const QVariant& v)
{
    const dao::Variant d = daoValue(v);
    if (d.isNull() || (d.isText() && d.toString().empty())) {
        setValue(std::nullopt);
        return;
    }
    try {
        setCurrency(d.toCurrency());
    } catch (...) {
        setValue(std::nullopt);
    }
}

void RealBox::focusInEvent(QFocusEvent* e)
{
    // Edit the plain number; the grouping comes back when the box is left.
    if (const auto v = value())
        setText(QString::number(*v, 'f', decimals_));
    QLineEdit::focusInEvent(e);
}

TypedBox* firstUnreadableEntry(const QWidget* form)
{
    if (!form) return nullptr;
    for (TypedBox* box : form->findChildren<TypedBox*>())
        if (box->refusesOnLeave() && box->isVisible() && box->isEnabled() && !box->isReadOnly() && box->isUnreadable())
            return box;
    return nullptr;
}

void RealBox::normalise()
{
    if (const auto v = value())
        setText(grouped(*v, decimals_));
}

// ---- DateBox --------------------------------------------------------------

QSize DateBox::minimumSizeHint() const
{
    QSize size = TypedBox::minimumSizeHint();
    const QMargins text = textMargins();
    // The widest date, a digit to spare, the box's own frame and padding.
    const int whole = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + text.left() + text.right() +
                      2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 8;
    size.setWidth(std::max(size.width(), whole));
    return size;
}

DateBox::DateBox(QWidget* parent) : TypedBox(Kind::Date, parent)
{
    setMaxLength(10);
    // Every key is taken as typed: a key dropped unseen would make "1a5062024"
    // read as another date, so text that is no date is refused whole on leaving.
    setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
}

std::optional<dao::Date> DateBox::parse(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    if (digitsOnly.match(t).hasMatch()) {
        if (t.size() == 6 || t.size() == 8)
            t = t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
        else
            return std::nullopt;
    }
    auto d = dao::Date::fromDmy(t.toStdString());
    if (!d || d->hasTime())
        return std::nullopt;
    return d;
}

std::optional<dao::Date> DateBox::date() const { return parse(text()); }

void DateBox::setDate(std::optional<dao::Date> d)
{
    // The zero date is how the data says "none": it never shows as 30/12/1899.
    setText(d && !d->dateOnly().isZero() ? QString::fromStdString(d->toDmy()) : QString());
}

dao::Variant DateBox::value() const
{
    if (isBlank())
        return dao::Null;
    if (auto d = date())
        return *d;
    return text().toStdString();
}

bool DateBox::acceptOrSay(const QString& title)
{
    if (isBlank() || date())
        return true;
    MsgBox("Enter a valid date (dd/mm/yyyy).", msgbox::Exclamation, title.toStdString());
    setFocus();
    selectAll();
    return false;
}

QVariant DateBox::entry() const { return toQVariant(value()); }

void DateBox::setEntry(const QVariant& v)
{
    const dao::Variant d = daoValue(v);
    if (d.isDate()) {
        setDate(d.toDate().dateOnly());
        return;
    }
    if (!d.isNull() && !d.isEmpty() && !d.isText()) {
        // A number is a day count; one outside the calendar is no date.
        try {
            setDate(d.toDate().dateOnly());
        } catch (...) {
            setDate(std::nullopt);
            refuse(noDateMessage_);
        }
        return;
    }
    if (d.isText()) {
        // Text that reads as a date is shown as one; other text as it is, so
        // the form's check can refuse it.
        const QString t = QString::fromStdString(d.toString());
        if (auto p = parse(t))
            setDate(p);
        else
            setText(t);
        return;
    }
    setDate(std::nullopt);
}

void DateBox::focusOutEvent(QFocusEvent* e)
{
    if (!refuseLeaving(e, !isBlank() && !date(), noDateMessage_, true)) TypedBox::focusOutEvent(e);
}

void DateBox::normalise()
{
    if (auto d = date())
        setText(QString::fromStdString(d->toDmy()));
}

void DateBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        emit CalendarRequested();
        e->accept();
        return;
    }
    TypedBox::keyPressEvent(e);
}

// ---- TimeBox --------------------------------------------------------------

TimeBox::TimeBox(QWidget* parent) : TypedBox(Kind::Time, parent)
{
    setMaxLength(11);
    setPlaceholderText(QStringLiteral("hh:mm"));
}

std::optional<dao::Date> TimeBox::parse(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = m.captured(4).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        if (ampm == QLatin1String("AM"))
            h = h == 12 ? 0 : h;
        else
            h = h == 12 ? 12 : h + 12;
    }
    if (h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return dao::Date::fromSerial((h * 3600 + mi * 60 + s) / 86400.0);
}

std::optional<dao::Date> TimeBox::time() const { return parse(text()); }

void TimeBox::setTime(std::optional<dao::Date> t)
{
    if (!t) {
        setText(QString());
        return;
    }
    setText(QStringLiteral("%1:%2").arg(t->hour(), 2, 10, QLatin1Char('0')).arg(t->minute(), 2, 10, QLatin1Char('0')));
}

QVariant TimeBox::entry() const
{
    const auto t = time();
    return t ? QVariant::fromValue(*t) : QVariant();
}

void TimeBox::setEntry(const QVariant& v)
{
    const dao::Variant d = daoValue(v);
    if (d.isDate()) {
        const dao::Date t = d.toDate();
        setTime(dao::Date::fromSerial((t.hour() * 3600 + t.minute() * 60 + t.second()) / 86400.0));
    } else if (d.isText()) {
        setTime(parse(QString::fromStdString(d.toString())));
    } else {
        setTime(std::nullopt);
    }
}

void TimeBox::normalise()
{
    if (auto t = time(); t && t->second() == 0)
        setTime(t);
}

}  // namespace kd::widgets
