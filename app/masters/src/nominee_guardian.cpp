#include <masters/nominee_guardian.h>

#include <masters/services.h>

#include <kd/data/databases.h>
#include <ui/genehelp.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::masters {

namespace {
// The nominee tables hold 30 characters a line.
constexpr int kGuardianWidth = 30;
constexpr std::uint8_t kTitleMr = 5;

}  // namespace

void bindNomineeCodeList(widgets::QDBCombo* c, int helpType, QObject* owner, bool editable)
{
    dao::Recordset rs = gdbCommon.openRecordset("GENE_HELP", dao::RecordsetType::Table);
    rs.setIndex("O_GHLP_TYPE_CODE");
    c->CodeField = "Help_Code";
    c->NameField = "Help_Desc";
    c->CodeOrder = "O_GHLP_TYPE_CODE";
    c->NameOrder = "O_GHLP_TYPE_DESC";
    c->Prefix = dao::Variant(helpType);
    QObject::connect(c, &widgets::QDBCombo::RowFilter, owner, [helpType](dao::Recordset& r, bool* accept) {
        *accept = r.value("Help_Type").toLong() == helpType && r.value("Help_Code").toLong() > 1;
    });
    c->setRecordSource(rs);
    if (!editable) return;
    auto editor = [c, rs, helpType](bool add) {
        const dao::Variant shown = c->Value();
        dao::Variant code = add || shown.isNull() ? dao::Variant(1) : shown;
        const auto type = static_cast<std::uint8_t>(helpType);
        if (add || shown.isNull())
            ui::modComnNscL::ShowGeneHelp(type, code, true, c, false);
        else
            ui::modComnNscL::ShowGeneHelpFor(type, code, false, c, false);
        c->setRecordSource(rs);
        if (!code.isNull() && !code.isEmpty() && code.toLong() > 1) c->setValue(code);
    };
    QObject::connect(c, &widgets::QDBCombo::NewEntryRequest, owner, [editor] { editor(true); });
    QObject::connect(c, &widgets::QDBCombo::EditEntryRequest, owner, [editor](dao::Variant*) { editor(false); });
}

frmNomiGuardian::frmNomiGuardian(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmNomiGuardian");
    setWindowTitle("Nominee Guardian");
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    txtName_ = new QLineEdit(frame);
    txtName_->setObjectName("txtName");
    txtName_->setMaxLength(kGuardianWidth);
    qdbTitle_ = new widgets::QDBCombo(frame);
    qdbTitle_->setObjectName("qdbTitle");
    qdbRelation_ = new widgets::QDBCombo(frame);
    qdbRelation_->setObjectName("qdbRelation");
    grid->addWidget(new QLabel("Name", frame), 0, 0);
    grid->addWidget(qdbTitle_, 0, 1);
    grid->addWidget(txtName_, 0, 2);
    grid->addWidget(new QLabel("Relation", frame), 1, 0);
    grid->addWidget(qdbRelation_, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Address", frame), 2, 0);
    for (int i = 0; i < 4; ++i) {
        txtPAdd_[i] = new QLineEdit(frame);
        txtPAdd_[i]->setObjectName(QString("txtPAdd%1").arg(i + 1));
        txtPAdd_[i]->setMaxLength(kGuardianWidth);
        grid->addWidget(txtPAdd_[i], 2 + i, 1, 1, 2);
        connect(txtPAdd_[i], &QLineEdit::textChanged, this, [this] { changed_ = true; });
    }
    cmdOk_ = new QPushButton("        &Ok", frame);
    cmdOk_->setObjectName("CMDOk");
    cmdCancel_ = new QPushButton("       &Cancel", frame);
    cmdCancel_->setObjectName("CMDCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    grid->addLayout(buttons, 6, 0, 1, 3);
    auto* top = new QVBoxLayout(this);
    top->addWidget(frame);

    bindNomineeCodeList(qdbRelation_, 6, this, true);
    bindNomineeCodeList(qdbTitle_, 7, this, false);
    connect(txtName_, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    connect(qdbRelation_, &widgets::QDBCombo::codeChanged, this, [this] { changed_ = true; });
    connect(qdbTitle_, &widgets::QDBCombo::codeChanged, this, [this] { changed_ = true; });
    connect(cmdOk_, &QPushButton::clicked, this, &frmNomiGuardian::okClicked);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNomiGuardian::cancelClicked);
}

frmNomiGuardian::~frmNomiGuardian() = default;

void frmNomiGuardian::Menu(std::string& strName, std::uint8_t& iRelation, std::string& strAdd1,
                           std::string& strAdd2, std::string& strAdd3, std::string& strAdd4, std::uint8_t& iTitle,
                           dao::Variant& varNomiId)
{
    name_ = strName;
    relation_ = iRelation;
    add_[0] = strAdd1;
    add_[1] = strAdd2;
    add_[2] = strAdd3;
    add_[3] = strAdd4;
    title_ = iTitle;
    id_ = varNomiId;
    txtName_->setText(QString::fromStdString(name_));
    qdbRelation_->setValue(relation_ > 0 ? dao::Variant(int(relation_)) : dao::Variant(dao::Null));
    qdbTitle_->setValue(title_ > 0 ? dao::Variant(int(title_)) : dao::Variant(dao::Null));
    for (int i = 0; i < 4; ++i) txtPAdd_[i]->setText(QString::fromStdString(add_[i]));
    changed_ = false;
    over_ = false;
    runModal(this);
}

bool frmNomiGuardian::ValidateData()
{
    if (!txtName_->text().trimmed().isEmpty()) return true;
    widgets::MsgBox("Please enter the Name", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                    widgets::kProgramTitleCaps);
    txtName_->setFocus();
    return false;
}

void frmNomiGuardian::okClicked()
{
    if (!ValidateData()) return;
    outName_ = txtName_->text().trimmed().toStdString();
    const dao::Variant rel = qdbRelation_->Value();
    outRelation_ = rel.isNull() || rel.toLong() < 0 ? 0 : static_cast<std::uint8_t>(rel.toLong());
    for (int i = 0; i < 4; ++i) outAdd_[i] = txtPAdd_[i]->text().trimmed().toStdString();
    const dao::Variant title = qdbTitle_->Value();
    outTitle_ = !title.isNull() && title.toLong() > 0 ? static_cast<std::uint8_t>(title.toLong()) : kTitleMr;
    finish(true);
}

void frmNomiGuardian::cancelClicked()
{
    if (changed_ && widgets::MsgBox("Quit Y/N",
                                    widgets::msgbox::YesNo | widgets::msgbox::Question |
                                        widgets::msgbox::DefaultButton2,
                                    widgets::kProgramTitleCaps) != widgets::msgbox::Yes)
        return;
    finish(false);
}

void frmNomiGuardian::finish(bool edited)
{
    if (!over_) {
        over_ = true;
        std::string name = edited ? outName_ : name_;
        std::uint8_t rel = edited ? outRelation_ : relation_;
        std::string a[4];
        for (int i = 0; i < 4; ++i) a[i] = edited ? outAdd_[i] : add_[i];
        std::uint8_t title = edited ? outTitle_ : title_;
        dao::Variant id = id_;
        if (processOver_) processOver_(name, rel, a[0], a[1], a[2], a[3], title, id);
    }
    done(edited ? QDialog::Accepted : QDialog::Rejected);
}

void frmNomiGuardian::closeEvent(QCloseEvent* e)
{
    // The close box hands back what came in, and asks nothing.
    finish(false);
    e->accept();
}

void frmNomiGuardian::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & Qt::ControlModifier)) {
        okClicked();
        return;
    }
    if (enter && !(e->modifiers() & Qt::AltModifier)) {
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        finish(false);
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace kd::masters
