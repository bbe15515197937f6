/*
 * Writes the rows behind payments and dues: allocations in SISTRAN_CHILD, payments in SELFTRAN,
 * and the marks in SISTran. The two Apply functions look a row up by its key and either add it or
 * rewrite part of it. MarkSISDue sets one due, while MarkDrawingDues and the run objects set a
 * range of dates; these two share sendDrawingDues, so they mark by the same rules.
 * installSISDueMarking hands the range marking to the data rules.
 */
#include <schemes/sis_postings.h>

#include <schemes/sis_master.h>

#include <kd/data/record_columns.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_post_interest.h>

#include <dao/error.h>

namespace kd::schemes::sis {

// The other reads and writes of SISChild narrow this map with only(), so their names must be found
// here. The agency is not part of it; SISChildApply writes that separately.
const dao::RowMap<SISChild>& SISChild::rowMap()
{
    using C = SISChild;
    static const dao::RowMap<C> map = dao::RowMap<C>()
                                          .add("Tran_IdNo", &C::tranIdNo)
                                          .add("Schm_IdNo", &C::schmIdNo)
                                          .add("SIS_No", &C::sisNo)
                                          .add("SIS_IdNo", &C::sisIdNo)
                                          .add("Scheme", &C::scheme)
                                          .add("SIS_CRDR", &C::sisCrDr)
                                          .add(data::recDate("Due_Date", &C::dueDate))
                                          .add("Tran_Amount", &C::tranAmount)
                                          .add(data::recDate("Tran_Date", &C::tranDate));
    return map;
}

namespace {

// The row's agency, stamped in group mode only.
struct SpStamp {
    std::int32_t agntSno = 0;

    static const dao::RowMap<SpStamp>& rowMap()
    {
        static const dao::RowMap<SpStamp> map = dao::RowMap<SpStamp>().add("Agnt_Sno", &SpStamp::agntSno);
        return map;
    }
};

}  // namespace

// One row stands for a scheme, a transaction and a due day. If it exists, only its amount and
// transaction date are rewritten, and the SIS numbers, the direction and the stored due date stay
// as first written.
void SISChildApply(const SISChild& c, const AgencyRules& agency, dao::Database& db)
{
    static const dao::RowMap<SISChild> rewritten = SISChild::rowMap().only({"Tran_Amount", "Tran_Date"});
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = db.openRecordset(
            "SELECT * FROM SISTRAN_CHILD WHERE Scheme = ? AND Tran_IdNo = ? AND Due_Date >= ? AND Due_Date < ?",
            dao::RecordsetType::Dynaset, dao::opt::None,
            {c.scheme, c.tranIdNo, c.dueDate.dateOnly(), c.dueDate.dateOnly().addDays(1)});
        // Both at once means the query found no row.
        if (rs.bof() && rs.eof()) {
            rs.addNew();
            SISChild::rowMap().write(c, rs);
        } else {
            rs.edit();
            rewritten.write(c, rs);
        }
        // Applies to added and edited rows alike, and has to come before update(), which stores
        // the pending row.
        if (agency.groupMode) SpStamp::rowMap().write({static_cast<std::int32_t>(agency.agntSno)}, rs);
        rs.update();
        rs.close();
    });
}

// Sets the mark as told, without checking what has been paid; sisRemark does that sum first.
// Returns the number of rows changed, which is zero when the due does not exist.
int MarkSISDue(std::int32_t sisNo, std::int32_t sisIdNo, std::uint8_t accountType, dao::Date dueDate, bool deposited,
               dao::Database& db)
{
    db.execute("UPDATE SISTran SET IsDeposited = ? WHERE SISNo = ? AND SISIdNo = ? AND Account_Type = ?"
               " AND DueDate >= ? AND DueDate < ?",
               dao::opt::FailOnError,
               {deposited, sisNo, sisIdNo, accountType, dueDate.dateOnly(), dueDate.dateOnly().addDays(1)});
    return static_cast<int>(db.recordsAffected());
}

// Opens every due of the transaction, even one that other payments still cover. SISUndoDues marks
// those again afterwards, so a direct caller has to see to that itself.
int SISChildUndo(std::uint8_t scheme, std::int32_t tranIdNo, dao::Database& db)
{
    int removed = 0;
    dao::inTransaction(db.workspace(), [&] {
        static const dao::RowMap<SISChild> due = SISChild::rowMap().only({"SIS_No", "SIS_IdNo", "Scheme", "Due_Date"});
        // The rows are read before the DELETE because they alone tell which dues to open.
        for (const SISChild& c : data::readRows(
                 db, "SELECT SIS_No, SIS_IdNo, Scheme, Due_Date FROM SISTRAN_CHILD WHERE Scheme = ? AND Tran_IdNo = ?",
                 {scheme, tranIdNo}, due))
            MarkSISDue(c.sisNo, c.sisIdNo, c.scheme, c.dueDate, false, db);
        db.execute("DELETE FROM SISTRAN_CHILD WHERE Scheme = ? AND Tran_IdNo = ?", dao::opt::FailOnError,
                   {scheme, tranIdNo});
        // Has to follow the DELETE directly: MarkSISDue also runs statements, and the count
        // belongs to the last one executed.
        removed = static_cast<int>(db.recordsAffected());
    });
    return removed;
}

std::int32_t NextSelfTranId(dao::Database& db)
{
    return data::rules::nextByTableMaximum(db, "SELFTRAN", "Tran_IdNo", "NextSelfTranId");
}

// Serves FindSelfTran and the adding of a row in full; SelfTranApply narrows it when it edits.
const dao::RowMap<SelfTran>& SelfTran::rowMap()
{
    using T = SelfTran;
    static const dao::RowMap<T> map = dao::RowMap<T>()
                                          .add("Tran_IdNo", &T::tranIdNo)
                                          .add("Indv_Sno", &T::indvSno)
                                          .add("SIS_No", &T::sisNo)
                                          .add("Agnt_Sno", &T::agntSno)
                                          .add("Depo_By", &T::depoBy)
                                          .add("Tran_Type", &T::tranType)
                                          .add("Chk_Bank", &T::chkBank)
                                          .add("Chk_No", &T::chkNo)
                                          .add(data::recDate("Chk_Date", &T::chkDate))
                                          .add("Brnc_Sno", &T::brncSno)
                                          .add(data::recDate("Tran_Date", &T::tranDate))
                                          .add("Tran_Amount", &T::tranAmount);
    return map;
}

// Adds the payment or rewrites the stored one, and returns the number it ended up with. In an edit
// the individual, the SIS number and the agency keep their stored values, as they are not in the
// rewritten columns.
std::int32_t SelfTranApply(const SelfTran& t, dao::Database& db)
{
    static const dao::RowMap<SelfTran> rewritten = SelfTran::rowMap().only(
        {"Depo_By", "Tran_Type", "Chk_Bank", "Chk_No", "Chk_Date", "Brnc_Sno", "Tran_Date", "Tran_Amount"});
    std::int32_t id = t.tranIdNo;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = db.openRecordset("SELECT * FROM SELFTRAN WHERE Tran_IdNo = ?",
                                             dao::RecordsetType::Dynaset, dao::opt::None, {t.tranIdNo});
        if (rs.bof() && rs.eof()) {
            // Any number not found in the table leads here, not only zero, and is replaced by a
            // fresh one. Callers must therefore go on with the returned number. Drawing it inside
            // the transaction keeps it together with the insert.
            id = NextSelfTranId(db);
            SelfTran added = t;
            added.tranIdNo = id;
            rs.addNew();
            SelfTran::rowMap().write(added, rs);
        } else {
            rs.edit();
            rewritten.write(t, rs);
        }
        rs.update();
        rs.close();
    });
    return id;
}


namespace {

// A drawing's own dues, and for MIS the SB and SELF lines of the
// relationships it feeds.
constexpr const char* kMarkOwnDues = "UPDATE SISTran SET IsDeposited = ? WHERE Account_Type = ? AND Account_IdNo = ?"
                                     " AND DueDate >= ? AND DueDate < ?";
// Reaches the fed lines through the relationship: the account's SISMaster rows give the SISNo
// values, and the SB and SELF dues under those numbers are changed.
constexpr const char* kConfirmFedLines =
    "UPDATE SISTran SET Confirmation = ? WHERE DueDate >= ? AND DueDate < ?"
    " AND Account_Type IN (?, ?) AND SISNo IN (SELECT SISNo FROM SISMaster WHERE Account_IdNo = ?)";

// The dues' range and values, whichever way they are sent.
template <class Send>
void sendDrawingDues(std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on,
                     Send&& send)
{
    namespace code = data::rules::SchemeCode;
    // The range excludes after and includes upto. With 10 June and 10 July, it runs from 11 June
    // up to but not including 11 July, so the due of 10 July is marked and that of 10 June is not.
    // A zero after date sets no lower limit beyond the zero date.
    const dao::Date lo = after.isZero() ? dao::Date() : after.addDays(1);
    const dao::Date hi = upto.addDays(1);
    // The index tells the receiver which statement to use, 0 for kMarkOwnDues and 1 for
    // kConfirmFedLines. The values must follow the order of that statement's placeholders.
    send(0, {on, scheme, acntNo, lo, hi});
    if (scheme != code::MIS) return;
    // Works both ways: marking the MIS dues confirms the lines they feed, and clearing them makes
    // those lines unconfirmed again.
    send(1, {std::string(on ? kConfirmed : kUnconfirmed), lo, hi, code::SB, code::Self, acntNo});
}

}  // namespace

// For a single marking: the statements are executed directly and nothing is kept. A caller with
// many accounts can use forRun instead.
void MarkDrawingDues(std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on,
                     dao::Database& db)
{
    sendDrawingDues(scheme, acntNo, after, upto, on, [&db](int which, const std::vector<dao::Variant>& values) {
        db.execute(which == 0 ? kMarkOwnDues : kConfirmFedLines, dao::opt::FailOnError, values);
    });
}

namespace {

// A run's marks: each statement prepared the first time the run needs it.
class DrawingDuesOfARun final : public data::rules::SISDueMarking::Run {
public:
    // Keeps a reference only, so the database must outlive the run.
    explicit DrawingDuesOfARun(dao::Database& db) : db_(db) {}
    void mark(std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on) override
    {
        sendDrawingDues(scheme, acntNo, after, upto, on, [this](int which, const std::vector<dao::Variant>& values) {
            dao::Statement& st = which == 0 ? own_ : fed_;
            // The second statement is needed for MIS accounts only, so a run without any never
            // prepares it. Later calls reuse the prepared one with new values.
            if (!st) st = db_.prepare(which == 0 ? kMarkOwnDues : kConfirmFedLines);
            st.run(values);
        });
    }

private:
    dao::Database& db_;
    dao::Statement own_, fed_;
};

// Adapts the functions above to the interface the data rules call, so that those rules need not
// know this scheme's tables.
class DrawingDues final : public data::rules::SISDueMarking {
public:
    void mark(std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on,
              dao::Database& db) override
    {
        MarkDrawingDues(scheme, acntNo, after, upto, on, db);
    }
    std::unique_ptr<Run> forRun(dao::Database& db) override { return std::make_unique<DrawingDuesOfARun>(db); }
};

}  // namespace

// DrawingDues is local to this unit and can be reached from outside only through this
// registration. Shared ownership passes to the holder.
void installSISDueMarking() { data::rules::sisDueMarking().provide(std::make_shared<DrawingDues>()); }

}  // namespace kd::schemes::sis
