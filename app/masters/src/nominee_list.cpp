#include <masters/nominee_list.h>

#include <kd/data/rules_ids.h>

#include <QString>

namespace kd::masters {

std::vector<NomineeRec> gNomineeList(1);
std::vector<std::int32_t> gNomineeDeleted;

namespace {
constexpr int kNomineeWidth = 30;

dao::Variant nomiText(const std::string& s, bool trim = false)
{
    QString q = QString::fromStdString(s);
    if (trim) q = q.trimmed();
    return dao::Variant(q.left(kNomineeWidth).toStdString());
}

// Every field the form hands over, in the order of the binds below.
std::vector<dao::Variant> nomiValues(const NomineeRec& r)
{
    return {nomiText(r.Nomi_Name),
            dao::Variant(r.Nomi_Relation),
            dao::Variant(r.Nomi_Dob),
            nomiText(r.Nomi_Add1),
            nomiText(r.Nomi_Add2),
            nomiText(r.Nomi_Add3),
            nomiText(r.Nomi_Add4),
            dao::Variant(r.Nomi_Share),
            nomiText(r.NG_Name, true),
            dao::Variant(r.NG_Relation),
            nomiText(r.NG_Add1, true),
            nomiText(r.NG_Add2, true),
            nomiText(r.NG_Add3, true),
            nomiText(r.NG_Add4, true),
            dao::Variant(r.NG_Title),
            dao::Variant(r.Nomi_From),
            dao::Variant(r.Nomi_Upto)};
}

constexpr const char* kNomiColumns =
    "Nomi_Name, Nomi_Relation, Nomi_Dob, Nomi_Add1, Nomi_Add2, Nomi_Add3, Nomi_Add4, Nomi_Share, NG_Name, "
    "NG_Relation, NG_Add1, NG_Add2, NG_Add3, NG_Add4, NG_Title, Nomi_From, Nomi_Upto";

bool nomiRowExists(dao::Database& db, std::int32_t sno, std::uint8_t scheme, std::int32_t schmIdno)
{
    dao::Recordset rs = db.openRecordset(
        "SELECT Count(*) FROM Nominee WHERE Nomi_Sno = ? AND Scheme = ? AND Schm_Idno = ?",
        dao::RecordsetType::Snapshot, dao::opt::None, {sno, int(scheme), schmIdno});
    const bool found = rs.field(0).value().toLong() > 0;
    rs.close();
    return found;
}
}  // namespace

void ResetNomineeList()
{
    gNomineeList.assign(1, NomineeRec{});
    gNomineeDeleted.clear();
}

void StoreNomineeList(dao::Database& db, std::uint8_t scheme, std::int32_t schmIdno, std::int32_t indvSno,
                      std::optional<dao::Date> nomiDate)
{
    const std::string dateSet = nomiDate ? ", Nomi_Date = ?" : "";
    for (std::int32_t sno : gNomineeDeleted)
        db.execute("DELETE FROM Nominee WHERE Nomi_Sno = ? AND Scheme = ? AND Schm_Idno = ?", dao::opt::None,
                   {sno, int(scheme), schmIdno});
    for (NomineeRec& r : gNomineeList) {
        if (QString::fromStdString(r.Nomi_Name).trimmed().isEmpty()) break;
        std::vector<dao::Variant> values = nomiValues(r);
        if (r.Nomi_Sno > 0 && nomiRowExists(db, r.Nomi_Sno, scheme, schmIdno)) {
            if (nomiDate) values.push_back(dao::Variant(*nomiDate));
            values.push_back(r.Nomi_Sno);
            values.push_back(int(scheme));
            values.push_back(schmIdno);
            db.execute(
                std::string("UPDATE Nominee SET Nomi_Name = ?, Nomi_Relation = ?, Nomi_Dob = ?, Nomi_Add1 = ?, Nomi_Add2 = ?, "
                "Nomi_Add3 = ?, Nomi_Add4 = ?, Nomi_Share = ?, NG_Name = ?, NG_Relation = ?, NG_Add1 = ?, "
                "NG_Add2 = ?, NG_Add3 = ?, NG_Add4 = ?, NG_Title = ?, Nomi_From = ?, Nomi_Upto = ?") + dateSet +
                    " WHERE Nomi_Sno = ? AND Scheme = ? AND Schm_Idno = ?",
                dao::opt::None, values);
            continue;
        }
        r.Nomi_Sno = data::rules::NextNomiSno(db);
        values.push_back(r.Nomi_Sno);
        values.push_back(schmIdno);
        values.push_back(int(scheme));
        values.push_back(indvSno);
        if (nomiDate) values.push_back(dao::Variant(*nomiDate));
        std::string marks;
        for (std::size_t i = 0; i < values.size(); ++i) marks += i ? ", ?" : "?";
        db.execute(std::string("INSERT INTO Nominee (") + kNomiColumns + ", Nomi_Sno, Schm_Idno, Scheme, Indv_Idno" +
                       (nomiDate ? ", Nomi_Date" : "") + ") VALUES (" + marks + ")",
                   dao::opt::None, values);
    }
    gNomineeDeleted.clear();
}

}  // namespace kd::masters
