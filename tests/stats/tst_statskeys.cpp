#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "platform/grid/datagrid.h"
#include "stats/jblscx.h"
#include "stats/jblscxreport.h"
#include "stats/zhtj.h"
#include "stats_fixture.h"

// A statistics window worked by the keyboard alone: every step below is a key
// event sent to the window, as a user without a mouse would press it.
class TestStatsKeys : public fixture::SettingsTest {
    Q_OBJECT

    static void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(window->windowHandle(), key, mods);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }

    // Tab until the focus is on what the test looks for (at most one round).
    static void tabTo(QWidget* window, const std::function<bool(QWidget*)>& wanted) {
        for (int i = 0; i < 60 && !(focused() && wanted(focused())); ++i)
            press(window, Qt::Key_Tab);
        QVERIFY2(focused() && wanted(focused()), "Tab never got there");
    }

    // Runs the steps in the window while it is shown, active and modal.
    void whileShown(const QString& window, const std::function<void(QDialog*)>& steps) {
        seam->dialogs[window] = [steps](QDialog* d) {
            d->activateWindow();
            if (QTest::qWaitForWindowActive(d))
                steps(d);
            else
                QTest::qFail("the window never became active", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        };
    }

private slots:
    void init() {
        setUp(statsfixture::seed());
        create(jblscxForm);
        create(jblscxreportForm);
        create(zhtjForm);
    }
    void cleanup() {
        stockfixture::closePreviews();
        tearDown();
    }

    // The shift history opens on today's shifts, the focus on the strip's
    // highlighted 今天; the arrows go five labels left to 本月 and Enter
    // chooses it: the grid shows the shifts of the month, the one of
    // yesterday too.
    void periodChosenByKeysAlone() {
        const stockfixture::FixedToday today;
        QStringList before, after;
        DatePreset chosen = DatePreset::Today;
        DatePresetStrip* strip = jblscxForm->Panel1->strip;
        whileShown(QStringLiteral("jblscxForm"), [&](QDialog* w) {
            before = statsfixture::col(jblscxForm->list(), "开始时间");
            QCOMPARE(focused(), strip->presetButton(DatePreset::Today));
            // Once round the window by Tab comes back onto it there.
            press(w, Qt::Key_Tab);
            tabTo(w, [strip](QWidget* f) { return f->parentWidget() == strip->picture(); });
            QCOMPARE(focused(), strip->presetButton(DatePreset::Today));
            for (int i = 0; i < 5; ++i)
                press(w, Qt::Key_Left);
            QCOMPARE(focused(), strip->presetButton(DatePreset::ThisMonth));
            QCOMPARE(jblscxForm->list()->recordCount(), before.size()); // moving chose nothing
            press(w, Qt::Key_Return);
            chosen = strip->current();
            QTRY_VERIFY(!jblscxForm->list()->reading()); // the period is read in steps
            after.clear();
            const QAbstractItemModel* rows = jblscxForm->DBGrid1->model();
            for (int r = 0; r < rows->rowCount(); ++r)
                after << rows->index(r, 1).data().toString();
        });
        TjblscxForm::openFromMain();
        QCOMPARE(before, QStringList({"2024-01-15 08:00:00", "2024-01-15 16:00:00", "2024-01-15 20:00:00"}));
        QCOMPARE(chosen, DatePreset::ThisMonth);
        QCOMPARE(after, QStringList({"2024-01-14 23:00:00", "2024-01-15 08:00:00", "2024-01-15 16:00:00",
                                     "2024-01-15 20:00:00"}));
        QCOMPARE(jblscxForm->qsrq + "/" + jblscxForm->jsrq, QStringLiteral("2024-01-01/2024-01-15"));
    }

    // In the comprehensive statistics Enter on the focused 统计 computes the
    // typed period (today), and 本月 by keys computes the month: yesterday's
    // refund of 200 lowers the cash payments.
    void enterOnTheButtonComputes() {
        const stockfixture::FixedToday today;
        QString onEnter, month;
        whileShown(QStringLiteral("zhtjForm"), [&](QDialog* w) {
            tabTo(w, [](QWidget* f) { return f == zhtjForm->SpeedButton1; });
            QLabel* cash = zhtjForm->figures.value(QStringLiteral("Label24"));
            press(w, Qt::Key_Return);
            // The sums come in steps, the earlier figures shown meanwhile.
            (void)QTest::qWaitFor([&] { return cash->text() == QStringLiteral("1330.00元"); }, 5000);
            onEnter = cash->text();
            tabTo(w, [](QWidget* f) { return f->parentWidget() == zhtjForm->Panel1->strip->picture(); });
            for (int i = 0; i < 5; ++i)
                press(w, Qt::Key_Left);
            press(w, Qt::Key_Space);
            (void)QTest::qWaitFor([&] { return cash->text() == QStringLiteral("1130.00元"); }, 5000);
            month = cash->text();
        });
        TzhtjForm::openFromMain();
        QCOMPARE(onEnter, QStringLiteral("1330.00元"));
        QCOMPARE(month, QStringLiteral("1130.00元"));
        QCOMPARE(zhtjForm->Label22->text(), QStringLiteral("2024-01-01 至 2024-01-15"));
    }
};

QTEST_MAIN(TestStatsKeys)
#include "tst_statskeys.moc"
