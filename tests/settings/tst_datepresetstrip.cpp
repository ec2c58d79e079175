/*
 * Clicks, keys and accessibility calls drive two date preset strips while the tests watch the
 * stored date pair, the edits and the queries that follow. Each widget test builds a QueryWindow,
 * whose two strips write through pointers into the same two strings, and whose handler copies the
 * stored parameters at the moment a strip asks for a query. Today comes from a replaceable clock
 * that init() points at m_today, so a test picks its date by assigning that member before it
 * clicks. Clicks aimed at a preset take their X from dateperiod::spanOf(), while presetAtX()
 * checks the label edges as plain numbers.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QDateEdit>
#include <QLabel>
#include <QtTest>

#include "shared/datepresetstrip.h"
#include "testsupport.h"

// The optional serves as a test data column, so addColumn, the row stream and QFETCH need it known
// to the meta-type system.
Q_DECLARE_METATYPE(std::optional<DatePreset>)

namespace {

// A query window's share of the strips: its stored pair, two strips over it
// and the queries they ask for.
struct QueryWindow {
    QWidget window;
    // The first and last day of the stored range, as yyyy-MM-dd text. Both strips hold pointers to
    // these two members, which is how a choice on one strip becomes the range of the other.
    QString ksrq;
    QString jsrq;
    DatePresetStrip* strip1;
    DatePresetStrip* strip2;
    QList<QVariantMap> queries; // the stored range each query ran with

    // The query handler captures this and the strips point at members, so a QueryWindow must stay
    // where it was built and not be copied or moved.
    QueryWindow() {
        strip1 = new DatePresetStrip(&ksrq, &jsrq, {}, &window);
        strip2 = new DatePresetStrip(&ksrq, &jsrq, {"Image2", "DateEdit3", "DateEdit4", "Label2"}, &window);
        // storedParams() is read while the signal is being emitted, so the recorded range is right
        // only if the strip updates the pair before it asks for the query.
        for (DatePresetStrip* s : {strip1, strip2})
            QObject::connect(s, &DatePresetStrip::queryRequested, &window,
                             [this, s] { queries << s->storedParams(); });
        window.show();
    }
};

QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")); }

// Integer middle of the preset's X span: bounds of 36 and 59 would give 95 / 2 = 47. Clicking
// there keeps the tests clear of the edges, which presetAtX() covers.
int centreOf(DatePreset p) {
    const auto [left, right] = dateperiod::spanOf(p);
    return (left + right) / 2;
}

// True only when all three widgets are shown, so a negated check says that at least one is hidden,
// not that all are. isHidden() reads each widget's own flag and does not depend on the window
// being exposed.
bool editsShown(const DatePresetStrip* s) {
    return !s->startEdit()->isHidden() && !s->toLabel()->isHidden() && !s->endEdit()->isHidden();
}

// Takes the displayed text rather than the date, so comparisons also pin the yyyy-MM-dd display
// format. It works on hidden edits too.
QString editTexts(const DatePresetStrip* s) { return s->startEdit()->text() + "/" + s->endEdit()->text(); }

// What the bus tells of the strip's presets: each label's text, "*" after the checked ones.
QString presetsOnTheBus(const DatePresetStrip* s) {
    QStringList out;
    // Walks the enum by number, so the presets must be contiguous from 0 with Custom last, and the
    // result follows enum order.
    for (int i = 0; i <= int(DatePreset::Custom); ++i) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s->presetButton(DatePreset(i)));
        // A missing interface yields a text that matches no expected list, so the comparison fails
        // with a readable value instead of a null dereference.
        if (!a)
            return QStringLiteral("no interface");
        out << a->text(QAccessible::Name) + (a->state().checked ? QStringLiteral("*") : QString());
    }
    return out.join(u' ');
}

} // namespace

class TestDatePresetStrip : public QObject {
    Q_OBJECT

    QDate m_today;

private slots:
    // Runs before each test function and each data row. The lambda reads m_today when the clock is
    // asked, not when it is installed, so presetRanges() can still change the day afterwards.
    void init() {
        m_today = day("2026-03-10");
        dateperiod::setClock([this] { return m_today; });
    }
    // Drops the lambda, which holds this, so that the clock does not keep a pointer to the test
    // object.
    void cleanup() { dateperiod::setClock(nullptr); }

    // Every X of the label table and the gaps around it.
    void presetAtX_data() {
        // The rows stand on both sides of each edge, and both ends of a label belong to it: 36 and
        // 59 are All, while 35 and 60 are gaps.
        QTest::addColumn<int>("x");
        QTest::addColumn<std::optional<DatePreset>>("preset");
        const std::optional<DatePreset> none;
        // The X goes into the row name, so a failure reads as x=59 rather than as a bare row
        // index.
        const auto row = [](int x, std::optional<DatePreset> p) { QTest::addRow("x=%d", x) << x << p; };
        row(0, none);
        row(35, none);
        row(36, DatePreset::All);
        row(59, DatePreset::All);
        row(60, none);
        row(75, none);
        row(76, DatePreset::LastMonth);
        row(99, DatePreset::LastMonth);
        row(100, none);
        row(110, none);
        row(111, DatePreset::ThisMonth);
        row(139, DatePreset::ThisMonth);
        row(140, none);
        row(145, none);
        row(146, DatePreset::Days30);
        row(179, DatePreset::Days30);
        row(180, none);
        row(185, none);
        row(186, DatePreset::Days7);
        row(209, DatePreset::Days7);
        row(210, none);
        row(220, none);
        row(221, DatePreset::DayBeforeYesterday);
        row(249, DatePreset::DayBeforeYesterday);
        row(250, none);
        row(260, none);
        row(261, DatePreset::Yesterday);
        row(289, DatePreset::Yesterday);
        row(290, none);
        row(300, none);
        row(301, DatePreset::Today);
        row(329, DatePreset::Today);
        row(330, none);
        row(335, none);
        row(336, DatePreset::Custom);
        row(409, DatePreset::Custom);
        // The last label is tested far past its text as well: 409 and 5000 both give Custom,
        // unlike the other labels, which end in a gap.
        row(5000, DatePreset::Custom);
    }
    void presetAtX() {
        QFETCH(int, x);
        QFETCH(std::optional<DatePreset>, preset);
        QCOMPARE(dateperiod::presetAt(x), preset);
    }

    // A click on a preset at a fixed today: the stored pair, the edits and
    // the statement's time parameters.
    void presetRanges_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<DatePreset>("preset");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        const auto row = [](const char* name, const char* today, DatePreset p, const char* first, const char* last) {
            QTest::newRow(name) << day(today) << p << QString::fromLatin1(first) << QString::fromLatin1(last);
        };
        // The only preset whose first day does not depend on today: it starts at 2010-01-01 and
        // ends today.
        row("all", "2026-03-10", DatePreset::All, "2010-01-01", "2026-03-10");
        // Going back a month from January has to change the year as well, giving December 2025.
        row("last month in January", "2026-01-15", DatePreset::LastMonth, "2025-12-01", "2025-12-31");
        row("last month February", "2026-03-10", DatePreset::LastMonth, "2026-02-01", "2026-02-28");
        row("last month leap February", "2024-03-10", DatePreset::LastMonth, "2024-02-01", "2024-02-29");
        row("last month two-digit month", "2026-05-20", DatePreset::LastMonth, "2026-04-01", "2026-04-30");
        // November has no 31st, so the end must come from the length of the earlier month and not
        // from today's day number.
        row("last month on the 31st", "2026-12-31", DatePreset::LastMonth, "2026-11-01", "2026-11-30");
        row("this month", "2026-03-10", DatePreset::ThisMonth, "2026-03-01", "2026-03-10");
        row("this month on the 1st", "2026-03-01", DatePreset::ThisMonth, "2026-03-01", "2026-03-01");
        // The first day is today minus 30: ten days back from 10 March is 28 February, and twenty
        // more is 8 February. With both ends counted the range covers 31 days.
        row("30 days", "2026-03-10", DatePreset::Days30, "2026-02-08", "2026-03-10");
        row("30 days over leap day", "2024-03-30", DatePreset::Days30, "2024-02-29", "2024-03-30");
        // Likewise today minus 7, so 3 to 10 March covers eight calendar days.
        row("7 days", "2026-03-10", DatePreset::Days7, "2026-03-03", "2026-03-10");
        row("7 days over the year", "2026-01-03", DatePreset::Days7, "2025-12-27", "2026-01-03");
        // A one-day preset has the same first and last day; two days before 1 January is 30
        // December of the earlier year.
        row("day before yesterday over the year", "2026-01-01", DatePreset::DayBeforeYesterday, "2025-12-30",
            "2025-12-30");
        row("yesterday over the year", "2026-01-01", DatePreset::Yesterday, "2025-12-31", "2025-12-31");
        row("yesterday on 1 March of a leap year", "2024-03-01", DatePreset::Yesterday, "2024-02-29", "2024-02-29");
        row("today", "2026-03-10", DatePreset::Today, "2026-03-10", "2026-03-10");
    }
    void presetRanges() {
        QFETCH(QDate, today);
        QFETCH(DatePreset, preset);
        QFETCH(QString, first);
        QFETCH(QString, last);
        // Has to precede the window and the click, since the strip works out its range from the
        // clock.
        m_today = today;
        QueryWindow w;
        w.strip1->clickAt(centreOf(preset));
        QCOMPARE(w.ksrq + "/" + w.jsrq, first + "/" + last);
        QCOMPARE(w.strip1->current(), preset);
        QCOMPARE(editTexts(w.strip1), first + "/" + last);
        QVERIFY(!editsShown(w.strip1));
        // One click gives exactly one query. The check also guards the index below, because a
        // failed QCOMPARE leaves the function.
        QCOMPARE(w.queries.size(), 1);
        // The times stretch the range over whole days, from midnight of the first day to the last
        // second of the last, so a one-day preset still covers its day.
        QCOMPARE(w.queries[0], QVariantMap({{"time1", first + " 00:00:00"}, {"time2", last + " 23:59:59"}}));
    }

    // The opener's state, then 指定时间, typing, 查询 and clicks between labels.
    void freeRangeAndGaps() {
        QueryWindow w;
        // Moves the strip away from Today first, so that the reset below has something to change.
        w.strip1->clickAt(centreOf(DatePreset::Yesterday));
        w.strip1->resetToToday();
        QCOMPARE(w.ksrq + "/" + w.jsrq, QStringLiteral("2026-03-10/2026-03-10"));
        QCOMPARE(w.strip1->current(), DatePreset::Today);
        QCOMPARE(editTexts(w.strip1), QStringLiteral("2026-03-10/2026-03-10"));
        QVERIFY(!editsShown(w.strip1));
        QVERIFY(w.queries.size() == 1); // the opener runs its query itself

        w.strip1->clickAt(centreOf(DatePreset::Days7));
        // Removes the queries of the Yesterday and Days7 clicks, so the count below belongs to the
        // four gaps alone.
        w.queries.clear();
        // A gap re-runs the stored range and changes nothing visible.
        for (int x : {35, 60, 100, 330}) {
            w.strip1->clickAt(x);
            QCOMPARE(w.strip1->current(), DatePreset::Days7);
            QVERIFY(!editsShown(w.strip1));
        }
        QCOMPARE(w.queries.size(), 4);
        QCOMPARE(w.queries.last()["time1"].toString(), QStringLiteral("2026-03-03 00:00:00"));

        // 指定时间 shows the edits with the stored range and queries nothing.
        w.queries.clear();
        // 336 is the first X that belongs to Custom; 335 is still a gap.
        w.strip1->clickAt(336);
        QCOMPARE(w.strip1->current(), DatePreset::Custom);
        QVERIFY(editsShown(w.strip1));
        QCOMPARE(editTexts(w.strip1), QStringLiteral("2026-03-03/2026-03-10"));
        QVERIFY(w.queries.isEmpty());

        // 查询 reads the typed dates and stores nothing.
        w.strip1->startEdit()->setDate(day("2025-06-01"));
        w.strip1->endEdit()->setDate(day("2025-06-30"));
        QCOMPARE(w.strip1->typedParams(),
                 QVariantMap({{"time1", "2025-06-01 00:00:00"}, {"time2", "2025-06-30 23:59:59"}}));
        QCOMPARE(w.ksrq + "/" + w.jsrq, QStringLiteral("2026-03-03/2026-03-10"));

        // A gap in the free-range state writes the stored range back and queries it.
        w.strip1->clickAt(250);
        // The typed June dates are gone from the edits: only the stored pair survives a click in a
        // gap.
        QCOMPARE(editTexts(w.strip1), QStringLiteral("2026-03-03/2026-03-10"));
        QVERIFY(editsShown(w.strip1));
        QCOMPARE(w.strip1->current(), DatePreset::Custom);
        QCOMPARE(w.queries.size(), 1);
        QCOMPARE(w.queries[0]["time1"].toString(), QStringLiteral("2026-03-03 00:00:00"));
    }

    // All strips of a window share the stored range; each keeps its own picture.
    void stripsShareTheStoredRange() {
        QueryWindow w;
        w.strip1->resetToToday();
        w.strip2->resetToToday();
        // Writes February into the shared pair. The second strip gets no signal to redraw from:
        // its highlight stays on Today while its parameters already read the new range.
        w.strip1->clickAt(centreOf(DatePreset::LastMonth));
        QCOMPARE(w.strip2->current(), DatePreset::Today);
        QCOMPARE(w.strip2->storedParams()["time1"].toString(), QStringLiteral("2026-02-01 00:00:00"));
        // Choosing Custom here loads the second strip's edits from the pair the first strip wrote,
        // and opens no edits on the first.
        w.strip2->clickAt(400);
        QCOMPARE(editTexts(w.strip2), QStringLiteral("2026-02-01/2026-02-28"));
        QVERIFY(!editsShown(w.strip1));
        QCOMPARE(w.strip2->startEdit()->objectName(), QStringLiteral("DateEdit3"));
        QCOMPARE(w.strip2->toLabel()->text(), QStringLiteral("至"));
        QCOMPARE(w.strip2->toLabel()->buddy(), w.strip2->endEdit());
    }

    // Each preset is a button on the bus that reads its label; the checked one
    // is the highlighted label, however it was chosen.
    void presetsOnTheBusFollowTheHighlight() {
        QueryWindow w;
        w.strip1->resetToToday();
        QCOMPARE(presetsOnTheBus(w.strip1), QStringLiteral("所有 上月 本月 30天 7天 前天 昨天 今天* 指定时间"));
        w.strip1->clickAt(centreOf(DatePreset::LastMonth));
        QCOMPARE(presetsOnTheBus(w.strip1), QStringLiteral("所有 上月* 本月 30天 7天 前天 昨天 今天 指定时间"));
        w.strip1->clickAt(380);
        QCOMPARE(presetsOnTheBus(w.strip1), QStringLiteral("所有 上月 本月 30天 7天 前天 昨天 今天 指定时间*"));
        w.strip1->clickAt(330); // a gap keeps the mark
        QCOMPARE(presetsOnTheBus(w.strip1), QStringLiteral("所有 上月 本月 30天 7天 前天 昨天 今天 指定时间*"));
        // The second strip was neither reset nor clicked in this test, so its mark shows that a
        // new strip starts on Today.
        QCOMPARE(presetsOnTheBus(w.strip2), QStringLiteral("所有 上月 本月 30天 7天 前天 昨天 今天* 指定时间"));

        // A screen reader's toggle chooses the preset, once.
        w.queries.clear();
        testsupport::toggleThroughBus(w.strip1->presetButton(DatePreset::Days7));
        // Retries until the query arrives, so the toggle may take effect through the event loop
        // rather than at once.
        QTRY_COMPARE(w.queries.size(), 1);
        QCOMPARE(w.ksrq, QStringLiteral("2026-03-03"));
        QCOMPARE(presetsOnTheBus(w.strip1), QStringLiteral("所有 上月 本月 30天 7天* 前天 昨天 今天 指定时间"));
        // Leaves time for a late second query, which the count below would catch.
        QTest::qWait(150);
        QCOMPARE(w.queries.size(), 1);
    }

    // The labels are one stop of Tab, entered on the highlighted one; the
    // arrows move between them without choosing; Space or Enter chooses the
    // focused one and runs its query once. The mouse still picks by X,
    // through the buttons.
    void keysChooseAPreset() {
        QueryWindow w;
        // The strips need their real sizes and separate places inside the window, since the mouse
        // click near the end is aimed by window coordinates.
        w.strip1->adjustSize();
        w.strip2->adjustSize();
        w.strip2->move(0, 60);
        w.window.resize(800, 120);
        w.strip1->resetToToday();
        w.strip2->resetToToday();
        w.strip2->clickAt(centreOf(DatePreset::Days7));
        w.queries.clear();
        // Key events reach a focus widget only in an active window, so the rest of the test
        // depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // Keys are sent to the native window and not to a widget, so Qt itself routes each one to
        // whatever holds the focus, Tab included.
        QWindow* keys = w.window.windowHandle();
        auto focused = [] { return QApplication::focusWidget(); };
        // Focus starts on a label that is not the highlighted one. When Tab later comes round to
        // this strip it lands on Today, which shows that entry follows the highlight and not the
        // last focus.
        w.strip1->presetButton(DatePreset::All)->setFocus();
        QTest::keyClick(keys, Qt::Key_Tab);
        QCOMPARE(focused(), w.strip2->presetButton(DatePreset::Days7)); // the hidden edits are passed by
        QTest::keyClick(keys, Qt::Key_Tab);
        QCOMPARE(focused(), w.strip1->presetButton(DatePreset::Today));
        QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), w.strip2->presetButton(DatePreset::Days7));
        QTest::keyClick(keys, Qt::Key_Tab);
        QStringList walked;
        // Nine steps over the eight labels from Today leftwards: the text is noted before each
        // key, so 所有 appears twice, showing that Left stops at the first label instead of
        // wrapping.
        for (int i = 0; i < 9; ++i) {
            walked << qobject_cast<QAbstractButton*>(focused())->text();
            QTest::keyClick(keys, Qt::Key_Left);
        }
        QCOMPARE(walked.join(u' '), QStringLiteral("今天 昨天 前天 7天 30天 本月 上月 所有 所有"));
        QVERIFY(w.queries.isEmpty());
        QCOMPARE(w.strip1->current(), DatePreset::Today);

        // Five steps right from 所有 pass 上月, 本月, 30天 and 7天 and land on 前天.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(keys, Qt::Key_Right);
        QCOMPARE(focused(), w.strip1->presetButton(DatePreset::DayBeforeYesterday));
        QTest::keyClick(keys, Qt::Key_Space);
        QCOMPARE(w.queries.size(), 1);
        QCOMPARE(w.ksrq + "/" + w.jsrq, QStringLiteral("2026-03-08/2026-03-08"));
        QCOMPARE(presetsOnTheBus(w.strip1), QStringLiteral("所有 上月 本月 30天 7天 前天* 昨天 今天 指定时间"));
        QTest::keyClick(keys, Qt::Key_Right);
        QTest::keyClick(keys, Qt::Key_Return);
        QCOMPARE(w.queries.size(), 2);
        QCOMPARE(w.ksrq, QStringLiteral("2026-03-09"));
        QCOMPARE(w.strip1->current(), DatePreset::Yesterday);

        // 指定时间 by keys shows the edits, and Tab goes on into them.
        QTest::keyClick(keys, Qt::Key_Right);
        // The second step right from 昨天 passes 今天 and reaches 指定时间, still without a query.
        QTest::keyClick(keys, Qt::Key_Right);
        QTest::keyClick(keys, Qt::Key_Space);
        QCOMPARE(w.queries.size(), 2);
        QVERIFY(editsShown(w.strip1));
        QTest::keyClick(keys, Qt::Key_Tab);
        QCOMPARE(focused(), w.strip1->startEdit());

        // The button's geometry is in its parent's coordinates, so its centre is mapped from the
        // picture to the window before the click. The right button is used, and it chooses the
        // preset as well.
        const QPoint at = w.strip1->presetButton(DatePreset::ThisMonth)->geometry().center();
        QTest::mouseClick(keys, Qt::RightButton, {}, w.strip1->picture()->mapTo(&w.window, at));
        QCOMPARE(w.queries.size(), 3);
        QCOMPARE(w.strip1->current(), DatePreset::ThisMonth);
    }

    // The mouse reaches the rule through the picture, and the chosen label is
    // drawn inside its own X range.
    void pictureTakesTheMouseAndHighlightsInRange() {
        QueryWindow w;
        QWidget* picture = w.strip1->picture();
        QCOMPARE(picture->objectName(), QStringLiteral("Image1"));
        QCOMPARE(picture->size(), QSize(DatePresetStrip::kWidth, DatePresetStrip::kHeight));
        QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(centreOf(DatePreset::Yesterday), 19));
        QCOMPARE(w.ksrq, QStringLiteral("2026-03-09"));
        QCOMPARE(w.queries.size(), 1);

        // The first label and the last two are sampled, so both ends of the picture are covered.
        for (DatePreset p : {DatePreset::All, DatePreset::Today, DatePreset::Custom}) {
            w.strip1->clickAt(centreOf(p));
            const QImage img = picture->grab().toImage();
            // Starts as an empty extent: if no pixel matches, right stays -1 and the first check
            // below reports it.
            int left = img.width();
            int right = -1;
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, img.height() / 2 - 6) == QColor(220, 30, 30)) {
                    // Only pixels of exactly the highlight colour on one row, six above the
                    // middle, widen the extent; blended glyph edges do not count.
                    left = std::min(left, x);
                    right = x;
                }
            const auto [from, to] = dateperiod::spanOf(p);
            QVERIFY2(right >= 0, "no highlight drawn");
            // Allows three pixels on either side of the span, and prints the measured extent on
            // failure.
            QVERIFY2(left >= from - 3 && right <= to + 3, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        }
    }
};

QTEST_MAIN(TestDatePresetStrip)
#include "tst_datepresetstrip.moc"
