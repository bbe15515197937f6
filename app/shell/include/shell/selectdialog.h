#pragma once
// The agency selection dialog: one page of sixteen agencies (and groups) in
// name order, six move buttons, Select and Cancel.

#include <QDialog>

#include <string>
#include <vector>

class QPushButton;
class QTableWidget;

namespace kd {

// True once Select chose a row; false after Cancel or the close box.
extern bool gbAgntSelected;

class frmAgntSele : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPageRows = 16;

    explicit frmAgntSele(QWidget* parent = nullptr);

    // Shows the dialog modally; the chosen Agnt_Sno, or `agntSno` when
    // nothing was chosen (gbAgntSelected tells which).
    int Menu(int addOrEdit, bool changeAgent, int agntSno);

    // Loads the list (the rows the record filter of the mode lets through).
    void ReloadList();

    // Moves; each returns false (after a beep) when refused.
    bool ShowFirstPage();
    bool PageUp();
    bool OneUp();
    bool OneDown();
    bool PageDown();
    bool ShowLastPage();
    void Select();

    QTableWidget* grid() const { return grid_; }
    QPushButton* moveButton(int i) const { return move_[i]; }
    QPushButton* cmdSelect() const { return select_; }
    QPushButton* cmdCancel() const { return cancel_; }
    // The names on the page, top to bottom.
    std::vector<std::string> pageNames() const;
    int highlightedRow() const;
    void setHighlightedRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        int sno;
        std::string name;
        bool group;
    };
    int filterId() const;
    void fill(int top, int count);
    int bottom() const { return top_ + count_ - 1; }
    bool refuse();

    int addOrEdit_ = 5;
    bool changeAgent_ = false;
    int agntSno_ = 0;
    std::vector<Row> rows_;
    int top_ = 0;
    int count_ = 0;
    QTableWidget* grid_;
    QPushButton* move_[6];
    QPushButton* select_;
    QPushButton* cancel_;
};

}  // namespace kd
