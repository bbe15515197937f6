#pragma once
// A scratch scheme file for the RD and PPF steps: tables made in older
// layouts, a step run by its ladder name inside one transaction over the
// file as the driver runs it, and the whole file read back as text so that
// a second run can be set against the first.

#include <upgrade/steps.h>

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/tabledesc.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kd::upgrade::rdtest {

using T = dao::DataType;
using dao::Fld;
using dao::Idx;
using dao::Text;

inline dao::Variant rdDate(int d, int m, int y) {
    return dao::Variant(dao::Date::fromYmd(y, m, d));
}
inline dao::Variant rdMoney(std::int64_t rupees) {
    return dao::Variant(dao::Currency::fromWhole(rupees));
}

// Older layouts, as files of their time held them.
inline dao::TableDesc rdOldMain() {
    return {"RD_Main",
            {Fld("Agnt_Sno", T::Long), Fld("Indv_SNo", T::Integer), Fld("Brnc_Sno", T::Integer),
             Fld("RD_IdNo", T::Long), Text("Card_No", 12), Text("Acnt_No", 12), Fld("Open_Date", T::Date),
             Fld("Pass_Date", T::Date), Fld("Deno_Amt", T::Long), Fld("Status", T::Byte),
             Fld("Mat_Date", T::Date), Fld("Old_Remark", T::Long)},
            {Idx("O_RD_IdNO", "RD_IdNo", false, false)}};
}
inline dao::TableDesc rdOldTran() {
    return {"RD_Tran",
            {Fld("RD_Idno", T::Long), Fld("Tran_Idno", T::Long), Fld("Tran_Date", T::Date),
             Fld("Tran_Amt", T::Currency), Fld("Tran_Type", T::Byte), Fld("Gap_Mnth", T::Byte),
             Text("Chk_No", 12), Fld("Chk_Date", T::Date), Text("For_Mnth", 18), Fld("Form_Grp", T::Long)},
            {Idx("O_RD_TRANID", "Tran_Idno", false, false)}};
}
inline dao::TableDesc ppfOldMain() {
    return {
        "PPF_Main",
        {Fld("PPF_Idno", T::Long), Fld("Agnt_Sno", T::Long), Fld("Indv_Idno", T::Long), Text("Acnt_No", 12),
         Fld("Open_Date", T::Date), Fld("Mat_Date", T::Date), Fld("Pass_Date", T::Date),
         Fld("Open_Amt", T::Currency), Fld("Noof_Extn", T::Integer), Fld("Old_Flag", T::Boolean)},
        {Idx("O_PPF_IDNO", "PPF_Idno", false, false)}};
}
inline dao::TableDesc ppfOldTran() {
    return {"PPF_Tran",
            {Fld("PPF_Idno", T::Long), Fld("Tran_Date", T::Date), Fld("Tran_Amt", T::Currency),
             Fld("Tran_Type", T::Byte), Fld("Tran_Idno", T::Long), Text("Chk_No", 12)},
            {Idx("O_PPF_IDNO", "PPF_Idno", false, false)}};
}
inline dao::TableDesc ppfOldFinYr() {
    return {"PPF_FinYr",
            {Fld("Tran_Idno", T::Long), Fld("PPF_Idno", T::Long), Fld("FinYearB", T::Date),
             Fld("FinYearE", T::Date), Fld("Open_Bal", T::Currency), Fld("Pnlt_Amt", T::Single),
             Fld("Close_Bal", T::Currency)},
            {Idx("O_PPF_IDNO_FINYR", "PPF_Idno;FinYearB", false, false)}};
}
// Branch_Tran, BH_Holder and Nominee as far as the orphan deletion reads them.
inline dao::TableDesc ppfShared(const std::string& name) {
    return {name, {Fld("Scheme", T::Byte), Fld("Schm_Idno", T::Long), Text("Note", 20)}, {}};
}

class RdStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        data::setProgramFolder(dir_.path().toStdString());
        files_.ws = dao::Engine::instance().defaultWorkspace();
        pos = files_.ws.createDatabase(dir_.filePath("POS02.QDW").toStdString());
        files_.pos = pos;
    }
    void TearDown() override {
        if (pos && pos.isOpen()) pos.close();
        data::setProgramFolder({});
    }

    void make(const dao::TableDesc& desc, const std::vector<std::vector<dao::Variant>>& rows = {}) {
        dao::createTable(pos, desc);
        addRows(desc.name, desc, rows);
    }
    // Rows by the description's fields in order; a shorter row leaves the rest Null.
    void addRows(const std::string& table, const dao::TableDesc& desc,
                 const std::vector<std::vector<dao::Variant>>& rows) {
        for (const auto& r : rows) {
            std::vector<std::pair<std::string, dao::Variant>> values;
            for (size_t i = 0; i < r.size(); ++i) values.emplace_back(desc.fields[i].name, r[i]);
            pos.addRow(table, values);
        }
    }

    // The step by its ladder name, inside one transaction over the scheme file.
    void run(const std::string& step) {
        const StepRun s = findStep(step);
        ASSERT_NE(s, nullptr) << step;
        dao::inTransaction(files_.ws, {pos}, [&] { s(files_); });
    }

    // One column of a table in row order, as text ("Null" for Null).
    std::vector<std::string> column(const std::string& table, const std::string& field,
                                    const std::string& order) {
        std::vector<std::string> out;
        dao::Recordset rs = pos.openRecordset(
            "SELECT " + field + " AS V FROM " + table + " ORDER BY " + order, dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs["V"].isNull() ? "Null" : rs["V"].toString());
        return out;
    }
    long rows(const std::string& table) {
        dao::Recordset rs =
            pos.openRecordset("SELECT Count(*) AS N FROM " + table, dao::RecordsetType::Snapshot);
        return rs["N"].toLong();
    }
    dao::DataType typeOf(const std::string& table, const std::string& field) {
        return pos.tableDef(table).field(field).type();
    }
    std::vector<std::string> fieldNames(const std::string& table) {
        std::vector<std::string> out;
        for (const dao::Field& f : pos.tableDef(table).fields()) out.push_back(f.name());
        return out;
    }

    // Every table of the file: its fields and types, its indexes and its rows.
    std::string fileText() {
        std::vector<std::string> names;
        for (const dao::TableDef& td : pos.tableDefs()) names.push_back(td.name());
        std::sort(names.begin(), names.end());
        std::string out;
        for (const std::string& n : names) {
            dao::TableDef td = pos.tableDef(n);
            out += "[" + n + "]";
            for (const dao::Field& f : td.fields())
                out += " " + f.name() + ":" + std::to_string(static_cast<int>(f.type()));
            for (const dao::Index& i : td.indexes()) out += " #" + i.name() + "=" + i.fields();
            out += "\n";
            dao::Recordset rs = pos.openRecordset("SELECT * FROM " + n, dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                for (int c = 0; c < rs.fieldCount(); ++c) {
                    const dao::Variant v = rs.field(c).value();
                    out += (v.isNull() ? std::string("Null") : v.toString()) + "|";
                }
                out += "\n";
            }
        }
        return out;
    }

    QTemporaryDir dir_;
    StepFiles files_;
    dao::Database pos;
};

}  // namespace kd::upgrade::rdtest
