// The nominee window's controls: the account, the lists, the nominee's boxes
// and the buttons.

#include <masters/nominee_form.h>

#include <masters/nominee_guardian.h>
#include <masters/services.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <ui/formdesc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/dao.h>
#include <shell/forms.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace kd::masters {

namespace {

// The order must match the cells showRows builds and the widths in buildGrids. The grid takes its
// number of columns from here.
const QStringList& nomiGridCaptions()
{
    static const QStringList c{"Sr", "Nominee", "Relation", "DOB", "Share", "From", "Upto",
                               "Address1", "Address2", "Address3", "Address4"};
    return c;
}

// The current row's boxes. The dialog edits its working rows, not the table,
// so the boxes are filled and read by its own code.
const ui::FormDesc& nomineeEntry()
{
    using ui::EntryKind;
    // The third text of each field is the name under which buildNomineePanel fetches the box, so
    // the two must be renamed together. Each address line spans both columns of the section.
    static const ui::FormDesc d = ui::FormDesc()
                                      .section({}, 2)
                                      .field("Nomi_Name", "Nominee", "txtNomi")
                                      .field("Nomi_Relation", "Relation", "qdbRelation", EntryKind::CodeList)
                                      .field("Nomi_Dob", "Birth Date", "MhdBirthDate", EntryKind::Date)
                                      .field("Nomi_Share", "Share", "txtShare", EntryKind::Money)
                                      .field("Nomi_From", "From", "MhdNomiFrom", EntryKind::Date)
                                      .field("Nomi_Upto", "Upto", "MhdNomiUpto", EntryKind::Date)
                                      .field("Nomi_Add1", "Address", "txtAdd1").span(2)
                                      .field("Nomi_Add2", {}, "txtAdd2").span(2)
                                      .field("Nomi_Add3", {}, "txtAdd3").span(2)
                                      .field("Nomi_Add4", {}, "txtAdd4").span(2);
    return d;
}

QPushButton* nomiButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

// The layout fills from top to bottom, so the order of the calls is the order on screen.
// connectControls comes last because it needs the widgets the others make. What is shown or hidden
// is left to zoom and backToList.
void frmNominee::build()
{
    setObjectName("frmNominee");
    setWindowTitle("Nominee");
    auto* top = new QVBoxLayout(this);
    buildHead(top);
    buildGrids(top);
    buildNomineePanel(top);
    buildButtons(top);
    connectControls();
}

// The subscriber and the account the nominees are for.
void frmNominee::buildHead(QVBoxLayout* top)
{
    auto* head = new QGridLayout;
    qdbSubscriber_ = new widgets::QDBCombo(this);
    qdbSubscriber_->setObjectName("qdbSubscriber");
    txtAccountNo_ = new QLineEdit(this);
    txtAccountNo_->setObjectName("txtAccountNo");
    txtAccountNo_->setReadOnly(true);
    txtAcDate_ = new QLineEdit(this);
    txtAcDate_->setObjectName("txtAcDate");
    // Filled by zoom and not typed, yet its text is read back: addClicked offers it as the
    // nomination date and ValidateData compares with it.
    txtAcDate_->setReadOnly(true);
    head->addWidget(new QLabel("Subscriber", this), 0, 0);
    head->addWidget(qdbSubscriber_, 0, 1);
    head->addWidget(new QLabel("Account No", this), 1, 0);
    head->addWidget(txtAccountNo_, 1, 1);
    head->addWidget(new QLabel("A/c Start Date", this), 1, 2);
    head->addWidget(txtAcDate_, 1, 3);
    top->addLayout(head);
}

// The accounts list and the zoomed account's nominees.
void frmNominee::buildGrids(QVBoxLayout* top)
{
    // Tens of thousands of accounts: the list's rows are made as they come into view.
    GrdNomiDtl_ = new ui::EntryGrid(this);
    GrdNomiDtl_->setObjectName("GrdNomiDtl");
    std::vector<ui::EntryColumn> listColumns;
    // Each text is both the column's name and its caption, and fillAccountList uses the same texts
    // as keys. A changed text here has to change there too.
    for (const char* caption : {"Sr", "Name", "Account No", "Branch", "A/c Start Date"})
        listColumns.push_back(ui::EntryColumn::shown(caption, caption, ui::EntryKind::Text));
    GrdNomiDtl_->setColumns(std::move(listColumns));
    // A heading click does nothing here.
    GrdNomiDtl_->setHeadingActs(false);
    GrdNomiZoomed_ = new QTableWidget(0, int(nomiGridCaptions().size()), this);
    GrdNomiZoomed_->setObjectName("GrdNomiZoomed");
    GrdNomiZoomed_->setHorizontalHeaderLabels(nomiGridCaptions());
    // Nominees are edited in the panel and written to the working rows; text typed into a cell
    // would be lost at the next redraw.
    GrdNomiZoomed_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QTableView* g : {static_cast<QTableView*>(GrdNomiDtl_), static_cast<QTableView*>(GrdNomiZoomed_)}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        // rowSelected fills the panel only when exactly one row is selected.
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->hide();
        // One line a row: the columns widen to what the rows hold instead.
        g->setWordWrap(false);
        g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
        top->addWidget(g);
    }
    // Narrow to start with, Sr narrowest: the rows in view widen them once shown.
    const int listChars[] = {4, 12, 10, 12, 10};
    for (int c = 0; c < 5; ++c) ui::setColumnChars(GrdNomiDtl_, c, listChars[c]);
    // One width for each caption, eleven in all: the loop runs over the captions, so a new one
    // without a width would read past the array. Upto gets 11, the length of the "12:00:00 AM"
    // that showRows writes for an active nominee.
    const int nomiChars[] = {3, 12, 8, 10, 6, 10, 11, 10, 10, 10, 10};
    for (int c = 0; c < int(nomiGridCaptions().size()); ++c) ui::setColumnChars(GrdNomiZoomed_, c, nomiChars[c]);
}

// The current nominee's boxes and their buttons.
void frmNominee::buildNomineePanel(QVBoxLayout* top)
{
    FraNomiDtl_ = new QGroupBox("Nominee Details", this);
    FraNomiDtl_->setObjectName("FraNomiDtl");
    // Creates the boxes from the description; the lines below fetch them by name and keep typed
    // pointers for the rest of the form.
    QVBoxLayout* f = fields_.build(FraNomiDtl_, nomineeEntry());
    txtNomi_ = fields_.get<QLineEdit>("txtNomi");
    qdbRelation_ = fields_.get<widgets::QDBCombo>("qdbRelation");
    MhdBirthDate_ = fields_.get<widgets::DateBox>("MhdBirthDate");
    txtShare_ = fields_.get<widgets::RealBox>("txtShare");
    MhdNomiFrom_ = fields_.get<widgets::DateBox>("MhdNomiFrom");
    MhdNomiUpto_ = fields_.get<widgets::DateBox>("MhdNomiUpto");
    for (int i = 0; i < 4; ++i) txtAdd_[i] = fields_.get<QLineEdit>("txtAdd" + std::to_string(i + 1));
    // The three buttons belong to the group box, so disabling the panel for a closed nominee, or
    // when none is selected, disables them as well.
    cmdDelete_ = nomiButton(FraNomiDtl_, "cmdDelete", "       &Delete");
    cmdUpdate_ = nomiButton(FraNomiDtl_, "CmdUpdate", "        &Update");
    cmdGuardian_ = nomiButton(FraNomiDtl_, "cmdGuardian", "       &Guardian");
    auto* panelButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdUpdate_, cmdDelete_, cmdGuardian_}) panelButtons->addWidget(b);
    f->addLayout(panelButtons);
    top->addWidget(FraNomiDtl_);
}

void frmNominee::buildButtons(QVBoxLayout* top)
{
    // Stands outside the group box on purpose of use: the panel is disabled while a closed nominee
    // is shown, and inside it the box could not be ticked.
    chkActivate_ = new QCheckBox("Activate Closed Nominee ", this);
    chkActivate_->setObjectName("chkActivate");
    top->addWidget(chkActivate_);

    auto* buttons = new QHBoxLayout;
    cmdAdd_ = nomiButton(this, "cmdAdd", "        &Add");
    cmdOk_ = nomiButton(this, "cmdOk", "       &Ok");
    cmdCancel_ = nomiButton(this, "cmdCancel", "        &Cancel");
    cmdZoom_ = nomiButton(this, "cmdZoom", "&Zoom");
    cmdClose_ = nomiButton(this, "cmdClose", "        C&lose");
    for (QPushButton* b : {cmdAdd_, cmdOk_, cmdCancel_, cmdZoom_, cmdClose_}) {
        // Buttons in a QDialog are auto-default at first, and Enter would press the one that has
        // the focus. With this off, Enter reaches keyPressEvent and moves on to the next control.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    for (QPushButton* b : {cmdUpdate_, cmdDelete_, cmdGuardian_}) b->setAutoDefault(false);
    top->addLayout(buttons);
}

void frmNominee::connectControls()
{
    // Code that selects rows raises loading_ and then calls rowSelected itself, once the grid is
    // in its final state.
    connect(GrdNomiZoomed_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!loading_) rowSelected();
    });
    // Rows scrolled into view may be longer than those first shown.
    connect(GrdNomiDtl_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!accountMode_) fitGrids();
    });
    connect(GrdNomiDtl_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        if (at.row() >= 0 && at.row() < int(listedIds_.size())) zoom(listedIds_[std::size_t(at.row())]);
    });
    connect(cmdZoom_, &QPushButton::clicked, this, [this] {
        const int row = GrdNomiDtl_->currentRow();
        // With no current row, or one out of range, the first account in the list is opened. The
        // test for an empty list keeps index 0 valid.
        if (!listedIds_.empty()) zoom(listedIds_[std::size_t(row < 0 || row >= int(listedIds_.size()) ? 0 : row)]);
    });
    connect(cmdAdd_, &QPushButton::clicked, this, &frmNominee::addClicked);
    connect(cmdUpdate_, &QPushButton::clicked, this, &frmNominee::updateClicked);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmNominee::deleteClicked);
    connect(cmdGuardian_, &QPushButton::clicked, this, &frmNominee::guardianClicked);
    // toggled also fires when code changes the tick, which clicked would not. activateToggled
    // relies on this to restore the end date after a refused activation.
    connect(chkActivate_, &QCheckBox::toggled, this, &frmNominee::activateToggled);
    connect(cmdOk_, &QPushButton::clicked, this, &frmNominee::okClicked);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNominee::cancelClicked);
    // Shown only beside the accounts list, where no nominee rows are being edited, so it closes
    // without asking.
    connect(cmdClose_, &QPushButton::clicked, this, [this] { reject(); });
    connect(qdbSubscriber_, &widgets::QDBCombo::codeChanged, this, [this] {
        if (!loading_) changed_ = true;
    });
    // Leaving the box refills the list only when the subscriber differs from the current filter,
    // which spares the query on mere tabbing through. An empty box gives 0 and lists the accounts
    // of all holders. While an account is open the filter stays untouched.
    connect(qdbSubscriber_, &QLineEdit::editingFinished, this, [this] {
        if (accountMode_) return;
        const dao::Variant v = qdbSubscriber_->Value();
        const std::int32_t who = v.isNull() ? 0 : v.toLong();
        if (who != subscriberFilter_) {
            subscriberFilter_ = who;
            fillAccountList();
        }
    });
    // Counts as a change before Update is pressed, because a chosen relation goes into the shown
    // row at once.
    connect(qdbRelation_, &widgets::QDBCombo::codeChanged, this, [this] {
        if (!loading_) changed_ = true;
    });
}

void frmNominee::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The sizes are worked out on the first showing only. start has filled the grids before that,
    // and its calls of fitGrids did nothing because fitted_ was still false, so the fitting is
    // made up for here.
    if (fitted_) return;
    fitted_ = true;
    // A page of accounts, and several nominees, in view without scrolling.
    GrdNomiDtl_->setMinimumHeight(ui::rowsInViewHeight(GrdNomiDtl_, 10));
    GrdNomiZoomed_->setMinimumHeight(ui::rowsInViewHeight(GrdNomiZoomed_, 4));
    fitGrids();
}

// Widens the grid in use to the rows in view and then the window to the grid. It runs after each
// fill and while the accounts list is scrolled, and does nothing while the form is hidden.
void frmNominee::fitGrids()
{
    if (!fitted_ || !isVisible()) return;
    QTableView* g = accountMode_ ? static_cast<QTableView*>(GrdNomiZoomed_) : static_cast<QTableView*>(GrdNomiDtl_);
    ui::widenToShownRows(g);
    // Every column whole, as far as the main window the form opens over goes;
    // past that the grid scrolls sideways.
    QWidget* owner = parentWidget() ? parentWidget()->window() : shell::mainWindowWidget();
    bool grew = false;
    if (owner) {
        const QMargins m = layout()->contentsMargins();
        // The window's frame and the layout's margins also take up width. With an owner 1200 wide,
        // margins of 9 on each side and a frame of 2, the limit passed on is 1180.
        const int frame = frameGeometry().width() - geometry().width();
        grew = ui::growGridToColumns(g, nullptr, owner->width() - m.left() - m.right() - frame);
    } else {
        grew = ui::growGridToColumns(g, this);
    }
    // Brings the minimum width up to date after the grid has grown; the next line compares with it
    // and only ever widens the window.
    layout()->activate();
    if (width() < minimumWidth()) resize(minimumWidth(), height());
    // Skipped when nothing grew, so scrolling through rows that already fit doesn't place the form
    // anew.
    if (grew && owner) {
        float factor = 1.0f;
        ui::FitForm(this, owner, true, false, factor);
    }
}

}  // namespace kd::masters
