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
// store and remove.

#include <ui/binder.h>
#include <ui/editmove.h>

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/rowvalues.h>
#endif

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

class QHBoxLayout;
class QPushButton;
class QToolBar;

namespace kd::ui {

// Thrown by a form's store or remove after it has shown why it refuses: the
// transaction is rolled back and nothing more is said.
struct EntryRefused : std::exception {
    const char* what() const noexcept override { return "refused"; }
};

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
        // The record class opens its own transaction; the base does not
        // wrap its store and remove again.
        bool recordOwnsTransaction = false;
        // When Cancel asks "Quit Y/N" first.
        enum class QuitQuestion { Never, Always, WhenChanged };
        QuitQuestion quitQuestion = QuitQuestion::Never;
        // The caption carries " - [Add]" / " - [Modify]".
        bool modeInCaption = true;
    };

    explicit EntryForm(QWidget* parent = nullptr);
    ~EntryForm() override;

    // Opens a new entry / entry `code`. With `onceOnly` the form serves that
    // one entry, reports its end and closes; else the toolbar moves on.
    void openAdd(bool onceOnly, bool allowAddition);
    void openEdit(std::int32_t code, bool onceOnly, bool allowAddition);

    void ProcessEditMove(const std::string& sKey) override;
    void cmdOk();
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
    // After a save has been committed.
    virtual void saved() {}
    // False (after its message) keeps the entry.
    virtual bool canDelete(std::int32_t code);
    virtual void remove(std::int32_t code);
    // After an entry is shown (control states of the form's own).
    virtual void shown() {}
    // The toolbar's "Select"; false: "This movement is not possible."
    virtual bool select() { return false; }

    // The number of a new entry, drawn inside the save's transaction: from
    // the next-number table when the setup names a counter (a failed draw
    // throws), else the highest code plus one.
    std::int32_t drawNumber();

    // The OK / Cancel / Delete buttons, for the form's layout.
    QHBoxLayout* buttonRow();
    QPushButton* okButton() const { return cmdOk_; }
    QPushButton* deleteButton() const { return cmdDelete_; }

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void open(std::int32_t code, std::uint8_t mode, bool onceOnly, bool allowAddition);
    void showEntry();
    bool saveEntry();
    bool askBeforeLeaving();
    void setToolBarState();
    void inTransaction(const std::function<void()>& work);
    bool seekCode(std::int32_t code);

    Setup setup_;
    Binder* binder_;
    bool prepared_ = false;
    bool onceOnly_ = false;
    bool allowAddition_ = true;
    std::uint8_t mode_ = kEditMoveAdd;
    std::int32_t current_ = 1;
    int action_ = 2;
    bool modifiedEver_ = false;
    bool reported_ = false;
    std::unique_ptr<clsEditMove> editMove_;
    QPointer<QToolBar> toolbar_;
    QPushButton *cmdOk_, *cmdCancel_, *cmdDelete_;
};

}  // namespace kd::ui
