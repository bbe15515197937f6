#include <masters/holders.h>

#include <masters/individual.h>
#include <masters/services.h>

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/rules_codes.h>
#include <kd/data/tables.h>
#include <ui/binder.h>
#include <ui/formdesc.h>
#include <ui/genehelp.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kd::masters {

namespace {

enum HolderComboId : std::int32_t { kRelationList = 6, kTitleList = 7, kFamilyList = 20, kHoldersList = 21 };

// The boxes take no more than the stored columns hold.
int holderColumnSize(const char* column)
{
    for (const auto& f : data::tables::BH_Holder().fields)
        if (f.name == column) return f.size;
    return 30;
}

bool holderBlank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }
std::int32_t holderLong(const dao::Variant& v) { return holderBlank(v) ? 0 : v.toLong(); }
std::string holderString(const dao::Variant& v) { return holderBlank(v) ? std::string() : v.toString(); }

// The panels' controls are named by their panel: "_0" the first holder's, "_1" the second's.
std::string holderSuffix(int index) { return "_" + std::to_string(index); }

// A holder's panel; the second holder's columns end in "_1". The name box and
// the two lists share one place: the way of selecting shows one of them.
// Code 0 and the zero date are the row's "nothing chosen".
ui::FormDesc holderPanel(int index)
{
    using ui::EntryKind;
    const std::string n = holderSuffix(index);
    const std::string c = index == 0 ? "" : "_1";
    ui::FormDesc d(data::tables::BH_Holder());
    d.section({}, 2)
        .field("BH_Title" + c, {}, "qdbTitle" + n, EntryKind::CodeList).none(dao::Variant(0))
        .field("BH_Name" + c, "Name", "txtName" + n)
        .field({}, {}, "qdbJointHolder" + n, EntryKind::CodeList).beside()
        .field({}, {}, "qdbSubscriber" + n, EntryKind::CodeList).beside();
    for (int line = 1; line <= 4; ++line) {
        const std::string at = std::to_string(line);
        d.field("BH_Add" + at + c, line == 1 ? "Address" : "", "txtPAdd" + at + n).span(2);
        if (line > 1) d.indented();
    }
    d.field("BH_Relation" + c, "Relation", "qdbRelation" + n, EntryKind::CodeList).span(2).none(dao::Variant(0))
        .field("BH_Dob" + c, "Date Of Birth", "MhDdob" + n, EntryKind::Date).span(2).none(dao::Variant(dao::Date()));
    return d;
}

}  // namespace

frmBH_Holder::frmBH_Holder(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmBH_Holder");
    setModal(true);
    frameSelect_ = new QGroupBox("Select Joint Holder", this);
    frameSelect_->setObjectName("frameSelect");
    auto* selLay = new QHBoxLayout(frameSelect_);
    const char* optCaptions[] = {"From existing Joint Holders' list", "From existing Individuals' list",
                                 "Direct Entry"};
    for (int i = 0; i < 3; ++i) {
        opt_[i] = new QRadioButton(optCaptions[i], frameSelect_);
        opt_[i]->setObjectName(QString("optSelectType_%1").arg(i));
        selLay->addWidget(opt_[i]);
        connect(opt_[i], &QRadioButton::clicked, this, [this, i] { selectType(i); });
    }
    opt_[2]->setChecked(true);

    buildPanel(0);
    buildPanel(1);
    auto* panelsLay = new QHBoxLayout;
    panelsLay->addWidget(panels_[0].frame);
    panelsLay->addWidget(panels_[1].frame);

    ok_ = new QPushButton("       &Ok", this);
    ok_->setObjectName("cmdOk");
    ok_->setAutoDefault(false);
    cancel_ = new QPushButton("       &Cancel", this);
    cancel_->setObjectName("cmdCancel");
    cancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(frameSelect_);
    lay->addLayout(panelsLay);
    lay->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &frmBH_Holder::onOk);
    connect(cancel_, &QPushButton::clicked, this, &frmBH_Holder::onCancel);
    ui::installFormBehaviour(this);
}

frmBH_Holder::~frmBH_Holder()
{
    closeRecordsets();
    ui::setGctlLastFocus(nullptr);
}

void frmBH_Holder::closeRecordsets()
{
    for (dao::Recordset* rs : {&individuals_, &holders_, &codes_})
        if (*rs && rs->isOpen()) rs->close();
}

void frmBH_Holder::buildPanel(int index)
{
    Panel& p = panels_[index];
    p.frame = new QGroupBox(this);
    p.frame->setObjectName(QString("Frame%1").arg(index + 1));
    ui::FormFields& f = panelFields_[index];
    f.build(p.frame, holderPanel(index));
    binders_[index] = new ui::Binder(p.frame);
    f.bind(*binders_[index]);
    const auto combo = [&](const std::string& name) {
        auto* c = f.get<widgets::QDBCombo>(name + holderSuffix(index));
        c->CallBack = this;
        return c;
    };
    p.title = combo("qdbTitle");
    p.jointHolder = combo("qdbJointHolder");
    p.subscriber = combo("qdbSubscriber");
    p.name = f.get<QLineEdit>("txtName" + holderSuffix(index));
    p.jointHolder->hide();
    p.subscriber->hide();
    for (int line = 0; line < 4; ++line) {
        QLineEdit* e = f.get<QLineEdit>("txtPAdd" + std::to_string(line + 1) + holderSuffix(index));
        p.add[line] = e;
        connect(e, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    }
    p.relation = combo("qdbRelation");
    p.dob = f.get<widgets::DateBox>("MhDdob" + holderSuffix(index));

    connect(p.name, &QLineEdit::textChanged, this, [this] { changed_ = true; });
    connect(p.relation, &widgets::QDBCombo::Changed, this, [this] { changed_ = true; });
    connect(p.title, &widgets::QDBCombo::Changed, this, [this] { changed_ = true; });
    p.subscriber->installEventFilter(this);
    p.jointHolder->installEventFilter(this);

    widgets::QDBCombo* relation = p.relation;
    connect(relation, &widgets::QDBCombo::NewEntryRequest, this, [this, relation] {
        dao::Variant code = 1;
        ui::modComnNscL::ShowGeneHelp(6, code, true, relation, false);
        if (holderLong(code) <= 1) return;
        // The new entry joins both relation lists, and this one takes it.
        const dao::Variant other = (relation == panels_[0].relation ? panels_[1] : panels_[0]).relation->Value();
        for (Panel& q : panels_) q.relation->setRecordSource(codes_);
        (relation == panels_[0].relation ? panels_[1] : panels_[0]).relation->setValue(other);
        relation->setValue(code);
    });
    connect(relation, &widgets::QDBCombo::EditEntryRequest, this, [relation](dao::Variant* code) {
        ui::modComnNscL::ShowGeneHelpFor(6, *code, false, relation, false);
    });
}

bool frmBH_Holder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        for (const Panel& p : panels_) {
            if (watched == p.subscriber) fillFromIndividuals();
            if (watched == p.jointHolder) fillFromHolders();
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmBH_Holder::QDBComboFilter(std::int32_t lFilterID, dao::Recordset& rs)
{
    switch (lFilterID) {
    case kRelationList:
    case kTitleList:
        // Code 1 is the list's "* New *" line.
        return holderLong(rs.value("Help_Type")) == lFilterID && holderLong(rs.value("Help_Code")) > 1;
    case kFamilyList: {
        const std::int32_t sno = holderLong(rs.value("Indv_Sno"));
        return holderLong(rs.value("Fmly_Sno")) == family_ && family_ != 0 && sno > 0 && sno != iIndv &&
               !holderString(rs.value("Indv_NmPst")).empty();
    }
    case kHoldersList:
        return !holderBlank(rs.value("Indv_Sno")) && holderLong(rs.value("Indv_Sno")) == iIndv &&
               holderLong(rs.value("BH_SrNo")) > 0 && !holderString(rs.value("BH_Name")).empty();
    default:
        return true;
    }
}

bool frmBH_Holder::QDBComboPrefix(std::int32_t lPrefixID, dao::Recordset& rs)
{
    return QDBComboFilter(lPrefixID, rs);
}

void frmBH_Holder::Menu(std::uint8_t iScheme, std::int32_t iSchmIdNo, std::string& sJN, std::uint8_t& iJRelation,
                        std::string& sJA1, std::string& sJA2, std::string& sJA3, std::string& sJA4, dao::Date& ddb,
                        std::uint8_t& iTitle, std::uint8_t iAcntType, std::string& sJN_1,
                        std::uint8_t& iJRelation_1, std::string& sJA1_1, std::string& sJA2_1, std::string& sJA3_1,
                        std::string& sJA4_1, dao::Date& ddb_1, std::uint8_t& iTitle_1)
{
    AccountHolders passed{{sJN, iJRelation, sJA1, sJA2, sJA3, sJA4, ddb, iTitle},
                          {sJN_1, iJRelation_1, sJA1_1, sJA2_1, sJA3_1, sJA4_1, ddb_1, iTitle_1}};
    AccountHolders start = passed;
    if (iSchmIdNo != 0) {
        start.load(gdbPos, iScheme, iSchmIdNo);
    } else if (passed.first.name.empty() && passed.second.name.empty()) {
        // A new account's first opening: blank holders at the subscriber's address.
        start = AccountHolders{};
        const HolderEntry& in = passed.first;
        start.first.add1 = in.add1, start.first.add2 = in.add2, start.first.add3 = in.add3, start.first.add4 = in.add4;
        clsIndvData subscriber;
        if (clsIndvData::mailingRecord().find(gdbAgent, {dao::Variant(iIndv)}, subscriber)) {
            start.first.add1 = subscriber.sIndvAdd1, start.first.add2 = subscriber.sIndvAdd2;
            start.first.add3 = subscriber.sIndvAdd3, start.first.add4 = subscriber.sIndvAdd4;
        }
        for (std::string* line : {&start.first.add1, &start.first.add2, &start.first.add3, &start.first.add4})
            line->resize(std::min<std::size_t>(line->size(), std::size_t(holderColumnSize("BH_Add1"))));
        start.second.add1 = start.first.add1, start.second.add2 = start.first.add2;
        start.second.add3 = start.first.add3, start.second.add4 = start.first.add4;
    }
    // An account not yet saved that is reopened shows what was entered before.
    opened_ = start;
    kept_ = start;
    loadForm(iScheme, iAcntType);
    runModal(this);
    closeRecordsets();

    sJN = kept_.first.name, iJRelation = kept_.first.relation, sJA1 = kept_.first.add1, sJA2 = kept_.first.add2;
    sJA3 = kept_.first.add3, sJA4 = kept_.first.add4, ddb = kept_.first.dob, iTitle = kept_.first.title;
    sJN_1 = kept_.second.name, iJRelation_1 = kept_.second.relation, sJA1_1 = kept_.second.add1;
    sJA2_1 = kept_.second.add2, sJA3_1 = kept_.second.add3, sJA4_1 = kept_.second.add4;
    ddb_1 = kept_.second.dob, iTitle_1 = kept_.second.title;
}

void frmBH_Holder::Menu(std::uint8_t iScheme, std::int32_t iSchmIdNo, std::uint8_t iAcntType, AccountHolders& h)
{
    Menu(iScheme, iSchmIdNo, h.first.name, h.first.relation, h.first.add1, h.first.add2, h.first.add3, h.first.add4,
         h.first.dob, h.first.title, iAcntType, h.second.name, h.second.relation, h.second.add1, h.second.add2,
         h.second.add3, h.second.add4, h.second.dob, h.second.title);
}

void frmBH_Holder::loadForm(std::uint8_t scheme, std::uint8_t acntType)
{
    if (scheme == data::Scheme::SCSS) {
        mode_ = Mode::Spouse;
        setWindowTitle("Joint With Spouse Information");
    } else if (acntType == 3 || acntType == 4) {
        mode_ = Mode::JointHolders;
        setWindowTitle("Joint Holder Information");
    } else {
        mode_ = Mode::Guardian;
        setWindowTitle("Guardian Information");
    }
    const bool joint = mode_ == Mode::JointHolders;
    // One panel only: the holder is then always typed in directly.
    frameSelect_->setVisible(joint);
    panels_[1].frame->setVisible(joint);

    // The subscriber column is part of the table's layout already; only old
    // rows without it are filled.
    FillHolderIndvSno(gdbPos);

    family_ = 0;
    {
        dao::Recordset rs = gdbAgent.openRecordset("SELECT Fmly_Sno FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::None, {iIndv});
        if (!rs.eof()) family_ = holderLong(rs.field(0).value());
        rs.close();
    }
    individuals_ = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    individuals_.setIndex("O_INDV_SNO");
    holders_ = gdbPos.openRecordset("BH_Holder", dao::RecordsetType::Table);
    holders_.setIndex("O_BH_SrNo");
    codes_ = gdbCommon.openRecordset("GENE_HELP", dao::RecordsetType::Table);
    codes_.setIndex("O_GHLP_TYPE_CODE");
    setCombos();
    showPanel(0, opened_.first);
    showPanel(1, opened_.second);
    changed_ = false;
}

void frmBH_Holder::setCombos()
{
    for (Panel& p : panels_) {
        const auto setup = [](widgets::QDBCombo* c, std::int32_t id, const char* code, const char* name,
                              dao::Variant prefix, const char* codeOrder, const char* nameOrder, dao::Recordset& rs) {
            c->CodeField = code;
            c->NameField = name;
            c->Prefix = prefix;
            c->FilterID = id;
            c->PrefixID = id;
            c->CodeOrder = codeOrder;
            c->NameOrder = nameOrder;
            c->setRecordSource(rs);
        };
        setup(p.relation, kRelationList, "Help_Code", "Help_Desc", 6, "O_GHLP_TYPE_CODE", "O_GHLP_TYPE_DESC", codes_);
        setup(p.title, kTitleList, "Help_Code", "Help_Desc", 7, "O_GHLP_TYPE_CODE", "O_GHLP_TYPE_DESC", codes_);
        setup(p.subscriber, kFamilyList, "Indv_Sno", "Indv_NmPst", dao::Null, "O_INDV_SNO", "O_INDV_NMPST",
              individuals_);
        setup(p.jointHolder, kHoldersList, "BH_SrNo", "BH_Name", dao::Null, "O_BH_SrNo", "O_BH_Name", holders_);
    }
}

void frmBH_Holder::showPanel(int index, const HolderEntry& h)
{
    data::HolderRow row;
    (index == 0 ? row.first : row.second) = h;
    binders_[index]->load(data::HolderRow::rowMap().toValues(row));
}

HolderEntry frmBH_Holder::readPanel(int index) const
{
    data::HolderRow row;
    data::HolderRow::rowMap().fromValues(binders_[index]->values(), row);
    HolderEntry h = index == 0 ? row.first : row.second;
    // A line of blanks only is no line; any other is kept as typed.
    for (std::string* line : {&h.add1, &h.add2, &h.add3, &h.add4})
        if (QString::fromStdString(*line).trimmed().isEmpty()) line->clear();
    // No title chosen stores "Mr." (code 5 of the shipped list).
    if (h.title == 0) h.title = 5;
    return h;
}

void frmBH_Holder::selectType(int option)
{
    for (Panel& p : panels_) {
        p.name->setVisible(option == 2);
        p.subscriber->setVisible(option == 1);
        p.jointHolder->setVisible(option == 0);
        if (option != 1) p.subscriber->setValue(dao::Null);
        if (option != 0) p.jointHolder->setValue(dao::Null);
    }
}

void frmBH_Holder::fillFromIndividuals()
{
    for (int i = 0; i < 2; ++i) {
        const dao::Variant code = panels_[i].subscriber->Value();
        clsIndvData c;
        if (holderBlank(code) || !clsIndvData::record().find(gdbAgent, {code}, c)) continue;
        // The client gives all but the relation, which stays as chosen.
        HolderEntry h = readPanel(i);
        h.name = c.sIndvName;
        h.add1 = c.sIndvAdd1, h.add2 = c.sIndvAdd2, h.add3 = c.sIndvAdd3, h.add4 = c.sIndvAdd4;
        h.dob = data::ComnConvZenw::IsInvalidDate(dao::Variant(c.dIndvDob)) ? dao::Date() : c.dIndvDob;
        h.title = c.nIndvTtle > 0 ? static_cast<std::uint8_t>(c.nIndvTtle) : std::uint8_t(0);
        showPanel(i, h);
    }
}

void frmBH_Holder::fillFromHolders()
{
    for (int i = 0; i < 2; ++i) {
        const dao::Variant code = panels_[i].jointHolder->Value();
        data::HolderRow row;
        if (!holderBlank(code) && data::HolderRow::record().find(gdbPos, {code}, row)) showPanel(i, row.first);
    }
}

bool frmBH_Holder::ValidateData()
{
    if (panels_[0].name->text().trimmed().isEmpty()) {
        widgets::MsgBox("Please enter the Name", widgets::msgbox::OKOnly | widgets::msgbox::Information, "VELTRA");
        return false;
    }
    return true;
}

void frmBH_Holder::onOk()
{
    if (!ValidateData()) return;
    kept_.first = readPanel(0);
    kept_.second = readPanel(1);
    closing_ = true;
    accept();
}

void frmBH_Holder::onCancel()
{
    if (changed_ && widgets::MsgBox("Quit Y/N",
                                    widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2,
                                    windowTitle().toStdString()) != widgets::msgbox::Yes)
        return;
    kept_ = opened_;
    closing_ = true;
    reject();
}

void frmBH_Holder::closeEvent(QCloseEvent* event)
{
    // The window's own close button is Cancel.
    if (closing_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    onCancel();
}

}  // namespace kd::masters
