#pragma once
// The chart property sheet: six described tabs (General, Text, BackDrop,
// Font, Axis, Series) over a snapshot of the viewer's working copy. A tab
// shows one element at a time; "Take Default" means the element has no row
// of its own. Apply and OK hand the snapshot back to the viewer
// (ApplyChngsToChrt); nothing is written to the database here, so no
// transaction is open while the user edits.

#ifndef Q_MOC_RUN
#include <charts/definition.h>
#include <charts/vocabulary.h>

#include <dao/value.h>
#endif

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QFont;
class QFormLayout;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace kd::charts {

class frmVuChart;

// One control of a tab and the column of the element's row it shows.
struct SheetField {
    enum class Kind { Text, List, Check, Int, Real, Colour };
    Kind kind = Kind::Text;
    std::string name;     // the control's object name
    std::string caption;  // its label
    std::vector<std::string> entries;  // List
    // A fill style list: the pattern list it refills with its style's
    // patterns or hatches.
    std::string patternList;
    // The frame the control stands in ("" none), and within a frame of pen
    // sets lying on top of each other the set it belongs to.
    std::string frame;
    std::string penSet;
    // The value shown for the element `key` (Null: blank), and the value
    // written into its row. A row missing is made by `set`.
    std::function<dao::Variant(const ChartDefinition& d, int key)> get;
    std::function<void(ChartDefinition& d, int key, const dao::Variant& v)> set;
};

// One tab: its element list (none: the chart itself), its "Take Default"
// box, its controls.
struct SheetTabDesc {
    std::string caption;
    std::string listName;  // "" : no element list
    std::function<std::vector<int>(const ChartDefinition& d)> keys;
    std::function<std::string(int key)> keyName;
    std::string defaultName;  // "Take Default" box; "" for none
    ChartTable table = ChartTable::Charts;
    std::function<bool(const ChartDefinition& d, int key)> hasRow;
    std::vector<SheetField> fields;
};

// The six tabs in their order.
const std::vector<SheetTabDesc>& chartSheetTabs();

class frmChrtProp : public QDialog {
    Q_OBJECT
public:
    enum Tab { General = 0, Text = 1, BackDrop = 2, Font = 3, Axis = 4, Series = 5 };

    // `chartSize`: the viewer's chart size, stored beside a Custom place.
    frmChrtProp(frmVuChart* viewer, ChartDefinition snapshot, SizeTwips chartSize);
    ~frmChrtProp() override;

    // The tab and element that belong to a chart element (1..15); a series
    // number beside element 15.
    void SetTab(int element, int seriesNo = 1);
    // The snapshot as the sheet last stored it.
    const ChartDefinition& definition() const { return def_; }

    bool modified() const { return modified_; }
    bool tabModified(int tab) const { return tabs_[tab].modified; }
    int currentTab() const;
    QTabWidget* sstProp() const { return tabWidget_; }
    QComboBox* elementList(int tab) const { return tabs_[tab].list; }
    QCheckBox* takeDefault(int tab) const { return tabs_[tab].takeDefault; }
    QWidget* field(const std::string& name) const;
    // A colour swatch's value set as its ".." button's dialog would.
    void setColour(const std::string& name, std::uint32_t colour);
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdApply() const { return cmdApply_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    // As the font dialog's OK would.
    void pickFont(const QFont& font) { takeFont(font); }

    // The viewer's own edits shown without counting as the sheet's.
    void mirrorName(const QString& name);
    void mirrorType(int position);
    void mirrorLocation(int element, const QRectF& rect, SizeTwips chartSize);
    void detachViewer() { viewer_ = nullptr; }

    // The Series tab's pen set shown: "Line", "Border Line" or "Guide Line".
    void chooseLineKind(const std::string& set);
    std::string lineKind() const { return lineKind_; }

signals:
    void ApplyChngsToChrt();
    void EndForm();

protected:
    void done(int result) override;
    // Tab from a tab's last control goes on to the next tab's first, and
    // from "&Cancel" back to the first tab; Shift+Tab the way back.
    bool focusNextPrevChild(bool next) override;

private:
    struct TabState {
        QComboBox* list = nullptr;
        QCheckBox* takeDefault = nullptr;
        std::vector<QWidget*> controls;
        int shownKey = 0;
        bool modified = false;
    };
    void buildTab(int index);
    QWidget* fieldControl(int index, const SheetField& f, QWidget* page);
    void refillPatterns(QComboBox* style, const std::string& patterns);
    QWidget* colourRow(const SheetField& f, QWidget* page, TabState& st);
    void addFontSample(QWidget* page, QFormLayout* form, const TabState& st);
    void loadTab(int index);
    void storeTab(int index);
    void chooseElement(int index);
    void touched(int index);
    bool applyChanges();
    void enableFields(int index);
    dao::Variant controlValue(const SheetField& f, QWidget* w) const;
    void showValue(const SheetField& f, QWidget* w, const dao::Variant& v);
    void selectKey(int tab, int key);
    // The Font tab: a font picked in the font dialog, and the sample of the inputs.
    void takeFont(const QFont& font);
    void showSample();
    // The tabs whose elements without a row show the drawing's own
    // settings, and whose stores hold the values each style allows.
    void showDefaults(int index);
    void loadBackdrop(bool own);
    void storeBackdrop();
    void settleSeriesRow();
    void settleFontRow();
    void settleAxisRow();
    bool fieldEnabled(int index, const std::string& name, bool on) const;
    int listPosition(const char* name) const;
    void setShown(const char* name, const dao::Variant& v);
    QWidget* setPage(const std::string& set) const;
    std::vector<QWidget*> focusStops() const;

    frmVuChart* viewer_;
    ChartDefinition def_;
    SizeTwips size_;
    bool modified_ = false;
    bool loading_ = false;
    bool closing_ = false;
    std::string lineKind_ = "Line";
    bool walking_ = false;
    std::vector<TabState> tabs_;
    QTabWidget* tabWidget_;
    QPushButton* cmdOK_;
    QPushButton* cmdApply_;
    QPushButton* cmdCancel_;
};

}  // namespace kd::charts
