/*
 * Drives the deposit windows against a seeded database and checks how goods are left, listed,
 * taken out, deleted and printed. Each test gets its own bench and forms from init(). The forms
 * work through datasets on the shared qmsvkrDMForm, which the tests read to see what a grid shows.
 * Modal dialogs are answered by handlers in bench->seam.dialogs, keyed by form name, so a handler
 * must be installed before the button that opens its dialog is clicked. Results are then checked
 * in the lists, the tables, the recorded messages and the print previews.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "care/qcjcsp.h"
#include "care/spjc.h"
#include "care/spjcreport.h"
#include "care/spqcreport.h"
#include "care/tjjc.h"
#include "care/tjjcreport.h"
#include "care/tjjcs.h"
#include "carebench_fixture.h"
#include "platform/db/dberror.h"

using carebench::column;
using carebench::Global;

namespace {

// The date part of a deposit number: a fixture day of 2024-05-06 gives "20240506", so that day's
// first number is JC202405060001.
QString todayStamp() { return carebench::fixtureDay().toString(QStringLiteral("yyyyMMdd")); }

// Products (one disabled), members (one disabled), and deposits held
// before: expired yesterday, expiring today, without expiry, all taken out,
// one of yesterday's numbers.
QString seed() {
    const QString y = carebench::daysFromToday(-1);
    const QString t = carebench::today();
    return QStringLiteral(
               "insert into [产品信息] ([产品编号],[产品名称],[单位],[禁用]) values"
               " ('P01','精油','瓶',0),('P02','面膜','盒',0),('P03','旧货','个',1);"
               "insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[禁用]) values"
               " ('M01','张三','1301',0),('M02','李四','1302',1),('M03','O''Neil','1303',0);"
               "insert into [商品寄存] ([编号],[寄存单号],[卡号],[客人姓名],[联系电话],[商品名称],[数量],[剩余数量],[单位],"
               "[寄存时间],[有效期],[操作员],[备注]) values"
               " (1,'JC%2','M01','张三','1301','精油',2,2,'瓶','%1 09:00:00','%1','超级用户',''),"
               " (2,'JC%2','M01','张三','1301','面膜',1,1,'盒','%1 09:00:00','%3','超级用户',''),"
               " (3,'JC%4','M03','O''Neil','1303','精油',1,1,'瓶','%1 09:00:00','无','超级用户',''),"
               " (4,'JC%4','M03','O''Neil','1303','面膜',1,0,'盒','%1 09:00:00','无','超级用户','');"
               "insert into [商品取出] ([取出时间],[寄存单号],[卡号],[客人姓名],[商品名称],[取出数量],[剩余数量],[原编号]) values"
               " ('%1 10:00:00','JC%4','M03','O''Neil','面膜',1,0,4);")
        .arg(y, carebench::fixtureDay().addDays(-1).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0007"), t,
             carebench::fixtureDay().addDays(-1).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0008"));
}

// What addGood() types for one line. The quantity is text because it goes into a line edit
// unchanged, which lets a test pass an empty, zero or oversized value.
struct Good {
    QString product;
    QString quantity;
    QString expiry; // empty: no expiry
};

} // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row. Row ids
// such as 5 to 8 in the checks rely on this: they count on from the four seeded deposits.
class TestDeposits : public QObject {
    Q_OBJECT

    std::unique_ptr<carebench::Bench> bench;
    // Each Global is built on the global form pointer that the forms and tests use, so tests go
    // through tjjcForm, spjcForm and the rest, and these members only hold the lifetime.
    std::unique_ptr<Global<TtjjcsForm>> goodDialog;
    std::unique_ptr<Global<TtjjcForm>> entry;
    std::unique_ptr<Global<TqcjcspForm>> takeOutDialog;
    std::unique_ptr<Global<TtjjcreportForm>> note;
    std::unique_ptr<Global<TspjcreportForm>> depositReport;
    std::unique_ptr<Global<TspqcreportForm>> takeOutReport;
    std::unique_ptr<Global<TspjcForm>> window;

    // These datasets belong to the data module and not to a window, so they can be read before,
    // during and after a dialog.
    db::DataSet* deposits() const { return qmsvkrDMForm->ADODS_spjc; }
    db::DataSet* takeOuts() const { return qmsvkrDMForm->ADODS_spqc; }
    db::DataSet* goods() const { return qmsvkrDMForm->ADODS_tmpjcsp; }
    QStringList listed() const { return column(deposits(), QStringLiteral("编号")); }

    // Adds a good to the deposit being entered through its dialog; true when the dialog stayed open.
    bool addGood(const Good& g) {
        // QVERIFY returns without a value on failure, which does not compile in a function
        // returning bool, hence the lambda. A failed locate marks the test as failed but leaves
        // only the lambda.
        [&] { QVERIFY(qmsvkrDMForm->ADODS_jcsp->locate(QStringLiteral("产品名称"), g.product)); }();
        bool stayedOpen = false;
        // The handler refers to locals of this call, so every call installs its own before opening
        // the dialog.
        bench->seam.dialogs["tjjcsForm"] = [&](QDialog* d) {
            tjjcsForm->Edit1->setText(g.quantity);
            if (!g.expiry.isEmpty()) {
                tjjcsForm->CheckBox1->setChecked(true);
                tjjcsForm->DateEdit1->setDate(QDate::fromString(g.expiry, QStringLiteral("yyyy-MM-dd")));
            }
            tjjcsForm->BitBtn1->click();
            // Closing a QDialog hides it and sets its result to 0 or 1. Still visible with -1
            // therefore means the click was refused.
            stayedOpen = d->isVisible() && d->result() == -1;
            // Returned after successful clicks too. Tests still find the added goods and saved
            // rows, so the work is done by the button and does not depend on this result.
            return int(QDialog::Rejected);
        };
        tjjcForm->addGood();
        return stayedOpen;
    }

    // Picks a member in the pop-up by what is typed in the card edit.
    void pickMember(const QString& typed, const QString& card) {
        // The text need not be a card number: the tests find members by part of a phone number
        // ("130") or of a name ("O'N"). The search may return several rows, so the wanted card is
        // located before BitBtn4 takes the current one.
        tjjcForm->Edit1->setText(typed);
        tjjcForm->SpeedButton1->click();
        QVERIFY(!tjjcForm->Panel1->isHidden());
        QVERIFY(qmsvkrDMForm->ADODS_jchy->locate(QStringLiteral("会员卡号"), card));
        tjjcForm->BitBtn4->click();
        QVERIFY(tjjcForm->Panel1->isHidden());
    }

    // Runs the deposit entry from "寄存" with the body; true when it stayed open.
    bool enterDeposit(std::function<void()> body) {
        // The body runs while the window's button click is still in progress, with the entry open.
        // The state is read after the body, so the result tells how its last action ended. A
        // failed check inside the body leaves only the body.
        bool stayedOpen = false;
        bench->seam.dialogs["tjjcForm"] = [&](QDialog* d) {
            body();
            stayedOpen = d->isVisible() && d->result() == -1;
            return int(QDialog::Rejected);
        };
        spjcForm->SpeedButton1->click();
        return stayedOpen;
    }

    // Takes the quantity out of the deposit line; true when the dialog stayed open.
    bool takeOut(const QString& id, const QString& quantity, const QString& remark = QString()) {
        // The window acts on the current row of the list, so the line must be listed: an expired
        // or emptied one needs showAll() first. False is also returned when the dialog never
        // opened, so a test that expects a refusal there has to check the messages as well.
        [&] { QVERIFY(deposits()->locate(QStringLiteral("编号"), id)); }();
        bool stayedOpen = false;
        bench->seam.dialogs["qcjcspForm"] = [&](QDialog* d) {
            qcjcspForm->Edit1->setText(quantity);
            qcjcspForm->Edit2->setText(remark);
            qcjcspForm->BitBtn1->click();
            stayedOpen = d->isVisible() && d->result() == -1;
            return int(QDialog::Rejected);
        };
        spjcForm->SpeedButton2->click();
        return stayedOpen;
    }

    // Leaves the name edit alone, so a name typed earlier still narrows the result.
    void showAll() {
        spjcForm->CheckBox1->setChecked(true);
        spjcForm->BitBtn1->click();
    }

private slots:
    // The bench comes first because the forms need its database, and prepare() last because it
    // fills both lists from the seeded rows. Tests read the lists right after this without a
    // search.
    void init() {
        bench = std::make_unique<carebench::Bench>(seed());
        goodDialog = std::make_unique<Global<TtjjcsForm>>(tjjcsForm);
        entry = std::make_unique<Global<TtjjcForm>>(tjjcForm);
        takeOutDialog = std::make_unique<Global<TqcjcspForm>>(qcjcspForm);
        note = std::make_unique<Global<TtjjcreportForm>>(tjjcreportForm);
        depositReport = std::make_unique<Global<TspjcreportForm>>(spjcreportForm);
        takeOutReport = std::make_unique<Global<TspqcreportForm>>(spqcreportForm);
        window = std::make_unique<Global<TspjcForm>>(spjcForm);
        spjcForm->prepare();
    }
    // Reverse order of init(), so the bench outlives every form. The resets matter: an assignment
    // in the next init() would build the new Global before destroying the old one, and two would
    // then share one global pointer.
    void cleanup() {
        window.reset();
        takeOutReport.reset();
        depositReport.reset();
        note.reset();
        takeOutDialog.reset();
        entry.reset();
        goodDialog.reset();
        bench.reset();
    }

    // By default only what is held and not expired: expiring today and
    // without expiry stay; expired yesterday and taken out go.
    void defaultList() {
        QCOMPARE(listed(), (QStringList{"2", "3"}));
        QCOMPARE(column(takeOuts(), QStringLiteral("原编号")), QStringList{"4"});
        // Each entry is a column title and its width, in the order shown, so moving or resizing a
        // column fails here.
        QCOMPARE(carebench::shownColumns(spjcForm->DBGrid1),
                 (QStringList{"寄存单号:90", "卡号:70", "客人姓名:70", "联系电话:90", "商品名称:90", "数量:50", "剩余数量:70",
                              "单位:50", "寄存时间:100", "有效期:70", "操作员:70", "备注:200"}));
        QCOMPARE(carebench::shownColumns(spjcForm->DBGrid2),
                 (QStringList{"取出时间:100", "寄存单号:90", "卡号:70", "客人姓名:70", "联系电话:90", "商品名称:90",
                              "取出数量:70", "剩余数量:70", "单位:50", "寄存时间:100", "操作员:70", "备注:200"}));
        showAll();
        QCOMPARE(listed(), (QStringList{"1", "2", "3", "4"}));
    }

    // Column names and types must match the QFETCH lines in search().
    void search_data() {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("deposits");
        QTest::addColumn<QStringList>("takeOuts");
        QTest::newRow("default") << false << "" << QStringList{"2", "3"} << QStringList{"4"};
        QTest::newRow("default, a name") << false << "张" << QStringList{"2"} << QStringList{};
        QTest::newRow("all, a name with a quote") << true << "O'N" << QStringList{"3", "4"} << QStringList{"4"};
        QTest::newRow("all, nobody") << true << "nobody" << QStringList{} << QStringList{};
    }
    void search() {
        QFETCH(bool, all);
        QFETCH(QString, name);
        QFETCH(QStringList, deposits);
        QFETCH(QStringList, takeOuts);
        spjcForm->CheckBox1->setChecked(all);
        spjcForm->Edit1->setText(name);
        spjcForm->BitBtn1->click();
        QCOMPARE(listed(), deposits);
        // The fetched variables hide the methods of the same name, so this-> is needed here, and
        // the line above goes through listed().
        QCOMPARE(column(this->takeOuts(), QStringLiteral("原编号")), takeOuts);
    }

    // Three lines under one new number of today (yesterday's numbers do not
    // count), each its own row with the head's texts; the note prints the
    // lines with their count and total.
    void depositUnderOneNumber() {
        // Counting starts again at 0001 although yesterday's numbers reached 0008.
        const QString first = QStringLiteral("JC") + todayStamp() + QStringLiteral("0001");
        QString shownNumber;
        QVERIFY(!enterDeposit([&] {
            shownNumber = tjjcForm->Label2->text();
            QCOMPARE(carebench::shownColumns(tjjcForm->DBGrid1),
                     (QStringList{"产品编号:80", "产品名称:110", "单位:68"}));
            // P03 is disabled and is not offered.
            QCOMPARE(column(qmsvkrDMForm->ADODS_jcsp, QStringLiteral("产品编号")), (QStringList{"P01", "P02"}));
            // The filter works as the text changes, without a button. It is cleared again because
            // addGood() has to find 精油 in this same list.
            tjjcForm->Edit4->setText(QStringLiteral("面"));
            QCOMPARE(column(qmsvkrDMForm->ADODS_jcsp, QStringLiteral("产品编号")), QStringList{"P02"});
            tjjcForm->Edit4->clear();
            // "130" matches the phone numbers of M01 and M03 as well as the disabled M02.
            pickMember(QStringLiteral("130"), QStringLiteral("M01"));
            QCOMPARE(tjjcForm->Edit2->text(), QStringLiteral("张三"));
            QVERIFY(!tjjcForm->Edit1->isEnabled() && !tjjcForm->Edit2->isEnabled() && !tjjcForm->SpeedButton1->isEnabled());
            QVERIFY(!addGood({QStringLiteral("精油"), QStringLiteral("2"), QString()}));
            QVERIFY(!addGood({QStringLiteral("面膜"), QStringLiteral("1"), carebench::daysFromToday(30)}));
            // The same product a second time becomes a line of its own and is not added to the
            // first: rows 5 and 7 below hold 2 and 3.
            QVERIFY(!addGood({QStringLiteral("精油"), QStringLiteral("3"), QString()}));
            QCOMPARE(carebench::shownColumns(tjjcForm->DBGrid2),
                     (QStringList{"产品名称:88", "单位:45", "寄存数量:60", "有效期:64"}));
            // The spaces around the remark are trimmed before saving, as the rows below show.
            tjjcForm->Edit5->setText(QStringLiteral(" 放前台 "));
            tjjcForm->BitBtn2->click();
        }));
        QCOMPARE(shownNumber, first);
        // Ids above 4 are the new rows. Each starts with the remaining quantity equal to the
        // quantity, and a good without expiry is stored as 无.
        QCOMPARE(bench->rows(QStringLiteral("select [寄存单号],[卡号],[客人姓名],[联系电话],[商品名称],[数量],[剩余数量],[单位],"
                                            "[有效期],[操作员],[备注] from [商品寄存] where [编号]>4 order by [编号]")),
                 (QStringList{first + "|M01|张三|1301|精油|2|2|瓶|无|超级用户|放前台",
                              first + "|M01|张三|1301|面膜|1|1|盒|" + carebench::daysFromToday(30) + "|超级用户|放前台",
                              first + "|M01|张三|1301|精油|3|3|瓶|无|超级用户|放前台"}));
        // Only %1 is replaced by arg(). The second percent sign stays as the SQL wildcard, so the
        // value must be today's date, a space and a time.
        QCOMPARE(bench->scalar(QStringLiteral("select count(*) from [商品寄存] where [编号]>4 and [寄存时间] like '%1 %'")
                                   .arg(carebench::today())),
                 QStringLiteral("3"));
        // The list shows them at once.
        QCOMPARE(listed(), (QStringList{"2", "3", "5", "6", "7"}));
        // Taking the previews also empties the store, so the check after the second deposit sees
        // only that one.
        const QList<report::Report> printed = carebench::takePreviews();
        QCOMPARE(printed.size(), 1);
        const QString text = carebench::pdfText(printed.first());
        for (const QString& expected : {QStringLiteral("寄存商品单"), QStringLiteral("单号：") + first,
                                        QStringLiteral("卡号：M01"), QStringLiteral("客人：张三"), QStringLiteral("时间："),
                                        QStringLiteral("寄存商品"), QStringLiteral("记录数：3"), QStringLiteral("----"),
                                        QStringLiteral("------")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // 2 + 1 + 3 = 6. The dashes on both sides tie the 6 to the total row, since a lone digit
        // could match elsewhere in the note.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("----\\s+6\\s+------"))));

        // The next one of the day, printed or not (the box keeps the choice).
        QVERIFY(!enterDeposit([&] {
            // Three rows carry 0001, yet the next number is 0002: numbers are counted, not rows.
            QCOMPARE(tjjcForm->Label2->text(), QStringLiteral("JC") + todayStamp() + QStringLiteral("0002"));
            QCOMPARE(goods()->recordCount(), 0);
            tjjcForm->CheckBox1->setChecked(false);
            // Card and name may be typed freely; no member has to be picked.
            tjjcForm->Edit1->setText(QStringLiteral("任意卡"));
            tjjcForm->Edit2->setText(QStringLiteral("路人"));
            addGood({QStringLiteral("面膜"), QStringLiteral("4"), QString()});
            tjjcForm->BitBtn2->click();
        }));
        QCOMPARE(bench->rows(QStringLiteral("select [寄存单号],[卡号],[客人姓名] from [商品寄存] where [编号]=8")),
                 QStringList{QStringLiteral("JC") + todayStamp() + QStringLiteral("0002|任意卡|路人")});
        QVERIFY(carebench::takePreviews().isEmpty());
        QVERIFY(!tjjcForm->CheckBox1->isChecked());
        // Closed behind it.
        QVERIFY(!goods()->isOpen());
        QVERIFY(!qmsvkrDMForm->ADODS_jcsp->isOpen());
    }

    // The walk-in customer leaves his own name and phone open.
    void walkInCustomer() {
        QVERIFY(!enterDeposit([&] {
            // An empty search lists everyone offered, including card 00000, which seed() does not
            // insert. Picking it locks the card but not the name and phone, unlike a normal
            // member.
            pickMember(QString(), QStringLiteral("00000"));
            QCOMPARE(tjjcForm->Edit1->text(), QStringLiteral("00000"));
            QVERIFY(!tjjcForm->Edit1->isEnabled());
            QVERIFY(tjjcForm->Edit2->isEnabled() && tjjcForm->Edit3->isEnabled());
            tjjcForm->Edit2->setText(QStringLiteral("王女士"));
            tjjcForm->Edit3->setText(QStringLiteral("139"));
            tjjcForm->CheckBox1->setChecked(false);
            addGood({QStringLiteral("精油"), QStringLiteral("1"), QString()});
            tjjcForm->BitBtn2->click();
        }));
        QCOMPARE(bench->rows(QStringLiteral("select [卡号],[客人姓名],[联系电话] from [商品寄存] where [编号]>4")),
                 QStringList{"00000|王女士|139"});
    }

    // The pop-up lists active members only; 新寄存 opens the customer again
    // and keeps the goods.
    void memberPopupAndNewDeposit() {
        // The result is ignored: nothing is saved here, and the handler ends the dialog after the
        // body.
        enterDeposit([&] {
            // 李四 is disabled, so the search finds nobody. BitBtn4 then has no row to take and must
            // leave the pop-up open, while BitBtn5 closes it and its dataset.
            tjjcForm->Edit1->setText(QStringLiteral("李"));
            tjjcForm->SpeedButton1->click();
            QVERIFY(qmsvkrDMForm->ADODS_jchy->isEmpty());
            tjjcForm->BitBtn4->click();
            QVERIFY(!tjjcForm->Panel1->isHidden());
            tjjcForm->BitBtn5->click();
            QVERIFY(tjjcForm->Panel1->isHidden());
            QVERIFY(!qmsvkrDMForm->ADODS_jchy->isOpen());
            pickMember(QStringLiteral("O'N"), QStringLiteral("M03"));
            addGood({QStringLiteral("精油"), QStringLiteral("1"), QString()});
            tjjcForm->BitBtn1->click();
            QVERIFY(tjjcForm->Edit1->isEnabled() && tjjcForm->Edit1->text().isEmpty());
            QVERIFY(tjjcForm->SpeedButton1->isEnabled());
            QCOMPARE(goods()->recordCount(), 1);
            // A line leaves the list without a question.
            tjjcForm->removeGood();
            QCOMPARE(goods()->recordCount(), 0);
            // Removing from an empty list must do nothing; the check for shown messages below
            // covers this call too.
            tjjcForm->removeGood();
        });
        QVERIFY(bench->seam.shown.isEmpty());
        QCOMPARE(bench->tdb.count(QStringLiteral("商品寄存")), 4);
    }

    // Refusals write nothing and keep the entry open.
    void refusals_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no customer") << "" << "甲" << "1" << QStringList{"请选择寄存商品会员！"};
        QTest::newRow("no goods") << "M01" << "甲" << "" << QStringList{"请添加要寄存的商品！"};
        // Two messages, because the refused quantity leaves the goods list empty and the save then
        // refuses that as well.
        QTest::newRow("quantity left empty") << "M01" << "甲" << "-"
                                             << QStringList{"寄存数量不正确！", "请添加要寄存的商品！"};
        QTest::newRow("quantity 0") << "M01" << "甲" << "0" << QStringList{"寄存数量不正确！", "请添加要寄存的商品！"};
        // Above 2147483647, the largest 32-bit signed integer.
        QTest::newRow("quantity too large") << "M01" << "甲" << "99999999999"
                                            << QStringList{"寄存数量不正确！", "请添加要寄存的商品！"};
        // A name of spaces counts as empty.
        QTest::newRow("no name") << "M01" << "  " << "1" << QStringList{"请输入寄存客人姓名！"};
    }
    void refusals() {
        QFETCH(QString, card);
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        QFETCH(QStringList, messages);
        QVERIFY(enterDeposit([&] {
            tjjcForm->Edit1->setText(card);
            tjjcForm->Edit2->setText(name);
            if (!quantity.isEmpty()) {
                const bool dialogStayed = addGood({QStringLiteral("精油"), quantity == u"-" ? QString() : quantity, QString()});
                // The goods dialog stays open only in the rows whose first message is about the
                // quantity.
                QCOMPARE(dialogStayed, messages.first() == QStringLiteral("寄存数量不正确！"));
            }
            tjjcForm->BitBtn2->click();
        }));
        QCOMPARE(bench->seam.texts(), messages);
        QCOMPARE(bench->seam.shown.last().icon, ui::Icon::Warning);
        QCOMPARE(bench->tdb.count(QStringLiteral("商品寄存")), 4);
    }

    // A deposit of 5 taken out by 2 and 3: each take-out records what is
    // left; at 0 the line leaves the default list and cannot be taken from.
    void takeOutInPartAndInFull() {
        // Old, but with 无 as expiry, so the default list shows it. prepare() reads the lists
        // again, since the row was inserted behind them.
        bench->tdb.exec(QStringLiteral(
            "insert into [商品寄存] ([编号],[寄存单号],[卡号],[客人姓名],[联系电话],[商品名称],[数量],[剩余数量],[单位],"
            "[寄存时间],[有效期],[操作员],[备注]) values (9,'JC1','M01','张三','1301','精油',5,5,'瓶','2024-01-02 09:00:00','无','甲','');"));
        spjcForm->prepare();
        // The first opening only reads what the dialog shows for the selected line and takes
        // nothing out, so 5 are still left afterwards.
        bench->seam.dialogs["qcjcspForm"] = carebench::script([&] {
            QCOMPARE(qcjcspForm->Label5->text(), QStringLiteral("JC1"));
            QCOMPARE(qcjcspForm->Label6->text(), QStringLiteral("张三"));
            QCOMPARE(qcjcspForm->Label7->text(), QStringLiteral("精油"));
            QCOMPARE(qcjcspForm->Label8->text(), QStringLiteral("5"));
            QCOMPARE(qcjcspForm->Label9->text(), QStringLiteral("计量单位：瓶"));
            QCOMPARE(qcjcspForm->jcsysl, 5);
        });
        QVERIFY(deposits()->locate(QStringLiteral("编号"), 9));
        spjcForm->SpeedButton2->click();

        // 5 - 2 leaves 3, so the 6 that follows is too many. An empty quantity and 0 are refused
        // with one and the same message.
        QVERIFY(!takeOut(QStringLiteral("9"), QStringLiteral("2"), QStringLiteral(" 先取两瓶 ")));
        QVERIFY(takeOut(QStringLiteral("9"), QStringLiteral("6")));
        QVERIFY(takeOut(QStringLiteral("9"), QString()));
        QVERIFY(takeOut(QStringLiteral("9"), QStringLiteral("0")));
        QCOMPARE(bench->seam.texts(), (QStringList{"取出数量不能大于剩余数量！", "请输入取出数量！", "请输入取出数量！"}));
        // The refusal of 0 also clears the edit.
        QVERIFY(qcjcspForm->Edit1->text().isEmpty());
        // 3 - 3 leaves 0. Taking exactly what remains is allowed.
        QVERIFY(!takeOut(QStringLiteral("9"), QStringLiteral("3")));
        // Each take-out keeps the balance after it (3, then 0) and copies the deposit's own time.
        // The remark is trimmed.
        QCOMPARE(bench->rows(QStringLiteral("select [寄存单号],[卡号],[客人姓名],[联系电话],[商品名称],[取出数量],[剩余数量],[单位],"
                                            "[寄存时间],[操作员],[备注],[原编号] from [商品取出] where [原编号]=9 order by [编号]")),
                 (QStringList{"JC1|M01|张三|1301|精油|2|3|瓶|2024-01-02 09:00:00|超级用户|先取两瓶|9",
                              "JC1|M01|张三|1301|精油|3|0|瓶|2024-01-02 09:00:00|超级用户||9"}));
        QCOMPARE(bench->scalar(QStringLiteral("select [剩余数量] from [商品寄存] where [编号]=9")), QStringLiteral("0"));
        QVERIFY(!listed().contains(QStringLiteral("9")));
        QCOMPARE(column(takeOuts(), QStringLiteral("原编号")), (QStringList{"4", "9", "9"}));

        bench->seam.clear();
        // The emptied line has left the default list and can only be selected with all lines
        // shown.
        showAll();
        QVERIFY(deposits()->locate(QStringLiteral("编号"), 9));
        // The window itself must refuse, so opening the dialog ends the run. The return type is
        // written out because a body with only qFatal would give a lambda returning void, which
        // does not fit the handler.
        bench->seam.dialogs["qcjcspForm"] = [](QDialog*) -> int { qFatal("nothing left to take out"); };
        spjcForm->SpeedButton2->click();
        QCOMPARE(bench->seam.texts(), QStringList{"该寄存商品已全部取出！"});
    }

    // Taken out meanwhile elsewhere: the table's quantity decides.
    void takeOutOfAStaleList() {
        QVERIFY(deposits()->locate(QStringLiteral("编号"), 3));
        // Changes the table behind the open list, which still shows 1 left, so the locate inside
        // takeOut() still finds the line.
        bench->tdb.exec(QStringLiteral("update [商品寄存] set [剩余数量]=0 where [编号]=3;"));
        takeOut(QStringLiteral("3"), QStringLiteral("1"));
        QCOMPARE(bench->seam.texts(), QStringList{"该寄存商品已全部取出！"});
        QCOMPARE(bench->tdb.count(QStringLiteral("商品取出")), 1);
        QCOMPARE(listed(), QStringList{"2"});
    }

    // A line goes with exactly its own take-outs, not those of the other
    // lines of its number.
    void deleteALine() {
        bench->tdb.exec(QStringLiteral("insert into [商品取出] ([寄存单号],[商品名称],[取出数量],[剩余数量],[原编号]) values "
                                       "('JC','精油',1,1,3),('JC','精油',1,0,3);"));
        spjcForm->prepare();
        QVERIFY(deposits()->locate(QStringLiteral("编号"), 3));
        // Answers are used in order: the first click is declined and must change nothing, the
        // second is confirmed.
        bench->seam.answers = {false, true};
        spjcForm->SpeedButton3->click();
        QCOMPARE(bench->tdb.count(QStringLiteral("商品寄存")), 4);
        spjcForm->SpeedButton3->click();
        QCOMPARE(bench->seam.texts(),
                 (QStringList{"删除该寄存单其取出记录将一并删除，确定删除吗？", "删除该寄存单其取出记录将一并删除，确定删除吗？"}));
        QCOMPARE(bench->rows(QStringLiteral("select [编号] from [商品寄存] order by [编号]")), (QStringList{"1", "2", "4"}));
        QCOMPARE(bench->rows(QStringLiteral("select [原编号] from [商品取出]")), QStringList{"4"});
        QCOMPARE(column(takeOuts(), QStringLiteral("原编号")), QStringList{"4"});
    }

    // Each list prints the rows it shows, with their count.
    void printing() {
        spjcForm->Edit1->setText(QStringLiteral("张"));
        spjcForm->BitBtn1->click();
        spjcForm->SpeedButton4->click();
        QString text = carebench::pdfText(carebench::takePreviews().first());
        for (const char* expected : {"商品寄存记录", "打印时间：", "寄存单号", "有效期", "面膜", "记录数：1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QStringLiteral("O'Neil")));

        spjcForm->CheckBox1->setChecked(true);
        spjcForm->Edit1->setText(QStringLiteral("O'"));
        spjcForm->BitBtn1->click();
        // The same button prints the list of the current page. This search finds two deposits but
        // one take-out, so the count of 1 also shows which list was printed.
        spjcForm->PageControl1->setCurrentIndex(1);
        spjcForm->SpeedButton4->click();
        text = carebench::pdfText(carebench::takePreviews().first());
        for (const char* expected : {"商品取出记录", "取出数量", "取出时间", "O'Neil", "记录数：1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    // A save that fails half way leaves none of its rows.
    void failedSavesWriteNothing() {
        // Refuses only 面膜. 精油 is entered first, so its insert has already gone through when the
        // second one fails, and it must be rolled back.
        bench->tdb.exec(QStringLiteral("create trigger [refuse] before insert on [商品寄存] when new.[商品名称]='面膜' "
                                       "begin select raise(abort, 'disk full'); end;"));
        enterDeposit([&] {
            tjjcForm->Edit1->setText(QStringLiteral("M01"));
            tjjcForm->Edit2->setText(QStringLiteral("张三"));
            tjjcForm->CheckBox1->setChecked(false);
            addGood({QStringLiteral("精油"), QStringLiteral("1"), QString()});
            addGood({QStringLiteral("面膜"), QStringLiteral("1"), QString()});
            // The slot is called directly because Qt does not support exceptions passing through
            // its signal delivery, as they would with click().
            QVERIFY_THROWS_EXCEPTION(db::Error, tjjcForm->BitBtn2Click());
        });
        QCOMPARE(bench->tdb.count(QStringLiteral("商品寄存")), 4);

        // Taking out both inserts a take-out and lowers the deposit's remaining quantity. With the
        // update refused, neither may stay: still one take-out, still 1 left.
        bench->tdb.exec(QStringLiteral("create trigger [refuse take-out] before update on [商品寄存] "
                                       "begin select raise(abort, 'disk full'); end;"));
        QVERIFY(deposits()->locate(QStringLiteral("编号"), 2));
        bench->seam.dialogs["qcjcspForm"] = carebench::script([&] {
            qcjcspForm->Edit1->setText(QStringLiteral("1"));
            QVERIFY_THROWS_EXCEPTION(db::Error, qcjcspForm->BitBtn1Click());
        });
        spjcForm->SpeedButton2->click();
        QCOMPARE(bench->tdb.count(QStringLiteral("商品取出")), 1);
        QCOMPARE(bench->scalar(QStringLiteral("select [剩余数量] from [商品寄存] where [编号]=2")), QStringLiteral("1"));

        // The update trigger is dropped so that only the delete can fail from here on.
        bench->tdb.exec(QStringLiteral("drop trigger [refuse take-out];"
                                       "create trigger [refuse delete] before delete on [商品寄存] "
                                       "begin select raise(abort, 'disk full'); end;"));
        showAll();
        QVERIFY(deposits()->locate(QStringLiteral("编号"), 4));
        QVERIFY_THROWS_EXCEPTION(db::Error, spjcForm->SpeedButton3Click());
        QCOMPARE(bench->tdb.count(QStringLiteral("商品取出")), 1);
    }

    // Closing lets go of both lists and their filters.
    void closing() {
        // A search first, so that there is a filter to let go of. The datasets outlive the window,
        // and a filter left on them would still be there at the next opening.
        spjcForm->Edit1->setText(QStringLiteral("张"));
        spjcForm->BitBtn1->click();
        spjcForm->reject();
        QVERIFY(!deposits()->isOpen() && !deposits()->filtered());
        QVERIFY(!takeOuts()->isOpen() && !takeOuts()->filtered());
    }
};

// Supplies main() with the application object that widgets need and runs the private slots. The
// moc file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDeposits)
#include "tst_spjc.moc"
