#pragma once
// frmBH_Holder: the guardian of a minor's account, the joint holders of a
// joint account or the spouse of a SCSS account. Every scheme's account form
// opens it and keeps what it hands back; the account form, not the dialog,
// writes the account's BH_Holder row when it saves (AccountHolders).

// moc cannot read the C++20 library headers these pull in.
#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <dao/value.h>
#include <kd/data/holders.h>
#endif

#include <ui/formdesc.h>
#include <widgets/qdbcombo.h>

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kd::widgets {
class DateBox;
}
namespace kd::ui {
class Binder;
}

namespace kd::masters {

// The holders' row and its store live below the windows; the names stay here for the forms.
using data::AccountHolders;
using data::HolderEntry;

class frmBH_Holder : public QDialog, public widgets::IQDBComboCallback {
    Q_OBJECT
public:
    enum class Mode { Guardian, JointHolders, Spouse };

    explicit frmBH_Holder(QWidget* parent = nullptr);
    ~frmBH_Holder() override;

    // The account's subscriber (Indv_Sno); set before Menu.
    std::int32_t iIndv = 0;

    // Shows the dialog modally; on return every by-reference argument holds
    // the dialog's value, after OK the panels' and after Cancel the values it
    // opened with. iSchmIdNo is 0 for an account not yet saved.
    void Menu(std::uint8_t iScheme, std::int32_t iSchmIdNo, std::string& sJN, std::uint8_t& iJRelation,
              std::string& sJA1, std::string& sJA2, std::string& sJA3, std::string& sJA4, dao::Date& ddb,
              std::uint8_t& iTitle, std::uint8_t iAcntType, std::string& sJN_1, std::uint8_t& iJRelation_1,
              std::string& sJA1_1, std::string& sJA2_1, std::string& sJA3_1, std::string& sJA4_1, dao::Date& ddb_1,
              std::uint8_t& iTitle_1);
    // The same over the values an account form keeps.
    void Menu(std::uint8_t iScheme, std::int32_t iSchmIdNo, std::uint8_t iAcntType, AccountHolders& holders);

    // True when the first holder has a name; otherwise says so.
    bool ValidateData();

    // data::FillHolderIndvSno, as the dialog calls it on opening.
    static void FillHolderIndvSno(dao::Database& pos) { data::FillHolderIndvSno(pos); }

    Mode mode() const { return mode_; }
    bool changed() const { return changed_; }

    QGroupBox* frameSelect() const { return frameSelect_; }
    QRadioButton* optSelectType(int index) const { return opt_[index]; }
    QGroupBox* frame(int index) const { return panels_[index].frame; }
    widgets::QDBCombo* qdbTitle(int index) const { return panels_[index].title; }
    widgets::QDBCombo* qdbJointHolder(int index) const { return panels_[index].jointHolder; }
    widgets::QDBCombo* qdbSubscriber(int index) const { return panels_[index].subscriber; }
    QLineEdit* txtName(int index) const { return panels_[index].name; }
    QLineEdit* txtPAdd(int line, int index) const { return panels_[index].add[line - 1]; }
    widgets::QDBCombo* qdbRelation(int index) const { return panels_[index].relation; }
    widgets::DateBox* mhDdob(int index) const { return panels_[index].dob; }
    QPushButton* cmdOk() const { return ok_; }
    QPushButton* cmdCancel() const { return cancel_; }

    bool QDBComboFilter(std::int32_t lFilterID, dao::Recordset& oRecordSet) override;
    bool QDBComboPrefix(std::int32_t lPrefixID, dao::Recordset& oRecordSet) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Panel {
        QGroupBox* frame = nullptr;
        widgets::QDBCombo* title = nullptr;
        widgets::QDBCombo* jointHolder = nullptr;
        widgets::QDBCombo* subscriber = nullptr;
        QLineEdit* name = nullptr;
        std::array<QLineEdit*, 4> add{};
        widgets::QDBCombo* relation = nullptr;
        widgets::DateBox* dob = nullptr;
    };
    void buildPanel(int index);
    void loadForm(std::uint8_t scheme, std::uint8_t acntType);
    void setCombos();
    void showPanel(int index, const HolderEntry& h);
    HolderEntry readPanel(int index) const;
    void selectType(int option);
    void fillFromIndividuals();
    void fillFromHolders();
    void onOk();
    void onCancel();
    void closeRecordsets();

    Mode mode_ = Mode::Guardian;
    QGroupBox* frameSelect_ = nullptr;
    std::array<QRadioButton*, 3> opt_{};
    std::array<Panel, 2> panels_{};
    std::array<ui::FormFields, 2> panelFields_;
    // Each panel's controls to its holder's columns of the row.
    std::array<ui::Binder*, 2> binders_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool changed_ = false;
    bool closing_ = false;
    std::int32_t family_ = 0;
    AccountHolders opened_;
    AccountHolders kept_;
    dao::Recordset individuals_, holders_, codes_;
};

// The form registry's opener (arguments: scheme code, account identifier,
// account type, subscriber): the holders of a saved account, changed in one
// transaction once the dialog has closed with other values than the stored.
void openHolderDialog(const std::vector<dao::Variant>& args);

}  // namespace kd::masters
