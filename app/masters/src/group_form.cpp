#include <masters/agency_forms.h>
#include <masters/services.h>
#include <shell/agency_state.h>
#include <shell/licmain.h>

#include "form_helpers.h"

#include <kd/data/common_tables.h>
#include <kd/data/databases.h>
#include <ui/binder.h>
#include <dao/rowmap.h>
#include <ui/entryform.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <ui/uiglobals.h>
#include <widgets/inputboxes.h>
#include <widgets/uihelper.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

namespace {

// A new group starts in the financial year of the run date.
GroupRecord newGroup()
{
    GroupRecord g;
    g.finYearB = finYearBegin(runDate());
    return g;
}

const ui::FormDesc& groupForm()
{
    static const ui::FormDesc d = ui::FormDesc(data::tblAGENT())
                                      .messages(kTitle)
                                      .section()
                                      .field("Agnt_Name", "Agency Group", "txtGroupName")
                                      .wholeValue()
                                      .field("Fin_YearB", "Financial Year Beginning", "txtFinYearB", ui::EntryKind::Date)
                                      .page("Address")
                                      .field("Agnt_Add1", {}, "txtAgntAdd1")
                                      .field("Agnt_Add2", {}, "txtAgntAdd2")
                                      .field("Agnt_Add3", {}, "txtAgntAdd3")
                                      .field("Agnt_Add4", {}, "txtAgntAdd4")
                                      .field("Agnt_PhnO", "Phone (Off)", "txtAgntPhnO")
                                      .field("Agnt_PhnR", "(Resi)", "txtAgntPhnR")
                                      .field("Agnt_PinCd", "Pin code", "txtAgntPinCd")
                                      .page("Mobile-EMail")
                                      .field("Agnt_Mobil", "Mobile No", "txtAgntMobil")
                                      .field("Agnt_PagNo", "Pager No", "txtAgntPagNo")
                                      .field("Agnt_EMail", "E-Mail", "txtAgntEMail")
                                      .field("Agnt_FaxNo", "Fax No", "txtAgntFaxNo");
    return d;
}

}  // namespace

// The group's entry: its AGENT row, one new group per opening.
class frmAgntAgrp::GroupEntry : public ui::EntryForm {
public:
    explicit GroupEntry(QWidget* parent);
    void password()
    {
        binder().setChanged(true);
        askNewPassword();
    }

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t, bool) override { return GroupRecord::rowMap().toValues(newGroup()); }
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool saved() override;
    void shown() override;

private:
    void groupCtrls();
    QLineEdit* address(int line) const { return fields_.get<QLineEdit>("Agnt_Add" + std::to_string(line + 1)); }

    ui::FormFields fields_;
};

frmAgntAgrp::GroupEntry::GroupEntry(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("GroupEntry");
    QVBoxLayout* top = fields_.build(this, groupForm());
    auto* password = new QPushButton("&Password", this);
    password->setObjectName("cmdPassword");
    connect(password, &QPushButton::clicked, this, &GroupEntry::password);
    deleteButton()->hide();  // a group is not deleted here
    QHBoxLayout* buttons = buttonRow();
    buttons->insertWidget(0, password);
    top->addLayout(buttons);

    for (int i = 0; i < 3; ++i) connect(address(i), &QLineEdit::textChanged, this, &GroupEntry::groupCtrls);
    for (int i = 0; i < 2; ++i)
        connect(address(i), &QLineEdit::editingFinished, this, [this, i] {
            if (address(i)->text().isEmpty())
                for (int j = i + 1; j < 4; ++j) address(j)->clear();
        });
    connect(fields_.get<QLineEdit>("Agnt_PinCd"), &QLineEdit::editingFinished, this, [this] {
        fields_.pages()->setCurrentIndex(1);
        fields_.control("Agnt_Mobil")->setFocus();
    });
}

void frmAgntAgrp::GroupEntry::prepare(Setup& s)
{
    s.caption = "Group Information";
    s.what = "The agency group";
    s.db = kd::gdbCommon;
    s.quitQuestion = Setup::QuitQuestion::WhenChanged;
    s.okNeedsChange = true;
    s.okCancelKeys = true;
    // The group is an AGENT row: the controls are bound to its columns.
    fields_.bind(binder());
}

void frmAgntAgrp::GroupEntry::shown()
{
    groupCtrls();
    fields_.pages()->setCurrentIndex(0);
}

void frmAgntAgrp::GroupEntry::groupCtrls()
{
    const bool l1 = !address(0)->text().isEmpty();
    const bool l2 = !address(1)->text().isEmpty();
    const bool l3 = !address(2)->text().isEmpty();
    address(1)->setEnabled(l1);
    address(2)->setEnabled(l1 && l2);
    address(3)->setEnabled(l1 && l2 && l3);
}

bool frmAgntAgrp::GroupEntry::check()
{
    auto* finYearB = fields_.get<widgets::DateBox>("Fin_YearB");
    if (const std::string msg = CheckFinYearStart(finYearB->date()); !msg.empty()) {
        infoBox(msg);
        finYearB->setFocus();
        return false;
    }
    auto* pinCode = fields_.get<QLineEdit>("Agnt_PinCd");
    if (const std::string msg = CheckPinCode(str(pinCode->text())); !msg.empty()) {
        infoBox(msg);
        fields_.pages()->setCurrentIndex(0);  // the address page
        pinCode->setFocus();
        pinCode->selectAll();
        return false;
    }
    const std::string name = str(fields_.get<QLineEdit>("Agnt_Name")->text());
    // The name is checked before the open agency is closed, so a refused
    // name leaves the agency open.
    if (const std::string msg = CheckGroupName(name, kd::gdbCommon); !msg.empty()) {
        infoBox(msg);
        return false;
    }
    // The agency's files leave the workspace before the save's transaction.
    if (agencyServices()) agencyServices()->closeAgency();
    // Another workstation may have stored the name meanwhile: that group stands.
    if (const std::string msg = CheckGroupName(name, kd::gdbCommon); !msg.empty()) {
        infoBox(msg);
        closeAs(1);
        return false;
    }
    return true;
}

std::int32_t frmAgntAgrp::GroupEntry::store(const dao::RowValues& row, bool)
{
    GroupRecord g = newGroup();
    GroupRecord::rowMap().fromValues(row, g);
    return StoreGroupRow(g, kd::gdbCommon);
}

bool frmAgntAgrp::GroupEntry::saved()
{
    try {
        CreateGroupFiles(static_cast<std::int16_t>(currentCode()), kd::gdbCommon);
    } catch (const std::exception& e) {
        infoBox("The agency group could not be created; nothing was stored.\n" + describe(e));
        return false;
    }
    return true;
}

frmAgntAgrp::frmAgntAgrp(QWidget* parent) : ui::EntryDialog(parent)
{
    setObjectName("frmAgntAgrp");
    entry_ = new GroupEntry(this);
    // Opening for a new group resets the language settings of the agency in hand.
    kd::gbMultiLang = false;
    kd::gbPrHindiName = false;
    entry_->openAdd(true, true);
    setForm(entry_);
    modLicMain::SetAgencyMenu();
}

frmAgntAgrp::~frmAgntAgrp() = default;

void frmAgntAgrp::cmdOk() { entry_->cmdOk(); }
void frmAgntAgrp::cmdCancel() { entry_->cmdCancel(); }
void frmAgntAgrp::cmdPassword() { entry_->password(); }
bool frmAgntAgrp::changed() const { return entry_->changed(); }

void frmAgntAgrp::done(int result)
{
    ui::setGctlLastFocus(nullptr);
    QDialog::done(result);
    modLicMain::SetAgencyMenu();
}

}  // namespace kd::masters
