#pragma once
// The family (group) under which clients are filed: its record and update
// object over FAMILY of the agency file, and the family master form, which
// carries a changed family address to the members.

#include <ui/entryform.h>
#include <ui/formdesc.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <kd/data/record.h>

#include <cstdint>
#include <string>
#include <vector>

class QLineEdit;
class QTabWidget;

namespace kd::masters {

class clsFmlyData {
public:
    void init() {}
    // FAMILY's columns of the record. Fmly_INum is read only: the writes
    // that add or remove a member keep it.
    static const dao::RowMap<clsFmlyData>& rowMap();
    // FAMILY's rows as records, found by number; the update object draws a new number.
    static const data::Record<clsFmlyData>& record();

    std::string sFmlyName, sFmlyPostN;
    std::string sFmlyAdd1, sFmlyAdd2, sFmlyAdd3, sFmlyAdd4;
    std::string sFmlyPhnR, sFmlyPhnO, sFmlyScheduleNo, sFmlyMobil, sFmlyPagNo, sFmlyEMail, sFmlyFaxNo;
    // The address and phones as loaded: compared with the above to see
    // whether the members' addresses are to follow. Never written.
    std::string soFmlyAdd1, soFmlyAdd2, soFmlyAdd3, soFmlyAdd4, soFmlyPhnR, soFmlyPhnO;
    std::int32_t nFmlySno = 0;  // 1: a new family not stored yet
    std::int16_t nFmlyTitle = 0;
    std::int16_t nFmlyINum = 0;
    std::int16_t nFmlyCity = 0;
    std::int16_t nCityLocat = 0;
};

// The update object over FAMILY of an agency file. A number that names no
// row ends the program through the system-error box (1290). New numbers come
// from LAN_CTRL (table code 5) inside the transaction that writes the row.
//
// Update and Delete ask and tell nothing inside their transaction: the
// same-family check and the member guard run before it. Write and Remove
// join a transaction the caller has open (the form's save, which also
// writes the members' addresses) and never show a box.
class clsFmlyUpdt {
public:
    clsFmlyUpdt() = default;
    ~clsFmlyUpdt();
    clsFmlyUpdt(const clsFmlyUpdt&) = delete;
    clsFmlyUpdt& operator=(const clsFmlyUpdt&) = delete;

    void init(dao::Database db);
    void Store(clsFmlyData& data, std::uint8_t nAddorEdit, std::int32_t nFmlySno);
    // False when another family of the same name and post name is stored:
    // "Same Family Added by other User", nothing written, and the record's
    // number then names that family.
    bool Update(clsFmlyData& data, std::uint8_t nAddorEdit);
    // False, with "Deletion of this Family (Group) is not possible" and
    // nothing removed, while the family has members or is the built-in row.
    bool Delete(clsFmlyData& data);
    // The FamilyMaster head rows of this agency's family `nFmlySno` in the
    // common file; other agencies' families of that number keep theirs.
    void deleNRPFamilyMaster(std::int32_t nFmlySno);

    // The stored family, other than the record's own, that has the record's
    // name and post name (trimmed, any letter case); 0 when none.
    std::int32_t SameFamily(const clsFmlyData& data);
    // The record's row within the caller's transaction; a new family takes
    // its number here. Raises when the family or its number is missing.
    void Write(clsFmlyData& data, std::uint8_t nAddorEdit);
    // Removes the row within the caller's transaction; raises
    // kFamilyHasMembers when the family has gained members since it was shown.
    void Remove(clsFmlyData& data);
    static constexpr int kFamilyHasMembers = 3200;

    bool recordHeld() const { return held_; }

private:
    void ReleaseRecord() { held_ = false; }
    std::int32_t NewFmlySno();
    bool seekSno(std::int32_t sno);
    // On the row just sought: members counted, or clients filed under it.
    bool HasMembers(std::int32_t sno);
    [[noreturn]] void missing(const char* method);

    dao::Database db_;
    dao::Recordset tbl_;
    bool held_ = false;
};

// What a changed family address does to the members: asked before the save,
// written by it.
struct FmlyAddrCopy {
    bool post = false;  // keep each member's old address in INDV_OADD
    dao::Date effective;
    std::vector<std::int32_t> members;  // those confirmed, in family order
};

// The family master form: its boxes bound to FAMILY's columns, the record
// class reading and writing the row. When the address or phones of a family
// with members change, the questions are asked before the save, and the one
// save transaction writes the family, the chosen members and their history.
class frmFamily : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmFamily(QWidget* parent = nullptr);
    ~frmFamily() override;

    void Menu(bool ibAllowAddition) { Addn(false, ibAllowAddition); }
    void Addn(bool ibOnceOnly, bool ibAllowAddition);
    void Altr(std::int32_t inFmlySno, bool ibOnceOnly, bool ibAllowAddition);

    // The checks of the save, each showing its message; true when both pass.
    bool ValidateFamilyName();
    bool ValidateScheduleNo();

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool canDelete(std::int32_t code) override;
    void remove(std::int32_t code) override;
    bool deleteEntry(std::int32_t code) override;
    bool select() override;
    void shown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shown only with the user's family right; else ProcessOver(4) at once.
    void open(std::int32_t sno, bool add, bool onceOnly, bool allowAddition);
    void collect(const dao::RowValues& row);
    bool askAddressCopy(FmlyAddrCopy& plan);
    void EnableAddressLines();
    void ClearAddressTail();

    clsFmlyData data_;
    clsFmlyUpdt updt_;
    FmlyAddrCopy plan_;

    ui::FormFields fields_;
    QLineEdit *txtfmlyName_, *txtFmlyPostNm_, *txtScheduleNo_;
    QLineEdit* txtFmlyAdd_[4];
    QLineEdit *txtFmlyPhnR_, *txtFmlyMobil_;
    QTabWidget* SSTab1_;
};

// Registers frmFamily in the form table, where the menus, the kit's
// OpenFamilyMaster and the pickers find it.
void installFamilyOpeners();

}  // namespace kd::masters
