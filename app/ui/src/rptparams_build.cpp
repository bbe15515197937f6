// The report parameter form's controls, built from its description (a step
// for each kind of parameter, then the buttons) and found by their names.

#include <ui/rptparams.h>

#include "rptparams_control.h"

#include <ui/browseview.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/picklists.h>
#include <ui/qdblist.h>
#include <ui/year_step.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>

#include <quillon/rpt_defaults.h>
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_ini.h>
#include <quillon/rpt_main.h>
#include <quillon/device_pdf.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_run_env.h>

#include <QFileInfo>
#include <QShowEvent>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QApplication>
#include <QMainWindow>

#include <algorithm>
#include <cctype>
#include <set>

namespace kd::ui {

namespace {

// A list of accounts may always ask for the width a small screen has.
constexpr int kMaxGridWidth = 960;
// A long text (a name, an address) widens its column this far at the most.
constexpr int kMaxCellChars = 40;
// The characters a picker shows at the least.
constexpr int kPickerChars = 34;

// The other values of the form a parameter's query names as ":Name".
std::set<std::string> boundNames(const RptFormDesc& desc, const RptParam& p) {
    // Holds the names from rowsUse, taken as they stand, plus those found as markers in the SQL.
    // The set drops duplicates, so a name both listed and bound counts once.
    std::set<std::string> uses;
    for (const std::string& n : p.rowsUse) uses.insert(n);
    for (const auto& other : desc.params) {
        for (const std::string& n : {other.name, other.name2}) {
            // An empty name would look for a bare colon, and a parameter does not depend on
            // itself. The self test compares addresses, so p must be an element of desc.params and
            // not a copy.
            if (n.empty() || &other == &p) continue;
            const std::string mark = ":" + n;
            auto at = p.query.sql.find(mark);
            while (at != std::string::npos) {
                const auto end = at + mark.size();
                // A marker counts when the name ends there: at the end of the SQL, or before a
                // character that is no letter, digit or underscore. With a parameter "Branch", the
                // text ":BranchCode = 1" is passed over because of the C, while ":Branch)" counts.
                const bool whole = end >= p.query.sql.size() ||
                                   !(std::isalnum(static_cast<unsigned char>(p.query.sql[end])) ||
                                     p.query.sql[end] == '_');
                if (whole) {
                    uses.insert(n);
                    break;
                }
                // The search goes on after a longer name that merely starts the same, since the
                // real marker may stand later in the SQL.
                at = p.query.sql.find(mark, end);
            }
        }
    }
    return uses;
}

// The text an option of a Choice shows.
const std::string& optionText(const RptParam& p, const std::string& option) {
    // An option without a caption of its own shows its value. The result is a reference into p or
    // to the option passed in, so the option must outlive its use; the callers here pass elements
    // of p.options.
    const auto it = p.optionCaptions.find(option);
    return it == p.optionCaptions.end() ? option : it->second;
}

}  // namespace

// Each parameter gets a Control, the step for its kind places the widgets, and finishControl
// completes it. The steps share the row counter: each uses the next free row of the two-column
// grid (labels in column 0, fields in column 1) and leaves row one past what it took.
void frmRptParams::build() {
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    int row = 0;
    for (const RptParam& p : desc_.params) {
        // The Control lives on the heap so that its address stays the same when controls_ grows;
        // the lambdas connected in the steps keep raw pointers to it.
        auto c = std::make_unique<Control>();
        // This points into desc_.params, so that list must not be resized or replaced while the
        // controls exist.
        c->param = &p;
        switch (p.kind) {
        case RptParamKind::DateRange: buildDateRange(*c, grid, row); break;
        case RptParamKind::Agency:
        case RptParamKind::Branch:
        case RptParamKind::Subscriber:
        case RptParamKind::Family:
        case RptParamKind::Locality:
        case RptParamKind::City:
        case RptParamKind::Account: buildPicker(*c, grid, row); break;
        case RptParamKind::Choice: buildChoice(*c, grid, row); break;
        case RptParamKind::Check: buildCheck(*c, grid, row); break;
        case RptParamKind::Text: buildText(*c, grid, row); break;
        case RptParamKind::YearRange: buildYearRange(*c, grid, row); break;
        case RptParamKind::AccountGrid: buildAccountGrid(*c, grid, row); break;
        }
        finishControl(*c);
        // Stored after its step has run: during the step controls_.back() is still the parameter
        // before, which buildCheck relies on to share a frame.
        controls_.push_back(std::move(c));
    }
    buildButtons(top);
}

// The buddy must have its object name before this is called, because the label's name is made from
// it: a box "FromDate" gets "lblFromDate". The label joins c.widgets here, so callers need not add
// it.
QLabel* frmRptParams::paramLabel(Control& c, const std::string& caption, QWidget* buddy) {
    auto* l = new QLabel(QString::fromStdString(caption), this);
    l->setObjectName(QStringLiteral("lbl") + buddy->objectName());
    l->setBuddy(buddy);
    c.widgets.push_back(l);
    return l;
}

// A date, or a From and an Upto date, each with its calendar.
void frmRptParams::buildDateRange(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    // Both boxes are made even for a single date, so c.from and c.upto can be used without a null
    // test for this kind.
    c.from = new widgets::DateBox(this);
    c.upto = new widgets::DateBox(this);
    c.from->setObjectName(name);
    c.upto->setObjectName(QString::fromStdString(p.name2));
    c.from->setNoDateMessage(p.badDateMessage);
    c.upto->setNoDateMessage(p.badDateMessage);
    auto* line = new QHBoxLayout;
    QGroupBox* frame = nullptr;
    if (!p.frame.empty()) {
        // The frame holds the From caption too, so it goes with the boxes.
        frame = new QGroupBox(QString::fromStdString(p.frame), this);
        frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        c.widgets.push_back(frame);
        frame->setLayout(line);
        line->addWidget(paramLabel(c, p.caption, c.from));
    }
    line->addWidget(c.from);
    // An empty second name means one date. The Upto box then stays a hidden child of the form,
    // outside the layout.
    if (p.name2.empty()) {
        c.upto->hide();  // a single date
    } else {
        line->addWidget(paramLabel(c, p.caption2, c.upto));
        line->addWidget(c.upto);
    }
    line->addStretch();
    if (frame) {
        grid->addWidget(frame, row++, 0, 1, 2);
    } else {
        // Without a frame the caption goes to the grid's first column, in line with the other
        // labels. The label uses row before the next statement moves it on.
        grid->addWidget(paramLabel(c, p.caption, c.from), row, 0);
        grid->addLayout(line, row++, 1);
    }
    for (widgets::DateBox* b : {c.from, c.upto}) {
        connect(b, &widgets::DateBox::CalendarRequested, this, [this, b] { popCalendar(b); });
        // Each box reports under its own name, so a change of the Upto date is told apart from one
        // of the From date. The unnamed box of a single date reports nothing.
        const std::string n = b == c.from ? p.name : p.name2;
        if (!n.empty()) connect(b, &QLineEdit::editingFinished, this, [this, n] { valueChanged(n); });
    }
}

// A look-up of agencies, branches, subscribers, families, localities, cities or accounts.
void frmRptParams::buildPicker(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    auto* combo = new widgets::QDBCombo(this);
    combo->setObjectName(name);
    // Room for a holder's whole name however narrow the rest of the form is.
    combo->setMinimumWidth(combo->fontMetrics().averageCharWidth() * kPickerChars);
    c.combo = combo;
    // The look-up's rows; a form opened without the data files shows an empty list.
    Lookup l;
    if (p.kind == RptParamKind::City) {
        l = codeList(11);
        fillCombo(combo, l);
    } else if (p.kind == RptParamKind::Account) {
        // An account list gets its field names here but no rows. Its query may depend on other
        // values of the form, and c.uses records which ones.
        combo->CodeField = p.key;
        combo->NameField = p.shown;
        l.caption = plainCaption(p.caption);
        c.uses = boundNames(desc_, p);
    } else {
        // A look-up named in the description wins over the kind's usual one. Otherwise the kind
        // decides, a Branch also by useBranchMaster. The last arm stands for Locality, the one
        // kind left, as City and Account were dealt with above and build sends no others here.
        l = lookup(!p.lookupName.empty()                ? p.lookupName.c_str()
                   : p.kind == RptParamKind::Agency     ? look::Agencies
                   : p.kind == RptParamKind::Branch     ? (p.useBranchMaster ? look::BranchMaster : look::Branches)
                   : p.kind == RptParamKind::Subscriber ? look::Clients
                   : p.kind == RptParamKind::Family     ? look::Families
                                                        : look::Localities);
        fillCombo(combo, l);
    }
    auto* line = new QHBoxLayout;
    line->addWidget(combo, 1);
    if (p.kind == RptParamKind::Subscriber || p.kind == RptParamKind::Family) {
        c.pick = new QPushButton("...", this);
        c.pick->setObjectName(name + "Pick");
        // In a dialog an auto-default button can be pressed by Enter in a field; switching that
        // off keeps Enter from opening the pick window.
        c.pick->setAutoDefault(false);
        c.pick->setFixedWidth(28);
        line->addWidget(c.pick);
        const bool indv = p.kind == RptParamKind::Subscriber;
        // The caption is copied into the lambda because l is gone by the time the button is
        // clicked.
        const std::string caption = l.caption;
        connect(c.pick, &QPushButton::clicked, this, [combo, indv, caption] {
            std::int32_t code = 0;
            std::string n, post, titled;
            std::int16_t policies = 0, title = 0;
            const bool ok = indv ? modComnNscL::PickIndividual(5, code, caption, 0, n, post, titled,
                                                               policies, title)
                                 : modComnNscL::PickFamily(5, code, caption, 0, n, post, title);
            // A pick that was given up leaves the combo's value as it was. The focus goes back to
            // the combo in both cases.
            if (ok) combo->setValue(dao::Variant(code));
            combo->setFocus();
        });
    }
    grid->addWidget(paramLabel(c, p.caption, combo), row, 0);
    grid->addLayout(line, row++, 1);
    const std::string n = p.name;
    // With changedOnLeave the form hears of the value once editing is finished, by Enter or by
    // leaving the box; otherwise it hears at each Changed signal of the combo.
    if (p.changedOnLeave) connect(combo, &QLineEdit::editingFinished, this, [this, n] { valueChanged(n); });
    else connect(combo, &widgets::QDBCombo::Changed, this, [this, n] { valueChanged(n); });
}

// Options as radio buttons, several lines deep, or as a drop-down list.
void frmRptParams::buildChoice(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    if (p.dropDown) {
        c.list = new QComboBox(this);
        c.list->setObjectName(name);
        // Items are added in the order of p.options, so an item's index in the list is also the
        // index of its option.
        for (const auto& o : p.options) c.list->addItem(QString::fromStdString(optionText(p, o)));
        if (p.typedOption) c.list->installEventFilter(this);
        grid->addWidget(paramLabel(c, p.caption, c.list), row, 0);
        grid->addWidget(c.list, row++, 1);
        const std::string n = p.name;
        // Connected after the items are in: adding the first one moves the current index from -1
        // to 0, which would otherwise call valueChanged while the form is still being built.
        connect(c.list, &QComboBox::currentIndexChanged, this, [this, n] { valueChanged(n); });
    } else {
        auto* box = new QGroupBox(QString::fromStdString(p.caption), this);
        // The height of its buttons, however tall the form.
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        c.widgets.push_back(box);
        // Long captions go several lines deep so the form stays on the screen.
        auto* lines = new QGridLayout(box);
        const int perLine = p.optionsPerLine > 0 ? p.optionsPerLine : static_cast<int>(p.options.size());
        auto* group = new QButtonGroup(box);
        for (std::size_t i = 0; i < p.options.size(); ++i) {
            auto* r = new QRadioButton(QString::fromStdString(optionText(p, p.options[i])), box);
            // The radio buttons of one choice share the parameter's name, so a search by name
            // cannot tell them apart; the index property and the group's id do.
            r->setObjectName(name);
            r->setProperty("index", static_cast<int>(i));
            group->addButton(r, static_cast<int>(i));
            lines->addWidget(r, static_cast<int>(i) / perLine, static_cast<int>(i) % perLine);
            // radios runs parallel to p.options: option() uses the same index for both, so the
            // order must be kept.
            c.radios.push_back(r);
        }
        // The empty column after the last button takes the spare width, which keeps the buttons
        // together on the left.
        lines->setColumnStretch(perLine, 1);
        grid->addWidget(box, row++, 0, 1, 2);
        const std::string n = p.name;
        connect(group, &QButtonGroup::idToggled, this, [this, n](int, bool on) {
            // A change of choice toggles two buttons, the old one off and the new one on. Acting
            // on the second alone reports the change once.
            if (on) valueChanged(n);
        });
    }
}

// A check without a frame stands alone in column 1. Neighbouring checks with the same frame and
// frameName share one group box: three such in a row stand side by side, but a parameter of
// another kind between them starts a new frame.
void frmRptParams::buildCheck(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    if (p.frame.empty()) {
        c.box = new QCheckBox(QString::fromStdString(p.caption), this);
        c.box->setObjectName(name);
        grid->addWidget(c.box, row++, 1);
    } else {
        // A frame spanning the grid's columns keeps its boxes where they are
        // when a label elsewhere in the first column comes or goes.
        const Control* before = controls_.empty() ? nullptr : controls_.back().get();
        QGroupBox* frame = nullptr;
        if (before && before->box && before->param->kind == RptParamKind::Check && before->param->frame == p.frame &&
            before->param->frameName == p.frameName)
            frame = qobject_cast<QGroupBox*>(before->box->parentWidget());
        if (!frame) {
            frame = new QGroupBox(QString::fromStdString(p.frame), this);
            // The fallback name comes from the first check of the frame, as the later ones add no
            // frame of their own.
            frame->setObjectName(QString::fromStdString(p.frameName.empty() ? p.name + "Frame" : p.frameName));
            frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            auto* line = new QHBoxLayout(frame);
            line->addStretch(1);
            // The frame is listed with the check that made it; those that join later list just
            // their own box.
            c.widgets.push_back(frame);
            // Only a new frame takes a grid row. A check that joins an existing one leaves row
            // unchanged.
            grid->addWidget(frame, row++, 0, 1, 2);
        }
        c.box = new QCheckBox(QString::fromStdString(p.caption), frame);
        c.box->setObjectName(name);
        auto* line = static_cast<QHBoxLayout*>(frame->layout());
        // The layout ends with the stretch put in when the frame was made, and each box goes in
        // just before it. With one box there, count() is 2, so the next goes in at 1 and the
        // stretch moves to 2. The cast holds because the frame's layout is the QHBoxLayout set
        // above.
        line->insertWidget(line->count() - 1, c.box);
    }
    const std::string n = p.name;
    connect(c.box, &QCheckBox::toggled, this, [this, n] { valueChanged(n); });
}

// A text box; a year steps with its buttons.
void frmRptParams::buildText(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    c.edit = new QLineEdit(this);
    c.edit->setObjectName(name);
    if (p.stepsYear) {
        const YearStepLine steps = yearStepLine(this, c.edit, name + "Prev", name + "Next");
        QHBoxLayout* line = steps.line;
        QPushButton* back = steps.prev;
        QPushButton* on = steps.next;
        // A single year uses slot 0 of prev and next, where stepButton looks for it; slot 1 serves
        // the Upto year of a year range.
        c.prev[0] = back;
        c.next[0] = on;
        Control* cp = &c;
        connect(back, &QPushButton::clicked, this, [this, cp] { stepTextYear(*cp, -1); });
        connect(on, &QPushButton::clicked, this, [this, cp] { stepTextYear(*cp, 1); });
        if (!p.frame.empty()) {
            auto* frame = new QGroupBox(QString::fromStdString(p.frame), this);
            frame->setObjectName(name + "Frame");
            frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            c.widgets.push_back(frame);
            auto* inside = new QHBoxLayout(frame);
            // This label is made by hand instead of by paramLabel: it is a child of the frame,
            // which is already in c.widgets, and so it shows and hides along with it.
            auto* l = new QLabel(QString::fromStdString(p.caption), frame);
            l->setObjectName(QStringLiteral("lbl") + name);
            l->setBuddy(c.edit);
            inside->addWidget(l);
            inside->addLayout(line, 1);
            grid->addWidget(frame, row++, 0, 1, 2);
        } else {
            grid->addWidget(paramLabel(c, p.caption, c.edit), row, 0);
            grid->addLayout(line, row++, 1);
        }
    } else if (!p.hint.empty()) {
        auto* line = new QHBoxLayout;
        auto* hint = new QLabel(QString::fromStdString(p.hint), this);
        hint->setObjectName(QStringLiteral("hint") + name);
        c.widgets.push_back(hint);
        line->addWidget(hint);
        line->addWidget(c.edit, 1);
        grid->addWidget(paramLabel(c, p.caption, c.edit), row, 0);
        grid->addLayout(line, row++, 1);
    } else {
        grid->addWidget(paramLabel(c, p.caption, c.edit), row, 0);
        grid->addWidget(c.edit, row++, 1);
    }
    const std::string n = p.name;
    connect(c.edit, &QLineEdit::editingFinished, this, [this, n] { valueChanged(n); });
}

// From and Upto years changed only through their buttons.
void frmRptParams::buildYearRange(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    auto* box = new QGroupBox(QString::fromStdString(p.caption), this);
    box->setObjectName(name + "Frame");
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    c.widgets.push_back(box);
    auto* lines = new QGridLayout(box);
    Control* cp = &c;
    // Slot 0 is From and slot 1 is Upto. The same number picks the line in the box, the entries of
    // yearBox, prev and next, and the year that stepYear changes, so these must agree.
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::fromStdString(i == 0 ? p.name : p.name2);
        // The years change only through the buttons.
        auto* e = new QLineEdit(box);
        e->setObjectName(n);
        e->setReadOnly(true);
        auto* l = new QLabel(QString::fromStdString(i == 0 ? p.years.fromCaption : p.years.uptoCaption), box);
        l->setObjectName(QStringLiteral("lbl") + n);
        l->setBuddy(e);
        const YearStepLine steps = yearStepLine(box, e, n + "Prev", n + "Next");
        QPushButton* back = steps.prev;
        QPushButton* on = steps.next;
        lines->addWidget(l, i, 0);
        lines->addLayout(steps.line, i, 1, 1, 3);
        cp->yearBox[i] = e;
        cp->prev[i] = back;
        cp->next[i] = on;
        // The loop counter is captured by value, so each button keeps its own slot. cp points to
        // the heap-held Control and is good for as long as controls_ holds it.
        connect(back, &QPushButton::clicked, this, [this, cp, i] { stepYear(*cp, i, -1); });
        connect(on, &QPushButton::clicked, this, [this, cp, i] { stepYear(*cp, i, 1); });
    }
    grid->addWidget(box, row++, 0, 1, 2);
    // Keeps the names of the other values this parameter's query is bound with, as the account
    // controls do.
    c.uses = boundNames(desc_, p);
}

// A list of accounts to tick, with All and None.
void frmRptParams::buildAccountGrid(Control& c, QGridLayout* grid, int& row) {
    const RptParam& p = *c.param;
    const QString name = QString::fromStdString(p.name);
    const auto& cols = p.query.columns;
    // Column 0 is for the tick, so column i of the query is column i + 1 of the table; the
    // headings and widths below follow the same shift. The table starts without rows.
    c.grid = new QTableWidget(0, static_cast<int>(cols.size()) + 1, this);
    c.grid->setObjectName(name);
    QStringList heads{QString()};
    for (const auto& col : cols) heads << QString::fromStdString(col.caption);
    c.grid->setHorizontalHeaderLabels(heads);
    c.grid->verticalHeader()->setVisible(false);
    c.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.grid->setColumnWidth(0, 28);
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i].width > 0) setColumnChars(c.grid, static_cast<int>(i) + 1, cols[i].width, cols[i].kind);
    // Space ticks the current row as well as the mouse on the tick.
    c.grid->installEventFilter(this);
    c.all = new QPushButton(QString::fromStdString(p.allCaption), this);
    c.none = new QPushButton(QString::fromStdString(p.noneCaption), this);
    c.all->setObjectName(name + "All");
    c.none->setObjectName(name + "None");
    // Enter in the form must not tick or clear the whole list by way of an auto-default button.
    for (QPushButton* b : {c.all, c.none}) b->setAutoDefault(false);
    Control* control = &c;
    connect(c.all, &QPushButton::clicked, this, [control] { tickAll(*control, true); });
    connect(c.none, &QPushButton::clicked, this, [control] { tickAll(*control, false); });
    if (p.rowsAsShown || p.rowKeys) {
        // A long list's rows are made as they come into view, or become current.
        connect(c.grid->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, control] { makeShownRows(*control); });
        connect(c.grid, &QTableWidget::currentCellChanged, this,
                [this, control](int row) { makeRows(*control, row, row + 1); });
    }
    // The other values the query is bound with: its rows follow them.
    c.uses = boundNames(desc_, p);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(c.all);
    buttons->addWidget(c.none);
    buttons->addStretch();
    // The caption gets a row of its own above the list, since the list spans both columns. The
    // list, the buttons and the count then take a row each, so this step can use up to four.
    if (!p.caption.empty()) grid->addWidget(paramLabel(c, p.caption, c.grid), row++, 0, 1, 2);
    grid->addWidget(c.grid, row++, 0, 1, 2);
    grid->addLayout(buttons, row++, 0, 1, 2);
    // The form has one count label, so with several lists the first to be built gets it.
    if (!desc_.gridCount.empty() && !count_) {
        count_ = new QLabel(QString::fromStdString(desc_.gridCount), this);
        count_->setObjectName(name + "Count");
        c.count = count_;
        c.widgets.push_back(count_);
        grid->addWidget(count_, row++, 0, 1, 2);
    }
    if (p.currentRowOnly) {
        c.grid->setColumnHidden(0, true);
        c.grid->setSelectionMode(QAbstractItemView::SingleSelection);
        c.all->hide();
        c.none->hide();
        // The row chosen is the grid's value: what follows it hears when it moves.
        connect(c.grid, &QTableWidget::currentCellChanged, this,
                [this, param = p.name](int row, int, int before, int) {
                    // The signal also comes when the current cell moves sideways. Going from row
                    // 3, column 1 to row 3, column 2 changes no value, so the rows are compared.
                    if (row != before) valueChanged(param);
                });
    }
    // Called last, so that the widths set above and the hidden tick column are already in place
    // when the room is measured.
    keepColumnsInView(c.grid);
}

// As wide as the main window has room for, and at least what a small screen has.
static int widestGrid() {
    // The constant is the floor. A visible main window 1400 wide gives 1320, while one of 1000
    // would give 920 and so leaves 960. Hidden main windows do not count.
    int room = kMaxGridWidth;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) room = std::max(room, w->width() - 80);
    return room;
}

// Can be called again for the same grid, for instance after its rows change: the widths are worked
// out anew, while the signal is connected just once. It sets a minimum width, so a layout may
// still make the grid wider.
void keepColumnsInView(QTableView* grid) {
    // A column as wide as the longest text of the rows in view.
    widenToShownRows(grid, kMaxCellChars);
    // The vertical bar a long list brings takes its width from the columns'
    // room: it is counted in, so the last column is not cut.
    auto fit = [grid] { grid->setMinimumWidth(std::min(wholeColumnsWidth(grid), widestGrid())); };
    // Done at once, and again through the queue at the end, when pending changes of the headings
    // have been handled. Columns of 1200 in all with room for 960 give a minimum of 960, and the
    // rest is reached by scrolling.
    fit();
    // Headings widen their columns once shown, queued, and may do so after
    // this: the room follows every widening.
    if (!grid->property("kdColumnsInView").toBool()) {
        // The mark is kept on the grid itself, so repeated calls do not pile up connections that
        // would each queue a fit.
        grid->setProperty("kdColumnsInView", true);
        QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, grid,
                         [grid, fit] { QMetaObject::invokeMethod(grid, fit, Qt::QueuedConnection); });
    }
    QMetaObject::invokeMethod(grid, fit, Qt::QueuedConnection);
}

// One calendar serves every date box; a click puts its date in the box it popped for.
void frmRptParams::popCalendar(widgets::DateBox* b) {
    // The calendar is made the first time a box asks for it, and its click is connected here once.
    // Which box gets the date is read from the "target" property at the time of the click, not
    // fixed in the connection.
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->hide();
        connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            auto* target = qobject_cast<widgets::DateBox*>(calendar_->property("target").value<QObject*>());
            calendar_->hide();
            // Without a date box as target the calendar just closes.
            if (!target) return;
            target->setDate(dao::Date::fromYmd(d.year(), d.month(), d.day()));
            target->setFocus();
        });
    }
    // Set on each call before the calendar pops, so a click goes to the box that asked last.
    calendar_->setProperty("target", QVariant::fromValue<QObject*>(b));
    modLibMisc::PopCalendar(b, calendar_, 0);
}

// What every control shows, and the read-only boxes made so.
void frmRptParams::finishControl(Control& c) {
    // Runs after the kind's step, when the pointers it needs are set. Pointers the kind does not
    // use are null and are skipped. Radio buttons and the boxes of a year range are not gathered
    // here, as their group box is already in c.widgets.
    const RptParam& p = *c.param;
    // A single date's unused Upto box stays hidden whatever the modes show.
    QWidget* upto = p.kind == RptParamKind::DateRange && p.name2.empty() ? nullptr : c.upto;
    for (QWidget* w : std::initializer_list<QWidget*>{c.from, upto, c.combo, c.pick, c.list, c.box,
                                                      c.edit, c.grid, c.all, c.none})
        if (w) c.widgets.push_back(w);
    if (p.readOnly) {
        // Read-only touches the date boxes and the text box; combos, lists, checks and account
        // grids are not changed by it here.
        for (QLineEdit* e : std::initializer_list<QLineEdit*>{c.from, c.upto, c.edit})
            if (e) modLibMisc::ShowOnly(e);
    }
}

// OK, Define Rpt., Print Setup, the form's own buttons and Cancel.
void frmRptParams::buildButtons(QVBoxLayout* top) {
    // Room beyond what the controls need goes below them, unless a list of
    // accounts takes it.
    if (std::none_of(desc_.params.begin(), desc_.params.end(),
                     [](const RptParam& p) { return p.kind == RptParamKind::AccountGrid; }))
        top->addStretch(1);

    // The four standard buttons are made on every form, so their pointers are set even where Print
    // Setup or Define Rpt. is not wanted; those two are then hidden by the description's flags.
    cmdOk = new QPushButton("&OK", this);
    cmdDefine = new QPushButton("&Define Rpt.", this);
    cmdPrintSetup = new QPushButton("&Print Setup", this);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdOk->setObjectName("cmdOk");
    cmdDefine->setObjectName("cmdRptDef");
    cmdPrintSetup->setObjectName("cmdPrintSetup");
    cmdCancel->setObjectName("cmdCancel");
    cmdPrintSetup->setVisible(desc_.printSetup);
    cmdDefine->setVisible(desc_.defineRpt);
    // With auto-default off, Enter in a field finishes the entry there and does not press one of
    // these buttons.
    for (QPushButton* b : {cmdOk, cmdDefine, cmdPrintSetup, cmdCancel}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdOk, cmdDefine, cmdPrintSetup}) buttons->addWidget(b);
    for (const RptFormDesc::Button& own : desc_.buttons) {
        auto* b = new QPushButton(QString::fromStdString(own.caption), this);
        b->setObjectName(QString::fromStdString(own.name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        // The handler is copied into the lambda, so it does not depend on the loop's reference. A
        // button described without a handler does nothing when clicked.
        connect(b, &QPushButton::clicked, this, [this, clicked = own.clicked] {
            if (clicked) clicked(*this);
        });
    }
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &frmRptParams::cmdOk_Click);
    connect(cmdDefine, &QPushButton::clicked, this, &frmRptParams::cmdDefine_Click);
    connect(cmdPrintSetup, &QPushButton::clicked, this, &frmRptParams::cmdPrintSetup_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- the controls by name

QPushButton* frmRptParams::button(const std::string& name) const {
    // An empty name stands for no button; handed to findChild it could bring back some unrelated
    // button. The search covers the whole form, so it also finds buttons named by the steps, such
    // as a picker's name with "Pick" added.
    if (name.empty()) return nullptr;
    return findChild<QPushButton*>(QString::fromStdString(name));
}

// Gives the widget that holds a value, or null for an unknown name. The two range kinds are
// handled first because they answer to two names, one for each box. For the rest, the first
// pointer set tells the kind; a choice shown as radio buttons gives its first button, whichever is
// chosen.
QWidget* frmRptParams::control(const std::string& name) const {
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (p.kind == RptParamKind::DateRange) {
            if (p.name == name) return c->from;
            if (p.name2 == name) return c->upto;
            continue;
        }
        if (p.kind == RptParamKind::YearRange) {
            if (p.name == name) return c->yearBox[0];
            if (p.name2 == name) return c->yearBox[1];
            continue;
        }
        if (p.name != name) continue;
        if (c->combo) return c->combo;
        if (c->list) return c->list;
        if (!c->radios.empty()) return c->radios.front();
        if (c->box) return c->box;
        if (c->edit) return c->edit;
        if (c->grid) return c->grid;
    }
    return nullptr;
}

// Looks for the option's value, not the caption shown. A drop-down choice has no radio buttons, so
// it gives null, as does an unknown name or option.
QAbstractButton* frmRptParams::option(const std::string& name, const std::string& opt) const {
    for (const auto& c : controls_)
        if (c->param->name == name)
            for (std::size_t i = 0; i < c->radios.size(); ++i)
                if (c->param->options[i] == opt) return c->radios[i];
    return nullptr;
}

// Null both for an unknown name and for a parameter without a pick button; of the pickers, just
// subscribers and families have one.
QPushButton* frmRptParams::pickButton(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->param->name == name) return c->pick;
    return nullptr;
}

QPushButton* frmRptParams::stepButton(const std::string& name, bool next) const {
    for (const auto& c : controls_) {
        if (c->param->stepsYear && c->param->name == name) return next ? c->next[0] : c->prev[0];
        if (c->param->kind != RptParamKind::YearRange) continue;
        // A year range answers to both its names: the first gives slot 0, the second slot 1, and
        // -1 sends the search on to the next control.
        const int i = c->param->name == name ? 0 : c->param->name2 == name ? 1 : -1;
        if (i >= 0) return next ? c->next[i] : c->prev[i];
    }
    return nullptr;
}

// Null unless the name is that of an account grid. A grid that uses its current row still has the
// button, though buildAccountGrid hides it.
QPushButton* frmRptParams::allButton(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->param->name == name) return c->all;
    return nullptr;
}

QPushButton* frmRptParams::noneButton(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->param->name == name) return c->none;
    return nullptr;
}

}  // namespace kd::ui
