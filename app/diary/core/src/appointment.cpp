/*
 * Reads, checks, writes and deletes appointments in the APPT_DBF table, finding rows through the
 * O_APPT_SNO index by client, date and time. Times are stored as four digits and shown with a
 * colon, and saving runs both converters to test a time. A refused save comes back as an
 * ApptSaveResult, which apptRefusalText turns into words for the user. Saving and deleting each do
 * their seek and their write inside one transaction.
 */
#include <diary/appointment.h>

#include <cctype>

namespace kd::diary {

namespace {

constexpr const char* kApptTable = "APPT_DBF";
constexpr const char* kApptBySno = "O_APPT_SNO";

// A null Curr_Date leaves currDate as constructed, and a null time or pad becomes an empty string,
// so callers never meet a null.
Appointment apptFromRow(const dao::Recordset& rs)
{
    Appointment a;
    a.clntSno = rs.value("Clnt_Sno").toLong();
    const dao::Variant curr = rs.value("Curr_Date");
    if (!curr.isNull()) a.currDate = curr.toDate().dateOnly();
    a.apptDate = rs.value("Appt_Date").toDate().dateOnly();
    const dao::Variant time = rs.value("Appt_Time");
    a.apptTime = time.isNull() ? std::string() : time.toString();
    const dao::Variant pad = rs.value("Appt_Pad");
    a.apptPad = pad.isNull() ? std::string() : pad.toString();
    return a;
}

std::string apptTrimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

}  // namespace

// Gives the stored form, or nullopt for anything but two digits, a colon and two digits within
// 00:00 to 23:59. Outer blanks are dropped first: " 09:30 " gives "0930", while "9:30" has four
// characters and is refused.
std::optional<std::string> storedApptTime(const std::string& shown)
{
    const std::string t = apptTrimmed(shown);
    if (t.size() != 5 || t[2] != ':') return std::nullopt;
    for (int i : {0, 1, 3, 4})
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
    const int hours = (t[0] - '0') * 10 + (t[1] - '0');
    const int minutes = (t[3] - '0') * 10 + (t[4] - '0');
    if (hours > 23 || minutes > 59) return std::nullopt;
    return t.substr(0, 2) + t.substr(3, 2);
}

// Text that is not four characters long comes back unchanged, so an empty time stays empty; "0930"
// gives "09:30".
std::string shownApptTime(const std::string& stored)
{
    if (stored.size() != 4) return stored;
    return stored.substr(0, 2) + ":" + stored.substr(2, 2);
}

std::optional<Appointment> findAppointment(dao::Database& db, const ApptKey& key)
{
    // With an empty time the key stops at client and date, so the seek asks for an appointment of
    // that day at whatever time.
    std::vector<dao::Variant> keys{key.clntSno, key.apptDate};
    if (!key.apptTime.empty()) keys.push_back(key.apptTime);
    dao::Recordset rs = db.openSought(kApptTable, kApptBySno, dao::SeekOp::Equal, keys);
    if (rs.noMatch()) return std::nullopt;
    return apptFromRow(rs);
}

std::optional<Appointment> firstAppointmentOf(dao::Database& db, std::int32_t clntSno)
{
    dao::Recordset rs = db.openSought(kApptTable, kApptBySno, dao::SeekOp::GreaterEqual, {clntSno});
    // The seek stops at the first key at or above the client, which belongs to a later client when
    // this one has no appointments.
    if (rs.noMatch() || rs.eof() || rs.value("Clnt_Sno").toLong() != clntSno) return std::nullopt;
    return apptFromRow(rs);
}

// Saved and NoClient both give an empty string, so empty text does not prove that the entry was
// saved.
std::string apptRefusalText(ApptSaveResult result, const Appointment& entry)
{
    switch (result) {
    case ApptSaveResult::NoDate: return kApptNoDate;
    case ApptSaveResult::DateBefore: return kApptDateBefore + entry.currDate.toDmy();
    case ApptSaveResult::BadTime: return kApptBadTime;
    case ApptSaveResult::Engaged: return kApptEngaged;
    case ApptSaveResult::Saved:
    case ApptSaveResult::NoClient: break;
    }
    return {};
}

ApptSaveResult saveAppointment(dao::Database& db, const Appointment& entry, const std::optional<ApptKey>& loaded)
{
    if (entry.apptDate.isZero() || entry.currDate.isZero()) return ApptSaveResult::NoDate;
    if (entry.currDate.dateOnly() > entry.apptDate.dateOnly()) return ApptSaveResult::DateBefore;
    // Placeholder client 1 is "no client chosen".
    if (entry.clntSno <= 1) return ApptSaveResult::NoClient;
    // The length is tested first because shownApptTime returns other lengths as they are, and
    // "09:30" would then pass as a stored time.
    if (entry.apptTime.size() != 4 || !storedApptTime(shownApptTime(entry.apptTime))) return ApptSaveResult::BadTime;

    const dao::Date apptDate = entry.apptDate.dateOnly();
    ApptSaveResult result = ApptSaveResult::Saved;
    dao::inTransaction(db.workspace(), {db}, [&] {
        // Read under the write lock: nobody books between the test and the write.
        const bool itself = loaded && loaded->clntSno == entry.clntSno && loaded->apptDate.dateOnly() == apptDate &&
                            loaded->apptTime == entry.apptTime;
        // An entry that keeps its key would find its own row here and be refused, even when just
        // its pad changed.
        if (!itself) {
            dao::Recordset clash = db.openSought(kApptTable, kApptBySno, dao::SeekOp::Equal,
                                                 {entry.clntSno, apptDate, entry.apptTime});
            if (!clash.noMatch()) {
                result = ApptSaveResult::Engaged;
                return;
            }
        }
        dao::Recordset rs;
        if (loaded) {
            rs = db.openSought(kApptTable, kApptBySno, dao::SeekOp::Equal,
                               {loaded->clntSno, loaded->apptDate.dateOnly(), loaded->apptTime});
        }
        // A loaded row that has gone in the meantime is added again as a new one.
        if (rs && !rs.noMatch()) {
            rs.edit();
        } else {
            rs = db.openRecordset(kApptTable, dao::RecordsetType::Table);
            rs.addNew();
        }
        rs.setValue("Clnt_Sno", entry.clntSno);
        rs.setValue("Appt_Date", apptDate);
        rs.setValue("Appt_Time", entry.apptTime);
        rs.setValue("Curr_Date", entry.currDate.dateOnly());
        rs.setValue("Appt_Pad", entry.apptPad);
        rs.update();
    });
    return result;
}

// False means that no row had this exact client, date and time; nothing is written then.
bool deleteAppointment(dao::Database& db, const ApptKey& key)
{
    bool deleted = false;
    dao::inTransaction(db.workspace(), {db}, [&] {
        dao::Recordset rs = db.openSought(kApptTable, kApptBySno, dao::SeekOp::Equal,
                                          {key.clntSno, key.apptDate.dateOnly(), key.apptTime});
        if (rs.noMatch()) return;
        rs.deleteRecord();
        deleted = true;
    });
    return deleted;
}

}  // namespace kd::diary
