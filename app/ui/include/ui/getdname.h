#pragma once
// frmGetDName: a small pop-up that lets the user choose one record of a
// table recordset by typing the start of its name. It lies over the caller's
// text box (or the current cell of a grid): a search box, a page of names
// below (or above) it and a bar of six paging buttons. The caller fills the
// parameter block (modGetDProc), creates the form, runs it modally (exec) and
// reads the block back: gbGetDChosen, gvGetDValue, its control's text and
// the recordset's position.
//
// Keys are handled as 16-bit numbers for the start key and the match
// highlighting, as the stored layouts allow.

#include <dao/dao.h>

#include <QDialog>
#include <QPointer>

#include <array>
#include <cstdint>
#include <string>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace kd::ui {

namespace modGetDProc {
extern QPointer<QWidget> goGetDTarget;  // a line edit, or a QTableView when the kind is 2
extern std::uint8_t gnGetDTargetKind;
extern dao::Recordset gtblGetD;
extern std::string gsGetDCodeField;
extern std::string gsGetDNameField;
extern std::string gsGetDCodeIndex;
extern std::string gsGetDNameIndex;
extern dao::Variant gvGetDPrefix;
extern dao::Variant gvGetDPrefix2;
extern dao::Variant gvGetDValue;      // in: the key to start at; out: the chosen key
extern std::int16_t gnGetDLen;        // name width in characters (at least 1)
extern std::int16_t gnGetDPageRows;   // 0: 22
extern dao::Variant gvGetDHelpFilter; // list code of the help-type filter (with a prefix only)
extern dao::Variant gvGetDFilter;     // table code of the record filter; Null: none
extern bool gbGetDAllowBlank;
extern std::int16_t gnGetDPlacement;  // 1: opens upwards over the target
extern std::int16_t gnGetDFirstChar;  // put into the search box when the start key is not found
extern bool gbGetDChosen;
// Puts every entry back to its default.
void ResetBlock();
}  // namespace modGetDProc

class frmGetDName : public QDialog {
    Q_OBJECT
public:
    explicit frmGetDName(QWidget* parent = nullptr);
    ~frmGetDName() override;

    QLineEdit* txtSrchName() const { return search_; }
    QListWidget* lstSelect() const { return list_; }
    QWidget* picScroll() const { return bar_; }
    QPushButton* cmdButtons(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
    QPushButton* cmdOk() const { return ok_; }
    QPushButton* cmdCancel() const { return cancel_; }

    int rowsPerPage() const { return rows_; }
    int matchCount() const { return matchCount_; }
    bool noEntries() const { return noEntries_; }
    int beeps() const { return beeps_; }
    // The list's height in twips: (rows per page + 1) x 4320 / 22.
    int listHeightTwips() const { return (rows_ + 1) * 4320 / 22; }
    // The names of the rows shown, top to bottom, and which are highlighted.
    std::vector<std::string> shownNames() const;
    std::vector<bool> highlighted() const;

    void OneDown();
    void OneUp();
    void PageDown();
    void PageUp();
    void ShowFirstPage();
    void ShowLastPage();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool IsValidRecord();
    bool failsTableFilter();
    void NextValid();
    void PrevValid();
    void SeekName(const std::string& v);
    std::vector<dao::Variant> keys(const dao::Variant& v) const;
    bool InitBounds();
    void FillPage();
    void SearchTyped();
    bool MatchesSearch(const std::string& typed);
    bool startsWith(const std::string& name, const std::string& typed) const;
    void PlaceOverTarget();
    void updateOk();
    void beep();
    void restoreIndex();
    void toEnd();
    std::string name() const;
    std::int32_t key() const;
    std::string bm() const;
    void appendCurrent();
    void insertCurrentAtTop();
    void onSearchEdited();
    void onListClicked();
    void load();

    QLineEdit* search_;
    QListWidget* list_;
    QWidget* bar_;
    std::array<QPushButton*, 7> buttons_{};
    QPushButton* ok_;
    QPushButton* cancel_;

    dao::Recordset rs_;
    std::string savedIndex_;
    std::string firstBound_, lastBound_, firstShown_, lastShown_;
    int rows_ = 22;
    int focusRow_ = -1;
    int matchCount_ = 0;
    bool listDriven_ = false;
    bool searching_ = false;
    bool backspace_ = false;
    bool found_ = false;
    bool noEntries_ = false;
    int beeps_ = 0;
    bool barShown_ = false;
};

}  // namespace kd::ui
