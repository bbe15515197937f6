#pragma once
// frmPrMailOptions ("Label Printing :: Options"): the sheet of mailing labels
// (label size, pitches, margins, labels across, paper) with a full-size
// preview of the first row on the paper. Ok rewrites the layout of the label
// report (901) in the agency's report file, all or nothing, saves the
// settings in the report options file (section FRMPRMAILOPTIONS) and tells
// the opener; Cancel touches nothing.

#include <letters/label_layout.h>

#include <quillon/rpt_ini.h>

#include <dao/dao.h>

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSlider;
class QWidget;

namespace kd::letters {

// Where the engine prints the label report (portrait) on paper `paperCode`.
LabelPlacement labelSheetPlacement(std::int32_t paperCode);

// What the dialog tells its opener on Ok (neither is touched on Cancel).
struct LabelSettingsOpener {
    bool bLabelSettingsChanged = false;
    std::int16_t nLabelAcross = 0;
};

// The form table's name of the dialog.
inline constexpr const char* kFrmPrMailOptions = "frmPrMailOptions";

class frmPrMailOptions : public QDialog {
public:
    explicit frmPrMailOptions(QWidget* parent = nullptr);
    ~frmPrMailOptions() override;

    // Keeps the opener and shows the dialog modally; returns when it closes.
    // The label type is accepted and not used.
    void LabelSettings(LabelSettingsOpener& iofrmLabel, const std::string& isLabelType = {});

    // The layout the fields show now.
    LabelLayout layout() const;
    // The paper the list shows (its code, 0 when the list is empty).
    std::int32_t paperCode() const;
    // What the fit and count labels show.
    std::string fitText() const;
    std::string countText() const;

    // Ok: checks, rewrites 901, saves, tells the opener and closes; false
    // (the dialog stays, nothing written) after a message.
    bool cmdSave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Paper {
        std::int32_t code = 0;
        std::string name;
        double scaleHeight = 0, scaleWidth = 0, height = 0, width = 0;
    };
    void build();
    QGroupBox* buildResults();
    QGroupBox* buildPreview();
    void InitForm();
    void FillPaperSizes();
    void LoadSettings();
    void SaveSettings();
    void SetupPreview();
    void DrawLabels();
    void checkLength(QLineEdit* field, bool margin);
    void checkAcross();
    bool ValidateAll();
    const Paper* currentPaper() const;

    LabelSettingsOpener* opener_ = nullptr;
    // The agency's report file, held while the dialog is open.
    dao::Database rptDb_;
    std::vector<Paper> papers_;
    bool loaded_ = false;
    bool sizeExceeded_ = false;

    QLineEdit* txtLabelWidth = nullptr;
    QLineEdit* txtLabelHeight = nullptr;
    QLineEdit* txtHPitch = nullptr;
    QLineEdit* txtVPitch = nullptr;
    QLineEdit* txtTopMargin = nullptr;
    QLineEdit* txtSideMargin = nullptr;
    QLineEdit* txtLabelAcross = nullptr;
    QSlider* sldLabelAcross = nullptr;
    QComboBox* cmbPageSize = nullptr;
    QLabel* lblError = nullptr;
    QLabel* lblLabelCount = nullptr;
    QScrollArea* picMainContain = nullptr;
    QWidget* picMain = nullptr;
    QWidget* picTop = nullptr;
    QWidget* picSide = nullptr;
    std::vector<QWidget*> picLabel;
};

// The dialog's options file in the data folder: KalvoDunetReports, the
// data owner's number as it stands (1, not 01) and .INI; read from the
// padded name while only that one exists. Section FRMPRMAILOPTIONS.
std::string labelOptionsFile(bool forSaving = false);
quillon::clsRptINI labelOptionsIni(bool forSaving = false);
// Labels across as last confirmed in the dialog (key LABELACROSS); 1 when
// none was saved.
std::int16_t savedLabelAcross();
// An Options button: the dialog over `parent` for `opener`, modal.
void openLabelOptions(QWidget* parent, LabelSettingsOpener& opener);
// Opened by name from the form table: over the main window, no opener told.
void openLabelOptionsAlone();

}  // namespace kd::letters
