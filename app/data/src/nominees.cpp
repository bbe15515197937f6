#include <kd/data/nominees.h>

#include <kd/data/tables.h>

#include <dao/text.h>

namespace kd::data {

std::vector<NomineeRec> gNomineeList(1);
std::vector<std::int32_t> gNomineeDeleted;

const dao::RowMap<NomineeRec>& NomineeRec::rowMap()
{
    using N = NomineeRec;
    constexpr int kWidth = 30;
    const dao::ColumnRule<std::string> line{.maxChars = kWidth};
    const dao::ColumnRule<std::string> guardianLine{.flags = dao::col::TrimOnWrite, .maxChars = kWidth};
    const dao::ColumnRule<std::int32_t> account{.flags = dao::col::ReadOnly};
    static const dao::RowMap<N> map =
        dao::RowMap<N>()
            .add("Nomi_Sno", &N::Nomi_Sno, account)
            .add("Schm_Idno", &N::Schm_Idno, account)
            .add("Scheme", &N::Scheme, {.flags = dao::col::ReadOnly})
            .add("Indv_Idno", &N::Indv_Idno, account)
            .add("Nomi_Name", &N::Nomi_Name, line)
            .add("Nomi_Relation", &N::Nomi_Relation)
            .add("Nomi_Dob", &N::Nomi_Dob)
            .add("Nomi_Add1", &N::Nomi_Add1, line)
            .add("Nomi_Add2", &N::Nomi_Add2, line)
            .add("Nomi_Add3", &N::Nomi_Add3, line)
            .add("Nomi_Add4", &N::Nomi_Add4, line)
            .add(dao::RowMap<N>::Column{
                "Nomi_Share",
                [](N& n, const dao::Variant& v) {
                    n.Nomi_Share = v.isNull() || v.isEmpty() ? 0.0f : static_cast<float>(v.toDouble());
                },
                [](const N& n) -> std::optional<dao::Variant> { return dao::Variant(n.Nomi_Share); }})
            .add("NG_Name", &N::NG_Name, guardianLine)
            .add("NG_Relation", &N::NG_Relation)
            .add("NG_Add1", &N::NG_Add1, guardianLine)
            .add("NG_Add2", &N::NG_Add2, guardianLine)
            .add("NG_Add3", &N::NG_Add3, guardianLine)
            .add("NG_Add4", &N::NG_Add4, guardianLine)
            .add("NG_Title", &N::NG_Title)
            .add("Nomi_From", &N::Nomi_From)
            .add("Nomi_Upto", &N::Nomi_Upto)
            .add("Nomi_Date", &N::Nomi_Date, {.whenNull = dao::NullWrite::Keep});
    return map;
}

const Record<NomineeRec>& NomineeRec::record()
{
    static const Record<NomineeRec> rows(tables::Nominee(), rowMap(), NumberDraw::tableMaximum("Nomi_Sno"),
                                         "O_NOMI_SNO");
    return rows;
}

void ResetNomineeList()
{
    gNomineeList.assign(1, NomineeRec{});
    gNomineeDeleted.clear();
}

void StoreNomineeList(dao::Database& db, std::uint8_t scheme, std::int32_t schmIdno, std::int32_t indvSno,
                      std::optional<dao::Date> nomiDate, std::optional<dao::Date> fromNoEarlier)
{
    const Record<NomineeRec>& rows = NomineeRec::record();
    // A serial names this account's row only: another account's row of that serial is not ours.
    auto ours = [&](std::int32_t sno) {
        NomineeRec stored;
        return sno > 0 && rows.find(db, {dao::Variant(sno)}, stored) && stored.Scheme == scheme &&
               stored.Schm_Idno == schmIdno;
    };
    for (std::int32_t sno : gNomineeDeleted)
        if (ours(sno)) rows.remove(db, {dao::Variant(sno)});
    for (NomineeRec& r : gNomineeList) {
        if (dao::trim(r.Nomi_Name).empty()) break;
        r.Nomi_Date = nomiDate;
        if (fromNoEarlier && r.Nomi_From.dateOnly() < fromNoEarlier->dateOnly()) r.Nomi_From = fromNoEarlier->dateOnly();
        if (ours(r.Nomi_Sno)) {
            rows.update(db, r);
            continue;
        }
        r.Schm_Idno = schmIdno;
        r.Scheme = scheme;
        r.Indv_Idno = indvSno;
        rows.insert(db, r);
    }
    gNomineeDeleted.clear();
}

NomineeHandOverKeep::NomineeHandOverKeep() : list_(gNomineeList), deleted_(gNomineeDeleted) {}

NomineeHandOverKeep::~NomineeHandOverKeep()
{
    if (spent_) return;
    gNomineeList = std::move(list_);
    gNomineeDeleted = std::move(deleted_);
}

}  // namespace kd::data
