// Records of the office masters: cash limits, code-list entries and agency
// rows through their row maps and tables, and the forms that store them.

#include "fixture.h"
#include "form_keys.h"

#include <masters/agency_forms.h>
#include <masters/agency_record.h>
#include <masters/bank_cash.h>
#include <masters/code_list.h>
#include <masters/individual_codelist.h>

#include <kd/data/rules_lookups.h>
#include <ui/genehelp.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>

#include <kit/dialogs.h>

#include <QLineEdit>

#include <stdexcept>

namespace kd::masters::testing {
namespace {

using dao::Currency;
using dao::Variant;

class OfficeRecordsTest : public MastersTest {
protected:
    // A group with its scheme file open, the cash limits in their typed layout.
    void openSchemeFile()
    {
        openOneGroupAgency();
        data::modNSC_Get::OpenCashLimits(gdbPos).close();
    }
    Variant limitOf(int scheme, int type)
    {
        return value(gdbPos, "SELECT Cash_Limit FROM CASH_LIMIT WHERE Schm_Idno = ? AND Ac_Type = ?",
                     {Variant(scheme), Variant(type)});
    }
};

TEST_F(OfficeRecordsTest, CashLimitRecordKeysNullsAndTransactions)
{
    openSchemeFile();
    const data::Record<CashLimitRecord>& limits = CashLimitRecord::record();
    EXPECT_EQ(limits.keyColumns(), (std::vector<std::string>{"Schm_Idno", "Ac_Type"}));
    CashLimitRecord rd{5, 3, Currency::fromWhole(12500)};
    EXPECT_THROW(limits.insert(gdbPos, rd), std::logic_error);  // only inside a save
    dao::inTransaction(gdbPos.workspace(), [&] { limits.insert(gdbPos, rd); });
    EXPECT_EQ(limitOf(5, 3).toCurrency(), Currency::fromWhole(12500));

    CashLimitRecord back;
    ASSERT_TRUE(limits.find(gdbPos, {Variant(5), Variant(3)}, back));
    EXPECT_EQ(back.scheme, 5);
    EXPECT_EQ(back.accountType, 3);
    EXPECT_EQ(back.limit, Currency::fromWhole(12500));
    EXPECT_FALSE(limits.find(gdbPos, {Variant(5), Variant(2)}, back));  // another type is another row

    // A limit stored as Null reads as none (0); a key of none is Null to a form.
    gdbPos.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Ac_Type, Cash_Limit) VALUES (8, 2, Null)");
    CashLimitRecord bare{0, 0, Currency::fromWhole(9)};
    ASSERT_TRUE(limits.find(gdbPos, {Variant(8), Variant(2)}, bare));
    EXPECT_EQ(bare.limit, Currency());
    const dao::RowValues blank = CashLimitRecord::rowMap().toValues(CashLimitRecord{});
    EXPECT_TRUE(blank.at("Schm_Idno").isNull());
    EXPECT_TRUE(blank.at("Ac_Type").isNull());
    EXPECT_EQ(blank.at("Cash_Limit").toCurrency(), Currency());

    // A save that fails after its change takes the change back.
    EXPECT_THROW(dao::inTransaction(gdbPos.workspace(),
                                    [&] {
                                        rd.limit = Currency::fromWhole(1);
                                        limits.update(gdbPos, rd);
                                        throw std::runtime_error("later step failed");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(limitOf(5, 3).toCurrency(), Currency::fromWhole(12500));
    dao::inTransaction(gdbPos.workspace(), [&] { limits.remove(gdbPos, {Variant(5), Variant(3)}); });
    EXPECT_TRUE(limitOf(5, 3).isNull());
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM CASH_LIMIT"), 1);
}

TEST_F(OfficeRecordsTest, CodeListEntryAddsItsKeyAndReadsTrimmed)
{
    const data::Record<CodeListEntry>& entries = CodeListEntry::record();
    CodeListEntry aunt{6, 40, " Aunt ", "AU", "", " h "};
    dao::inTransaction(ws(), [&] { entries.insert(gdbCommon, aunt); });
    // The key columns are written when the entry is added.
    EXPECT_EQ(value(gdbCommon, "SELECT Help_Desc FROM GENE_HELP WHERE Help_Type = 6 AND Help_Code = 40").toString(),
              " Aunt ");
    CodeListEntry back;
    ASSERT_TRUE(entries.find(gdbCommon, CodeListEntry{6, 40}.key(), back));
    EXPECT_EQ(back.type, 6);
    EXPECT_EQ(back.code, 40);
    EXPECT_EQ(back.desc, "Aunt");
    EXPECT_EQ(back.shortName, "AU");
    EXPECT_EQ(back.shortH, " h ");  // the Hindi short name as stored
    EXPECT_FALSE(entries.exists(gdbCommon, CodeListEntry{7, 40}.key()));  // the same code of another list

    gdbCommon.execute("UPDATE GENE_HELP SET Help_DescH = Null WHERE Help_Type = 6 AND Help_Code = 40");
    ASSERT_TRUE(entries.find(gdbCommon, CodeListEntry{6, 40}.key(), back));
    EXPECT_EQ(back.descH, "");
}

// A new entry's code is drawn inside the save: a save refused after the draw
// gives the code back, and the next save takes it.
TEST_F(OfficeRecordsTest, CodeListCodeDrawnInTheSaveIsGivenBackWhenItFails)
{
    installGeneHelpEditor();
    const auto addEntry = [&](const char* text) {
        ui::gnHelpType = 6;
        ui::glNewMastCode = 1;
        setModalRunner([&](QDialog* d) {
            d->show();
            type(d, "txtHelpDesc", text);
            click(d, "cmdOk");
            const int result = d->isVisible() ? -2 : d->result();
            d->hide();
            return result;
        });
        ShowGeneHelpEditor();
        setModalRunner({});
    };
    // Code 9, the list's next, is taken by a row the counter does not know of.
    gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (6, 9, 'Stray')");
    const long before = count(gdbCommon, "SELECT Count(*) FROM GENE_HELP WHERE Help_Type = 6");
    answers.yes();  // leaving the refused entry
    addEntry("Cousin");
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM GENE_HELP WHERE Help_Type = 6"), before);
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM GENE_HELP WHERE Help_Desc = 'Cousin'"), 0);

    gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 6 AND Help_Code = 9");
    addEntry("Niece");
    EXPECT_EQ(ui::glNewMastCode, 9);
    EXPECT_EQ(value(gdbCommon, "SELECT Help_Desc FROM GENE_HELP WHERE Help_Type = 6 AND Help_Code = 9").toString(),
              "Niece");
    kit::unregisterDialog(ui::pickerform::CodeListEditor);
}

TEST_F(OfficeRecordsTest, AgencyRecordFindsAndRewritesItsRow)
{
    const std::int16_t grp = storeNorthGroup();
    AgencyRecord r = newAgencyRecord(dao::Date::fromYmd(2026, 6, 1));
    r.name = "Meena Traders";
    r.agrp = grp;
    const std::int16_t sno = StoreAgency(r, 1, gdbCommon);
    gdbCommon.execute("UPDATE AGENT SET Multi_Lang = 1, Agnt_Sex = 'F', Agnt_PinCd = ' 11001' WHERE Agnt_Sno = ?",
                      dao::opt::FailOnError, {Variant(sno)});

    const data::Record<AgencyRecord>& agencies = agencyRecord();
    AgencyRecord found;
    ASSERT_TRUE(agencies.find(gdbCommon, {Variant(sno)}, found));
    EXPECT_EQ(found.agntSno, sno);
    EXPECT_EQ(found.name, "Meena Traders");
    EXPECT_EQ(found.agrp, grp);
    EXPECT_EQ(found.sex, "F");
    EXPECT_EQ(found.pinCd, "11001");
    EXPECT_TRUE(found.multiLang);
    EXPECT_FALSE(agencies.find(gdbCommon, {Variant(std::int16_t{999})}, found));

    found.name = "Meena & Sons";
    found.finYearB = dao::Date::fromYmd(2027, 4, 1);
    dao::inTransaction(ws(), [&] { agencies.update(gdbCommon, found); });
    const auto col = [&](const char* c) {
        return value(gdbCommon, std::string("SELECT ") + c + " FROM AGENT WHERE Agnt_Sno = ?", {Variant(sno)});
    };
    EXPECT_EQ(col("Agnt_Name").toString(), "Meena & Sons");
    EXPECT_EQ(col("Fin_YearC").toDate(), dao::Date::fromYmd(2028, 3, 31));  // worked out from the beginning
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AGENT WHERE Agnt_Name LIKE 'Meena%'"), 1);
}

// An agency's AgentMaster row through one scheme's columns: added, read back,
// rewritten without touching another scheme's columns, taken back with a
// save that fails.
TEST_F(OfficeRecordsTest, AgentMasterRecordRoundTripsOneSchemesColumns)
{
    const data::Record<AgentSchemeValues>& rd = agentMasterRecord("RD");
    EXPECT_EQ(rd.keyColumns(), std::vector<std::string>{"Agnt_Sno"});
    AgentSchemeValues v;
    v.agntSno = 12;
    v.since = dao::Date::fromYmd(2025, 4, 1);
    v.renewal = dao::Date::fromYmd(2026, 3, 31);
    v.authority = "RD-AU";
    v.certificate = "RD-CE";
    v.city = 4;
    v.aslassLimit = Currency::fromWhole(15000);
    EXPECT_THROW(rd.insert(gdbCommon, v), std::logic_error);  // only inside a save
    dao::inTransaction(ws(), [&] { rd.insert(gdbCommon, v); });
    const auto col = [&](const char* name) {
        return value(gdbCommon, std::string("SELECT ") + name + " FROM AgentMaster WHERE Agnt_Sno = 12");
    };
    EXPECT_EQ(col("RD_AuthorityNumber").toString(), "RD-AU");
    EXPECT_EQ(col("RD_City").toLong(), 4);
    EXPECT_TRUE(col("RD_Branch").isNull());  // none chosen: left Null
    EXPECT_TRUE(col("PPF_AuthorityNumber").isNull());

    // Another scheme's columns of the same row.
    const data::Record<AgentSchemeValues>& ppf = agentMasterRecord("PPF");
    AgentSchemeValues p;
    p.agntSno = 12;
    p.authority = "PPF-AU";
    p.branch = 6;
    dao::inTransaction(ws(), [&] { ppf.update(gdbCommon, p); });
    EXPECT_EQ(col("PPF_AuthorityNumber").toString(), "PPF-AU");
    EXPECT_EQ(col("PPF_Branch").toLong(), 6);
    EXPECT_EQ(col("RD_AuthorityNumber").toString(), "RD-AU");
    EXPECT_EQ(count(gdbCommon, "SELECT Count(*) FROM AgentMaster"), 1);

    AgentSchemeValues back;
    ASSERT_TRUE(rd.find(gdbCommon, {Variant(std::int16_t{12})}, back));
    EXPECT_EQ(back.agntSno, 12);
    EXPECT_EQ(back.since, dao::Date::fromYmd(2025, 4, 1));
    EXPECT_EQ(back.renewal, dao::Date::fromYmd(2026, 3, 31));
    EXPECT_EQ(back.certificate, "RD-CE");
    EXPECT_EQ(back.city, 4);
    EXPECT_EQ(back.branch, -1);  // Null reads as none
    ASSERT_TRUE(back.aslassLimit.has_value());
    EXPECT_EQ(*back.aslassLimit, Currency::fromWhole(15000));
    EXPECT_FALSE(rd.find(gdbCommon, {Variant(std::int16_t{13})}, back));

    EXPECT_THROW(dao::inTransaction(ws(),
                                    [&] {
                                        v.authority = "LOST";
                                        rd.update(gdbCommon, v);
                                        throw std::runtime_error("later step failed");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(col("RD_AuthorityNumber").toString(), "RD-AU");
}

// The RD agent details of a stored row: the form shows them, and stores what
// the limit box holds (the default 10000 when it holds no number).
TEST_F(OfficeRecordsTest, AgentMasterFormStoresTheShownSchemesColumns)
{
    struct Case {
        const char* limit;  // typed into the limit box; nullptr: left as shown
        long stored;
    } cases[] = {{nullptr, 25000}, {"40000", 40000}, {"", 10000}};
    gsPosFile = gsDataFolder + "/POS03.QDW";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit ? c.limit : "(shown)");
        AgentSchemeValues v;
        v.since = dao::Date::fromYmd(2020, 1, 1);
        v.renewal = dao::Date::fromYmd(2030, 12, 31);
        v.authority = "AUTH-1";
        v.certificate = "CERT-1";
        v.city = 4;
        v.aslassLimit = Currency::fromWhole(25000);
        dao::inTransaction(ws(), [&] { StoreAgentMaster(gdbCommon, 9, 5, v); });

        auto* f = new frmAgentMaster;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setTarget(9);
        f->Menu(1, 5, 0);
        EXPECT_EQ(child<QLineEdit>(f, "txtAuthorityNo")->text(), "AUTH-1");
        EXPECT_EQ(child<QLineEdit>(f, "TxtAslassLimit")->text(), "25000");
        type(f, "txtAuthorityNo", "AUTH-2");
        if (c.limit) type(f, "TxtAslassLimit", c.limit);
        click(f, "cmdOk");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto col = [&](const char* name) {
            return value(gdbCommon, std::string("SELECT ") + name + " FROM AgentMaster WHERE Agnt_Sno = 9");
        };
        EXPECT_EQ(col("RD_AuthorityNumber").toString(), "AUTH-2");
        EXPECT_EQ(col("RD_AslassLimit").toCurrency(), Currency::fromWhole(c.stored));
        EXPECT_EQ(col("RD_City").toLong(), 4);
        EXPECT_TRUE(col("KVP_AuthorityNumber").isNull());  // another scheme's columns stay
    }
}

}  // namespace
}  // namespace kd::masters::testing
