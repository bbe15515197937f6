#pragma once
// EntryForm: what every master entry form does the same way. It keeps the
// add/modify mode and the caption's mode word, answers the main window's
// record toolbar (through clsEditMove) and the Ctrl+key shortcuts, runs
// OK / Cancel / Delete, asks "Do you want to save the changes?" before
// leaving a changed entry, and reports the end (ProcessOver) when opened for
// one entry only. Saves run in ONE transaction on the form's workspace; a
// number a new entry takes from the next-number table is drawn inside it, so
// a refused or failed save leaves the counter and the table as they were.
//
// A form binds its controls (binder()) and states its checks; by default the
// entry is the row of the form's table with the current code, read and
// written through the binder. Forms over a record class override fetch,
// store and remove. A table keyed by a set of columns rather than a code
// names them (Setup::keyColumns) and opens entries by their key values.
// EntryDialog hosts a form that must run as a modal dialog.

#include <ui/binder.h>
#include <ui/editmove.h>

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowvalues.h>
#endif

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QToolBar;

namespace kd::ui {

// Thrown by a form's store or remove after it has shown why it refuses: the
// transaction is rolled back and nothing more is said.
struct EntryRefused : std::exception {
    const char* what() const noexcept override { return "refused"; }
};
// From a form's store: refuses the save (EntryRefused) and says why in a
// plain box once the save's transaction has let its locks go.
[[noreturn]] void refuseSave(const std::string& why);

class EntryForm : public QWidget, public IEditMoveForm {
    Q_OBJECT
public:
    // What a form tells the base once, at its first opening (prepare()).
    struct Setup {
        std::string caption;  // the window title without the mode word
        std::string what;     // "The branch": in "<what> could not be saved; nothing was stored."
        dao::Database db;     // the saves' workspace is this file's
        // The table of the entries: the toolbar moves over it, and the
        // default fetch/store/remove read and write its rows.
        dao::Recordset table;
        std::string codeIndex, nameIndex, codeField, nameField;
        std::int16_t filterId = 0;  // the toolbar's record filter (clsEditMove)
        // The counter (table code, field code) of the next-number table a new
        // entry's number is drawn from; 0: the highest code plus one.
        std::uint8_t numberTable = 0;
        std::uint8_t numberField = 0;
        // When Cancel asks "Quit Y/N" first. Always: except on the fresh
        // entry a save has just put up, untouched since (nothing to lose).
        // Unless Never, a close from outside (the window's close box, Close
        // All Forms) asks it too when there is typing not saved.
        enum class QuitQuestion { Never, Always, WhenChanged };
        QuitQuestion quitQuestion = QuitQuestion::Never;
        std::string quitText = "Quit Y/N";  // the question Cancel asks
        // The caption carries " - [Add]" / " - [Modify]".
        bool modeInCaption = true;
        // The entry is the row of `table` (on codeIndex) whose columns here
        // hold the key values it was opened with (openKey); there is no code
        // and no number to draw: a save adds the row or rewrites it.
        std::vector<std::string> keyColumns;
        // OK with nothing changed does nothing (rather than ending the entry).
        bool okNeedsChange = false;
        // Ctrl+Enter is OK and Esc is Cancel (dialog-style forms).
        bool okCancelKeys = false;
        // Without a toolbar, OK goes on to a new entry (else the entry stays shown).
        bool newEntryAfterOk = false;
        // With a toolbar too, OK goes on to a new entry rather than to the next one.
        bool newEntryAfterEveryOk = false;
        // Delete asks "Are you sure…" (false: canDelete asks the form's own question).
        bool askBeforeDelete = true;
        // A Delete done ends the form from the toolbar's road too (rather
        // than moving on to the next entry).
        bool closeAfterDelete = false;
        // With a toolbar too, OK saves the entry shown (its checks run even
        // when nothing was typed) and ends the form, which reports its end
        // (ProcessOver) however it closes.
        bool closeAfterOk = false;
    };

    explicit EntryForm(QWidget* parent = nullptr);
    ~EntryForm() override;

    // Opens a new entry / entry `code`. With `onceOnly` the form serves that
    // one entry, reports its end and closes; else the toolbar moves on.
    void openAdd(bool onceOnly, bool allowAddition);
    void openEdit(std::int32_t code, bool onceOnly, bool allowAddition);
    // openAdd (add) or openEdit(code) when the user holds the form's right
    // (`allowed`); else the opener hears ProcessOver(4) at once and the form
    // goes. Answers whether it opened.
    bool openIfAllowed(bool allowed, std::int32_t code, bool add, bool onceOnly, bool allowAddition);
    // Opens the entry with key `key` (Setup::keyColumns): its row, or a new
    // entry holding the key when there is none.
    void openKey(const dao::RowValues& key, bool onceOnly, bool allowAddition);
    // The key values of the entry shown (keyed tables).
    const dao::RowValues& currentKey() const { return key_; }

    void ProcessEditMove(const std::string& sKey) override;
    // Its navigation's keys; a form without navigation (once-only, keyed)
    // takes only Save and Undo.
    void ActivateToolBar(QToolBar* toolbar) override;
    void cmdOk();
    // Ctrl+Enter: OK as a click on it gives it, the box the user is in left
    // first; a leaving that told the user something (a refusal) goes no further.
    void okFromKeyboard();
    void cmdCancel();
    void cmdDelete();

    int mode() const { return mode_; }
    std::int32_t currentCode() const { return current_; }
    bool changed() const { return binder_->changed(); }
    bool onceOnly() const { return onceOnly_; }
    // The main window's toolbar that drives the form in normal mode.
    void setToolBar(QToolBar* toolbar) { toolbar_ = toolbar; }
    QToolBar* toolBar() const { return toolbar_; }
    Binder& binder() { return *binder_; }
    const Binder& binder() const { return *binder_; }
    const Setup& setup() const { return setup_; }
    // Ctrl+key shortcuts of the toolbar, or OK / Cancel keys; true when acted on.
    bool entryKey(QKeyEvent* e);
    // Stretches and centres the form in `container` as the user's switch says.
    void fitTo(QWidget* container);

signals:
    // nAction: 1 OK, 2 Cancel, 3 Delete.
    void ProcessOver(int nAction, int lMastCode, bool bModifiedEver);

protected:
    // Once, at the first opening: bind the controls, fill in the setup.
    virtual void prepare(Setup& setup) = 0;
    // The values of entry `code`, or of a new entry.
    virtual dao::RowValues fetch(std::int32_t code, bool add);
    // The form's own checks, after the required controls; each shows its message.
    virtual bool check() { return true; }
    // Writes the entry (inside the save's transaction) and returns its code.
    // By default a new entry gets drawNumber().
    virtual std::int32_t store(const dao::RowValues& row, bool add);
    // After a save has been committed: work that cannot join the transaction.
    // False (after its message, the work taken back) keeps the entry as it
    // was before the save.
    virtual bool saved() { return true; }
    // False (after its message) keeps the entry.
    virtual bool canDelete(std::int32_t code);
    virtual void remove(std::int32_t code);
    // Deletes the entry after canDelete and the question: by default remove()
    // inside one transaction, its failure shown. A form whose deletion is a
    // service of its own (files, other stores) replaces it; false keeps the entry.
    virtual bool deleteEntry(std::int32_t code);
    // After an entry is shown (control states of the form's own).
    virtual void shown() {}
    // The toolbar's "Select"; false: "This movement is not possible."
    virtual bool select() { return false; }
    // For a select(): shows entry `code` in modify mode and moves the
    // toolbar there, after asking about unsaved changes as a move does.
    // False when the user stayed on the entry shown.
    bool showChosen(std::int32_t code);

    // The number of a new entry, drawn inside the save's transaction: from
    // the next-number table when the setup names a counter (a failed draw
    // throws), else the highest code plus one.
    std::int32_t drawNumber();

    // Ends the entry as `nAction` would (1 OK, 2 Cancel, 3 Delete) without
    // saving: a form whose check finds the entry taken care of elsewhere.
    void closeAs(int nAction);

    // For a form's destructor: its controls' signals no longer reach it. The
    // window closes only after the form's own parts are gone, and a box it
    // leaves then must not run the form's rules.
    void releaseControls();

    // The OK / Cancel / Delete buttons, for the form's layout.
    QHBoxLayout* buttonRow();
    QPushButton* okButton() const { return cmdOk_; }
    QPushButton* deleteButton() const { return cmdDelete_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The first showing is the form's load: it is fitted to the screen.
    void showEvent(QShowEvent* e) override;

private:
    void open(std::int32_t code, std::uint8_t mode, bool onceOnly, bool allowAddition);
    void showEntry();
    bool saveEntry();
    bool askBeforeLeaving();
    // Before a toolbar command (or its Ctrl+key) saves the form, the focus
    // still in a box: the box is left as a click on OK leaves it, its
    // leave rules run. False when they refused the leaving (the focus is back
    // in the box, the message told): the command stops.
    bool finishFocusedEntry();
    // The quit question (Setup::quitText) answered Yes.
    bool quitConfirmed() const;
    // Its own OK, Cancel or Delete ending it: asked already, if at all.
    void closeItself();
    void setToolBarState();
    void inTransaction(const std::function<void()>& work);
    bool seekCode(std::int32_t code);
    bool seekKey(const dao::RowValues& key);
    bool keyed() const { return !setup_.keyColumns.empty(); }

    Setup setup_;
    Binder* binder_;
    bool prepared_ = false;
    bool onceOnly_ = false;
    bool allowAddition_ = true;
    std::uint8_t mode_ = kEditMoveAdd;
    std::int32_t current_ = 1;
    dao::RowValues key_;
    int action_ = 2;
    bool modifiedEver_ = false;
    bool clearedBySave_ = false;  // the entry shown is the fresh one a save put up
    bool reported_ = false;
    bool fitted_ = false;
    bool closingItself_ = false;
    std::unique_ptr<clsEditMove> editMove_;
    QPointer<QToolBar> toolbar_;
    QPushButton *cmdOk_, *cmdCancel_, *cmdDelete_;
};

// A modal dialog around one entry form opened for one entry: the form's OK
// (or Delete) ends it Accepted, its Cancel Rejected; the dialog's keys and
// its own close go to the form, so leaving asks what the form asks.
class EntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit EntryDialog(QWidget* parent = nullptr);
    // The dialog's content; its caption becomes the dialog's.
    void setForm(EntryForm* form);
    EntryForm* form() const { return form_; }
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPointer<EntryForm> form_;
    bool ending_ = false;
};

}  // namespace kd::ui
