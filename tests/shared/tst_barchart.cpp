/*
 * Checks the bar chart from its number rounding up to the printed page. The rules for steps, axes
 * and marks are plain functions tested by tables. Geometry is tested through layoutFor(), which
 * returns the rectangles of bars, marks and labels for a given area, so overlaps can be checked
 * without a visible window or a look at pixels. Charts get their series from setSeries() or from
 * buildBarChart(), which replaces the earlier series. Printing is tested by writing a PDF and
 * reading its text back.
 */
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QtTest>
#include <cmath>

#include "platform/db/dataset.h"
#include "platform/ui/widgets.h"
#include "shared/barchart.h"
#include "pdftext.h"
#include "testsupport.h"

using barchart::Measure;

namespace {

// Relative luminance contrast of two colours (1 … 21).
double contrast(const QColor& a, const QColor& b) {
    // Undoes the gamma curve of each channel and weighs the three by how bright they look; black
    // gives 0 and white 1.
    const auto lum = [](const QColor& c) {
        const auto f = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * f(c.redF()) + 0.7152 * f(c.greenF()) + 0.0722 * f(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    // The order of the arguments does not matter. White against black gives 1.05 / 0.05 = 21, and
    // the added 0.05 keeps black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Scales the step into 1 to 10 and looks for a round figure: 250 becomes 2.5 and passes, 300
// becomes 3 and fails. The tolerance absorbs the error of the division. The step must be above
// zero, since it goes through a logarithm.
bool roundMantissa(double step) {
    const double m = step / std::pow(10.0, std::floor(std::log10(step)));
    for (double f : {1.0, 2.0, 2.5, 5.0})
        if (std::fabs(m - f) < 1e-9)
            return true;
    return false;
}

// A series of n bars "会员<i % 7>" (labels repeat), values up to 3138.75.
barchart::BarSeries* series(int n, Measure m = Measure::Money) {
    // Money values fall by 37 per bar and wrap, staying between 139.75 and 3138.75. Counts run
    // from 0 to 8, so some bars have no height at all. The tests hand the new series to
    // setSeries() and do not delete it themselves.
    auto* s = new barchart::BarSeries(m);
    for (int i = 0; i < n; ++i)
        s->append(QStringLiteral("会员%1").arg(i % 7), m == Measure::Money ? 3138.75 - (i * 37 % 3000) : i % 9);
    return s;
}

} // namespace

class TestBarChart : public QObject {
    Q_OBJECT

private slots:
    // The expected step is the smallest of 1, 2, 2.5, 5 or 10 times a power of ten that is not
    // below the rough one: 207 gives 250, and 6.01 is past 5 and gives 10.
    void steps_data() {
        QTest::addColumn<double>("rough");
        QTest::addColumn<bool>("count");
        QTest::addColumn<double>("step");
        QTest::newRow("0.37") << 0.37 << false << 0.5;
        QTest::newRow("0.12") << 0.12 << false << 0.2;
        QTest::newRow("2.2") << 2.2 << false << 2.5;
        // A rough step that is already round stays as it is and is not raised to the next one.
        QTest::newRow("exact 5") << 5.0 << false << 5.0;
        QTest::newRow("207") << 207.0 << false << 250.0;
        QTest::newRow("1578") << 1577.72 << false << 2000.0;
        QTest::newRow("6.01") << 6.01 << false << 10.0;
        // Counts have no parts, so their step is at least 1, even where money would get 0.5.
        QTest::newRow("count 0.29") << 0.29 << true << 1.0;
        QTest::newRow("count 1.2") << 1.2 << true << 2.0;
        // 2.5 is not a whole number and is passed over for 5, while 25 in the next row is whole
        // and allowed.
        QTest::newRow("count 2.2 skips 2.5") << 2.2 << true << 5.0;
        QTest::newRow("count 22") << 22.0 << true << 25.0;
        // Zero has no power of ten to scale by, so it needs an answer of its own.
        QTest::newRow("count 0") << 0.0 << true << 1.0;
    }
    void steps() {
        QFETCH(double, rough);
        QFETCH(bool, count);
        QFETCH(double, step);
        QCOMPARE(barchart::roundStep(rough, count ? Measure::Count : Measure::Money), step);
    }

    // The axis covers zero and every value in round steps, its ticks written
    // with the digits the step needs.
    void scale_data() {
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<int>("maxSteps");
        QTest::addColumn<bool>("count");
        QTest::addColumn<QStringList>("ticks");
        // 1035 over at most 6 steps needs 172.5 per step, rounded up to 200; the sixth tick, 1200,
        // is the first to cover 1035.
        QTest::newRow("money") << 0.0 << 1035.0 << 6 << false
                               << QStringList{"0", "200", "400", "600", "800", "1000", "1200"};
        // 180 / 10 = 18 gives a step of 20, and nine steps end exactly on the highest value. No
        // empty step is added above it.
        QTest::newRow("a value on a tick") << 0.0 << 180.0 << 10 << false
                                           << QStringList{"0", "20", "40", "60", "80", "100", "120", "140", "160", "180"};
        // 0.25 needs two decimals, so every tick gets two, even the zero.
        QTest::newRow("cents") << 0.0 << 0.9 << 4 << false << QStringList{"0.00", "0.25", "0.50", "0.75", "1.00"};
        // The span of 40.1 over 5 steps gives 8.02, so the step is 10. Ticks lie on multiples of
        // the step, which puts zero on the axis and takes the top to 30.
        QTest::newRow("a loss") << -20.0 << 20.1 << 5 << false << QStringList{"-20", "-10", "0", "10", "20", "30"};
        QTest::newRow("one visit") << 0.0 << 1.0 << 5 << true << QStringList{"0", "1"};
        QTest::newRow("counts") << 0.0 << 7.0 << 3 << true << QStringList{"0", "5", "10"};
        // Without any value the axis would have no height, so it gets the ticks that a highest
        // value of 1 would give.
        QTest::newRow("nothing") << 0.0 << 0.0 << 4 << false << QStringList{"0.00", "0.25", "0.50", "0.75", "1.00"};
        QTest::newRow("nothing counted") << 0.0 << 0.0 << 4 << true << QStringList{"0", "1"};
    }
    void scale() {
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(int, maxSteps);
        QFETCH(bool, count);
        QFETCH(QStringList, ticks);
        const barchart::Scale s = barchart::scaleFor(lowest, highest, maxSteps, count ? Measure::Count : Measure::Money);
        QStringList got;
        // There is one tick more than there are steps, hence the <=.
        for (int i = 0; i <= s.steps(); ++i)
            got << s.tickText(i);
        QCOMPARE(got, ticks);
        QVERIFY(s.steps() <= maxSteps);
        QVERIFY(roundMantissa(s.step));
    }

    void marks_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("count");
        QTest::addColumn<QString>("text");
        // Money is rounded to two decimals, so the small error left by adding fractions does not
        // show. Counts are written without decimals.
        QTest::newRow("profit") << 35.499999999 << false << "35.50";
        QTest::newRow("whole money") << 3138.0 << false << "3138.00";
        QTest::newRow("loss") << -20.0 << false << "-20.00";
        QTest::newRow("zero") << 0.0 << false << "0.00";
        QTest::newRow("count") << 3.0 << true << "3";
        QTest::newRow("no visits") << 0.0 << true << "0";
    }
    void marks() {
        QFETCH(double, value);
        QFETCH(bool, count);
        QFETCH(QString, text);
        QCOMPARE(barchart::markText(value, count ? Measure::Count : Measure::Money), text);
    }

    // Every bar colour stands out on the white wall; neighbours differ.
    void colours() {
        const QList<QColor>& p = barchart::palette();
        QVERIFY(p.size() >= 8);
        for (int i = 0; i < p.size(); ++i) {
            QVERIFY2(contrast(p[i], Qt::white) >= 3.0, qPrintable(p[i].name()));
            // The modulo also compares the last colour with the first, which meet when the palette
            // is repeated.
            QVERIFY(p[i] != p[(i + 1) % p.size()]);
        }
    }

    // One bar per row in the dataset's order, whatever the query before.
    void build() {
        testsupport::TestDb tdb;
        tdb.exec(QStringLiteral("create table [t] ([会员姓名] text, [交费金额] double);"
                                "insert into [t] values ('乙',300),('甲',120.5),('乙',80);"));
        db::DataSet ds(&tdb.conn(), QStringLiteral("ds"), QStringLiteral("select * from [t]"));
        ds.open();
        barchart::BarChartView view;
        barchart::BarSeries* s = nullptr;
        // Building repeatedly on the same view shows whether an old series is left behind as a
        // child.
        for (int i = 0; i < 3; ++i)
            s = periodquery::buildBarChart(&view, ds, QStringLiteral("会员姓名"), QStringLiteral("交费金额"), Measure::Money,
                                           QStringLiteral("按消费金额统计"), QStringLiteral("会员"));
        // Rebuilt three times: one series, the last one.
        QCOMPARE(view.findChildren<barchart::BarSeries*>().size(), 1);
        QCOMPARE(view.series(), s);
        QStringList bars;
        for (int i = 0; i < s->count(); ++i)
            bars << s->label(i) + u':' + s->markText(i);
        // The same label twice makes two bars, each in its own colour.
        QCOMPARE(bars, QStringList({"乙:300.00", "甲:120.50", "乙:80.00"}));
        QVERIFY(s->color(0) != s->color(1) && s->color(1) != s->color(2));
        QCOMPARE(view.title(), QStringLiteral("按消费金额统计"));
        QCOMPARE(view.foot(), QStringLiteral("会员"));

        // A filter in force counts; no rows leave the axes, the wall and the foot line.
        ds.setFilter(QStringLiteral("[会员姓名]='丙'"));
        ds.setFiltered(true);
        s = periodquery::buildBarChart(&view, ds, QStringLiteral("会员姓名"), QStringLiteral("交费金额"), Measure::Money,
                                       QString(), QStringLiteral("会员"));
        QCOMPARE(s->count(), 0);
        // An empty title replaces the one from the earlier build instead of leaving it standing.
        QCOMPARE(view.title(), QString());
        const barchart::Layout empty = view.layoutFor(QRect(0, 0, 600, 400));
        QVERIFY(empty.scale.steps() >= 1);
        // Y grows downwards, so these two lines fix the order from top to bottom: plot, labels,
        // foot line.
        QVERIFY(empty.foot.top() > empty.labels.bottom());
        QVERIFY(empty.labels.top() > empty.plot.bottom());
        QVERIFY(empty.marks.empty() && empty.shownLabels.empty());
        QImage image(600, 400, QImage::Format_RGB32);
        QPainter painter(&image);
        // Nothing in the image is compared; the call shows that drawing copes with a series
        // without bars.
        view.draw(painter, image.rect());
        painter.end();

        // The view holds no series from here on, so s must not be used any more.
        periodquery::clearChart(&view);
        QVERIFY(!view.series());
        QVERIFY(view.findChildren<barchart::BarSeries*>().isEmpty());
    }

    // 56 000 bars: one series of 56 000 values and no object per bar; no
    // mark fits, and the labels shown are few enough not to overlap.
    void manyBars() {
        testsupport::TestDb tdb;
        // The recursion counts from 0 to 55999. Row 1 gets 7919 % 5000 + 0.5 = 2919.5, and the
        // last label is 55999 % 500 = 499. As 7919 and 5000 share no factor, every remainder
        // occurs and the highest value is 4999.5.
        tdb.exec(QStringLiteral("create table [t] ([会员姓名] text, [消费金额] double);"
                                "with recursive n(i) as (select 0 union all select i+1 from n where i<55999)"
                                " insert into [t] select '会员' || (i % 500), (i * 7919) % 5000 + 0.5 from n;"));
        db::DataSet ds(&tdb.conn(), QStringLiteral("ds"), QStringLiteral("select * from [t]"));
        ds.open();
        barchart::BarChartView view;
        view.resize(1300, 600);
        const barchart::BarSeries* s = periodquery::buildBarChart(&view, ds, QStringLiteral("会员姓名"),
                                                                  QStringLiteral("消费金额"), Measure::Money);
        QCOMPARE(s->count(), 56000);
        QCOMPARE(s->label(55999), QStringLiteral("会员499"));
        QCOMPARE(s->value(1), 2919.5);
        // The search goes through all levels, so the one object found is the series itself and the
        // bars are plain data.
        QCOMPARE(view.findChildren<QObject*>().size(), 1);
        const barchart::Layout L = view.layoutFor(view.rect());
        QVERIFY(L.marks.empty());
        QVERIFY(!L.upright);
        const int lh = QFontMetrics(view.chartFont()).height();
        QVERIFY(!L.shownLabels.empty());
        // A label that runs upwards takes one line height of width, so this is the most that fit
        // side by side, plus one for the two ends.
        QVERIFY(int(L.shownLabels.size()) <= L.plot.width() / lh + 1);
        // Labels stand labelStride bars apart; that distance in pixels must hold at least a line
        // of text.
        QVERIFY(L.labelStride * L.slot >= lh);
        QVERIFY(roundMantissa(L.scale.step));
        QVERIFY(L.scale.high >= 4999.5);
        // Drawn once, and a hover finds the bar under the pointer.
        QImage image(view.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        view.draw(painter, image.rect());
        painter.end();
        const QRectF bar = L.bar(30000, s->value(30000));
        // At most 1300 pixels hold 56 000 bars, so one pixel covers more than 43 of them. Cutting
        // the position to a whole pixel can miss by that many, which the tolerance allows. Bar
        // 30000 has the value 0.5 and hardly any height, so it is found by its column.
        QVERIFY(std::abs(view.barAt(QPoint(int(bar.center().x()), L.plot.bottom() - 2)) - 30000) <= 1 / L.slot + 1);
    }

    // Marks sit over their bar, whole inside the chart, never on another mark
    // or a bar; labels never overlap; what does not fit is left out.
    void readable_data() {
        // Marks are expected for all bars or for none. 30 bars on 1000 pixels leave about 33 each,
        // too narrow for "3138.75" lying flat but enough for a single digit. With 300 bars about 3
        // pixels remain, and no text fits either way.
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("count");
        QTest::addColumn<int>("marks");
        QTest::addColumn<bool>("upright");
        QTest::newRow("10") << 10 << false << 10 << true;
        QTest::newRow("30 run upwards") << 30 << false << 30 << false;
        QTest::newRow("300 left out") << 300 << false << 0 << false;
        QTest::newRow("30 counts") << 30 << true << 30 << true;
        QTest::newRow("300 counts left out") << 300 << true << 0 << true;
    }
    void readable() {
        QFETCH(int, n);
        QFETCH(bool, count);
        QFETCH(int, marks);
        QFETCH(bool, upright);
        barchart::BarChartView view;
        view.resize(1000, 500);
        view.setTitle(QStringLiteral("按消费金额统计"));
        view.setFoot(QStringLiteral("会员"));
        view.setSeries(series(n, count ? Measure::Count : Measure::Money));
        const barchart::BarSeries* s = view.series();
        const QRect area = view.rect();
        const barchart::Layout L = view.layoutFor(area);
        const QFontMetrics fm(view.chartFont());
        QCOMPARE(int(L.marks.size()), marks);
        if (marks)
            QCOMPARE(L.marksUpright, upright);
        // A null rectangle intersects nothing, so the first mark passes without a special case.
        QRect previous;
        for (int i : L.marks) {
            const QRect r = L.markRect(i, s->value(i), fm.horizontalAdvance(s->markText(i)));
            QVERIFY(L.plot.contains(r));
            QVERIFY(!r.intersects(previous));
            // Covers the bar itself and its direct neighbours, clamped so that the first and last
            // bar do not reach outside the series.
            for (int j = std::max(0, i - 1); j <= std::min(n - 1, i + 1); ++j)
                QVERIFY(!QRectF(r).intersects(L.bar(j, s->value(j))));
            QVERIFY(r.bottom() < L.bar(i, s->value(i)).top());
            previous = r;
        }
        // A hover over a bar or its label names that bar.
        for (int i : {0, n / 2, n - 1}) {
            const QRectF bar = L.bar(i, s->value(i));
            // In the count rows bar 0 has the value 0 and no height, so the pointer has to be
            // matched by column and not by the painted bar.
            QCOMPARE(view.barAt(QPoint(int(bar.center().x()), L.plot.bottom() - 1)), i);
            QCOMPARE(view.barAt(QPoint(int(bar.center().x()), L.labels.top() + 4)), i);
        }
        // Left of the plot lies the axis, which belongs to no bar; -1 stands for that.
        QCOMPARE(view.barAt(QPoint(L.plot.left() - 3, L.plot.center().y())), -1);
        // Marks are left out only where not even a line of text fits a bar.
        if (L.marks.empty())
            QVERIFY(fm.height() > L.slot - 2);
        // Still holds the last mark and has to be reset before the labels are compared with each
        // other.
        previous = QRect();
        for (int i : L.shownLabels) {
            const QRect r = L.labelRect(i, fm.height());
            QVERIFY(area.contains(r));
            QVERIFY(!r.intersects(previous));
            QVERIFY(!r.intersects(L.plot) && !r.intersects(L.foot));
            previous = r;
        }
        QVERIFY(roundMantissa(L.scale.step));
        if (count)
            QCOMPARE(L.scale.step, std::round(L.scale.step));
        QVERIFY(L.title.bottom() < L.plot.top());
        QVERIFY(L.foot.top() > L.labels.bottom() && area.contains(L.foot));
    }

    // The print preview prints the chart as drawn: title, marks, labels, foot line.
    void print() {
        barchart::BarChartView view;
        view.resize(800, 400);
        view.setTitle(QStringLiteral("按消费金额统计"));
        view.setFoot(QStringLiteral("会员"));
        auto* s = new barchart::BarSeries(Measure::Money);
        s->append(QStringLiteral("张三"), 3138);
        s->append(QStringLiteral("李四"), 35.499);
        view.setSeries(s);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        testsupport::ScriptedSeam seam;
        bool previewed = false;
        // Takes the place of the preview window: it sends the paint request itself, with a printer
        // that writes to a PDF file. The cast relies on the dialog opened under this name being a
        // QPrintPreviewDialog.
        seam.dialogs[QStringLiteral("ChartPreview")] = [&](QDialog* d) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            emit static_cast<QPrintPreviewDialog*>(d)->paintRequested(&printer);
            previewed = true;
            return int(QDialog::Rejected);
        };
        periodquery::printChart(&view, nullptr);
        QVERIFY(previewed);
        // Look-alike radicals are folded here because this test is about which parts get printed;
        // printedTextIsTheShownText() reads the raw text, since there the exact characters matter.
        const QString text = testsupport::foldRadicals(testsupport::pdfToText(pdf));
        for (const char* part : {"按消费金额统计", "3138.00", "35.50", "张三", "李四", "会员"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    }

    // Ideographs that the screen's CJK font shares with a radical print as
    // themselves: the page's text reads as the chart shows it.
    void printedTextIsTheShownText() {
        barchart::BarChartView view;
        view.setFont(ui::programFont());
        view.resize(800, 400);
        // Every character of this title also exists as a separate radical code point that looks
        // the same, so each one could come back from the PDF as the wrong character.
        view.setTitle(QStringLiteral("儿小水生白目行足身面"));
        auto* s = new barchart::BarSeries(Measure::Money);
        s->append(QStringLiteral("五行精油开背"), 388);
        s->append(QStringLiteral("全身推拿"), 168);
        view.setSeries(s);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        testsupport::ScriptedSeam seam;
        seam.dialogs[QStringLiteral("ChartPreview")] = [&](QDialog* d) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            emit static_cast<QPrintPreviewDialog*>(d)->paintRequested(&printer);
            return int(QDialog::Rejected);
        };
        periodquery::printChart(&view, nullptr);
        const QString text = testsupport::pdfToText(pdf);
        for (const char* part : {"儿小水生白目行足身面", "五行精油开背", "全身推拿"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(text));
        // 0x2E80 to 0x2FDF spans the two Unicode blocks of CJK radicals; none of them may turn up
        // anywhere on the page.
        for (QChar c : text)
            QVERIFY2(c.unicode() < 0x2E80 || c.unicode() > 0x2FDF, qPrintable(text));
    }

    // A chart is one page: a range without page 1 prints nothing, copies
    // that the printer does not make itself are printed one after another.
    void printRangeAndCopies_data() {
        // from 0 means that no range is set. pages is the number of pages in total: the copies if
        // page 1 is in the range, otherwise 0 however many copies are asked for.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("pages");
        QTest::newRow("all pages") << 0 << 0 << 1 << 1;
        QTest::newRow("page 1") << 1 << 1 << 1 << 1;
        QTest::newRow("pages 1 to 3") << 1 << 3 << 1 << 1;
        QTest::newRow("page 2 only") << 2 << 2 << 1 << 0;
        QTest::newRow("pages 2 to 5, two copies") << 2 << 5 << 2 << 0;
        QTest::newRow("three copies") << 0 << 0 << 3 << 3;
    }
    void printRangeAndCopies() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(int, pages);
        barchart::BarChartView view;
        view.resize(600, 300);
        view.setSeries(series(3));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (from > 0)
            printer.setFromTo(from, to);
        printer.setCopyCount(copies);
        // A precondition of the test: this printer does not repeat pages by itself, so the chart
        // code has to print the copies.
        QVERIFY(!printer.supportsMultipleCopies());
        QCOMPARE(periodquery::chartPrintCopies(printer), pages);
        periodquery::drawChartPages(view, printer);
        if (pages == 0) {
            // Starting a painter on the printer would already create the file, so with nothing to
            // print none may be started.
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        const QString text = testsupport::pdfToText(pdf);
        // The text of each page ends in a form feed, so counting them counts the pages.
        QCOMPARE(int(text.count(QLatin1Char('\f'))), pages);
        // series(3) has the labels 会员0 to 会员2, so this one appears once on each copy.
        QCOMPARE(int(text.count(QStringLiteral("会员1"))), pages);
    }

    // A loss hangs from the zero line with its mark under it.
    void negative() {
        barchart::BarChartView view;
        view.resize(600, 400);
        auto* s = new barchart::BarSeries(Measure::Money);
        s->append(QStringLiteral("精油"), -20);
        s->append(QStringLiteral("面膜"), 20.1);
        view.setSeries(s);
        const barchart::Layout L = view.layoutFor(view.rect());
        QCOMPARE(int(L.marks.size()), 2);
        const QFontMetrics fm(view.chartFont());
        const QRectF loss = L.bar(0, -20);
        const QRect mark = L.markRect(0, -20, fm.horizontalAdvance(QStringLiteral("-20.00")));
        // For a loss the top of the bar is the zero line and its bottom the value, the reverse of
        // a gain.
        QVERIFY(std::fabs(loss.top() - L.y(0)) < 1e-9);
        QVERIFY(mark.top() > loss.bottom());
        // The plot has to leave room for a line of text below -20, not just reach the value.
        QVERIFY(L.plot.contains(mark));
        // A chart squeezed to almost nothing draws without marks.
        const barchart::Layout tiny = view.layoutFor(QRect(0, 0, 60, 40));
        QVERIFY(tiny.marks.empty());
        QImage image(60, 40, QImage::Format_RGB32);
        // Declared after the image, so it is destroyed first and ends painting while the image
        // still exists.
        QPainter painter(&image);
        view.draw(painter, image.rect());
    }
};

QTEST_MAIN(TestBarChart)
#include "tst_barchart.moc"
