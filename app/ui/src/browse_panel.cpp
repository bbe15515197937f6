// The list view's filter panel: its controls and reading them.

#include "browse_common.h"

#include <widgets/inputboxes.h>

namespace kd::ui {

namespace {

// A period's end as every date box takes it (15062024, 15/6/24, 15-06-2024),
// shown back as dd/mm/yyyy so the box says which day the list was read for;
// text that is no date is left as typed.
std::optional<dao::Date> readPeriodEnd(QLineEdit* e)
{
    // The parsed value goes through dateOnly() for both the shown text and the result, so a time
    // typed with the date does not reach the caller.
    const std::optional<dao::Date> d = widgets::DateBox::parse(e->text());
    if (!d) return std::nullopt;
    const QString shown = QString::fromStdString(d->dateOnly().toDmy());
    // Setting the text drops the box's selection and undo history and puts the cursor at the end,
    // so a box that already reads 15/06/2024 is left alone.
    if (e->text() != shown) e->setText(shown);
    return d->dateOnly();
}

}  // namespace

// Entry i of controls_ and of remembered_ belongs to filter i, and the methods below index all
// three alike. Both are appended to without being cleared, so they must be empty on entry. With no
// filters the result is null and no panel is made.
QWidget* BrowseWindow::buildPanel()
{
    const auto& filters = model_->desc().filters;
    if (filters.empty()) return nullptr;
    const std::vector<BrowseFilterValue> start = initialFilterValues(model_->desc());
    auto* panel = new QWidget(this);
    panel->setObjectName("fraFilters");
    panel_ = panel;
    auto* lay = new QGridLayout(panel);
    lay->setContentsMargins(0, 0, 0, 0);
    int nextRow = 0;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const BrowseFilter& f = filters[i];
        // A negative panelRow means the next free row, counted from the lowest row used so far:
        // panelRow values -1, -1, 5, -1 land on rows 0, 1, 5 and 6.
        const int row = f.panelRow >= 0 ? f.panelRow : nextRow;
        nextRow = std::max(nextRow, row + 1);
        // Panel column 0 takes grid columns 0 and 1, column 1 takes 2 and 3; a negative one counts
        // as 0.
        const int lc = 2 * std::max(0, f.panelColumn);  // the label's column; the control's is next
        FilterControls fc;
        QLabel* label = addPanelFilter(lay, panel, i, row, lc, start[i], fc);
        // These names replace the numbered ones that addPanelFilter has just given, so they have
        // to be set after it returns.
        if (fc.upto && !f.name2.empty()) fc.upto->setObjectName(QString::fromStdString(f.name2));
        if (!f.name.empty()) {
            const QString name = QString::fromStdString(f.name);
            if (fc.from) fc.from->setObjectName(name);
            if (fc.text) fc.text->setObjectName(name);
            if (fc.choice) fc.choice->setObjectName(name);
            if (fc.check) fc.check->setObjectName(name);
            if (fc.combo) fc.combo->setObjectName(name);
        }
        // The label names its control (for the screen reader and Alt+key).
        if (label) {
            if (!f.labelName.empty()) label->setObjectName(QString::fromStdString(f.labelName));
            // The first control present wins, so a date range's label leads to its From box. A
            // check box is not in the list because it carries its own caption and has no label.
            for (QWidget* c : std::initializer_list<QWidget*>{fc.from, fc.text, fc.choice, fc.combo})
                if (c) {
                    label->setBuddy(c);
                    break;
                }
        }
        // A copy is stored: from here on controls_[i] is the live record, and changes to fc would
        // be lost.
        controls_.push_back(fc);
        // What the control acts on first: a value of its own, else what it starts with.
        dao::Variant first = f.remembered;
        if (blank(first)) {
            if (f.kind == BrowseFilter::Kind::Combo) first = start[i].code;
            else if (f.kind == BrowseFilter::Kind::Text) first = start[i].text;
        }
        // A date range without a remembered value stays blank here, which filterLeft treats as
        // changed, so leaving one of its boxes for the first time refreshes the list.
        remembered_.push_back(first);
    }
    // The odd columns hold the controls, and they share the spare width; the label columns keep
    // their own size.
    for (int c = 1; c < lay->columnCount(); c += 2) lay->setColumnStretch(c, 1);
    // A second pass, because a combo may be narrowed by one that comes later in the filters: both
    // must be in controls_ before either is looked up.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const int j = controls_[i].within;
        if (j < 0) continue;
        rereadNarrowed(static_cast<int>(i));
        // With withinClearsFirst set, the narrowed combo is reread as soon as the other's code
        // changes. Otherwise no connection is made here. The index is captured rather than the
        // record, so the handler works on the entry in controls_.
        if (filters[i].withinClearsFirst)
            connect(controls_[static_cast<std::size_t>(j)].combo, &widgets::QDBCombo::codeChanged, this,
                    [this, i] { rereadNarrowed(static_cast<int>(i)); });
    }
    return panel;
}

// One filter's controls at (row, lc); the label, if it has one, is returned.
QLabel* BrowseWindow::addPanelFilter(QGridLayout* lay, QWidget* panel, std::size_t i, int row, int lc,
                                     const BrowseFilterValue& start, FilterControls& fc)
{
    const BrowseFilter& f = model_->desc().filters[i];
    auto dateText = [](const dao::Variant& v) {
        return blank(v) ? QString() : QString::fromStdString(v.toDate().toDmy());
    };
    // Stays null for a check box and for a choice shown as option buttons, since those show the
    // caption themselves; the caller tests for it.
    QLabel* label = nullptr;
    const QString caption = QString::fromStdString(f.caption);
    switch (f.kind) {
    case BrowseFilter::Kind::DateRange: {
        lay->addWidget(label = new QLabel(caption, panel), row, lc);
        fc.from = new QLineEdit(dateText(start.from), panel);
        fc.upto = new QLineEdit(dateText(start.upto), panel);
        for (QLineEdit* e : {fc.from, fc.upto}) {
            // Ten characters are just enough for dd/mm/yyyy, the form readPeriodEnd writes back.
            e->setMaxLength(10);
            e->setPlaceholderText("dd/mm/yyyy");
        }
        fc.from->setObjectName(QStringLiteral("txtFrom%1").arg(i));
        fc.upto->setObjectName(QStringLiteral("txtUpto%1").arg(i));
        auto* pair = new QHBoxLayout;
        pair->addWidget(new QLabel(tr("From"), panel));
        pair->addWidget(fc.from);
        pair->addWidget(new QLabel(tr("Upto"), panel));
        pair->addWidget(fc.upto);
        pair->addStretch();
        lay->addLayout(pair, row, lc + 1);
        break;
    }
    case BrowseFilter::Kind::Text:
        lay->addWidget(label = new QLabel(caption, panel), row, lc);
        fc.text = new QLineEdit(QString::fromStdString(start.text), panel);
        fc.text->setObjectName(QStringLiteral("txtFilter%1").arg(i));
        lay->addWidget(fc.text, row, lc + 1);
        if (f.refillOnType) {
            const int at = static_cast<int>(i);
            // textChanged also fires for text set by code. The start text went in through the
            // constructor, before this connection, so filterTyped is not called while remembered_
            // still lacks this filter's entry.
            connect(fc.text, &QLineEdit::textChanged, this, [this, at] { filterTyped(at); });
        }
        break;
    case BrowseFilter::Kind::Choice:
        // Option buttons carry the caption on their frame.
        if (f.choiceNames.empty()) lay->addWidget(label = new QLabel(caption, panel), row, lc);
        fc.choice = new QComboBox(panel);
        fc.choice->setObjectName(QStringLiteral("cboFilter%1").arg(i));
        for (const auto& c : f.choices) fc.choice->addItem(QString::fromStdString(c.first));
        fc.choice->setCurrentIndex(start.choice);
        lay->addWidget(fc.choice, row, lc + 1);
        // activated fires only when the user picks an item, so setting the start index above, or
        // calling setChoice later, does not refresh the list.
        connect(fc.choice, &QComboBox::activated, this, [this] { Refresh(); });
        if (!f.choiceNames.empty()) {
            // Option buttons in place of the list, which still holds the choice.
            fc.choice->hide();
            // The option box spans the label's and the control's columns, over the cell where the
            // hidden list sits.
            lay->addWidget(buildChoiceOptions(panel, f, i, fc.choice, start.choice), row, lc, 1, 2);
        }
        break;
    case BrowseFilter::Kind::Check:
        fc.check = new QCheckBox(caption, panel);
        fc.check->setObjectName(QStringLiteral("chkFilter%1").arg(i));
        fc.check->setChecked(start.checked);
        lay->addWidget(fc.check, row, lc + 1);
        // clicked, unlike toggled, is not sent by setChecked, so only the user's own click
        // refreshes.
        connect(fc.check, &QCheckBox::clicked, this, [this] { Refresh(); });
        break;
    case BrowseFilter::Kind::Combo:
        lay->addWidget(label = new QLabel(caption, panel), row, lc);
        fc.combo = new widgets::QDBCombo(panel);
        fc.combo->setObjectName(QStringLiteral("qdbFilter%1").arg(i));
        fc.combo->setForeColor(Qt::black);
        fc.combo->setBackColor(Qt::white);
        fillComboFilter(fc, i);
        // -1 stands for no choice, the same code comboCode gives for an empty box, so it is not
        // put into the combo as a value. A start code of 5 is.
        if (!blank(start.code) && start.code.toLong() != -1) fc.combo->setValue(start.code);
        if (f.clearCaption.empty()) {
            lay->addWidget(fc.combo, row, lc + 1);
        } else {
            auto* clear = new QPushButton(QString::fromStdString(f.clearCaption), panel);
            clear->setObjectName(QString::fromStdString(f.clearName));
            clear->setToolTip(QString::fromStdString(f.clearTip));
            // The combo pointer is captured by value because fc refers to a local of buildPanel,
            // which is gone by the time the button is clicked.
            connect(clear, &QPushButton::clicked, this, [this, combo = fc.combo] {
                // Nothing chosen: the list itself need not be read for it.
                combo->setValue(dao::Variant());
                Refresh();
            });
            auto* pair = new QHBoxLayout;
            pair->addWidget(fc.combo, 1);
            pair->addWidget(clear);
            lay->addLayout(pair, row, lc + 1);
        }
        break;
    }
    return label;
}

// A choice shown as option buttons (or push buttons); the hidden list keeps the choice.
QGroupBox* BrowseWindow::buildChoiceOptions(QWidget* panel, const BrowseFilter& f, std::size_t i, QComboBox* list,
                                            int startChoice)
{
    const QString caption = QString::fromStdString(f.caption);
    auto* options = new QGroupBox(caption, panel);
    options->setObjectName(QStringLiteral("fraOption%1").arg(i));
    auto* ol = new QHBoxLayout(options);
    // k stays the index into the list even where an empty name leaves a choice without a button:
    // with names "a", "" and "c", the two buttons set index 0 and 2.
    for (std::size_t k = 0; k < f.choiceNames.size() && k < f.choices.size(); ++k) {
        if (f.choiceNames[k].empty()) continue;
        if (f.choiceButtons) {
            auto* p = new QPushButton(QString::fromStdString(f.choices[k].first), options);
            p->setObjectName(QString::fromStdString(f.choiceNames[k]));
            // In a dialog an auto-default button could be pressed by Enter typed in another field.
            p->setAutoDefault(false);
            ol->addWidget(p);
            connect(p, &QPushButton::clicked, this, [this, list, k] {
                // The index is set before Refresh because readPanel takes the choice from the
                // list, not from the buttons.
                list->setCurrentIndex(static_cast<int>(k));
                Refresh();
            });
            continue;
        }
        auto* b = new QRadioButton(QString::fromStdString(f.choices[k].first), options);
        b->setObjectName(QString::fromStdString(f.choiceNames[k]));
        b->setChecked(static_cast<int>(k) == startChoice);
        ol->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, list, k] {
            list->setCurrentIndex(static_cast<int>(k));
            Refresh();
        });
        // The way back: when the list's index is set by code, as in setChoice, the matching button
        // follows. setChecked does not send clicked, so this neither refreshes nor loops.
        connect(list, &QComboBox::currentIndexChanged, b, [b, k](int at) {
            if (at == static_cast<int>(k)) b->setChecked(true);
        });
    }
    return options;
}

// A combo's rows; one narrowed by another offers only the rows of that one's last choice.
void BrowseWindow::fillComboFilter(FilterControls& fc, std::size_t i)
{
    const auto& filters = model_->desc().filters;
    const BrowseFilter& f = filters[i];
    if (f.within.empty()) {
        // The table only when the combo reads through it: else opened for nothing.
        fc.source = setUpCombo(fc.combo, f.lookup);
    } else {
        for (std::size_t j = 0; j < filters.size(); ++j)
            if (j != i && filters[j].kind == BrowseFilter::Kind::Combo && filters[j].name == f.within)
                fc.within = static_cast<int>(j);
        // Without a partner, within stays negative, and both buildPanel and rereadNarrowed then
        // leave this combo alone.
        if (fc.within < 0) qWarning("Browse filter %s: no combo %s to be narrowed by", f.name.c_str(), f.within.c_str());
        // The rows offered are those of the choice they were last read for.
        fc.source = fillCombo(fc.combo, f.lookup, [this, i, field = f.withinField](dao::Recordset& rs) {
            if (i >= controls_.size() || controls_[i].withinCode == -1) return true;
            // With a code of 7 only rows holding 7 in the field are offered, and a null field
            // never matches. The test above lets every row through while buildPanel has not yet
            // stored this combo's entry, or when the code is -1.
            const dao::Variant v = rs.value(field);
            return !v.isNull() && v.toLong() == controls_[i].withinCode;
        });
    }
}

// The code chosen in combo i, or -1 if there is none. Text that gives no code also yields -1, so
// the narrowed combo then offers all its rows; unlike comboCode, no message is shown.
long BrowseWindow::withinChoice(int i) const
{
    const widgets::QDBCombo* combo = controls_[static_cast<std::size_t>(i)].combo;
    if (!combo || combo->text().trimmed().isEmpty()) return -1;
    const dao::Variant code = combo->Value();
    return code.isNull() ? -1 : static_cast<long>(code.toLong());
}

// Rereads combo i only if the choice it is narrowed by differs from the one its rows were last
// read for, so calling it repeatedly costs little.
void BrowseWindow::rereadNarrowed(int i)
{
    FilterControls& fc = controls_[static_cast<std::size_t>(i)];
    if (fc.within < 0) return;
    const long now = withinChoice(fc.within);
    if (now == fc.withinCode) return;
    // Stored before the source is set again, because the row test in fillComboFilter compares
    // against this field. The source string itself is unchanged.
    fc.withinCode = now;
    fc.combo->setRecordSource(fc.combo->RecordSource());
}

void BrowseWindow::addTopWidget(QWidget* w)
{
    // The counter is both the position and the number added so far, so the widgets keep the order
    // of the calls: positions 0, 1, 2.
    layout_->insertWidget(topWidgets_++, w);
}

void BrowseWindow::addBottomWidget(QWidget* w)
{
    // The position is looked up on each call, so a later widget goes between the earlier ones and
    // the button row.
    layout_->insertWidget(layout_->indexOf(buttons_), w);
}

void BrowseWindow::addButton(QPushButton* b)
{
    // Keeps Enter in a dialog from pressing the added button; it is placed just before zoom_.
    b->setAutoDefault(false);
    buttons_->insertWidget(buttons_->indexOf(zoom_), b);
}

// part matters only for a date range, where 0 is the From box and any other number the Upto box.
// An index out of range gives null.
QWidget* BrowseWindow::filterControl(int i, int part) const
{
    if (i < 0 || i >= static_cast<int>(controls_.size())) return nullptr;
    const FilterControls& fc = controls_[static_cast<std::size_t>(i)];
    if (fc.from) return part == 0 ? static_cast<QWidget*>(fc.from) : fc.upto;
    if (fc.text) return fc.text;
    if (fc.choice) return fc.choice;
    if (fc.combo) return fc.combo;
    return fc.check;
}

// -1 covers an index out of range, a filter that is not a choice, and a list with no current item.
int BrowseWindow::choice(int i) const
{
    if (i < 0 || i >= static_cast<int>(controls_.size())) return -1;
    const QComboBox* list = controls_[static_cast<std::size_t>(i)].choice;
    return list ? list->currentIndex() : -1;
}

// Does not refresh the list, since the choice's handler listens to activated; a caller who wants
// the new rows must ask for them. An index out of range, or a filter without a choice, is ignored.
void BrowseWindow::setChoice(int i, int index)
{
    if (i < 0 || i >= static_cast<int>(controls_.size())) return;
    if (QComboBox* list = controls_[static_cast<std::size_t>(i)].choice) list->setCurrentIndex(index);
}

// Null both for an index out of range and for a filter that is not a combo.
widgets::QDBCombo* BrowseWindow::filterCombo(int i) const
{
    if (i < 0 || i >= static_cast<int>(controls_.size())) return nullptr;
    return controls_[static_cast<std::size_t>(i)].combo;
}

// Three outcomes: -1 for an empty box, the code for a listed entry, and nullopt for text without a
// code, unless unmatchedIsNone turns that into -1. Filter i must be a combo; this is not checked.
// With quiet set, nullopt comes without a message.
std::optional<dao::Variant> BrowseWindow::comboCode(int i, bool quiet)
{
    widgets::QDBCombo* combo = controls_[static_cast<std::size_t>(i)].combo;
    if (combo->text().trimmed().isEmpty()) return dao::Variant(-1);
    const dao::Variant code = combo->Value();
    if (!code.isNull()) return code;
    if (model_->desc().filters[static_cast<std::size_t>(i)].unmatchedIsNone) return dao::Variant(-1);
    if (!quiet) {
        const std::string what = dao::trim(model_->desc().filters[static_cast<std::size_t>(i)].caption);
        widgets::MsgBox("\"" + combo->text().trimmed().toStdString() + "\" is not in the " + what +
                            " list. Choose one from the list or clear the box.",
                        widgets::msgbox::Exclamation, model_->desc().caption);
    }
    return std::nullopt;
}

// Refreshes only if the value differs from the remembered one, or if refillAlways is set. i must
// be a valid filter index.
void BrowseWindow::filterLeft(int i)
{
    const BrowseFilter& f = model_->desc().filters[static_cast<std::size_t>(i)];
    const FilterControls& fc = controls_[static_cast<std::size_t>(i)];
    dao::Variant now;
    bool same = false;
    const dao::Variant& last = remembered_[static_cast<std::size_t>(i)];
    if (fc.combo) {
        const auto code = comboCode(i, false);
        if (!code) return;  // told; the list stays as it was
        now = *code;
        same = !blank(last) && last.toLong() == now.toLong();
    } else if (fc.text) {
        const std::string text = fc.text->text().toStdString();
        // Blank text passes even for a number filter; only text that is not a number stops here,
        // leaving the remembered value as it was.
        if (f.match == BrowseFilter::Match::Number && !dao::trim(text).empty() && !browseNumber(dao::trim(text))) {
            widgets::MsgBox("Enter a number for " + dao::trim(f.caption) + ".", widgets::msgbox::Exclamation,
                            model_->desc().caption);
            return;
        }
        now = text;
        // With nothing remembered, an empty box counts as unchanged.
        same = !blank(last) ? last.toString() == text : text.empty();
    } else if (fc.from) {
        // Both ends are rewritten before they are compared, so 1/6/24 and 01/06/2024 count as the
        // same day. Text that is no date is compared as typed, since the result is not looked at
        // here.
        for (QLineEdit* e : {fc.from, fc.upto}) readPeriodEnd(e);
        now = (fc.from->text() + "|" + fc.upto->text()).toStdString();
        same = !blank(last) && last.toString() == now.toString();
    } else {
        return;  // a choice or a check box refills as it is changed
    }
    if (same && !f.refillAlways) return;
    // last refers to this same entry, so the comparison has to be finished before it is
    // overwritten.
    remembered_[static_cast<std::size_t>(i)] = now;
    Refresh();
}

// Runs on each change of the text. Trimmed texts are compared, so going from "ab" to "ab " does
// not refresh, and "ab" stays remembered. Filter i must be a text filter.
void BrowseWindow::filterTyped(int i)
{
    const FilterControls& fc = controls_[static_cast<std::size_t>(i)];
    const std::string text = fc.text->text().toStdString();
    const dao::Variant& last = remembered_[static_cast<std::size_t>(i)];
    if (dao::trim(blank(last) ? std::string() : last.toString()) == dao::trim(text)) return;
    remembered_[static_cast<std::size_t>(i)] = text;
    Refresh();
}

// Gives one value per filter in filter order, or nullopt at the first control that cannot be read.
// quiet suppresses messages and focus moves, but readable dates are still rewritten in their
// boxes.
std::optional<std::vector<BrowseFilterValue>> BrowseWindow::readPanel(bool quiet)
{
    std::vector<BrowseFilterValue> values;
    const std::string& caption = model_->desc().caption;
    for (const FilterControls& fc : controls_) {
        BrowseFilterValue v;
        if (fc.from) {
            // values.size() is the index of the filter being read, which holds because each pass
            // either adds exactly one value or leaves the method.
            const bool openEnded = model_->desc().filters[values.size()].openEnded;
            for (QLineEdit* e : {fc.from, fc.upto}) {
                if (openEnded && e->text().trimmed().isEmpty()) continue;  // no bound that side
                const auto d = readPeriodEnd(e);
                if (!d) {
                    if (quiet) return std::nullopt;
                    widgets::MsgBox("Enter a valid date (dd/mm/yyyy).", widgets::msgbox::Exclamation, caption);
                    e->setFocus();
                    e->selectAll();
                    return std::nullopt;
                }
                (e == fc.from ? v.from : v.upto) = *d;
            }
            // Open-ended, an Upto before the From simply lists nothing.
            if (!openEnded && v.upto.toDate() < v.from.toDate()) {
                // Equal dates do not get here, so a period of one day, 15/06/2024 to 15/06/2024,
                // is accepted.
                if (quiet) return std::nullopt;
                widgets::MsgBox("The Upto date is before the From date.", widgets::msgbox::Exclamation, caption);
                fc.upto->setFocus();
                return std::nullopt;
            }
        }
        if (fc.text) {
            // The text is passed on as typed; trimming is only for the number test below.
            v.text = fc.text->text().toStdString();
            const BrowseFilter& f = model_->desc().filters[values.size()];
            if (f.match == BrowseFilter::Match::Number && !dao::trim(v.text).empty() && !browseNumber(dao::trim(v.text))) {
                if (quiet) return std::nullopt;
                widgets::MsgBox("Enter a number for " + dao::trim(f.caption) + ".", widgets::msgbox::Exclamation, caption);
                fc.text->setFocus();
                fc.text->selectAll();
                return std::nullopt;
            }
        }
        if (fc.combo) {
            const auto code = comboCode(static_cast<int>(values.size()), quiet);
            if (!code) {
                // comboCode has already shown the message, so only the focus is left to set.
                if (!quiet) fc.combo->setFocus();
                return std::nullopt;
            }
            v.code = *code;
        }
        // This also serves option buttons, whose clicks set the hidden list's index.
        if (fc.choice) v.choice = fc.choice->currentIndex();
        if (fc.check) v.checked = fc.check->isChecked();
        values.push_back(v);
    }
    return values;
}

}  // namespace kd::ui
