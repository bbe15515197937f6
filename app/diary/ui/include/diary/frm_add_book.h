#pragma once
// frmAddBook, the address book: clients and the agent's own contacts in one
// list, narrowed by scheme, category, birthday and anniversary months and a
// text; contacts added, changed and deleted through frmAddDry in the
// window's own copy, saved to the contacts on OK (or Yes to the closing
// question, or before a print). Each window is independent of any other.

#include <diary/address_book.h>

#include <ui/formdesc.h>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kd::widgets {
class QDBCombo;
}

namespace kd::ui {
class EntryGrid;
class RptEngine;
}  // namespace kd::ui

namespace kd::diary {

class frmAddDry;

inline constexpr const char* kFrmAddBook = "frmAddBook";

class frmAddBook : public QWidget {
    Q_OBJECT
public:
    explicit frmAddBook(QWidget* parent = nullptr);
    ~frmAddBook() override;

    // Builds the copy for `scope` afresh and lists it; changes not saved are
    // asked about first (Yes saves them).
    void loadScope(BookScope scope);
    // The list again, of the category chosen, in the current order; the
    // filters of Find are dropped.
    void refresh();
    void find();
    void goToName();
    void selectAll(bool ticked);
    void deleteRow();
    void newContact();
    void zoom();
    void headerClicked(int position);
    // Saves the copy's changes; false (its message shown) when it failed.
    bool SaveAddressBook();
    void print();

    void ofrmAddDry_ProcessOver(int nAction);
    // Closes an open contact form (it asks about its changes and stores
    // them into the book); false when it is still open.
    bool settleContact();
    void ofrmadddry_ModifiedEver();

    AddressBook& book() { return *book_; }
    bool bookChanged() const { return book_->changed(); }
    // The serials of the ticked rows, in the grid's order.
    std::vector<std::int32_t> tickedSnos() const;
    // The grid's "Sno" of each row, first to last.
    std::vector<std::int32_t> listedSnos() const;

    QRadioButton* Option[9] = {};
    widgets::QDBCombo* QDBCategory = nullptr;
    QComboBox* cboDOBFrom = nullptr;
    QComboBox* cboDOBTo = nullptr;
    QComboBox* cboDOMFrom = nullptr;
    QComboBox* cboDOMTo = nullptr;
    QComboBox* cboFilter = nullptr;
    QLineEdit* txtFilter = nullptr;
    QLineEdit* txtGoto = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdShowAll = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdZoom = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSelAll = nullptr;
    QPushButton* cmdDSelAll = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    ui::EntryGrid* SSDBAddBook = nullptr;
    // The report engine of the print (nullptr: the program's).
    std::shared_ptr<ui::RptEngine> printEngine;
    // The contact form open from New or Zoom (nullptr when none).
    QPointer<frmAddDry> ofrmAddDry;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void FillBookGrid(std::vector<BookEntry> rows);
    void clearFilters();
    int category() const;
    frmAddDry* openContact();

    std::shared_ptr<AddressBook> book_;
    ui::FormFields fields_;
    BookOrder order_ = BookOrder::Name;
    bool orderDesc_ = false;   // the order shown
    bool bOrderDesc = true;    // the direction of the next header click
    int nCloseReason = 0;
    bool asked_ = false;
    bool placed_ = false;  // placed at its first showing

    // At its loading place: its left edge 5000 twips into the main window's work area.
    void placeAtLoad();
};

// Opens a new address book as a child of the main window.
frmAddBook* openAddBook();

}  // namespace kd::diary
