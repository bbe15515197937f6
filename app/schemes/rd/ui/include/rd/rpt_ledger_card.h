#pragma once
// The RD ledger card print (report 1181): one card per ticked account, its
// heading over its months, twelve a card year (rd/ledger_card.h). Each run
// writes the cards into a work table of its own, gone with the next run.

#include <ui/rptclass.h>
#include <ui/rptletters.h>
#include <ui/rptparams.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

class clsPrRDLedgerCard : public ui::clsSchemeRpt {
public:
    static constexpr std::int16_t kReportId = 1181;
    static constexpr std::int16_t kCardGroup = 11;
    static constexpr std::int16_t kYearGroup = 22;

    explicit clsPrRDLedgerCard(dao::Database db);

    // The ticked accounts (RD_IdNo); none prints nothing.
    std::vector<std::int32_t> accounts;

    void BeforeGroup(std::int16_t nGrpID) override;

    // The last run's work table: a row a month of each card, under its heading.
    const std::string& workTableName() const { return table_; }

protected:
    void startRun() override;
    void startCopy() override { pages_.restart(); }

private:
    std::string table_;
    ui::RptLetterPages pages_;
};

// What the month-wise status window runs for its ledger-card button: nothing
// ticked says "No record Selected."; else the cards of `rdIds` print on the
// printer's default layout of report 1181 (the chooser when it has none).
void RDLedgerCardPrint(ui::RptRequest& request, const std::vector<std::int32_t>& rdIds);

}  // namespace kd::schemes::rd
