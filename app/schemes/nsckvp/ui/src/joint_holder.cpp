/*
 * Shows a dialog for two persons, with a name, a relation and four address lines for both, and
 * hands what was typed back through a signal; it writes nothing to a table itself. Menu fills it
 * from the caller's entry, the stored purchase or the subscriber's address, and shows it without
 * blocking. One binder holds the values of both panels under their column names, which is where
 * showPersons and readPersons meet. Ok checks the first person, emits ProcessOver and closes,
 * while Cancel asks first when something was changed.
 */
#include <nsckvp/joint_holder.h>

#include <nsckvp/records.h>

#include <kd/data/databases.h>
#include <kd/data/tables.h>
#include <masters/individual.h>
#include <ui/accountwindow.h>
#include <ui/binder.h>
#include <ui/libmisc.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace kd::schemes::nsckvp {

namespace {

// The relation a person starts with when nothing says otherwise: the first
// real entry of the shipped relation list.
constexpr std::int16_t kJointFirstRelation = 2;
constexpr int kJointRelationList = 6;

// The first person is kept in the NK_A1 columns, the second in the BH_..._1 ones.
std::string jointNameColumn(int index) { return index == 0 ? "NK_A1Name" : "BH_Name_1"; }
std::string jointRelationColumn(int index) { return index == 0 ? "NK_Relation" : "BH_Relation_1"; }
std::string jointAddressColumn(int line, int index)
{
    const std::string at = std::to_string(line);
    return index == 0 ? "NK_A1Add" + at : "BH_Add" + at + "_1";
}
// The panel's index ends its control names, so the second person's third address box is
// txtPAdd3_1.
std::string jointSuffix(int index) { return "_" + std::to_string(index); }

// One person's inputs; both persons' panels are alike.
ui::FormDesc jointPersonPanel(int index)
{
    const std::string n = jointSuffix(index);
    ui::FormDesc d(data::tables::NscKvpAccount());
    d.section({}, 1).field(jointNameColumn(index), "Name", "txtName" + n);
    for (int line = 1; line <= 4; ++line) {
        d.field(jointAddressColumn(line, index), line == 1 ? "Address" : "", "txtPAdd" + std::to_string(line) + n);
        if (line > 1) d.indented();
    }
    d.codeList(jointRelationColumn(index), "Relation", "qdbRelation" + n, kJointRelationList);
    return d;
}

// Null and empty both become an empty string, so callers need not tell them apart.
std::string jointText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

// A relation combo without a choice hands back -1.
std::int16_t jointRelationCode(const dao::Variant& v)
{
    // No choice has to be negative: ValidateData refuses codes below zero, and a 0 would pass it.
    return v.isNull() || v.isEmpty() ? std::int16_t(-1) : static_cast<std::int16_t>(v.toLong());
}

HolderEntry jointStoredPersons(const NkHolders& row)
{
    HolderEntry h;
    h.name = row.a1Name;
    h.relation = row.relation;
    h.add1 = row.a1Add1, h.add2 = row.a1Add2, h.add3 = row.a1Add3, h.add4 = row.a1Add4;
    h.name1 = row.name1;
    h.relation1 = row.relation1;
    h.add1_1 = row.add1_1, h.add2_1 = row.add2_1, h.add3_1 = row.add3_1, h.add4_1 = row.add4_1;
    return h;
}

bool jointFileOpen(const dao::Database& db) { return db && db.isOpen(); }

}  // namespace

frmNKIJoint::frmNKIJoint(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmNKIJoint");
    setWindowTitle("NSC/KVP Joint Holder");
    // Menu uses show() and returns at once, so a caller gets the persons from ProcessOver and not
    // from a return value.
    setModal(false);

    // Both panels share this binder. The two persons use different column names, so neither
    // overwrites the other's values.
    binder_ = new ui::Binder(this);
    auto* panels = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        frames_[i] = new QGroupBox(this);
        frames_[i]->setObjectName(QString("Frame%1").arg(i + 1));
        fields_[i].build(frames_[i], jointPersonPanel(i));
        fields_[i].bind(*binder_);
        panels->addWidget(frames_[i]);
    }

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // In a dialog an auto-default button is pressed by Enter; with this off, Enter in a box
        // does not set off Ok.
        b->setAutoDefault(false);
        return b;
    };
    cmdOk_ = button("cmdOk", "        &Ok");
    cmdCancel_ = button("cmdCancel", "       &Cancel");
    cmdDelete_ = button("cmdDelete", "       &Delete");
    // Kept as the dialog has always shown it: there is nothing here to delete.
    cmdDelete_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdDelete_);

    auto* top = new QVBoxLayout(this);
    top->addLayout(panels);
    top->addLayout(buttons);

    connect(cmdOk_, &QPushButton::clicked, this, &frmNKIJoint::okClicked);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNKIJoint::cancelClicked);

    ui::installFormBehaviour(this);
    ui::setTabOrderFromLayout(this, {cmdOk_, cmdCancel_, cmdDelete_});

    // Gives both persons the first relation even before Menu is called.
    HolderEntry loaded;
    loaded.relation = kJointFirstRelation;
    loaded.relation1 = kJointFirstRelation;
    showPersons(loaded);
}

// Covers a dialog destroyed without passing through done(), so the shared last-focus pointer is
// cleared then too.
frmNKIJoint::~frmNKIJoint() { ui::setGctlLastFocus(nullptr); }

QLineEdit* frmNKIJoint::txtName(int index) const { return fields_[index].get<QLineEdit>(jointNameColumn(index)); }

widgets::QDBCombo* frmNKIJoint::qdbRelation(int index) const
{
    return fields_[index].get<widgets::QDBCombo>(jointRelationColumn(index));
}

QLineEdit* frmNKIJoint::txtPAdd(int line, int index) const
{
    return fields_[index].get<QLineEdit>(jointAddressColumn(line, index));
}

bool frmNKIJoint::changed() const { return binder_->changed(); }

// Hides the second panel but leaves its fields bound, so readPersons still returns what they were
// loaded with. The size is adjusted after the hide, so that it is worked out for one panel.
void frmNKIJoint::setGuardianMode()
{
    setWindowTitle(" NSC/KVP Guardian Information");
    frames_[1]->hide();
    adjustSize();
}

// The caller's entry wins over the table, so persons taken earlier but not yet stored are shown
// again. Without one, a non-zero iTransNo reads the stored purchase, and zero starts a new entry
// where both persons get the subscriber's address. If the file is closed or the record is not
// found, the boxes stay blank with the first relation chosen.
void frmNKIJoint::Menu(std::int32_t iTransNo, const std::optional<HolderEntry>& taken)
{
    HolderEntry start;
    start.relation = kJointFirstRelation;
    start.relation1 = kJointFirstRelation;
    NkHolders stored;
    if (taken) {
        start = *taken;
    } else if (iTransNo != 0) {
        if (jointFileOpen(gdbPos) && NkHolders::find(gdbPos, iTransNo, stored)) start = jointStoredPersons(stored);
    } else {
        masters::clsIndvData subscriber;
        if (iIndv != 0 && jointFileOpen(gdbAgent) &&
            masters::clsIndvData::mailingRecord().find(gdbAgent, {dao::Variant(iIndv)}, subscriber)) {
            start.add1 = start.add1_1 = subscriber.sIndvAdd1;
            start.add2 = start.add2_1 = subscriber.sIndvAdd2;
            start.add3 = start.add3_1 = subscriber.sIndvAdd3;
            start.add4 = start.add4_1 = subscriber.sIndvAdd4;
        }
    }
    showPersons(start);
    // What was just loaded is the starting point: Cancel should ask about edits made after this.
    binder_->setChanged(false);
    QDialog::show();
    txtName(0)->setFocus();
}

void frmNKIJoint::showPersons(const HolderEntry& h)
{
    dao::RowValues row;
    row[jointNameColumn(0)] = h.name;
    row[jointRelationColumn(0)] = int(h.relation);
    row[jointNameColumn(1)] = h.name1;
    row[jointRelationColumn(1)] = int(h.relation1);
    // Indexed by person, then by line less one: lines[1][2] is the second person's add3_1.
    const std::string* lines[2][4] = {{&h.add1, &h.add2, &h.add3, &h.add4}, {&h.add1_1, &h.add2_1, &h.add3_1, &h.add4_1}};
    for (int i = 0; i < 2; ++i)
        for (int line = 1; line <= 4; ++line) row[jointAddressColumn(line, i)] = *lines[i][line - 1];
    binder_->load(row);
}

HolderEntry frmNKIJoint::readPersons() const
{
    const auto at = [this](const std::string& column) { return jointText(binder_->value(column)); };
    HolderEntry h;
    h.name = at(jointNameColumn(0));
    h.relation = jointRelationCode(binder_->value(jointRelationColumn(0)));
    h.add1 = at(jointAddressColumn(1, 0)), h.add2 = at(jointAddressColumn(2, 0));
    h.add3 = at(jointAddressColumn(3, 0)), h.add4 = at(jointAddressColumn(4, 0));
    h.name1 = at(jointNameColumn(1));
    h.relation1 = jointRelationCode(binder_->value(jointRelationColumn(1)));
    h.add1_1 = at(jointAddressColumn(1, 1)), h.add2_1 = at(jointAddressColumn(2, 1));
    h.add3_1 = at(jointAddressColumn(3, 1)), h.add4_1 = at(jointAddressColumn(4, 1));
    return h;
}

// The first person needs a name, a relation and a first address line, tested in that order; the
// first one lacking gets the message and the focus. The second person is not checked and may be
// left blank.
bool frmNKIJoint::ValidateData()
{
    const auto refuse = [](const char* message, QWidget* where) {
        widgets::MsgBox(message, widgets::msgbox::OKOnly | widgets::msgbox::Information, "VELTRA");
        where->setFocus();
        return false;
    };
    if (txtName(0)->text().trimmed().isEmpty()) return refuse("Please enter the Name", txtName(0));
    if (jointRelationCode(qdbRelation(0)->Value()) < 0) return refuse("Please Enter Relation", qdbRelation(0));
    if (txtPAdd(1, 0)->text().trimmed().isEmpty()) return refuse("Please enter the Address details.", txtPAdd(1, 0));
    return true;
}

void frmNKIJoint::okClicked()
{
    if (!ValidateData()) return;
    // Sent before accept(), so a directly connected receiver has the persons while the dialog is
    // still open.
    emit ProcessOver(readPersons());
    accept();
}

void frmNKIJoint::cancelClicked()
{
    if (binder_->changed() && !ui::confirmQuit()) return;
    reject();
}

// accept() and reject() both come through here, so the last-focus pointer is cleared on either way
// out.
void frmNKIJoint::done(int result)
{
    ui::setGctlLastFocus(nullptr);
    QDialog::done(result);
}

}  // namespace kd::schemes::nsckvp
