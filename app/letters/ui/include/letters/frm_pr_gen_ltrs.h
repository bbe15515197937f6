#pragma once
// "Print General Letters" (frmPrGenLtrs): the individuals, or family-wise
// the heads of families, narrowed by categories, city and religion and
// without those who already had the chosen letter type in the report date's
// year, ticked and sent a general letter (950) on the letter type's own
// definition, then, when asked, a mailing label (901) each on the sheet the
// label options dialog saved, to the same output. Ticks of rows still listed
// survive a re-listing, so a date changed just before OK loses none.

#include <letters/frm_pr_mail_options.h>
#include <letters/pr_gen_ltr.h>
#include <letters/pr_mail_l.h>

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
    QCheckBox* chkWthMailLbls;
    QPushButton* cmdOptions;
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

    // The labels across last saved in the label options; an empty value
    // leaves the layout as it counted (1 across), above 0 it is on record.
    void LoadLabelSettings();

    void cmdOK_Click();
    void CmdRptDef_Click();
    void CmdPrintSetup_Click();
    void cmdOptions_Click();

    // What the label options dialog tells this form when a layout is saved there.
    LabelSettingsOpener labelSettings;
    // Labels across the sheet for the labels printed.
    std::int16_t nLabelAcross = 1;

    // The letter of the last OK (nullptr before one printed).
    const std::shared_ptr<clsPrGenLtr>& letter() const { return letter_; }
    // The labels of the last OK (nullptr when none printed).
    const std::shared_ptr<clsPrMailL>& labels() const { return labels_; }
    const quillon::clsRptPrintParams& printParams() const { return params_; }

protected:
    // The first showing is the form's load: it is fitted to the screen.
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void layOutControls();
    void connectControls();
    void fillCategories();
    void rptDateValidated();
    void comboChanged(widgets::QDBCombo* combo, bool filterOn, std::int32_t& last);
    void tickAll(bool ticked);
    void printLabels(ui::RptEngine& e, const std::vector<std::int32_t>& numbers);
    ui::RptEngine* engine() const;

    std::shared_ptr<ui::RptEngine> engine_;
    std::shared_ptr<clsPrGenLtr> letter_;
    std::shared_ptr<clsPrMailL> labels_;
    bool labelsOnRecord_ = false;
    quillon::clsRptPrintParams params_;
    std::int16_t menuId_ = 0;
    int rptYear_ = 0;
    std::int32_t lastCity_ = -1, lastRlgn_ = -1;
    std::vector<std::int32_t> lastCategories_;
    bool listFamilyWise_ = true;  // the kind of the rows listed now
    bool fitted_ = false;
};

// Opens a new form as a modeless window of the main window.
frmPrGenLtrs* openGenLtrsForm();

}  // namespace kd::letters
