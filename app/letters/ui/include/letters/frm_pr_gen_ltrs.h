#pragma once
// "Print General Letters" (frmPrGenLtrs): the individuals, or family-wise
// the heads of families, narrowed by categories, city and religion and
// without those who already had the chosen letter type in the report date's
// year, ticked and sent a general letter (950) on the letter type's own
// definition. Ticks of rows still listed survive a re-listing, so a date
// changed just before OK loses none.

#include <letters/pr_gen_ltr.h>

#include <quillon/rpt_ids.h>

#include <QDialog>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::ui {
class EntryGrid;
class RptEngine;
}  // namespace kd::ui

namespace kd::letters {

namespace genltrs {
inline constexpr const char* FormName = "frmPrGenLtrs";
}

class frmPrGenLtrs : public QDialog {
public:
    // `engine` nullptr: the program's.
    explicit frmPrGenLtrs(std::shared_ptr<ui::RptEngine> engine = nullptr, QWidget* parent = nullptr);
    ~frmPrGenLtrs() override;

    // The menu's call: the number is kept, not otherwise used.
    void Menu(std::int16_t imnuRptId);

    widgets::DateBox* mhdRptDt;
    QComboBox* cmbUserID;
    QCheckBox* chkFltrCtgry;
    ui::EntryGrid* grdCtgry;
    QCheckBox* chkFltrCty;
    widgets::QDBCombo* qdbCity;
    QCheckBox* chkFltrRlgn;
    widgets::QDBCombo* qdbRlgn;
    QCheckBox* chkFmlyWise;
    QCheckBox* chkExcPrntd;
    QGroupBox* fraIndv;
    ui::EntryGrid* grdIndv;
    QPushButton* CmdPrintSetup;
    QPushButton* CmdRptDef;
    QPushButton* cmdOK;
    QPushButton* cmdClose;
    QPushButton* cmdSelAll;
    QPushButton* cmdUnSelAll;

    // The letter types (definitions of 950) again, keeping the one picked.
    void FillLetterTypes();
    // The list again from the filters (ticks of rows still listed kept).
    void FillIndvGrid();
    // The ticked category codes above 0.
    std::vector<std::int32_t> GetCategoryList() const;
    // The numbers of the ticked rows above 0, in grid order.
    std::vector<std::int32_t> GetSelectedList() const;
    // The letter type picked: its user number (0: none).
    std::int16_t pickedUserId() const;

    void cmdOK_Click();
    void CmdRptDef_Click();
    void CmdPrintSetup_Click();

    // The letter of the last OK (nullptr before one printed).
    const std::shared_ptr<clsPrGenLtr>& letter() const { return letter_; }
    const quillon::clsRptPrintParams& printParams() const { return params_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fillCategories();
    void rptDateValidated();
    void comboChanged(widgets::QDBCombo* combo, bool filterOn, std::int32_t& last);
    void tickAll(bool ticked);
    ui::RptEngine* engine() const;

    std::shared_ptr<ui::RptEngine> engine_;
    std::shared_ptr<clsPrGenLtr> letter_;
    quillon::clsRptPrintParams params_;
    std::int16_t menuId_ = 0;
    int rptYear_ = 0;
    std::int32_t lastCity_ = -1, lastRlgn_ = -1;
    std::vector<std::int32_t> lastCategories_;
    bool listFamilyWise_ = true;  // the kind of the rows listed now
};

// Opens a new form as a modeless window of the main window.
frmPrGenLtrs* openGenLtrsForm();

}  // namespace kd::letters
