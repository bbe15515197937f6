/*
 * Takes standing instructions from a selection to their execution in two windows. The filter
 * window opens with the selection proposed for today, reads its boxes into a SISExeSelection on OK
 * and, once the dates pass the checks, hands that to a new listing window. The listing keeps the
 * selection for its whole life, loads the matching dues into rows_ and shows them in the same
 * order, so a ticked grid row is also an index into rows_. Its OK executes the ticked dues one at
 * a time, gathers the refusals, loads the listing again and reports the refusals last.
 */
#include <sis/execution_forms.h>

#include <schemes/sb_interest.h>
#include <schemes/sis_execution.h>

#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>
#include <dao/error.h>

#include <optional>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::schemes::sis {

namespace {

using ui::EntryKind;

// The tick boxes of a group, each named after the code it stands for.
struct SISExeTick {
    int code;
    const char* caption;
};
// The codes here go into the box names, while frmSISExeFilter::selection() asks for the same codes
// by literal number. A code added to one of these three lists needs its own line there, or its box
// is shown and has no effect.
constexpr SISExeTick kSISActions[] = {{51, "Maturity"}, {61, "Interest"}, {5, "Withdrawal"}};
constexpr SISExeTick kSISOutSchemes[] = {{2, "NSC"}, {8, "MIS"}, {6, "PPF"}, {1, "SB"},
                                         {7, "FD"},  {5, "RD"},  {3, "KVP"}, {9, "Daily A/c"}};
constexpr SISExeTick kSISInSchemes[] = {{9, "Daily A/c"}, {5, "RD"}, {1, "SB"}};

// The description, the constructor and selection() must agree on these names: group chkAction with
// code 51 gives "chkAction(51)".
std::string sisTickName(const char* group, int code) { return std::string(group) + "(" + std::to_string(code) + ")"; }

// Built on first use and shared by later windows, so nothing that belongs to one window may be put
// in it.
const ui::FormDesc& sisExeFilterDesc()
{
    static const ui::FormDesc d = [] {
        ui::FormDesc f;
        f.section({}, 1).field({}, "Execution Date", "mhdExeDate", EntryKind::Date);
        f.section("Instruction Due Date (Max. One Month)", 2, ui::SectionDesc::Shape::Box, "fraDueDate")
            .field({}, "From", "mhdDueFrom", EntryKind::Date)
            .field({}, "Upto", "mhdDueUpto", EntryKind::Date);
        f.section("Source A/c(s)", 3, ui::SectionDesc::Shape::Box, "fraSource");
        for (const SISExeTick& t : kSISActions) f.field({}, t.caption, sisTickName("chkAction", t.code), EntryKind::Tick);
        f.section("Scheme", 4, ui::SectionDesc::Shape::Box, "fraOutScheme");
        for (const SISExeTick& t : kSISOutSchemes)
            f.field({}, t.caption, sisTickName("chkOutSchm", t.code), EntryKind::Tick);
        f.combo({}, "Individual", "qdbSourceIndv", ui::lookup(ui::look::Clients)).span(4);
        f.section("Receiving A/c(s)", 3, ui::SectionDesc::Shape::Box, "fraReceiving");
        for (const SISExeTick& t : kSISInSchemes) f.field({}, t.caption, sisTickName("chkInSchm", t.code), EntryKind::Tick);
        f.combo({}, "Individual", "qdbRecvIndv", ui::lookup(ui::look::Clients)).span(3);
        f.bar().button("cmdOk", "&Ok").pushedRight().button("cmdCancel", "&Cancel");
        return f;
    }();
    return d;
}

// Cancel closes the window; OK is the form's own.
QPushButton* sisOkOf(QWidget* form, const ui::FormFields& fields)
{
    // Only Cancel is connected here. The OK button is returned unconnected, because the two
    // windows that use this helper do different work on OK.
    QObject::connect(fields.get<QPushButton>("cmdCancel"), &QPushButton::clicked, form, &QWidget::close);
    return fields.get<QPushButton>("cmdOk");
}

// The outward and inward sides repeat their captions, so the inward columns carry names ending in
// 1 to stay distinct. Those names also mark where each column group begins and ends, and
// sisExeLineMap() fills the cells by them; a renamed column has to be changed in all these places.
const ui::FormDesc& sisExeDesc()
{
    using C = ui::EntryColumn;
    static const ui::FormDesc d = [] {
        ui::FormDesc f;
        f.grid("grdSISMast", {
                                 C::shown("Individual", "Individual", EntryKind::Text, 22),
                                 C::shown("Scheme", "Scheme", EntryKind::Text, 10),
                                 C::shown("A/c Code", "A/c Code", EntryKind::Text, 12),
                                 C::shown("Action", "Action", EntryKind::Text, 16),
                                 C::shown("Individual1", "Individual", EntryKind::Text, 22),
                                 C::shown("Scheme1", "Scheme", EntryKind::Text, 10),
                                 C::shown("A/c Code1", "A/c Code", EntryKind::Text, 12),
                                 C::shown("Due Date", "Due Date", EntryKind::Date, 11),
                                 C::shown("Amount", "Amount", EntryKind::Money, 12),
                                 C{"Execute", "Execute", EntryKind::Tick, 8},
                                 C::shown("Id", "Id", EntryKind::Integer, 8),
                             })
            .hideColumns({"Id"})
            .columnGroups({{"Outward A/c", "Individual", "Action"},
                           {"Inward A/c", "Individual1", "A/c Code1"},
                           {"Standing Instruction", "Due Date", "Id"}})
            .button("cmdOk", "     &Ok")
            .pushedRight()
            .button("cmdCancel", "      &Cancel");
        return f;
    }();
    return d;
}

// Gives -1 for no choice, whether the combo is absent or its value is null or empty. Selections
// therefore carry -1, not 0, when no individual was picked.
std::int32_t sisComboValue(const widgets::QDBCombo* c)
{
    const dao::Variant v = c ? c->Value() : dao::Variant();
    return v.isNull() || v.isEmpty() ? -1 : static_cast<std::int32_t>(v.toLong());
}

}  // namespace

frmSISExeFilter::frmSISExeFilter(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmSISExeFilter");
    setWindowTitle("SIS Execution Selection");
    fields_.build(this, sisExeFilterDesc());
    fields_.fillLookups();
    QPushButton* ok = sisOkOf(this, fields_);

    // The proposed dates come from the same selection type that onOk later checks. Only its three
    // dates are used here; the ticks and the individuals are set separately below.
    const SISExeSelection s = SISExeSelectionFor(dao::Date::today());
    auto* exe = fields_.get<widgets::DateBox>("mhdExeDate");
    auto* from = fields_.get<widgets::DateBox>("mhdDueFrom");
    auto* upto = fields_.get<widgets::DateBox>("mhdDueUpto");
    exe->setDate(s.exeDate);
    from->setDate(s.dueFrom);
    upto->setDate(s.dueUpto);
    for (const char* group : {"chkAction", "chkOutSchm", "chkInSchm"}) {
        // The opening bracket is part of the test, so a box belongs to a group only when its name
        // has the form built by sisTickName. All boxes start ticked, which makes the first
        // selection the widest one.
        for (QCheckBox* box : findChildren<QCheckBox*>())
            if (box->objectName().startsWith(QString::fromUtf8(group) + "(")) box->setChecked(true);
    }
    // A null value leaves both combos without a choice, which sisComboValue() reads as -1.
    for (const char* c : {"qdbSourceIndv", "qdbRecvIndv"}) {
        if (auto* combo = fields_.get<widgets::QDBCombo>(c)) combo->setValue(dao::Variant());
    }
    // The period stays within one month; the other bound moves, silently.
    connect(from, &QLineEdit::editingFinished, this, [from, upto] {
        // With either box empty there is no period to adjust, so the other bound is left as it is
        // until both hold a date.
        if (!from->date() || !upto->date()) return;
        upto->setDate(SISUptoAfterFrom(*from->date(), *upto->date()));
    });
    connect(upto, &QLineEdit::editingFinished, this, [from, upto] {
        if (!from->date() || !upto->date()) return;
        from->setDate(SISFromAfterUpto(*from->date(), *upto->date()));
    });
    connect(ok, &QPushButton::clicked, this, &frmSISExeFilter::onOk);
}

// Reads the boxes as they stand and checks nothing. An empty date box becomes a default Date, so
// onOk tests for zero dates before it uses the result.
SISExeSelection frmSISExeFilter::selection() const
{
    SISExeSelection s;
    const auto date = [this](const char* name) {
        const auto d = fields_.get<widgets::DateBox>(name)->date();
        return d ? *d : dao::Date();
    };
    s.exeDate = date("mhdExeDate");
    s.dueFrom = date("mhdDueFrom");
    s.dueUpto = date("mhdDueUpto");
    // A name with no box behind it counts as unticked, so a mistyped code here would quietly leave
    // its scheme or action out of the selection.
    const auto ticked = [this](const char* group, int code) {
        const auto* box = fields_.get<QCheckBox>(sisTickName(group, code));
        return box && box->isChecked();
    };
    s.actBalWdrl = ticked("chkAction", 5);
    s.actMatWdrl = ticked("chkAction", 51);
    s.actIntWdrl = ticked("chkAction", 61);
    s.outSB = ticked("chkOutSchm", 1);
    s.outNSC = ticked("chkOutSchm", 2);
    s.outKVP = ticked("chkOutSchm", 3);
    s.outRD = ticked("chkOutSchm", 5);
    s.outPPF = ticked("chkOutSchm", 6);
    s.outFD = ticked("chkOutSchm", 7);
    s.outMIS = ticked("chkOutSchm", 8);
    s.outDailyRD = ticked("chkOutSchm", 9);
    s.inSB = ticked("chkInSchm", 1);
    s.inRD = ticked("chkInSchm", 5);
    s.inDailyRD = ticked("chkInSchm", 9);
    s.outIndv = sisComboValue(fields_.get<widgets::QDBCombo>("qdbSourceIndv"));
    s.inIndv = sisComboValue(fields_.get<widgets::QDBCombo>("qdbRecvIndv"));
    return s;
}

// Zero dates are turned away first, so SISSelectionCheck gets three real dates. After a refusal
// the window stays open and OK has to be pressed again.
void frmSISExeFilter::onOk()
{
    const SISExeSelection s = selection();
    if (s.exeDate.isZero() || s.dueFrom.isZero() || s.dueUpto.isZero()) {
        widgets::MsgBox("Invalid Date", widgets::msgbox::OKOnly);
        return;
    }
    // A refusal brings both a message and a corrected date. The date goes into the Upto box or the
    // execution date box, as the refusal's fix says, and the user can look at it before trying
    // again.
    const SISSelectionRefusal r = SISSelectionCheck(s);
    if (!r.message.empty()) {
        widgets::MsgBox(r.message, widgets::msgbox::OKOnly);
        const char* box = r.fix == SISSelectionRefusal::Fix::Upto ? "mhdDueUpto" : "mhdExeDate";
        fields_.get<widgets::DateBox>(box)->setDate(r.corrected);
        return;
    }
    // Each OK opens a further, independent listing.
    shell::addChild(new frmSISExe(s));
}

namespace {

// A listed due as the grid shows it: holders and schemes by name, nothing read back.
const dao::RowMap<SISDueRow>& sisExeLineMap()
{
    using R = SISDueRow;
    // Makes a column with an empty setter, so the names shown in the grid cannot flow back into a
    // due. Execution takes its values from rows_, not from these cells.
    auto shown = [](std::string name, dao::Variant (*of)(const R&)) {
        return dao::RowMap<R>::Column{std::move(name), {}, [of](const R& r) { return std::optional<dao::Variant>(of(r)); }};
    };
    // The Execute column gives false for each due, so a fresh or reloaded listing starts with
    // nothing ticked, and ticks made before a reload are gone after it.
    static const dao::RowMap<R> map =
        dao::RowMap<R>()
            .add(shown("Individual", [](const R& r) { return dao::Variant(data::GetName::GetIndvNmPst(r.srcIndv)); }))
            .add(shown("Scheme", [](const R& r) { return dao::Variant(data::rules::GetSchemeName(r.srcSchm)); }))
            .add("A/c Code", &R::srcAcntNo)
            .add(shown("Action", [](const R& r) { return dao::Variant(data::rules::GetPPFTranTypeName(r.action)); }))
            .add(shown("Individual1", [](const R& r) { return dao::Variant(data::GetName::GetIndvNmPst(r.recvIndv)); }))
            .add(shown("Scheme1", [](const R& r) { return dao::Variant(data::rules::GetSchemeName(r.recvSchm)); }))
            .add("A/c Code1", &R::recvAcntNo)
            .add("Due Date", &R::dueDate)
            .add("Amount", &R::amount)
            .add(shown("Execute", [](const R&) { return dao::Variant(false); }))
            .add("Id", &R::sisId);
    return map;
}

}  // namespace

frmSISExe::frmSISExe(const SISExeSelection& selection, QWidget* parent) : QWidget(parent), sel_(selection)
{
    setObjectName("frmSISExe");
    setWindowTitle("Standard Instructions Execution");
    // onOk of the filter creates this window without a parent, so closing it is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    fields_.build(this, sisExeDesc());
    grdSISMast_ = fields_.grid("grdSISMast");
    QPushButton* ok = sisOkOf(this, fields_);
    connect(ok, &QPushButton::clicked, this, &frmSISExe::onOk);
    LoadDueInstructions();
}

// Fills rows_ and the grid from one read. They must change together, because onOk uses the grid's
// row numbers to look up rows_.
void frmSISExe::LoadDueInstructions()
{
    rows_ = sis::LoadDueInstructions(sel_);
    grdSISMast_->entryModel()->setRecords(rows_, sisExeLineMap());
}

void frmSISExe::onOk()
{
    std::vector<std::string> refused;
    // One run for the ticked rows: the SB rates are read once for all. When
    // they cannot be read here each execution reads them itself (and tells).
    std::optional<sb::SBInterestRun> sbRun;
    // A failed read of the rates is not reported here and does not stop the run. It leaves sbRun
    // empty, which selects the plain constructor for each due below.
    try {
        sbRun.emplace();
    } catch (const dao::Error&) {
        sbRun.reset();
    }
    // Lives outside the loop so that the executions of one run share it. It is handed over only
    // together with the shared rates; without them the executions do not use it.
    SISRunStatements kept(kd::gdbPos);
    // The ticked rows are taken before anything is reloaded. Calling LoadDueInstructions() inside
    // this loop would shift the rows and clear the ticks while their numbers are still in use.
    for (int row : grdSISMast_->entryModel()->tickedRows("Execute")) {
        const SISDueRow& r = rows_.at(static_cast<size_t>(row));
        clsSISDtlNUpdt sis = sbRun ? clsSISDtlNUpdt(*sbRun, kept) : clsSISDtlNUpdt();
        sis.init(r);
        // The due as listed: refused when another window or desk has executed it since.
        const SISOutcome out = sis.SISExecute(sel_.exeDate, r.amount, r.dueDate);
        // One refusal does not end the run: the text is kept and the next ticked due is tried. An
        // entry reads as source account, arrow, receiving account, then the reason.
        if (!out.done()) refused.push_back(r.srcAcntNo + " -> " + r.recvAcntNo + ": " + out.refusal);
    }
    // Reloaded whether or not something was refused, and before the message, so the grid behind
    // the message box already shows what is still due.
    LoadDueInstructions();
    // Told once every execution's transaction is over; the others were done.
    if (!refused.empty()) {
        std::string text = "Not executed:";
        for (const std::string& s : refused) text += "\n" + s;
        widgets::MsgBox(text, widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    }
}

QWidget* newSISExeFilter(QWidget* parent) { return new frmSISExeFilter(parent); }

}  // namespace kd::schemes::sis
