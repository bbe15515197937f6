#pragma once
// The MIS report fixture for the interest schedule: the drawn accounts stand
// where their drawings left them, a new account numbered above 32,767 has
// drawn nothing yet, the standing-instruction dues are only recorded, and
// the report engine's dialogs are answered (RdFormEngine). On 15/06/2024:
//
//   id     no.    holder          branch       monthly  drawn up to   due on 15/06/2024
//   70000  "7"    9 Anil Mehta    Mall Road     5,550   (none)         1 month    5,550
//   3      "9"    2 Anil Mehta    Civil Lines   2,775   02/08/2023    10 months  27,750
//   1      "101"  2 Anil Mehta    Mall Road       550   12/03/2022    27 months  14,850
//   5      "201"  6 Chetan Das    Mall Road       296   01/03/2023    15 months   4,440  (agency 2)

#include "../mis_drawing_rows.h"
#include "mis_report_fixture.h"

#include <mis/schedule_form.h>

#include <kd/data/rules_post_interest.h>
#include <ui/entrygrid.h>
#include <ui/gridmask.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <testsupport/table_rows.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {

class MisScheduleTest : public MisReportTest {
protected:
    std::shared_ptr<kd::rd::testing::RdFormEngine> engine = std::make_shared<kd::rd::testing::RdFormEngine>();
    // The dues a run asked to mark, as "account upto".
    std::vector<std::string> marked_;
    QPointer<frmPrMISDetail> form_;

    void SetUp() override
    {
        MisReportTest::SetUp();
        if (HasFatalFailure()) return;
        data::rules::setSISDueMarking(
            [this](std::uint8_t, const std::string& acntNo, dao::Date, dao::Date upto, bool on, dao::Database&) {
                if (on) marked_.push_back(acntNo + " " + upto.toDmy());
            });
        ui::rptParamHooks().engine = engine;
        drawnUpto(1, "12/03/2022");
        drawnUpto(3, "02/08/2023");
        drawnUpto(5, "01/03/2023");
        addAccount({70000, 1, 9, 1, "7", "15/05/2024", "15/05/2024", "900000", 1, "14/05/2029"});
    }
    void TearDown() override
    {
        if (form_) delete form_.data();
        ui::rptParamHooks() = ui::RptParamHooks{};
        data::rules::setSISDueMarking({});
        MisReportTest::TearDown();
    }

    static void drawnUpto(std::int32_t id, const std::string& date)
    {
        gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ? WHERE MIS_IdNo = ?", dao::opt::FailOnError,
                       {misDmy(date), id});
    }
    static std::vector<std::string> drawingsAfter(std::int32_t after) { return misDrawingRows(after); }
    // "Int_Bal IntDate_Upto" of the account.
    static std::string standing(std::int32_t id)
    {
        dao::Recordset r = gdbPos.openRecordset("SELECT Int_Bal, IntDate_Upto FROM MIS_Main WHERE MIS_IdNo = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        const std::string s = r.value("Int_Bal").toCurrency().toString() + " " +
                              (r.value("IntDate_Upto").isNull() ? "Null" : r.value("IntDate_Upto").toDate().toDmy());
        r.close();
        return s;
    }

    frmPrMISDetail* openForm()
    {
        form_ = new frmPrMISDetail;
        form_->show();
        form_->activateWindow();
        QApplication::processEvents();
        return form_;
    }
    // Puts the user in the row's A/c No. cell, its list open for typing.
    void openCell(int row)
    {
        ui::EntryGrid* g = form_->grid();
        const QModelIndex target = g->model()->index(row, 3);
        g->setFocus();
        if (g->currentIndex() != target) g->setCurrentIndex(target);
        QApplication::processEvents();
        if (!g->openEditor()) g->QAbstractItemView::edit(target);
        QApplication::processEvents();
    }
    // The account typed into the row's A/c No. cell and chosen from its list,
    // then the cell left with Tab.
    void pick(int row, const QString& acntNo)
    {
        ui::EntryGrid* g = form_->grid();
        openCell(row);
        ASSERT_TRUE(QTest::qWaitFor([g] {
            auto* c = qobject_cast<widgets::QDBCombo*>(g->openEditor());
            return c && c->hasFocus();
        }));
        auto* c = qobject_cast<widgets::QDBCombo*>(g->openEditor());
        c->selectAll();
        QTest::keyClicks(c, acntNo);
        ASSERT_TRUE(c->isListOpen()) << acntNo.toStdString();
        QTest::keyClick(c, Qt::Key_Return);
        QTest::keyClick(c, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The cells of a grid column as shown, top to bottom.
    std::vector<std::string> cells(int column) const
    {
        std::vector<std::string> out;
        const ui::EntryGridModel* m = form_->grid()->entryModel();
        for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->displayText(r, column).toStdString());
        return out;
    }
    // Each row as "S.No. | name | branch | A/c No. | interest | nth".
    std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        const ui::EntryGridModel* m = form_->grid()->entryModel();
        for (int r = 0; r < m->rowCount(); ++r) {
            std::string line;
            for (int c = 0; c < m->columnCount(); ++c)
                line += (c ? " | " : "") + m->displayText(r, c).toStdString();
            out.push_back(line);
        }
        return out;
    }
};

}  // namespace kd::schemes::mis::testing
