#pragma once
// frmQDbList: the modal list picker through which the user chooses one record
// of a coded table by its code or its name. The caller sets the properties,
// RecordSource last, shows the window modally (exec) and then reads
// bCancelled and lValue. clsQDBCombo connects the list to the record filters.

#include <widgets/qdbcombo.h>

#include <dao/dao.h>

#include <QDialog>

#include <cstdint>
#include <string>

class QPushButton;

namespace kd::ui {

class clsQDBCombo : public widgets::IQDBComboCallback {
public:
    bool QDBComboFilter(std::int32_t lFilterID, dao::Recordset& oRecordSet) override;
    bool QDBComboPrefix(std::int32_t lPrefixID, dao::Recordset& oRecordSet) override;
};

class frmQDbList : public QDialog {
    Q_OBJECT
public:
    explicit frmQDbList(QWidget* parent = nullptr);
    ~frmQDbList() override;

    std::string sCaption;
    std::string sCodeExpr;
    std::string sNameExpr;
    std::string sNameFallback;  // shown when sNameExpr is blank (widgets::QDBCombo::NameFallbackField)
    std::string sCodeOrder;
    std::string sNameOrder;
    dao::Variant lPrefix = dao::Null;
    dao::Variant lPrefix2 = dao::Null;
    std::int32_t lIDFilter = 0;
    std::int32_t lIDPrefix = 0;
    // Setting it loads the list (set it last).
    void setRecordSource(dao::Recordset rs);

    std::int32_t lValue() const { return value_; }
    bool bCancelled() const { return cancelled_; }

    widgets::QDBCombo* qdbList() const { return list_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* selectAllButton() const { return selectAll_; }

public slots:
    void cmdOk_Click();

protected:
    void reject() override;
    // The first showing is the form's load: it is fitted to the screen.
    void showEvent(QShowEvent* e) override;

private:
    void noteValue();

    widgets::QDBCombo* list_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
    QPushButton* selectAll_;
    clsQDBCombo callback_;
    std::int32_t value_ = 0;
    bool cancelled_ = true;
    bool fitted_ = false;
};

}  // namespace kd::ui
