#include <masters/agency_forms.h>
#include <masters/services.h>
#include <shell/agency_state.h>

#include "form_helpers.h"

#include <kd/data/common_tables.h>
#include <kd/data/databases.h>
#include <ui/binder.h>
#include <dao/rowmap.h>
#include <ui/entryform.h>
#include <ui/libmisc.h>
#include <ui/uiglobals.h>
#include <widgets/inputboxes.h>
#include <widgets/uihelper.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

namespace {

// The group's columns of its AGENT row. A financial year left without a date
// keeps the one the record was given.
const dao::RowMap<GroupRecord>& groupColumns()
{
    using G = GroupRecord;
    static const dao::RowMap<G> map =
        dao::RowMap<G>()
            .add("Agnt_Name", &G::name)
            .add("Agnt_Add1", &G::add1)
            .add("Agnt_Add2", &G::add2)
            .add("Agnt_Add3", &G::add3)
            .add("Agnt_Add4", &G::add4)
            .add("Agnt_PinCd", &G::pinCd)
            .add("Agnt_PhnO", &G::phnO)
            .add("Agnt_PhnR", &G::phnR)
            .add("Agnt_Mobil", &G::mobil)
            .add("Agnt_PagNo", &G::pagNo)
            .add("Agnt_EMail", &G::eMail)
            .add("Agnt_FaxNo", &G::faxNo)
            .add({"Fin_YearB",
                  [](G& g, const dao::Variant& v) {
                      if (v.isDate()) g.finYearB = v.toDate();
                  },
                  [](const G& g) -> std::optional<dao::Variant> { return dao::Variant(g.finYearB); }});
    return map;
}

// A new group starts in the financial year of the run date.
GroupRecord newGroup()
{
    GroupRecord g;
    g.finYearB = finYearBegin(runDate());
    return g;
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
    dao::RowValues fetch(std::int32_t, bool) override { return groupColumns().toValues(newGroup()); }
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool saved() override;
    void shown() override;

private:
    void groupCtrls();

    QLineEdit* txtGroupName_;
    widgets::DateBox* txtFinYearB_;
    QLineEdit* txtAgntAdd_[4];
    QLineEdit *txtAgntPhnO_, *txtAgntPhnR_, *txtAgntPinCd_, *txtAgntMobil_, *txtAgntPagNo_, *txtAgntEMail_,
        *txtAgntFaxNo_;
    QTabWidget* SSTab1_;
};

frmAgntAgrp::GroupEntry::GroupEntry(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("GroupEntry");
    auto mk = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    txtGroupName_ = mk("txtGroupName");
    txtFinYearB_ = new widgets::DateBox(this);
    txtFinYearB_->setObjectName("txtFinYearB");
    for (int i = 0; i < 4; ++i) txtAgntAdd_[i] = mk(("txtAgntAdd" + std::to_string(i + 1)).c_str());
    txtAgntPhnO_ = mk("txtAgntPhnO");
    txtAgntPhnR_ = mk("txtAgntPhnR");
    txtAgntPinCd_ = mk("txtAgntPinCd");
    txtAgntMobil_ = mk("txtAgntMobil");
    txtAgntPagNo_ = mk("txtAgntPagNo");
    txtAgntEMail_ = mk("txtAgntEMail");
    txtAgntFaxNo_ = mk("txtAgntFaxNo");

    auto* head = new QFormLayout;
    head->addRow("Agency Group", txtGroupName_);
    head->addRow("Financial Year Beginning", txtFinYearB_);
    SSTab1_ = new QTabWidget(this);
    auto* address = new QWidget;
    auto* al = new QFormLayout(address);
    for (auto* e : txtAgntAdd_) al->addRow("", e);
    al->addRow("Phone (Off)", txtAgntPhnO_);
    al->addRow("(Resi)", txtAgntPhnR_);
    al->addRow("Pin code", txtAgntPinCd_);
    auto* mobile = new QWidget;
    auto* ml = new QFormLayout(mobile);
    ml->addRow("Mobile No", txtAgntMobil_);
    ml->addRow("Pager No", txtAgntPagNo_);
    ml->addRow("E-Mail", txtAgntEMail_);
    ml->addRow("Fax No", txtAgntFaxNo_);
    SSTab1_->addTab(address, "Address");
    SSTab1_->addTab(mobile, "Mobile-EMail");

    auto* password = new QPushButton("&Password", this);
    password->setObjectName("cmdPassword");
    connect(password, &QPushButton::clicked, this, &GroupEntry::password);
    deleteButton()->hide();  // a group is not deleted here
    QHBoxLayout* buttons = buttonRow();
    buttons->insertWidget(0, password);
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(SSTab1_);
    top->addLayout(buttons);

    for (int i = 0; i < 3; ++i)
        connect(txtAgntAdd_[i], &QLineEdit::textChanged, this, &GroupEntry::groupCtrls);
    for (int i = 0; i < 2; ++i)
        connect(txtAgntAdd_[i], &QLineEdit::editingFinished, this, [this, i] {
            if (txtAgntAdd_[i]->text().isEmpty())
                for (int j = i + 1; j < 4; ++j) txtAgntAdd_[j]->clear();
        });
    connect(txtAgntPinCd_, &QLineEdit::editingFinished, this, [this] {
        SSTab1_->setCurrentIndex(1);
        txtAgntMobil_->setFocus();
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
    ui::Binder& b = binder();
    b.setTable(data::tblAGENT());
    b.setMessageTitle(kTitle);
    b.bind("Agnt_Name", txtGroupName_);
    b.bind("Fin_YearB", txtFinYearB_);
    for (int i = 0; i < 4; ++i) b.bind("Agnt_Add" + std::to_string(i + 1), txtAgntAdd_[i]);
    b.bind("Agnt_PhnO", txtAgntPhnO_);
    b.bind("Agnt_PhnR", txtAgntPhnR_);
    b.bind("Agnt_PinCd", txtAgntPinCd_);
    b.bind("Agnt_Mobil", txtAgntMobil_);
    b.bind("Agnt_PagNo", txtAgntPagNo_);
    b.bind("Agnt_EMail", txtAgntEMail_);
    b.bind("Agnt_FaxNo", txtAgntFaxNo_);
}

void frmAgntAgrp::GroupEntry::shown()
{
    groupCtrls();
    SSTab1_->setCurrentIndex(0);
}

void frmAgntAgrp::GroupEntry::groupCtrls()
{
    const bool l1 = !txtAgntAdd_[0]->text().isEmpty();
    const bool l2 = !txtAgntAdd_[1]->text().isEmpty();
    const bool l3 = !txtAgntAdd_[2]->text().isEmpty();
    txtAgntAdd_[1]->setEnabled(l1);
    txtAgntAdd_[2]->setEnabled(l1 && l2);
    txtAgntAdd_[3]->setEnabled(l1 && l2 && l3);
}

bool frmAgntAgrp::GroupEntry::check()
{
    if (!txtFinYearB_->date()) {
        infoBox("Financial Year Beginning...Invalid Date !");
        txtFinYearB_->setFocus();
        return false;
    }
    // The name is checked before the open agency is closed, so a refused
    // name leaves the agency open.
    if (const std::string msg = CheckGroupName(str(txtGroupName_->text()), kd::gdbCommon); !msg.empty()) {
        infoBox(msg);
        return false;
    }
    // The agency's files leave the workspace before the save's transaction.
    if (services().closeAgency) services().closeAgency();
    // Another workstation may have stored the name meanwhile: that group stands.
    if (const std::string msg = CheckGroupName(str(txtGroupName_->text()), kd::gdbCommon); !msg.empty()) {
        infoBox(msg);
        closeAs(1);
        return false;
    }
    return true;
}

std::int32_t frmAgntAgrp::GroupEntry::store(const dao::RowValues& row, bool)
{
    GroupRecord g = newGroup();
    groupColumns().fromValues(row, g);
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
    if (services().setAgencyMenu) services().setAgencyMenu();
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
    if (services().setAgencyMenu) services().setAgencyMenu();
}

}  // namespace kd::masters
