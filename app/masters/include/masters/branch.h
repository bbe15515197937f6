#pragma once
// The post offices and bank branches of BranchMaster (common file): the
// record and update classes, the check of what still refers to a branch,
// and the branch names form.

#include <ui/entryform.h>
#include <ui/formdesc.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <kd/data/record.h>

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace kd::masters {

class clsNBrnData {
public:
    void init();
    // The record's columns of BranchMaster, for the update object and binders.
    static const dao::RowMap<clsNBrnData>& rowMap();
    // BranchMaster's rows as records; a new branch takes the highest number plus one.
    static const data::Record<clsNBrnData>& record();

    std::int16_t nBrncSno = 0;
    std::string sBrncName, sBranchNameD, sDesignation, sContactPerson, sBranchManager;
    std::string sPAdd1, sPAdd2, sPAdd3, sPAdd4, sPPincode, sPPhone, sPFax, sPMobile;
    bool bNSC = false, bPPF = false, bKVP = false, bRD = false;
    std::int16_t nBrHTitleCode = -1, nCntTitleCode = -1, nCity = -1, nState = -1;
    std::uint8_t nBRType = 0;
};

// The update object over BranchMaster of gdbCommon. A number that names no
// row ends the program through the system-error box (1290). Engine errors go
// to the caller after the transaction has been rolled back. Update and Delete
// join a transaction the caller has open on the file's workspace (the form's
// save, which then holds the new number's draw too), else open their own.
class clsNBrnUpdt {
public:
    clsNBrnUpdt() = default;
    ~clsNBrnUpdt();
    clsNBrnUpdt(const clsNBrnUpdt&) = delete;
    clsNBrnUpdt& operator=(const clsNBrnUpdt&) = delete;

    void init(dao::Database db);
    void Store(clsNBrnData& data, std::uint8_t nAddorEdit, std::int16_t nBrncSno);
    void Update(clsNBrnData& data, std::uint8_t nAddorEdit);
    void Delete(clsNBrnData& data);

private:
    bool seekSno(std::int16_t sno);
    [[noreturn]] void missing(const char* method);

    dao::Database db_;
    dao::Recordset tbl_;
    bool held_ = false;
};

// What still refers to branch `brncSno`: the first account table (or the
// agent master) that uses it, as a text for the user; empty when nothing does.
// Looks at the AgentMaster columns of the common file and at every account
// table with a Brnc_Sno column in each agency group's scheme file.
std::string BranchUsedBy(std::int16_t brncSno);

// The branch names form: its description and checks; the record class
// reads and writes the row.
class frmBranchN : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmBranchN(QWidget* parent = nullptr);
    ~frmBranchN() override;

    void Addn(bool ibOnceOnly, bool ibAllowAddition);
    void Altr(std::int16_t inBrncSno, bool ibOnceOnly, bool ibAllowAddition);
    void Menu(bool ibAllowAddition) { Addn(false, ibAllowAddition); }
    std::int16_t currentNumber() const { return static_cast<std::int16_t>(currentCode()); }

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool canDelete(std::int32_t code) override;
    void remove(std::int32_t code) override;
    // Open (Ctrl+O): the branch master's pick list, then the branch chosen.
    bool select() override;

private:
    clsNBrnData data_;
    clsNBrnUpdt updt_;
    ui::FormFields fields_;
};

}  // namespace kd::masters
