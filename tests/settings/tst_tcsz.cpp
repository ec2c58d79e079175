/*
 * Tests the package settings screens by clicking real forms against a small fixture database. A
 * test first picks a row in the package list, then registers a script that runs when a dialog
 * opens, then clicks the button that opens it. The script drives the editor, which may in turn
 * open the item-line dialog, and the test finally compares the stored rows and the refreshed list.
 * Forms, the data module's data sets and the seam holding dialog scripts, canned answers and shown
 * messages are shared, so a script must be registered before the click that needs it.
 */
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/report/vasppreview.h"
#include "catalogue_fixture.h"
#include "platform/db/dberror.h"
#include "settings/tcsz.h"
#include "settings/tcxftjxm.h"
#include "settings/tcxx.h"
#include "settings/tcxxreport.h"

namespace {

// Doubled quotes are SQL escaping, so the stored name is O'Neil推拿; it is there to break any
// statement or filter that pastes names unescaped. T02 is the one disabled package, and it shares
// item 002 with T01, which shows whether a change to T01 spills over.
const char* const kFixture =
    "insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[底价],[服务时间(分钟)],[禁用],[是否回访],"
    "[几天后回访],[是否护理],[几天护理一次],[备注],[启用积分],[积分]) values"
    " ('001','足底按摩','足疗',88,60,60,0,0,0,0,0,'',0,0),"
    " ('002','全身推拿','推拿',128,100,90,0,0,0,0,0,'',0,0),"
    " ('003','O''Neil推拿','推拿',98,80,45,0,0,0,0,0,'',0,0);"
    "insert into [套餐信息] ([套餐编号],[套餐名称],[售价],[有效期(天)],[禁用],[所包含的服务项目],[备注]) values"
    " ('T01','足疗套餐',500,90,0,'足底按摩,全身推拿,O''Neil推拿','常用'),"
    " ('T02','停用套餐',300,30,1,'全身推拿',''),"
    " ('T03','O''Neil套餐',200,60,0,'O''Neil推拿,旧项目','');"
    // T01: three lines worth 400 + 201 + 98; T03 holds an item deleted since (077).
    "insert into [套餐明细] ([套餐编号],[项目编号],[原价],[服务次数],[优惠价],[合计],[周期],[备注]) values"
    " ('T01','002',128,2,100.5,201,0,''),"
    " ('T01','001',88,5,80,400,7,'每周'),"
    " ('T01','003',98,1,98,98,0,''),"
    " ('T02','002',128,3,100,300,0,''),"
    " ('T03','003',98,2,90,180,0,''),"
    " ('T03','077',40,1,30,30,0,'');";

// setText() moves no focus, so code that reacts to leaving a field has to be triggered by hand.
// sendEvent() delivers at once and takes no ownership, which is why the event can live on the
// stack.
void leave(QLineEdit* edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

} // namespace

// Only the private slots run as tests; the functions above them are helpers. A failing QVERIFY or
// QCOMPARE merely returns from the function or lambda it stands in, so a failed check in a helper
// or dialog script does not stop the test that called it.
class TestPackages : public fixture::SettingsTest {
    Q_OBJECT

    db::DataSet* list() const { return qmsvkrDMForm->ADODS_tcxx; }
    // The editor's working copy of the lines, not the stored table. It is open only while the
    // editor is in use: modifyShowsThreeLinesAndTheirTotal expects it closed afterwards.
    db::DataSet* lines() const { return qmsvkrDMForm->ADODS_tmptcmx; }
    QStringList shownCodes() const { return fixture::column(list(), QStringLiteral("套餐编号")); }
    QStringList lineCodes() const { return fixture::column(lines(), QStringLiteral("项目编号")); }
    // Both arguments are pasted into the SQL text, so pass plain codes and column names without
    // quotes or brackets. deletePackage relies on an empty result when the package no longer
    // exists.
    QString package(const QString& code, const QString& column) {
        return db->scalar(QStringLiteral("select [%1] from [套餐信息] where [套餐编号]='%2'").arg(column, code));
    }
    // The stored lines of a package, "code count price total cycle remark" in code order.
    QStringList storedLines(const QString& code) {
        // Reads the table itself, so it shows what was really saved whatever the editor displays.
        // Sorting by item code makes the result independent of the order in which lines were
        // added.
        QStringList out;
        db::DataSet& q = qmsvkrDMForm->openChange(
            QStringLiteral("select * from [套餐明细] where [套餐编号]=:tcbh order by [项目编号]"),
            {{QStringLiteral("tcbh"), code}});
        // An empty remark still gets its separator, so expected strings end in a blank, as in "002
        // 1 128 128 0 ".
        for (q.first(); !q.eof(); q.next())
            out << QStringList{q.asString("项目编号"), q.asString("服务次数"), q.asString("优惠价"), q.asString("合计"),
                               q.asString("周期"), q.asString("备注")}
                       .join(QLatin1Char(' '));
        return out;
    }
    void selectPackage(const QString& code) { QVERIFY(list()->locate(QStringLiteral("套餐编号"), code)); }
    // Replaces any earlier editor script. Bodies may capture the test's locals by reference
    // because the dialog runs inside the click that opens it, before the test goes on.
    void onEditor(std::function<void()> body) { seam->dialogs["tcxxForm"] = fixture::script(std::move(body)); }
    // A line through the item-line dialog: the code typed, the one item found
    // picked, the count entered; an amount >= 0 overwrites the computed one.
    void addLine(const QString& code, const QString& count, double amount = -1) {
        // Needs the editor to be open, since the item-line dialog is reached through its BitBtn3
        // below. Each call overwrites the script of the previous one.
        seam->dialogs["tcxftjxmForm"] = fixture::script([=] {
            TtcxftjxmForm* d = tcxftjxmForm;
            QTest::keyClicks(d->Edit1, code);
            // Guards the pick that follows: if the typed code left several items, or none, BitBtn3
            // could take the wrong one.
            QCOMPARE(qmsvkrDMForm->ADODS_fwxmxz->recordCount(), 1);
            d->BitBtn3->click();
            d->Edit2->setText(count);
            leave(d->Edit2);
            // Set after the count field is left, so that the typed amount is the one that stays.
            // For item 003 with count 3 the computed 3 x 98 = 294 gives way to 280.
            if (amount >= 0)
                d->CurrencyEdit2->setValue(amount);
            d->BitBtn1->click();
        });
        tcxxForm->BitBtn3->click();
    }
    // There is no where clause, so every row of the parameter table is changed. Call it before the
    // editor opens, as the proposed code depends on it.
    void setNumbering(bool on, int length) {
        db->exec(QStringLiteral("update [系统参数] set [套餐编号]=%1,[套餐长度]=%2").arg(on ? 1 : 0).arg(length));
    }

private slots:
    // The forms open one another through global pointers, so all four must exist before a test
    // clicks anything. prepare() comes last and fills the list, which lets tests select a package
    // straight away without going through the menu command.
    void init() {
        setUp(QString::fromUtf8(kFixture));
        create(tcszForm);
        create(tcxxForm);
        create(tcxftjxmForm);
        create(tcxxreportForm);
        tcszForm->prepare();
    }
    void cleanup() { tearDown(); }

    void openerChecksTheRight() {
        bool shown = false;
        expectDenied(QStringLiteral("tcszForm"), QStringLiteral("tcsz"), QStringLiteral("对不起，您无权进行套餐设置操作！"), shown);

        fixture::loginAs(QStringLiteral("超级用户"));
        // Leftovers from an earlier visit: the script below expects opening the form to clear both
        // the name and the box, so the list starts with the enabled packages only.
        tcszForm->Edit1->setText(QStringLiteral("旧的"));
        tcszForm->CheckBox1->setChecked(true);
        seam->dialogs["tcszForm"] = fixture::script([&] {
            shown = true;
            QCOMPARE(tcszForm->windowTitle(), QStringLiteral("套餐设置"));
            QVERIFY(tcszForm->Edit1->text().isEmpty() && !tcszForm->CheckBox1->isChecked());
            QCOMPARE(shownCodes(), QStringList({"T01", "T03"}));
            QCOMPARE(fixture::shownColumns(tcszForm->DBGrid1),
                     QStringList({"套餐编号:70", "套餐名称:90", "售价:70", "有效期(天):80", "禁用:50",
                                  "所包含的服务项目:200", "备注:250"}));
            QCOMPARE(tcszForm->DBGrid1->variant(), GridVariant::CheckBoxes);
            tcszForm->exitButton->click();
        });
        fixture::runCommand(QStringLiteral("tcsz"));
        QVERIFY(shown);
        // Closing the form must release the list and drop its filter, since the data set belongs
        // to the shared data module and outlives the visit.
        QVERIFY(!list()->isOpen() && list()->filter().isEmpty());
    }

    void filterRow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("showDisabled");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("name") << "足疗" << false << QStringList{"T01"};
        // The quote would end a text literal early if the condition were built without escaping
        // it.
        QTest::newRow("quote in the name") << "O'N" << false << QStringList{"T03"};
        QTest::newRow("disabled hidden") << "停用" << false << QStringList{};
        QTest::newRow("disabled shown") << "停用" << true << QStringList{"T02"};
        // A name of blanks counts as no condition, so with the box checked all three packages
        // appear.
        QTest::newRow("no condition") << "  " << true << QStringList{"T01", "T02", "T03"};
    }
    void filterRow() {
        QFETCH(QString, name);
        QFETCH(bool, showDisabled);
        QFETCH(QStringList, codes);
        tcszForm->Edit1->setText(name);
        tcszForm->CheckBox1->setChecked(showDisabled);
        tcszForm->Button1->click();
        QCOMPARE(shownCodes(), codes);
    }

    // The box switches the disabled rows and drops the name condition.
    void showDisabledDropsTheName() {
        tcszForm->Edit1->setText(QStringLiteral("足疗"));
        tcszForm->Button1->click();
        QCOMPARE(shownCodes(), QStringList({"T01"}));
        // click() is used because it emits clicked() like a user's click; setChecked() would not.
        tcszForm->CheckBox1->click();
        QCOMPARE(shownCodes(), QStringList({"T01", "T02", "T03"}));
        // Getting T03 back as well as T01 proves that the name condition is gone for good and not
        // merely suspended while disabled rows are shown.
        tcszForm->CheckBox1->click();
        QCOMPARE(shownCodes(), QStringList({"T01", "T03"}));
    }

    // Disabling only sets the flag: the row stays in the table but falls out of the list, whose
    // filter hides disabled packages.
    void disableLeavesTheList() {
        selectPackage(QStringLiteral("T01"));
        tcszForm->N5->trigger();
        QCOMPARE(package("T01", "禁用"), QStringLiteral("1"));
        QCOMPARE(shownCodes(), QStringList({"T03"}));
    }

    // A package of three lines: the editor shows its lines and their totals.
    void modifyShowsThreeLinesAndTheirTotal() {
        selectPackage(QStringLiteral("T01"));
        bool shown = false;
        onEditor([&] {
            shown = true;
            TtcxxForm* e = tcxxForm;
            QCOMPARE(e->windowTitle(), QStringLiteral("修改套餐"));
            // tjbz tells the two uses of the editor apart: false when modifying, true when adding.
            // The code is locked here because it is the key that ties the lines to the package.
            QVERIFY(!e->tjbz);
            QVERIFY(!e->Edit1->isEnabled() && !e->CheckBox1->isVisible());
            QCOMPARE(QStringList({e->Edit1->text(), e->Edit2->text(), e->Edit3->text(), e->Edit4->text()}),
                     QStringList({"T01", "足疗套餐", "90", "常用"}));
            QCOMPARE(e->CurrencyEdit1->value(), 500.0);
            QCOMPARE(e->xmsl, 3);
            QCOMPARE(e->zjz, 699.0);
            QCOMPARE(e->Panel1->text(), QStringLiteral("  由 3 项服务组成套餐，总价值 699 元"));
            // The fixture stores 002 before 001, so this order shows that the editor sorts the
            // lines by code. The names checked next are not in the line table; they are looked up
            // from the service items.
            QCOMPARE(lineCodes(), QStringList({"001", "002", "003"}));
            QCOMPARE(fixture::column(lines(), QStringLiteral("项目名称")),
                     QStringList({"足底按摩", "全身推拿", "O'Neil推拿"}));
            QCOMPARE(lines()->recNo(), 0);
            QCOMPARE(fixture::shownColumns(e->DBGrid1),
                     QStringList({"项目编号:60", "项目名称:80", "原价:50", "服务次数:60", "优惠价:50", "合计:50",
                                  "周期:40", "备注:150"}));
            e->BitBtn2->click();
        });
        tcszForm->ToolButton2->click();
        // Without this flag the test would pass even if the editor never opened, because its
        // checks live in the script.
        QVERIFY(shown);
        QVERIFY(!lines()->isOpen());
    }

    // A line whose service item was deleted is shown, counted and kept.
    void lineOfDeletedItemIsKept() {
        selectPackage(QStringLiteral("T03"));
        onEditor([&] {
            QCOMPARE(lineCodes(), QStringList({"003", "077"}));
            // Code 077 has no service item, so its name falls back to a fixed text. Dropping such
            // lines would lose 30 of the 180 + 30 = 210 total and delete the line on the next
            // save.
            QCOMPARE(fixture::column(lines(), QStringLiteral("项目名称")),
                     QStringList({"O'Neil推拿", TtcxxForm::kDeletedItemName}));
            QCOMPARE(tcxxForm->Panel1->text(), QStringLiteral("  由 2 项服务组成套餐，总价值 210 元"));
            tcxxForm->BitBtn1->click();
            QCOMPARE(tcxxForm->result(), int(QDialog::Accepted));
        });
        // The index is empty, so the editor must open on the list's current row and not on the row
        // passed with the signal.
        emit tcszForm->DBGrid1->doubleClicked(QModelIndex());
        QCOMPARE(storedLines(QStringLiteral("T03")), QStringList({"003 2 90 180 0 ", "077 1 30 30 0 "}));
    }

    // Modifying replaces every line of the package and keeps its code.
    void modifyReplacesTheLines() {
        selectPackage(QStringLiteral("T01"));
        onEditor([&] {
            TtcxxForm* e = tcxxForm;
            QVERIFY(lines()->locate(QStringLiteral("项目编号"), QStringLiteral("002")));
            // One canned answer covers only the first click, which must leave all three lines. The
            // second click finds no answer left and goes through as confirmed.
            seam->answers = {false};
            e->BitBtn5->click();
            QCOMPARE(lineCodes().size(), 3);
            QCOMPARE(seam->lastText(), QStringLiteral("是否要从套餐中删除该服务项目？"));
            e->BitBtn5->click();
            QCOMPARE(lineCodes(), QStringList({"001", "003"}));
            QCOMPARE(e->Panel1->text(), QStringLiteral("  由 2 项服务组成套餐，总价值 498 元"));
            // Removing 002 takes 699 to 498. Added again it costs the item's current unit price of
            // 128, not the 100.5 agreed before, which gives 626.
            addLine(QStringLiteral("002"), QStringLiteral("1"));
            QCOMPARE(e->Panel1->text(), QStringLiteral("  由 3 项服务组成套餐，总价值 626 元"));
            e->Edit2->setText(QStringLiteral(" 新足疗套餐 "));
            // An empty validity is accepted and stored as 0, while the blanks around the name
            // above are trimmed.
            e->Edit3->clear();
            e->CurrencyEdit1->setValue(520);
            e->BitBtn1->click();
            QCOMPARE(e->result(), int(QDialog::Accepted));
        });
        tcszForm->ToolButton2->click();
        QCOMPARE(storedLines(QStringLiteral("T01")), QStringList({"001 5 80 400 7 每周", "002 1 128 128 0 ", "003 1 98 98 0 "}));
        // The item names follow the order of the lines in the editor: 002 was removed and added
        // again, so 全身推拿 moves to the end. storedLines() sorts by code and cannot show this.
        QCOMPARE(QStringList({package("T01", "套餐名称"), package("T01", "售价"), package("T01", "有效期(天)"),
                              package("T01", "所包含的服务项目"), package("T01", "备注"), package("T01", "禁用")}),
                 QStringList({"新足疗套餐", "520", "0", "足底按摩,O'Neil推拿,全身推拿", "常用", "0"}));
        // T02 also has a line for item 002; it must survive the replacement of T01's lines.
        QCOMPARE(storedLines(QStringLiteral("T02")).size(), 1);
        QCOMPARE(db->count(QStringLiteral("套餐信息")), 3);
        // The list was opened again under its filter.
        QCOMPARE(shownCodes(), QStringList({"T01", "T03"}));
    }

    // A new package of three lines, each added through the item-line dialog.
    void addPackageWithThreeLines() {
        setNumbering(true, 3);
        onEditor([&] {
            TtcxxForm* e = tcxxForm;
            QCOMPARE(e->windowTitle(), QStringLiteral("添加套餐"));
            QVERIFY(e->tjbz && e->Edit1->isEnabled() && e->CheckBox1->isVisible() && e->CheckBox1->isChecked());
            // The package added last has a letter in its code: no proposal.
            QVERIFY(e->Edit1->text().isEmpty());
            QCOMPARE(e->Edit3->text(), QStringLiteral("0"));
            QCOMPARE(e->Panel1->text(), QStringLiteral("  由 0 项服务组成套餐，总价值 0 元"));
            QVERIFY(lineCodes().isEmpty());
            // Only the first five stops and the run from CheckBox1 onwards are fixed; whatever
            // lies between may change.
            QStringList order = fixture::tabOrder(e->Edit1);
            QCOMPARE(order.mid(0, 5), QStringList({"Edit1", "Edit2", "CurrencyEdit1", "Edit3", "Edit4"}));
            QCOMPARE(order.mid(order.indexOf(QStringLiteral("CheckBox1"))),
                     QStringList({"CheckBox1", "BitBtn1", "BitBtn2"}));

            e->Edit1->setText(QStringLiteral(" P10 "));
            e->Edit2->setText(QStringLiteral("三项套餐"));
            e->CurrencyEdit1->setValue(450);
            e->Edit3->setText(QStringLiteral("180"));
            e->Edit4->setText(QStringLiteral(" 新 "));
            addLine(QStringLiteral("002"), QStringLiteral("2"));
            addLine(QStringLiteral("001"), QStringLiteral("1"));
            addLine(QStringLiteral("003"), QStringLiteral("3"), 280);
            QCOMPARE(e->xmsl, 3);
            // 2 x 128 + 1 x 88 + 280 = 624, with the overwritten amount counted in place of 294.
            QCOMPARE(e->Panel1->text(), QStringLiteral("  由 3 项服务组成套餐，总价值 624 元"));
            // With the box unchecked, saving closes the editor. Left checked, as in
            // continueAdding, it stays open for the next package.
            e->CheckBox1->setChecked(false);
            e->BitBtn1->click();
            QCOMPARE(e->result(), int(QDialog::Accepted));
        });
        tcszForm->ToolButton1->click();
        QVERIFY(seam->shown.isEmpty());
        QCOMPARE(QStringList({package("P10", "套餐名称"), package("P10", "售价"), package("P10", "有效期(天)"),
                              package("P10", "禁用"), package("P10", "所包含的服务项目"), package("P10", "备注")}),
                 QStringList({"三项套餐", "450", "180", "0", "全身推拿,足底按摩,O'Neil推拿", "新"}));
        QCOMPARE(storedLines(QStringLiteral("P10")), QStringList({"001 1 88 88 0 ", "002 2 128 256 0 ", "003 3 98 280 0 "}));
        QCOMPARE(shownCodes(), QStringList({"P10", "T01", "T03"}));
    }

    void continueAdding_data() {
        QTest::addColumn<bool>("numbering");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("lastCode");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("next");
        // Counting keeps the width of the last code, so 0098 leads to 0099 and then 0100 although
        // the set length is 3. The length is a minimum: with 4, code 7 leads to 0008. A code with
        // a letter, or numbering switched off, gives no proposal.
        QTest::newRow("counted on") << true << 3 << "0098" << "0099" << "0099" << "0100";
        QTest::newRow("saved code with a letter") << true << 3 << "0098" << "0099" << "A12" << "";
        QTest::newRow("numbering off") << false << 3 << "0098" << "" << "0012" << "";
        QTest::newRow("minimum length") << true << 4 << "7" << "0008" << "0008" << "0009";
    }
    void continueAdding() {
        QFETCH(bool, numbering);
        QFETCH(int, length);
        QFETCH(QString, lastCode);
        QFETCH(QString, opening);
        QFETCH(QString, saved);
        QFETCH(QString, next);
        setNumbering(numbering, length);
        // Inserted after the fixture rows, so this is the package added last, from which the first
        // proposal is counted.
        db->exec(QStringLiteral("insert into [套餐信息] ([套餐编号],[套餐名称],[售价],[有效期(天)],[禁用]) "
                                "values ('%1','末',0,0,0)").arg(lastCode));
        tcszForm->prepare();
        onEditor([&] {
            TtcxxForm* e = tcxxForm;
            QCOMPARE(e->Edit1->text(), opening);
            // Replaces the proposal, so the next code is counted from what was really saved: A12
            // after a proposed 0099 yields an empty field.
            e->Edit1->setText(saved);
            e->Edit2->setText(QStringLiteral("连续"));
            e->Edit4->setText(QStringLiteral("备注"));
            e->CurrencyEdit1->setValue(99);
            e->Edit3->setText(QStringLiteral("30"));
            addLine(QStringLiteral("001"), QStringLiteral("2"));
            e->BitBtn1->click();
            QVERIFY(fixture::stillOpen(e));
            QCOMPARE(e->Edit1->text(), next);
            // Everything typed for the saved package must be reset, or it would slip into the next
            // one.
            QVERIFY(e->Edit2->text().isEmpty() && e->Edit4->text().isEmpty());
            QCOMPARE(e->Edit3->text(), QStringLiteral("0"));
            QCOMPARE(e->CurrencyEdit1->value(), 0.0);
            QCOMPARE(e->xmsl, 0);
            QCOMPARE(e->zjz, 0.0);
            QVERIFY(lines()->isOpen() && lineCodes().isEmpty());
            QCOMPARE(e->Panel1->text(), QStringLiteral("  由 0 项服务组成套餐，总价值 0 元"));
            // The list behind already holds the package.
            QVERIFY(shownCodes().contains(saved));
            // Cancelling drops only the new empty entry; the package already saved remains, as the
            // checks after the click confirm.
            e->BitBtn2->click();
        });
        tcszForm->ToolButton1->click();
        QCOMPARE(storedLines(saved), QStringList({"001 2 88 176 0 "}));
        QCOMPARE(package(saved, "有效期(天)"), QStringLiteral("30"));
    }

    void saveRefusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        // The icon travels as an int so that the data column needs no metatype for the enum.
        const int error = int(ui::Icon::Error);
        QTest::newRow("no code") << "  " << "套餐" << true << "套餐编号不能为空！" << error << "Edit1";
        QTest::newRow("no name") << "P20" << " " << true << "套餐名称不能为空！" << error << "Edit2";
        // An empty focus name means that the focus is not checked for this row.
        QTest::newRow("no line") << "P20" << "套餐" << false << "请选择套餐项目！" << int(ui::Icon::Warning) << "";
        // The code is trimmed and compared without regard to case, so " t01 " collides with T01.
        QTest::newRow("code exists") << " t01 " << "套餐" << true << "重复的套餐编号！" << error << "Edit1";
    }
    void saveRefusals() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, withLine);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, focus);
        onEditor([&] {
            TtcxxForm* e = tcxxForm;
            e->Edit1->setText(code);
            e->Edit2->setText(name);
            if (withLine)
                addLine(QStringLiteral("001"), QStringLiteral("1"));
            e->BitBtn1->click();
            QVERIFY(fixture::stillOpen(e));
            // Exactly one message is expected, so checking has to stop at the first problem found.
            QCOMPARE(seam->texts(), QStringList({message}));
            QCOMPARE(int(seam->shown[0].icon), icon);
            if (!focus.isEmpty())
                QCOMPARE(e->focusWidget()->objectName(), focus);
            e->BitBtn2->click();
        });
        tcszForm->ToolButton1->click();
        // The counts equal the fixture's 3 packages and 3 + 1 + 2 lines, so a refused save wrote
        // nothing, and the clash with T01 did not overwrite its name.
        QCOMPARE(db->count(QStringLiteral("套餐信息")), 3);
        QCOMPARE(db->count(QStringLiteral("套餐明细")), 6);
        QCOMPARE(package("T01", "套餐名称"), QStringLiteral("足疗套餐"));
    }

    // A save that fails part-way leaves the package as it was.
    void failedSaveWritesNothing() {
        // The trigger makes the database reject the update of the package row, which forces a
        // failure in the middle of a save.
        db->exec(QStringLiteral("create trigger stop_update before update on [套餐信息] "
                                "begin select raise(abort, 'stopped'); end"));
        selectPackage(QStringLiteral("T01"));
        bool thrown = false;
        onEditor([&] {
            // Removing one line first makes the editor differ from the table; a partly kept save
            // would then show as two lines instead of three.
            lines()->first();
            tcxxForm->BitBtn5->click();
            // save() is called directly because Qt does not support exceptions passing through a
            // signal and slot connection, as a button click would require.
            QVERIFY_THROWS_EXCEPTION(db::Error, tcxxForm->save());
            thrown = true;
            QVERIFY(list()->isOpen());
            tcxxForm->BitBtn2->click();
        });
        tcszForm->ToolButton2->click();
        QVERIFY(thrown);
        QCOMPARE(storedLines(QStringLiteral("T01")).size(), 3);
        QCOMPARE(package("T01", "所包含的服务项目"), QStringLiteral("足底按摩,全身推拿,O'Neil推拿"));
    }

    void deletePackage_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("failing");
        QTest::newRow("confirmed") << true << false;
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("delete fails") << true << true;
    }
    void deletePackage() {
        QFETCH(bool, confirmed);
        QFETCH(bool, failing);
        if (failing)
            db->exec(QStringLiteral("create trigger stop_delete before delete on [套餐信息] "
                                    "begin select raise(abort, 'stopped'); end"));
        selectPackage(QStringLiteral("T01"));
        seam->answers = {confirmed};
        if (failing)
            QVERIFY_THROWS_EXCEPTION(db::Error, tcszForm->deleteClicked());
        else
            tcszForm->ToolButton3->click();
        QCOMPARE(seam->texts(), QStringList({"是否要删除该套餐？"}));
        // Package and lines must go together or not at all: when the delete is cancelled or
        // rejected by the trigger, all three lines of T01 have to remain.
        const bool gone = confirmed && !failing;
        QCOMPARE(package("T01", "套餐编号").isEmpty(), gone);
        QCOMPARE(storedLines(QStringLiteral("T01")).size(), gone ? 0 : 3);
        QCOMPARE(storedLines(QStringLiteral("T03")).size(), 2);
        if (gone)
            QCOMPARE(shownCodes(), QStringList({"T03"}));
    }

    // Nothing happens on an empty list.
    void commandsNeedARow() {
        tcszForm->Edit1->setText(QStringLiteral("无此套餐"));
        tcszForm->Button1->click();
        bool opened = false;
        onEditor([&] { opened = true; });
        tcszForm->ToolButton2->click();
        tcszForm->ToolButton3->click();
        tcszForm->N5->trigger();
        QVERIFY(!opened);
        // Not even the delete question may appear, as there is no row it could refer to.
        QVERIFY(seam->shown.isEmpty());
    }

    void printShowsTheFilteredRows() {
        // Shows the disabled package too, so the report must count 3 rows; printing only the
        // enabled ones would give 2.
        tcszForm->CheckBox1->click();
        tcszForm->printButton->click();
        TVaspPreview* preview = nullptr;
        // The form hands out no pointer to its preview, so it is looked up among the open
        // top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TVaspPreview*>(w))
                preview = p;
        QVERIFY(preview);
        QCOMPARE(preview->report().titleText(), QStringLiteral("套餐信息"));
        QCOMPARE(preview->report().label(QStringLiteral("QRLabel8"))->text(), QStringLiteral("记录数：3"));
        QStringList captions;
        for (const report::Column& c : preview->report().columnList())
            captions << c.caption;
        // The report leaves out the 禁用 column that the grid shows.
        QCOMPARE(captions, QStringList({"套餐编号", "套餐名称", "售价", "有效期(天)", "所包含的服务项目", "备        注"}));
        const report::ReportData rows = preview->report().currentData();
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.displayText(0, rows.columnIndex(QStringLiteral("备注"))), QStringLiteral("常用"));
        // Deleted by hand so that the window does not outlive the test. Nothing may use its report
        // after this point.
        delete preview;
    }
};

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// here, after the class, for the slots to be found and linked.
QTEST_MAIN(TestPackages)
#include "tst_tcsz.moc"
