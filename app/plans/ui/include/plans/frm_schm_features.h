#pragma once
// The suggestion form: a client's name, a scheme, a proposed date and amount
// kept under a suggestion number; OK checks and stores it, Delete removes one
// suggestion, a range or all of the agency's. Several may be open at once.

#include <ui/formdesc.h>

#include <dao/dao.h>

#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kd::widgets {
class DateBox;
class IntBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::plans {

class clsPrSchmFeatures;

inline constexpr const char* kSchmFeaturesForm = "frmSchmFeatures";

class frmSchmFeatures : public QWidget {
    Q_OBJECT
public:
    explicit frmSchmFeatures(QWidget* parent = nullptr);
    ~frmSchmFeatures() override;

    // Shows suggestion `iSuggestivePlanNo` of the agency (nothing filled when
    // it has none), the number box disabled, in entry mode `iAddOrEdit`.
    void Menu(std::uint8_t iAddOrEdit, std::int32_t iSuggestivePlanNo);

    std::uint8_t nSchmCode() const { return nSchmCode_; }
    std::uint8_t nEntryMode() const { return nEntryMode_; }
    std::int16_t nExitAction() const { return nExitAction_; }
    // The sheet layout of the scheme chosen last (1267 before any choice).
    std::int32_t reportNumber() const { return reportNumber_; }

    // The buttons' work, as the buttons do it.
    void NewSuggestion();
    // False when a check refused the entries or the row could not be stored.
    bool Ok();
    void Delete();
    void Cancel();
    // "&Define Rpt.": the definition chooser for the sheet of the scheme chosen last.
    void DefineRpt();

    // The sheet class the form prints through, kept while it is open.
    const std::shared_ptr<clsPrSchmFeatures>& sheet() const { return sheet_; }

signals:
    // Once, as the form closes: 1 after an OK that stored, else 2.
    void ProcessOver(int nAction);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectScheme();
    void ClearSuggestion();
    void showSuggestion(std::int32_t number, const std::string& name, std::int32_t scheme, dao::Date proposed,
                        dao::Currency amount);
    void showNextNumber();
    void nameLeft();
    void numberLeft();
    void schemeLeft();
    void nscTermLeft();
    void deleteOptionChosen();
    bool deleteChosen();
    std::int32_t lastNumber() const;
    void printSheet(const struct Suggestion& s);

    ui::FormFields fields_;
    QLineEdit* txtCustomerName_ = nullptr;
    QLineEdit* txtSuggestionSNo_ = nullptr;
    QComboBox* cmbSchm_ = nullptr;
    widgets::QDBCombo* qdbNoOfYear_ = nullptr;
    widgets::DateBox* mhdAcStartdate_ = nullptr;
    widgets::RealBox* mhrAmt_ = nullptr;
    widgets::QDBCombo* QDBNoOfYears_ = nullptr;
    QRadioButton* OptOldReport_ = nullptr;
    QRadioButton* OptNewReport_ = nullptr;
    QRadioButton* optIndv_ = nullptr;
    QRadioButton* optRange_ = nullptr;
    QRadioButton* optAll_ = nullptr;
    widgets::IntBox* mhSuggNoD_ = nullptr;
    widgets::IntBox* mhSuggNofrD_ = nullptr;
    widgets::IntBox* mhSuggNoToD_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdRptDef_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    dao::Recordset termRows_, nscTermRows_;

    std::uint8_t nSchmCode_ = 0;
    std::uint8_t nEntryMode_ = 1;
    std::int16_t nExitAction_ = 0;
    std::int32_t reportNumber_ = 1267;
    bool deleteMode_ = false;
    std::int32_t termOnEntry_ = -1;
    std::shared_ptr<clsPrSchmFeatures> sheet_;
    // The definition settled for each sheet layout by Define Rpt. or a first print.
    std::map<std::int32_t, std::int16_t> settled_;
    bool over_ = false;
    // The number of the agency's row this form shows (loaded or stored), 0
    // for none: OK updates that row, any other number is a new suggestion.
    std::int32_t shownRow_ = 0;
};

// A new form, shown as a window of the main window, ready for a new suggestion.
frmSchmFeatures* openSchmFeatures();

}  // namespace kd::plans
