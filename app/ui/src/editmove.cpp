/*
 * Walks a master table for an entry form: it finds the first, last, next and previous record that
 * passes the filters, and decides when the form should change to adding. clsEditMove keeps the
 * current code, name, direction and active index, and finds its place again from these on each
 * operation, since the table's own position is not relied on between calls. SeekCurrent is the
 * heart of this: it returns to the current record or, if that is gone, to a neighbour. Call init
 * before anything else. Failures are thrown, and RunEditMoveKey turns them into a message.
 */
#include <ui/editmove.h>

#include <ui/liclib.h>

#include <kd/data/recordfilter.h>

#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/error.h>

#include <QAction>

namespace kd::ui {

namespace {

// Puts the table's index back when a public operation ends.
class IndexKeeper {
public:
    // Remembers the index at the start. The navigation methods switch indexes freely, and the form
    // that shares the table should not notice.
    explicit IndexKeeper(dao::Recordset& t) : t_(t), saved_(t.index()) {}
    ~IndexKeeper() {
        // A destructor must not throw, least of all while another error is already on its way, so
        // a failure to restore is swallowed.
        try {
            if (!saved_.empty() && t_.index() != saved_) t_.setIndex(saved_);
        } catch (const dao::Error&) {
        }
    }

private:
    dao::Recordset& t_;
    std::string saved_;
};

bool isEmpty(dao::Recordset& t) { return t.recordCount() == 0 || (t.bof() && t.eof()); }

}  // namespace

void IEditMoveForm::ActivateToolBar(QToolBar* toolbar) {
    if (!toolbar) return;
    for (QAction* a : toolbar->actions()) a->setEnabled(true);
}

// Runs one navigation command and returns false if it threw. On failure the toolbar is set up
// again, because the command may have stopped halfway; EnableToolButtons comes after setToolBar
// and so has the last word.
bool RunEditMoveKey(const std::function<void()>& handle, const std::function<void()>& setToolBar, QToolBar* toolbar,
                    const std::string& title) {
    try {
        handle();
        return true;
    } catch (const std::exception&) {
        widgets::goUiHelper().InfoBox(title.empty() ? widgets::kProgramTitleCaps : title, kMovementNotPossible);
        if (setToolBar) setToolBar();
        modLicLock::EnableToolButtons(toolbar);
        return false;
    }
}

std::string MasterShortcutKey(int key, Qt::KeyboardModifiers modifiers, std::uint8_t mode) {
    // Other modifiers, such as the one Qt sets for keypad keys, are masked out. Ctrl+Shift+S is no
    // shortcut, as Ctrl must be held alone.
    const auto held = modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (held != Qt::ControlModifier) return {};
    switch (key) {
    case Qt::Key_N: return "AddNew";
    case Qt::Key_O: return "Select";
    case Qt::Key_S: return "Save";
    case Qt::Key_Z: return "Undo";
    case Qt::Key_R: return "Replicate";
    case Qt::Key_Home: return "MoveFirst";
    case Qt::Key_PageUp: return "MovePrev";
    // While adding there is no record to go on from, so Ctrl+PageDown is left unhandled.
    case Qt::Key_PageDown: return mode == kEditMoveAdd ? std::string() : std::string("MoveNext");
    case Qt::Key_End: return "MoveLast";
    default: return {};
    }
}

clsEditMove::~clsEditMove() {
    tbl_ = dao::Recordset();
    toolbar_.clear();
}

void clsEditMove::raise(int number, const char* method) {
    throw dao::Error(number, std::string("clsEditMove:") + method, "No Match found.");
}

// Tells whether the row the table stands on belongs to the set being walked. The caller's Filter
// may veto it first, then the numbered filter, where 0 means none, then the prefix field must hold
// the prefix value.
bool clsEditMove::accepted() {
    bool keep = true;
    if (Filter) Filter(tbl_, keep);
    if (!keep) return false;
    if (filterId_ != 0 && !data::modLicGetDF::RecordFilter(filterId_, tbl_)) return false;
    if (prefix_ && !(tbl_.value(prefixField_) == prefixValue_)) {
        // Numbers of different widths still compare by value.
        const dao::Variant v = tbl_.value(prefixField_);
        if (v.isNull() || prefixValue_.isNull()) return false;
        // A 16-bit 5 and a 32-bit 5 may fail the comparison above and still match here.
        if (v.isNumeric() && prefixValue_.isNumeric()) return v.toDouble() == prefixValue_.toDouble();
        return v.toString() == prefixValue_.toString();
    }
    return true;
}

// The four Go methods follow the active index and skip rows that accepted() refuses. On false the
// table stands on no record, so a caller must reposition it or go to add mode before LoadCurrent
// reads any field.
bool clsEditMove::GoFirst() {
    if (isEmpty(tbl_)) return false;
    tbl_.moveFirst();
    while (!tbl_.eof() && !accepted()) tbl_.moveNext();
    return !tbl_.eof();
}

bool clsEditMove::GoLast() {
    if (isEmpty(tbl_)) return false;
    tbl_.moveLast();
    while (!tbl_.bof() && !accepted()) tbl_.movePrevious();
    return !tbl_.bof();
}

bool clsEditMove::GoNext() {
    if (tbl_.eof()) return false;
    tbl_.moveNext();
    while (!tbl_.eof() && !accepted()) tbl_.moveNext();
    return !tbl_.eof();
}

bool clsEditMove::GoPrev() {
    if (tbl_.bof()) return false;
    tbl_.movePrevious();
    while (!tbl_.bof() && !accepted()) tbl_.movePrevious();
    return !tbl_.bof();
}

// Moves the table as a side effect: if records exist, it is left on the first accepted one.
bool clsEditMove::IsNoRecord() { return isEmpty(tbl_) || !GoFirst(); }

std::vector<dao::Variant> clsEditMove::keys(const std::vector<dao::Variant>& parts) const {
    std::vector<dao::Variant> k;
    // The prefix comes first, so with a prefix in use the indexes must begin with that field.
    // Prefix 3 and code 40 seek {3, 40}.
    if (prefix_) k.push_back(prefixValue_);
    k.insert(k.end(), parts.begin(), parts.end());
    return k;
}

// Finds the first accepted row at or after the key in the index set at the time. SeekBack is its
// mirror image, at or before the key.
bool clsEditMove::SeekFwd(const dao::Variant& key) {
    tbl_.seek(">=", keys({key}));
    if (tbl_.noMatch()) return false;
    while (!tbl_.eof() && !accepted()) tbl_.moveNext();
    return !tbl_.eof();
}

bool clsEditMove::SeekBack(const dao::Variant& key) {
    tbl_.seek("<=", keys({key}));
    if (tbl_.noMatch()) return false;
    while (!tbl_.bof() && !accepted()) tbl_.movePrevious();
    return !tbl_.bof();
}

bool clsEditMove::SeekFromCurrentFwd() {
    // A missing record is looked for by whatever the user is stepping through: the remembered name
    // on the name index, or the remembered code on the code index.
    if (activeIndex_ != codeIndex_) {
        tbl_.setIndex(nameIndex_);
        return SeekFwd(dao::Variant(name_));
    }
    tbl_.setIndex(codeIndex_);
    return SeekFwd(dao::Variant(code_));
}

bool clsEditMove::SeekFromCurrentBack() {
    if (activeIndex_ != codeIndex_) {
        tbl_.setIndex(nameIndex_);
        return SeekBack(dao::Variant(name_));
    }
    tbl_.setIndex(codeIndex_);
    return SeekBack(dao::Variant(code_));
}

// Seeks `code` on the code index; with the ranged flag any sub-number of it.
bool clsEditMove::seekCode(std::int32_t code, bool forward) {
    if (!ranged_) {
        tbl_.seek("=", keys({code}));
        return !tbl_.noMatch();
    }
    // Lands on the far end of the code in the direction of travel, so that on the code index one
    // more step leaves it. For code 12, forward looks for the last row up to {12, 999}, backward
    // for the first from {12, 0}.
    if (forward)
        tbl_.seek("<=", keys({code, 999}));
    else
        tbl_.seek(">=", keys({code, 0}));
    // A range seek may land on a neighbouring code: that is no match.
    return !tbl_.noMatch() && tbl_.value(codeField_).toLong() == code;
}

// Returns true if the current record still exists, with the table on it and the active index set.
// False means it is gone and the table stands on a neighbour, if there is one; that neighbour is
// already the next stop, so callers must not step again. With apply false, the direction and mode
// stay as they are.
bool clsEditMove::SeekCurrent(bool apply) {
    tbl_.setIndex(codeIndex_);
    if (seekCode(code_, forward_)) {
        // The record is found on the code index but stepping goes by the active one. The bookmark
        // carries the position over the change of index.
        const std::string bm = tbl_.bookmark();
        tbl_.setIndex(activeIndex_);
        tbl_.setBookmark(bm);
        return true;
    }
    Seek outcome;
    if (forward_) {
        outcome = SeekFromCurrentFwd() ? Seek::Near : Seek::None;
    } else if (SeekFromCurrentBack()) {
        outcome = Seek::Near;
    } else {
        // Nothing lies before the missing record, so the one after it is taken and the direction
        // turns round.
        outcome = SeekFromCurrentFwd() ? Seek::Turned : Seek::None;
    }
    if (apply) {
        if (outcome == Seek::Turned) forward_ = true;
        if (outcome == Seek::None) SetAddMode();
    }
    return false;
}

// Takes code and name from the row the table stands on. The name is kept because
// SeekFromCurrentFwd and SeekFromCurrentBack need it once the row itself has gone.
void clsEditMove::LoadCurrent() {
    mode_ = kEditMoveEdit;
    code_ = tbl_.value(codeField_).toLong();
    const dao::Variant n = tbl_.value(nameField_);
    name_ = n.isNull() ? std::string() : n.toString();
}

void clsEditMove::SetAddMode() {
    // Adding resets the direction and changes stepping to code order, while loading an existing
    // record through init or AfterSelect sets name order.
    mode_ = kEditMoveAdd;
    code_ = 0;
    forward_ = true;
    activeIndex_ = codeIndex_;
}

void clsEditMove::init(std::int16_t inAddorEdit, std::int32_t ilMastCode, dao::Recordset itblMaster,
                       const std::string& isCodeIndex, const std::string& isNameIndex,
                       const std::string& isCodeField, const std::string& isNameField, std::int16_t inGetDFilter,
                       QToolBar* itlbEdit, const std::string& isPrefixField, const dao::Variant& ivPrefixValue,
                       std::int32_t inModuleType, bool ibAtrnModule, bool ibDisableMovePrevious) {
    mode_ = static_cast<std::uint8_t>(inAddorEdit);
    code_ = ilMastCode;
    tbl_ = std::move(itblMaster);
    codeIndex_ = isCodeIndex;
    nameIndex_ = isNameIndex;
    codeField_ = isCodeField;
    nameField_ = isNameField;
    filterId_ = inGetDFilter;
    toolbar_ = itlbEdit;
    prefixField_ = isPrefixField;
    prefix_ = !isPrefixField.empty();
    prefixValue_ = prefix_ ? ivPrefixValue : dao::Variant(dao::Null);
    moduleType_ = inModuleType;
    ranged_ = ibAtrnModule;
    prevDisabled_ = ibDisableMovePrevious;
    forward_ = true;
    if (mode_ == kEditMoveAdd) {
        // A new entry has no record to find, so the seek below is skipped.
        SetAddMode();
        return;
    }
    tbl_.setIndex(codeIndex_);
    if (ranged_)
        tbl_.seek(">=", keys({ilMastCode, 0}));
    else
        tbl_.seek("=", keys({ilMastCode}));
    // In ranged mode ">=" can land on a later code: seeking 12 may find 13, which counts as not
    // found.
    if (tbl_.noMatch() || (ranged_ && tbl_.value(codeField_).toLong() != ilMastCode)) raise(1510, "Init");
    activeIndex_ = nameIndex_;
    LoadCurrent();
}

std::int32_t clsEditMove::AfterAddNew(std::uint8_t& inAddorEdit) {
    SetAddMode();
    inAddorEdit = mode_;
    return code_;
}

void clsEditMove::AfterSelect(std::uint8_t inAddorEdit, std::int32_t ilMastCode) {
    IndexKeeper keep(tbl_);
    if (inAddorEdit == kEditMoveAdd) {
        SetAddMode();
        return;
    }
    tbl_.setIndex(codeIndex_);
    const std::int32_t was = code_;
    code_ = ilMastCode;
    const bool found = seekCode(ilMastCode, true);
    code_ = was;
    // On a miss the exception leaves mode, code, direction and active index as they were.
    if (!found) raise(1510, "AfterSelect");
    forward_ = true;
    activeIndex_ = nameIndex_;
    LoadCurrent();
}

// Carries out one of the four move commands and returns the code to show, with the mode in
// inAddorEdit. If no record passes the filters, every command ends in add mode.
std::int32_t clsEditMove::Move(const std::string& sKey, std::uint8_t& inAddorEdit) {
    IndexKeeper keep(tbl_);
    tbl_.setIndex(activeIndex_);
    if (IsNoRecord()) {
        SetAddMode();
    } else if (sKey == "MoveFirst") {
        forward_ = true;
        if (!GoFirst()) raise(1321, "MoveFirst");
        LoadCurrent();
    } else if (sKey == "MovePrev" && mode_ == kEditMoveEdit) {
        forward_ = false;
        // Stepping happens only if the current record was found. With codes 3, 5 and 7 in code
        // order and 5 deleted elsewhere, SeekCurrent already stands on 3, and a further step would
        // skip it.
        if (SeekCurrent(true) && !GoPrev()) {
            widgets::MsgBox(" No Movement is Possible", widgets::msgbox::OKOnly);
            // GoPrev ran off the front; going back to the first record gives LoadCurrent a row to
            // read.
            GoFirst();
        }
        if (mode_ != kEditMoveAdd) LoadCurrent();
    } else if (sKey == "MoveNext") {
        forward_ = true;
        // Going on from the last record opens a new entry.
        if (SeekCurrent(true) && !GoNext()) SetAddMode();
        if (mode_ != kEditMoveAdd) LoadCurrent();
    } else if (sKey == "MoveLast" || sKey == "MovePrev") {
        // MovePrev gets here while adding: the record before a new entry is the last one.
        forward_ = false;
        if (!GoLast()) raise(1324, "MoveLast");
        LoadCurrent();
    } else {
        raise(1325, "Move");
    }
    inAddorEdit = mode_;
    return code_;
}

// Picks what follows a saved entry: the next record in the direction of travel. After the last one
// this is a new entry.
std::int32_t clsEditMove::AfterOk(std::uint8_t& inAddorEdit) {
    IndexKeeper keep(tbl_);
    tbl_.setIndex(activeIndex_);
    if (mode_ == kEditMoveAdd || IsNoRecord()) {
        SetAddMode();
    } else if (SeekCurrent(true)) {
        if (forward_) {
            if (!GoNext()) SetAddMode();
        } else if (!GoPrev()) {
            // At the front while going backward, the direction turns. The failed GoPrev has lost
            // the position, so the record is sought again before stepping forward.
            forward_ = true;
            if (SeekCurrent(true) && !GoNext()) SetAddMode();
        }
    }
    if (mode_ != kEditMoveAdd) LoadCurrent();
    inAddorEdit = mode_;
    return code_;
}

std::int32_t clsEditMove::AfterDelete(std::uint8_t& inAddorEdit) {
    IndexKeeper keep(tbl_);
    tbl_.setIndex(activeIndex_);
    if (IsNoRecord()) {
        SetAddMode();
    } else {
        // The deleted record is no longer found, so SeekCurrent settles on a neighbour: with 3 and
        // 7 left after deleting 5 in code order, forward gives 7 and backward 3.
        SeekCurrent(true);
        if (mode_ != kEditMoveAdd) LoadCurrent();
    }
    inAddorEdit = mode_;
    return code_;
}

void clsEditMove::SetToolBar() {
    // Everything is switched off first; a button that no set() call below reaches therefore stays
    // disabled.
    ResetToolBar();
    IndexKeeper keep(tbl_);
    tbl_.setIndex(activeIndex_);
    const bool records = !IsNoRecord();
    bool prevExists = true;
    bool nextExists = true;
    const bool edit = mode_ == kEditMoveEdit;
    if (edit && records) {
        SeekCurrent(false);
        prevExists = GoPrev();
        // GoPrev has moved the table, so the current record must be found again before looking the
        // other way. Passing false keeps this probing from altering mode or direction.
        SeekCurrent(false);
        nextExists = GoNext();
    }
    if (!toolbar_) return;
    toolbar_->setVisible(true);
    toolbar_->setEnabled(true);
    auto set = [&](const char* key, bool on) {
        if (QAction* a = ToolButton(toolbar_, key)) a->setEnabled(on);
    };
    set("AddNew", true);
    set("Select", records);
    set("Save", true);
    set("Undo", true);
    set("Replicate", true);
    if (moduleType_ != 1) set("MoveFirst", records && (!edit || prevExists));
    if (!prevDisabled_) set("MovePrev", records && (!edit || prevExists));
    set("MoveNext", records && edit);
    // On the last record MoveLast is off, but MoveNext stays on because Move answers it with a new
    // entry.
    if (moduleType_ != 1) set("MoveLast", records && (!edit || nextExists));
}

void clsEditMove::ResetToolBar() {
    if (!toolbar_) return;
    for (QAction* a : toolbar_->actions()) a->setEnabled(false);
}

}  // namespace kd::ui
