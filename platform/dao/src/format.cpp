// Format patterns: a pattern is read once into what it names or its
// planned sections, and applied to each value it is given.

#include <dao/error.h>
#include <dao/format.h>
#include <dao/text.h>

#include "format_parts.h"
#include "value_text.h"

#include <cctype>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace dao {

using namespace detail;

namespace {

// ---------------------------------------------------------------- pattern sections

// Splits at ';' outside quotes and escapes.
std::vector<std::string> sections(const std::string& pattern)
{
    // Starts with one empty section, so even an empty pattern yields one element and callers may
    // read parts[0] unchecked. Quotes and backslashes are kept in the pieces, because the planners
    // and literalText interpret them again.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"') quoted = !quoted;
        // Copies an escaped character along with its backslash, so that "\;" does not split and
        // "\"" does not open a quote. Inside quotes a backslash is an ordinary character.
        if (!quoted && c == '\\' && i + 1 < pattern.size()) {
            out.back() += c;
            out.back() += pattern[++i];
            continue;
        }
        if (!quoted && c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

enum class PartKind { Numeric, DateTime, Text, Literal };

// What a pattern section formats: digit placeholders make it numeric, date
// letters a date, @ & < > ! text.
PartKind kindOf(const std::string& section)
{
    bool date = false, text = false;
    bool quoted = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        // Skips the escaped character, so "\d" does not make the section a date.
        if (c == '\\') {
            ++i;
            continue;
        }
        char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A digit placeholder settles the matter at once, even after date letters: "Rs 0" is
        // numeric although its 's' counts as a date letter. Date and text signs are merely noted,
        // since a placeholder may still follow.
        if (c == '0' || c == '#') return PartKind::Numeric;
        if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'q' || l == 'w' ||
            l == 'c' || l == 't')
            date = true;
        if (c == '@' || c == '&' || c == '<' || c == '>' || c == '!') text = true;
    }
    // Dates win over text signs when a section holds both.
    if (date) return PartKind::DateTime;
    if (text) return PartKind::Text;
    return PartKind::Literal;
}

// The literal characters of a pattern: quotes and escapes removed.
std::string literalText(const std::string& section)
{
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && c == '\\' && i + 1 < section.size()) c = section[++i];
        out += c;
    }
    return out;
}

// ---------------------------------------------------------------- named formats

// The program's machine settings: amounts group 12,34,567.89, dates read
// dd/mm/yyyy, the long time is "h:mm:ss AM"; the named money format shows no
// currency sign.
const char* namedPattern(const std::string& lowerName)
{
    // Names are compared exactly, so the caller must pass them trimmed and in lower case. The
    // patterns must not themselves be names from this table, or compiling one would recurse
    // further.
    struct Named {
        const char* name;
        const char* pattern;
    };
    static const Named table[] = {
        {"currency", "##,##,##0.00"},  {"fixed", "0.00"},          {"standard", "##,##,##0.00"},
        {"percent", "0.00%"},          {"scientific", "0.00E+00"}, {"short date", "dd/mm/yyyy"},
        {"medium date", "dd-mmm-yy"},  {"long date", "dd mmmm yyyy"}, {"short time", "hh:nn"},
        {"medium time", "hh:nn AM/PM"}, {"long time", "h:nn:ss AM/PM"},
    };
    for (const Named& n : table)
        if (lowerName == n.name) return n.pattern;
    return nullptr;
}

// Uses toDate's Error as the answer "not a date", so that text which cannot be read is shown
// unchanged instead of failing the whole format. Read out only after a true result.
bool isDateText(const Variant& v, Date& out)
{
    try {
        out = v.toDate();
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

// A pattern as read once: what it names, or its sections planned.
struct FormatPattern::Compiled {
    // The mode decides which of the plans below is filled, and apply dereferences them without a
    // check. A new mode needs its plan set in the constructor and its own case in apply.
    enum class Mode { General, GeneralNumber, YesNo, TrueFalse, OnOff, Named, Numeric, DateTime, Text, Literal };
    std::string pattern;
    Mode mode = Mode::General;
    std::string nullText;                    // what a Null shows: the fourth section
    std::shared_ptr<const Compiled> named;   // the pattern a name stands for
    std::optional<patterns::NumberPlans> numbers;      // Numeric, Literal
    std::optional<patterns::DatePlan> date;            // DateTime
    std::optional<patterns::TextPlan> text;            // Text, Literal

    static std::shared_ptr<const Compiled> of(const std::string& pattern);
    explicit Compiled(const std::string& p);
    std::string apply(const Variant& value) const;
};

// The compiled patterns of this thread by their text; past a few hundred
// the rest are compiled each time. Kept entries are never dropped.
std::shared_ptr<const FormatPattern::Compiled> FormatPattern::Compiled::of(const std::string& pattern)
{
    // One map per thread, so no lock is needed. The shared pointers let a FormatPattern go on
    // using its entry independently of the map.
    thread_local std::unordered_map<std::string, std::shared_ptr<const Compiled>> kept;
    if (auto seen = kept.find(pattern); seen != kept.end()) return seen->second;
    // Compiling a named format calls this function again for the inner pattern, which may add to
    // the map. No iterator is held across this line, so a rehash does no harm.
    auto made = std::make_shared<const Compiled>(pattern);
    if (kept.size() < 256) kept.emplace(pattern, made);
    return made;
}

FormatPattern::Compiled::Compiled(const std::string& p) : pattern(p)
{
    const std::vector<std::string> parts = sections(p);
    // The fourth section is shown as plain characters: with 0;-0;0;"n/a" a Null gives n/a. With
    // fewer sections a Null gives an empty string.
    if (parts.size() >= 4) nullText = literalText(parts[3]);
    const std::string name = lower(trimBlanks(p));
    // A blank pattern keeps the General mode set by the member's initializer.
    if (name.empty() || name == "general date") return;
    if (name == "general number") {
        mode = Mode::GeneralNumber;
        return;
    }
    if (name == "yes/no" || name == "true/false" || name == "on/off") {
        mode = name == "yes/no" ? Mode::YesNo : name == "true/false" ? Mode::TrueFalse : Mode::OnOff;
        return;
    }
    // Names must be tried before kindOf looks at the letters: "fixed" holds a 'd' and would
    // otherwise be planned as a date.
    if (const char* inner = namedPattern(name)) {
        mode = Mode::Named;
        named = of(inner);
        return;
    }
    // The first section alone decides the kind; the later ones are planned as numbers or, for
    // dates and text, not used.
    switch (kindOf(parts[0])) {
    case PartKind::Numeric:
        mode = Mode::Numeric;
        numbers = patterns::planNumberSections(parts);
        break;
    case PartKind::DateTime:
        mode = Mode::DateTime;
        date = patterns::planDateSection(parts[0]);
        break;
    case PartKind::Text:
        mode = Mode::Text;
        text = patterns::planTextSection(parts[0]);
        break;
    case PartKind::Literal:
        // Both plans are made, since the type of the value is not known until apply.
        mode = Mode::Literal;
        numbers = patterns::planNumberSections(parts);
        text = patterns::planTextSection(parts[0]);
        break;
    }
}

std::string FormatPattern::Compiled::apply(const Variant& value) const
{
    // Null and Empty are settled before any mode is looked at, so the conversions below do not
    // meet them.
    if (value.isNull()) return nullText;
    if (value.isEmpty()) return {};
    switch (mode) {
    case Mode::General: return value.toString();
    case Mode::GeneralNumber: return value.isNumeric() ? doubleToText(value.toDouble()) : value.toString();
    case Mode::YesNo:
    case Mode::TrueFalse:
    case Mode::OnOff: {
        if (!value.isNumeric() && !std::holds_alternative<bool>(value.storage())) return value.toString();
        const bool on = value.toBool();
        if (mode == Mode::YesNo) return on ? "Yes" : "No";
        if (mode == Mode::TrueFalse) return on ? "True" : "False";
        return on ? "On" : "Off";
    }
    case Mode::Named: return named->apply(value);
    case Mode::Numeric:
        // Text that reads as a number is formatted like one; other text passes through unchanged.
        if (value.isText() && !value.isNumeric()) return value.toString();
        if (std::holds_alternative<Bytes>(value.storage())) return value.toString();
        return patterns::formatNumber(value, *numbers);
    case Mode::DateTime: {
        Date d;
        // For text the test itself fills d; a date or number is converted on the next line.
        // Anything else falls through to its plain text.
        if (value.isText() ? isDateText(value, d) : value.isDate() || value.isNumeric()) {
            if (!value.isText()) d = value.toDate();
            return patterns::formatDateSection(d, *date);
        }
        return value.toString();
    }
    case Mode::Text: return patterns::formatText(value.toString(), *text);
    case Mode::Literal:
        // Numbers use the number plans so that sign and sections still count: with "foo;bar", 5
        // gives "foo" and -5 gives "bar". Text sees the first section alone.
        if (value.isNumeric() && !value.isText()) return patterns::formatNumber(value, *numbers);
        return patterns::formatText(value.toString(), *text);
    }
    return value.toString();
}

// No pattern holds no reading: every item of a report starts with one.
FormatPattern::FormatPattern() = default;

FormatPattern::FormatPattern(const std::string& pattern) : compiled_(Compiled::of(pattern)) {}

std::string FormatPattern::operator()(const Variant& value) const
{
    // An object without a pattern behaves like one made from an empty string, which is the General
    // mode.
    return compiled_ ? compiled_->apply(value) : Compiled::of(std::string())->apply(value);
}

// Returns the text as it was given, untrimmed. The reference points into the shared compiled
// pattern, so do not keep it beyond this object.
const std::string& FormatPattern::pattern() const
{
    static const std::string none;
    return compiled_ ? compiled_->pattern : none;
}

// Looks the pattern up by its text on every call; a loop over many values saves that by holding a
// FormatPattern.
std::string format(const Variant& value, const std::string& pattern)
{
    return FormatPattern::Compiled::of(pattern)->apply(value);
}

}  // namespace dao
