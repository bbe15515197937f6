#pragma once
// frmNomiGuardian: the guardian of a minor nominee. Stores nothing: takes the
// values in Menu and hands them back once through ProcessOver on closing.

// moc cannot read the C++20 library headers this pulls in.
#ifndef Q_MOC_RUN
#include <dao/value.h>
#endif

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace kd::widgets {
class QDBCombo;
}

namespace kd::masters {

// Binds a combo to one code list of GENE_HELP (never its "* New *" row 1);
// with `editable`, Insert and F2 open the code-list editor and the list is
// read again afterwards. Shared by the nominee form and this dialog.
void bindNomineeCodeList(widgets::QDBCombo* c, int helpType, QObject* owner, bool editable);

class frmNomiGuardian : public QDialog {
    Q_OBJECT
public:
    using ProcessOverHandler = std::function<void(std::string& name, std::uint8_t& relation, std::string& add1,
                                                  std::string& add2, std::string& add3, std::string& add4,
                                                  std::uint8_t& title, dao::Variant& id)>;

    explicit frmNomiGuardian(QWidget* parent = nullptr);
    ~frmNomiGuardian() override;

    // The opener's handler of ProcessOver.
    void setProcessOver(ProcessOverHandler h) { processOver_ = std::move(h); }

    // Shows the dialog modally; the parameters are not written back.
    void Menu(std::string& strName, std::uint8_t& iRelation, std::string& strAdd1, std::string& strAdd2,
              std::string& strAdd3, std::string& strAdd4, std::uint8_t& iTitle, dao::Variant& varNomiId);

    bool ValidateData();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void okClicked();
    void cancelClicked();
    void finish(bool edited);

    QLineEdit* txtName_;
    widgets::QDBCombo* qdbRelation_;
    widgets::QDBCombo* qdbTitle_;
    QLineEdit* txtPAdd_[4];
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    bool changed_ = false;
    bool over_ = false;
    std::string name_, add_[4];
    std::uint8_t relation_ = 0, title_ = 0;
    dao::Variant id_;
    std::string outName_, outAdd_[4];
    std::uint8_t outRelation_ = 0, outTitle_ = 0;
    ProcessOverHandler processOver_;
};

}  // namespace kd::masters
