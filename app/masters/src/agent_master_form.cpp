/*
 * Edits one agency's details for one scheme, working either on a map of values held by the caller
 * or directly on the agency's row. setTarget chooses between the two and must come before Menu,
 * which takes the scheme, refuses to open without a target and then opens the entry. The fields
 * are described once under NSC names and bound to the shown scheme's columns; fetch fills them,
 * and ValidateData and store read them back through fromForm. The branch box can open the branch
 * form, which blocks this one until it reports back.
 */
#include <masters/agency_forms.h>
#include <masters/branch.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <kd/data/paths.h>
#include <kd/data/rules_codes.h>
#include <kd/data/tables.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCloseEvent>
#include <QDoubleValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

namespace {
// The ASLASS group limit an RD agent starts with, and keeps for a limit that is no number.
const dao::Currency kDefaultAslassLimit = dao::Currency::fromWhole(10000);

// Every scheme has the same set of columns: they are described under NSC's
// names and bound under those of the scheme shown.
constexpr const char* kDescribedPrefix = "NSC_";

// The names in the third column are also what ValidateAgentMaster returns for a failing field, and
// ValidateData finds the box by them, so the two must change together.
const ui::FormDesc& agentMasterForm()
{
    static const ui::FormDesc d =
        ui::FormDesc(data::tables::AgentMaster())
            .section()
            .field("NSC_AgentSince", "Agent Since", "txtAgentSince", ui::EntryKind::Date)
            .field("NSC_AgencyRenual", "Renewal Date", "txtRenewalDate", ui::EntryKind::Date)
            .field("NSC_AuthorityNumber", "Authority No.", "txtAuthorityNo")
            .field("NSC_CertificateNo", "Code No.", "txtCertificateNo")
            .codeList("NSC_City", "City", "qdbCity", 11)
            .combo("NSC_Branch", "Branch", "QDBBranch", ui::lookup(ui::look::BranchMaster))
            .field("RD_AslassLimit", "Aslass Grp Limit", "TxtAslassLimit").label("lblAslassLimit");
    return d;
}

}  // namespace

frmAgentMaster::frmAgentMaster(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmAgentMaster");
    QVBoxLayout* top = fields_.build(this, agentMasterForm());
    auto* limit = fields_.get<QLineEdit>("RD_AslassLimit");
    limit->setText("10000");
    // The validator belongs to the box and goes with it. It does not stop an empty box, which
    // fromForm handles.
    limit->setValidator(new QDoubleValidator(0, 1e12, 2, limit));
    // Hidden until Menu knows the scheme, since RD alone has this limit.
    limit->hide();
    fields_.label("RD_AslassLimit")->hide();
    okButton()->setText("&OK");
    top->addLayout(buttonRow());

    connect(sinceBox(), &QLineEdit::editingFinished, this, &frmAgentMaster::agentSinceLeft);
    connect(branchBox(), &widgets::QDBCombo::NewEntryRequest, this, [this] { openBranch(true); });
    connect(branchBox(), &widgets::QDBCombo::EditEntryRequest, this, [this](dao::Variant*) { openBranch(false); });
}

widgets::DateBox* frmAgentMaster::sinceBox() const { return fields_.get<widgets::DateBox>("txtAgentSince"); }
widgets::QDBCombo* frmAgentMaster::branchBox() const { return fields_.get<widgets::QDBCombo>("QDBBranch"); }

frmAgentMaster::~frmAgentMaster()
{
    if (branches_ && branches_.isOpen()) branches_.close();
}

void frmAgentMaster::setTarget(std::int16_t agntSno, std::map<int, AgentSchemeValues>* held)
{
    // The map is not owned: the form keeps the pointer and writes through it in store, so the map
    // must outlive the form's use of it.
    agntSno_ = agntSno;
    held_ = held;
}

void frmAgentMaster::Menu(int iGCalledFrom, int iGPackageCode, int /*vbModalNonModal*/)
{
    calledFrom_ = iGCalledFrom;
    // Set before openEdit, because the caption, the column names and the values fetched all depend
    // on it.
    scheme_ = iGPackageCode;
    // A held map lets the form open without an agency number, as the values get theirs later.
    // Without a map, the number must be above 0.
    if (dao::isBlank(kd::gsPosFile) || (!held_ && agntSno_ <= 0)) {
        widgets::MsgBox("Define Agent Group....");
        emit ProcessOver(0, agntSno_, false);
        return;
    }
    const bool rd = scheme_ == data::Scheme::RD;
    fields_.label("RD_AslassLimit")->setVisible(rd);
    fields_.control("RD_AslassLimit")->setVisible(rd);
    openEdit(agntSno_, true, true);
    showForm(this, false);
}

void frmAgentMaster::prepare(Setup& s)
{
    s.caption = agentMasterCaption(scheme_);
    s.modeInCaption = false;
    s.what = "The agent details";
    s.db = kd::gdbCommon;
    s.quitQuestion = Setup::QuitQuestion::WhenChanged;

    // The shown scheme's columns of the agency's row.
    const std::string p = shownPrefix(scheme_) + "_";
    // The 4 is the length of "NSC_". For PPF, "NSC_City" becomes "PPF_City", while
    // "RD_AslassLimit" lacks the described prefix and passes unchanged.
    fields_.bind(binder(), [&p](const std::string& column) {
        return column.starts_with(kDescribedPrefix) ? p + column.substr(4) : column;
    });
}

dao::RowValues frmAgentMaster::fetch(std::int32_t, bool)
{
    const dao::Date today = runDate();
    AgentSchemeValues v;
    // Defaults for an agency with nothing entered for this scheme. Values found below replace them
    // as a whole, not field by field.
    v.since = today;
    v.renewal = yearLessADay(today);
    if (held_) {
        if (auto it = held_->find(scheme_); it != held_->end()) v = it->second;
    } else {
        AgentSchemeValues stored;
        if (LoadAgentMaster(kd::gdbCommon, agntSno_, scheme_, stored)) v = stored;
    }
    if (scheme_ == data::Scheme::RD && !v.aslassLimit) v.aslassLimit = kDefaultAslassLimit;
    return agentMasterRowMap(shownPrefix(scheme_)).toValues(v);
}

AgentSchemeValues frmAgentMaster::fromForm(dao::RowValues row) const
{
    // The row is taken by value so the limit can be replaced in it. A blank or "abc" becomes
    // 10000, while "2500.50" stays as typed. Since collect and store both come through here, what
    // is checked is what gets stored.
    if (scheme_ == data::Scheme::RD) {
        bool number = false;
        QString::fromStdString(row["RD_AslassLimit"].toString()).trimmed().toDouble(&number);
        if (!number) row["RD_AslassLimit"] = kDefaultAslassLimit;
    }
    AgentSchemeValues v;
    agentMasterRowMap(shownPrefix(scheme_)).fromValues(row, v);
    return v;
}

AgentSchemeValues frmAgentMaster::collect() const { return fromForm(binder().values()); }

bool frmAgentMaster::ValidateData()
{
    // Typed text that is no date is told as such, not as a missing date.
    const std::pair<widgets::DateBox*, const char*> dates[] = {
        {sinceBox(), "Invalid Agency Start Date."},
        {fields_.get<widgets::DateBox>("txtRenewalDate"), "Invalid Agency Renewal Date."}};
    // Must run before ValidateAgentMaster, which would see unreadable text as a missing date.
    for (const auto& [box, message] : dates)
        if (!box->isBlank() && !box->isValidDate()) {
            infoBox(message, "VELTRA");
            box->setFocus();
            return false;
        }
    std::string field;
    const std::string msg = ValidateAgentMaster(collect(), &field);
    if (msg.empty()) return true;
    infoBox(msg, "VELTRA");
    // The name may match no box, in which case the focus stays where it is.
    if (auto* w = findChild<QWidget*>(qs(field))) w->setFocus();
    return false;
}

// The renewal date follows the start date while the certificate number is still blank. Once a
// number is entered, leaving the start box no longer overwrites the renewal date.
void frmAgentMaster::agentSinceLeft()
{
    if (!dao::isBlank(str(fields_.get<QLineEdit>("txtCertificateNo")->text()))) return;
    if (auto d = sinceBox()->date()) fields_.get<widgets::DateBox>("txtRenewalDate")->setDate(yearLessADay(*d));
}

std::int32_t frmAgentMaster::store(const dao::RowValues& row, bool)
{
    const AgentSchemeValues v = fromForm(row);
    if (held_)
        (*held_)[scheme_] = v;  // stored with the agency under the number it gets
    else
        StoreAgentMaster(kd::gdbCommon, agntSno_, scheme_, v);
    return agntSno_;
}

void frmAgentMaster::shown() { deleteButton()->setEnabled(false); }  // rows are never deleted here

bool frmAgentMaster::saved()
{
    // A held agency is not stored yet, so it cannot be made current. The services may be absent,
    // hence the second test.
    if (!held_ && agencyServices()) agencyServices()->makeAgentCurrent(agntSno_);
    return true;
}

void frmAgentMaster::openBranch(bool add)
{
    auto* f = new frmBranchN;
    branchForm_ = f;
    // Disabled for as long as the branch form is open; its ProcessOver enables it again, whether
    // or not a branch was saved.
    setEnabled(false);
    connect(f, &frmBranchN::ProcessOver, this, [this](int, int code, bool) {
        setEnabled(true);
        // A code above 0 is the branch saved. Otherwise the list and the choice stay as they were.
        if (code > 0) {
            // The list is read again, to offer the branch just saved.
            if (branches_ && branches_.isOpen()) branches_.close();
            branches_ = ui::fillCombo(branchBox(), ui::lookup(ui::look::BranchMaster));
            branchBox()->setValue(dao::Variant(static_cast<std::int16_t>(code)));
        }
        // Once the branch form is gone, this form comes back in front: left
        // where the closing put it, it hides behind the agency form it blocks.
        QTimer::singleShot(0, this, [this] {
            shell::activateForm(this);
            branchBox()->setFocus();
        });
    });
    const dao::Variant v = branchBox()->Value();
    // A request to edit with no branch chosen turns into adding one.
    if (add || v.isNull())
        f->Addn(true, true);
    else
        f->Altr(v.toInt(), true, true);
}

void frmAgentMaster::closeEvent(QCloseEvent* e)
{
    // A branch form still open is closed first, as it reports back to this form.
    if (branchForm_) branchForm_->close();
    ui::EntryForm::closeEvent(e);
}

}  // namespace kd::masters
