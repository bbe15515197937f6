#pragma once
// A fresh agency 01 on 15 June 2020 for the SB transaction window: the
// shipped SB rates, the small clientele, Canara Bank (7) in the bank master
// and SB accounts whose quarters the engine has built:
//   1     Anil  SB-101  from 01/04/2020, opened with 5,000 (tran 1)
//   2     Anil  SB-102  matured
//   3     Zeba  SB-101  from 10/04/2020: 2,000 (tran 2), 1,000 on 01/05 (4), 2,500 drawn 20/05 (5): 500
//   40000 Bela  SB-400  transferred, a deposit of 300 (tran 6)

#include "sb_ui_base.h"
#include "../sb_tran_rows.h"

#include <sb/tran_form.h>
#include <schemes/sb_interest.h>

#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>

#include <dao/clock.h>

#include <QSignalSpy>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::sb::testing {

class SbTranUiTest : public SbUiTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        if (!setUpSBAgency()) return;
        gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (7, 'CNRB', 'Canara Bank')",
                          dao::opt::FailOnError);
        registerForms();
        sbtAccount(1, 2, "SB-101", "01/04/2020", 1, 1);
        sbtMove(1, 1, 1, "01/04/2020", "5000");
        sbtAccount(2, 2, "SB-102", "01/05/2020", 3, 0);
        sbtAccount(3, 3, "SB-101", "10/04/2020", 1, 2);
        sbtMove(3, 2, 1, "10/04/2020", "2000");
        sbtMove(3, 4, 1, "01/05/2020", "1000");
        sbtMove(3, 5, 5, "20/05/2020", "2500");
        sbtAccount(40000, 4, "SB-400", "01/04/2020", 2, 6);
        sbtMove(40000, 6, 1, "01/04/2020", "300");
        for (std::int32_t id : {1, 3, 40000}) CalcSBQtrInt(id, dmy("01/04/2020"));
    }
    bool closesWindow(const QString& name) const override { return name == "frmSBtran"; }

    static void sbtAccount(std::int32_t id, int holder, const char* acntNo, const char* start, int status,
                           std::int32_t initTran)
    {
        addSbAccountRow({id, holder, acntNo, start, status, "31/03/2020", "0", "0", initTran});
    }
    static void sbtMove(std::int32_t id, std::int32_t tranId, int type, const char* date, const char* amount)
    {
        kd::schemes::testing::insertSBTran(id, tranId, type, dmy(date), *dao::Currency::parse(amount), 2);
    }

    frmSBtran* openTranList() { return openByName<frmSBtran>("frmSBtran"); }
    frmSBtran* openTranMenu(std::int32_t sbId, std::int32_t tranId)
    {
        shell::FormCall c;
        c.method = "Menu";
        c.args = {dao::Variant(sbId), dao::Variant(tranId)};
        return openByName<frmSBtran>("frmSBtran", c);
    }
    // Zooms into the listed account `id` (the hidden ID, column 5).
    static void sbtZoom(frmSBtran* f, std::int32_t id) { zoomInto(f, id, 5); }

    static dao::Variant tranCell(std::int32_t tranId, const std::string& column)
    {
        return columnOf("SB_Tran", "Tran_IdNo", tranId, column);
    }
    static std::string balanceOf(std::int32_t id) { return field(id, "Acnt_Bal").toCurrency().toString(); }
};

}  // namespace kd::schemes::sb::testing
