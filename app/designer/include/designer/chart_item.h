#pragma once
// "Chart": the properties of one chart item. The charts offered are those
// the shipped definitions place in the same report and section; the item
// takes the chosen chart's id, text and field-set mask, its position and
// size, and its print flags, written into the item only after OK.

#include <designer/units.h>

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace quillon {
class clsRptField;
class clsRptIPrint;
}  // namespace quillon

namespace kd::ui {
class FormFields;
}

namespace kd::designer {

// One chart the dialog offers (a chart row of the shipped field list).
struct ChartListEntry {
    std::int16_t fldId = 0;
    std::string name;  // shown, and the item's name
    std::string text;  // the chart definition's id, the item's text
    std::int16_t type = 0;
    std::int16_t subRptId = 0;
    std::int32_t setMask = 0;
};

// The charts of a report's section in the named definitions file (its own
// shipped definition: variant 0, user 0), by name in binary order.
std::vector<ChartListEntry> chartListOf(const std::string& definitionsFile, std::int16_t rptId, std::int16_t secId);

class frmRptChart : public QDialog {
    Q_OBJECT
public:
    explicit frmRptChart(QWidget* parent = nullptr);
    ~frmRptChart() override;

    // Modal, on the shipped definitions' charts (kd::gsDofrelFile).
    // inAddorEdit: 1 add, 2 edit. True after OK, and only then is `item`
    // changed: position, size, name, text, type, id, mask and print flags.
    // The variant, user and report class are taken and not used.
    bool PopUp(std::uint8_t inAddorEdit, std::int16_t inRptID, std::int32_t inRptSubID, std::int16_t inRptUserID,
               quillon::clsRptIPrint* ioRptIPrint, std::int16_t inSectionID, quillon::clsRptField& item);
    // The same on a list the caller read.
    bool PopUp(std::uint8_t inAddorEdit, std::vector<ChartListEntry> charts, quillon::clsRptField& item);

    const ui::FormFields& fields() const { return *fields_; }
    const std::vector<ChartListEntry>& charts() const { return charts_; }
    void cmdOk();

private:
    void load(std::uint8_t mode, const quillon::clsRptField& item);
    void chartPicked(int index);
    void leavePosition(QLineEdit* box);
    const ChartListEntry* chosenChart() const;

    std::unique_ptr<ui::FormFields> fields_;
    QComboBox* combo_ = nullptr;
    QLineEdit *left_ = nullptr, *top_ = nullptr, *width_ = nullptr, *height_ = nullptr;
    TwipValue leftValue_, topValue_, widthValue_, heightValue_;
    std::vector<ChartListEntry> charts_;
    quillon::clsRptField* item_ = nullptr;
    std::unique_ptr<quillon::clsRptField> result_;
    std::string startName_;
    bool printableIn_ = false;
    bool picked_ = false;
};

}  // namespace kd::designer
