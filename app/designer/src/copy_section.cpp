#include <designer/copy_section.h>

#include <designer/designer.h>

#include <quillon/rpt_iprint.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>
#include <quillon/rpt_paint.h>
#include <shell/agency_state.h>
#include <ui/formdesc.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace kd::designer {

namespace {

constexpr int kCopySecKeyRole = Qt::UserRole;

const char* const kCopySecCaption = "Select Report Section(s)";
const char* const kCopySecNotAPart =
    "Only Report Header, Report Footer, \nContinuous Page Header, Page Header and Page Footer \ncan be used with "
    "option.";

const ui::FormDesc& copySectionDesc()
{
    static const ui::FormDesc d = ui::FormDesc()
                                      .section("Overwrite Properties", 2, ui::SectionDesc::Shape::Box, "Frame1")
                                      .field({}, "Position", "chkPositionOverwrite", ui::EntryKind::Tick)
                                      .field({}, "Font", "chkFontOverwrite", ui::EntryKind::Tick)
                                      .holder("fraTargets")
                                      .bar()
                                      // The engine copies every item but sub-report items.
                                      .note("Note: Sub-report items will not be exported.", "Label1")
                                      .button("cmdOk", "&Ok")
                                      .pushedRight()
                                      .button("cmdCancel", "&Cancel");
    return d;
}

QString copySecDefinitionKey(const dao::Variant& id, const dao::Variant& sub, const dao::Variant& user)
{
    return QString("%1 %2 %3").arg(id.toLong()).arg(sub.toLong()).arg(user.toLong());
}

bool copySecIsOpenInHeader(long id, long sub, long user)
{
    const std::optional<quillon::RptDefinitionKey>& open = definitionInHeaderDialog();
    return open && open->nRptID == id && open->nRptSubID == sub && open->nRptUserId == user;
}

QString copySecText(const dao::Variant& v)
{
    return (v.isNull() || v.isEmpty()) ? QString() : QString::fromStdString(v.toString());
}

void copySecCritical(const std::string& text)
{
    widgets::MsgBox(text, widgets::msgbox::Critical, widgets::kProgramTitle);
}

void copySecInfo(const std::string& text)
{
    widgets::MsgBox(text, widgets::msgbox::Information, widgets::kProgramTitle);
}

}  // namespace

std::optional<CopySectionPart> copySectionPartOf(const quillon::clsRptReport& report, std::int16_t sectionId)
{
    // In this order: the first equal one wins.
    const struct {
        std::int16_t id;
        const char* column;
        const char* name;
    } parts[] = {
        {report.nRptHeaderSecID, "Rpt_Header", "Report Header"},
        {report.nContPgHeaderSecID, "CPage_Header", "Continuous Page Header"},
        {report.nPageHeaderSecID, "Page_Header", "Page Header"},
        {report.nPageFooterSecID, "Page_Footer", "Page Footer"},
        {report.nRptFooterSecID, "Rpt_Footer", "Report Footer"},
    };
    for (const auto& p : parts)
        if (p.id == sectionId) return CopySectionPart{p.column, p.name};
    return std::nullopt;
}

frmRptCopySection::frmRptCopySection(QWidget* parent) : QDialog(parent), fields_(new ui::FormFields)
{
    setObjectName("frmRptCopySection");
    setWindowTitle(kCopySecCaption);
    setMinimumSize(2500 / 15, 2500 / 15);
    QVBoxLayout* top = fields_->build(this, copySectionDesc());
    chkPosition_ = fields_->get<QCheckBox>("chkPositionOverwrite");
    chkFont_ = fields_->get<QCheckBox>("chkFontOverwrite");
    cmdOk_ = fields_->get<QPushButton>("cmdOk");
    cmdCancel_ = fields_->get<QPushButton>("cmdCancel");

    QWidget* holder = fields_->holder("fraTargets");
    // The tree and the list take the room the form has (over the kit's closing stretch).
    top->setStretchFactor(holder, 1000);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    qobject_cast<QBoxLayout*>(holder->layout())->addLayout(row);

    tv1_ = new QTreeWidget(holder);
    tv1_->setObjectName("TV1");
    tv1_->setHeaderHidden(true);
    tv1_->setColumnCount(1);
    row->addWidget(tv1_, 1);

    fraButton_ = new QWidget(holder);
    fraButton_->setObjectName("fraButton");
    auto* buttons = new QVBoxLayout(fraButton_);
    buttons->addStretch();
    cmdAddAll_ = new QPushButton(">>", fraButton_);
    cmdAddAll_->setObjectName("cmdAddAll");
    cmdRemoveAll_ = new QPushButton("<<", fraButton_);
    cmdRemoveAll_->setObjectName("cmdRemoveAll");
    buttons->addWidget(cmdAddAll_);
    buttons->addWidget(cmdRemoveAll_);
    buttons->addStretch();
    row->addWidget(fraButton_);

    lv1_ = new QTreeWidget(holder);
    lv1_->setObjectName("LV1");
    lv1_->setColumnCount(2);
    lv1_->setHeaderLabels({"Report Name", "Section Name"});
    lv1_->setRootIsDecorated(false);
    lv1_->setSortingEnabled(false);
    lv1_->header()->setSectionsClickable(true);
    row->addWidget(lv1_, 2);

    for (QPushButton* b : {cmdOk_, cmdCancel_, cmdAddAll_, cmdRemoveAll_})
        b->setAutoDefault(false);
    connect(tv1_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { addTarget(node); });
    connect(tv1_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) { nodeChecked(node); });
    connect(lv1_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* entry) { removeTarget(entry); });
    connect(lv1_->header(), &QHeaderView::sectionClicked, this, [this](int column) { sortList(column); });
    connect(cmdAddAll_, &QPushButton::clicked, this, [this] { cmdAddAll_Click(); });
    connect(cmdRemoveAll_, &QPushButton::clicked, this, [this] { cmdRemoveAll_Click(); });
    connect(cmdOk_, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this] { emit ProcessOver(); });
    resize(640, 420);
}

frmRptCopySection::~frmRptCopySection() { delete fields_; }

QGroupBox* frmRptCopySection::Frame1() const { return fields_->box("Frame1"); }

bool frmRptCopySection::PopUp(quillon::clsRptIPrint* voRptIPrint, quillon::clsRptSection& voRptSection,
                              std::int16_t /*vRptId*/, std::int32_t /*vRptSubId*/, std::int16_t /*vRptUserID*/)
{
    // The painted definition's identity filters nothing: the header
    // dialog's definition is left out whoever paints.
    if (!prepareCopy(voRptIPrint, voRptSection)) return false;
    exec();
    return written_;
}

bool frmRptCopySection::PopupReplaceSection(quillon::clsRptIPrint* /*voRptIPrint*/,
                                            const quillon::clsRptReport& voRptReport,
                                            quillon::clsRptSection& voRptSection, std::int16_t /*vRptId*/,
                                            std::int32_t /*vRptSubId*/, std::int16_t /*vRptUserID*/,
                                            std::int16_t vRptSectionID)
{
    if (!prepareReplace(voRptReport, voRptSection, vRptSectionID)) return false;
    exec();
    return written_;
}

bool frmRptCopySection::prepareCopy(quillon::clsRptIPrint* voRptIPrint, quillon::clsRptSection& voRptSection)
{
    replace_ = false;
    section_ = &voRptSection;
    written_ = false;
    setWindowTitle(kCopySecCaption);
    Frame1()->setVisible(true);
    fraButton_->setVisible(false);
    fillCopyTargets(voRptIPrint);
    return true;
}

bool frmRptCopySection::prepareReplace(const quillon::clsRptReport& voRptReport,
                                       quillon::clsRptSection& voRptSection, std::int16_t vRptSectionID)
{
    const std::optional<CopySectionPart> part = copySectionPartOf(voRptReport, vRptSectionID);
    if (!part) {
        copySecInfo(kCopySecNotAPart);
        emit ProcessOver();
        return false;
    }
    replace_ = true;
    section_ = &voRptSection;
    part_ = *part;
    written_ = false;
    setWindowTitle(QString("Select Report(s) to Replace ") + QString::fromStdString(voRptSection.sSecName));
    Frame1()->setVisible(false);
    fraButton_->setVisible(true);
    fillReplaceTargets();
    return true;
}

QTreeWidgetItem* frmRptCopySection::addTreeNode(const QString& reportKey, const QString& caption,
                                                std::int16_t sectionId, const QString& sectionName)
{
    // A key already there is left as it is.
    auto find = [this](const QString& key) -> QTreeWidgetItem* {
        for (int i = 0; i < tv1_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tv1_->topLevelItem(i);
            if (top->data(0, kCopySecKeyRole).toString() == key) return top;
        }
        return nullptr;
    };
    QTreeWidgetItem* root = find(reportKey.trimmed());
    if (!reportKey.trimmed().isEmpty() && !root) {
        root = new QTreeWidgetItem(tv1_, {caption});
        root->setData(0, kCopySecKeyRole, reportKey.trimmed());
        root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
        root->setCheckState(0, Qt::Unchecked);
    }
    if (sectionId == 0 || !root) return root;
    const QString key = reportKey.trimmed() + " " + QString::number(sectionId);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, kCopySecKeyRole).toString() == key) return root->child(i);
    auto* child = new QTreeWidgetItem(root, {sectionName});
    child->setData(0, kCopySecKeyRole, key);
    child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
    child->setCheckState(0, Qt::Unchecked);
    return child;
}

void frmRptCopySection::fillCopyTargets(quillon::clsRptIPrint* print)
{
    const QSignalBlocker quiet(tv1_);
    tv1_->clear();
    std::shared_ptr<quillon::clsRptMain> main = currentRptMain();
    if (!main || !print) return;
    try {
        std::string ids, subs, users;
        dao::Recordset rs = main->tblReportsOpen(dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant id = rs.value("Rpt_ID");
            const dao::Variant sub = rs.value("Rpt_SubId");
            const dao::Variant user = rs.value("Rpt_UserID");
            if (copySecIsOpenInHeader(id.toLong(), sub.toLong(), user.toLong())) continue;
            std::int32_t subId = static_cast<std::int32_t>(sub.toLong());
            std::int16_t userId = static_cast<std::int16_t>(user.toLong());
            if (!print->IsCompatibleRptID(static_cast<std::int16_t>(id.toLong()), &subId, &userId)) continue;
            addTreeNode(copySecDefinitionKey(id, sub, user), copySecText(rs.value("Rpt_Name")), 0, {});
            ids += std::to_string(id.toLong()) + ",";
            subs += std::to_string(sub.toLong()) + ",";
            users += std::to_string(user.toLong()) + ",";
        }
        rs.close();
        if (ids.empty()) return;
        ids.pop_back();
        subs.pop_back();
        users.pop_back();
        // The lists name each part on its own: a section of a definition
        // not offered can come back, and finds no node to go under.
        dao::Recordset secs = main->GetSectionOfReports(ids, subs, users);
        for (; !secs.eof(); secs.moveNext()) {
            const QString key = copySecDefinitionKey(secs.value("Rpt_ID"), secs.value("Rpt_SubID"),
                                                     secs.value("Rpt_UserID"));
            bool known = false;
            for (int i = 0; i < tv1_->topLevelItemCount() && !known; ++i)
                known = tv1_->topLevelItem(i)->data(0, kCopySecKeyRole).toString() == key;
            if (!known) continue;
            addTreeNode(key, {}, static_cast<std::int16_t>(secs.value("Sec_ID").toLong()),
                        copySecText(secs.value("Sec_Name")));
        }
        secs.close();
    } catch (const dao::Error& e) {
        copySecCritical(e.description());
    }
}

void frmRptCopySection::fillReplaceTargets()
{
    const QSignalBlocker quiet(tv1_);
    tv1_->clear();
    std::shared_ptr<quillon::clsRptMain> main = currentRptMain();
    if (!main) return;
    try {
        dao::Recordset rs = main->tblReportsOpen(dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant sec = rs.value(part_.column);
            if (sec.isNull() || sec.isEmpty()) continue;
            const dao::Variant id = rs.value("Rpt_ID");
            const dao::Variant sub = rs.value("Rpt_SubId");
            const dao::Variant user = rs.value("Rpt_UserID");
            if (copySecIsOpenInHeader(id.toLong(), sub.toLong(), user.toLong())) continue;
            addTreeNode(copySecDefinitionKey(id, sub, user) + " " + QString::number(sec.toLong()),
                        copySecText(rs.value("Rpt_Name")), 0, {});
        }
        rs.close();
    } catch (const dao::Error& e) {
        copySecCritical(e.description());
    }
}

bool frmRptCopySection::listed(const QString& key) const
{
    for (int i = 0; i < lv1_->topLevelItemCount(); ++i)
        if (lv1_->topLevelItem(i)->data(0, kCopySecKeyRole).toString() == key) return true;
    return false;
}

void frmRptCopySection::addListEntry(const QString& key, const QString& first, const QString& second)
{
    if (listed(key)) return;
    auto* entry = new QTreeWidgetItem(lv1_, {first, second});
    entry->setData(0, kCopySecKeyRole, key);
}

void frmRptCopySection::addTarget(QTreeWidgetItem* node)
{
    if (!node || node->childCount() > 0) return;
    const QString key = node->data(0, kCopySecKeyRole).toString();
    if (replace_) {
        addListEntry(key, node->text(0), {});
        return;
    }
    // A definition node of copy mode has no sections to offer: nothing to list.
    if (!node->parent()) return;
    addListEntry(key, node->parent()->text(0), node->text(0));
}

void frmRptCopySection::removeTarget(QTreeWidgetItem* entry)
{
    if (!entry) return;
    delete lv1_->takeTopLevelItem(lv1_->indexOfTopLevelItem(entry));
}

void frmRptCopySection::cmdAddAll_Click()
{
    lv1_->clear();
    for (int i = 0; i < tv1_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tv1_->topLevelItem(i);
        addListEntry(node->data(0, kCopySecKeyRole).toString(), node->text(0), {});
    }
}

void frmRptCopySection::cmdRemoveAll_Click() { lv1_->clear(); }

void frmRptCopySection::nodeChecked(QTreeWidgetItem* node)
{
    if (!node || node->childCount() == 0) return;
    const QSignalBlocker quiet(tv1_);
    for (int i = 0; i < node->childCount(); ++i)
        node->child(i)->setCheckState(0, node->checkState(0));
}

void frmRptCopySection::sortList(int column)
{
    const Qt::SortOrder order =
        (listOrder_ && *listOrder_ == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    lv1_->sortItems(column, order);
    listOrder_ = order;
}

std::vector<std::string> frmRptCopySection::targetKeys() const
{
    std::vector<std::string> keys;
    for (int i = 0; i < lv1_->topLevelItemCount(); ++i)
        keys.push_back(lv1_->topLevelItem(i)->data(0, kCopySecKeyRole).toString().toStdString());
    return keys;
}

void frmRptCopySection::cmdOk_Click()
{
    if (lv1_->topLevelItemCount() == 0) {
        copySecInfo("There is no section selected to process");
        return;
    }
    std::vector<quillon::RptSectionTarget> targets;
    for (const std::string& key : targetKeys()) {
        const QStringList parts = QString::fromStdString(key).split(' ', Qt::SkipEmptyParts);
        if (parts.size() != 4) continue;
        targets.push_back({parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()});
    }
    if (replace_) {
        const std::string question = "Are you sure you want to replace " + part_.name + " of selected reports?";
        if (widgets::MsgBox(question, widgets::msgbox::YesNo | widgets::msgbox::Question, widgets::kProgramTitle)
            != widgets::msgbox::Yes)
            return;
    }
    const char* failure = replace_ ? "Could not Replace Section Fields to selected Section(s)."
                                   : "Could not Export Section Fields to selected Section(s).";
    std::shared_ptr<quillon::clsRptMain> main = currentRptMain();
    if (!main || !section_) {
        copySecCritical(std::string(failure) + "\nError: No agency is open.");
        return;
    }
    std::string err;
    bool ok = false;
    try {
        quillon::RptReportPtr model;
        std::shared_ptr<quillon::clsRptPaint> paint = main->RptPaintOpen(model);
        // The engine refuses the header dialog's definition too, should one
        // have come into the list.
        if (replace_)
            ok = paint->ReplaceSections(gsDofrelFile, targets, section_->colRptFields(), &err,
                                        definitionInHeaderDialog());
        else
            ok = paint->CopySectionAcross(gsDofrelFile, targets, section_->colRptFields(), chkFont_->isChecked(),
                                          chkPosition_->isChecked(), &err, definitionInHeaderDialog());
    } catch (const dao::Error& e) {
        err = e.description();
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (ok) {
        written_ = true;
        copySecInfo(replace_ ? "Replace Completed." : "Export Completed.");
    } else {
        copySecCritical(std::string(failure) + "\nError: " + err);
    }
}

}  // namespace kd::designer
