/*
 * Drives the other-settings window against a seeded database and compares what it shows and what
 * it stores. Three tables feed its tabs: system parameters, points and reminders. Before each case
 * init() writes known values into them, creates the window and loads it; cases then change
 * widgets, click a save button and read the row back as one joined text. Messages and dialogs go
 * through a seam object that records texts and icons and runs scripts in place of a user. Several
 * cases also compare the tables that a save must leave alone.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "catalogue_fixture.h"
#include "platform/format/numbers.h"
#include "settings/jfspsz.h"
#include "settings/qtsz.h"

namespace {

// Sends the focus-out event straight to the edit, so the handling of a left field runs at once,
// whether or not the window is active or the edit really had the focus.
void leave(QLineEdit* edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

// The window is the global qtszForm, reached through w(). The three row helpers fix the column
// order that the expected texts follow, so a column added to one of them shifts every expected
// text built on it.
class TestOtherSettings : public fixture::SettingsTest {
    Q_OBJECT

    QString rowOf(const QString& table, const QStringList& columns) {
        // In SQL, joining with NULL gives NULL, so one empty column would blank the whole text.
        // Each column is therefore wrapped in ifnull and a missing value appears as the word null.
        QStringList parts;
        for (const QString& c : columns)
            parts << QStringLiteral("ifnull([%1],'null')").arg(c);
        return db->scalar(QStringLiteral("select %1 from [%2]").arg(parts.join("||'|'||"), table));
    }
    // Counting from 0, positions 8 and 9 are the two rounding flags, which systemSave() picks out
    // with section(8, 9).
    QString systemRow() {
        return rowOf(QStringLiteral("系统参数"), {"服务编号", "服务长度", "产品编号", "产品长度", "套餐编号", "套餐长度",
                                                   "会员编号", "会员长度", "应收取整", "应收四舍五入", "套装计算库存",
                                                   "允许负库存"});
    }
    QString pointsRow() {
        return rowOf(QStringLiteral("积分设置"), {"启用积分", "服务满元", "服务积分", "产品满元", "产品积分", "充值满元",
                                                   "充值积分", "余额累计", "生日双倍积分", "日期双倍积分", "双倍日期1",
                                                   "双倍日期2"});
    }
    QString remindersRow() {
        return rowOf(QStringLiteral("提醒设置"),
                     {"会员生日提醒", "会员到期提醒", "会员回访提醒", "会员护理提醒", "会员预约提醒", "每日提醒"});
    }
    TqtszForm* w() const { return qtszForm; }

private slots:
    // Neighbouring numbers are mostly seeded differently, such as the lengths 4, 3, 5 and 6, so
    // that a field bound to the wrong column shows up.
    void init() {
        setUp(QStringLiteral(
            "update [系统参数] set [服务编号]=0,[服务长度]=4,[产品编号]=1,[产品长度]=3,[套餐编号]=1,[套餐长度]=5,"
            "[会员编号]=1,[会员长度]=6,[应收取整]=1,[应收四舍五入]=0,[套装计算库存]=1,[允许负库存]=0;"
            "update [积分设置] set [启用积分]=1,[服务满元]=100,[服务积分]=2,[产品满元]=12.5,[产品积分]=1,"
            "[充值满元]=1000,[充值积分]=10,[余额累计]=1,[生日双倍积分]=0,[日期双倍积分]=1,"
            "[双倍日期1]='2026-05-01 00:00:00',[双倍日期2]='2026-05-07 00:00:00';"
            "update [提醒设置] set [会员生日提醒]=7,[会员到期提醒]=5,[会员回访提醒]=3,[会员护理提醒]=2,"
            "[会员预约提醒]=30,[每日提醒]=1;"));
        create(qtszForm);
        w()->show();
        // Leaves the window on its last tab before loading, so that loadShowsTheRows() can tell
        // that load() itself goes back to the first.
        w()->PageControl1->setCurrentIndex(2);
        w()->load();
    }
    void cleanup() { tearDown(); }

    void loadShowsTheRows() {
        QCOMPARE(w()->PageControl1->currentIndex(), 0);
        QCOMPARE(w()->PageControl1->tabText(1), QStringLiteral("积分设置"));
        QVERIFY(!w()->CheckBox1->isChecked() && w()->CheckBox2->isChecked());
        // The four lengths joined: 4, 3, 5 and 6. The reminder days below are joined the same way,
        // 7, 5 and 30 giving 7530.
        QCOMPARE(w()->Edit1->text() + w()->Edit2->text() + w()->Edit3->text() + w()->Edit4->text(),
                 QStringLiteral("4356"));
        // Service numbering off: its length row is disabled (grey), the others not.
        QVERIFY(!w()->Edit1->isEnabled() && !w()->Label1->isEnabled() && !w()->Label2->isEnabled());
        QVERIFY(w()->Edit2->isEnabled() && w()->Label3->isEnabled() && w()->Label4->isEnabled());
        QVERIFY(w()->CheckBox5->isChecked() && !w()->CheckBox6->isChecked() && w()->CheckBox7->isChecked());
        QCOMPARE(QStringList({w()->Edit5->text(), w()->Edit6->text(), w()->Edit7->text(), w()->Edit9->text()}),
                 QStringList({"100", "2", "12.5", "1000"}));
        QCOMPARE(w()->DateEdit1->text() + "/" + w()->DateEdit2->text(), QStringLiteral("2026-05-01/2026-05-07"));
        QVERIFY(w()->DateEdit1->isEnabled() && w()->Label19->isEnabled());
        QCOMPARE(w()->Edit11->text() + w()->Edit12->text() + w()->Edit15->text(), QStringLiteral("7530"));
        QVERIFY(w()->CheckBox13->isChecked());
        QCOMPARE(w()->Label21->text(), QStringLiteral("天提醒    会员到期提前"));
        // The label's text ends with the caption of the field after it, so its buddy is Edit12 and
        // not the edit it follows.
        QCOMPARE(w()->Label21->buddy(), w()->Edit12);
    }

    void numberEditsLeftEmptyOrTooSmall_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        // A length under 3, or none, becomes 3 when the field is left, and an empty amount, points
        // or days field becomes 0. Values already in range stay as typed.
        QTest::newRow("length 2") << 0 << "Edit2" << "2" << "3";
        QTest::newRow("length empty") << 0 << "Edit2" << "" << "3";
        QTest::newRow("length 12") << 0 << "Edit2" << "12" << "12";
        QTest::newRow("amount empty") << 1 << "Edit5" << "" << "0";
        QTest::newRow("points empty") << 1 << "Edit6" << "" << "0";
        QTest::newRow("days empty") << 2 << "Edit13" << "" << "0";
        QTest::newRow("minutes kept") << 2 << "Edit15" << "45" << "45";
    }
    void numberEditsLeftEmptyOrTooSmall() {
        QFETCH(int, tab);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        // Looks the edit up by object name, which lets one body serve the fields of all three
        // tabs; a misspelt name stops at the next check instead of crashing.
        auto* e = w()->findChild<QLineEdit*>(edit);
        QVERIFY(e);
        w()->PageControl1->setCurrentIndex(tab);
        e->setText(typed);
        leave(e);
        QCOMPARE(e->text(), left);
    }

    // Each save writes its own table only and says so once.
    void systemSave() {
        // The texts are set without leaving the fields, so the correction on focus-out has not run
        // and the save has to apply the minimum itself: empty and 2 are both stored as 3.
        w()->Edit2->setText(QString());
        w()->Edit4->setText(QStringLiteral("2"));
        w()->CheckBox6->click(); // unticks 直接取整
        QVERIFY(!w()->CheckBox5->isChecked());
        w()->CheckBox8->setChecked(true);
        // Taken before the click, to be compared with the same rows after it.
        const QString points = pointsRow();
        const QString reminders = remindersRow();
        w()->BitBtn1->click();
        // The disabled service length is saved unchanged; lengths below 3 become 3.
        QCOMPARE(systemRow(), QStringLiteral("0|4|1|3|1|5|1|3|0|1|1|1"));
        QCOMPARE(seam->texts(), QStringList({"设置保存成功！"}));
        QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
        QCOMPARE(pointsRow(), points);
        QCOMPARE(remindersRow(), reminders);

        // Both rounding boxes can be saved unticked.
        w()->CheckBox6->click();
        w()->BitBtn1->click();
        // The second click on the box unticks it without ticking the other one, so the pair
        // excludes both being on but allows both being off.
        QCOMPARE(systemRow().section('|', 8, 9), QStringLiteral("0|0"));
    }

    void numberingBoxGreysItsRow() {
        w()->CheckBox1->click();
        QVERIFY(w()->Edit1->isEnabled() && w()->Label1->isEnabled() && w()->Label2->isEnabled());
        w()->CheckBox2->click();
        QVERIFY(!w()->Edit2->isEnabled() && !w()->Label3->isEnabled() && !w()->Label4->isEnabled());
    }

    // With 指定日期双倍积分 off the window shows today in both date edits and a
    // save stores today.
    void pointsSaveWithDatesOff() {
        // The stored dates are still 2026-05-01 and 2026-05-07, so today's date in the edits shows
        // that the switch decides and not the columns.
        db->exec(QStringLiteral("update [积分设置] set [日期双倍积分]=0"));
        w()->load();
        QCOMPARE(w()->DateEdit1->text() + "/" + w()->DateEdit2->text(), today() + "/" + today());
        QVERIFY(!w()->DateEdit1->isEnabled() && !w()->DateEdit2->isEnabled() && !w()->Label19->isEnabled());
        w()->Edit5->setText(QStringLiteral("88.8"));
        w()->Edit8->setText(QString());
        const QString system = systemRow();
        const QString reminders = remindersRow();
        w()->BitBtn3->click();
        const QString t = today() + QStringLiteral(" 00:00:00");
        // The emptied product points are stored as 0 in the fifth place. The 1000.0 is how SQLite
        // writes a real number as text, where the window shows 1000.
        QCOMPARE(pointsRow(), QStringLiteral("1|88.8|2|12.5|0|1000.0|10|1|0|0|%1|%1").arg(t));
        QCOMPARE(seam->texts(), QStringList({"设置保存成功！"}));
        QCOMPARE(systemRow(), system);
        QCOMPARE(remindersRow(), reminders);
    }

    void pointsSaveStopsOnATextThatIsNoNumber() {
        const QString before = pointsRow();
        w()->Edit7->setText(QStringLiteral("1.2.3"));
        // Called directly and not through the button, so that the exception reaches this check
        // without passing through Qt's signal handling.
        QVERIFY_THROWS_EXCEPTION(ConversionError, w()->savePoints());
        QCOMPARE(pointsRow(), before);
        QVERIFY(seam->shown.isEmpty());
    }

    // Points off greys the whole group, "设置" included; on again, the dates
    // follow 指定日期双倍积分.
    void pointsSwitchesTheGroup() {
        w()->CheckBox9->click();
        const QList<QWidget*> group = {w()->Label9,  w()->Edit5,      w()->Edit6,      w()->Label11,    w()->Edit10,
                                       w()->Label17, w()->CheckBox10, w()->Label18,    w()->Button1,    w()->CheckBox11,
                                       w()->CheckBox12, w()->DateEdit1, w()->Label19, w()->DateEdit2};
        for (QWidget* c : group)
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        w()->CheckBox9->click();
        for (QWidget* c : group)
            QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
        // With the date option off, switching points off and on again must bring the group back
        // without the date edits. Enabling everything in the group would fail the last check here.
        w()->CheckBox12->click();
        QVERIFY(!w()->DateEdit1->isEnabled() && !w()->Label19->isEnabled() && !w()->DateEdit2->isEnabled());
        QVERIFY(w()->Button1->isEnabled());
        w()->CheckBox9->click();
        w()->CheckBox9->click();
        QVERIFY(!w()->DateEdit1->isEnabled());
    }

    void remindersSave() {
        w()->Edit11->setText(QString());
        w()->Edit15->setText(QStringLiteral("90"));
        w()->CheckBox13->setChecked(false);
        const QString points = pointsRow();
        w()->BitBtn5->click();
        // The emptied birthday days become 0, the minutes 90 and the daily flag 0; 5, 3 and 2 are
        // the seeded values.
        QCOMPARE(remindersRow(), QStringLiteral("0|5|3|2|90|0"));
        QCOMPARE(seam->texts(), QStringList({"设置保存成功！"}));
        QCOMPARE(pointsRow(), points);
    }

    // "关闭" saves nothing; the next opening reloads from the database.
    void closeDiscardsAndOpenerReloads() {
        w()->Edit11->setText(QStringLiteral("99"));
        w()->BitBtn6->click();
        QVERIFY(!w()->isVisible());
        QCOMPARE(remindersRow().section('|', 0, 0), QStringLiteral("7"));

        bool shown = false;
        expectDenied(QStringLiteral("qtszForm"), QStringLiteral("qtsz"), QStringLiteral("对不起，您无权进行其它设置操作！"), shown);
        fixture::loginAs(kSuperOperator);
        // The same window object is reused and still held 99 when it was closed, so finding 7 in
        // it means that the opener loaded the row again.
        seam->dialogs["qtszForm"] = fixture::script([&] {
            shown = true;
            QCOMPARE(w()->Edit11->text(), QStringLiteral("7"));
            QCOMPARE(w()->PageControl1->currentIndex(), 0);
        });
        fixture::runCommand(QStringLiteral("qtsz"));
        QVERIFY(shown);
    }

    void setHintAndItemPoints() {
        w()->SpeedButton1->click();
        QCOMPARE(seam->texts(),
                 QStringList({"套装参与计算库存，就表示套装看作一个商品，只扣减套装的库存，不扣减组合产品的库存；\n"
                              "套装不计算库存，表示是临时组合的，将扣减组合产品的库存，不扣减套装的库存。"}));
        QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);

        // init() creates only the settings window, so the item-points form is set up here, ahead
        // of the click that opens it.
        fixture::Global<TjfspszForm> items(jfspszForm);
        bool opened = false;
        seam->dialogs["jfspszForm"] = fixture::script([&] { opened = true; });
        w()->Button1->click();
        QVERIFY(opened);
    }
};

QTEST_MAIN(TestOtherSettings)
#include "tst_qtsz.moc"
