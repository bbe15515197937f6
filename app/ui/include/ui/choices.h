#pragma once
// Controls that hold one column's value through several buttons, so a form's
// binder keeps one control per column:
//  - OptionGroup: radio buttons, each standing for a code ("M", "F"); its
//    value is the code of the button chosen. An option may own frames of
//    the window (its filters, its grid): they are in view while it is chosen.
//  - LetterFlags: check boxes, each standing for a letter; its value is the
//    letters ticked, in the boxes' order.
// Both expose the value as their USER property. A value the buttons cannot
// show (a code no button stands for, letters no box stands for) is kept as
// loaded and written back unchanged until the user changes the control, so
// opening and saving a row loses nothing.

#include <QString>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace kd::ui {

class OptionGroup : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit OptionGroup(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);

    // A button for `code`, laid out after the others; `name` is its object name.
    QRadioButton* addOption(const QString& code, const QString& caption, const QString& name = {});
    QRadioButton* button(const QString& code) const;
    // `frames` are in view while `code` is chosen and out of view otherwise,
    // from now on (the value's own frames shown at once).
    void showWhileChosen(const QString& code, std::vector<QWidget*> frames);

    // The chosen button's code; the value loaded when no button shows it.
    QString value() const { return value_; }
    void setValue(const QString& value);

signals:
    void valueChanged(const QString& value);

private:
    void chosen(QAbstractButton* button, bool checked);
    void showFrames();

    QBoxLayout* layout_;
    QButtonGroup* group_;
    std::vector<std::pair<QString, QRadioButton*>> options_;
    std::vector<std::pair<QString, std::vector<QWidget*>>> frames_;
    QString value_;
    bool setting_ = false;
};

class LetterFlags : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit LetterFlags(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);

    // A box for `letter`, laid out after the others; `name` is its object name.
    QCheckBox* addFlag(QChar letter, const QString& caption, const QString& name = {});
    QCheckBox* box(QChar letter) const;

    // The letters ticked in the boxes' order, then the letters loaded that no
    // box stands for. Blanks in a loaded value are only places.
    QString value() const;
    void setValue(const QString& value);
    bool isSet(QChar letter) const;

signals:
    void valueChanged(const QString& value);

private:
    QBoxLayout* layout_;
    std::vector<std::pair<QChar, QCheckBox*>> flags_;
    QString others_;
    bool setting_ = false;
};

}  // namespace kd::ui
