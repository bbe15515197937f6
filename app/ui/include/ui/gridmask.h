#pragma once
// Grid cell editors. A grid never edits a typed or coded cell in place with
// its own editor: one controller per edited column floats one of our input
// boxes (clsGridMask) or the data-bound combo (clsGridMaskQDB) over the
// current cell. Both are item delegates of their column: entering the column
// (mouse, arrows, Tab) opens the editor over the cell holding the cell's
// value and gives it the focus; Tab and Shift+Tab in the editor write back
// and go on to the next or previous cell; a key typed into the grid while
// the column is current opens the editor without entering the character,
// and so does a click on the current cell when its editor is not open.
// A column whose cells are not editable (locked) never shows the editor.

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>


namespace kd::ui {

// How long after an editor opens it is given the focus: a text box at once
// after the grid's own handling, a combo after its list has settled.
constexpr int kTextEditorFocusDelayMs = 25;
constexpr int kComboEditorFocusDelayMs = 100;

// Shared plumbing: opening the editor when the column becomes current, the
// current cell is clicked, or the grid gets a key or the focus back.
class GridColumnEditor : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridColumnEditor(int focusDelayMs, QObject* parent = nullptr);

    QAbstractItemView* grid() const { return grid_; }
    int column() const { return column_; }
    // The column is current and its cell can be edited.
    bool isActive() const;
    // The editor now open over the current cell, if any.
    QWidget* openEditor() const { return editor_; }

    // Rows counted as in an add-item grid: the new rows are typed in, so the
    // editor is light green and its text colour follows the row's parity.
    void setAddItemMode(bool on) { addItemMode_ = on; }
    bool addItemMode() const { return addItemMode_; }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void bind(QAbstractItemView* grid, int column);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Opens the editor over the current cell (when active) and hands it the
    // focus after the delay.
    void showEditor();
    void rememberEditor(QWidget* editor) const;
    // The colours of a cell of `row` (its background and text).
    QColor rowBackground(int row) const;
    QColor rowText(int row) const;
    void colourForRow(QWidget* editor, int row) const;

    bool idle_ = true;
    // Set while the editor writes its own change into the cell, so that the
    // grid's refresh of the editor from the cell is not taken back into it.
    mutable bool syncing_ = false;

private:
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);

    QPointer<QAbstractItemView> grid_;
    int column_ = 0;
    int focusDelayMs_;
    bool addItemMode_ = false;
    // The editor lost the focus to a control outside the grid: it comes back
    // when the grid next gets the focus.
    bool returnFocus_ = false;
    mutable QPointer<QWidget> editor_;
};

// An input box over one grid column: kind 0 whole numbers, 1 real numbers,
// 2 dates, 3 times. Every change in the box shows in the cell at once.
class clsGridMask : public GridColumnEditor {
    Q_OBJECT
public:
    explicit clsGridMask(QObject* parent = nullptr);

    // Binds the grid's column to a box of `gmControlType`; a kind outside
    // 0..3 binds nothing.
    void init(QAbstractItemView* igrdTarget, int inColNo, int gmControlType);
    bool Enabled() const { return enabled_; }
    // Switching on opens the box at once when the column is current;
    // switching off stops the grid from opening it.
    void setEnabled(bool ibEnabled);
    // Decimals of the real-number box (at most 9).
    void SetDecimals(int nDecimals);
    int decimals() const { return decimals_; }
    // The box takes the colours of an odd or even grid row.
    void SetColor(int nRowNo);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    bool bound_ = false;
    bool enabled_ = true;
    int kind_ = -1;
    int decimals_ = 2;
    mutable bool typed_ = false;
    mutable QVariant start_;
};

// The data-bound combo over one grid column: the cell's text is the chosen
// entry's name; only an entry of the list, and only a changed one, is
// written back (its code goes to the cell's Qt::UserRole).
class clsGridMaskQDB : public GridColumnEditor {
    Q_OBJECT
public:
    explicit clsGridMaskQDB(QObject* parent = nullptr);

    // `setup` fills each combo it opens (fields, filters, RecordSource).
    void init(QAbstractItemView* iSSGrid, int inCol, std::function<void(widgets::QDBCombo*)> setup);
    void SetColor(int nRowNo);
    // Clears the combo's text when it has the focus and closes it.
    void Reset();
    // A name typed that the list lacks goes to the cell as text (else it is left out).
    void setKeepTyped(bool on) { keepTyped_ = on; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<void(widgets::QDBCombo*)> setup_;
    mutable bool changed_ = false;
    bool keepTyped_ = false;
};

}  // namespace kd::ui
