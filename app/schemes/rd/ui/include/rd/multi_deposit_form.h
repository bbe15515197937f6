#pragma once
// The multiple-deposit window: up to fifty RD accounts' dues a page, one
// month's instalment each ("Regular Monthly Due") or every instalment due up
// to a date ("Due Upto Date"); the ticked rows are posted on Ok, each row
// through its own clsRDDeposit in one write transaction of its own.
//
// A changed cell of the up-to-date grid works out the row's dues when it is
// left; a refusal keeps the cell in editing. Ok takes in the row being edited
// and checks every changed row first; a refusal posts nothing. Edits of rows
// that are not ticked are dropped by the reload after posting, so Ok asks
// before it drops them; in the monthly list it asks which advance cheque paid
// an account with several in the month. The headings of the account columns
// are chosen by clicking them; Ascending and Descending sort the list by them.

#include <rd/multi_deposit.h>

#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::ui {
class EntryGrid;
class FormFields;
class OptionGroup;
struct RowVerdict;
}  // namespace kd::ui

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::rd {

class clsRDDeposit;

class frmRDMultiDeposit : public QWidget {
    Q_OBJECT
public:
    explicit frmRDMultiDeposit(QWidget* parent = nullptr);
    ~frmRDMultiDeposit() override;

    RDMultiMode mode() const { return nDepoOption_; }
    int page() const { return nPageNo_; }
    int dueCount() const { return nDueCount_; }
    // The grid of the mode on show.
    ui::EntryGrid* grid() const;
    // The posting object of a row of the page (the row's own account).
    clsRDDeposit* rowDeposit(int row) const;

    void fill();

private:
    void buildUi();
    void takeParts();
    void connectButtons();
    void connectChoices();
    void switchMode(RDMultiMode m);
    RDMultiQuery query() const;
    ui::RowVerdict checkRow(ui::EntryGrid* g, int row, dao::RowValues& values);
    ui::RowVerdict checkCell(int row, int column, dao::RowValues& values);
    // Regular list: the advance cheque each ticked cheque row paid, asked
    // when its account has several in the month; false when Ok is given up.
    bool chooseCheques(const std::vector<int>& ticked, std::map<int, std::int64_t>& chosen);
    void chequeTotal(ui::EntryGrid* g, int row, dao::RowValues& values);
    void deposit();
    void sortList(bool descending);
    void nextPage();
    void prevPage();
    void wdrlRepay(int row);
    void showAdvChqInfo();
    bool rowEdited(int row) const;
    // A row ticked or edited on the page shown.
    bool pageTyped() const;
    // Shows page nPageNo_: of the sorted list read last, else read now.
    void showPage();
    void turnPage();

    RDMultiMode nDepoOption_ = RDMultiMode::Regular;
    int nPageNo_ = 0;
    int nDueCount_ = 0;
    bool bScheduleFilter_ = false;
    std::vector<std::string> orderReg_, orderAll_;
    bool descReg_ = false, descAll_ = false;
    // By account, so a row finds its own object whatever its position.
    std::map<std::int32_t, std::unique_ptr<clsRDDeposit>> oRDDepo_;
    // A sorted due list as last read (in the file's order each page is read
    // alone), and who had written before it was: pages come from it while
    // nobody else writes, and a posting reads again only the accounts it posted.
    std::vector<dao::RowValues> dues_;
    RDMultiWriteMark duesMark_;
    std::map<std::int32_t, dao::RowValues> filled_;  // the page's rows as the fill gave them
    // A row's values after its latest accepted cell: the row check works out
    // again only what changed since (a penalty typed after the months stays).
    std::map<std::int32_t, dao::RowValues> checked_;
    bool filling_ = false;
    // Set once a lot was posted and the page read again.
    bool listAfterPost_ = false;

    ui::OptionGroup* options_;
    QComboBox *cmbYear_, *cmbMonth_;
    widgets::DateBox *mhdUptodate_, *mhdDepDate_;
    widgets::QDBCombo *qdbFamily_, *qdbSubscriber_;
    QLineEdit* txtScheduleNo_;
    ui::EntryGrid *GrdRegular_, *GrdAll_;
    QGroupBox* FraAdvChqInfo_;
    ui::EntryGrid* SSDBGAdvChq_;
    std::unique_ptr<ui::FormFields> parts_;
};

void openRDMultiDepositWindow(const shell::FormCall& call);

}  // namespace kd::schemes::rd
