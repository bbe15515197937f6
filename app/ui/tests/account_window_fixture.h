#pragma once
// The account window tests' fixture: a small scheme file of five accounts
// beside the agency file's clients, a window over them with its own
// summary and entry, and the helpers that drive it through its widgets.
#include "data_fixture.h"

#include <ui/accountwindow.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <testsupport/typing.h>

#include <dao/clock.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <stdexcept>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kd::test {
namespace {

class AccountWindowTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        if (HasFatalFailure()) return;
        // Clients: the file's own row 1 and three subscribers, named so their
        // order differs from their numbers.
        addIndividual(1, "Self");
        addIndividual(4, "Meera Iyer");
        addIndividual(5, "Anil Joshi");
        addIndividual(6, "Zoya Khan");
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        gdbPos.execute("CREATE TABLE Acnt (Acnt_Id LONG, Indv_Sno LONG, Acnt_No TEXT(12), Agnt_Sno LONG, "
                       "Deno CURRENCY, Opened DATETIME, Paid CURRENCY)");
        gdbPos.execute("CREATE TABLE Paid_Tran (Acnt_Id LONG, Amt CURRENCY)");
        struct A {
            int id, client;
            const char* no;
            int agent;
            int deno;
        };
        // 12: a client no longer on file.
        for (const A& a : std::vector<A>{{10, 4, "M-10", 3, 500}, {11, 5, "A-11", 3, 100}, {12, 9, "X-12", 3, 50},
                                        {13, 6, "Z-13", 7, 200}, {14, 5, "A-14", 3, 300}})
            gdbPos.execute("INSERT INTO Acnt VALUES (?, ?, ?, ?, ?, ?, 0)", dao::opt::None,
                           {a.id, a.client, a.no, a.agent, dao::Currency::fromWhole(a.deno), dao::Date::fromYmd(2023, 4, 1)});
    }
    void TearDown() override
    {
        delete w;
        DataFixture::TearDown();
    }

    // Paid: the amount typed; a post writes the transaction and the account.
    ui::AccountWindowDesc desc()
    {
        ui::AccountWindowDesc d;
        d.objectName = "frmAcntTest";
        d.caption = "Accounts";
        d.schemeFile = &gdbPos;
        d.agencyFile = &gdbAgent;
        d.table = "Acnt";
        d.idColumn = "Acnt_Id";
        d.columns = {{"c.Indv_Name", {"Name", "Subscriber Name"}},
                     {"a.Acnt_No", {"AcNo", "A/c No"}},
                     {"a.Deno", {"Deno", "Denomination", dao::ColumnKind::Money, "0.00"}},
                     {"a.Acnt_Id", {"Id", "ID"}, true}};
        d.order = "Name, AcNo";
        d.deleteText = "&Delete";
        d.posting.what = "The payment";
        d.posting.refuse = [this](std::int32_t) -> std::string {
            return paid()->currency() > dao::Currency::fromWhole(1000) ? "Too much" : "";
        };
        d.posting.post = [this](std::int32_t id) {
            gdbPos.execute("INSERT INTO Paid_Tran VALUES (?, ?)", dao::opt::None, {id, paid()->currency()});
            if (failSecondWrite) throw std::runtime_error("disk full");
            gdbPos.execute("UPDATE Acnt SET Paid = Paid + ? WHERE Acnt_Id = ?", dao::opt::None, {paid()->currency(), id});
        };
        d.posting.undoWhat = "The removal";
        d.posting.undo = [](std::int32_t id) {
            gdbPos.execute("DELETE FROM Paid_Tran WHERE Acnt_Id = ?", dao::opt::None, {id});
            gdbPos.execute("UPDATE Acnt SET Paid = 0 WHERE Acnt_Id = ?", dao::opt::None, {id});
        };
        return d;
    }

    class Window : public ui::AccountWindow {
    public:
        explicit Window(ui::AccountWindowDesc d) : ui::AccountWindow(std::move(d))
        {
            QWidget* summary = fieldSection("fraAccount", ui::FormDesc()
                                                              .shown("Acnt_No", "A/c Number", "txtAcNo")
                                                              .label("lblAcNo")
                                                              .shown("Deno", "Denomination", "mhrDeno", ui::EntryKind::Money)
                                                              .shown("Opened", "Opened", "mhdOpened", ui::EntryKind::Date));
            QWidget* entry = boxedSection("fraPay", ui::FormDesc()
                                                        .field("", "Amount", "mhrPaid", ui::EntryKind::Money)
                                                        .label("lblPaid")
                                                        .required("Enter the amount")
                                                        .combo("", "Branch", "qdbBranch", ui::lookup(ui::look::Branches))
                                                        .field("", "In cash", "chkCash", ui::EntryKind::Tick)
                                                        .field("", "Slip", "chkSlip", ui::EntryKind::Tick)
                                                        .captionBeside()
                                                        .label("lblSlip"),
                                            "Payment");
            placeAndFill({summary, entry});
        }
        using ui::AccountWindow::forgetAccount;
        using ui::AccountWindow::refill;
        void showView(bool detail) override
        {
            ui::AccountWindow::showView(detail);
            if (detail) okButton()->setEnabled(true), deleteButton()->setEnabled(true);
        }
    };

    Window* open(ui::AccountWindowDesc d)
    {
        w = new Window(std::move(d));
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    widgets::RealBox* paid() const { return w->findChild<widgets::RealBox*>("mhrPaid"); }
    ui::BrowseGrid* grid() const { return w->findChild<ui::BrowseGrid*>("ssdbgAcInfo"); }
    QStringList listed(int column = 1) const
    {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r) out << grid()->item(r, column)->text();
        return out;
    }
    void leave(const char* name)
    {
        auto* box = w->findChild<QLineEdit*>(name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
    }
    void click(const char* name) { QTest::mouseClick(w->findChild<QPushButton*>(name), Qt::LeftButton); }
    void zoomInto(const QString& acntNo)
    {
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (grid()->item(r, 1)->text() == acntNo) grid()->setCurrentCell(r, 0);
        click("cmdZoom");
    }
    static std::string rows(const std::string& sql)
    {
        dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot);
        std::string out;
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i) out += (i ? "," : "") + rs.field(i).value().toString();
            out += ";";
        }
        rs.close();
        return out;
    }

    dao::ClockScope clock{dao::Date::fromYmd(2024, 6, 15)};
    widgets::ScriptedAnswers answers;
    Window* w = nullptr;
    bool failSecondWrite = false;
};

}  // namespace
}  // namespace kd::test
