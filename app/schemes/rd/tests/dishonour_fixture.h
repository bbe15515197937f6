#pragma once
// Two clients with an RD account each and the posting helpers that the
// dishonoured-cheque and collection-due tests share.
#include "rd_fixture.h"

#include <rd/deposit.h>

#include <ui/entrygrid.h>

#include <testsupport/table_rows.h>

#include <cstdint>
#include <string>

namespace kd::schemes::rd::testing {

class RdTwoHoldersTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
        addClient(8, "Bina Das");
    }
    // Asha's account 10 ("555") and Bina's 11 ("777"), passed on `open`.
    static void addHolderAccounts(std::int64_t ashaDeno, std::int64_t binaDeno, dao::Date open)
    {
        addAccount(10, 7, ashaDeno, open, 1, 100, open, "555");
        addAccount(11, 8, binaDeno, open, 1, 101, open, "777");
    }

    static std::int32_t post(int rdId, const RDDepositArgs& a)
    {
        clsRDDeposit d;
        d.init(rdId, 0);
        d.RDDeposit(a);
        return d.tranId();
    }
    // A deposit paid by cheque `chq` on `on`; `gap` under the gap option when late.
    static std::int32_t chequeDeposit(int rdId, dao::Date due, dao::Date on, std::int64_t amount,
                                      const std::string& chq, bool gap = false)
    {
        RDDepositArgs a;
        a.dueDate = due;
        a.depoDate = on;
        a.amount = rs(amount);
        a.defaultOption = gap ? 1 : 0;
        a.depoBy = 3;
        a.chequeNo = chq;
        a.bank = "SBI";
        a.chequeDate = on;
        return post(rdId, a);
    }
    // A cash deposit with `owed` of collection due left to receive.
    static std::int32_t owingDeposit(int rdId, dao::Date due, dao::Date on, std::int64_t amount, std::int64_t owed)
    {
        RDDepositArgs a;
        a.dueDate = due;
        a.depoDate = on;
        a.amount = rs(amount);
        a.dueCollection = rs(owed);
        return post(rdId, a);
    }
    static dao::Currency dueOf(int tranId)
    {
        return kd::test::scalarOf(gdbPos, "SELECT Due_Collection FROM RD_Tran WHERE Tran_Idno = ?", {tranId})
            .toCurrency();
    }
    // The grid row that shows transaction `tranId`, -1 when none does.
    static int rowOfTran(const ui::EntryGridModel* m, std::int32_t tranId)
    {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, "Tran_Idno").toLongLong() == tranId) return r;
        return -1;
    }
};

}  // namespace kd::schemes::rd::testing
