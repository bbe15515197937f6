/*
 * Runs the life of a data entry form: opening on a record or a new entry, loading, checking,
 * saving, deleting, stepping and closing. A concrete form fills in setup_ through prepare, and may
 * take part through hooks such as check, shown and saved. The binder carries values between
 * controls and a row, fetch and store carry the row between binder and table, and clsEditMove
 * chooses the next record. showEntry is the common end of nearly every command, so current_ and
 * mode_ must be set before it runs. EntryDialog hosts such a form in a dialog and ends when the
 * form reports ProcessOver.
 */
#include <ui/entryform.h>

#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/liclib.h>
#include <ui/uiglobals.h>

#include <kd/data/lanctrl.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/error.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace kd::ui {

namespace {

void infoBox(const std::string& text, const std::string& title)
{
    widgets::MsgBox(text, widgets::msgbox::OKOnly | widgets::msgbox::Information, title);
}

}  // namespace

EntryForm::EntryForm(QWidget* parent) : QWidget(parent), binder_(new Binder(this))
{
    cmdOk_ = new QPushButton("&Ok", this);
    cmdOk_->setObjectName("cmdOk");
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdDelete_ = new QPushButton("&Delete", this);
    cmdDelete_->setObjectName("cmdDelete");
    cmdOk_->setStatusTip("Save this entry");
    cmdCancel_->setStatusTip("Cancel the current operation");
    cmdDelete_->setStatusTip("Delete this entry");
    connect(cmdOk_, &QPushButton::clicked, this, &EntryForm::cmdOk);
    connect(cmdCancel_, &QPushButton::clicked, this, &EntryForm::cmdCancel);
    connect(cmdDelete_, &QPushButton::clicked, this, &EntryForm::cmdDelete);
    installFormBehaviour(this);
}

EntryForm::~EntryForm()
{
    // The navigator was given the same table in open, so it goes before the table is closed.
    editMove_.reset();
    if (setup_.table && setup_.table.isOpen()) setup_.table.close();
}

// Ends a save or delete from inside its transaction. The message waits until the transaction is
// over, so no lock is held while the user reads it. The exception rolls the work back, and
// saveEntry and deleteEntry catch it without a second message.
void refuseSave(const std::string& why)
{
    dao::afterTransactions([why] { widgets::MsgBox(why, widgets::msgbox::OKOnly); });
    throw EntryRefused();
}

void EntryForm::releaseControls()
{
    // Cuts the connections from all child objects to this form, including lambdas that use the
    // form as their context; connections among the children remain.
    for (QObject* c : findChildren<QObject*>()) c->disconnect(this);
}

QHBoxLayout* EntryForm::buttonRow()
{
    auto* h = new QHBoxLayout;
    h->addStretch();
    for (QPushButton* b : {cmdOk_, cmdCancel_, cmdDelete_}) h->addWidget(b);
    return h;
}

void EntryForm::fitTo(QWidget* container)
{
    float factor = 1;
    FitForm(this, container, true, gbAdjustToReso, factor);
}

// The code 1 is a filler: while adding, fetch does not look it up and store draws a number of its
// own.
void EntryForm::openAdd(bool onceOnly, bool allowAddition) { open(1, kEditMoveAdd, onceOnly, allowAddition); }

void EntryForm::openEdit(std::int32_t code, bool onceOnly, bool allowAddition)
{
    open(code, kEditMoveEdit, onceOnly, allowAddition);
}

// Opens the form if allowed. If not, it reports action 4 and schedules its own deletion, so after
// false the caller must not go on using the form.
bool EntryForm::openIfAllowed(bool allowed, std::int32_t code, bool add, bool onceOnly, bool allowAddition)
{
    if (!allowed) {
        emit ProcessOver(4, code, false);
        deleteLater();
        return false;
    }
    if (add)
        openAdd(onceOnly, allowAddition);
    else
        openEdit(code, onceOnly, allowAddition);
    return true;
}

void EntryForm::openKey(const dao::RowValues& key, bool onceOnly, bool allowAddition)
{
    // The add mode passed here is provisional; open looks the key up and changes to edit if the
    // row exists.
    key_ = key;
    open(0, kEditMoveAdd, onceOnly, allowAddition);
}

void EntryForm::open(std::int32_t code, std::uint8_t mode, bool onceOnly, bool allowAddition)
{
    onceOnly_ = onceOnly;
    allowAddition_ = allowAddition;
    mode_ = mode;
    current_ = code;
    // A form can be opened again with another code, but its controls and setup are made once. The
    // navigator too is made in this first open, so a form first opened once-only has none later.
    if (!prepared_) {
        prepared_ = true;
        prepare(setup_);
        // The controls are made in any order; the user tabs through them as
        // laid out and starts in the first, unless the form chose another.
        if (QWidget* first = setTabOrderFromLayout(this, {cmdOk_, cmdCancel_, cmdDelete_}); first && !focusWidget())
            first->setFocus();
        fitCaptions(this);
        if (!onceOnly_ && setup_.table && !keyed()) {
            editMove_ = std::make_unique<clsEditMove>();
            // Throws if the code to edit is not in the table, in which case nothing is shown.
            editMove_->init(mode_, current_, setup_.table, setup_.codeIndex, setup_.nameIndex, setup_.codeField,
                            setup_.nameField, setup_.filterId, toolbar_);
        }
    }
    if (keyed()) mode_ = seekKey(key_) ? kEditMoveEdit : kEditMoveAdd;
    showEntry();
}

// Loads the entry named by current_ and mode_ and resets the form's state to unchanged. It also
// clears modifiedEver_ and clearedBySave_, so a caller that needs them to last must set them
// afterwards.
void EntryForm::showEntry()
{
    clearedBySave_ = false;
    setCursor(Qt::WaitCursor);
    try {
        binder_->load(fetch(current_, mode_ == kEditMoveAdd));
    } catch (...) {
        // Without this a failed load would leave the wait cursor on the form.
        unsetCursor();
        throw;
    }
    std::string caption = setup_.caption;
    if (setup_.modeInCaption) caption += mode_ == kEditMoveAdd ? " - [Add]" : " - [Modify]";
    setWindowTitle(QString::fromStdString(caption));
    cmdOk_->setEnabled(mode_ != kEditMoveAdd || allowAddition_);
    cmdDelete_->setEnabled(mode_ == kEditMoveEdit);
    // Until OK or Delete says otherwise, closing the form counts as a cancel.
    action_ = 2;
    binder_->setChanged(false);
    modifiedEver_ = false;
    if (!onceOnly_) setToolBarState();
    shown();
    // Cleared a second time because shown() may fill controls, which would otherwise look like
    // typing by the user.
    binder_->setChanged(false);
    unsetCursor();
}

void EntryForm::setToolBarState()
{
    if (!editMove_) return;
    // SetToolBar enables AddNew whatever the form allows, so the form's own rule is applied after
    // it.
    editMove_->SetToolBar();
    if (toolbar_)
        for (QAction* a : toolbar_->actions())
            if (a->objectName() == "AddNew") a->setEnabled(allowAddition_);
}

void EntryForm::ActivateToolBar(QToolBar* toolbar)
{
    if (editMove_ && !onceOnly_) {
        setToolBarState();
        return;
    }
    // Without a navigator there is nothing to step through, which leaves Save and Undo as the live
    // commands.
    if (!toolbar) return;
    // Opened once-only the form answers to its own buttons alone: no record key is live.
    for (QAction* a : toolbar->actions())
        a->setEnabled(!onceOnly_ && (a->objectName() == "Save" || a->objectName() == "Undo"));
    modLicLock::EnableToolButtons(toolbar);
}

void EntryForm::inTransaction(const std::function<void()>& work)
{
    dao::inTransaction(setup_.db.workspace(), work);
}

// Gives the number for a new entry. With no number table it is the highest code plus one: a last
// code of 41 gives 42, an empty table 1. Otherwise it comes from GetNextId.
std::int32_t EntryForm::drawNumber()
{
    if (setup_.numberTable == 0) {
        std::int32_t last = 0;
        dao::Recordset& t = setup_.table;
        // The last row is the highest code only on the code index; the index in use before is put
        // back afterwards.
        const std::string keep = t.index();
        t.setIndex(setup_.codeIndex);
        if (!(t.bof() && t.eof()) && t.recordCount() > 0) {
            t.moveLast();
            last = t.value(setup_.codeField).toLong();
        }
        t.setIndex(keep);
        return last + 1;
    }
    const std::int32_t n = data::modDWLanCtrl::GetNextId(setup_.numberTable, setup_.numberField, true, setup_.db);
    if (n <= 0) dao::raise(dao::err::Overflow, "EntryForm:drawNumber", "No number could be drawn.");
    return n;
}

// Leaves the table on the code index and, on true, on the record itself. store, fetch and remove
// rely on that position.
bool EntryForm::seekCode(std::int32_t code)
{
    dao::Recordset& t = setup_.table;
    t.setIndex(setup_.codeIndex);
    t.seek("=", {dao::Variant(code)});
    return !t.noMatch();
}

bool EntryForm::seekKey(const dao::RowValues& key)
{
    std::vector<dao::Variant> values;
    // The values are gathered in the order of keyColumns, which must be the order of the index
    // fields. A missing or null part means no row can match, so nothing is sought.
    for (const std::string& c : setup_.keyColumns) {
        const auto it = key.find(c);
        if (it == key.end() || it->second.isNull()) return false;
        values.push_back(it->second);
    }
    dao::Recordset& t = setup_.table;
    t.setIndex(setup_.codeIndex);
    t.seek("=", values);
    return !t.noMatch();
}

// Reads the bound columns of one entry. A new entry gives an empty row, or just the key for a
// keyed form. An entry that has vanished raises an error, so blank fields are never shown in its
// place.
dao::RowValues EntryForm::fetch(std::int32_t code, bool add)
{
    if (keyed()) {
        dao::RowValues row = key_;
        if (add) return row;
        if (!seekKey(key_)) dao::raise(dao::err::NoCurrentRecord, "EntryForm:fetch", "The entry is gone.");
        for (const auto& b : binder_->bindings()) row[b->column()] = setup_.table.value(b->column());
        return row;
    }
    dao::RowValues row;
    if (add || !setup_.table) return row;
    if (!seekCode(code)) dao::raise(dao::err::NoCurrentRecord, "EntryForm:fetch", "No entry " + std::to_string(code) + ".");
    for (const auto& b : binder_->bindings()) row[b->column()] = setup_.table.value(b->column());
    return row;
}

// Writes the row and returns the code it was stored under. saveEntry calls it inside a
// transaction, so an error on the way undoes a partial write.
std::int32_t EntryForm::store(const dao::RowValues& row, bool add)
{
    dao::Recordset& t = setup_.table;
    std::int32_t code = current_;
    if (keyed()) {
        for (const std::string& c : setup_.keyColumns)
            if (!key_.count(c) || key_.at(c).isNull())
                dao::raise(dao::err::NoCurrentRecord, "EntryForm:store", "The entry has no " + c + ".");
        // Another workstation may have added or removed the row since it was shown.
        if (seekKey(key_))
            t.edit();
        else
            t.addNew();
        for (const auto& [column, value] : row) t.setValue(column, value);
        // The key goes in last, so a bound control on a key column cannot move the row to another
        // key.
        for (const std::string& c : setup_.keyColumns) t.setValue(c, key_.at(c));
        t.update();
        return code;
    }
    if (add) {
        code = drawNumber();
        t.addNew();
        t.setValue(setup_.codeField, dao::Variant(code));
    } else {
        // The table may have been moved since the entry was shown, by the navigator for instance,
        // so the record is sought again before editing.
        if (!seekCode(code)) dao::raise(dao::err::NoCurrentRecord, "EntryForm:store", "The entry is gone.");
        t.edit();
    }
    for (const auto& [column, value] : row) t.setValue(column, value);
    t.update();
    return code;
}

bool EntryForm::canDelete(std::int32_t code) { return setup_.table && (keyed() ? seekKey(key_) : seekCode(code)); }

void EntryForm::remove(std::int32_t code)
{
    // Sought anew inside the transaction: the row could have gone between canDelete and here.
    if (!(keyed() ? seekKey(key_) : seekCode(code))) dao::raise(dao::err::NoCurrentRecord, "EntryForm:remove", "The entry is gone.");
    setup_.table.deleteRecord();
}

bool EntryForm::deleteEntry(std::int32_t code)
{
    try {
        inTransaction([&] { remove(code); });
    } catch (const EntryRefused&) {
        // No message here, since refuseSave has already arranged its own.
        return false;
    } catch (const std::exception& e) {
        infoBox(setup_.what + " could not be deleted.\n" + e.what(), windowTitle().toStdString());
        return false;
    }
    return true;
}

// Checks, stores and marks the entry as unchanged; false leaves the user's typing in place. The
// checks stop at the first failure, so the user hears of one fault at a time, and the values are
// read after all have passed.
bool EntryForm::saveEntry()
{
    // The form's own check says a wrong amount in its own words first.
    if (!binder_->checkRequired() || !binder_->checkListed() || !check() || !binder_->checkAmounts() ||
        !binder_->checkDates())
        return false;
    setCursor(Qt::WaitCursor);
    const bool add = mode_ == kEditMoveAdd;
    const dao::RowValues row = binder_->values();
    std::int32_t code = current_;
    try {
        inTransaction([&] { code = store(row, add); });
    } catch (const EntryRefused&) {
        unsetCursor();
        return false;
    } catch (const std::exception& e) {
        unsetCursor();
        infoBox(setup_.what + " could not be saved; nothing was stored.\n" + e.what(), windowTitle().toStdString());
        return false;
    }
    const std::int32_t before = current_;
    // saved() runs with the stored code and edit mode already in place. If it returns false, both
    // go back and the form still counts as changed.
    current_ = code;
    if (add) mode_ = kEditMoveEdit;
    unsetCursor();
    if (!saved()) {
        current_ = before;
        if (add) mode_ = kEditMoveAdd;
        return false;
    }
    modifiedEver_ = true;
    // Set for new entries alone, for whoever opened the form and wants the code just made.
    if (add) glNewMastCode = current_;
    binder_->setChanged(false);
    return true;
}

// True means the current entry may be left. Yes needs a successful save, No drops the typing, and
// Cancel stays.
bool EntryForm::askBeforeLeaving()
{
    if (!changed()) return true;
    const int answer = widgets::MsgBox("Do you want to save the changes?",
                                       widgets::msgbox::YesNoCancel | widgets::msgbox::Question,
                                       windowTitle().toStdString());
    if (answer == widgets::msgbox::Yes) return finishFocusedEntry() && saveEntry();
    return answer == widgets::msgbox::No;
}

// Makes the box being typed in run its leave rules, which a shortcut key would otherwise skip
// because it does not move the focus. Returns false if the box refused to be left.
bool EntryForm::finishFocusedEntry()
{
    QWidget* was = QApplication::focusWidget();
    // Nothing to finish if the focus is outside the form, on the form itself or on one of its
    // three buttons.
    if (!was || was == this || !isAncestorOf(was) || was == cmdOk_ || was == cmdCancel_ || was == cmdDelete_)
        return true;
    // The leave rules may delete the box, and the guarded pointer then turns null.
    const QPointer<QWidget> box(was);
    // The form takes the focus as OK would: the box's leave rules run as on any leaving.
    setFocus(Qt::OtherFocusReason);
    // A refusal gives the focus back once the focus change is over: let it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    if (!box) return true;
    QWidget* now = QApplication::focusWidget();
    // Focus back in the box, in a part of it or in a widget around it means the entry was refused.
    if (now && now != this && (now == box || box->isAncestorOf(now) || now->isAncestorOf(box))) return false;
    // Left and taken: the user goes on where they were, unless the rules moved them on.
    if (now == this && box->isVisible() && box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
    return true;
}

void EntryForm::ProcessEditMove(const std::string& key)
{
    // A form opened once-only ends by OK, Delete or Cancel: no toolbar command is its own.
    if (onceOnly_) {
        infoBox(kMovementNotPossible, windowTitle().toStdString());
        return;
    }
    const std::string title = windowTitle().toStdString();
    // Errors from navigation or loading end in the wrapper's message, after which the toolbar is
    // set again from the state the form is in.
    RunEditMoveKey(
        [&] {
            if (key == "AddNew") {
                if (!askBeforeLeaving()) return;
                // The navigator writes the mode through a reference. Using a copy means mode_ is
                // not altered if the call throws.
                std::uint8_t m = mode_;
                current_ = editMove_ ? editMove_->AfterAddNew(m) : 1;
                mode_ = kEditMoveAdd;
                showEntry();
            } else if (key == "Save") {
                // With nothing changed, Save does nothing.
                if (finishFocusedEntry() && changed() && saveEntry()) showEntry();
            } else if (key == "Undo") {
                // Undo simply loads the stored entry again.
                if (changed() && widgets::goUiHelper().YesNoBox(title, "Undo the changes?")) showEntry();
            } else if (key == "Replicate") {
                widgets::goUiHelper().YesNoBox(title, "Replicate");
            } else if (key == "MoveFirst" || key == "MovePrev" || key == "MoveNext" || key == "MoveLast") {
                if (!editMove_ || !askBeforeLeaving()) return;
                std::uint8_t m = mode_;
                current_ = editMove_->Move(key, m);
                mode_ = m;
                showEntry();
            } else if (!(key == "Select" && select())) {
                infoBox(kMovementNotPossible, title);
            }
        },
        [this] { setToolBarState(); }, toolbar_, title);
}

bool EntryForm::showChosen(std::int32_t code)
{
    if (!askBeforeLeaving()) return false;
    // Throws if the code cannot be found, before current_ and mode_ are touched.
    if (editMove_) editMove_->AfterSelect(kEditMoveEdit, code);
    current_ = code;
    mode_ = kEditMoveEdit;
    showEntry();
    return true;
}

void EntryForm::cmdOk()
{
    // Here OK saves even when nothing was changed, and the form stays open if the save fails.
    if (setup_.closeAfterOk) {
        if (!saveEntry()) return;
        action_ = 1;
        closeItself();
        return;
    }
    // Forms with okNeedsChange ignore OK on an untouched entry; others go on to the next entry
    // without saving.
    if (!changed() && setup_.okNeedsChange) return;
    if (changed() && !saveEntry()) return;
    if (onceOnly_) {
        action_ = 1;
        closeItself();
        return;
    }
    if (editMove_ && setup_.newEntryAfterEveryOk) {
        std::uint8_t m = mode_;
        current_ = editMove_->AfterAddNew(m);
        mode_ = kEditMoveAdd;
    } else if (editMove_) {
        std::uint8_t m = mode_;
        try {
            // Steps to the record after the one saved, or to a new entry at the end.
            current_ = editMove_->AfterOk(m);
            mode_ = m;
        } catch (const std::exception&) {
            // The save itself has succeeded, so a failure to step on is not reported; the form
            // offers a new entry.
            mode_ = kEditMoveAdd;
            current_ = 1;
        }
    } else if (setup_.newEntryAfterOk) {
        mode_ = kEditMoveAdd;
        current_ = 1;
    }
    // showEntry resets modifiedEver_, but the report at closing must still tell of earlier saves.
    const bool ever = modifiedEver_;
    showEntry();
    modifiedEver_ = ever;
    // Must follow showEntry, which clears it. It lets Cancel close an untouched form straight
    // after a save without asking.
    clearedBySave_ = true;
}

bool EntryForm::quitConfirmed() const
{
    // The second button is the default, so a hasty Enter answers No and keeps the form open.
    return widgets::MsgBox(setup_.quitText,
                           widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2,
                           setup_.caption) == widgets::msgbox::Yes;
}

void EntryForm::closeItself()
{
    // close() is over before it returns; a deleted form goes only later.
    closingItself_ = true;
    close();
    closingItself_ = false;
}

void EntryForm::cmdCancel()
{
    using Q = Setup::QuitQuestion;
    // Never asks nothing, and any other setting asks when there are changes. Always also asks on
    // an unchanged form, unless it was just cleared by a save.
    const bool ask = setup_.quitQuestion != Q::Never &&
                     (changed() || (setup_.quitQuestion == Q::Always && !clearedBySave_));
    if (ask && !quitConfirmed()) return;
    action_ = 2;
    closeItself();
}

void EntryForm::cmdDelete()
{
    // A new entry has no stored record to delete.
    if (mode_ != kEditMoveEdit) return;
    if (!canDelete(current_)) return;
    if (setup_.askBeforeDelete &&
        widgets::MsgBox("Are you sure, you wish to delete this Entity?",
                        widgets::msgbox::YesNo | widgets::msgbox::Question, "Delete") != widgets::msgbox::Yes)
        return;
    if (!deleteEntry(current_)) return;
    modifiedEver_ = true;
    if (onceOnly_ || setup_.closeAfterDelete) {
        action_ = 3;
        closeItself();
        return;
    }
    std::uint8_t m = mode_;
    try {
        // Without a navigator the form goes to a new entry; otherwise AfterDelete picks a
        // neighbour, or add mode if no record is left.
        current_ = editMove_ ? editMove_->AfterDelete(m) : 1;
        mode_ = editMove_ ? m : kEditMoveAdd;
    } catch (const std::exception&) {
        mode_ = kEditMoveAdd;
        current_ = 1;
    }
    showEntry();
    // Set again because showEntry has just cleared it.
    modifiedEver_ = true;
}

void EntryForm::closeAs(int nAction)
{
    action_ = nAction;
    closeItself();
}

void EntryForm::okFromKeyboard()
{
    // If toldCount rises while the box is being left, its rules had something to say, and OK is
    // held back even though the box let go.
    const std::size_t told = widgets::toldCount();
    if (finishFocusedEntry() && widgets::toldCount() == told) cmdOk();
}

// Returns true if the key was used up. EntryDialog calls it as well, so keys that reach the dialog
// behave the same.
bool EntryForm::entryKey(QKeyEvent* e)
{
    if (setup_.okCancelKeys) {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
            okFromKeyboard();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            cmdCancel();
            return true;
        }
    }
    // A once-only form has no navigation shortcuts; its keys go on to the normal handling.
    const std::string key = onceOnly_ ? std::string() : MasterShortcutKey(e->key(), e->modifiers(), mode_);
    if (key.empty()) return false;
    ProcessEditMove(key);
    return true;
}

void EntryForm::keyPressEvent(QKeyEvent* e)
{
    if (!entryKey(e)) QWidget::keyPressEvent(e);
}

void EntryForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not fit the form again.
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    FitFormAtLoad(this);
}

bool EntryForm::event(QEvent* e)
{
    // Closed from outside (its window's close box, Close All Forms, the
    // program ending): typing not saved is dropped only as Cancel drops it.
    // Asked before any form's own closing work runs.
    if (e->type() == QEvent::Close && !closingItself_ && setup_.quitQuestion != Setup::QuitQuestion::Never &&
        changed() && !quitConfirmed()) {
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void EntryForm::closeEvent(QCloseEvent* e)
{
    setGctlLastFocus(nullptr);
    // Reports once, even if the form is closed again. A form with neither flag closes without a
    // signal. The action is 1 for OK, 2 for cancel and 3 for delete, unless closeAs set another.
    if ((onceOnly_ || setup_.closeAfterOk) && !reported_) {
        reported_ = true;
        emit ProcessOver(action_, current_, modifiedEver_);
    }
    if (editMove_) editMove_->ResetToolBar();
    e->accept();
}

// ---- EntryDialog --------------------------------------------------------------

EntryDialog::EntryDialog(QWidget* parent) : QDialog(parent) {}

// The form must be opened once-only or have closeAfterOk set, since closing it emits ProcessOver
// just in those cases and the dialog ends on that signal.
void EntryDialog::setForm(EntryForm* form)
{
    form_ = form;
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(form);
    // Enter in a box must not press OK: Ctrl+Enter does.
    for (QPushButton* b : form->findChildren<QPushButton*>()) b->setAutoDefault(false);
    // The signal tells of later changes alone, so the present title is copied by hand.
    setWindowTitle(form->windowTitle());
    connect(form, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    connect(form, &EntryForm::ProcessOver, this, [this](int nAction, int, bool) {
        ending_ = true;
        // Only action 2 rejects; a deletion, action 3, ends as Accepted like OK.
        done(nAction == 2 ? QDialog::Rejected : QDialog::Accepted);
        ending_ = false;
    });
}

void EntryDialog::reject()
{
    // The window's own close and Esc go through the form's Cancel.
    if (form_ && !ending_ && !form_->isHidden()) {
        // The form may ask and stay open, in which case the dialog stays too. Once the form is
        // closing, ending_ or its hidden state lets reject go through below.
        form_->cmdCancel();
        return;
    }
    QDialog::reject();
}

void EntryDialog::keyPressEvent(QKeyEvent* e)
{
    // The form goes first, so that Esc runs its Cancel and Ctrl+Enter its OK before QDialog gives
    // these keys its own meaning.
    if (form_ && form_->entryKey(e)) return;
    QDialog::keyPressEvent(e);
}

}  // namespace kd::ui
