/*
 * Edits the nominees of one purchase in two pages: a list of purchases, and the nominees of the
 * one chosen. The nominees live in rows_, a working list that Add, Update, Delete and the relation
 * combo change; the table is written at Ok, and when another form opened this one through Menu,
 * the list is emitted to it instead. showRows redraws the grid from rows_ and then calls
 * rowSelected, which fills the boxes and decides what is enabled. loading_ is set while code fills
 * controls, so that their signals are not taken for the user's edits.
 */
#include <nsckvp/nominee_form.h>

#include <nsckvp/nominees.h>
#include <nsckvp/records.h>

#include <masters/nominee_guardian.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/genehelp.h>
#include <kd/data/rules_codes.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/dao.h>
#include <dao/text.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>

namespace kd::schemes::nsckvp {

namespace {

QPushButton* nomiFormButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // QPushButton clicks itself on Enter while auto-default is on. With it off, the key can go on
    // to the form's keyPressEvent, which moves the focus.
    b->setAutoDefault(false);
    return b;
}

const char* const kTitle = "VELTRA";

void nkInfo(const std::string& text)
{
    widgets::MsgBox(text, widgets::msgbox::OKOnly | widgets::msgbox::Information, kTitle);
}

std::string nkStr(const dao::Variant& v) { return v.isNull() ? std::string() : v.toString(); }

// A date as a cell shows it: dd/mm/yyyy, nothing for a date that is none.
dao::Variant nkCellDate(dao::Date d)
{
    if (data::ComnConvZenw::IsInvalidDate(dao::Variant(d))) return dao::Variant(std::string());
    return dao::Variant(d.toDmy());
}

// A code of 0 or below means no relation and gives an empty text without a lookup.
std::string nkRelationText(std::int16_t code)
{
    return code > 0 ? data::GetName::GetRelationDesc(code) : std::string();
}

// A date box is emptied with nullopt, so a date that is none becomes that; a real one loses its
// time of day.
std::optional<dao::Date> nkBoxDate(dao::Date d)
{
    if (data::ComnConvZenw::IsInvalidDate(dao::Variant(d))) return std::nullopt;
    return d.dateOnly();
}

// The boxes of the nominee in hand. They show the working row, not a table
// row, so the form fills and reads them itself.
const ui::FormDesc& nomineeDetail()
{
    using ui::EntryKind;
    // Built on first use and then shared. The fields name no table column, so buildNomineePage
    // fetches the controls by their last name, such as txtAdd1; a name changed here has to change
    // there too.
    static const ui::FormDesc d = ui::FormDesc()
                                      .section({}, 2)
                                      .field({}, "Name", "txtNomi").span(2).size(kNomineeChars)
                                      .field({}, "Relation", "qdbRelation", EntryKind::CodeList)
                                      .field({}, "DOB", "MhdBirthDate", EntryKind::Date)
                                      .field({}, "From", "MhdNomiFrom", EntryKind::Date)
                                      .field({}, "Upto", "MhdNomiUpto", EntryKind::Date)
                                      .field({}, "Address", "txtAdd1").span(2).size(kNomineeChars)
                                      .field({}, {}, "txtAdd2").span(2).indented().size(kNomineeChars)
                                      .field({}, {}, "txtAdd3").span(2).indented().size(kNomineeChars)
                                      .field({}, {}, "txtAdd4").span(2).indented().size(kNomineeChars);
    return d;
}

// The first name of each column is the key under which listPurchases fills its rows, so the two
// have to agree. Issue Date is text because nkCellDate hands over a finished string.
std::vector<ui::EntryColumn> purchaseColumns()
{
    using ui::EntryColumn;
    using ui::EntryKind;
    return {EntryColumn::shown("SNo", "SNo", EntryKind::Integer, 4),
            EntryColumn::shown("Subscriber", "Subscriber", EntryKind::Text, 30),
            EntryColumn::shown("Cer. Name", "Cer. Name", EntryKind::Text, 12),
            EntryColumn::shown("RegNo", "Reg. No", EntryKind::Text, 12),
            EntryColumn::shown("Issue Date", "Issue Date", EntryKind::Text, 11),
            // An amount column: grouped as every list's amounts.
            EntryColumn::shown("Denomination", "Denomination", EntryKind::Money, 14)};
}

// Keys as showRows fills them; the relation combo also writes the Relation cell by its key. The
// dates are text, already put in shape by nkCellDate.
std::vector<ui::EntryColumn> nomineeColumns()
{
    using ui::EntryColumn;
    using ui::EntryKind;
    return {EntryColumn::shown("Sno", "Sno", EntryKind::Integer, 4),
            EntryColumn::shown("Nominee Name", "Nominee Name", EntryKind::Text, 25),
            EntryColumn::shown("Relation", "Relation", EntryKind::Text, 12),
            EntryColumn::shown("DOB", "DOB", EntryKind::Text, 11),
            EntryColumn::shown("From", "From", EntryKind::Text, 11),
            EntryColumn::shown("Upto", "Upto", EntryKind::Text, 11),
            EntryColumn::shown("Address1", "Address1", EntryKind::Text, 20),
            EntryColumn::shown("Address2", "Address2", EntryKind::Text, 20),
            EntryColumn::shown("Address3", "Address3", EntryKind::Text, 20),
            EntryColumn::shown("Address4", "Address4", EntryKind::Text, 20)};
}

// Makes a working row from a stored nominee. It is a separate entry, so edits to it leave the
// stored record alone until saveNominees runs.
NomineeEntry entryOf(const NkNominee& n)
{
    NomineeEntry e;
    e.name = n.name;
    e.relation = n.relate;
    e.dob = n.dob;
    e.add1 = n.add1;
    e.add2 = n.add2;
    e.add3 = n.add3;
    e.add4 = n.add4;
    e.guardianTitle = n.guardianTitle;
    e.guardianName = n.guardianName;
    e.guardianRelation = n.guardianRelation;
    e.guardianAdd1 = n.guardianAdd1;
    e.guardianAdd2 = n.guardianAdd2;
    e.guardianAdd3 = n.guardianAdd3;
    e.guardianAdd4 = n.guardianAdd4;
    e.from = n.from;
    e.upto = n.upto;
    return e;
}

// Closed and open nominations in two colours.
const ui::EntryGridModel::CellColours kClosedRow{QColor(0x60, 0x60, 0x60), QColor(0xE0, 0xE0, 0xE0)};

// The purchases listed with their subscriber's name: of the current agency in a
// group, of one certificate kind and one subscriber when chosen (0: any). The
// subscribers are in the agency file, the purchases in the scheme file.
std::pair<std::string, std::vector<dao::Variant>> nomiPurchaseQuery(int kind, std::int32_t subscriber)
{
    // WHERE 1 = 1 lets each condition below begin with AND, whichever come first. The join needs a
    // match, so a purchase whose subscriber is not in INDIVIDUAL is left out; a null Indv_Sno is
    // looked up as 0.
    std::string sql = "SELECT T.rowid AS RowNo, T.Trans_Sno, T.Indv_Sno, T.NK_Type, T.NK_RegNo, T.NK_Date, T.NK_Amount, "
                      "C.Indv_Name AS Subscriber FROM NscKvpTransaction AS T CROSS JOIN " +
                      dao::bracketName(gdbAgent.name()) +
                      ".INDIVIDUAL AS C ON C.Indv_Sno = IFNULL(T.Indv_Sno, 0) WHERE 1 = 1";
    // The values bind by position, so each is pushed right after its question mark is added.
    // Outside group mode, kind 3 and subscriber 40 give the parameters 3, 40.
    std::vector<dao::Variant> params;
    if (gbGroupMode) {
        sql += " AND T.Agnt_Sno = ?";
        params.push_back(int(gnAgntSno));
    }
    if (kind > 0) {
        sql += " AND T.NK_Type = ?";
        params.push_back(kind);
    }
    if (subscriber > 0) {
        sql += " AND T.Indv_Sno = ?";
        params.push_back(subscriber);
    }
    return {sql, params};
}

}  // namespace

// The order matters: build() makes the controls that bindCombos fills, and listPurchases reads the
// certificate filter and writes to the grids.
frmNKINomiModification::frmNKINomiModification(QWidget* parent) : QWidget(parent)
{
    build();
    bindCombos();
    listPurchases();
    showPurchaseList();
}

frmNKINomiModification::~frmNKINomiModification() = default;

void frmNKINomiModification::build()
{
    setObjectName("frmNKINomiModification");
    setWindowTitle("Nominee Modification");
    // Wide enough for the lists' shown columns (a child window takes its size from the form's hint).
    setMinimumWidth(800);
    auto* top = new QVBoxLayout(this);

    buildHead(top);

    // Two pages: the purchase list, and the nominees of the purchase chosen.
    pages_ = new QStackedWidget(this);
    auto* listPage = new QWidget(pages_);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    GrdNomiDtl_ = new ui::EntryGrid(listPage);
    GrdNomiDtl_->setObjectName("GrdNomiDtl");
    GrdNomiDtl_->setColumns(purchaseColumns());
    listLayout->addWidget(GrdNomiDtl_);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch();
    cmdZoom_ = nomiFormButton(listPage, "cmdZoom", "&Zoom");
    cmdClose_ = nomiFormButton(listPage, "cmdClose", "C&lose");
    listButtons->addWidget(cmdZoom_);
    listButtons->addWidget(cmdClose_);
    listLayout->addLayout(listButtons);
    pages_->addWidget(listPage);

    pages_->addWidget(buildNomineePage());
    top->addWidget(pages_);

    connectControls();
}

// The subscriber and certificate row above the pages.
void frmNKINomiModification::buildHead(QVBoxLayout* top)
{
    auto* head = new QGridLayout;
    qdbSubscriber_ = new widgets::QDBCombo(this);
    qdbSubscriber_->setObjectName("qdbSubscriber");
    ComboFilter_ = new QComboBox(this);
    ComboFilter_->setObjectName("ComboFilter");
    // The item's data is the certificate code that goes into the query, with 0 standing for no
    // condition.
    ComboFilter_->addItem("*All", 0);
    ComboFilter_->addItem("KVP", int(CertName::KVP));
    ComboFilter_->addItem("NSC", int(CertName::NSC));
    cmdFilter_ = new QPushButton("...", this);
    cmdFilter_->setObjectName("cmdFilter");
    txtCerName_ = new QLineEdit(this);
    txtCerName_->setObjectName("txtCerName");
    txtCerName_->setReadOnly(true);
    txtRegNo_ = new QLineEdit(this);
    txtRegNo_->setObjectName("txtRegNo");
    txtRegNo_->setReadOnly(true);
    head->addWidget(new QLabel("Subscriber", this), 0, 0);
    head->addWidget(qdbSubscriber_, 0, 1);
    head->addWidget(ComboFilter_, 0, 2);
    head->addWidget(cmdFilter_, 0, 3);
    head->addWidget(new QLabel("Certificate Name", this), 1, 0);
    head->addWidget(txtCerName_, 1, 1);
    head->addWidget(new QLabel("Reg. No", this), 1, 2);
    head->addWidget(txtRegNo_, 1, 3);
    top->addLayout(head);
}

// The nominees of the purchase chosen, with the detail of the one selected.
QWidget* frmNKINomiModification::buildNomineePage()
{
    auto* nomPage = new QWidget(pages_);
    auto* nomLayout = new QVBoxLayout(nomPage);
    nomLayout->setContentsMargins(0, 0, 0, 0);
    GrdNomiZoomed_ = new ui::EntryGrid(nomPage);
    GrdNomiZoomed_->setObjectName("GrdNomiZoomed");
    GrdNomiZoomed_->setColumns(nomineeColumns());
    // The colours are looked up in rows_ by grid row, so both must keep the same order. The range
    // test is needed because listPurchases empties rows_ before it empties the grid. Active
    // nominees get no colours of their own.
    GrdNomiZoomed_->entryModel()->setCellColours([this](int row, int) -> std::optional<ui::EntryGridModel::CellColours> {
        if (row < 0 || row >= int(rows_.size()) || isActiveNominee(rows_[std::size_t(row)])) return std::nullopt;
        return kClosedRow;
    });
    nomLayout->addWidget(GrdNomiZoomed_);
    FraNomiDtl_ = new QGroupBox("Nominee Details", nomPage);
    FraNomiDtl_->setObjectName("FraNomiDtl");
    QVBoxLayout* f = fields_.build(FraNomiDtl_, nomineeDetail());
    txtNomi_ = fields_.get<QLineEdit>("txtNomi");
    qdbRelation_ = fields_.get<widgets::QDBCombo>("qdbRelation");
    MhdBirthDate_ = fields_.get<widgets::DateBox>("MhdBirthDate");
    MhdNomiFrom_ = fields_.get<widgets::DateBox>("MhdNomiFrom");
    MhdNomiUpto_ = fields_.get<widgets::DateBox>("MhdNomiUpto");
    // Control names count from 1 and the array from 0: txtAdd1 is txtAdd_[0].
    for (int i = 0; i < 4; ++i) txtAdd_[i] = fields_.get<QLineEdit>("txtAdd" + std::to_string(i + 1));
    cmdUpdate_ = nomiFormButton(FraNomiDtl_, "CmdUpdate", "&Update");
    cmdDelete_ = nomiFormButton(FraNomiDtl_, "cmdDelete", "&Delete");
    cmdGuardian_ = nomiFormButton(FraNomiDtl_, "cmdGuardian", "&Guardian");
    auto* detailButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdUpdate_, cmdDelete_, cmdGuardian_}) detailButtons->addWidget(b);
    f->addLayout(detailButtons);
    nomLayout->addWidget(FraNomiDtl_);
    chkActivate_ = new QCheckBox("Activate Closed Nominee ", nomPage);
    chkActivate_->setObjectName("chkActivate");
    nomLayout->addWidget(chkActivate_);
    auto* nomButtons = new QHBoxLayout;
    nomButtons->addStretch();
    cmdAdd_ = nomiFormButton(nomPage, "cmdAdd", "&Add");
    cmdOk_ = nomiFormButton(nomPage, "cmdOk", "&Ok");
    cmdCancel_ = nomiFormButton(nomPage, "cmdCancel", "&Cancel");
    for (QPushButton* b : {cmdAdd_, cmdOk_, cmdCancel_}) nomButtons->addWidget(b);
    nomLayout->addLayout(nomButtons);
    return nomPage;
}

void frmNKINomiModification::connectControls()
{
    for (ui::EntryGrid* g : {GrdNomiDtl_, GrdNomiZoomed_}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    connect(GrdNomiZoomed_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Selections made by code are passed over here: showRows calls rowSelected itself once it
        // is done, and addClicked clears the selection without wanting the boxes reset.
        if (!loading_) rowSelected();
    });
    connect(GrdNomiDtl_, &QAbstractItemView::doubleClicked, this, [this] { zoom(); });
    connect(cmdZoom_, &QPushButton::clicked, this, [this] { zoom(); });
    // The certificate filter takes effect at this button; choosing another kind in the combo does
    // not list again by itself. On the nominee page the button does nothing, since listPurchases
    // would empty rows_ under the user.
    connect(cmdFilter_, &QPushButton::clicked, this, [this] {
        if (pages_->currentIndex() == 0) listPurchases();
    });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { closeForm(); });
    connect(cmdAdd_, &QPushButton::clicked, this, &frmNKINomiModification::addClicked);
    connect(cmdUpdate_, &QPushButton::clicked, this, &frmNKINomiModification::updateClicked);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmNKINomiModification::deleteClicked);
    connect(cmdGuardian_, &QPushButton::clicked, this, &frmNKINomiModification::guardianClicked);
    connect(chkActivate_, &QCheckBox::toggled, this, &frmNKINomiModification::activateToggled);
    connect(cmdOk_, &QPushButton::clicked, this, &frmNKINomiModification::okClicked);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNKINomiModification::cancelClicked);
    connect(qdbSubscriber_, &widgets::QDBCombo::codeChanged, this, [this] {
        if (!loading_) changed_ = true;
    });
    connect(qdbSubscriber_, &QLineEdit::editingFinished, this, [this] {
        if (pages_->currentIndex() != 0) return;
        const dao::Variant v = qdbSubscriber_->Value();
        // An empty combo counts as -1, which nomiPurchaseQuery takes as no condition on the
        // subscriber.
        const std::int32_t who = v.isNull() ? -1 : v.toLong();
        // Leaving the box with the same subscriber as before does not read the purchases again.
        if (who != subscriberFilter_) {
            subscriberFilter_ = who;
            listPurchases();
        }
    });
}

void frmNKINomiModification::bindCombos()
{
    // Filling the combos would otherwise reach the codeChanged handlers and mark the form as
    // changed.
    loading_ = true;
    qdbSubscriber_->CodeField = "Indv_Sno";
    qdbSubscriber_->NameField = "Indv_Name";
    qdbSubscriber_->CodeOrder = "O_INDV_SNO";
    qdbSubscriber_->NameOrder = "O_INDV_NAME";
    connect(qdbSubscriber_, &widgets::QDBCombo::RowFilter, this,
            [](dao::Recordset& r, bool* accept) { *accept = r.value("Indv_Sno").toLong() > 1; });
    // With the agency file closed the combo gets no record source, and the form still opens.
    if (gdbAgent && gdbAgent.isOpen())
        qdbSubscriber_->setRecordSource(gdbAgent.openRecordset(
            "SELECT Indv_Sno, Indv_Name FROM INDIVIDUAL ORDER BY Indv_Sno", dao::RecordsetType::Snapshot));

    masters::bindNomineeCodeList(qdbRelation_, 6, this, true);
    // A relation chosen while a stored row is shown reaches that row at once;
    // a new nominee takes it at Update. Only the relation: the boxes keep
    // what is typed and not yet updated, and a re-activated row stays open.
    auto takeRelation = [this] {
        const int row = selectedRow();
        // While adding there is no stored row to change, and while loading the choice comes from
        // the code. Without a single selected row or a matched entry there is nothing to write
        // either.
        if (adding_ || loading_ || row < 0 || !qdbRelation_->IsMatched()) return;
        NomineeEntry& r = rows_[std::size_t(row)];
        r.relation = static_cast<std::int16_t>(qdbRelation_->Value().toLong());
        changed_ = true;
        // Writes the one cell and does not call showRows, because that would run rowSelected and
        // refill the boxes from the row, losing what was typed.
        GrdNomiZoomed_->entryModel()->setValue(row, "Relation", nkRelationText(r.relation));
    };
    // The relation is taken up after a plain choice and also when the list's entries are added to
    // or edited, so the cell follows in those cases too.
    connect(qdbRelation_, &widgets::QDBCombo::ItemChosen, this, takeRelation);
    connect(qdbRelation_, &widgets::QDBCombo::NewEntryRequest, this, takeRelation);
    connect(qdbRelation_, &widgets::QDBCombo::EditEntryRequest, this, [takeRelation](dao::Variant*) { takeRelation(); });
    connect(qdbRelation_, &widgets::QDBCombo::codeChanged, this, [this] {
        if (!loading_) changed_ = true;
    });
    loading_ = false;
}

void frmNKINomiModification::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on like Tab.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter with Ctrl or Alt held is left to QWidget.
    if (enter && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Opens the form on one purchase for another form. A given current list is edited as it stands;
// without one the stored nominees are read. From here on Ok emits NomineesTaken and writes nothing
// itself, and both Ok and Cancel close the window.
void frmNKINomiModification::Menu(std::int32_t iTran, std::int32_t iIndvId, std::int16_t ijtcername,
                                  const std::string& sRegNo, dao::Date purchaseDate,
                                  const std::optional<std::vector<NomineeEntry>>& current)
{
    // No method here sets it back, so the form keeps working for its opener until it is closed.
    openedByMenu_ = true;
    transSno_ = iTran;
    indvId_ = iIndvId;
    cerKind_ = ijtcername;
    regNo_ = sRegNo;
    purchaseDate_ = purchaseDate;
    loading_ = true;
    qdbSubscriber_->setValue(iIndvId);
    loading_ = false;
    // Set by hand because the combo was filled in code; the editingFinished handler then finds the
    // same subscriber and does not list again.
    subscriberFilter_ = iIndvId;
    // Has to come before showNominees: listing empties rows_, which showNominees then fills.
    listPurchases();
    showNominees(current);
    // Last of the loading steps, so that whatever they touched does not make Cancel ask.
    changed_ = false;
    // A window of the main window, as the menus open it.
    shell::addChild(this);
    // After the opener's click is over, which would put its own window in front again.
    QTimer::singleShot(0, this, [this] { shell::activateForm(this); });
}

// Reads the purchases afresh for the current filters. It also empties rows_ and the nominee grid,
// so unsaved nominees are gone after it; callers use it when these are stored, given up or not yet
// loaded. Zoom and the list stay disabled when nothing is found.
void frmNKINomiModification::listPurchases()
{
    cmdZoom_->setEnabled(false);
    GrdNomiDtl_->setEnabled(false);
    purchases_.clear();
    rows_.clear();
    GrdNomiZoomed_->entryModel()->setRows({});
    // One purchase with its sort keys. The keys are kept as QString so that the comparisons need
    // not convert the texts again and again.
    struct Line {
        PurchaseLine p;
        std::string name, kindName;
        QString nameKey, regKey;
        dao::Currency amount;
        std::int64_t rowNo = 0;
    };
    // Shared, because the grid's paging callback below still reads the lines after this method has
    // returned. A later call makes a new vector and leaves the old one to the callback that holds
    // it.
    auto lines = std::make_shared<std::vector<Line>>();
    if (gdbPos && gdbPos.isOpen() && gdbAgent && gdbAgent.isOpen()) {
        // Index 0 is the entry for all kinds, and -1 would be no entry; both give 0, which adds no
        // condition.
        const int kind = ComboFilter_->currentIndex() > 0 ? ComboFilter_->currentData().toInt() : 0;
        const auto [sql, params] = nomiPurchaseQuery(kind, subscriberFilter_);
        dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
        for (; !rs.eof(); rs.moveNext()) {
            const std::int32_t indv = rs.value("Indv_Sno").isNull() ? 0 : rs.value("Indv_Sno").toLong();
            Line l;
            l.p.transSno = rs.value("Trans_Sno").toLong();
            l.p.indvSno = indv;
            l.p.type = rs.value("NK_Type").isNull() ? std::int16_t(0) : std::int16_t(rs.value("NK_Type").toLong());
            l.p.regNo = nkStr(rs.value("NK_RegNo"));
            l.p.date = rs.value("NK_Date").isNull() ? dao::Date() : rs.value("NK_Date").toDate().dateOnly();
            l.name = nkStr(rs.value("Subscriber"));
            l.nameKey = QString::fromStdString(l.name);
            l.regKey = QString::fromStdString(l.p.regNo);
            l.amount = rs.value("NK_Amount").isNull() ? dao::Currency() : rs.value("NK_Amount").toCurrency();
            l.rowNo = rs.value("RowNo").toLongLong();
            lines->push_back(std::move(l));
        }
        rs.close();
        // Equal keys keep the file's order.
        std::sort(lines->begin(), lines->end(), [](const Line& a, const Line& b) {
            const int byName = a.nameKey.compare(b.nameKey, Qt::CaseInsensitive);
            if (byName != 0) return byName < 0;
            const int byReg = a.regKey.compare(b.regKey, Qt::CaseInsensitive);
            if (byReg != 0) return byReg < 0;
            if (a.p.date != b.p.date) return a.p.date < b.p.date;
            if (a.amount != b.amount) return a.amount < b.amount;
            // std::sort may reorder equal elements, so the row number settles the last ties and
            // the same data lists the same way each time.
            return a.rowNo < b.rowNo;
        });
        // A few kinds of certificate: each name is read once.
        std::map<std::int16_t, std::string> kindNames;
        // Returns a reference into the map. That is sound while more names are added, as std::map
        // does not move its elements.
        auto kindName = [&](std::int16_t type) -> const std::string& {
            auto it = kindNames.find(type);
            if (it == kindNames.end())
                it = kindNames.emplace(type, type > 0 ? data::modComnNscL::GetHelpDesc(21, type, false) : std::string())
                         .first;
            return it->second;
        };
        for (Line& l : *lines) {
            l.kindName = kindName(l.p.type);
            // purchases_ is filled in sorted order, one entry per grid row, since zoom() uses the
            // row number as its index.
            purchases_.push_back(l.p);
        }
    }
    // Every purchase is read and sorted; a row's cells are made as it comes into view.
    GrdNomiDtl_->entryModel()->setPagedRows(int(lines->size()), [lines](int first, int count) {
        std::vector<dao::RowValues> page;
        // The last page is cut at the end of the list: with 250 purchases, first 200 and count 100
        // give the indexes 200 to 249, shown as 201 to 250.
        for (int i = first; i < first + count && i < int(lines->size()); ++i) {
            const Line& l = (*lines)[std::size_t(i)];
            dao::RowValues v;
            v["SNo"] = i + 1;
            v["Subscriber"] = l.name;
            v["Cer. Name"] = l.kindName;
            v["RegNo"] = l.p.regNo;
            v["Issue Date"] = nkCellDate(l.p.date);
            v["Denomination"] = dao::Variant(l.amount);
            page.push_back(std::move(v));
        }
        return page;
    });
    if (!purchases_.empty()) {
        cmdZoom_->setEnabled(true);
        GrdNomiDtl_->setEnabled(true);
        GrdNomiDtl_->selectRow(0);
    }
}

void frmNKINomiModification::zoom()
{
    if (purchases_.empty()) return;
    int row = GrdNomiDtl_->currentIndex().row();
    // With no current row, or one out of range, the first purchase is opened; the list is known
    // not to be empty here.
    if (row < 0 || row >= int(purchases_.size())) row = 0;
    const PurchaseLine& p = purchases_[std::size_t(row)];
    transSno_ = p.transSno;
    cerKind_ = p.type == CertName::NSC ? CertName::NSC : CertName::KVP;
    regNo_ = dao::trim(p.regNo);
    // The purchase's own subscriber and date, whatever the combo holds.
    indvId_ = p.indvSno;
    purchaseDate_ = p.date;
    showNominees(std::nullopt);
    // Opening a purchase is no edit; the flag may still be set from the purchase before or from
    // the subscriber combo.
    changed_ = false;
}

// Moves to the nominee page for the purchase held in transSno_, indvId_, cerKind_, regNo_ and
// purchaseDate_, which Menu or zoom must have set before. It reads the subscriber's address for
// new nominees, then takes the rows from the caller or from the table.
void frmNKINomiModification::showNominees(std::optional<std::vector<NomineeEntry>> current)
{
    // Cleared first, so that a closed file or a subscriber not found leaves blanks and not the
    // address of the one before.
    for (std::string& a : subscriberAdd_) a.clear();
    if (gdbAgent && gdbAgent.isOpen()) {
        dao::Recordset who = gdbAgent.openRecordset(
            "SELECT Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4 FROM INDIVIDUAL WHERE Indv_Sno = ?",
            dao::RecordsetType::Snapshot, dao::opt::None, {indvId_});
        if (!who.eof())
            for (int i = 0; i < 4; ++i) subscriberAdd_[i] = nkStr(who.field(i).value());
        who.close();
    }
    txtCerName_->setText(cerKind_ == CertName::NSC || cerKind_ == CertName::KVP
                             ? QString::fromStdString(data::rules::GetSchemeName(std::uint8_t(cerKind_)))
                             : QString());
    txtRegNo_->setText(QString::fromStdString(regNo_));
    // The subscriber cannot be changed while the nominees are shown; showPurchaseList frees the
    // combo again.
    qdbSubscriber_->setEnabled(false);
    pages_->setCurrentIndex(1);
    chkActivate_->hide();
    adding_ = false;

    // An empty list from the caller is still a list: it means no nominees, and the table is not
    // read. Its order is kept as given.
    if (current) {
        rows_ = *current;
    } else {
        rows_.clear();
        if (gdbPos && gdbPos.isOpen())
            for (const NkNominee& n : NkNominee::ofPurchase(gdbPos, transSno_)) rows_.push_back(entryOf(n));
        // The latest end of nomination first; open ones last.
        std::stable_sort(rows_.begin(), rows_.end(), [](const NomineeEntry& a, const NomineeEntry& b) {
            return a.upto.dateOnly().serialValue() > b.upto.dateOnly().serialValue();
        });
    }
    // Remembers whether there were nominees before editing, for checkNominees at Ok. It must be
    // taken now, as deletions change rows_ later.
    hadNominees_ = !rows_.empty();
    showRows(-1);
}

// Switches the page and resets the controls but reads nothing, so callers that changed data call
// listPurchases as well.
void frmNKINomiModification::showPurchaseList()
{
    pages_->setCurrentIndex(0);
    qdbSubscriber_->setEnabled(true);
    // Unticking would otherwise run activateToggled, which puts the stored end date back in its
    // box.
    chkActivate_->blockSignals(true);
    chkActivate_->setChecked(false);
    chkActivate_->blockSignals(false);
    chkActivate_->hide();
    FraNomiDtl_->setEnabled(false);
}

// Redraws the grid so that grid row and rows_ index are the same again, and selects current; -1 or
// a number out of range selects none. It has to be called after rows_ is changed by adding,
// replacing or removing an entry.
void frmNKINomiModification::showRows(int current)
{
    loading_ = true;
    std::vector<dao::RowValues> shown;
    int n = 0;
    for (const NomineeEntry& r : rows_) {
        dao::RowValues v;
        v["Sno"] = ++n;
        v["Nominee Name"] = r.name;
        v["Relation"] = nkRelationText(r.relation);
        v["DOB"] = nkCellDate(r.dob);
        v["From"] = nkCellDate(r.from);
        v["Upto"] = nkCellDate(r.upto);
        v["Address1"] = r.add1;
        v["Address2"] = r.add2;
        v["Address3"] = r.add3;
        v["Address4"] = r.add4;
        shown.push_back(std::move(v));
    }
    GrdNomiZoomed_->entryModel()->setRows(std::move(shown));
    if (current >= 0 && current < int(rows_.size())) GrdNomiZoomed_->selectRow(current);
    loading_ = false;
    // Called directly because the selection signal was held back by loading_. The boxes are thus
    // set once, with the grid complete, and also when no row is selected.
    rowSelected();
}

// Gives -1 unless exactly one row is selected and it lies within rows_, so callers may use a
// result of 0 or more as an index without a further test.
int frmNKINomiModification::selectedRow() const
{
    const QModelIndexList sel = GrdNomiZoomed_->selectionModel()->selectedRows();
    if (sel.size() != 1) return -1;
    const int row = sel.front().row();
    return row >= 0 && row < int(rows_.size()) ? row : -1;
}

// The guardian has no boxes on this form; these members hold it between the dialog, the selected
// row and Update.
void frmNKINomiModification::clearGuardian()
{
    gName_.clear();
    for (std::string& a : gAdd_) a.clear();
    gRelation_ = gTitle_ = 0;
}

// Leaves the From box to the caller: rowSelected puts the purchase date there, addClicked today's
// date. It ends with loading_ false, so a caller that goes on filling boxes has to set it again.
void frmNKINomiModification::clearDetail()
{
    loading_ = true;
    txtNomi_->clear();
    for (QLineEdit* a : txtAdd_) a->clear();
    MhdNomiUpto_->setDate(std::nullopt);
    MhdBirthDate_->setDate(std::nullopt);
    qdbRelation_->setValue(dao::Null);
    loading_ = false;
}

// Brings the boxes, the guardian members and the buttons in line with the selected row. Selecting
// a row ends an Add in progress, and what was typed for the new nominee is replaced.
void frmNKINomiModification::rowSelected()
{
    adding_ = false;
    cmdDelete_->setEnabled(true);
    MhdNomiUpto_->setEnabled(true);
    // Reset quietly, because activateToggled would change the frame and the end date in the middle
    // of this.
    chkActivate_->blockSignals(true);
    chkActivate_->setChecked(false);
    chkActivate_->blockSignals(false);
    const int row = selectedRow();
    // With no row the frame is emptied and locked, and From shows the purchase date.
    if (row < 0) {
        clearGuardian();
        FraNomiDtl_->setEnabled(false);
        chkActivate_->hide();
        clearDetail();
        MhdNomiFrom_->setDate(nkBoxDate(purchaseDate_));
        return;
    }
    const NomineeEntry& r = rows_[std::size_t(row)];
    loading_ = true;
    txtNomi_->setText(QString::fromStdString(r.name));
    txtAdd_[0]->setText(QString::fromStdString(r.add1));
    txtAdd_[1]->setText(QString::fromStdString(r.add2));
    txtAdd_[2]->setText(QString::fromStdString(r.add3));
    txtAdd_[3]->setText(QString::fromStdString(r.add4));
    MhdNomiFrom_->setDate(nkBoxDate(r.from));
    MhdNomiUpto_->setDate(nkBoxDate(r.upto));
    MhdBirthDate_->setDate(nkBoxDate(r.dob));
    // A relation of 0 or below leaves the combo empty.
    qdbRelation_->setValue(r.relation > 0 ? dao::Variant(r.relation) : dao::Variant(dao::Null));
    loading_ = false;
    const bool open = isActiveNominee(r);
    // A closed nominee is locked and gets the Activate box; an open one can be edited and has no
    // such box.
    FraNomiDtl_->setEnabled(open);
    chkActivate_->setVisible(!open);
    gName_ = dao::trim(r.guardianName);
    gAdd_[0] = dao::trim(r.guardianAdd1);
    gAdd_[1] = dao::trim(r.guardianAdd2);
    gAdd_[2] = dao::trim(r.guardianAdd3);
    gAdd_[3] = dao::trim(r.guardianAdd4);
    gRelation_ = r.guardianRelation;
    gTitle_ = r.guardianTitle;
}

// Prepares an empty entry but adds nothing to rows_ yet; that happens at Update. Nothing is
// prepared when the purchase's status is above 1 or the limit of active nominees is reached.
void frmNKINomiModification::addClicked()
{
    clearGuardian();
    NkPurchase p;
    // A purchase without a number, or one not found in the table, has no status to check and is
    // let through.
    if (transSno_ != 0 && gdbPos && gdbPos.isOpen() && NkPurchase::find(gdbPos, transSno_, p) && p.status > 1) {
        nkInfo("Account is " + data::rules::GetStatusName(p.status));
        return;
    }
    chkActivate_->hide();
    // Closed nominations do not count: three active and two closed rows are refused for the three,
    // while two active and any number of closed ones are not.
    if (activeNominees(rows_) >= kMaxActiveNominees) {
        FraNomiDtl_->setEnabled(false);
        nkInfo("Nominee Cannot be more than three");
        return;
    }
    // Without the guard, clearing the selection would run rowSelected, which is meant for a row
    // picked by the user.
    loading_ = true;
    GrdNomiZoomed_->clearSelection();
    loading_ = false;
    clearDetail();
    // Set again because clearDetail has just switched it off.
    loading_ = true;
    // The subscriber's address is a first proposal, which the user may overwrite.
    for (int i = 0; i < 4; ++i) txtAdd_[i]->setText(QString::fromStdString(subscriberAdd_[i]));
    MhdNomiFrom_->setDate(dao::Date::today());
    loading_ = false;
    MhdNomiUpto_->setEnabled(false);  // a new nominee is always active
    // Set after the selection is cleared, since rowSelected switches it off. It makes Update
    // append a row, and keeps the relation combo from writing to one.
    adding_ = true;
    FraNomiDtl_->setEnabled(true);
    cmdDelete_->setEnabled(false);
    txtNomi_->setFocus();
}

// Carries the boxes and the guardian members into rows_, as a new entry after Add or over the
// selected one otherwise. The table is not touched. Name and address are not checked here;
// okClicked passes the whole list to checkNominees.
void frmNKINomiModification::updateClicked()
{
    const int row = selectedRow();
    if (!adding_ && row < 0) return;
    // Refused before the row takes it: the frame stays open to put it right.
    if (const std::optional<dao::Date> dob = MhdBirthDate_->date(); dob && nomineeBornAfterToday(*dob)) {
        nkInfo(kNomineeDobAhead);
        MhdBirthDate_->setFocus();
        MhdBirthDate_->selectAll();
        return;
    }
    // An existing row starts from its own copy and is replaced in one step below, so a refusal
    // before this point leaves it as it was.
    NomineeEntry r = adding_ ? NomineeEntry() : rows_[std::size_t(row)];
    r.name = txtNomi_->text().toStdString();
    r.add1 = txtAdd_[0]->text().toStdString();
    r.add2 = txtAdd_[1]->text().toStdString();
    r.add3 = txtAdd_[2]->text().toStdString();
    r.add4 = txtAdd_[3]->text().toStdString();
    // An empty box becomes a default dao::Date, which nkBoxDate and nkCellDate turn back into a
    // blank if it counts as no date.
    r.from = MhdNomiFrom_->date().value_or(dao::Date());
    r.upto = MhdNomiUpto_->date().value_or(dao::Date());
    r.dob = MhdBirthDate_->date().value_or(dao::Date());
    // Text that matches no entry of the list is stored as 0, no relation.
    r.relation = qdbRelation_->IsMatched() ? static_cast<std::int16_t>(qdbRelation_->Value().toLong()) : 0;
    r.guardianName = gName_;
    r.guardianAdd1 = gAdd_[0];
    r.guardianAdd2 = gAdd_[1];
    r.guardianAdd3 = gAdd_[2];
    r.guardianAdd4 = gAdd_[3];
    r.guardianRelation = gRelation_;
    r.guardianTitle = gTitle_;
    int current = row;
    if (adding_) {
        rows_.push_back(r);
        // Selects the row just appended: with two rows before, it has index 2.
        current = int(rows_.size()) - 1;
    } else {
        rows_[std::size_t(row)] = r;
    }
    changed_ = true;
    FraNomiDtl_->setEnabled(false);
    // Through rowSelected this ends the adding state and unlocks the frame again if the row, as it
    // now stands, is active.
    showRows(current);
}

void frmNKINomiModification::deleteClicked()
{
    // Only the working list loses the row: the table follows at OK.
    const int row = selectedRow();
    if (row < 0) return;
    rows_.erase(rows_.begin() + row);
    changed_ = true;
    // The rows after the deleted one have moved up, so the grid is redrawn with none selected and
    // a second Delete does not hit the next nominee.
    showRows(-1);
}

void frmNKINomiModification::guardianClicked()
{
    masters::frmNomiGuardian dlg(this);
    // Has to be set before Menu opens the dialog. The callback fills the members alone; the
    // guardian reaches the nominee's row when Update is pressed.
    dlg.setProcessOver([this](std::string& name, std::uint8_t& relation, std::string& add1, std::string& add2,
                              std::string& add3, std::string& add4, std::uint8_t& title, dao::Variant&) {
        gName_ = name;
        gRelation_ = relation;
        gAdd_[0] = add1;
        gAdd_[1] = add2;
        gAdd_[2] = add3;
        gAdd_[3] = add4;
        gTitle_ = title;
    });
    // The dialog is given copies, so gName_ and the others change through the callback and not
    // through its arguments.
    std::string name = gName_, a1 = gAdd_[0], a2 = gAdd_[1], a3 = gAdd_[2], a4 = gAdd_[3];
    std::uint8_t relation = gRelation_, title = gTitle_;
    dao::Variant id(0);
    dlg.Menu(name, relation, a1, a2, a3, a4, title, id);
}

// Ticking unlocks a closed nominee and empties its end date, but the row stays closed in rows_
// until Update stores the empty date. Unticking locks the frame and shows the stored end date
// again.
void frmNKINomiModification::activateToggled(bool on)
{
    const int row = selectedRow();
    if (on) {
        // The closed row is not in this count, so activating it is refused once the limit is
        // already filled by others.
        if (activeNominees(rows_) >= kMaxActiveNominees) {
            widgets::MsgBox("Three nominees are already activated");
            // Unticked quietly; the signal would call this method again with false.
            chkActivate_->blockSignals(true);
            chkActivate_->setChecked(false);
            chkActivate_->blockSignals(false);
            FraNomiDtl_->setEnabled(false);
            return;
        }
        FraNomiDtl_->setEnabled(true);
        MhdNomiUpto_->setDate(std::nullopt);
        return;
    }
    FraNomiDtl_->setEnabled(false);
    if (row >= 0) MhdNomiUpto_->setDate(nkBoxDate(rows_[std::size_t(row)].upto));
}

// Checks the whole working list, then either hands it to the opener or saves it. A refusal leaves
// the page and rows_ as they are, so the user can correct them and press Ok again.
void frmNKINomiModification::okClicked()
{
    if (const std::optional<NomineeRefusal> bad = checkNominees(rows_, purchaseDate_, hadNominees_)) {
        // The row in question is selected before the message appears. A negative row means the
        // refusal concerns no single nominee, and the selection stays.
        if (bad->row >= 0) showRows(bad->row);
        if (bad->plain)
            widgets::MsgBox(bad->text);
        else
            nkInfo(bad->text);
        return;
    }
    // The opener has the purchase in hand, so the rows go to it by signal, before this window
    // closes. Nothing is saved here.
    if (openedByMenu_) {
        emit NomineesTaken(rows_);
        closeForm();
        return;
    }
    const NomineeSaveResult saved = saveNominees(gdbPos, transSno_, rows_);
    // saveNominees gives its own reason; the nominees stay on screen and the purchase list is not
    // reopened.
    if (!saved.saved) {
        nkInfo(saved.refusal);
        return;
    }
    // Stored: nothing is left to lose, so back to the list without asking.
    showPurchaseList();
    listPurchases();
}

void frmNKINomiModification::cancelClicked()
{
    namespace mb = widgets::msgbox;
    // The second button, No, is the default, so a stray Enter does not throw the edits away. An
    // unchanged form is left without a question.
    if (changed_ && widgets::MsgBox("Quit Y/N", mb::YesNo | mb::Question | mb::DefaultButton2, kTitle) != mb::Yes) return;
    if (openedByMenu_) {
        closeForm();
        return;
    }
    showPurchaseList();
    // Listing again also empties rows_, which is how the edits given up are dropped.
    listPurchases();
}

// Asks nothing, so a caller with edits to protect has to ask first, as cancelClicked does.
void frmNKINomiModification::closeForm() { shell::closeShownForm(this); }

}  // namespace kd::schemes::nsckvp
