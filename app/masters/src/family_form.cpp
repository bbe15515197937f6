#include <masters/family.h>
#include <masters/individual.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/agency_tables.h>
#include <kd/data/databases.h>
#include <shell/forms.h>
#include <shell/rights.h>
#include <ui/chngconf.h>
#include <ui/libmisc.h>
#include <ui/picklists.h>
#include <widgets/qdbcombo.h>

#include <dao/text.h>

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace kd::masters {

using namespace detail;

namespace {

constexpr const char* kFamilyCaption = "Family Information";
constexpr std::int16_t kFamilyFilter = 511;  // families above the built-in row 1

QToolBar* familyToolBar()
{
    if (QWidget* w = shell::mainWindowWidget()) return w->findChild<QToolBar*>("tlbEdit");
    return nullptr;
}

const char* const kFmlyAddCols[4] = {"Fmly_Add1", "Fmly_Add2", "Fmly_Add3", "Fmly_Add4"};

std::string familyValText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }
std::int16_t familyValCode(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::int16_t{0} : v.toInt(); }


bool familyYes(const std::string& text)
{
    return widgets::MsgBox(text, widgets::msgbox::YesNo | widgets::msgbox::Question, kTitle) == widgets::msgbox::Yes;
}

}  // namespace

frmFamily::frmFamily(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmFamily");
    auto mk = [this](const char* name, QWidget* owner) {
        auto* e = new QLineEdit(owner);
        e->setObjectName(name);
        return e;
    };
    auto combo = [this](const char* name) {
        auto* c = new widgets::QDBCombo(this);
        c->setObjectName(name);
        return c;
    };
    txtFmlyTitle_ = combo("txtFmlyTitle");
    txtfmlyName_ = mk("txtfmlyName", this);
    txtFmlyPostNm_ = mk("txtFmlyPostNm", this);
    txtFmlyCity_ = combo("txtFmlyCity");
    txtFmlyLocat_ = combo("txtFmlyLocat");
    txtScheduleNo_ = mk("txtScheduleNo", this);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName("SSTab1");
    auto* address = new QWidget;
    auto* mobile = new QWidget;
    SSTab1_->addTab(address, "Address");
    SSTab1_->addTab(mobile, "Mobile-EMail");
    for (int i = 0; i < 4; ++i) txtFmlyAdd_[i] = mk(("txtFmlyAdd" + std::to_string(i + 1)).c_str(), address);
    txtFmlyPhnO_ = mk("txtFmlyPhnO", address);
    txtFmlyPhnR_ = mk("txtFmlyPhnR", address);
    txtFmlyMobil_ = mk("txtFmlyMobil", mobile);
    txtFmlyPagNo_ = mk("txtFmlyPagNo", mobile);
    txtFmlyEMail_ = mk("txtFmlyEMail", mobile);
    txtFmlyFaxNo_ = mk("txtFmlyFaxNo", mobile);

    okButton()->setStatusTip("Update the current Family Information");
    cancelButton()->setStatusTip("Cancel the current operation");
    deleteButton()->setStatusTip("Delete the current Family Information");

    auto* top = new QGridLayout;
    top->addWidget(new QLabel("Title & Name", this), 0, 0);
    auto* names = new QHBoxLayout;
    names->addWidget(txtFmlyTitle_, 1);
    names->addWidget(txtfmlyName_, 4);
    names->addWidget(txtFmlyPostNm_, 1);
    top->addLayout(names, 0, 1, 1, 3);
    top->addWidget(new QLabel("City", this), 1, 0);
    top->addWidget(txtFmlyCity_, 1, 1);
    top->addWidget(new QLabel("Locality", this), 1, 2);
    top->addWidget(txtFmlyLocat_, 1, 3);
    top->addWidget(new QLabel("Schedule No", this), 2, 0);
    top->addWidget(txtScheduleNo_, 2, 1);

    auto* a = new QGridLayout(address);
    for (int i = 0; i < 4; ++i) a->addWidget(txtFmlyAdd_[i], i, 0, 1, 4);
    a->addWidget(new QLabel("Phone Numbers (Off.)", address), 4, 0);
    a->addWidget(txtFmlyPhnO_, 4, 1);
    a->addWidget(new QLabel("(Resi.)", address), 4, 2);
    a->addWidget(txtFmlyPhnR_, 4, 3);
    auto* m = new QGridLayout(mobile);
    m->addWidget(new QLabel("Mobile No", mobile), 0, 0);
    m->addWidget(txtFmlyMobil_, 0, 1);
    m->addWidget(new QLabel("Pager No", mobile), 1, 0);
    m->addWidget(txtFmlyPagNo_, 1, 1);
    m->addWidget(new QLabel("E-Mail", mobile), 2, 0);
    m->addWidget(txtFmlyEMail_, 2, 1);
    m->addWidget(new QLabel("Fax No", mobile), 3, 0);
    m->addWidget(txtFmlyFaxNo_, 3, 1);

    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(SSTab1_);
    v->addLayout(buttonRow());

    for (QLineEdit* line : txtFmlyAdd_) {
        line->installEventFilter(this);
        connect(line, &QLineEdit::textChanged, this, [this] { EnableAddressLines(); });
    }
    for (QLineEdit* e : {txtFmlyPostNm_, txtScheduleNo_, txtFmlyPhnR_}) e->installEventFilter(this);
}

frmFamily::~frmFamily() = default;

void frmFamily::Addn(bool ibOnceOnly, bool ibAllowAddition) { open(1, true, ibOnceOnly, ibAllowAddition); }

void frmFamily::Altr(std::int32_t inFmlySno, bool ibOnceOnly, bool ibAllowAddition)
{
    open(inFmlySno, false, ibOnceOnly, ibAllowAddition);
}

void frmFamily::open(std::int32_t sno, bool add, bool onceOnly, bool allowAddition)
{
    // Every road here (menu, kit routine, a client's group box) meets the right.
    if (!shell::rightHeld("frmFamily")) {
        // Not opened: the opener hears it at once.
        emit ProcessOver(4, sno, false);
        deleteLater();
        return;
    }
    if (add)
        openAdd(onceOnly, allowAddition);
    else
        openEdit(sno, onceOnly, allowAddition);
    showForm(this, false);
}

void frmFamily::prepare(Setup& s)
{
    if (!onceOnly() && !toolBar()) setToolBar(familyToolBar());
    s.caption = kFamilyCaption;
    s.what = "The family";
    s.db = kd::gdbAgent;
    s.table = openTable(kd::gdbAgent, "FAMILY", "O_FMLY_SNO");
    s.codeIndex = "O_FMLY_SNO";
    s.nameIndex = "O_FMLY_NAME";
    s.codeField = "Fmly_Sno";
    s.nameField = "Fmly_Name";
    s.filterId = kFamilyFilter;
    s.okCancelKeys = true;
    s.quitQuestion = Setup::QuitQuestion::WhenChanged;  // typed changes are not dropped unasked
    data_.init();
    updt_.init(kd::gdbAgent);

    ui::Binder& b = binder();
    b.setTable(data::agencyTable("FAMILY"));
    b.bindCodeList("Fmly_Title", txtFmlyTitle_, kd::gdbCommon, 7, false).none(dao::Variant(std::int16_t{0}));
    b.bind("Fmly_Name", txtfmlyName_);
    b.bind("Fmly_PostN", txtFmlyPostNm_);
    b.bindCodeList("Fmly_City", txtFmlyCity_, kd::gdbCommon, 11, false).none(dao::Variant(std::int16_t{0}));
    b.bindCodeList("City_Locat", txtFmlyLocat_, kd::gdbCommon, 12, false).none(dao::Variant(std::int16_t{0}));
    b.bind("Fmly_ScheduleNo", txtScheduleNo_).size(10);
    for (int i = 0; i < 4; ++i) b.bind(kFmlyAddCols[i], txtFmlyAdd_[i]);
    b.bind("Fmly_PhnO", txtFmlyPhnO_);
    b.bind("Fmly_PhnR", txtFmlyPhnR_);
    b.bind("Fmly_Mobil", txtFmlyMobil_);
    b.bind("Fmly_PagNo", txtFmlyPagNo_);
    b.bind("Fmly_EMail", txtFmlyEMail_);
    b.bind("Fmly_FaxNo", txtFmlyFaxNo_);
}

dao::RowValues frmFamily::fetch(std::int32_t code, bool add)
{
    updt_.Store(data_, add ? ui::kEditMoveAdd : ui::kEditMoveEdit, code);
    plan_ = {};
    return clsFmlyData::rowMap().toValues(data_);
}

void frmFamily::shown()
{
    EnableAddressLines();
    SSTab1_->setCurrentIndex(0);
}

void frmFamily::collect(const dao::RowValues& row) { clsFmlyData::rowMap().fromValues(row, data_); }

bool frmFamily::ValidateFamilyName()
{
    const std::string name = dao::trim(str(txtfmlyName_->text()));
    const std::string post = dao::trim(str(txtFmlyPostNm_->text()));
    if (name.empty()) {
        infoBox("Family Name can't be Blank");
        return false;
    }
    if (static_cast<unsigned char>(name[0]) <= static_cast<unsigned char>('*')) {
        infoBox("Invalid Character in Family Name");
        return false;
    }
    dao::Recordset rs = kd::gdbAgent.openRecordset(
        "SELECT Fmly_Sno FROM FAMILY WHERE upper(trim(ifnull(Fmly_Name, ''))) = ? "
        "AND upper(trim(ifnull(Fmly_PostN, ''))) = ? AND Fmly_Sno <> ?",
        dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(dao::upper(name)), dao::Variant(dao::upper(post)), dao::Variant(static_cast<int>(currentCode()))});
    const bool clash = !rs.eof();
    rs.close();
    if (clash) {
        infoBox("Duplicate Family Name");
        return false;
    }
    return true;
}

bool frmFamily::ValidateScheduleNo()
{
    const std::string no = dao::trim(str(txtScheduleNo_->text()));
    if (no.empty()) return true;  // any number of families may have none
    dao::Recordset rs = kd::gdbAgent.openRecordset(
        "SELECT Fmly_Sno FROM FAMILY WHERE upper(trim(ifnull(Fmly_ScheduleNo, ''))) = ? AND Fmly_Sno <> ?",
        dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(dao::upper(no)), dao::Variant(static_cast<int>(currentCode()))});
    const bool clash = !rs.eof();
    rs.close();
    if (clash) {
        infoBox("Duplicate Schedule No");
        return false;
    }
    return true;
}

bool frmFamily::askAddressCopy(FmlyAddrCopy& plan)
{
    plan = {};
    if (mode() != ui::kEditMoveEdit || data_.nFmlyINum < 1) return false;
    const std::string* const was[6] = {&data_.soFmlyAdd1, &data_.soFmlyAdd2, &data_.soFmlyAdd3,
                                       &data_.soFmlyAdd4, &data_.soFmlyPhnR, &data_.soFmlyPhnO};
    const std::string* const now[6] = {&data_.sFmlyAdd1, &data_.sFmlyAdd2, &data_.sFmlyAdd3,
                                       &data_.sFmlyAdd4, &data_.sFmlyPhnR, &data_.sFmlyPhnO};
    bool anyBefore = false, differs = false;
    for (int i = 0; i < 6; ++i) {
        anyBefore = anyBefore || !was[i]->empty();
        differs = differs || !dao::iequals(dao::trim(*was[i]), dao::trim(*now[i]));
    }
    // A first address for a family that had none, or a change of city or
    // mobile alone, leaves the members as they are.
    if (!anyBefore || !differs) return false;

    ui::gbAddrChange = false;
    ui::gdAddrChangeDate = runDate();
    ui::frmChngConf::Show(this);
    if (!ui::gbAddrChange) return false;
    if (!familyYes("Change addresses of all related individuals")) return false;
    const bool confirmEach = familyYes("Confirm before Changing Address of every individual");
    plan.post = familyYes("Post Changes in Address Change File");
    plan.effective = ui::gdAddrChangeDate;

    dao::Recordset rs = kd::gdbAgent.openRecordset(
        "SELECT Indv_Sno, Indv_Name FROM INDIVIDUAL WHERE Fmly_Sno = ? ORDER BY FmlySno_Id, Indv_Sno",
        dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(static_cast<int>(data_.nFmlySno))});
    std::vector<std::pair<std::int32_t, std::string>> members;
    for (; !rs.eof(); rs.moveNext())
        members.emplace_back(rs.value("Indv_Sno").toLong(),
                             rs.value("Indv_Name").isNull() ? std::string() : dao::trimRight(rs.value("Indv_Name").toString()));
    rs.close();
    for (const auto& [sno, name] : members)
        if (!confirmEach || familyYes("Change Address of " + name)) plan.members.push_back(sno);
    return !plan.members.empty();
}

bool frmFamily::check()
{
    // Both checks run, so both messages can come from one save.
    const bool nameOk = ValidateFamilyName();
    const bool scheduleOk = ValidateScheduleNo();
    if (!nameOk || !scheduleOk) return false;
    collect(binder().values());
    if (const std::int32_t other = updt_.SameFamily(data_)) {
        // Stored by another user meanwhile: nothing is written, and a new
        // family becomes that one. An edited family stays as typed, so its
        // address never reaches another family's members.
        infoBox("Same Family Added by other User");
        if (mode() == ui::kEditMoveAdd) {
            binder().setChanged(false);
            showChosen(other);
            if (onceOnly()) closeAs(1);
        }
        return false;
    }
    askAddressCopy(plan_);
    return true;
}

std::int32_t frmFamily::store(const dao::RowValues& row, bool add)
{
    collect(row);
    clsFmlyData work = data_;
    updt_.Write(work, add ? ui::kEditMoveAdd : ui::kEditMoveEdit);
    if (!add && !plan_.members.empty()) {
        const std::string lines[6] = {dao::trim(work.sFmlyAdd1), dao::trim(work.sFmlyAdd2), dao::trim(work.sFmlyAdd3),
                                      dao::trim(work.sFmlyAdd4), dao::trim(work.sFmlyPhnR), dao::trim(work.sFmlyPhnO)};
        const char* const cols[6] = {"Indv_Add1", "Indv_Add2", "Indv_Add3", "Indv_Add4", "Indv_PhnR", "Indv_PhnO"};
        dao::Recordset indv = openTable(kd::gdbAgent, "INDIVIDUAL", "O_INDV_SNO");
        for (const std::int32_t sno : plan_.members) {
            indv.seek("=", {dao::Variant(static_cast<int>(sno))});
            // A member removed or moved since the question keeps its address.
            if (indv.noMatch() || indv.value("Fmly_Sno").toLong() != work.nFmlySno) continue;
            if (plan_.post) {
                IndvOldAddress was;
                was.nIndvSno = sno;
                was.sIndvName = familyValText(indv.value("Indv_Name"));
                for (int i = 0; i < 6; ++i) was.lines[i] = familyValText(indv.value(cols[i]));
                was.nIndvCity = familyValCode(indv.value("Indv_City"));
                was.nCityLocat = familyValCode(indv.value("City_Locat"));
                PostIndvOldAddress(kd::gdbAgent, was, plan_.effective, "M");
            }
            indv.edit();
            for (int i = 0; i < 6; ++i) indv.setValue(cols[i], dao::Variant(lines[i]));
            indv.setValue("Indv_City", dao::Variant(work.nFmlyCity));
            indv.setValue("City_Locat", dao::Variant(work.nCityLocat));
            indv.update();
        }
        indv.close();
    }
    plan_ = {};
    data_ = work;
    return work.nFmlySno;
}

bool frmFamily::canDelete(std::int32_t code)
{
    dao::Recordset t = setup().table;
    t.setIndex("O_FMLY_SNO");
    t.seek("=", {dao::Variant(static_cast<int>(code))});
    if (t.noMatch()) {
        ui::modLibMisc::ShowSysError("frmFmlyEdit:VldDelete", 1023);
        return false;
    }
    if (familyValCode(t.value("Fmly_INum")) != 0 || code <= 1 || t.value("Fmly_Sno").toLong() <= 1) {
        infoBox("Deletion of this Family (Group) is not possible");
        return false;
    }
    return true;
}

void frmFamily::remove(std::int32_t code)
{
    data_.nFmlySno = code;
    updt_.Remove(data_);
}

bool frmFamily::deleteEntry(std::int32_t code)
{
    try {
        dao::inTransaction(kd::gdbAgent.workspace(), [&] { remove(code); });
    } catch (const dao::Error& e) {
        // A member joined while the question was open.
        infoBox(e.number() == clsFmlyUpdt::kFamilyHasMembers ? std::string("Deletion of this Family (Group) is not possible")
                                                              : "The family could not be deleted.\n" + describe(e));
        return false;
    } catch (const std::exception& e) {
        infoBox("The family could not be deleted.\n" + describe(e));
        return false;
    }
    return true;
}

bool frmFamily::select()
{
    if (onceOnly()) return false;
    std::int32_t code = currentCode();
    std::string name, post;
    std::int16_t title = 0;
    if (ui::modComnNscL::PickFamily(static_cast<std::uint8_t>(mode()), code, "Group Index", kFamilyFilter, name, post,
                                    title))
        showChosen(code);
    return true;
}

void frmFamily::EnableAddressLines()
{
    for (int i = 1; i < 4; ++i) txtFmlyAdd_[i]->setEnabled(!txtFmlyAdd_[i - 1]->text().isEmpty());
}

void frmFamily::ClearAddressTail()
{
    for (int i = 1; i < 4; ++i)
        if (txtFmlyAdd_[i - 1]->text().isEmpty() && !txtFmlyAdd_[i]->text().isEmpty()) txtFmlyAdd_[i]->clear();
    EnableAddressLines();
}

bool frmFamily::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The user moved on (not a box or another window taking the focus).
        const bool movedOn = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        if (std::find(std::begin(txtFmlyAdd_), std::end(txtFmlyAdd_), watched) != std::end(txtFmlyAdd_)) {
            ClearAddressTail();
        } else if (movedOn && watched == txtFmlyPostNm_) {
            ValidateFamilyName();
        } else if (movedOn && watched == txtScheduleNo_) {
            ValidateScheduleNo();
        } else if (reason == Qt::TabFocusReason && watched == txtFmlyPhnR_) {
            SSTab1_->setCurrentIndex(1);
            txtFmlyMobil_->setFocus(Qt::TabFocusReason);
        }
    }
    return ui::EntryForm::eventFilter(watched, event);
}

void installFamilyOpeners()
{
    ui::formOpeners().familyMenu = [] {
        if (shell::rightHeld("modComnNscL.OpenFamilyMaster")) (new frmFamily)->Menu(true);
    };
}

}  // namespace kd::masters
