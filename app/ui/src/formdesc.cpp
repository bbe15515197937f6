/*
 * Turns a description of a form, put together by chained calls, into Qt widgets and layouts. The
 * FormDesc calls just record sections, fields and groups, and the modifiers act on the field or
 * section added last, so their order matters. FormFields::build copies that record, walks its
 * sections and makes the widgets, noting each control in made_ beside a pointer to its
 * description. Binding, filling of lookups and searches by name or column then walk made_, so they
 * find nothing until build has run. Those pointers lead into desc_, which therefore has to stay
 * unchanged while made_ is in use.
 */
#include <ui/formdesc.h>

#include <ui/binder.h>
#include <ui/choices.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <dao/text.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace kd::ui {

// ---- FormDesc -----------------------------------------------------------------

FormDesc& FormDesc::section(std::string title, int columns, SectionDesc::Shape shape, std::string name)
{
    // Fields that follow belong to this section again, until a group opens or ends or a spacer is
    // added.
    partDone_ = false;
    SectionDesc s;
    s.title = std::move(title);
    // At least one column, as buildFields places fields by this count and caps their spans to it.
    s.columns = std::max(1, columns);
    // A titled section is a box unless it says otherwise.
    s.shape = shape == SectionDesc::Shape::Plain && !s.title.empty() ? SectionDesc::Shape::Box : shape;
    s.name = std::move(name);
    sections.push_back(std::move(s));
    return *this;
}

FormDesc& FormDesc::page(std::string title, int columns, std::string name)
{
    return section(std::move(title), columns, SectionDesc::Shape::Page, std::move(name));
}

FormDesc& FormDesc::pageBox(std::string title, int columns, std::string name)
{
    // A page box counts as well as a page, so several can follow one another. The test comes
    // before section(), which would put a new section at the back.
    const bool afterPage = !sections.empty() && (sections.back().shape == SectionDesc::Shape::Page || sections.back().onPage);
    if (!afterPage) throw std::logic_error("FormDesc: a page box needs a page before it");
    section(std::move(title), columns, SectionDesc::Shape::Box, std::move(name));
    sections.back().onPage = true;
    return *this;
}

FormDesc& FormDesc::messages(std::string title)
{
    messageTitle = std::move(title);
    return *this;
}

FormDesc& FormDesc::field(std::string column, std::string caption, std::string name, EntryKind kind)
{
    // After a group's start or end, or a spacer, a field must not slip into the section before it,
    // so it opens one of its own.
    if (sections.empty() || partDone_) section();
    FieldDesc f;
    f.column = std::move(column);
    f.caption = std::move(caption);
    f.name = std::move(name);
    f.kind = kind;
    sections.back().fields.push_back(std::move(f));
    return *this;
}

FormDesc& FormDesc::shown(std::string column, std::string caption, std::string name, EntryKind kind)
{
    field(std::move(column), std::move(caption), std::move(name), kind);
    return readOnly();
}

FormDesc& FormDesc::combo(std::string column, std::string caption, std::string name, Lookup lookup)
{
    field(std::move(column), std::move(caption), std::move(name), EntryKind::CodeList);
    last().lookup = std::move(lookup);
    return *this;
}

FormDesc& FormDesc::codeList(std::string column, std::string caption, std::string name, int helpType, bool codeOne)
{
    // The ui:: prefix picks the free function that makes the Lookup; the bare name would find this
    // member.
    return combo(std::move(column), std::move(caption), std::move(name), ui::codeList(helpType, codeOne));
}

FormDesc& FormDesc::options(std::string column, std::string caption, std::string name, std::vector<FieldChoice> choices)
{
    field(std::move(column), std::move(caption), std::move(name), EntryKind::Options);
    last().choices = std::move(choices);
    return *this;
}

FormDesc& FormDesc::letters(std::string column, std::string caption, std::string name, std::vector<FieldChoice> choices)
{
    field(std::move(column), std::move(caption), std::move(name), EntryKind::Letters);
    last().choices = std::move(choices);
    return *this;
}

FormDesc& FormDesc::list(std::string column, std::string caption, std::string name, std::vector<QString> entries)
{
    field(std::move(column), std::move(caption), std::move(name), EntryKind::List);
    // Entries carry a caption and no code: makeControl adds just the captions, and fdBindField
    // binds a list by index, so the order given here matters.
    for (QString& e : entries) last().choices.push_back({{}, std::move(e), {}});
    return *this;
}

FormDesc& FormDesc::note(std::string text, std::string name)
{
    // With no column a note is passed over by bind, and its flag keeps it out of bindOwn too.
    field({}, std::move(text), std::move(name));
    last().note = true;
    return *this;
}

FormDesc& FormDesc::grid(std::string name, std::vector<EntryColumn> columns, std::string caption,
                         std::string captionName)
{
    // Fields described next stay in this section and are laid out by buildRow in one row under the
    // list.
    section({}, 1, SectionDesc::Shape::Grid);
    GridPartDesc& g = sections.back().grid;
    g.name = std::move(name);
    g.columns = std::move(columns);
    g.caption = std::move(caption);
    g.captionName = std::move(captionName);
    return *this;
}

// A grid section whose grid has no name: buildGrid then makes no list, just the row of fields.
FormDesc& FormDesc::bar() { return section({}, 1, SectionDesc::Shape::Grid); }

FormDesc& FormDesc::holder(std::string name)
{
    section({}, 1, SectionDesc::Shape::Plain, std::move(name));
    // buildSection makes an empty widget for a holder and returns before any fields, so its
    // content is put in later by whoever asks holder() for it.
    sections.back().holder = true;
    return *this;
}

namespace {

// The grid must still be the last section. Buttons added after it do not get in the way, since
// they join the same section, but a new section does.
GridPartDesc& lastGrid(std::vector<SectionDesc>& sections)
{
    if (sections.empty() || sections.back().shape != SectionDesc::Shape::Grid)
        throw std::logic_error("FormDesc: no grid yet");
    return sections.back().grid;
}

}  // namespace

FormDesc& FormDesc::hideColumns(std::vector<std::string> columns)
{
    // Adds to the columns already hidden, so repeated calls build up; columnGroups replaces what
    // was set before.
    GridPartDesc& g = lastGrid(sections);
    for (std::string& c : columns) g.hiddenColumns.push_back(std::move(c));
    return *this;
}

FormDesc& FormDesc::columnGroups(std::vector<BrowseColumnGroup> groups)
{
    lastGrid(sections).columnGroups = std::move(groups);
    return *this;
}

FormDesc& FormDesc::button(std::string name, std::string caption)
{
    return field({}, std::move(caption), std::move(name), EntryKind::Button);
}

FormDesc& FormDesc::pushedRight()
{
    // Puts the row's free space before this field; pushedLeft puts it after. Both are read by
    // buildRow alone, so they do nothing for fields placed in a grid of columns.
    last().pushedRight = true;
    return *this;
}

FormDesc& FormDesc::pushedLeft()
{
    last().pushedLeft = true;
    return *this;
}

FormDesc& FormDesc::vertical()
{
    last().vertical = true;
    return *this;
}

// A group is a half-open range of section indexes. Opened after two sections it gets first = 2; if
// two more follow, end() sets end = 4 and the group holds sections 2 and 3.
FormDesc& FormDesc::openGroup(SectionGroup::Kind kind, std::string title, std::string name)
{
    SectionGroup g;
    g.kind = kind;
    g.title = std::move(title);
    g.name = std::move(name);
    g.first = sections.size();
    groups.push_back(std::move(g));
    partDone_ = true;
    return *this;
}

FormDesc& FormDesc::sideBySide() { return openGroup(SectionGroup::Kind::SideBySide, {}, {}); }

FormDesc& FormDesc::boxed(std::string title, std::string name)
{
    return openGroup(SectionGroup::Kind::Box, std::move(title), std::move(name));
}

FormDesc& FormDesc::framed(std::string name) { return openGroup(SectionGroup::Kind::Frame, {}, std::move(name)); }

FormDesc& FormDesc::end()
{
    // Searching from the back finds the innermost group still open, so groups nest like brackets.
    const auto open = std::find_if(groups.rbegin(), groups.rend(), [](const SectionGroup& g) { return !g.closed; });
    if (open == groups.rend()) throw std::logic_error("FormDesc: end() with no group open");
    // No section has been added since the group opened, so its range would be empty.
    if (open->first == sections.size()) throw std::logic_error("FormDesc: a group of sections holds none");
    open->end = sections.size();
    open->closed = true;
    // The next field starts a section outside the group just ended.
    partDone_ = true;
    return *this;
}

FormDesc& FormDesc::spacer()
{
    section();
    sections.back().spacer = true;
    partDone_ = true;
    return *this;
}

FormDesc& FormDesc::stretch(int share)
{
    if (sections.empty()) throw std::logic_error("FormDesc: no section yet");
    // Zero is a real choice here: a negative stretch means none was given, and buildSection then
    // picks a default, so negative input is raised to 0.
    sections.back().stretch = std::max(0, share);
    return *this;
}

FieldDesc& FormDesc::last()
{
    // Looks in the last section alone: a modifier called right after section() or grid(), before a
    // field is added, throws even if earlier sections have fields.
    if (sections.empty() || sections.back().fields.empty()) throw std::logic_error("FormDesc: no field yet");
    return sections.back().fields.back();
}

FormDesc& FormDesc::span(int width)
{
    // The upper limit is applied in buildFields, where the section's column count is known.
    last().span = std::max(1, width);
    return *this;
}
FormDesc& FormDesc::at(int slot)
{
    // Slots count from 0 within the section's columns; a negative one lets the field flow on after
    // the one before.
    last().slot = slot;
    return *this;
}
FormDesc& FormDesc::required(std::string message)
{
    last().required = std::move(message);
    return *this;
}
FormDesc& FormDesc::readOnly()
{
    last().readOnly = true;
    return *this;
}
FormDesc& FormDesc::passedByTab()
{
    last().passedByTab = true;
    return *this;
}

FormDesc& FormDesc::derived()
{
    // Makes a text box show-only as readOnly does, but is not passed on to the binding, and
    // controls of other kinds are left as they are.
    last().derived = true;
    return *this;
}
FormDesc& FormDesc::beside()
{
    // Takes the field into the same cell as the one before it, without a label; a row under a grid
    // does not look at this flag.
    last().beside = true;
    return *this;
}
FormDesc& FormDesc::size(int characters)
{
    // Zero or less sets no limit, neither on the box nor on its binding.
    last().maxLength = characters;
    return *this;
}
FormDesc& FormDesc::wholeValue()
{
    // The width comes from size() if given, otherwise from the size of the table's column; with
    // neither, the box keeps its usual width.
    last().wholeValue = true;
    return *this;
}
FormDesc& FormDesc::none(dao::Variant value)
{
    last().none = std::move(value);
    return *this;
}
FormDesc& FormDesc::blankIsNull()
{
    last().blankIsNull = true;
    return *this;
}
FormDesc& FormDesc::listOnly()
{
    last().listOnly = true;
    return *this;
}
FormDesc& FormDesc::captionBeside()
{
    // Matters for ticks: the box is made without text and fieldHasLabel gives it a label in the
    // label column instead.
    last().captionBeside = true;
    return *this;
}
FormDesc& FormDesc::indented()
{
    last().indented = true;
    return *this;
}
FormDesc& FormDesc::label(std::string name)
{
    last().labelName = std::move(name);
    return *this;
}
FormDesc& FormDesc::hidden()
{
    // The control is still made, bound and found by name; it just gets no place in the layout and
    // is not shown.
    last().hidden = true;
    return *this;
}
FormDesc& FormDesc::wrapped()
{
    last().wrapped = true;
    return *this;
}

// ---- FormFields ---------------------------------------------------------------

namespace {

// The caption of a tick too long for one line: wrapped, and a click on it
// works the box as a click on the box's own text would.
class WrappedTickCaption : public QLabel {
public:
    WrappedTickCaption(const QString& text, QCheckBox* box, QWidget* parent) : QLabel(text, parent), box_(box)
    {
        setWordWrap(true);
        setBuddy(box);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A release outside the label does nothing, as with a button, so the user can still drag
        // away to cancel. click() toggles the box and sends its signals as a real click would.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && box_->isEnabled())
            box_->click();
        QLabel::mouseReleaseEvent(e);
    }

private:
    // Not owned, and used without a test for null, so the box must live as long as its caption
    // takes clicks.
    QCheckBox* box_;
};

QWidget* makeControl(const FieldDesc& f, QWidget* parent)
{
    const QString caption = QString::fromStdString(f.caption);
    QWidget* w = nullptr;
    // Returns before the steps below, so a size, read-only or derived setting has no effect on a
    // note.
    if (f.note) {
        auto* text = new QLabel(caption, parent);
        text->setWordWrap(true);
        text->setObjectName(QString::fromStdString(f.name));
        return text;
    }
    // Each kind needs its case here, since w is used without a test right after the switch.
    switch (f.kind) {
    case EntryKind::Integer: w = new widgets::IntBox(parent); break;
    case EntryKind::Money: {
        auto* box = new widgets::RealBox(parent);
        box->setDecimals(f.decimals);
        w = box;
        break;
    }
    case EntryKind::Date: w = new widgets::DateBox(parent); break;
    case EntryKind::Time: w = new widgets::TimeBox(parent); break;
    case EntryKind::Tick: {
        // The box's own text stays empty when a separate label shows the caption, or it would
        // appear twice.
        auto* box = new QCheckBox(f.wrapped || f.captionBeside ? QString() : caption, parent);
        // The box has no text to be read out, so a screen reader gets the caption this way.
        if (f.wrapped) box->setAccessibleName(caption);
        w = box;
        break;
    }
    case EntryKind::Button: w = new QPushButton(caption, parent); break;
    case EntryKind::CodeList: w = new widgets::QDBCombo(parent); break;
    case EntryKind::Options: {
        auto* group = new OptionGroup(parent, f.vertical ? Qt::Vertical : Qt::Horizontal);
        for (const FieldChoice& c : f.choices) group->addOption(c.code, c.caption, c.name);
        w = group;
        break;
    }
    case EntryKind::Letters: {
        auto* flags = new LetterFlags(parent, f.vertical ? Qt::Vertical : Qt::Horizontal);
        // A flag is one character: of a longer code just the first counts, and an empty code
        // stands as a space.
        for (const FieldChoice& c : f.choices)
            flags->addFlag(c.code.isEmpty() ? QChar(' ') : c.code.front(), c.caption, c.name);
        w = flags;
        break;
    }
    case EntryKind::List: {
        auto* list = new QComboBox(parent);
        for (const FieldChoice& c : f.choices) list->addItem(c.caption);
        w = list;
        break;
    }
    case EntryKind::Text: w = new QLineEdit(parent); break;
    }
    w->setObjectName(QString::fromStdString(f.name));
    // A size described is the box's from the start, bound or not.
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && f.maxLength > 0) edit->setMaxLength(f.maxLength);
    if (f.derived)
        if (auto* edit = qobject_cast<QLineEdit*>(w)) modLibMisc::ShowOnly(edit, f.passedByTab);
    if (f.readOnly) {
        // A line edit is made show-only rather than disabled. The coded combo is kept out of that
        // even if it passes the line edit cast, and is disabled like the other controls.
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !qobject_cast<widgets::QDBCombo*>(w))
            modLibMisc::ShowOnly(edit, f.passedByTab);
        else
            w->setEnabled(false);
    }
    // A text set into a box the user cannot type in leaves the cursor at its
    // end, and a narrow box then shows only the last letters.
    if (f.kind == EntryKind::Text)
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly())
            QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { edit->setCursorPosition(0); });
    return w;
}

// A text box kept wide enough for `chars` of the font's widest letters and
// the cursor after them; one made for fewer than the usual width holds (a
// post name) keeps to that, not taking the room of the box it stands by.
void holdWholeValue(QWidget* control, int chars)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit || chars <= 0) return;
    const int whole = wholeTextWidth(edit, QString(chars, QLatin1Char('W')));
    edit->setMinimumWidth(whole);
    // Minimum and maximum are now equal, which fixes the width; buildFields sees the lowered
    // maximum and aligns the box left in its cell.
    if (whole < edit->sizeHint().width()) edit->setMaximumWidth(whole);
}

// Its own caption, or a label beside it.
bool fieldHasLabel(const FieldDesc& f)
{
    // A button, and a tick without captionBeside, carry the caption themselves; companions and
    // notes get no label either.
    return !f.note && !f.beside && !f.caption.empty() &&
           ((f.kind != EntryKind::Tick || f.captionBeside) && f.kind != EntryKind::Button);
}

}  // namespace

QVBoxLayout* FormFields::build(QWidget* form, const FormDesc& desc)
{
    // Checked before anything is made, so a bad description leaves the form as it was.
    for (const SectionGroup& g : desc.groups)
        if (!g.closed) throw std::logic_error("FormDesc: a group of sections has no end()");
    // The copy comes first because the entries of made_ point into it, not into the caller's
    // description.
    desc_ = desc;
    made_.clear();
    pages_ = nullptr;
    pageGrid_ = nullptr;
    pageBoxes_ = nullptr;
    // The form must not have a layout yet, as a widget takes just one.
    auto* top = new QVBoxLayout(form);
    grids_.clear();
    holders_.clear();
    boxes_.clear();
    frames_.clear();
    SectionArranger arranger(form, top, desc_.groups);
    for (std::size_t i = 0; i < desc_.sections.size(); ++i) {
        // The arranger gives the layout this section goes into, inside any groups open around it,
        // and is then told the share the section took.
        QBoxLayout* into = arranger.enter(i);
        arranger.leave(i, buildSection(form, into, desc_.sections[i]), desc_.sections[i].spacer);
    }
    // Group boxes go in after the section boxes, so box() finds a section's box first if two share
    // a name.
    for (QGroupBox* b : arranger.boxes()) boxes_.push_back(b);
    for (QFrame* f : arranger.frames()) frames_.push_back(f);
    // A form fitted taller than its fields keeps them together at the top;
    // the tab control, when there is one, takes the room instead.
    if (!pages_ && grids_.empty()) top->addStretch(1);
    // A whole form moves on by Enter as by Tab, each box's leaving checks on
    // the way (a date shown, a bad one refused); a part built into another
    // form has that form's.
    if (form->isWindow()) installFormBehaviour(form);
    return top;
}

// Returns the stretch share the section was given, for the arranger to use when it leaves the
// section.
int FormFields::buildSection(QWidget* form, QBoxLayout* into, const SectionDesc& s)
{
    if (s.spacer) {
        const int share = s.stretch < 0 ? 1 : s.stretch;
        into->addStretch(share);
        return share;
    }
    // A share that was set wins. Otherwise a named grid gets 1 and takes the spare height, while a
    // bar, a box or plain fields get 0 and keep their own.
    const int share = s.stretch >= 0 ? s.stretch : s.shape == SectionDesc::Shape::Grid && !s.grid.name.empty() ? 1 : 0;
    if (s.holder) {
        auto* part = new QWidget(form);
        part->setObjectName(QString::fromStdString(s.name));
        (new QVBoxLayout(part))->setContentsMargins(0, 0, 0, 0);
        into->addWidget(part, share);
        holders_.push_back(part);
        return share;
    }
    if (s.shape == SectionDesc::Shape::Grid) {
        buildGrid(form, into, s, share);
        return share;
    }
    auto* grid = new QGridLayout;
    switch (s.shape) {
    case SectionDesc::Shape::Grid: break;
    case SectionDesc::Shape::Plain: into->addLayout(grid, share); break;
    case SectionDesc::Shape::Box: {
        auto* box = new QGroupBox(QString::fromStdString(s.title), form);
        box->setObjectName(QString::fromStdString(s.name));
        box->setLayout(grid);
        boxes_.push_back(box);
        if (s.onPage && pageGrid_) {
            if (!pageBoxes_) {
                // Below the page's own fields; the space left goes under the boxes.
                const int row = pageGrid_->count() == 0 ? 0 : pageGrid_->rowCount();
                // Takes away the stretch buildFields put under the page's fields, which would push
                // the boxes down; the row below the boxes gets it instead.
                for (int r = 0; r <= row; ++r) pageGrid_->setRowStretch(r, 0);
                pageBoxes_ = new QHBoxLayout;
                pageGrid_->addLayout(pageBoxes_, row, 0, 1, std::max(1, pageGrid_->columnCount()));
                pageGrid_->setRowStretch(row + 1, 1);
            }
            // Further boxes of the same page join this row, side by side and level at the top.
            pageBoxes_->addWidget(box, 0, Qt::AlignTop);
        } else {
            into->addWidget(box, share);
        }
        break;
    }
    case SectionDesc::Shape::Page: {
        // The first page makes the tab control and fixes its place in the form; later pages join
        // it wherever they are described.
        if (!pages_) {
            pages_ = new QTabWidget(form);
            pages_->setObjectName(QString::fromStdString(desc_.pagesName));
            // Every caption whole: the form is kept wide enough for all the tabs.
            pages_->setElideMode(Qt::ElideNone);
            pages_->setUsesScrollButtons(false);
            into->addWidget(pages_);
        }
        // Made without a parent, as addTab hands it to the tab control.
        auto* page = new QWidget;
        page->setObjectName(QString::fromStdString(s.name));
        page->setLayout(grid);
        // Kept for the page boxes that may follow; clearing pageBoxes_ makes the first of them
        // start a row on this page and not on the previous one.
        pageGrid_ = grid;
        pageBoxes_ = nullptr;
        pages_->addTab(page, QString::fromStdString(s.title));
        break;
    }
    }
    // Controls are made as children of the form, and adding them to a grid that belongs to a box
    // or page moves them under that widget.
    buildFields(form, grid, s);
    return share;
}

// Each slot is two grid columns, the label in 2 * slot and the control in the one after. Fields
// run from left to right and wrap when a row is full; row and slot name the next free place.
void FormFields::buildFields(QWidget* form, QGridLayout* grid, const SectionDesc& s)
{
    int row = 0, slot = 0;
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
        const FieldDesc& f = s.fields[i];
        if (f.hidden) {
            // Out of the layout: it takes no place and no Tab stop.
            Made m{&f, makeControl(f, form), nullptr};
            m.control->hide();
            made_.push_back(std::move(m));
            continue;
        }
        const int span = std::min(f.span, s.columns);
        // With 2 columns and slot 1 taken next, a field of span 2 gives 1 + 2 > 2 and moves to a
        // new row. A field with a set slot moves down only if that slot is already passed.
        if (f.slot >= 0 ? f.slot < slot : slot > 0 && slot + span > s.columns) ++row, slot = 0;
        // Pulled left if needed, so that the whole span fits inside the section.
        if (f.slot >= 0) slot = std::min(f.slot, s.columns - span);
        const auto make = [&](const FieldDesc& d) {
            QWidget* control = makeControl(d, form);
            if (d.wholeValue) {
                const dao::FieldDesc* column = desc_.table ? desc_.table->field(d.column) : nullptr;
                holdWholeValue(control, d.maxLength > 0 ? d.maxLength : column ? column->size : 0);
            }
            return control;
        };
        Made m{&f, make(f), nullptr};
        // The control, or it and the fields beside it in a row of their own.
        QHBoxLayout* companions = nullptr;
        // Where this field belongs in made_. Its companions are added there first, and the insert
        // below puts the field before them, so made_ keeps the order of the description.
        const std::size_t first = made_.size();
        for (std::size_t j = i + 1; j < s.fields.size() && s.fields[j].beside; ++j) {
            if (!companions) {
                companions = new QHBoxLayout;
                companions->addWidget(m.control, 1);
                // Its companions never squeeze it below its usual width (a bank's name beside its code).
                m.control->setMinimumWidth(std::max(m.control->minimumWidth(), m.control->sizeHint().width()));
            }
            made_.push_back({&s.fields[j], make(s.fields[j]), nullptr});
            companions->addWidget(made_.back().control);
            // The outer loop goes on after the last companion, so none is built twice.
            i = j;
        }
        // Box and caption share one cell over the full width, label column included. The cast
        // relies on makeControl giving a QCheckBox for a tick.
        if (f.wrapped && f.kind == EntryKind::Tick) {
            auto* box = static_cast<QCheckBox*>(m.control.data());
            m.label = new WrappedTickCaption(QString::fromStdString(f.caption), box, form);
            m.label->setObjectName(QString::fromStdString(f.labelName));
            auto* pair = new QHBoxLayout;
            pair->addWidget(box, 0, Qt::AlignTop);
            pair->addWidget(m.label, 1);
            grid->addLayout(pair, row, 2 * slot, 1, 2 * span);
        } else {
            if (fieldHasLabel(f)) {
                m.label = new QLabel(QString::fromStdString(f.caption), form);
                m.label->setObjectName(QString::fromStdString(f.labelName));
                m.label->setBuddy(m.control);
                grid->addWidget(m.label, row, 2 * slot);
            }
            // At slot 1 with span 2, a labelled control starts in grid column 3 and covers 3;
            // without a label it starts in 2 and covers 4. An indented field leaves the label
            // column empty, so it lines up with the labelled ones.
            const bool labelCell = m.label || f.indented;
            const int column = labelCell ? 2 * slot + 1 : 2 * slot;
            const int width = labelCell ? 2 * span - 1 : 2 * span;
            if (companions)
                grid->addLayout(companions, row, column, 1, width);
            else if (f.wholeValue && m.control->maximumWidth() < QWIDGETSIZE_MAX)
                grid->addWidget(m.control, row, column, 1, width, Qt::AlignLeft);  // a box narrower than its cell
            else
                grid->addWidget(m.control, row, column, 1, width);
        }
        made_.insert(made_.begin() + static_cast<std::ptrdiff_t>(first), std::move(m));
        slot += span;
        if (slot >= s.columns) ++row, slot = 0;
    }
    // The controls take the width; the labels keep theirs.
    for (int c = 0; c < s.columns; ++c) grid->setColumnStretch(2 * c + 1, 1);
    // A page's fields sit at its top, whatever the height of the tallest page.
    if (s.shape == SectionDesc::Shape::Page) grid->setRowStretch(slot > 0 ? row + 1 : row, 1);
}

void FormFields::buildGrid(QWidget* form, QBoxLayout* into, const SectionDesc& s, int stretch)
{
    const GridPartDesc& g = s.grid;
    // No name means a bar: just the row is made.
    if (g.name.empty()) return buildRow(form, into, s);
    QLabel* caption = nullptr;
    if (!g.caption.empty()) {
        caption = new QLabel(QString::fromStdString(g.caption), form);
        caption->setObjectName(QString::fromStdString(g.captionName));
        into->addWidget(caption);
    }
    auto* list = new EntryGrid(form);
    list->setObjectName(QString::fromStdString(g.name));
    // its access key ("&Copy From:") takes the focus to the list
    if (caption) caption->setBuddy(list);
    // The columns must be set before the lookups by name below can find them.
    list->setColumns(g.columns);
    for (const std::string& c : g.hiddenColumns) {
        const int at = list->entryModel()->columnOf(c);
        // A wrong column name in the description stops the build rather than leaving the column in
        // view.
        if (at < 0) throw std::logic_error("FormDesc: grid " + g.name + " has no column " + c);
        list->setColumnHidden(at, true);
    }
    if (!g.columnGroups.empty()) list->setColumnGroups(g.columnGroups);
    // The list takes the room the form has; the row under it keeps its height.
    into->addWidget(list, stretch);
    grids_.push_back(list);
    buildRow(form, into, s);
}

void FormFields::buildRow(QWidget* form, QBoxLayout* into, const SectionDesc& s)
{
    // An empty layout could still add spacing under the list.
    if (s.fields.empty()) return;
    auto* row = new QHBoxLayout;
    for (const FieldDesc& f : s.fields) {
        // A row gives each field its place in the order described; span, slot and beside are not
        // looked at.
        Made m{&f, makeControl(f, form), nullptr};
        // In a row a note keeps to one line, beside the buttons it tells of.
        if (f.note) static_cast<QLabel*>(m.control.data())->setWordWrap(false);
        if (f.pushedRight) row->addStretch(1);
        if (f.hidden) {
            m.control->hide();
        } else {
            if (fieldHasLabel(f)) {
                m.label = new QLabel(QString::fromStdString(f.caption), form);
                m.label->setObjectName(QString::fromStdString(f.labelName));
                m.label->setBuddy(m.control);
                row->addWidget(m.label);
            }
            row->addWidget(m.control);
        }
        if (f.pushedLeft) row->addStretch(1);
        made_.push_back(std::move(m));
    }
    into->addLayout(row);
}

namespace {

// Passes on just the settings the description made, leaving the binding's defaults otherwise. The
// cast for a lookup holds because makeControl gives a QDBCombo for each code list; one without a
// lookup is bound like any other control.
void fdBindField(Binder& binder, const std::string& column, const FieldDesc& f, QWidget* control)
{
    Binding& b = f.kind == EntryKind::CodeList && f.lookup
                     ? binder.bindLookup(column, static_cast<widgets::QDBCombo*>(control), *f.lookup)
                     : binder.bind(column, control);
    if (f.kind == EntryKind::List) b.byIndex();
    if (f.maxLength > 0) b.size(f.maxLength);
    if (!f.required.empty()) b.required(f.required);
    if (f.none) b.none(*f.none);
    if (f.blankIsNull) b.blankIsNull();
    if (f.listOnly) b.listOnly();
    if (f.readOnly) b.readOnly();
}

}  // namespace

void FormFields::bind(Binder& binder) const
{
    bind(binder, [](const std::string& column) { return column; });
}

// columnAs turns a described column into the name it is bound under, so one description can serve
// a binder that names its columns differently. Fields without a column are left to bindOwn.
void FormFields::bind(Binder& binder, const std::function<std::string(const std::string&)>& columnAs) const
{
    if (desc_.table) binder.setTable(*desc_.table);
    if (!desc_.messageTitle.empty()) binder.setMessageTitle(desc_.messageTitle);
    for (const Made& m : made_) {
        const FieldDesc& f = *m.field;
        if (f.column.empty() || f.kind == EntryKind::Button || !m.control) continue;
        fdBindField(binder, columnAs(f.column), f, m.control);
    }
}

// The counterpart of bind: it takes the fields without a column and binds them under their own
// names. The two never take the same field, so both can run on one form. No table is set here.
void FormFields::bindOwn(Binder& binder) const
{
    if (!desc_.messageTitle.empty()) binder.setMessageTitle(desc_.messageTitle);
    for (const Made& m : made_) {
        const FieldDesc& f = *m.field;
        if (!f.column.empty() || f.kind == EntryKind::Button || f.note || !m.control) continue;
        fdBindField(binder, f.name, f, m.control);
    }
}

void FormFields::fillLookups() const
{
    // The same test as in fdBindField, so the combos filled are those bound through a lookup,
    // together with any whose field has no column.
    for (const Made& m : made_)
        if (m.field->kind == EntryKind::CodeList && m.field->lookup && m.control)
            setUpCombo(static_cast<widgets::QDBCombo*>(m.control.data()), *m.field->lookup);
}

// Names are tried over all fields before any column, so a field named like another field's column
// wins. Names must match exactly, while columns go through dao::iequals; among equals the first
// made is returned.
const FormFields::Made* FormFields::find(const std::string& key) const
{
    for (const Made& m : made_)
        if (m.field->name == key) return &m;
    for (const Made& m : made_)
        if (!m.field->column.empty() && dao::iequals(m.field->column, key)) return &m;
    return nullptr;
}

void FormFields::readDates(dao::RowValues& row) const
{
    for (const Made& m : made_) {
        if (m.field->kind != EntryKind::Date || m.field->column.empty()) continue;
        const auto* box = qobject_cast<const widgets::DateBox*>(m.control.data());
        if (!box) continue;
        const std::optional<dao::Date> d = box->date();
        // An empty date box writes Null, so an older value in the row does not survive. The key is
        // the described column, without the renaming bind can apply.
        row[m.field->column] = d ? dao::Variant(*d) : dao::Variant(dao::Null);
    }
}

QWidget* FormFields::control(const std::string& key) const
{
    const Made* m = find(key);
    return m ? m->control.data() : nullptr;
}

// Throws if no button has this name, so a misspelt one shows when the form is wired. The
// connection ends with owner, so pressed may use it.
QPushButton* FormFields::onPress(const std::string& name, QObject* owner, std::function<void()> pressed) const
{
    auto* b = get<QPushButton>(name);
    if (!b) throw std::logic_error("No described button " + name);
    // In a dialog an auto-default button would answer Enter, which installFormBehaviour uses to
    // move between fields.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, owner, std::move(pressed));
    return b;
}

EntryGrid* FormFields::grid(const std::string& name) const
{
    // The pointers turn null when their widgets are deleted, so they are tested before the name is
    // read; the searches below do the same.
    for (const QPointer<EntryGrid>& g : grids_)
        if (g && g->objectName().toStdString() == name) return g.data();
    return nullptr;
}

QWidget* FormFields::holder(const std::string& name) const
{
    for (const QPointer<QWidget>& h : holders_)
        if (h && h->objectName().toStdString() == name) return h.data();
    return nullptr;
}

QGroupBox* FormFields::box(const std::string& name) const
{
    for (const QPointer<QGroupBox>& b : boxes_)
        if (b && b->objectName().toStdString() == name) return b.data();
    return nullptr;
}

QFrame* FormFields::frame(const std::string& name) const
{
    for (const QPointer<QFrame>& f : frames_)
        if (f && f->objectName().toStdString() == name) return f.data();
    return nullptr;
}

// Null for an unknown key and also for a field made without a label, such as a button, a hidden
// field or a companion, so callers must test it.
QLabel* FormFields::label(const std::string& key) const
{
    const Made* m = find(key);
    return m ? m->label.data() : nullptr;
}

}  // namespace kd::ui
