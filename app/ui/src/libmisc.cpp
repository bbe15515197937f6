#include <ui/libmisc.h>

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <dao/format.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cstdlib>

namespace kd::ui {

std::int16_t gnCurrencyDecimals = 2;
std::string gsCurrencyWord = "Rupees";
std::string gsCurrencyFractionWord = "Paise";

namespace {

const char* const kOnes[] = {"",        "One",     "Two",       "Three",    "Four",
                             "Five",    "Six",     "Seven",     "Eight",    "Nine",
                             "Ten",     "Eleven",  "Twelve",    "Thirteen", "Forteen",
                             "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char* const kTens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

std::string ltrim(const std::string& s)
{
    const auto p = s.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : s.substr(p);
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// Puts the words of n (above 0) in front of t, group by group from the right.
std::string spellGroups(std::int64_t n, std::string t)
{
    static const struct {
        std::int64_t divisor;
        const char* unit;
    } groups[] = {{1000, ""}, {100, " Thousand "}, {100, " Lac "}, {100, " Crore "}, {100, " Arab "}};
    for (const auto& g : groups) {
        if (n <= 0)
            break;
        const std::int64_t v = n % g.divisor;
        if (v > 0) {
            t = g.unit + t;
            if (v % 100 > 0)
                t = NumberWordsBelow100(static_cast<int>(v % 100)) + t;
            if (v / 100 > 0)
                t = NumberWordsBelow100(static_cast<int>(v / 100)) + " Hundred " + ltrim(t);
        }
        n /= g.divisor;
    }
    return t;
}

std::int64_t pow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

QPointer<QWidget>& lastFocus()
{
    static QPointer<QWidget> w;
    return w;
}

std::function<void()>& terminateHook()
{
    static std::function<void()> h = [] { std::exit(1); };
    return h;
}

void setBackground(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

}  // namespace

std::string NumberWordsBelow100(int n)
{
    if (n <= 0 || n > 99)
        return {};
    if (n < 20)
        return kOnes[n];
    std::string s = kTens[n / 10];
    if (n % 10 != 0)
        s += std::string(" ") + kOnes[n % 10];
    return s;
}

namespace modLibMisc {

std::string AmountInWords(dao::Currency Amount, bool ShowWords, std::string& MainWord, std::string& FractionWord,
                          std::string& Suffix)
{
    if (MainWord.empty())
        MainWord = gsCurrencyWord;
    if (FractionWord.empty())
        FractionWord = gsCurrencyFractionWord;
    if (!ShowWords) {
        MainWord.clear();
        FractionWord.clear();
    }
    Suffix = Suffix.empty() ? std::string(" Only") : " " + Suffix;

    constexpr std::int64_t kLimit = 100000000000LL;  // a hundred Arab: no unit word left
    if (Amount < dao::Currency{} || Amount.units() / dao::Currency::Scale >= kLimit)
        return {};

    // Exact in ten-thousandths: whole units and the fraction rounded half to even.
    std::int64_t whole = Amount.units() / dao::Currency::Scale;
    const std::int64_t frac = Amount.units() % dao::Currency::Scale;
    const int decimals = std::max<int>(0, gnCurrencyDecimals);
    std::int64_t fractionUnits;
    if (decimals >= 4) {
        fractionUnits = frac * pow10(decimals - 4);
    } else {
        const std::int64_t num = frac * pow10(decimals);
        fractionUnits = num / dao::Currency::Scale;
        const std::int64_t rest = num % dao::Currency::Scale;
        if (rest * 2 > dao::Currency::Scale || (rest * 2 == dao::Currency::Scale && fractionUnits % 2 == 1))
            ++fractionUnits;
    }
    // A fraction that rounds up to a whole unit belongs to the whole part
    // (10.995 is Ten rupees and a hundred paise otherwise).
    if (fractionUnits >= pow10(decimals)) {
        fractionUnits -= pow10(decimals);
        ++whole;
    }

    std::string fractionText;
    if (fractionUnits > 0)
        fractionText = FractionWord + " " + spellGroups(fractionUnits, {});
    else
        FractionWord.clear();

    std::string text;
    if (whole != 0) {
        text = fractionText.empty() ? std::string() : " And " + fractionText;
        text = spellGroups(whole, text);
        text = MainWord + " " + text;
    } else if (!fractionText.empty()) {
        text = fractionText;
    } else {
        text = trim(MainWord) + " NIL " + trim(FractionWord);
    }
    return trim(text) + " " + Suffix;
}

std::string AmountInWords(dao::Currency Amount)
{
    std::string main, fraction, suffix;
    return AmountInWords(Amount, true, main, fraction, suffix);
}

std::string FormatIndian(const dao::Variant& Value, const std::string& Pattern)
{
    std::string s = dao::format(Value, Pattern);
    // Positions are 1-based as the walk is described; s[p - 1] is position p.
    const auto dot = s.find('.');
    long p = (dot == std::string::npos || dot == 0) ? static_cast<long>(s.size()) : static_cast<long>(dot);
    long i = 0;
    long m = 1;
    while (p >= 1) {
        ++i;
        if (s[static_cast<std::size_t>(p - 1)] == ',') {
            s.erase(static_cast<std::size_t>(p - 1), 1);
            --p;
        }
        if (i == m + 3) {
            s.insert(static_cast<std::size_t>(p), 1, ',');
            ++p;
            m = i;
        }
        --p;
    }
    if (s.rfind("-,", 0) == 0)
        s.replace(0, 2, " -");
    return s;
}

void HighlightControl(QWidget* c)
{
    if (!c)
        return;
    if (auto* combo = qobject_cast<widgets::QDBCombo*>(c)) {
        combo->setBackColor(kFocusColour);
        combo->raise();
    } else if (auto* box = qobject_cast<widgets::TypedBox*>(c)) {
        box->setFillColor(kFocusColour);
    } else if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractItemView*>(c) ||
               qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c)) {
        setBackground(c, QPalette::Base, kFocusColour);
    } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
        c->setAutoFillBackground(true);
        setBackground(c, QPalette::Window, kFocusColour);
    } else if (qobject_cast<QPushButton*>(c)) {
        setBackground(c, QPalette::Button, kFocusColour);
    }
}

void UnhighlightControl(QWidget* c)
{
    if (!c)
        return;
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    if (auto* combo = qobject_cast<widgets::QDBCombo*>(c)) {
        combo->setBackColor(Qt::white);
    } else if (auto* box = qobject_cast<widgets::TypedBox*>(c)) {
        box->setFillColor(Qt::white);
    } else if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractItemView*>(c) ||
               qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c)) {
        setBackground(c, QPalette::Base, Qt::white);
    } else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
        setBackground(c, QPalette::Window, buttonFace);
    } else if (qobject_cast<QPushButton*>(c)) {
        setBackground(c, QPalette::Button, buttonFace);
    }
}

void PopCalendar(QWidget* dateBox, QCalendarWidget* calendar, int Mode)
{
    if (!dateBox || !calendar)
        return;
    calendar->raise();
    auto* edit = qobject_cast<QLineEdit*>(dateBox);
    if (calendar->isVisible()) {
        if (edit)
            edit->setText(calendar->selectedDate().toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    QWidget* container = calendar->parentWidget();
    const QPoint at = container ? dateBox->mapTo(container->window(), QPoint(0, 0)) : dateBox->mapToGlobal(QPoint(0, 0));
    QPoint origin = at;
    if (container && container != container->window())
        origin = container->mapFrom(container->window(), at);
    int top = origin.y() + 3;  // a few pixels' drop below the box's top edge
    int left = origin.x();
    if (edit) {
        if (const auto d = widgets::DateBox::parse(edit->text()))
            calendar->setSelectedDate(QDate(d->year(), d->month(), d->day()));
    }
    if (Mode % 2 != 0)
        top -= calendar->height();
    else
        top += dateBox->height();
    if (Mode >= 200)
        left += dateBox->width() - calendar->width();
    calendar->move(left, top);
    calendar->setVisible(true);
    calendar->setFocus();
}

int FindListItemIndex(const QAbstractItemModel* list, std::int32_t Value)
{
    if (!list)
        return -1;
    const int count = list->rowCount();
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const auto v = list->index(i, 0).data(Qt::UserRole).toLongLong(&ok);
        if (ok && v == Value)
            return i;
    }
    return -1;
}

void ShowSysError(const std::string& ProcedureName, std::int32_t ErrorNo)
{
    QDialog dlg(QApplication::activeWindow());
    dlg.setObjectName(QStringLiteral("frmSysError"));
    dlg.setWindowTitle(QStringLiteral("System Error"));
    auto* layout = new QVBoxLayout(&dlg);
    auto* halted = new QLabel(QStringLiteral("System is Halted"), &dlg);
    auto* l1 = new QLabel(QStringLiteral("Abnormal Termination No. : ") + QString::number(ErrorNo), &dlg);
    l1->setObjectName(QStringLiteral("lblMssg1"));
    auto* l2 = new QLabel(QStringLiteral("Procedure Name : ") + QString::fromStdString(ProcedureName), &dlg);
    l2->setObjectName(QStringLiteral("lblMssg2"));
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dlg);
    ok->setObjectName(QStringLiteral("cmdOk"));
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    layout->addWidget(halted);
    layout->addWidget(l1);
    layout->addWidget(l2);
    layout->addWidget(ok);
    dlg.setModal(true);
    dlg.exec();
    terminateHook()();
}

}  // namespace modLibMisc

QWidget* gctlLastFocus() { return lastFocus(); }
void setGctlLastFocus(QWidget* w) { lastFocus() = w; }

void setTerminateHook(std::function<void()> hook) { terminateHook() = std::move(hook); }

// ---- FormBehaviour ----------------------------------------------------------

FormBehaviour::FormBehaviour(QWidget* form) : QObject(form), form_(form)
{
    watch(form);
    for (QWidget* w : form->findChildren<QWidget*>())
        watch(w);
}

void FormBehaviour::watch(QWidget* w)
{
    w->removeEventFilter(this);
    w->installEventFilter(this);
}

bool FormBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    switch (event->type()) {
    case QEvent::ChildAdded: {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (auto* cw = qobject_cast<QWidget*>(child)) {
            watch(cw);
            for (QWidget* g : cw->findChildren<QWidget*>())
                watch(g);
        }
        break;
    }
    case QEvent::FocusIn:
        if (w != form_) {
            modLibMisc::HighlightControl(w);
            setGctlLastFocus(w);
        }
        break;
    case QEvent::FocusOut:
        if (w != form_)
            modLibMisc::UnhighlightControl(w);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & Qt::ControlModifier))
            break;
        if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w))
            break;
        if (auto* combo = qobject_cast<widgets::QDBCombo*>(w); combo && combo->isListOpen())
            break;
        if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->view() && cb->view()->isVisible())
            break;
        if (w == form_)
            break;
        // Enter moves on like Tab; the box's own leaving checks run on the way.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(w, &tab);
        return true;
    }
    default: break;
    }
    return false;
}

FormBehaviour* installFormBehaviour(QWidget* form)
{
    if (!form)
        return nullptr;
    if (auto* existing = form->findChild<FormBehaviour*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new FormBehaviour(form);
}

}  // namespace kd::ui
