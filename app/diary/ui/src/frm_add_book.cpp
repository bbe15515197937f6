/*
 * Runs the address book window on top of a shared AddressBook copy: the grid only shows rows and
 * carries ticks, while additions, changes and deletions go to the copy and reach the databases
 * through SaveAddressBook. loadScope fills the copy, refresh lists it by category and order, and
 * find lists a narrowed result; both listings end in FillBookGrid, which replaces the rows and so
 * drops the ticks. The contact form writes into the same copy and reports back by signal. OK,
 * print and closing therefore settle an open contact form before they look at whether the copy has
 * changed. nCloseReason and asked_ then decide whether closing still puts the save question.
 */
#include <diary/frm_add_book.h>

#include <diary/frm_add_book_print.h>
#include <diary/frm_add_dry.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <ui/grid_links.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>

#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/text.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace kd::diary {

namespace {

// The position in this list gives the month number: index 0 is January, which adbMonthOf turns
// into 1. The four month boxes are filled from it in this order, so the order must stay that of
// the calendar.
const std::vector<QString>& adbMonths()
{
    static const std::vector<QString> m{"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return m;
}

// The scope buttons in their order on the form, and what each lists.
struct AdbScopeButton {
    const char* caption;
    BookScope scope;
};
// The index ties three things together: entry i is the button named "Option" + (i + 1), is held in
// Option[i], and loads scope i when clicked. "All" is entry 2, so its button is "Option3", and the
// constructor ticks Option[2] to match the scope it loads. Moving an entry means changing that
// index too.
constexpr AdbScopeButton kAdbScopes[9] = {
    {"Only RD", BookScope::RD},       {"Only PPF", BookScope::PPF},          {"All", BookScope::All},
    {"Only FD", BookScope::FD},       {"Only Nsc/Kvp", BookScope::NscKvp},   {"Only MIS", BookScope::MIS},
    {"Only SCSS", BookScope::SCSS},   {"Only SB", BookScope::SB},            {"Only Dly Collect", BookScope::DlyRD},
};

// Column positions matter outside this function: 0 and 1 are hidden, 2 is the first visible cell
// and is made current after a listing, and headerClicked maps 2 to 5 to sort orders. Print must
// stay last, because it is reached through back().
std::vector<ui::EntryColumn> adbColumns()
{
    using ui::EntryColumn;
    using ui::EntryKind;
    std::vector<EntryColumn> c{
        EntryColumn::shown("Sno", "Sno", EntryKind::Integer),
        EntryColumn::shown("CategoryCode", "CategoryCode", EntryKind::Integer),
        EntryColumn::shown("Name", "Name", EntryKind::Text, 40),
        EntryColumn::shown("Category", "Category", EntryKind::Text, 14),
        EntryColumn::shown("Birthday", "Birthday", EntryKind::Text, 10),
        EntryColumn::shown("DOM", "DOM", EntryKind::Text, 10),
        EntryColumn::shown("Print", "Print", EntryKind::Tick, 5),
    };
    // The user ticks rows in this column, so it is the one opened for input here.
    c.back().readOnly = false;
    return c;
}

// Built once and shared by each window. The names given here are the ones the constructor looks
// the widgets up by, so a renamed field must be renamed there as well. The month lists start empty
// and are filled by the constructor, and the position in the Filter list (Name 0, Address 1) is
// what find passes on as textKind.
const ui::FormDesc& adbDesc()
{
    static const ui::FormDesc d = [] {
        std::vector<ui::FieldChoice> scopes;
        for (int i = 0; i < 9; ++i)
            scopes.push_back({QString::number(i + 1), kAdbScopes[i].caption, "Option" + QString::number(i + 1)});
        ui::FormDesc f;
        f.section({}, 1)
            .options("", {}, "fraScope", scopes)
            .section({}, 4)
            .codeList("", "Category", "QDBCategory", 42)
            .list("", "Filter", "cboFilter", {"Name", "Address"})
            .field("", {}, "txtFilter")
            .section("Birthday", 2, ui::SectionDesc::Shape::Box, "fraDOB")
            .list("", "From", "cboDOBFrom", {})
            .list("", "Up To", "cboDOBTo", {})
            .section("Marriage Anniversary", 2, ui::SectionDesc::Shape::Box, "fraDOM")
            .list("", "From", "cboDOMFrom", {})
            .list("", "Up To", "cboDOMTo", {})
            .bar()
            .button("cmdFind", "&Find")
            .button("cmdShowAll", "S&how All")
            .field("", "Go to on Name ", "txtGoto")
            .button("cmdGo", "&Go")
            .grid("SSDBAddBook", adbColumns())
            .hideColumns({"Sno", "CategoryCode"})
            .button("cmdNew", "&New")
            .button("cmdZoom", "&Zoom")
            .button("cmdDelete", "&Delete")
            .button("cmdSelAll", "&Select All")
            .button("cmdDSelAll", "Deselect &All")
            .section("Print options", 1, ui::SectionDesc::Shape::Box, "fraPrint")
            .button("cmdPrint", "&Print")
            .bar()
            .button("cmdOk", "&Ok")
            .button("cmdCancel", "&Cancel")
            .pushedRight();
        return f;
    }();
    return d;
}

void adbSay(const std::string& text, int style = widgets::msgbox::OKOnly)
{
    widgets::MsgBox(text, style, widgets::kProgramTitleCaps);
}

// A missing date becomes an empty cell.
QString adbDateText(const std::optional<dao::Date>& d) { return d ? QString::fromStdString(d->toDmy()) : QString(); }

// The window's left edge in the main window: 5000 twips, 15 to a pixel.
constexpr int kAdbLeftEdge = 5000 / 15;
// A page of the book in view when it opens (the main window may cut it down).
constexpr int kAdbRowsInView = 20;

// Month number 1 to 12 of the choice, or 0 when nothing is chosen: index -1 gives 0, March at
// index 2 gives 3.
int adbMonthOf(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentIndex() + 1; }

}  // namespace

// The order of the steps counts: the widgets must exist before they are connected, and the
// category box must be filled before loadScope sets its value. The window leaves here already
// listing the "All" scope.
frmAddBook::frmAddBook(QWidget* parent)
    : QWidget(parent), book_(std::make_shared<AddressBook>(gdbAgent, gdbPos, gdbCommon))
{
    setObjectName(kFrmAddBook);
    setWindowTitle("Address Book");
    // The window deletes itself once closed, so a pointer to it is good only while it is open.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt runs the event filter installed last first, so with this order the window's own filter
    // sees the category box's events ahead of the general form behaviour.
    ui::installFormBehaviour(this);  // before the category box's own filter
    fields_.build(this, adbDesc());
    for (int i = 0; i < 9; ++i) Option[i] = findChild<QRadioButton*>("Option" + QString::number(i + 1));
    QDBCategory = fields_.get<widgets::QDBCombo>("QDBCategory");
    cboDOBFrom = fields_.get<QComboBox>("cboDOBFrom");
    cboDOBTo = fields_.get<QComboBox>("cboDOBTo");
    cboDOMFrom = fields_.get<QComboBox>("cboDOMFrom");
    cboDOMTo = fields_.get<QComboBox>("cboDOMTo");
    cboFilter = fields_.get<QComboBox>("cboFilter");
    txtFilter = fields_.get<QLineEdit>("txtFilter");
    txtGoto = fields_.get<QLineEdit>("txtGoto");
    const auto button = [this](const char* name) { return fields_.get<QPushButton>(name); };
    cmdFind = button("cmdFind");
    cmdShowAll = button("cmdShowAll");
    cmdGo = button("cmdGo");
    cmdNew = button("cmdNew");
    cmdZoom = button("cmdZoom");
    cmdDelete = button("cmdDelete");
    cmdSelAll = button("cmdSelAll");
    cmdDSelAll = button("cmdDSelAll");
    cmdPrint = button("cmdPrint");
    cmdOk = button("cmdOk");
    cmdCancel = button("cmdCancel");
    SSDBAddBook = fields_.grid("SSDBAddBook");
    SSDBAddBook->setStoreOnLeave(false);
    SSDBAddBook->setHeadingActs(false);
    // The Print ticks only choose rows to print: the rows keep their numbers.
    SSDBAddBook->entryModel()->setMarksChangedRows(false);
    connect(SSDBAddBook->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmAddBook::headerClicked);

    for (QComboBox* c : {cboDOBFrom, cboDOBTo, cboDOMFrom, cboDOMTo}) {
        c->clear();
        for (const QString& m : adbMonths()) c->addItem(m);
    }
    // Every category but the new-entry marker; "All" lists them all.
    ui::fillCombo(QDBCategory, ui::codeList(42), [](dao::Recordset& rs) { return rs.value("Help_Code").toLong() > 1; });
    // Feeds eventFilter, which lists the rows again when the focus leaves this box.
    QDBCategory->installEventFilter(this);

    // clicked is sent for the user's click but not for setChecked, so ticking a button in code
    // loads nothing.
    for (int i = 0; i < 9; ++i)
        if (Option[i])
            connect(Option[i], &QRadioButton::clicked, this, [this, i] { loadScope(kAdbScopes[i].scope); });
    connect(cmdFind, &QPushButton::clicked, this, &frmAddBook::find);
    connect(cmdShowAll, &QPushButton::clicked, this, &frmAddBook::refresh);
    connect(cmdGo, &QPushButton::clicked, this, &frmAddBook::goToName);
    // Go is usable only while there is something other than blanks to look for; goToName relies on
    // this, since an empty text would match the first row.
    connect(txtGoto, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdGo->setEnabled(!t.trimmed().isEmpty()); });
    connect(cmdSelAll, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(cmdDSelAll, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmAddBook::deleteRow);
    connect(cmdNew, &QPushButton::clicked, this, &frmAddBook::newContact);
    connect(cmdZoom, &QPushButton::clicked, this, &frmAddBook::zoom);
    connect(cmdPrint, &QPushButton::clicked, this, &frmAddBook::print);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // Closing the contact form may still write a row into the copy, so this must come before
        // changed() is asked. When the form stays open, OK does nothing further.
        if (!settleContact()) return;
        nCloseReason = 1;
        // An unchanged copy is not saved at all, and a failed save keeps the window open with its
        // message shown.
        if (book_->changed() && !SaveAddressBook()) return;
        close();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        nCloseReason = 2;
        close();
    });
    // Only shows the choice; the rows come from the explicit loadScope at the end of the
    // constructor.
    if (Option[2]) Option[2]->setChecked(true);
    // Opens with a page of the book in view, not the few rows the layout gives the grid.
    const QSize laidOut = sizeHint();
    const QSize gridHint = SSDBAddBook->sizeHint();
    // Takes the grid's hinted size out of the layout's and puts the wanted size in. With a layout
    // 600 wide, a grid hint of 250 and columns needing 500, the width becomes 850; the max keeps
    // it from falling below the layout's own 600. The height is exchanged in the same way for 20
    // rows.
    resize(std::max(laidOut.width(), laidOut.width() - gridHint.width() + ui::wholeColumnsWidth(SSDBAddBook)),
           laidOut.height() - gridHint.height() + ui::rowsInViewHeight(SSDBAddBook, kAdbRowsInView));
    loadScope(BookScope::All);
}

void frmAddBook::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Neither those nor later showings may move a window the user has already placed.
    if (placed_ || e->spontaneous()) return;
    placed_ = true;
    // Fitted into the main window's room, then set at the book's own place.
    ui::FitFormAtLoad(this);
    // Comes after the fitting because the left edge depends on the window's final width.
    placeAtLoad();
}

// Sets only the left edge and keeps the vertical position. An MDI child is moved by its frame
// within the area's viewport, a separate window in screen coordinates over the main window's
// central widget; with neither there is no room to measure and nothing moves.
void frmAddBook::placeAtLoad()
{
    // The child window's frame in the main window's work area, else the window itself over the main window.
    QWidget* target = this;
    QWidget* room = nullptr;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        target = frame;
        if (QMdiArea* area = frame->mdiArea()) room = area->viewport();
    } else if (isWindow()) {
        QWidget* main = shell::mainWindowWidget();
        if (auto* host = qobject_cast<QMainWindow*>(main); host && host->centralWidget()) main = host->centralWidget();
        room = main;
    }
    if (!room) return;
    const QRect client = room->contentsRect();
    // A separate window is measured with its frame, since the frame has to fit as well.
    const int outerWidth = target->isWindow() ? target->frameGeometry().width() : target->width();
    // At the left edge asked for, as far as the window then still fits in the room.
    const int x = client.x() + std::max(0, std::min(kAdbLeftEdge, client.width() - outerWidth));
    if (target->isWindow()) {
        const QPoint at = room->mapToGlobal(QPoint(x, 0));
        target->move(at.x(), target->frameGeometry().y());
    } else {
        // x is reckoned in the room's coordinates but move() expects the parent's. The current y
        // is taken into the room and back again, so it comes out unchanged.
        target->move(target->parentWidget()->mapFrom(room, QPoint(x, room->mapFrom(target->parentWidget(), target->pos()).y())));
    }
}

frmAddBook::~frmAddBook()
{
    // The contact form is not a child of this window, so Qt would not remove it along with the
    // book. The QPointer is null if the form is already gone.
    if (ofrmAddDry) ofrmAddDry->close();
}

// Answering No goes on to load and gives up the unsaved changes. Answering Yes with a failed save
// returns before the load, so the copy and the list stay as they were.
void frmAddBook::loadScope(BookScope scope)
{
    // Another scope rebuilds the copy: unsaved changes are asked about first.
    if (book_->changed() &&
        widgets::MsgBox("Do you want to save changes ?", widgets::msgbox::YesNo, widgets::kProgramTitleCaps) ==
            widgets::msgbox::Yes &&
        !SaveAddressBook())
        return;
    try {
        book_->load(scope);
    } catch (const std::exception& e) {
        adbSay(e.what(), widgets::msgbox::Critical);
    }
    // The category and the sort order start afresh with each scope, and must be set before
    // refresh, which reads them. bOrderDesc is true because the list opens ascending by name, so
    // the first heading click turns it round.
    QDBCategory->setValue(dao::Variant(kAddCatAll));
    order_ = BookOrder::Name;
    orderDesc_ = false;
    bOrderDesc = true;
    cmdGo->setEnabled(false);
    refresh();
    // A scope chosen puts the window back where it opened.
    if (placed_) placeAtLoad();
}

// A negative value from the box counts as every category, so the callers get a category they can
// list by.
int frmAddBook::category() const
{
    const int v = QDBCategory->LongValue();
    return v < 0 ? kAddCatAll : v;
}

void frmAddBook::clearFilters()
{
    // Index -1 leaves a box with no choice, which adbMonthOf reads as month 0. The category box is
    // left out on purpose of the listing: refresh still lists by it.
    for (QComboBox* c : {cboDOBFrom, cboDOBTo, cboDOMFrom, cboDOMTo, cboFilter}) c->setCurrentIndex(-1);
    txtGoto->clear();
    txtFilter->clear();
    // Clearing a box that is already empty sends no textChanged, so Go is switched off here as
    // well.
    cmdGo->setEnabled(false);
}

void frmAddBook::refresh()
{
    clearFilters();
    try {
        // The list is read before the grid is touched; if reading throws, the message is shown and
        // the earlier rows stay in the grid.
        FillBookGrid(book_->list(category(), order_, orderDesc_));
    } catch (const std::exception& e) {
        adbSay(e.what(), widgets::msgbox::Critical);
    }
}

// Gives the grid a row count and a function that makes the lines on request. That function
// outlives this call, so it holds the rows, the category texts and the book by shared pointer
// rather than by reference. The text cache is new for each listing.
void frmAddBook::FillBookGrid(std::vector<BookEntry> rows)
{
    // Thousands of entries: a page of lines made as it comes into view.
    const bool any = !rows.empty();
    auto shown = std::make_shared<const std::vector<BookEntry>>(std::move(rows));
    // A few categories among thousands of entries: each one's text read once.
    auto texts = std::make_shared<std::map<int, std::string>>();
    const std::shared_ptr<AddressBook> book = book_;
    SSDBAddBook->entryModel()->setPagedRows(
        static_cast<int>(shown->size()),
        [shown, texts, book](int first, int count) {
            std::vector<dao::RowValues> values;
            // The second bound cuts the last page short: with 45 rows, a request for 20 from row
            // 40 yields the 5 rows 40 to 44.
            for (int i = first; i < first + count && i < static_cast<int>(shown->size()); ++i) {
                const BookEntry& e = (*shown)[static_cast<std::size_t>(i)];
                auto text = texts->find(e.category);
                if (text == texts->end()) text = texts->emplace(e.category, book->categoryText(e.category)).first;
                dao::RowValues v;
                v["Sno"] = dao::Variant(static_cast<int>(e.sno));
                v["CategoryCode"] = dao::Variant(e.category);
                std::string name = e.name;
                // The bracketed part follows the name, so goToName, which compares from the start
                // of the cell, still matches on the name.
                if (!e.postN.empty()) name += "     [" + e.postN + "]";
                v["Name"] = dao::Variant(name);
                v["Category"] = dao::Variant(text->second);
                v["Birthday"] = dao::Variant(adbDateText(e.dob).toStdString());
                v["DOM"] = dao::Variant(adbDateText(e.dom).toStdString());
                // Lines are made unticked, so ticks do not carry over from one listing to the
                // next.
                v["Print"] = dao::Variant(false);
                values.push_back(std::move(v));
            }
            return values;
        },
        {{"Print", dao::Variant(false)}});
    // Column 2 is Name, the first visible one; an empty list has no cell to go to.
    if (any) SSDBAddBook->setCurrentIndex(SSDBAddBook->entryModel()->index(0, 2));
}

// Reads the boxes into a filter and lets the book do the search. A refusal, an empty result or an
// error leaves the present list in place with the entered filters still in their boxes, so the
// user can correct them.
void frmAddBook::find()
{
    BookFilter f;
    f.textKind = cboFilter->currentIndex();
    f.text = txtFilter->text().toStdString();
    f.dobFrom = adbMonthOf(cboDOBFrom);
    f.dobTo = adbMonthOf(cboDOBTo);
    f.domFrom = adbMonthOf(cboDOMFrom);
    f.domTo = adbMonthOf(cboDOMTo);
    f.category = category();
    BookFindResult r;
    try {
        r = book_->find(f);
    } catch (const std::exception& e) {
        adbSay(e.what(), widgets::msgbox::Critical);
        return;
    }
    using Fault = BookFindResult::Fault;
    if (!r.refusal.empty()) {
        adbSay(r.refusal);
        // Puts the user in the box the refusal is about; a fault not named in the chain ends at
        // the last box, cboDOMTo.
        QWidget* at = r.fault == Fault::FilterKind ? static_cast<QWidget*>(cboFilter)
                      : r.fault == Fault::DobFrom  ? cboDOBFrom
                      : r.fault == Fault::DobTo    ? cboDOBTo
                      : r.fault == Fault::DomFrom  ? cboDOMFrom
                                                   : cboDOMTo;
        at->setFocus();
        return;
    }
    if (r.rows.empty()) {
        adbSay("No Record Found");
        return;
    }
    FillBookGrid(std::move(r.rows));
}

// Looks only through the rows now listed and stops at the first whose name begins with the text,
// ignoring case and outer blanks: " ann " is compared as "ANN" and finds "Anna". Without a match
// the first row becomes current, and an empty list is passed over silently.
void frmAddBook::goToName()
{
    const std::string want = dao::upper(dao::trim(txtGoto->text().toStdString()));
    auto* m = SSDBAddBook->entryModel();
    if (m->rowCount() == 0) return;
    for (int r = 0; r < m->rowCount(); ++r) {
        const std::string name = dao::upper(m->value(r, "Name").toString());
        if (name.compare(0, want.size(), want) == 0 && name.size() >= want.size()) {
            SSDBAddBook->setCurrentIndex(m->index(r, 2));
            return;
        }
    }
    adbSay("No match found");
    SSDBAddBook->setCurrentIndex(m->index(0, 2));
}

void frmAddBook::selectAll(bool ticked)
{
    auto* m = SSDBAddBook->entryModel();
    SSDBAddBook->tickAll(m->columnOf("Print"), ticked);
    if (m->rowCount() > 0) SSDBAddBook->setCurrentIndex(m->index(0, 2));
}

std::vector<std::int32_t> frmAddBook::tickedSnos() const
{
    return ui::tickedIds(*SSDBAddBook->entryModel(), "Print", {"Sno"});
}

// Follows what is in the grid at this moment, so after find it gives the narrowed rows in their
// shown order.
std::vector<std::int32_t> frmAddBook::listedSnos() const
{
    std::vector<std::int32_t> snos;
    auto* m = SSDBAddBook->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) snos.push_back(m->value(r, "Sno").toLong());
    return snos;
}

// The direction is shared by the columns, not kept for each: after loading, a click on Name sorts
// descending, and a click on Category after that sorts ascending. Positions outside 2 to 5, such
// as Print, are ignored. The listing goes through refresh, so a Find result gives way to the whole
// category.
void frmAddBook::headerClicked(int position)
{
    static constexpr BookOrder byPosition[] = {BookOrder::Name, BookOrder::Category, BookOrder::Birthday, BookOrder::Dom};
    if (position < 2 || position > 5) return;
    order_ = byPosition[position - 2];
    orderDesc_ = bOrderDesc;
    bOrderDesc = !bOrderDesc;
    refresh();
}

// Takes the row out of the book's copy only; the stored contacts change when the book is saved.
// Rows of the client category are refused, and so are serials of 1 or less.
void frmAddBook::deleteRow()
{
    auto* m = SSDBAddBook->entryModel();
    const int row = SSDBAddBook->currentIndex().isValid() ? SSDBAddBook->currentIndex().row() : -1;
    if (m->rowCount() == 0 || row < 0) {
        adbSay("No Record for Delete", widgets::msgbox::Critical);
        return;
    }
    if (m->value(row, "CategoryCode").toLong() == kAddCatClient) {
        adbSay("Client's information can't be deleted from here");
        return;
    }
    const std::int32_t sno = m->value(row, "Sno").toLong();
    if (sno <= 1) {
        adbSay("Invalid Record for Delete", widgets::msgbox::Critical);
        return;
    }
    // DefaultButton2 makes No the preset answer, so pressing Enter deletes nothing.
    if (widgets::MsgBox("Are you sure, you wish to delete this Entity?",
                        widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2,
                        "Delete") != widgets::msgbox::Yes)
        return;
    try {
        book_->remove(sno);
    } catch (const std::exception& e) {
        adbSay(e.what(), widgets::msgbox::Critical);
        return;
    }
    refresh();
}

bool frmAddBook::settleContact()
{
    // The contact form asks about what was typed as it closes, and what it
    // stores goes into the book's copy: before the book saves, never after.
    if (ofrmAddDry) ofrmAddDry->close();
    // A form that has closed may still exist until Qt deletes it, so a hidden one counts as
    // closed. One that refused to close is still visible and gives false.
    return !ofrmAddDry || !ofrmAddDry->isVisible();
}

// Hands the new form the same shared copy this window lists, so what it writes shows at the next
// refresh. The signals are connected before the form is shown, so no result of it can be missed.
frmAddDry* frmAddBook::openContact()
{
    // One contact form at a time: the book's events come from the one open.
    if (ofrmAddDry) ofrmAddDry->close();
    // Not a child of the book: Zoom disables the book, never the contact form.
    auto* f = new frmAddDry(book_);
    ofrmAddDry = f;
    connect(f, &frmAddDry::ProcessOver, this, &frmAddBook::ofrmAddDry_ProcessOver);
    connect(f, &frmAddDry::ModifiedEver, this, &frmAddBook::ofrmadddry_ModifiedEver);
    return f;
}

// Unlike zoom, this leaves the book enabled while the contact is typed.
void frmAddBook::newContact()
{
    frmAddDry* f = openContact();
    f->setWindowTitle(kNewContactCaption);
    shell::addChild(f);
}

void frmAddBook::zoom()
{
    auto* m = SSDBAddBook->entryModel();
    const int row = SSDBAddBook->currentIndex().isValid() ? SSDBAddBook->currentIndex().row() : -1;
    if (row < 0 || row >= m->rowCount()) return;
    const auto e = book_->entry(m->value(row, "Sno").toLong());
    if (!e) return;
    frmAddDry* f = openContact();
    // The book stays disabled until the form sends ProcessOver, whose handler enables it again
    // whatever the outcome.
    setEnabled(false);
    shell::addChild(f);
    f->fill(*e);
}

void frmAddBook::ofrmAddDry_ProcessOver(int nAction)
{
    setEnabled(true);
    // Only action 1 wrote a row; for the others the list, its filters and its ticks are left
    // alone.
    if (nAction == 1) refresh();
}

void frmAddBook::ofrmadddry_ModifiedEver() {}

bool frmAddBook::SaveAddressBook()
{
    try {
        book_->save();
        return true;
    } catch (const std::exception& e) {
        // Nothing of the save is kept; the copy keeps the changes.
        adbSay(std::string("The address book could not be saved: ") + e.what(), widgets::msgbox::Critical);
        return false;
    }
}

// Collects the ticked rows, opens the print options and closes the book once a print was started.
// When the print is refused or cancelled, the window stays open with its changes.
void frmAddBook::print()
{
    // The print saves the book and closes it: a contact being typed goes in first.
    if (!settleContact()) return;
    AddBookPrintJob job;
    for (std::int32_t sno : tickedSnos()) {
        // The full entry is read from the copy because the grid holds just the name, category and
        // dates, not the address or phones. A serial the copy no longer knows is left out.
        const auto e = book_->entry(sno);
        if (!e) continue;
        AddBookPrintRow r;
        r.Indv_Sno = e->sno;
        r.Indv_Name = e->name;
        r.Indv_PostN = e->postN;
        r.Indv_Add1 = e->add[0];
        r.Indv_Add2 = e->add[1];
        r.Indv_Add3 = e->add[2];
        r.Indv_Add4 = e->add[3];
        r.Category = e->category;
        r.Indv_PhnR = e->phnR;
        r.Indv_PhnO = e->phnO;
        r.Indv_Mobil = e->mobil;
        r.Indv_EMail = e->email;
        // An absent date is handed over as Null, which the report row takes to mean none.
        r.DOB = e->dob ? dao::Variant(*e->dob) : dao::Variant(dao::Null);
        r.DOM = e->dom ? dao::Variant(*e->dom) : dao::Variant(dao::Null);
        job.rows.push_back(std::move(r));
    }
    job.category = category();
    // Only once the print goes ahead: a refused print leaves the changes unsaved.
    job.saveBook = [this] { return !book_->changed() || SaveAddressBook(); };
    if (!PrintAddressBook(this, std::move(job), printEngine)) return;
    // Marks the closing as settled, so closeEvent does not ask about saving: saveBook has already
    // seen to it.
    nCloseReason = 1;
    close();
}

void frmAddBook::closeEvent(QCloseEvent* e)
{
    if (!settleContact()) {
        e->ignore();
        return;
    }
    // Unsaved changes are asked about however the window closes (not after OK).
    if (nCloseReason != 1 && book_->changed() && !asked_) {
        // Set before the question so that another close arriving meanwhile does not ask a second
        // time. It is put back after a failed save, so the next attempt to close asks again. On No
        // the window closes and the changes go with the copy.
        asked_ = true;
        if (widgets::MsgBox("Do you want to save changes ?", widgets::msgbox::YesNo, widgets::kProgramTitleCaps) ==
                widgets::msgbox::Yes &&
            !SaveAddressBook()) {
            // The save failed: the window stays with its changes.
            asked_ = false;
            e->ignore();
            return;
        }
    }
    if (ofrmAddDry) ofrmAddDry->close();
    e->accept();
}

bool frmAddBook::eventFilter(QObject* watched, QEvent* event)
{
    // A category chosen takes effect when the combo is left.
    if (watched == QDBCategory && event->type() == QEvent::FocusOut) refresh();
    // The event is passed on rather than swallowed, so the box still handles its own loss of
    // focus.
    return QWidget::eventFilter(watched, event);
}

// Each call makes a new window with a copy of its own, already loaded by the constructor. The
// pointer returned ends with the window, which deletes itself on closing.
frmAddBook* openAddBook()
{
    auto* f = new frmAddBook;
    shell::addChild(f);
    return f;
}

}  // namespace kd::diary
