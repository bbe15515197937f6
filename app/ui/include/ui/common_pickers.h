#pragma once
// The common colour, font and file pickers. Every window asks through here,
// never through QColorDialog / QFontDialog / QFileDialog directly, so that a
// test can answer them (ScriptedPicks) and see what was asked.

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

class QWidget;

namespace kd::ui {

// A font as the font picker gives it back, with the colour of its effects.
struct FontPick {
    QFont font;
    QColor colour;
};

// A stored colour number (0x00BBGGRR: red in the low byte) and the colour
// it stands for; a negative number ("none") has no colour.
std::int32_t colourNumber(const QColor& c);
QColor colourOf(std::int32_t number);

// The colour picked, none when the user cancelled.
std::optional<QColor> pickColour(QWidget* parent, const QColor& preset);
// The font picked (preset to `preset` and `colour`), none when cancelled.
std::optional<FontPick> pickFont(QWidget* parent, const QFont& preset, const QColor& colour);
// A file to open; "" when cancelled. `filter` in Qt's form ("Pictures (*.bmp *.gif)").
QString pickOpenFile(QWidget* parent, const QString& caption, const QString& filter);
// The same, the dialog opening on `startAt` (a folder, or a folder and a file name).
QString pickOpenFile(QWidget* parent, const QString& caption, const QString& filter, const QString& startAt);
// A file to write, starting on `suggested` (folder and name); "" when cancelled.
QString pickSaveFile(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter,
                     QString* chosenFilter = nullptr);

// What one picker was asked.
struct PickAsked {
    enum class Kind { Colour, Font, File, SaveFile };
    Kind kind = Kind::Colour;
    QColor presetColour;  // Colour, Font
    QFont presetFont;     // Font
    QString filter;       // File, SaveFile
    QString suggested;    // SaveFile; File: where the dialog opens
};

// For tests: while alive, answers every picker from a queue and records
// each question. With the queue empty, or a queued answer of the wrong
// kind, the picker counts as cancelled. Restores the real pickers after.
class ScriptedPicks {
public:
    ScriptedPicks();
    ~ScriptedPicks();
    ScriptedPicks(const ScriptedPicks&) = delete;
    ScriptedPicks& operator=(const ScriptedPicks&) = delete;

    ScriptedPicks& colour(const QColor& c);
    ScriptedPicks& font(const QFont& f, const QColor& c);
    ScriptedPicks& file(const QString& path);
    ScriptedPicks& cancel();

    const std::vector<PickAsked>& asked() const { return asked_; }
    std::size_t pending() const { return queue_.size(); }

    // Used by the pickers: records the question and gives its answer.
    struct Cancelled {};
    using Answer = std::variant<Cancelled, QColor, FontPick, QString>;
    Answer take(const PickAsked& q);

private:
    std::deque<Answer> queue_;
    std::vector<PickAsked> asked_;
    ScriptedPicks* previous_ = nullptr;
};

}  // namespace kd::ui
