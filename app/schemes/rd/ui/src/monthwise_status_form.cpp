#include <rd/monthwise_status_form.h>

#include <rd/monthwise_status.h>
#include <rd/rd_posting_util.h>
#include <rd/rpt_ledger.h>
#include <rd/rpt_ledger_card.h>
#include <rd/rpt_perwise_status.h>
#include <rd/services.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <shell/forms.h>
#include <ui/choices.h>
#include <ui/entrygrid.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/rptparams.h>
#include <ui/namedbutton.h>
#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <map>
#include <set>

namespace kd::schemes::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

constexpr const char* kMwsTitle = "VELTRA";

std::int32_t mwsCode(const widgets::QDBCombo* c)
{
    const dao::Variant v = c->Value();
    return v.isNull() || v.isEmpty() ? -1 : static_cast<std::int32_t>(v.toLongLong());
}


widgets::QDBCombo* mwsCombo(QWidget* parent, const char* name, const ui::Lookup& l)
{
    auto* c = new widgets::QDBCombo(parent);
    c->setObjectName(name);
    ui::fillCombo(c, l);
    return c;
}

}  // namespace

// The code each combo held when the user last left it, and the dates the
// list was last built with.
struct frmPrRDMWSts::Remembered {
    std::map<const widgets::QDBCombo*, std::int32_t> codes;
    std::map<const widgets::DateBox*, dao::Variant> dates;
};

frmPrRDMWSts::frmPrRDMWSts(Mode mode, std::shared_ptr<ui::RptEngine> engine, QWidget* parent)
    : QWidget(parent), mode_(mode), engine_(std::move(engine)), remembered_(std::make_unique<Remembered>())
{
    setObjectName("frmPrRDMWSts");
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    statusId_.nRptID = clsPrRDPerWiseSts::kReportId;
    if (mode_ == Mode::LedgerCard) {
        frame2_->hide();
        frame3_->hide();
        cmdOk_->hide();
        cmDLdgCard_->show();
        setWindowTitle("RD Ledger Card Printing");
    }
    ui::installFormBehaviour(this);
    FillGrid();
}

frmPrRDMWSts::~frmPrRDMWSts() = default;

// The choice of accounts: by subscriber, family, locality or branch, and the dates.
void frmPrRDMWSts::buildCriteria()
{
    frame1_ = new QGroupBox("Selection Criteria", this);
    frame1_->setObjectName("Frame1");
    auto* wise = new ui::OptionGroup(frame1_);
    optIndv_ = wise->addOption("S", "&Subscriber Wise", "optIndv");
    optFmly_ = wise->addOption("F", "&Family Wise", "optFmly");
    optLocality_ = wise->addOption("L", "&Locality Wise", "optLocality");
    optBrnchAcno_ = wise->addOption("B", "&Branch/Account No Wise", "optBrnchAcno");
    wise->setValue("S");

    qdbSubscriber_ = mwsCombo(frame1_, "qdbSubscriber", ui::lookup(ui::look::Clients));
    qdbFamily_ = mwsCombo(frame1_, "qdbFamily", ui::lookup(ui::look::FamilyNames));
    qdbCity_ = mwsCombo(frame1_, "qdbCity", ui::codeList(11));
    qdbLocality_ = mwsCombo(frame1_, "qdbLocality", ui::codeList(12));
    qdbBrnch_ = mwsCombo(frame1_, "qdbBrnch", ui::everyRow(ui::lookup(ui::look::BranchMaster)));
    qdbAcno_ = new widgets::QDBCombo(frame1_);
    qdbAcno_->setObjectName("qdbAcno");
    qdbAcno_->CodeField = "RD_IdNo";
    qdbAcno_->NameField = "Acnt_No";
    setAccountSource();

    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(caption, frame1_);
        l->setObjectName(name);
        return l;
    };
    lblCity_ = label("lblCity", "City");
    lblLocality_ = label("lblLocality", "Locality");
    lblBrnchName_ = label("lblBrnchName", "Branch Name");
    lblAcntNo_ = label("lblAcntNo", "A/c No.");

    auto* f1 = new QGridLayout(frame1_);
    f1->addWidget(wise, 0, 0, 1, 4);
    // The family and the subscriber share one place; one shows at a time.
    f1->addWidget(qdbSubscriber_, 1, 0, 1, 4);
    f1->addWidget(qdbFamily_, 1, 0, 1, 4);
    f1->addWidget(lblCity_, 2, 0);
    f1->addWidget(qdbCity_, 2, 1);
    f1->addWidget(lblLocality_, 2, 2);
    f1->addWidget(qdbLocality_, 2, 3);
    f1->addWidget(lblBrnchName_, 3, 0);
    f1->addWidget(qdbBrnch_, 3, 1);
    f1->addWidget(lblAcntNo_, 3, 2);
    f1->addWidget(qdbAcno_, 3, 3);

    frame2_ = new QGroupBox("Date Range", this);
    frame2_->setObjectName("Frame2");
    mhdDateFrom_ = new widgets::DateBox(frame2_);
    mhdDateFrom_->setObjectName("mhdDateFrom");
    mhdDateUpto_ = new widgets::DateBox(frame2_);
    mhdDateUpto_->setObjectName("mhdDateUpto");
    auto* f2 = new QHBoxLayout(frame2_);
    f2->addWidget(new QLabel("From", frame2_));
    f2->addWidget(mhdDateFrom_);
    f2->addWidget(new QLabel("Upto", frame2_));
    f2->addWidget(mhdDateUpto_);
    remembered_->dates[mhdDateFrom_] = dao::Null;
    remembered_->dates[mhdDateUpto_] = dao::Null;
}

void frmPrRDMWSts::buildGrid()
{
    grid_ = new ui::EntryGrid(this);
    grid_->setObjectName("ssdbgAcInfo");
    EntryColumn chk{"CHK", "CHK", EntryKind::Tick};
    chk.width = 7;
    grid_->setColumns({
        chk,
        EntryColumn::shown("Individual", "Subscriber Name", EntryKind::Text, 27),
        EntryColumn::shown("Card No.", "Card No.", EntryKind::Text, 18),
        EntryColumn::shown("Account No.", "Account No.", EntryKind::Text, 17),
        [] {
            EntryColumn c = EntryColumn::shown("Denomination", "Denomination", EntryKind::Money, 19);
            c.format = "#########.00";
            return c;
        }(),
        EntryColumn::shown("A/c Start Date", "A/c Start Date", EntryKind::Date, 17),
        EntryColumn::shown("RD_Idno", "Trans No.", EntryKind::Integer, 27),
    });
    grid_->setColumnHidden(6, true);
    grid_->setStoreOnLeave(false);
}

void frmPrRDMWSts::build()
{
    setWindowTitle("RD MonthWise Status");
    buildCriteria();
    buildGrid();
    buildReportChoice();
    buildButtons();
    layOut();
    setTabOrders();
    connectControls();
    applyOption();
}

// Which accounts the list keeps, and which reports OK runs.
void frmPrRDMWSts::buildReportChoice()
{
    chkContinued_ = new QCheckBox("Continued A/C Only", this);
    chkContinued_->setObjectName("chkContinued");
    chkIrRegular_ = new QCheckBox("Ir-Regular Transaction A/C Only", this);
    chkIrRegular_->setObjectName("chkIrRegular");

    frame3_ = new QGroupBox(this);
    frame3_->setObjectName("Frame3");
    auto* reports = new ui::OptionGroup(frame3_);
    optNew_ = reports->addOption("N", "New Reports", "optNew");
    optOld_ = reports->addOption("O", "Old Reports", "optOld");
    reports->setValue("N");
    auto* f3 = new QHBoxLayout(frame3_);
    f3->addWidget(new QLabel("Continue With :", frame3_));
    f3->addWidget(reports);
}

void frmPrRDMWSts::buildButtons()
{
    cmdPrintSetup_ = ui::NamedButton(this, "cmdPrintSetup", "       &Print Setup");
    cmdRptDef_ = ui::NamedButton(this, "cmdRptDef", "       &Define Rpt.");
    cmdSelAll_ = ui::NamedButton(this, "cmdSelAll", "       Select &All");
    cmdDSelAll_ = ui::NamedButton(this, "cmdDSelAll", "        &DeSelect All");
    cmdOk_ = ui::NamedButton(this, "cmdOk", "      &Ok");
    cmdCancel_ = ui::NamedButton(this, "cmdCancel", "       &Cancel");
    cmDLdgCard_ = ui::NamedButton(this, "cmDLdgCard", "      &Ok");
    cmdPrintSetup_->hide();
    cmdRptDef_->hide();
    cmDLdgCard_->hide();
}

void frmPrRDMWSts::layOut()
{
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkContinued_);
    checks->addWidget(chkIrRegular_);
    checks->addStretch();
    checks->addWidget(frame3_);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdPrintSetup_, cmdRptDef_, cmdSelAll_, cmdDSelAll_}) buttons->addWidget(b);
    buttons->addStretch();
    // The ledger card's OK takes the place of OK.
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmDLdgCard_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame1_);
    layout->addWidget(frame2_);
    layout->addWidget(grid_, 1);
    layout->addLayout(checks);
    layout->addLayout(buttons);
    resize(1000, 620);
}

// Tab goes through the window in reading order.
void frmPrRDMWSts::setTabOrders()
{
    const std::vector<QWidget*> order{
        optIndv_,     optFmly_,     optLocality_,  optBrnchAcno_, qdbSubscriber_, qdbFamily_,
        qdbCity_,     qdbLocality_, qdbBrnch_,     qdbAcno_,      mhdDateFrom_,   mhdDateUpto_,
        grid_,        chkContinued_, chkIrRegular_, optNew_,      optOld_,        cmdPrintSetup_,
        cmdRptDef_,   cmdSelAll_,   cmdDSelAll_,   cmdOk_,        cmdCancel_,     cmDLdgCard_};
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void frmPrRDMWSts::connectControls()
{
    for (widgets::QDBCombo* c : {qdbSubscriber_, qdbFamily_, qdbCity_, qdbLocality_, qdbBrnch_, qdbAcno_}) {
        remembered_->codes[c] = -1;
        connect(c, &QLineEdit::editingFinished, this, [this, c] { comboLeft(c); });
    }
    for (widgets::DateBox* d : {mhdDateFrom_, mhdDateUpto_})
        connect(d, &QLineEdit::editingFinished, this, [this, d] { dateLeft(d); });
    for (QRadioButton* o : {optIndv_, optFmly_, optLocality_, optBrnchAcno_})
        connect(o, &QRadioButton::clicked, this, [this] {
            applyOption();
            FillGrid();
        });
    for (QCheckBox* c : {chkContinued_, chkIrRegular_}) connect(c, &QCheckBox::clicked, this, [this] { FillGrid(); });
    connect(optOld_, &QRadioButton::toggled, this, [this](bool old) {
        cmdPrintSetup_->setVisible(old);
        cmdRptDef_->setVisible(old);
    });
    connect(cmdSelAll_, &QPushButton::clicked, this, &frmPrRDMWSts::cmdSelAll_Click);
    connect(cmdDSelAll_, &QPushButton::clicked, this, &frmPrRDMWSts::cmdDSelAll_Click);
    connect(cmdPrintSetup_, &QPushButton::clicked, this, &frmPrRDMWSts::cmdPrintSetup_Click);
    connect(cmdRptDef_, &QPushButton::clicked, this, &frmPrRDMWSts::cmdRptDef_Click);
    connect(cmdOk_, &QPushButton::clicked, this, &frmPrRDMWSts::cmdOk_Click);
    connect(cmDLdgCard_, &QPushButton::clicked, this, &frmPrRDMWSts::cmDLdgCard_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
}

// The account numbers above 0 of the branch chosen (of every branch when
// none), the agency's alone in group mode.
void frmPrRDMWSts::setAccountSource()
{
    const std::int32_t branch = mwsCode(qdbBrnch_);
    const AgencyRules agency = currentAgencyRules();
    qdbAcno_->setDeferredSource([branch, agency] {
        std::string sql = "SELECT RD_IdNo, Acnt_No FROM RD_Main WHERE CAST(Acnt_No AS INTEGER) > 0";
        std::vector<dao::Variant> params;
        if (branch > 0) sql += " AND Brnc_Sno = ?", params.push_back(branch);
        if (agency.groupMode) sql += " AND Agnt_Sno = ?", params.push_back(static_cast<std::int32_t>(agency.agntSno));
        return gdbPos.openRecordset(sql + " ORDER BY Acnt_No", dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                    params);
    });
}

void frmPrRDMWSts::applyOption()
{
    struct Shown {
        widgets::QDBCombo* combo;
        bool on;
    };
    const bool indv = optIndv_->isChecked(), fmly = optFmly_->isChecked(), loc = optLocality_->isChecked(),
               brnc = optBrnchAcno_->isChecked();
    for (const Shown& s : {Shown{qdbSubscriber_, indv}, Shown{qdbFamily_, fmly}, Shown{qdbCity_, loc},
                           Shown{qdbLocality_, loc}, Shown{qdbBrnch_, brnc}, Shown{qdbAcno_, brnc}}) {
        // A cleared combo chooses nothing; what was remembered stays.
        if (!s.on) s.combo->setValue(dao::Null);
        s.combo->setVisible(s.on);
        s.combo->setEnabled(s.on);
    }
    lblCity_->setVisible(loc);
    lblLocality_->setVisible(loc);
    lblBrnchName_->setVisible(brnc);
    lblAcntNo_->setVisible(brnc);
}

void frmPrRDMWSts::comboLeft(widgets::QDBCombo* combo)
{
    const std::int32_t code = mwsCode(combo);
    if (code == -1 && !combo->text().trimmed().isEmpty()) {
        // A name the list does not offer filters nothing: say so rather than list everything.
        widgets::MsgBox("\"" + combo->text().trimmed().toStdString() + "\" is not in the list: choose one from it.",
                        widgets::msgbox::OKOnly | widgets::msgbox::Exclamation, kMwsTitle);
        return;
    }
    std::int32_t& remembered = remembered_->codes[combo];
    if (code == remembered) return;
    remembered = code;
    if (combo == qdbBrnch_) {
        // An account of another branch is dropped; the list offers the new branch's.
        qdbAcno_->setText(QString());
        setAccountSource();
    }
    FillGrid();
}

void frmPrRDMWSts::dateLeft(widgets::DateBox* box)
{
    if (!box->acceptOrSay(kMwsTitle)) return;
    const dao::Variant v = box->value();
    // Passing through a box that keeps its date leaves the list (and its ticks) alone.
    dao::Variant& last = remembered_->dates[box];
    const bool same = v.isNull() ? last.isNull() : (!last.isNull() && last.toDate() == v.toDate());
    if (same) return;
    last = v;
    FillGrid();
}

void frmPrRDMWSts::FillGrid()
{
    RDMonthWiseFilter f;
    f.family = mwsCode(qdbFamily_);
    f.subscriber = mwsCode(qdbSubscriber_);
    f.city = mwsCode(qdbCity_);
    f.locality = mwsCode(qdbLocality_);
    f.branch = mwsCode(qdbBrnch_);
    f.account = mwsCode(qdbAcno_);
    if (mode_ == Mode::Ledger) {
        f.from = mhdDateFrom_->date().value_or(dao::Date());
        f.upto = mhdDateUpto_->date().value_or(dao::Date());
    }
    f.irregular = chkIrRegular_->isChecked();
    f.agency = currentRDAgencyRules();

    const std::vector<std::int32_t> ticked = tickedAccounts();
    const std::set<std::int32_t> keep(ticked.begin(), ticked.end());
    std::vector<dao::RowValues> rows;
    for (const RDMonthWiseAccount& a : RDMonthWiseAccounts(f)) {
        dao::RowValues v;
        v["CHK"] = keep.count(a.rdId) != 0;
        v["Individual"] = a.name;
        v["Card No."] = a.cardNo;
        v["Account No."] = a.acntNo;
        v["Denomination"] = a.deno;
        v["A/c Start Date"] = a.passDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(a.passDate);
        v["RD_Idno"] = a.rdId;
        rows.push_back(std::move(v));
    }
    const int count = static_cast<int>(rows.size());
    grid_->entryModel()->setRows(std::move(rows));
    frame3_->setTitle(QStringLiteral("Records in Grid = %1").arg(count));
    if (count == 0) widgets::MsgBox("No Entry Found", widgets::msgbox::OKOnly | widgets::msgbox::Critical, kMwsTitle);
}

std::vector<std::int32_t> frmPrRDMWSts::tickedAccounts() const
{
    std::vector<std::int32_t> ids;
    const ui::EntryGridModel* m = grid_->entryModel();
    for (int r : m->tickedRows("CHK")) ids.push_back(static_cast<std::int32_t>(posting::longOf(m->value(r, "RD_Idno"))));
    return ids;
}

void frmPrRDMWSts::tickAll(bool ticked)
{
    widgets::BusyCursor busy;
    ui::EntryGridModel* m = grid_->entryModel();
    grid_->setUpdatesEnabled(false);
    for (int r = 0; r < m->rowCount(); ++r) m->setValue(r, "CHK", ticked);
    grid_->setUpdatesEnabled(true);
}

void frmPrRDMWSts::cmdSelAll_Click() { tickAll(true); }
void frmPrRDMWSts::cmdDSelAll_Click() { tickAll(false); }

ui::RptEngine* frmPrRDMWSts::engine() const
{
    return engine_ ? engine_.get() : ui::providedRptEngine().get();
}

void frmPrRDMWSts::cmdPrintSetup_Click()
{
    if (ui::RptEngine* e = engine()) e->pageControl(printParams_, this);
}

void frmPrRDMWSts::cmdRptDef_Click()
{
    ui::RptEngine* e = engine();
    if (!e) return;
    quillon::clsRptID id = statusId_;
    if (!e->chooseDefinition(id, false, this)) return;
    statusId_ = id;
    bUseDefault_ = false;
}

std::uint8_t frmPrRDMWSts::grouping() const
{
    if (optFmly_->isChecked()) return 2;
    if (optIndv_->isChecked()) return 1;
    if (optLocality_->isChecked()) return 3;
    return 4;
}

void frmPrRDMWSts::cmdOk_Click()
{
    if (grid_->entryModel()->rowCount() == 0) return;
    grid_->commitRow();
    ui::RptEngine* e = engine();
    if (!e) return;
    widgets::BusyCursor busy;
    quillon::clsRptPrintParams params = printParams_;
    params.bPrintToScreen = true;  // every print shows its preview first
    if (optOld_->isChecked()) {
        quillon::clsRptID id = statusId_;
        if (bUseDefault_) {
            id.nRptSubID = 0;
            if (!e->defaultDefinition(id) && !e->chooseDefinition(id, true, this)) return;
        }
        auto r = std::make_shared<clsPrRDPerWiseSts>(gdbPos);
        r->iGrpOrder = grouping();
        r->nFmly = mwsCode(qdbFamily_);
        r->nIndv = mwsCode(qdbSubscriber_);
        r->nCity = mwsCode(qdbCity_);
        r->nLoclty = mwsCode(qdbLocality_);
        r->nBranch = mwsCode(qdbBrnch_);
        r->sRdAcnt = qdbAcno_->text().trimmed().toStdString();
        r->dFromDate = mhdDateFrom_->date().value_or(dao::Date());
        r->dUptoDate = mhdDateUpto_->date().value_or(dao::Date());
        r->bContinued = chkContinued_->isChecked();
        r->bIrReg = chkIrRegular_->isChecked();
        // Nothing ticked: the report finds nothing and says so.
        r->accounts = tickedAccounts();
        const bool shown = isVisible();
        if (shown) hide();
        e->print(r, id, params);
        if (shown) show();
        return;
    }
    const std::vector<std::int32_t> ids = tickedAccounts();
    if (ids.empty()) {
        widgets::MsgBox("No record Selected.", widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    }
    auto r = std::make_shared<clsPrRDLedger>();
    r->iGrpOrder = grouping();
    r->rdIds = ids;
    quillon::clsRptID id;
    id.nRptID = clsPrRDLedger::kReportId;
    if (!e->defaultDefinition(id) && !e->chooseDefinition(id, true, this)) return;
    e->print(r, id, params);
}

void frmPrRDMWSts::cmDLdgCard_Click()
{
    if (grid_->entryModel()->rowCount() == 0) return;
    grid_->commitRow();
    widgets::BusyCursor busy;
    ui::RptRequest request;
    request.engine = engine();
    request.form = this;
    request.params = printParams_;
    request.params.bPrintToScreen = true;  // the cards show their preview first
    RDLedgerCardPrint(request, tickedAccounts());
}

void frmPrRDMWSts::closeEvent(QCloseEvent* e)
{
    ui::setGctlLastFocus(nullptr);
    QWidget::closeEvent(e);
}

void openRDMonthWiseStatus(const shell::FormCall& call)
{
    shell::addChild(new frmPrRDMWSts(call.method == "LedgerCard" ? frmPrRDMWSts::Mode::LedgerCard
                                                                 : frmPrRDMWSts::Mode::Ledger));
}

}  // namespace kd::schemes::rd
