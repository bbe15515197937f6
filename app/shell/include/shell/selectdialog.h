#pragma once
// The agency selection dialog: one page of sixteen agencies (and groups) in
// name order, six move buttons, Select and Cancel. Its rows are a list view
// description read through the common list model.

#include <ui/browseview.h>

#include <QDialog>

#include <string>
#include <vector>

class QPushButton;

namespace kd {

// True once Select chose a row; false after Cancel or the close box.
extern bool gbAgntSelected;

// Registers the dialog as the pick lists' agency selection
// (ui::pickerform::AgencySelection): Menu(mode, useList, code) answers with
// the agency chosen, and with nothing after Cancel.
void registerAgencySelection();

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

    ui::BrowseGrid* grid() const { return grid_; }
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
    class PageRows;
    int filterId() const;
    int rowTotal() const;
    void fill(int top, int count);
    int bottom() const { return top_ + count_ - 1; }
    bool refuse();

    int addOrEdit_ = 5;
    bool changeAgent_ = false;
    int agntSno_ = 0;
    ui::BrowseModel* model_;
    PageRows* page_;
    int top_ = 0;
    int count_ = 0;
    ui::BrowseGrid* grid_;
    QPushButton* move_[6];
    QPushButton* select_;
    QPushButton* cancel_;
};

}  // namespace kd
