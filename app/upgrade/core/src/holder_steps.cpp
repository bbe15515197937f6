/*
 * Adds the holder and nominee fields to an agency's pos file, with their indexes and with values
 * for rows already stored. Fields are appended first, then Nulls are filled, and nominee dates are
 * taken from the accounts last, because each stage writes to fields the one before it made. Tables
 * the file lacks are passed over, and values already present are kept.
 */
#include <upgrade/holder_steps.h>

#include "common_rebuild.h"
#include "step_tools.h"

#include <kd/data/tables.h>
#include <kd/data/upgrade_helpers.h>

#include <string>
#include <utility>
#include <vector>

namespace kd::upgrade {

namespace {

namespace hsTables = kd::data::tables;

// The second holder's fields and the values existing rows get.
std::vector<std::pair<const char*, dao::Variant>> hsSecondHolder()
{
    // Every field listed here must also be among those AddHolderNomineeFields appends, or the fill
    // would name a field the table does not have.
    return {{"BH_Title_1", std::uint8_t{1}}, {"BH_Name_1", ""},      {"BH_Dob_1", dao::Date()},
            {"BH_Add1_1", ""},               {"BH_Add2_1", ""},      {"BH_Add3_1", ""},
            {"BH_Add4_1", ""},               {"BH_Relation_1", std::uint8_t{0}}};
}

// Appends the described fields the stored table lacks; a table the file does
// not have is left out.
void hsAddFields(dao::Database& pos, const dao::TableDesc& desc, const std::vector<const char*>& names)
{
    if (!pos.hasTable(desc.name)) return;
    std::vector<dao::FieldDesc> fields;
    for (const char* n : names) fields.push_back(steptools::describedField(desc, n));
    // Taken only after the descriptions are found, so an unknown field name changes nothing in the
    // table.
    dao::TableDef td = pos.tableDef(desc.name);
    commonAddMissingFields(td, fields);
}

void hsFillSecondHolder(dao::Database& pos, const dao::TableDesc& desc)
{
    if (!pos.hasTable(desc.name)) return;
    for (const auto& [field, value] : hsSecondHolder()) commonFillNull(pos, desc.name, field, value);
}

// Ties a scheme number in Nominee to the account table and key field that its Schm_Idno points
// into.
struct HsAccountTable {
    const char* table;
    const char* key;
    std::uint8_t scheme;
};

// A nominee with Scheme 5 and Schm_Idno 12, for example, belongs to the RD_Main row whose RD_IdNo
// is 12.
constexpr HsAccountTable kHsAccounts[] = {
    {"RD_Main", "RD_IdNo", 5},
    {"MIS_Main", "MIS_IdNo", 8},
    {"FD_Main", "FD_IdNo", 7},
    {"PPF_Main", "PPF_IdNo", 6},
};

}  // namespace

}  // namespace kd::upgrade

namespace kd::upgrade::modLic_Conv {

void AddHolderIndvSno(dao::Database& pos)
{
    if (!pos.hasTable("BH_Holder")) return;
    hsAddFields(pos, hsTables::BH_Holder(), {"Indv_SNo"});
    IndexHolderTable(pos);
}

// Expects BH_Holder to exist; AddHolderIndvSno checks that before calling.
void IndexHolderTable(dao::Database& pos)
{
    std::vector<dao::IndexDesc> wanted;
    for (const char* name : {"O_BH_Name", "O_BH_SrNo", "O_Indv_SNo"}) {
        const dao::IndexDesc* i = hsTables::BH_Holder().index(name);
        // Thrown while the list is still being gathered, so no index has been added by then.
        if (!i) throw StepError("the layout of BH_Holder has no index " + std::string(name));
        wanted.push_back(*i);
    }
    commonAddMissingIndexes(pos, "BH_Holder", wanted);
}

}  // namespace kd::upgrade::modLic_Conv

namespace kd::upgrade::DBCreate {

// The appends come before the fills, and FillNomineeDates needs both Nomi_From and Nomi_Upto in
// place.
void AddHolderNomineeFields(dao::Database& pos)
{
    const std::vector<const char*> second = {"BH_Title_1", "BH_Name_1", "BH_Dob_1",  "BH_Add1_1",
                                             "BH_Add2_1",  "BH_Add3_1", "BH_Add4_1", "BH_Relation_1"};
    hsAddFields(pos, hsTables::BH_Holder(), second);
    hsAddFields(pos, hsTables::NscKvpAccount(), second);
    hsAddFields(pos, hsTables::RD_Tran(), {"Due_Collection"});
    // Deposits waiting in a lot are entered again once the field is there;
    // a lot that has the field already is kept.
    if (pos.hasTable("TmpRD_Tran") &&
        !kd::data::modLic_Conv::FieldExists(pos.tableDef("TmpRD_Tran"), "Due_Collection")) {
        // Emptied before the field is added, so no waiting row is left with a Null Due_Collection;
        // that is why the fill below covers RD_Tran alone.
        pos.execute("DELETE FROM TmpRD_Tran", dao::opt::FailOnError);
        hsAddFields(pos, hsTables::TmpRD_Tran(), {"Due_Collection"});
    }
    hsAddFields(pos, hsTables::Nominee(), {"Nomi_From", "Nomi_Upto"});
    hsAddFields(pos, hsTables::NscKvpNomination(), {"Nomi_From", "Nomi_Upto"});
    if (pos.hasTable("NscKvpAccount")) {
        const dao::IndexDesc* i = hsTables::NscKvpAccount().index("O_NKI_TRANS");
        if (!i) throw StepError("the layout of NscKvpAccount has no index O_NKI_TRANS");
        commonAddMissingIndexes(pos, "NscKvpAccount", {*i});
    }
    hsFillSecondHolder(pos, hsTables::BH_Holder());
    hsFillSecondHolder(pos, hsTables::NscKvpAccount());
    if (pos.hasTable("RD_Tran")) commonFillNull(pos, "RD_Tran", "Due_Collection", dao::Currency());
    FillNomineeDates(pos);
}

// Touches only rows whose Nomi_From is Null, so a date once entered survives another run.
void FillNomineeDates(dao::Database& pos)
{
    if (pos.hasTable("Nominee")) {
        for (const HsAccountTable& a : kHsAccounts) {
            if (!pos.hasTable(a.table)) continue;
            const std::string account = dao::bracketName(a.table);
            const std::string match = " FROM " + account + " WHERE " + account + "." + a.key + " = Nominee.Schm_Idno";
            // EXISTS keeps nominees without an account out of the update; otherwise their
            // Nomi_Upto would be changed too. LIMIT 1 holds the subquery to one value if several
            // accounts share the number. The parameters follow the question marks: first the zero
            // date for a Null Nomi_Upto, then the scheme. If Pass_Date is Null, Nomi_From stays
            // Null and the row is taken up again next time.
            pos.execute("UPDATE Nominee SET Nomi_From = (SELECT " + account + ".Pass_Date" + match +
                            " LIMIT 1), Nomi_Upto = IfNull(Nomi_Upto, ?) WHERE Scheme = ? AND Nomi_From IS NULL"
                            " AND EXISTS (SELECT 1" + match + ")",
                        dao::opt::FailOnError, {dao::Date(), a.scheme});
        }
    }
    if (pos.hasTable("NscKvpNomination") && pos.hasTable("NscKvpTransaction")) {
        const std::string match =
            " FROM NscKvpTransaction WHERE NscKvpTransaction.Trans_Sno = NscKvpNomination.Trans_Sno";
        // Certificates find their date through Trans_Sno, with no scheme to tell apart, and
        // Nomi_Upto is left as it is.
        pos.execute("UPDATE NscKvpNomination SET Nomi_From = (SELECT NscKvpTransaction.NK_Date" + match +
                        " LIMIT 1) WHERE Nomi_From IS NULL AND EXISTS (SELECT 1" + match + ")",
                    dao::opt::FailOnError);
    }
}

}  // namespace kd::upgrade::DBCreate
