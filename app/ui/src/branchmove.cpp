#include <ui/branchmove.h>

#include <ui/fitform.h>
#include <ui/lookups.h>

#include <kd/data/account_links.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <widgets/focus.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace kd::ui {

BranchMoveFields::BranchMoveFields(const data::TransferDesc& d, QLineEdit* fromBranch, widgets::QDBCombo* newBranch,
                                   widgets::DateBox* day)
    : desc_(&d), fromBranch_(fromBranch), newBranch_(newBranch), day_(day)
{
    tellTransferDayAhead(day, widgets::msgbox::OKOnly, widgets::kProgramTitle);
}

BranchMoveFields::BranchMoveFields(const data::TransferDesc& d, const AccountWindow& w)
    : BranchMoveFields(d, w.field<QLineEdit>("txtBranch"), w.field<widgets::QDBCombo>("QDBBranch"),
                       w.field<widgets::DateBox>("mhdTDate"))
{
}

void BranchMoveFields::focusNewBranch() const { newBranch_->setFocus(); }

bool BranchMoveFields::movable(std::int32_t id) const
{
    // Table and column names come from the scheme's description.
    dao::Recordset rs = kd::gdbPos.openRecordset("SELECT " + desc_->statusColumn + " FROM " + desc_->table + " WHERE " +
                                                     desc_->idColumn + " = ?",
                                                 dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
    const bool found = !rs.eof();
    const auto status = static_cast<std::int16_t>(found ? data::longOf(rs.field(0).value()) : 0);
    rs.close();
    return found && (!desc_->statusRefusal || desc_->statusRefusal(status).empty());
}

namespace {

// The new branch's box as wide as the longest name it lists: a branch chosen
// there, or typed, reads whole.
void holdLongestBranch(widgets::QDBCombo* box)
{
    const QFontMetrics fm(box->font());
    const QString* longest = nullptr;
    for (const widgets::QDBCombo::Row& r : box->rows())
        if (!longest || fm.horizontalAdvance(r.name) > fm.horizontalAdvance(*longest)) longest = &r.name;
    box->setMinimumWidth(longest ? std::max(box->sizeHint().width(), wholeTextWidth(box, *longest)) : 0);
}

}  // namespace

bool BranchMoveFields::show(std::int32_t id, long branch, long status) const
{
    const auto name = [](long b) {
        return QString::fromStdString(data::GetName::GetBranchName(static_cast<std::int16_t>(b)));
    };
    holdLongestBranch(newBranch_);
    if (status != data::rules::AcntStatus::Transferred) {
        showWhole(fromBranch_, name(branch));
        newBranch_->setValue(dao::Null);
        day_->setDate(std::nullopt);
        return false;
    }
    // A recorded move: where it came from and when, the branch it went to.
    const std::optional<data::BranchMove> move = data::FindBranchMove(kd::gdbPos, desc_->scheme, id);
    showWhole(fromBranch_, name(move ? move->oldBranch : branch));
    day_->setDate(move && !move->upto.isZero() ? std::optional<dao::Date>(move->upto) : std::nullopt);
    newBranch_->setValue(static_cast<std::int32_t>(branch));
    return true;
}

std::int32_t BranchMoveFields::chosenBranch() const
{
    const dao::Variant b = newBranch_->Value();
    return b.isNull() || b.isEmpty() ? -1 : static_cast<std::int32_t>(b.toLong());
}

std::string BranchMoveFields::refusal(std::int32_t id) const
{
    const std::optional<dao::Date> day = day_->date();
    return data::TransferRefusal(kd::gdbPos, *desc_, id, chosenBranch(), day ? *day : dao::Date());
}

void BranchMoveFields::post(std::int32_t id) const
{
    const std::optional<dao::Date> day = day_->date();
    data::TransferAccount(kd::gdbPos, *desc_, id, chosenBranch(), day ? *day : dao::Date());
}

void BranchMoveFields::undo(std::int32_t id) const { data::UndoTransfer(kd::gdbPos, *desc_, id); }

namespace {

// Watches the day box's leaving for tellTransferDayAhead; lives with the box.
class DayAheadTeller : public QObject {
public:
    DayAheadTeller(widgets::DateBox* day, int style, std::string title)
        : QObject(day), day_(day), style_(style), title_(std::move(title))
    {
        day->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!widgets::leftByUser(e)) return false;
        QWidget* next = QApplication::focusWidget();
        if (widgets::onlyCloses(next)) return false;
        // A click or Alt+key on a button: Ok tells it itself, after what it tells first.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if ((why == Qt::MouseFocusReason || why == Qt::ShortcutFocusReason) && qobject_cast<QAbstractButton*>(next))
            return false;
        const std::optional<dao::Date> d = day_->date();
        const std::string ahead = d ? data::TransferDayAheadRefusal(*d) : std::string();
        if (ahead.empty()) return false;
        widgets::MsgBox(ahead, style_, title_);
        // Back once the focus change under way is over, the day kept for mending.
        QTimer::singleShot(0, day_, [day = day_] {
            day->setFocus(Qt::OtherFocusReason);
            day->selectAll();
        });
        return false;
    }

private:
    widgets::DateBox* day_;
    int style_;
    std::string title_;
};

}  // namespace

void tellTransferDayAhead(widgets::DateBox* day, int style, const std::string& title)
{
    new DayAheadTeller(day, style, title);
}

FormDesc transferFields(const std::string& depositColumn)
{
    using K = EntryKind;
    using S = SectionDesc::Shape;
    return withMoveFields(FormDesc()
                              .section("", 2, S::Box, "fraAccount")
                              .shown("", "A/c Type", "txtAccountType")
                              .shown("Pass_Date", "Start Date", "txtAcStDate", K::Date)
                              .shown("Mat_Date", "Maturity Date", "txtMatDate", K::Date)
                              .shown(depositColumn, "Denomination", "txtAmt", K::Money)
                              .shown("Mat_Amt", "Maturity Amt", "txtMatAmt", K::Money)
                              .shown("", "Branch", "txtBranch"));
}

FormDesc withMoveFields(FormDesc account)
{
    account.section("", 2, SectionDesc::Shape::Box, "fraNewBranch")
        .combo("", "New Branch", "QDBBranch", lookup(look::EveryBranch))
        .field("", "Transfer Date", "mhdTDate", EntryKind::Date);
    return account;
}

void useBranchMove(AccountWindowDesc& d, const BranchMoveFields& move)
{
    d.posting.what = "The transfer";
    d.posting.undoWhat = "The undoing of the transfer";
    d.posting.refuse = [&move](std::int32_t id) { return move.refusal(id); };
    d.posting.post = [&move](std::int32_t id) { move.post(id); };
    d.posting.undo = [&move](std::int32_t id) { move.undo(id); };
    d.posting.undoQuestion = "Confirm About Delete?? Continue....";
}

}  // namespace kd::ui
