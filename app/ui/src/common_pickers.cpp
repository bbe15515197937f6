/*
 * Asks the user for a colour, a font or a file through Qt's dialogs, or takes the answers from a
 * script when one is active. A ScriptedPicks object makes itself the active script for its
 * lifetime, and the pick functions consult it before opening any dialog. Answers are queued
 * beforehand and used up in order, while the questions are recorded in asked_. Giving up comes
 * back as nullopt for colours and fonts and as an empty string for files.
 */
#include <ui/common_pickers.h>

#include <quillon/device.h>

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace kd::ui {

namespace {

// Returns a reference to the pointer itself, so that the constructor and destructor of
// ScriptedPicks can assign it.
ScriptedPicks*& pickersScript()
{
    static ScriptedPicks* s = nullptr;
    return s;
}

}  // namespace

// Scripts nest: the newer one hides the older until it is destroyed. They must therefore end in
// reverse order of creation, or previous_ would bring back the wrong one.
ScriptedPicks::ScriptedPicks() : previous_(pickersScript()) { pickersScript() = this; }
ScriptedPicks::~ScriptedPicks() { pickersScript() = previous_; }

ScriptedPicks& ScriptedPicks::colour(const QColor& c)
{
    queue_.emplace_back(c);
    return *this;
}

ScriptedPicks& ScriptedPicks::font(const QFont& f, const QColor& c)
{
    queue_.emplace_back(FontPick{f, c});
    return *this;
}

ScriptedPicks& ScriptedPicks::file(const QString& path)
{
    queue_.emplace_back(path);
    return *this;
}

ScriptedPicks& ScriptedPicks::cancel()
{
    queue_.emplace_back(Cancelled{});
    return *this;
}

// Records the question even when no answer is left. An empty queue counts as cancelling, so a
// script that runs short never opens a real dialog.
ScriptedPicks::Answer ScriptedPicks::take(const PickAsked& q)
{
    asked_.push_back(q);
    if (queue_.empty()) return Cancelled{};
    Answer a = queue_.front();
    queue_.pop_front();
    // An answer of the wrong type is used up all the same and turned into a cancel: a queued path
    // met by a colour question is lost, and the next question gets the answer after it. Open and
    // save questions both take a path.
    const bool fits = (q.kind == PickAsked::Kind::Colour && std::holds_alternative<QColor>(a))
                      || (q.kind == PickAsked::Kind::Font && std::holds_alternative<FontPick>(a))
                      || ((q.kind == PickAsked::Kind::File || q.kind == PickAsked::Kind::SaveFile)
                          && std::holds_alternative<QString>(a));
    return fits ? a : Answer(Cancelled{});
}

std::int32_t colourNumber(const QColor& c)
{
    return static_cast<std::int32_t>(quillon::fromQColor(c));
}

QColor colourOf(std::int32_t number)
{
    // A negative number stands for no colour and gives an invalid QColor; callers can test it with
    // isValid().
    if (number < 0) return {};
    return quillon::toQColor(static_cast<quillon::Colour>(number));
}

std::optional<QColor> pickColour(QWidget* parent, const QColor& preset)
{
    if (ScriptedPicks* s = pickersScript()) {
        PickAsked q;
        q.kind = PickAsked::Kind::Colour;
        q.presetColour = preset;
        const ScriptedPicks::Answer a = s->take(q);
        if (const QColor* c = std::get_if<QColor>(&a)) return *c;
        return std::nullopt;
    }
    const QColor c = QColorDialog::getColor(preset, parent);
    // QColorDialog reports cancelling through an invalid colour.
    if (!c.isValid()) return std::nullopt;
    return c;
}

std::optional<FontPick> pickFont(QWidget* parent, const QFont& preset, const QColor& colour)
{
    if (ScriptedPicks* s = pickersScript()) {
        PickAsked q;
        q.kind = PickAsked::Kind::Font;
        q.presetColour = colour;
        q.presetFont = preset;
        const ScriptedPicks::Answer a = s->take(q);
        if (const FontPick* f = std::get_if<FontPick>(&a)) return *f;
        return std::nullopt;
    }
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, preset, parent);
    if (!ok) return std::nullopt;
    // The platform's font picker has no colour of its own: the colour stays.
    return FontPick{f, colour};
}

namespace {

// A file question the test script answers: its path, "" for none.
QString scriptedFile(ScriptedPicks& script, PickAsked::Kind kind, const QString& filter, const QString& suggested)
{
    PickAsked q;
    q.kind = kind;
    q.filter = filter;
    q.suggested = suggested;
    const ScriptedPicks::Answer a = script.take(q);
    if (const QString* p = std::get_if<QString>(&a)) return *p;
    return {};
}

}  // namespace

QString pickOpenFile(QWidget* parent, const QString& caption, const QString& filter)
{
    if (ScriptedPicks* s = pickersScript()) return scriptedFile(*s, PickAsked::Kind::File, filter, {});
    return QFileDialog::getOpenFileName(parent, caption, {}, filter);
}

QString pickOpenFile(QWidget* parent, const QString& caption, const QString& filter, const QString& startAt)
{
    if (ScriptedPicks* s = pickersScript()) return scriptedFile(*s, PickAsked::Kind::File, filter, startAt);
    return QFileDialog::getOpenFileName(parent, caption, startAt, filter);
}

QString pickSaveFile(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter,
                     QString* chosenFilter)
{
    // With a script active chosenFilter is left untouched, so the caller should set it beforehand
    // if it reads it afterwards.
    if (ScriptedPicks* s = pickersScript()) return scriptedFile(*s, PickAsked::Kind::SaveFile, filter, suggested);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter, chosenFilter);
}

}  // namespace kd::ui
