#pragma once
// Typed input boxes: whole numbers, real numbers (amounts, shown with Indian
// digit grouping when not being edited), dates (always dd/mm/yyyy, may be
// blank) and times (hh:mm, 24-hour). Each is a line edit, so forms and grid
// editors treat them alike; FillColor/TextColor are the box's background and
// text colours (the focus colouring and the grid editors set them).

// moc cannot read the C++20 library headers these pull in; it needs only the names.
#ifndef Q_MOC_RUN
#include <dao/value.h>
#endif

#include <widgets/variantconv.h>

#include <QColor>
#include <QLineEdit>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kd::widgets {

// Every box hands its value over through one user property, "entry", so a
// binder can read and write any of them alike: a whole number (qlonglong),
// money (dao::Currency), a date or a time (dao::Date); an invalid QVariant
// when the box is blank. Writing anything else the box cannot read blanks it.
class TypedBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant entry READ entry WRITE setEntry NOTIFY entryChanged USER true)
public:
    enum class Kind { Integer = 0, Real = 1, Date = 2, Time = 3 };

    explicit TypedBox(Kind kind, QWidget* parent = nullptr);
    Kind kind() const { return kind_; }

    QColor FillColor() const;
    void setFillColor(const QColor& c);
    QColor TextColor() const;
    void setTextColor(const QColor& c);

    // True when the box holds nothing.
    bool isBlank() const { return text().trimmed().isEmpty(); }

    virtual QVariant entry() const;
    virtual void setEntry(const QVariant& v);

signals:
    // The value changed, by the user or by the program.
    void entryChanged();

    // The box is being left: the form may check the value (the text has
    // already been put in its shown form). Not told when a click or Alt+key
    // takes the focus to a button that only closes (onlyCloses).
    void Validate();

public:
    // Its message about a refused entry is up.
    bool isRefusing() const { return refusing_; }

    // Off for a grid's cell editor, whose row check takes the cell as typed.
    void setRefusesOnLeave(bool on) { refusesOnLeave_ = on; }
    bool refusesOnLeave() const { return refusesOnLeave_; }

    // The boxes that take every key as typed and read the text whole when
    // left (whole numbers, amounts): true when it holds text that is no
    // value of the box's kind. Such text is refused with refusalMessage()
    // when the box is left, even for a button, on Enter and on a button's
    // Alt+key: the text stays, selected, and the focus comes back. A date
    // box checks its own text (noDateMessage).
    virtual bool isUnreadable() const { return false; }
    // "Invalid Number" for a whole number, "Invalid Amount" for an amount,
    // unless the form gives its own ("Invalid Rate" for a rate).
    const std::string& refusalMessage() const { return refusal_; }
    void setRefusalMessage(std::string message) { refusal_ = std::move(message); }

protected:
    void focusOutEvent(QFocusEvent* e) override;
    // Enter on text the box cannot read is refused here: the form's default
    // button would take it as it stands.
    void keyPressEvent(QKeyEvent* e) override;
    // The box is left holding text it cannot read: `message` is said, the
    // text stays, selected, and the focus comes back; the form's Validate is
    // not told. A closing button, a calendar, another window or a box that
    // does not refuse lets it go. With `buttonsCheck` a button clicked with
    // the mouse lets it go too (the form's OK checks the value itself).
    // True when the leaving was refused.
    bool refuseLeaving(QFocusEvent* e, bool unreadable, const std::string& message, bool buttonsCheck);
    // Puts the text into its shown form; called when the box is left.
    virtual void normalise() {}
    // Tells the user what the box would not take (one message at a time,
    // titled with the form's caption).
    void refuse(const std::string& message);

private:
    Kind kind_;
    std::string refusal_;
    bool refusing_ = false;
    bool refusesOnLeave_ = true;
};

// An amount as typed, its digit grouping taken away: plain (1234567.50),
// grouped as the boxes show it (12,34,567.50) or by thousands (1,234,567.50).
// Nullopt for a comma anywhere else ("1,0.0", "2,40", "0,50"): what the user
// meant is not known, so it is read as nothing rather than as another amount.
std::optional<QString> ungroupedAmount(const QString& text);

// The most whole digits an amount box takes: 99,99,99,99,999, the largest
// amount the program can also write in words.
inline constexpr int kAmountWholeDigits = 11;

// An amount as typed, read whole, as plain digits ("-1500.5"): spaces around
// it, its grouping (ungroupedAmount) and a "/-" after rupees are taken; a
// minus only when `negative`; past `decimals`, zeros only. Nullopt for
// anything else (a letter, a second point, a sign not allowed, more than
// kAmountWholeDigits whole digits): it is no amount, not another one.
std::optional<QString> plainAmount(const QString& text, int decimals, bool negative);

// A whole number as typed, read whole: spaces around it and its grouping
// (ungroupedAmount) are taken, a sign only when `negative`; at most 18 digits.
// Nullopt for anything else (a letter, a point, a comma out of its place, a
// sign not allowed): it is no number, not another.
std::optional<std::int64_t> plainWholeNumber(const QString& text, bool negative);

// Whole numbers, optionally signed, within [minimum, maximum]. Keys are taken
// as typed and the text read whole (plainWholeNumber) when the box is left:
// what is no whole number ("1x2", "-5" where no sign is taken) is refused
// with "Invalid Number" (isUnreadable), never read as another number.
class IntBox : public TypedBox {
    Q_OBJECT
public:
    explicit IntBox(QWidget* parent = nullptr);

    // The number shown; nullopt when blank, no whole number or out of range.
    std::optional<std::int64_t> value() const;
    bool isUnreadable() const override;
    void setValue(std::optional<std::int64_t> v);
    void setRange(std::int64_t minimum, std::int64_t maximum);
    std::int64_t minimum() const { return min_; }
    std::int64_t maximum() const { return max_; }

    QVariant entry() const override;
    void setEntry(const QVariant& v) override;

protected:
    void normalise() override;

private:
    std::int64_t min_ = 0;
    std::int64_t max_ = 2147483647;
};

// Real numbers with a fixed number of decimals (2 by default, at most 9).
// While the box has the focus it shows the plain number; otherwise grouped
// the Indian way (12,34,567.00). Keys are taken as typed and the text is
// read whole (plainAmount) when the box is left: what is no amount (a
// letter, a sign it does not allow, a decimal too many, commas that group
// nothing, too many digits) is refused with its message ("Invalid Amount"
// unless the form gives its own), even for a button: the text stays,
// selected, and the focus comes back. Such a box has no value, so neither
// blank nor another amount is stored for it.
class RealBox : public TypedBox {
    Q_OBJECT
public:
    explicit RealBox(QWidget* parent = nullptr);

    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);  // clamped to 0..9
    void setAllowNegative(bool allow);
    bool allowNegative() const { return allowNegative_; }

    // nullopt when blank or not an amount (plainAmount).
    std::optional<double> value() const;
    // Text in the box that is no amount.
    bool isUnreadable() const override { return !isBlank() && !value(); }
    void setValue(std::optional<double> v);
    // The value as money (rounded to the box's decimals, at most 4); 0 when blank.
    dao::Currency currency() const;
    void setCurrency(dao::Currency c);

    // Money as dao::Currency; numbers of other types are taken too.
    QVariant entry() const override;
    void setEntry(const QVariant& v) override;

    // The text of a number as the box shows it when not being edited.
    static QString grouped(double v, int decimals);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void normalise() override;

private:
    int decimals_ = 2;
    bool allowNegative_ = false;
};

// The first number or amount box under `form` a user can mend that holds
// text it cannot read (isUnreadable; a grid's cell editor leaves that to its
// row); nullptr when none.
TypedBox* firstUnreadableEntry(const QWidget* form);

// Dates as dd/mm/yyyy. Also takes d/m/yy, dd-mm-yyyy, and 6 or 8 digits
// without separators (150624, 15062024); puts the text into dd/mm/yyyy when
// left. May be blank; the zero date (30/12/1899, "no date" in the data)
// shows blank. Typed text that is no date is refused when the box is left:
// its message (noDateMessage, "Invalid Date" unless the form gives its own)
// is said, the text stays, selected, and the focus comes back; the form's
// Validate is not told. A value handed to the box that holds no date it can
// show (a day count outside the calendar) is refused the same, not dropped.
class DateBox : public TypedBox {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // nullopt when blank or not a valid date.
    std::optional<dao::Date> date() const;
    void setDate(std::optional<dao::Date> d);
    // True when the text is a valid date.
    bool isValidDate() const { return date().has_value(); }
    // Null when blank, the date when valid, else the text.
    dao::Variant value() const;
    // False, after saying "Enter a valid date (dd/mm/yyyy)." under `title` and
    // selecting the text, when the box holds text that is no date; a blank box passes.
    bool acceptOrSay(const QString& title);

    // What the box says when left holding text that is no date.
    const std::string& noDateMessage() const { return noDateMessage_; }
    void setNoDateMessage(std::string message) { noDateMessage_ = std::move(message); }

    // The date, invalid when blank, the text itself when it is no date.
    QVariant entry() const override;
    void setEntry(const QVariant& v) override;

    // Reads a date as the box takes it; nullopt when not one.
    static std::optional<dao::Date> parse(const QString& text);

    // Never narrower than a whole dd/mm/yyyy date.
    QSize minimumSizeHint() const override;

signals:
    // F4 or Alt+Down: the form pops its calendar (PopCalendar).
    void CalendarRequested();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void normalise() override;

private:
    std::string noDateMessage_ = "Invalid Date";
};

// Times as hh:mm (24-hour); also takes h:mm, hh:mm:ss and AM/PM forms. May be blank.
class TimeBox : public TypedBox {
    Q_OBJECT
public:
    explicit TimeBox(QWidget* parent = nullptr);

    // The time as a time of day on the zero date; nullopt when blank or invalid.
    std::optional<dao::Date> time() const;
    void setTime(std::optional<dao::Date> t);
    QVariant entry() const override;
    void setEntry(const QVariant& v) override;
    static std::optional<dao::Date> parse(const QString& text);

protected:
    void normalise() override;
};

}  // namespace kd::widgets
