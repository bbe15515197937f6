// Whole pages compared with the page kept in tests/golden, call for call, on
// the recording device with fixed metrics; KD_UPDATE_GOLDEN=1 rewrites the
// kept page when a change of layout is meant.
#include "print_fixture.h"

#include <quillon/rpt_enums.h>

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon_test;

namespace {

QString goldenPath(const char* name)
{
    return QStringLiteral(KD_REPORTS_GOLDEN_DIR "/") + QString::fromLatin1(name);
}

// Compares page against the kept file (or writes it when asked to).
void expectGoldenPage(const QStringList& page, const char* name)
{
    QFile f(goldenPath(name));
    if (!qEnvironmentVariableIsEmpty("KD_UPDATE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        f.write((page.join(u'\n') + u'\n').toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << f.fileName().toStdString();
    const QStringList kept = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(page, kept) << name;
}

// A statement as the large report lays it out: a page header closed by a
// dotted rule 100 twips above its end, detail rows with a rule under each, a
// bottom-aligned page footer. Four rows a page on the 3000-twip page.
struct StatementRun {
    PrintRun run;
    std::shared_ptr<LoggingReport> rep = std::make_shared<LoggingReport>();

    explicit StatementRun(bool squeezedHeader)
    {
        DefBuilder d(1);
        auto ph = d.section(1, 600);
        ph->bSectionSqz = squeezedHeader;
        d.item(ph, rptTEXT, "Statement", 0, 0);
        d.item(ph, rptPAGENUMBER, "Page ", 4000, 0);
        auto rule = d.item(ph, rptLINE, "", 0, 500, 600, 0);
        rule->BorderStyle = LineDotted;
        auto det = d.section(2, 400);
        det->bSectionSqz = false;
        d.item(det, rptUDF, "ACC", 0, 0);
        d.item(det, rptUDF, "AMT", 2000, 0);
        d.item(det, rptLINE, "", 0, 300, 3000, 0);
        auto pf = d.section(3, 300);
        pf->bBottomAlign = true;
        d.item(pf, rptTEXT, "Kalvo Dunet", 0, 0);
        d.r->nPageHeaderSecID = 1;
        d.r->nDetailsSecID = 2;
        d.r->nPageFooterSecID = 3;
        run.env->definitions[1] = d.r;
        rep->oRptID()->nRptID = 1;
        for (int i = 1; i <= 10; ++i)
            rep->src->rows.push_back({{"ACC", QStringLiteral("RD/%1").arg(100 + i).toStdString()},
                                      {"AMT", std::to_string(i * 100)}});
        run.go(rep);
    }
    FixedRecorder& dev() { return *run.env->printer; }
};

// The y of the lowest dot of the header's dotted rule on page n (dots are
// 30 twips long, so only they have that width).
float dottedRuleY(const FixedRecorder& dev, int n)
{
    static const QRegularExpression dot(QStringLiteral("^line %1 [-\\d.]+,([-\\d.]+) 30x0 ").arg(linekind::Line));
    float y = -1;
    for (const QString& c : dev.pages.at(std::size_t(n - 1)))
        if (auto m = dot.match(c); m.hasMatch())
            y = std::max(y, m.captured(1).toFloat());
    return y;
}

}  // namespace

// The header's rule sat on the first detail row of every page: a squeezed
// header ended at its rule, so the row began on it.
TEST(GoldenPage, FirstDetailRowOfPageTwoSitsBelowTheHeaderRule)
{
    for (bool squeezed : {true, false}) {
        StatementRun s(squeezed);
        ASSERT_EQ(s.dev().pageCount(), 3);
        const QStringList placed = s.dev().placed(2);
        // header texts, then the first row of page 2: the fifth account
        ASSERT_GE(placed.size(), 4);
        EXPECT_EQ(placed.value(2).toStdString(), "0,600 RD/105") << squeezed;
        EXPECT_EQ(placed.value(3).toStdString(), "2000,600 500") << squeezed;
        EXPECT_EQ(dottedRuleY(s.dev(), 2), 500.0f);
        // the whole page, rules, texts and footer
        expectGoldenPage(s.dev().pages.at(1), "statement_page2.txt");
    }
}
