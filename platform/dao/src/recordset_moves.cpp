// Moving through a recordset: first, last, next, previous, by position
// and by bookmark.

#include "recordset_impl.h"

namespace dao {
namespace detail {

// Walks from index i in the direction of step until a row can be read, and lands there. In a
// keyset a key whose row can no longer be read is passed over: with keys 5, 8, 9 and row 8 gone,
// settle(1, 1) lands on 9 and settle(1, -1) on 5. A static set holds its rows, so an index in
// range is taken at once. Returns false when it runs off an end, leaving pos at BOF or EOF_.
bool RecordsetImpl::settle(long i, int step)
{
    while (i >= 0 && i < static_cast<long>(count())) {
        if (kind == Kind::Static) {
            kpos = i;
            pos = Pos::OnRow;
            return true;
        }
        // The open read the first row with the keys: nothing written since, it stands.
        const bool preloaded = krowPreloaded && i == 0 && krow.rowid == keys[0] && krowVersion == ws().dataVersion;
        // Good for one use: cleared whether or not it applied, so a later return to the first key
        // reads the row again by its rowid.
        krowPreloaded = false;
        if (preloaded) {
            kpos = i;
            // keyRowRead already ran for this row when the keys were read, so it is not called
            // here as it is after fetchKeyRow.
            krowOk = true;
            pos = Pos::OnRow;
            return true;
        }
        if (fetchKeyRow(static_cast<std::size_t>(i), krow)) {
            kpos = i;
            keyRowRead();
            pos = Pos::OnRow;
            return true;
        }
        i += step;
    }
    // No row was found, so krow must not pass for the current one.
    krowOk = false;
    if (i < 0) {
        pos = Pos::BOF;
        kpos = -1;
    } else {
        pos = Pos::EOF_;
        kpos = static_cast<long>(count());
    }
    return false;
}

void RecordsetImpl::moveFirst()
{
    ensureOpen();
    endEdit();
    noMatch = false;
    switch (kind) {
    case Kind::Table:
        // One row: a table recordset is most often opened, given its
        // index and sought at once; a walk doubles the window as it goes.
        winSize = 1;
        win = fetch(true, nullptr, winSize);
        cur = 0;
        pos = win.empty() ? Pos::EOF_ : Pos::OnRow;
        absPos = win.empty() ? -1 : 0;
        break;
    case Kind::Keyset:
    case Kind::Static:
        if (!settle(0, 1)) pos = count() == 0 ? Pos::EOF_ : Pos::EOF_;
        break;
    case Kind::Forward:
        // Opening a forward-only set already takes the first step, so on a set opened that way
        // this fails; the rows cannot be walked twice.
        if (fwdStarted) fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
        stepForward();
        break;
    }
}

void RecordsetImpl::moveLast()
{
    ensureOpen();
    endEdit();
    noMatch = false;
    switch (kind) {
    case Kind::Table:
        // Read backwards from the end in a larger window than moveFirst uses, so steps back from
        // the last row find their rows already here.
        winSize = 32;
        win = fetch(false, nullptr, winSize);
        cur = win.empty() ? 0 : win.size() - 1;
        pos = win.empty() ? Pos::BOF : Pos::OnRow;
        // -1 means the position is not known. Finding it takes a count over the table, which
        // absolutePosition makes only when asked.
        absPos = -1;
        break;
    case Kind::Keyset:
    case Kind::Static:
        // With no rows this is settle(-1, -1), which skips the loop and ends at BOF.
        settle(static_cast<long>(count()) - 1, -1);
        break;
    case Kind::Forward:
        while (pos != Pos::EOF_) stepForward();
        fail(err::NoCurrentRecord, kRs, {}, "No current record.");
    }
}

// Takes one step of a forward-only set. What lookAhead has already found, a held row or the end,
// must be used up before the statement is stepped again, or a row would be skipped.
void RecordsetImpl::stepForward()
{
    fwdStarted = true;
    if (aheadHeld) {
        // The statement already stands on this row, so the swap alone makes it current. It is
        // counted in visited here, not when it was looked at.
        std::swap(frow, ahead);
        aheadHeld = false;
        ++visited;
        pos = Pos::OnRow;
        return;
    }
    // lookAhead met the end while the last row was still current; only now does the set itself
    // move to EOF_.
    if (aheadAtEnd) {
        aheadAtEnd = false;
        fwd.release();
        pos = Pos::EOF_;
        return;
    }
    if (!fwd || pos == Pos::EOF_) {
        pos = Pos::EOF_;
        return;
    }
    if (ws().stepRead(fwd, kRs)) {
        // Nothing is read here (see forwardCell): a cell read later is
        // overwritten where it is, a text keeping the buffer of the row
        // before, so a step allocates nothing for it.
        frow.vals.resize(fields.size());
        frow.mark.resize(fields.size(), 0);
        ++frow.step;
        ++visited;
        pos = Pos::OnRow;
    } else {
        fwd.release();  // reset: releases the read lock at once
        pos = Pos::EOF_;
    }
}

// Runs look with the following row in place of the current one, then puts the current one back.
// pos and visited stay as they are, so callers see no move. Returns false, without calling look,
// when no row follows.
bool RecordsetImpl::lookAhead(const std::function<void()>& look)
{
    requireRow();
    if (kind != Kind::Forward || mode != EditMode::None)
        fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
    // The end is remembered rather than stepped to again, since SQLite starts a finished statement
    // over when it is stepped once more.
    if (aheadAtEnd) return false;
    // A row already held is shown again without stepping, so repeated calls look at the same next
    // row.
    if (!aheadHeld) {
        // The statement can hold one row: the current one is read whole
        // before it moves on.
        for (std::size_t c = 0; c < frow.vals.size(); ++c) forwardCell(c);
        ahead = frow;
        if (!fwd || !ws().stepRead(fwd, kRs)) {
            aheadAtEnd = true;
            return false;
        }
        ++ahead.step;
        aheadHeld = true;
    }
    // The next row is current while it is looked at, whatever look throws.
    std::swap(frow, ahead);
    struct Back {
        RecordsetImpl& r;
        ~Back() { std::swap(r.frow, r.ahead); }
    } back{*this};
    look();
    return true;
}

void RecordsetImpl::moveNextElse()
{
    endEdit();
    noMatch = false;
    // On within a table's window read since the last write: kept apart from
    // the rest, whose locals every row would otherwise set up.
    if (kind == Kind::Table && pos == Pos::OnRow && winVersion == ws().dataVersion && cur + 1 < win.size()) {
        ++cur;
        // A known position is carried along; an unknown one (-1) must stay -1 and not turn into a
        // false 0.
        if (absPos >= 0) ++absPos;
        return;
    }
    moveNextFurther();
}

void RecordsetImpl::moveNextFurther()
{
    if (pos == Pos::EOF_) fail(err::NoCurrentRecord, kRs, {}, "No current record.");
    // Before the first row, next means first. A forward set is left out because stepForward
    // handles its start itself.
    if (pos == Pos::BOF && kind != Kind::Forward) {
        moveFirst();
        return;
    }
    switch (kind) {
    case Kind::Table: {
        // Something was written since the window was read, so its neighbours may be out of date.
        // The current row is copied out and placed afresh before the window is used to step.
        if (pos == Pos::OnRow && winVersion != ws().dataVersion) {
            Row r = win.row(cur);
            placeOn(std::move(r));
        }
        if (pos == Pos::OnRow && cur + 1 < win.size()) {
            ++cur;
            if (absPos >= 0) ++absPos;
            return;
        }
        const bool fromDeleted = pos == Pos::Deleted;
        // The row to read on from. After a delete the window no longer has it at cur, so anchor
        // stands in.
        Row ref = fromDeleted ? anchor : win.row(cur);
        // After moveFirst read one row, the next reads ask for 2, 4 and 8 rows, up to kMaxWindow.
        // Windows of 1, 2 and 4 cover seven rows, so the eighth row needs the fourth read.
        winSize = std::min(winSize * 2, kMaxWindow);
        auto next = fetch(true, &ref, winSize);
        if (next.empty()) {
            anchor = ref;
            win.clear();
            pos = Pos::EOF_;
            absPos = -1;
            return;
        }
        spare = std::move(win);
        win = std::move(next);
        cur = 0;
        pos = Pos::OnRow;
        // The row after a deleted one takes over its number: with row 4 deleted, the old row 5 is
        // now at 4, so the position stays.
        if (absPos >= 0 && !fromDeleted) ++absPos;
        return;
    }
    case Kind::Keyset:
    case Kind::Static:
        // Starting at kpos itself suits both cases after a delete: a key still listed is passed
        // over by settle, and if it was taken out the next key is in its place.
        settle(pos == Pos::Deleted ? kpos : kpos + 1, 1);
        return;
    case Kind::Forward:
        stepForward();
        return;
    }
}

void RecordsetImpl::movePrevious()
{
    ensureOpen();
    endEdit();
    noMatch = false;
    if (kind == Kind::Forward) fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
    if (pos == Pos::BOF) fail(err::NoCurrentRecord, kRs, {}, "No current record.");
    if (pos == Pos::EOF_) {
        moveLast();
        return;
    }
    switch (kind) {
    case Kind::Table: {
        if (pos == Pos::OnRow && winVersion != ws().dataVersion) {
            Row r = win.row(cur);
            placeOn(std::move(r));
        }
        if (pos == Pos::OnRow && cur > 0) {
            --cur;
            if (absPos >= 0) --absPos;
            return;
        }
        Row ref = pos == Pos::Deleted ? anchor : win.row(cur);
        winSize = std::min(winSize * 2, kMaxWindow);
        auto prev = fetch(false, &ref, winSize);
        if (prev.empty()) {
            win.clear();
            pos = Pos::BOF;
            absPos = -1;
            return;
        }
        spare = std::move(win);
        win = std::move(prev);
        // The window ends with the row nearest to ref, so stepping back enters it at its last row.
        cur = win.size() - 1;
        pos = Pos::OnRow;
        // Lowered after a delete too, unlike in moveNextFurther: rows before the deleted one keep
        // their numbers.
        if (absPos >= 0) --absPos;
        return;
    }
    case Kind::Keyset:
    case Kind::Static:
        settle(kpos - 1, -1);
        return;
    case Kind::Forward:
        return;
    }
}

// A table is counted by a query on each call. A forward set knows only the rows stepped to so far,
// so its count grows during the walk and is the total only at the end.
long RecordsetImpl::recordCount()
{
    ensureOpen();
    switch (kind) {
    case Kind::Table: {
        Stmt st = ws().prepare("SELECT count(*) FROM " + base->qname(), kRs);
        return ws().stepRead(st, kRs) ? static_cast<long>(sqlite3_column_int64(st, 0)) : 0;
    }
    case Kind::Keyset:
    case Kind::Static: return static_cast<long>(count());
    case Kind::Forward: return visited;
    }
    return 0;
}

long RecordsetImpl::absolutePosition()
{
    ensureOpen();
    if (pos != Pos::OnRow) return -1;
    switch (kind) {
    case Kind::Table: {
        // Zero-based and kept once known. Otherwise the rows ordered before the current one are
        // counted: on the last of ten rows that gives 9.
        if (absPos >= 0) return absPos;
        const Row r = win.row(cur);
        std::vector<Variant> binds;
        std::string sql = "SELECT count(*) FROM " + base->qname() + " WHERE " +
                          keyCondition(keyOf(r), ordCols.size(), true, r.rowid, false, false, binds);
        Stmt st = ws().prepare(sql, kRs);
        for (std::size_t i = 0; i < binds.size(); ++i) bindValue(st, static_cast<int>(i) + 1, binds[i]);
        absPos = ws().stepRead(st, kRs) ? static_cast<long>(sqlite3_column_int64(st, 0)) : -1;
        return absPos;
    }
    case Kind::Keyset:
    case Kind::Static: return kpos;
    case Kind::Forward: return visited - 1;
    }
    return -1;
}

void RecordsetImpl::setAbsolutePosition(long p)
{
    ensureOpen();
    endEdit();
    if (p < 0) fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
    switch (kind) {
    case Kind::Table: {
        Stmt st = ws().prepare("SELECT " + cols() + " FROM " + base->qname() + " ORDER BY " + orderBy(true) +
                                   " LIMIT 1 OFFSET ?",
                               kRs);
        sqlite3_bind_int64(st, 1, p);
        if (!ws().stepRead(st, kRs)) fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
        Row r = readRow(st);
        // The row has been read out, so the statement is let go before placeOn does its own
        // reading.
        st.release();
        placeOn(std::move(r));
        absPos = p;
        return;
    }
    case Kind::Keyset:
    case Kind::Static:
        if (p >= static_cast<long>(count())) fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
        // If the row at p is gone from a keyset, this lands on the next one that can be read, or
        // at EOF_.
        settle(p, 1);
        return;
    case Kind::Forward: fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
    }
}

// A snapshot row is named by its index, as in "S4", and other rows by rowid, as in "B17". The
// letter lets setBookmark refuse a mark of the wrong sort.
std::string RecordsetImpl::bookmark()
{
    const RowRef r = current();
    if (kind == Kind::Forward) fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
    if (kind == Kind::Static) return "S" + std::to_string(kpos);
    return "B" + std::to_string(r.rowid);
}

void RecordsetImpl::setBookmark(const std::string& b)
{
    ensureOpen();
    endEdit();
    // Requires a letter followed by digits only, which std::stoll below relies on, and a letter
    // that fits the kind: "B17" is refused by a snapshot.
    if (b.size() < 2 || (b[0] != 'B' && b[0] != 'S') || b.find_first_not_of("0123456789", 1) != std::string::npos ||
        (b[0] == 'S') != (kind == Kind::Static) || kind == Kind::Forward)
        fail(err::InvalidBookmark, kRs, {}, "Not a valid bookmark.");
    const long long n = std::stoll(b.substr(1));
    switch (kind) {
    case Kind::Table: {
        Row r;
        if (!fetchByRowid(n, r)) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
        placeOn(std::move(r));
        absPos = -1;
        return;
    }
    case Kind::Keyset: {
        auto it = std::find(keys.begin(), keys.end(), n);
        // A rowid that was never among the keys is a bad bookmark; one that is listed but whose
        // row cannot be read is reported as deleted.
        if (it == keys.end()) fail(err::InvalidBookmark, kRs, {}, "Not a valid bookmark.");
        long i = static_cast<long>(it - keys.begin());
        if (!fetchKeyRow(static_cast<std::size_t>(i), krow)) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
        kpos = i;
        keyRowRead();
        pos = Pos::OnRow;
        return;
    }
    case Kind::Static:
        if (n >= static_cast<long long>(rows.size())) fail(err::InvalidBookmark, kRs, {}, "Not a valid bookmark.");
        kpos = static_cast<long>(n);
        pos = Pos::OnRow;
        return;
    case Kind::Forward: return;
    }
}

}  // namespace detail

using namespace detail;

bool Recordset::bof() const
{
    auto& r = live(d_);
    if (r.pos == Pos::BOF) return true;
    // An empty set is at both ends.
    return r.pos == Pos::EOF_ && r.kind != Kind::Forward && r.kind != Kind::Table ? r.count() == 0
           : r.pos == Pos::EOF_ && r.kind == Kind::Table ? r.recordCount() == 0
                                                         : false;
}
bool Recordset::eof() const
{
    auto& r = live(d_);
    if (r.pos == Pos::EOF_) return true;
    return r.pos == Pos::BOF && (r.kind == Kind::Table ? r.recordCount() == 0 : r.kind != Kind::Forward && r.count() == 0);
}
void Recordset::moveFirst() { live(d_).moveFirst(); }
void Recordset::moveLast() { live(d_).moveLast(); }
void Recordset::moveNext() { live(d_).moveNext(); }
bool Recordset::lookAhead(const std::function<void()>& look) { return live(d_).lookAhead(look); }
void Recordset::movePrevious() { live(d_).movePrevious(); }
// Stops at either end instead of failing: with two rows left, move(5) steps three times, reaches
// EOF_ and returns. move(0) does nothing.
void Recordset::move(long rows)
{
    auto& r = live(d_);
    if (rows > 0)
        for (long i = 0; i < rows && r.pos != Pos::EOF_; ++i) r.moveNext();
    else
        for (long i = 0; i < -rows && r.pos != Pos::BOF; ++i) r.movePrevious();
}
long Recordset::recordCount() const { return live(d_).recordCount(); }
long Recordset::absolutePosition() const { return live(d_).absolutePosition(); }
void Recordset::setAbsolutePosition(long position) { live(d_).setAbsolutePosition(position); }
double Recordset::percentPosition() const
{
    auto& r = live(d_);
    long n = r.recordCount();
    long p = r.absolutePosition();
    if (n <= 0 || p < 0) return 0.0;
    // The position is zero-based, so the last of four rows gives 75 and 100 is not reached.
    return 100.0 * static_cast<double>(p) / static_cast<double>(n);
}
void Recordset::setPercentPosition(double percent)
{
    auto& r = live(d_);
    long n = r.recordCount();
    if (n <= 0) return;
    long p = static_cast<long>(percent / 100.0 * static_cast<double>(n));
    // The fraction is cut off and the result held in range: of four rows, 30 percent is 1.2 and
    // goes to row 1, while 100 percent gives 4 and is brought back to 3.
    r.setAbsolutePosition(std::clamp(p, 0L, n - 1));
}
std::string Recordset::bookmark() const { return live(d_).bookmark(); }
void Recordset::setBookmark(const std::string& bookmark) { live(d_).setBookmark(bookmark); }
bool Recordset::bookmarkable() const { return live(d_).kind != Kind::Forward; }

}  // namespace dao
