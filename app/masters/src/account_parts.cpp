#include <masters/account_parts.h>

#include <masters/bank_cash.h>
#include <masters/branch.h>

#include <kd/data/databases.h>
#include <widgets/qdbcombo.h>

#include <dao/dao.h>

#include <QLabel>
#include <QWidget>

namespace kd::masters {

void SetInstrumentCaptions(int depoBy, QLabel* number, QLabel* date)
{
    if (depoBy == 4) {
        number->setText("DD NO.");
        date->setText("DD Date");
    } else if (depoBy == 5) {
        number->setText("Pay Order NO.");
        date->setText("Pay Order Date");
    } else {
        number->setText("Cheque NO.");
        date->setText("Cheque Date");
    }
}

namespace {

int acpComboCode(const widgets::QDBCombo* c)
{
    const dao::Variant v = c->Value();
    return v.isNull() ? -1 : v.toLong();
}

// A master saved from the form: its combo reads its rows again.
void acpReread(widgets::QDBCombo* combo) { combo->setRecordSource(combo->RecordSource()); }

}  // namespace

void OpenBranchMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken)
{
    const int code = acpComboCode(combo);
    if (!add && code <= 0) return;
    auto* m = new frmBranchN;
    form->setEnabled(false);
    QObject::connect(m, &frmBranchN::ProcessOver, form, [form, combo, taken](int, int branch, bool) {
        form->setEnabled(true);
        if (branch <= 0) return;
        acpReread(combo);
        combo->setValue(dao::Variant(static_cast<std::int16_t>(branch)));
        if (taken) taken();
    });
    if (add)
        m->Addn(true, true);
    else
        m->Altr(static_cast<std::int16_t>(code), true, true);
}

void OpenBankMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken)
{
    const int code = acpComboCode(combo);
    if (!add && code <= 0) return;
    auto* m = new frmBankMaster;
    QObject::connect(m, &frmBankMaster::ProcessOver, form, [combo, taken](int bank) {
        if (bank <= 0) return;
        acpReread(combo);
        combo->setValue(dao::Variant(bank));
        if (taken) taken();
    });
    if (add)
        m->NewBank();
    else
        m->ModifyBank(code);
}

bool ClientBirthDate(std::int32_t indvSno, dao::Date& dob)
{
    dob = dao::Date();
    if (indvSno <= 0) return false;
    dao::Recordset rs = gdbAgent.openRecordset("SELECT Indv_Dob FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                               dao::RecordsetType::Snapshot, dao::opt::None, {indvSno});
    if (rs.eof()) return false;
    const dao::Variant v = rs.value("Indv_Dob");
    if (!v.isNull()) dob = v.toDate().dateOnly();
    return true;
}

}  // namespace kd::masters
