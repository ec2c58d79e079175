/*
 * Drives the member window through adding, modifying, refusing and continuing, and compares the
 * database rows, messages, receipt and main panel that result. Each test starts on the bench and
 * the global forms that init() builds, and cleanup() takes them down again. Modal dialogs are
 * answered by handlers stored in seam->dialogs under a name, and message boxes are collected in
 * seam->texts() for comparison. Some tests enter through the window's static open functions, as
 * the main window does. The others prepare the window with newMember() or prepareModify() and call
 * the save handler BitBtn6Click() directly.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/hybztxreport.h"
#include "app/hyjfhzreport.h"
#include "app/hytcmxreport.h"
#include "app/hyyebdreport.h"
#include "app/login.h"
#include "app/main.h"
#include "shared/qmsvkrDM.h"
#include "platform/report/vasppreview.h"
#include "members/hyjfreport.h"
#include "members/hljh.h"
#include "members/hyxxs.h"
#include "members/pfzk.h"
#include "members/xzzp.h"
#include "platform/db/dberror.h"
#include "platform/grid/datagrid.h"
#include "platform/security/passwords.h"
#include "settings/hykxx.h"
#include "card_fixture.h"
#include "membersave_fixture.h"
#include "testsupport.h"

using cardfixture::choose;
using cardfixture::items;
using cardfixture::previews;
using membersavefixture::kFixture;
using membersavefixture::kWritten;

namespace {

// The operator init() logs in. The same text is expected in the operator columns and on the
// receipt, so changing it means changing those literals too.
const QString kSuper = QStringLiteral("超级用户");

// A care-plan line as the care-plan dialog leaves it in the scratch table.
void addCarePlanLine(const QString& item, const QString& content) {
    db::DataSet& plan = *qmsvkrDMForm->ADODS_tmphljh;
    plan.append();
    // The first column is addressed by position and takes the record count as it stands after
    // append().
    plan.setValue(0, plan.recordCount());
    plan.setValue(QStringLiteral("护理项目名称"), item);
    plan.setValue(QStringLiteral("护理内容"), content);
    plan.post();
}

// Compares a stored or printed time with the clock, allowing five seconds either way: a text of
// 12:00:00 checked at 12:00:05 passes, at 12:00:07 it does not. A text in another format, or an
// empty one, gives an invalid date and so false.
bool isNow(const QString& text) {
    const QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return at.isValid() && qAbs(at.secsTo(QDateTime::currentDateTime())) <= 5;
}

} // namespace

// QObject has to stay the first base class because moc requires it. Qt Test runs init() before and
// cleanup() after each test function, and again for each data row, so rows of one table do not see
// each other's changes.
class TestMemberSave : public QObject, cardfixture::Bench {
    Q_OBJECT


    QStringList rows(const QString& sql) { return db::loadColumn(tdb->conn(), sql); }
    QString row(const QString& sql) { return tdb->scalar(sql); }
    // Snapshot of the row counts of the tables in kWritten. Taken before and after an action, two
    // equal maps show that no row was added or removed; a table left out of kWritten is not
    // covered.
    QMap<QString, int> counts() {
        QMap<QString, int> c;
        for (const QString& t : kWritten)
            c[t] = tdb->count(t);
        return c;
    }
    // Writes a small real image into the bench's directory and returns its full path, the same
    // text that the photo rows are expected to store.
    QString picture(const QString& name) {
        const QString path = tdb->dir() + u'/' + name;
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        img.save(path);
        return path;
    }

    // The window ready for a new member from the member panel, Edit2 named.
    ThyxxsForm& newMember(int caller = 2) {
        // Caller 2 is the member panel, 1 the member list. With 1 the window offers CheckBox2 and
        // stays open after a save, as continueAdding() shows.
        hyxxsForm->prepareAdd(caller);
        hyxxsForm->Edit2->setText(QStringLiteral("张三"));
        return *hyxxsForm;
    }

    // Joins 26 columns of one member into a single text, so an expected literal must list its
    // values in exactly this order, with empty columns showing as consecutive bars.
    QString memberRow(const QString& card) {
        return row(QStringLiteral(
                       "select [会员卡号]||'|'||[会员姓名]||'|'||[性别]||'|'||[会员类型]||'|'||[卡内余额]||'|'||[已消费金额]||'|'||"
                       "[积分]||'|'||[身高(cm)]||'|'||[体重(kg)]||'|'||[年龄]||'|'||[会员生日]||'|'||[永久会员]||'|'||"
                       "ifnull([到期日期],'NULL')||'|'||[售价]||'|'||[禁用]||'|'||[联系电话]||'|'||[地址]||'|'||[备注]||'|'||"
                       "[套餐编号]||'|'||[皮肤状况]||'|'||[减肥情况]||'|'||[会员顾问]||'|'||[信息来源]||'|'||[余额累计]||'|'||"
                       "[累计交费]||'|'||ifnull([最后一次消费时间],'NULL') from [会员信息] where [会员卡号]='%1'")
                       .arg(card));
    }

private slots:
    void init() {
        // The bench comes first because the main window below takes its INI path and its directory
        // from tdb.
        openBench(QString::fromUtf8(kFixture));
        testsupport::loginAs(kSuper);
        hyjfhzreportForm = new ThyjfhzreportForm;
        hytcmxreportForm = new ThytcmxreportForm;
        hyyebdreportForm = new ThyyebdreportForm;
        hybztxreportForm = new ThybztxreportForm;
        mainForm = new TmainForm(nullptr, tdb->dir() + QStringLiteral("/qmsvkr.INI"), tdb->dir());
        hykxxForm = new ThykxxForm;
        hyxxsForm = new ThyxxsForm;
        hyjfreportForm = new ThyjfreportForm;
    }
    // Takes everything down in reverse dependency order: previews, then forms, then the bench, so
    // that no form made by init() outlives the database it worked on.
    void cleanup() {
        // Receipts are previewed without blocking, so a test can end while a preview is still
        // open.
        for (TVaspPreview* p : previews())
            delete p;
        // Deleting a null pointer does nothing, so a form that was never created does no harm
        // here. Forms that a single test creates for itself are not in this list and are freed by
        // that test.
        for (QWidget* w : std::initializer_list<QWidget*>{hyjfreportForm, hyxxsForm, hykxxForm, mainForm, hyjfhzreportForm,
                                                          hytcmxreportForm, hyyebdreportForm, hybztxreportForm, LoginForm})
            delete w;
        // The forms are globals that other code reaches by name, so none may keep pointing at a
        // deleted window until the next init().
        hyjfreportForm = nullptr;
        hyxxsForm = nullptr;
        hykxxForm = nullptr;
        mainForm = nullptr;
        hyjfhzreportForm = nullptr;
        hytcmxreportForm = nullptr;
        hyyebdreportForm = nullptr;
        hybztxreportForm = nullptr;
        LoginForm = nullptr;
        closeBench();
    }

    // "添加会员" on the member panel: a gold card of 1000 bought for 800 with
    // the package 美体套餐 (250) sold by 王芳, a care-plan line and a photo.
    void addFromPanelWritesEveryRow() {
        const QString photo = picture(QStringLiteral("front.png"));
        bool shown = false;
        // Stands in for the modal loop: the handler runs while the window is open and plays the
        // user, and openAddFromMain() goes on when it returns.
        seam->dialogs[QStringLiteral("hyxxsForm")] = [&](QDialog*) {
            shown = true;
            ThyxxsForm& f = *hyxxsForm;
            // The preparation.
            [&] {
                // QCOMPARE and QVERIFY leave the enclosing function with a plain return when they
                // fail, which does not compile in a handler that returns int. The checks therefore
                // sit in a void lambda that is called on the spot.
                QCOMPARE(f.windowTitle(), QStringLiteral("添加会员"));
                // The proposed number follows 0012, which the fixture already gives to a member.
                QCOMPARE(f.Edit1->text(), QStringLiteral("0013"));
                QVERIFY(f.Edit1->isEnabled());
                QVERIFY(f.CheckBox2->isHidden());
                QVERIFY(!f.CheckBox3->isHidden());
                QCOMPARE(items(f.ComboBox3), (QStringList{QStringLiteral("金卡"), QStringLiteral("次卡")}));
                QCOMPARE(items(f.ComboBox4), (QStringList{QStringLiteral("无"), QStringLiteral("美体套餐")}));
                QCOMPARE(items(f.ComboBox2), QStringList{QStringLiteral("王芳")});
                // The consultant list holds a name but none is preselected, so a save without a
                // choice pays no commission.
                QCOMPARE(f.ComboBox2->currentIndex(), -1);
                QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("女"));
                // Choosing no card type leaves the first one, the gold card: worth 1000 and sold
                // for 800. The difference of 200 turns up below as the gift amount.
                QCOMPARE(f.CurrencyEdit1->value(), 1000.0);
                QCOMPARE(f.CurrencyEdit2->value(), 800.0);
                QCOMPARE(f.Label23->text(), QStringLiteral("0.9"));
                QCOMPARE(f.Label24->text(), QStringLiteral("0.85"));
                QCOMPARE(f.Label25->text(), QStringLiteral("金卡会员"));
                QCOMPARE(f.Label28->text(), QStringLiteral("0"));
                QCOMPARE(f.DBGrid1->model()->rowCount(), 0);
                QVERIFY(!f.CheckBox1->isChecked());
                QVERIFY(!f.DateEdit1->isEnabled());
                QCOMPARE(f.PageControl1->currentIndex(), 0);
                QVERIFY(f.PageControl1->isTabVisible(0) && f.PageControl1->isTabVisible(1));
            }();
            // The blanks around the name and the phone number are deliberate: the member row below
            // expects both without them.
            f.Edit2->setText(QStringLiteral(" 张三 "));
            choose(f.ComboBox2, QStringLiteral("王芳"));
            choose(f.ComboBox4, QStringLiteral("美体套餐"));
            [&] {
                // Choosing the package shows its price and fills the grid with its two lines
                // before anything is saved.
                QCOMPARE(f.Label28->text(), QStringLiteral("250"));
                QCOMPARE(f.DBGrid1->model()->rowCount(), 2);
                QVERIFY(f.DBGrid1->isColumnHidden(2));
            }();
            // Month and day go into separate fields and are stored together, padded to two digits:
            // 5 and 20 become 05-20.
            f.Edit3->setText(QStringLiteral("5"));
            f.Edit4->setText(QStringLiteral("20"));
            f.Edit5->setText(QStringLiteral(" 13800001111 "));
            // The trailing blank must not count as a difference from the confirmation, and the
            // stored hash has to match the password without it.
            f.Edit6->setText(QStringLiteral("123456 "));
            f.Edit7->setText(QStringLiteral("123456"));
            f.girths[0]->setValue(70.5); // 腰围开始
            f.girths[7]->setValue(68);   // 腰围结束
            f.girths[13]->setValue(50.2); // 腿围右结束
            f.CheckBox3->setChecked(true);
            addCarePlanLine(QStringLiteral("面部护理"), QStringLiteral("每周一次"));
            f.addPhotoSlot(photo, QStringLiteral("初诊"), QStringLiteral("治疗前"));
            QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
            // The handler answers Rejected although the save went through. The Accepted result
            // checked after the call must therefore come from the window's own save, not from this
            // value.
            return int(QDialog::Rejected);
        };
        ThyxxsForm::openAddFromMain();
        // Without this flag the checks inside the handler would be skipped silently if the window
        // never opened.
        QVERIFY(shown);
        QCOMPARE(seam->texts(), QStringList());
        QCOMPARE(hyxxsForm->result(), int(QDialog::Accepted));

        // Each line of the package becomes one row for the member with its own number of sessions
        // and cycle: 10 sessions every 7 days for item 001, 5 every 14 days for item 002. Ordering
        // by rowid compares them in the order they were inserted.
        QCOMPARE(rows(QStringLiteral("select [会员卡号]||'|'||[项目编号]||'|'||[剩余次数]||'|'||[周期(天)]||'|'||[备注] "
                                     "from [会员套餐] order by rowid")),
                 (QStringList{"0013|001|10|7|", "0013|002|5|14|每周"}));
        // Card and package are booked as two payments. The card is due at 1000, paid with 800 and
        // credited with 1000, the missing 200 being the gift. The package is due and paid at 250
        // but credits nothing, because it buys sessions and not balance.
        QCOMPARE(rows(QStringLiteral("select [会员卡号]||'|'||[交费类型]||'|'||[应付金额]||'|'||[实付金额]||'|'||[赠送金额]||'|'||"
                                     "[优惠金额]||'|'||[实际到账]||'|'||[欠款金额]||'|'||[现金]||'|'||[信用卡]||'|'||[代金券]||'|'||"
                                     "[储值卡]||'|'||[经办员工]||'|'||[操作员]||'|'||[备注]||'|'||[支付宝]||'|'||[微信] "
                                     "from [会员交费] order by rowid")),
                 (QStringList{"0013|储值卡交费|1000.0|800.0|200.0|0.0|1000.0|0.0|800.0|0.0|0.0|0.0||超级用户|添加会员时办卡交费|0.0|0.0",
                              "0013|套餐续费|250.0|250.0|0.0|0.0|0.0|0.0|250.0|0.0|0.0|0.0||超级用户|添加会员时办卡交费|0.0|0.0"}));
        // The card payment alone moves the balance, so there is one row. Its 当时卡内余额 is 0.0, the
        // balance before the 1000 were added.
        QCOMPARE(rows(QStringLiteral("select [会员卡号]||'|'||[变动类型]||'|'||[项目名称]||'|'||[余额增加]||'|'||[余额减少]||'|'||"
                                     "[次数增加]||'|'||[次数减少]||'|'||[当时卡内余额]||'|'||[当时剩余次数]||'|'||[操作员]||'|'||[备注] "
                                     "from [会员余额变动]")),
                 QStringList{"0013|储值卡交费||1000.0|0.0|0|0|0.0|0|超级用户|添加会员时办卡交费"});
        // The card type's code is read from the database so that the expected commission row does
        // not depend on how the fixture numbers its types.
        const QString goldCode = row(QStringLiteral("select [编号] from [会员卡信息] where [会员卡名称]='金卡'"));
        // Both kinds of commission rule are covered: the card pays a fixed 50 whatever its
        // performance of 800, the package pays 10% of 250, which is 25. The customer's name and
        // card number are part of the remark.
        QCOMPARE(rows(QStringLiteral("select [员工编号]||'|'||[提成类型]||'|'||[项目编号]||'|'||[项目名称]||'|'||[业绩]||'|'||"
                                     "[次数/数量]||'|'||[提成方式]||'|'||[点单方式]||'|'||[提成金额]||'|'||[操作员]||'|'||[说明] "
                                     "from [提成明细] order by rowid")),
                 (QStringList{"E01|会员卡销售提成|" + goldCode + "|金卡|800.0|1|按固定金额提成||50.0|超级用户|"
                              "美容师按固定金额提成，提成金额：50元  客人：张三(0013)",
                              "E01|套餐销售提成|T01|美体套餐|250.0|1|按比例提成(%)||25.0|超级用户|"
                              "美容师按比例提成(%)，提成比例：10%  客人：张三(0013)"}));
        // The points come from the package payment; addVariants() expects no points row for a card
        // sold without a package.
        QCOMPARE(rows(QStringLiteral("select [会员卡号]||'|'||[变动类型]||'|'||[积分增加]||'|'||[积分减少]||'|'||[剩余积分]||'|'||"
                                     "[操作员]||'|'||[备注] from [会员积分管理]")),
                 QStringList{"0013|套餐续费积分|10|0|10|超级用户|"});
        // 累计交费 is 1050, the 800 paid for the card plus the 250 for the package, while the balance
        // holds just the card's 1000. The 余额累计 of 50 comes with the package: a card alone leaves
        // it at 0.
        QCOMPARE(memberRow(QStringLiteral("0013")),
                 QStringLiteral("0013|张三|女|金卡|1000.0|0.0|10|0|0.0|0|05-20|1|NULL|800.0|0|13800001111|||T01|||王芳||50.0|1050.0|NULL"));
        // Three of the girths were set in the window; 腹围开始 was left alone and shows that an
        // untouched one is stored as zero.
        QCOMPARE(row(QStringLiteral("select [腰围开始]||'|'||[腰围结束]||'|'||[腿围右结束]||'|'||[腹围开始] from [会员信息] "
                                    "where [会员卡号]='0013'")),
                 QStringLiteral("70.5|68.0|50.2|0.0"));
        QVERIFY(isNow(row(QStringLiteral("select [办理时间] from [会员信息] where [会员卡号]='0013'"))));
        const QString stored = row(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='0013'"));
        // The password is kept as a hash, so the row cannot be compared with a literal and is
        // checked by verifying the typed password against it.
        QVERIFY(passwords::isHash(stored));
        QVERIFY(passwords::verify(QStringLiteral("123456"), stored));
        QCOMPARE(rows(QStringLiteral("select [会员卡号]||'|'||[护理项目名称]||'|'||[护理内容] from [会员护理计划]")),
                 QStringList{"0013|面部护理|每周一次"});
        QCOMPARE(rows(QStringLiteral("select [会员卡号]||'|'||[序号]||'|'||[照片路径]||'|'||[简要说明]||'|'||[详细说明] from [会员照片]")),
                 QStringList{"0013|0|" + photo + "|初诊|治疗前"});

        // The fee receipt of the card, previewed without blocking.
        const QList<TVaspPreview*> shownPreviews = previews();
        // One preview is expected although two payments were booked: the receipt covers the card
        // and not the package.
        QCOMPARE(shownPreviews.size(), 1);
        const report::Report& receipt = shownPreviews.first()->report();
        QCOMPARE(receipt.titleText(), QStringLiteral("会员交费单据"));
        QCOMPARE(receipt.pageCount(), 1);
        QStringList captions;
        // The captions are gathered in label order and must line up with the expected list one by
        // one. QRLabel21 carries the print time and is checked apart, since its text differs on
        // every run.
        for (int i : {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20})
            captions << receipt.label(QStringLiteral("QRLabel%1").arg(i))->text();
        // The total is 800 and not 1050, because the package payment is not on this receipt. The
        // cash amount equals the total, so change and debt are zero.
        QCOMPARE(captions, (QStringList{"会员卡号：0013", "会员姓名：张三", "会员类型：金卡", "卡内余额：1000.00元",
                                        "交费金额：800.00元", "赠送金额：200.00元", "实际存入：1000.00元",
                                        "备注：添加会员时办卡交费", "经办员工：", "合计金额：800.00元", "现金付款：800.00元",
                                        "支付宝付款：0.00元", "微信付款：0.00元", "找零金额：0.00元", "欠款金额：0.00元",
                                        "优惠金额：0.00元", "操作员：超级用户"}));
        const QString printed = receipt.label(QStringLiteral("QRLabel21"))->text();
        // The prefix 打印时间： is five characters long, so mid(5) leaves the bare timestamp for
        // isNow().
        QVERIFY2(printed.startsWith(QStringLiteral("打印时间：")) && isNow(printed.mid(5)), qPrintable(printed));

        // The new member is the current member of the panel.
        QStringList panel;
        for (QLabel* l : {mainForm->Label11, mainForm->Label12, mainForm->Label13, mainForm->Label14, mainForm->Label15,
                          mainForm->Label16, mainForm->Label17, mainForm->Label18, mainForm->Label19})
            panel << l->text();
        // The panel shows what the save wrote, including the 1050 paid in total, the balance of
        // 1000 and the 10 points, without the member being picked again.
        QCOMPARE(panel, (QStringList{"0013", "张三", "金卡", "05-20", "1050.00元", "1000.00元", "13800001111", "10分", "王芳"}));
    }

    // Which rows a card, a package and a consultant bring.
    void addVariants_data() {
        QTest::addColumn<QString>("cardType");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("consultant");
        QTest::addColumn<QStringList>("payments");    // type|due|paid|gift|credited|cash
        QTest::addColumn<int>("balanceRows");
        QTest::addColumn<QStringList>("commissions"); // kind|name|performance|amount
        // Counts rows and not visits: the package gives 2 because it has two lines, although these
        // hold 10 and 5 sessions.
        QTest::addColumn<int>("sessions");
        QTest::addColumn<int>("pointRows");
        QTest::addColumn<QString>("member");          // 卡内余额|售价|累计交费|积分|余额累计|套餐编号

        // Leaving the consultant empty removes the commission but changes nothing in the payment
        // or the member row; the next row differs from this one in the commission alone.
        QTest::newRow("card only, no consultant")
            << "金卡" << "无" << "" << QStringList{"储值卡交费|1000.0|800.0|200.0|1000.0|800.0"} << 1 << QStringList{} << 0 << 0
            << "1000.0|800.0|800.0|0|0.0|无";
        QTest::newRow("card sold by the consultant")
            << "金卡" << "无" << "王芳" << QStringList{"储值卡交费|1000.0|800.0|200.0|1000.0|800.0"} << 1
            << QStringList{"会员卡销售提成|金卡|800.0|50.0"} << 0 << 0 << "1000.0|800.0|800.0|0|0.0|无";
        // A card without value or price books no card payment and no balance change. What remains
        // is the package: one payment, its commission, two session rows and one points row.
        QTest::newRow("empty card with a package sold by the consultant")
            << "次卡" << "美体套餐" << "王芳" << QStringList{"套餐续费|250.0|250.0|0.0|0.0|250.0"} << 0
            << QStringList{"套餐销售提成|美体套餐|250.0|25.0"} << 2 << 1 << "0.0|0.0|250.0|10|50.0|T01";
        // Nothing is paid here, so the member row is the one thing expected, and the empty lists
        // assert that no payment and no commission was written.
        QTest::newRow("a card type without rules pays no commission")
            << "次卡" << "无" << "王芳" << QStringList{} << 0 << QStringList{} << 0 << 0 << "0.0|0.0|0.0|0|0.0|无";
    }
    void addVariants() {
        QFETCH(QString, cardType);
        QFETCH(QString, package);
        QFETCH(QString, consultant);
        ThyxxsForm& f = newMember();
        choose(f.ComboBox3, cardType);
        choose(f.ComboBox4, package);
        // With an empty name choose() is not called and the list keeps its state without a
        // selection, which is what a user who ignores the field leaves behind.
        if (!consultant.isEmpty())
            choose(f.ComboBox2, consultant);
        f.BitBtn6Click();
        QCOMPARE(seam->texts(), QStringList());

        // QTEST compares with the data column of the given name in the current row, so these names
        // must match those declared in addVariants_data().
        QTEST(rows(QStringLiteral("select [交费类型]||'|'||[应付金额]||'|'||[实付金额]||'|'||[赠送金额]||'|'||[实际到账]||'|'||[现金] "
                                  "from [会员交费] order by rowid")),
              "payments");
        QTEST(tdb->count(QStringLiteral("会员余额变动")), "balanceRows");
        QTEST(rows(QStringLiteral("select [提成类型]||'|'||[项目名称]||'|'||[业绩]||'|'||[提成金额] from [提成明细] order by rowid")),
              "commissions");
        QTEST(tdb->count(QStringLiteral("会员套餐")), "sessions");
        QTEST(tdb->count(QStringLiteral("会员积分管理")), "pointRows");
        QTEST(row(QStringLiteral("select [卡内余额]||'|'||[售价]||'|'||[累计交费]||'|'||[积分]||'|'||[余额累计]||'|'||[套餐编号] "
                                 "from [会员信息] where [会员卡号]='0013'")),
              "member");
    }

    // Every refusal names its field, keeps the window open and writes nothing.
    void refusals_data() {
        // Each change is written as key=value, or key=first|second where two fields are set;
        // refusals() takes it apart. The focus column holds the object name of the widget that
        // must have the cursor afterwards.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("focus");
        const int error = int(ui::Icon::Error), warning = int(ui::Icon::Warning);
        // The number and, in the next row, the name consist of blanks, so the check has to look at
        // the trimmed text and not at its length.
        QTest::newRow("no card number") << "card=  " << "会员卡号不能为空！" << error << "Edit1";
        QTest::newRow("no name") << "name=  " << "会员姓名不能为空！" << error << "Edit2";
        QTest::newRow("confirmation one character off") << "password=1234|1235" << "会员密码与确认密码不同，请重新输入！" << warning
                                                        << "Edit6";
        QTest::newRow("confirmation without a password") << "password=|1" << "会员密码与确认密码不同，请重新输入！" << warning
                                                         << "Edit6";
        // The message shows the date padded, 02-30, although 2 and 30 were typed.
        QTest::newRow("February 30") << "birthday=2|30" << "会员生日“02-30”不合法！" << warning << "Edit4";
        // Prospects, the walk-in customer and members share one range of numbers, so each of the
        // three rows from here must be refused with the same text.
        QTest::newRow("a prospect's number") << "card=0002" << "重复的会员卡号！" << error << "Edit1";
        QTest::newRow("the walk-in number") << "card=00000" << "重复的会员卡号！" << error << "Edit1";
        QTest::newRow("an existing member's number") << "card=0012" << "重复的会员卡号！" << error << "Edit1";
        // Two reserved keys are tested, and they differ in more than case: this one has three y,
        // the other has four Y.
        QTest::newRow("the key that matches nothing") << "card=xxxyyyzzz"
                                                      << "该卡号为系统保留卡号，请重新输入！" << warning << "Edit1";
        QTest::newRow("the statistics' key") << "card=XXXYYYYZZZ" << "该卡号为系统保留卡号，请重新输入！" << warning
                                             << "Edit1";
        // One cent above the gold card's value of 1000, the smallest step past the limit.
        QTest::newRow("paid above the card's value") << "paid=1000.01" << "交费金额不能高于卡内金额！" << warning << "CurrencyEdit2";
        // The item is deleted after the package was chosen in the window, so the check has to be
        // made when saving and not when choosing.
        QTest::newRow("a package whose item was deleted")
            << "deleted=001" << "套餐“美体套餐”中的服务项目“001”已被删除，请先修改该套餐，再销售或续费！" << warning
            << "ComboBox4";
    }
    void refusals() {
        QFETCH(QString, change);
        QFETCH(QString, focus);
        ThyxxsForm& f = newMember();
        // The window is filled with a package, a consultant, a care-plan line and a photo so that
        // a save which slipped through would add rows to several tables and show up in the counts.
        choose(f.ComboBox4, QStringLiteral("美体套餐"));
        choose(f.ComboBox2, QStringLiteral("王芳"));
        addCarePlanLine(QStringLiteral("面部护理"), QString());
        f.addPhotoSlot(picture(QStringLiteral("p.png")), QString(), QString());
        const QString key = change.section(u'=', 0, 0);
        // Splitting keeps empty parts: password=|1 gives an empty password and the confirmation 1,
        // and a value of blanks stays as it is. So values[0] exists for every key.
        const QStringList values = change.section(u'=', 1).split(u'|');
        if (key == QLatin1String("card"))
            f.Edit1->setText(values[0]);
        else if (key == QLatin1String("name"))
            f.Edit2->setText(values[0]);
        else if (key == QLatin1String("password")) {
            f.Edit6->setText(values[0]);
            f.Edit7->setText(values[1]);
        } else if (key == QLatin1String("birthday")) {
            f.Edit3->setText(values[0]);
            f.Edit4->setText(values[1]);
        } else if (key == QLatin1String("paid"))
            f.CurrencyEdit2->setValue(values[0].toDouble());
        else if (key == QLatin1String("deleted"))
            tdb->exec(QStringLiteral("delete from [服务项目] where [项目编号]='%1'").arg(values[0]));
        f.show();
        f.activateWindow();
        // QApplication::focusWidget() is null unless one of the application's windows is active,
        // so the focus check below depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Taken after the set-up, so that a difference can come from the save alone.
        const QMap<QString, int> before = counts();

        // -1 is neither Accepted nor Rejected. If the window were closed either way, the result
        // would change and the check below would notice.
        f.setResult(-1);
        f.BitBtn6Click();
        QCOMPARE(seam->shown.size(), 1);
        QTEST(seam->lastText(), "message");
        QTEST(int(seam->shown.first().icon), "icon");
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(f.isVisible());
        QCOMPARE(f.result(), -1);
        QCOMPARE(counts(), before);
        // After a mismatch both password fields are emptied; joining the two texts checks them in
        // one comparison.
        if (key == QLatin1String("password"))
            QCOMPARE(f.Edit6->text() + f.Edit7->text(), QString());
        f.hide();
    }

    // A package sells again once the line of its deleted item is gone: the
    // member gets the sessions of the lines that are left.
    void aPackageSellsAgainOnceEdited() {
        // The service item goes but the package line that names it stays, the state in which the
        // package must not be sold.
        tdb->exec(QStringLiteral("delete from [服务项目] where [项目编号]='001'"));
        ThyxxsForm& f = newMember();
        choose(f.ComboBox4, QStringLiteral("美体套餐"));
        // The card number is noted before saving, so both queries below look for the number this
        // window was going to use.
        const QString card = f.Edit1->text();
        f.BitBtn6Click();
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("套餐“美体套餐”中的服务项目“001”已被删除，请先修改该套餐，再销售或续费！")});
        QCOMPARE(row(QStringLiteral("select count(*) from [会员信息] where [会员卡号]='%1'").arg(card)), QStringLiteral("0"));
        seam->clear();
        tdb->exec(QStringLiteral("delete from [套餐明细] where [套餐编号]='T01' and [项目编号]='001'"));
        // The second attempt uses the same window without typing anything again, so the refusal
        // must have left the input as it was. With the line of item 001 gone, item 002 with its 5
        // sessions is what the member gets.
        f.BitBtn6Click();
        QVERIFY(seam->shown.isEmpty());
        QCOMPARE(rows(QStringLiteral("select [项目编号]||'|'||[剩余次数] from [会员套餐] where [会员卡号]='%1'").arg(card)),
                 QStringList{QStringLiteral("002|5")});
    }

    // A statement that fails half way leaves no row of the save behind.
    void failureWritesNothing() {
        // In SQLite raise(abort) undoes the failing statement alone and leaves the transaction
        // open. The rows written earlier in the save disappear only if the save itself rolls back,
        // which is what the counts check.
        tdb->exec(QStringLiteral("create trigger [refuse photo] before insert on [会员照片] "
                                 "begin select raise(abort, 'disk full'); end;"));
        ThyxxsForm& f = newMember();
        choose(f.ComboBox4, QStringLiteral("美体套餐"));
        choose(f.ComboBox2, QStringLiteral("王芳"));
        addCarePlanLine(QStringLiteral("面部护理"), QString());
        f.addPhotoSlot(picture(QStringLiteral("p.png")), QString(), QString());
        const QMap<QString, int> before = counts();
        // The database error must reach the caller as an exception and not be swallowed by the
        // handler.
        QVERIFY_THROWS_EXCEPTION(db::Error, f.BitBtn6Click());
        QCOMPARE(counts(), before);
        // Nothing is left open either: the next save goes through.
        tdb->exec(QStringLiteral("drop trigger [refuse photo];"));
        f.BitBtn6Click();
        QCOMPARE(tdb->count(QStringLiteral("会员照片")), 1);
        // Exactly two more payments, the card and the package, show that the failed attempt left
        // none of its own behind.
        QCOMPARE(tdb->count(QStringLiteral("会员交费")), before[QStringLiteral("会员交费")] + 2);
    }

    // 修改会员: only personal data, girths, password and consultant change;
    // the care plan and the photos are rewritten whole.
    void modify_data() {
        QTest::addColumn<QString>("passwordAction"); // untouched, new, cleared
        QTest::addColumn<QString>("typedPassword");  // what then opens the card ("-" none)
        // The typed password is the one behind the hash that modify() stores for the member before
        // opening the window.
        QTest::newRow("password untouched keeps the stored hash") << "untouched" << "9999";
        QTest::newRow("a new password") << "new" << "4321";
        QTest::newRow("password removed") << "cleared" << "";
    }
    void modify() {
        QFETCH(QString, passwordAction);
        QFETCH(QString, typedPassword);
        const QString kept = picture(QStringLiteral("kept.png"));
        const QString hash = passwords::hash(QStringLiteral("9999"));
        // The member is chosen to hold awkward values: birthday 00-00, a consultant who is
        // disabled, one photo whose file does not exist. The three-argument arg() fills its places
        // in one pass, so a percent sign inside the hash or a path is not taken for another place.
        tdb->exec(QStringLiteral(
                      "insert into [会员信息] ([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[售价],[积分],[会员生日],[永久会员],"
                      "[会员密码],[会员顾问],[套餐编号],[身高(cm)],[体重(kg)],[累计交费],[腰围开始]) values "
                      "('0020','王五','男','金卡',300,800,7,'00-00',1,'%1','李娜','T01',170,60.5,800,80);"
                      "insert into [会员护理计划] values ('0020','面部护理','一'),('0020','肩颈护理','二');"
                      "insert into [会员照片] values ('0020',0,'%2/gone.png','旧','') ,('0020',1,'%3','留','说明');"
                      "insert into [会员套餐] values ('0020','001',3,7,'');")
                      .arg(hash, tdb->dir(), kept));
        ThyxxsForm& f = *hyxxsForm;
        QVERIFY(f.prepareModify(QStringLiteral("0020"), 2));
        QCOMPARE(f.windowTitle(), QStringLiteral("修改会员"));
        QVERIFY(!f.Edit1->isEnabled());
        // 00-00 is loaded as it is stored, and the save further down must accept it without a
        // message.
        QCOMPARE(f.Edit3->text() + u'/' + f.Edit4->text(), QStringLiteral("00/00"));
        QCOMPARE(f.Edit8->text() + u'/' + f.Edit10->text(), QStringLiteral("170/60.5"));
        // A hash cannot be turned back into the password, so both fields show a placeholder, which
        // the save has to tell apart from a typed password.
        QCOMPARE(f.Edit6->text(), ThyxxsForm::kPasswordPlaceholder);
        QCOMPARE(f.Edit7->text(), ThyxxsForm::kPasswordPlaceholder);
        QVERIFY(!f.CheckBox1->isChecked());
        // A permanent member has no expiry date; the field then shows today and stays disabled
        // until CheckBox1 is ticked.
        QCOMPARE(f.DateEdit1->date(), QDate::currentDate());
        QVERIFY(!f.DateEdit1->isEnabled());
        QCOMPARE(f.ComboBox1->currentText(), QStringLiteral("男"));
        QCOMPARE(f.ComboBox2->currentIndex(), -1); // 李娜 is disabled
        QCOMPARE(f.ComboBox4->currentText(), QStringLiteral("美体套餐"));
        QCOMPARE(f.Label28->text(), QStringLiteral("250"));
        // Here the field shows the member's current balance of 300, not the 1000 the gold card is
        // worth when sold.
        QCOMPARE(f.CurrencyEdit1->value(), 300.0);
        QCOMPARE(f.girths[0]->value(), 80.0);
        QVERIFY(!f.PageControl1->isTabVisible(0) && !f.PageControl1->isTabVisible(1));
        QCOMPARE(f.PageControl1->currentWidget(), f.TabSheet3);
        QVERIFY(f.CheckBox2->isHidden() && f.CheckBox3->isHidden());
        // The photo stored as number 1 moves up to index 0, since the loaded photos are numbered
        // without gaps.
        QCOMPARE(f.zpsl, 1); // the missing file is left out
        QCOMPARE(f.zplj[0], kept);
        QVERIFY(f.photoPanel(0) && !f.photoPanel(1));
        QCOMPARE(dm->ADODS_tmphljh->recordCount(), 2);

        // The window is shown so that the keystrokes reach visible fields and the later check that
        // the save closed it means something.
        f.show();
        if (passwordAction == QLatin1String("new")) {
            // The placeholder is selected and overtyped by keystrokes, the way a user replaces it,
            // and not set by setText().
            for (QLineEdit* e : {f.Edit6, f.Edit7}) {
                e->selectAll();
                QTest::keyClicks(e, QStringLiteral("4321"));
            }
        } else if (passwordAction == QLatin1String("cleared")) {
            for (QLineEdit* e : {f.Edit6, f.Edit7}) {
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Backspace);
            }
        }
        f.Edit2->setText(QStringLiteral("王五改"));
        f.Edit10->setText(QStringLiteral("58"));
        f.girths[0]->setValue(76);
        f.CheckBox1->setChecked(true);
        // setChecked() does not emit clicked(), so the handler is called by hand. It has to run
        // before the date is set, as a member with an expiry date is no longer permanent.
        f.CheckBox1Click();
        f.DateEdit1->setDate(QDate(2030, 1, 31));
        f.BitBtn6Click();
        QCOMPARE(seam->texts(), QStringList());
        QVERIFY(!f.isVisible());

        // Changed are the name, the weight, the waist and the expiry. Balance, price, points,
        // package and total paid keep the inserted values, and 李娜 stays the consultant although
        // the list could not show her.
        QCOMPARE(row(QStringLiteral("select [会员姓名]||'|'||[会员类型]||'|'||[卡内余额]||'|'||[售价]||'|'||[积分]||'|'||[会员顾问]||'|'||"
                                    "[套餐编号]||'|'||[体重(kg)]||'|'||[腰围开始]||'|'||[永久会员]||'|'||ifnull([到期日期],'NULL')||'|'||"
                                    "[累计交费] from [会员信息] where [会员卡号]='0020'")),
                 QStringLiteral("王五改|金卡|300.0|800.0|7|李娜|T01|58.0|76.0|0|2030-01-31|800.0"));
        const QString stored = row(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]='0020'"));
        // The text must be identical to the old hash; otherwise the placeholder could have been
        // hashed and stored as a new password.
        if (passwordAction == QLatin1String("untouched"))
            QCOMPARE(stored, hash);
        else if (typedPassword.isEmpty())
            QCOMPARE(stored, QString());
        else
            QVERIFY(passwords::verify(typedPassword, stored));
        QCOMPARE(rows(QStringLiteral("select [护理项目名称] from [会员护理计划] where [会员卡号]='0020' order by rowid")),
                 (QStringList{"面部护理", "肩颈护理"}));
        // The missing photo's row is gone and the remaining one is renumbered from 1 to 0, because
        // the photos are written anew from what the window holds.
        QCOMPARE(rows(QStringLiteral("select [序号]||'|'||[照片路径]||'|'||[简要说明] from [会员照片] where [会员卡号]='0020'")),
                 QStringList{"0|" + kept + "|留"});
        // A count cannot be negative, so a sum of zero means that each of the four tables is empty
        // and the change booked no money, commission or points.
        QCOMPARE(tdb->count(QStringLiteral("会员交费")) + tdb->count(QStringLiteral("会员余额变动")) +
                     tdb->count(QStringLiteral("提成明细")) + tdb->count(QStringLiteral("会员积分管理")),
                 0);
        QCOMPARE(tdb->count(QStringLiteral("会员套餐")), 1);
        QCOMPARE(mainForm->Label12->text(), QStringLiteral("王五改"));
    }

    // 修改会员 without a member that may be modified opens nothing.
    void modifyFromPanelRefuses_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        // An empty message means that no message box may appear at all, so the call has to return
        // silently.
        QTest::newRow("no current member") << "" << "" << "";
        QTest::newRow("walk-in customer") << "00000" << "无" << "不能对散客进行修改！";
        QTest::newRow("prospect") << "0002" << "意向会员" << "不能对意向会员进行修改！";
        // The panel can still show a member whose row has been deleted; 0999 stands for one that
        // the database does not know.
        QTest::newRow("member gone since") << "0999" << "金卡" << "";
    }
    void modifyFromPanelRefuses() {
        QFETCH(QString, card);
        QFETCH(QString, type);
        QFETCH(QString, message);
        // The current member is taken from the panel's labels, so setting the number and the type
        // there is enough to choose whom the call acts on.
        mainForm->Label11->setText(card);
        mainForm->Label13->setText(type);
        bool opened = false;
        seam->dialogs[QStringLiteral("hyxxsForm")] = [&](QDialog*) {
            opened = true;
            return int(QDialog::Rejected);
        };
        ThyxxsForm::openModifyFromMain();
        QVERIFY(!opened);
        QCOMPARE(seam->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // From the member list the window stays open for the next member.
    void continueAdding() {
        ThyxxsForm& f = newMember(1);
        QVERIFY(!f.CheckBox2->isHidden() && f.CheckBox2->isChecked());
        choose(f.ComboBox2, QStringLiteral("王芳"));
        // Card type, package, phone, photo and page are all moved away from their starting values,
        // so that the reset after the save can be seen on each of them.
        choose(f.ComboBox3, QStringLiteral("次卡"));
        choose(f.ComboBox4, QStringLiteral("美体套餐"));
        f.Edit5->setText(QStringLiteral("139"));
        addCarePlanLine(QStringLiteral("面部护理"), QString());
        f.addPhotoSlot(picture(QStringLiteral("p.png")), QString(), QString());
        f.PageControl1->setCurrentIndex(5);
        f.setResult(-1);
        f.BitBtn6Click();
        // The marker -1 is still there, so the save did not close the window.
        QCOMPARE(f.result(), -1);
        QCOMPARE(tdb->count(QStringLiteral("会员照片")), 1);
        QCOMPARE(f.Edit1->text(), QStringLiteral("0014"));
        // The consultant is carried over to the next member, while card type and package return to
        // their defaults.
        QCOMPARE(f.ComboBox2->currentText(), QStringLiteral("王芳"));
        QCOMPARE(f.ComboBox3->currentText(), QStringLiteral("金卡"));
        QCOMPARE(f.CurrencyEdit1->value(), 1000.0);
        QCOMPARE(f.ComboBox4->currentText(), QStringLiteral("无"));
        QCOMPARE(f.Label28->text(), QStringLiteral("0"));
        QCOMPARE(f.Edit2->text() + f.Edit5->text(), QString());
        QCOMPARE(f.zpsl, 0);
        QVERIFY(!f.photoPanel(0));
        // The scratch table is shared between members, so a line left in it would be saved again
        // for the next one.
        QCOMPARE(dm->ADODS_tmphljh->recordCount(), 0);
        QCOMPARE(f.PageControl1->currentIndex(), 0);
        // The member list shows the member just saved.
        QVERIFY(dm->ADODS_hyxx->isOpen());
        QVERIFY(dm->ADODS_hyxx->locate(QStringLiteral("会员卡号"), QStringLiteral("0013")));

        // The next one goes in under the proposed number.
        f.Edit2->setText(QStringLiteral("李四"));
        // The second save needs no new preparation: the name is enough, and the number 0014
        // proposed after the first save is the one that gets used.
        f.BitBtn6Click();
        QCOMPARE(f.Edit1->text(), QStringLiteral("0015"));
        QCOMPARE(row(QStringLiteral("select [会员姓名]||'|'||[会员顾问] from [会员信息] where [会员卡号]='0014'")), QStringLiteral("李四|王芳"));
    }

    // The photo strip: remove the middle one of three, the selection follows.
    void photoStrip() {
        ThyxxsForm& f = newMember();
        for (const char* n : {"a", "b", "c"})
            f.addPhotoSlot(picture(QString::fromLatin1(n) + ".png"), QString::fromLatin1(n), QString());
        // Positions are horizontal offsets in the strip. One slot width plus 10 falls into the
        // second slot, which is index 1.
        f.selectPhotoAt(ThyxxsForm::kSlotWidth + 10);
        QCOMPARE(f.zpxh, 1);
        f.removeSelectedPhoto();
        QCOMPARE(f.zpsl, 2);
        // The descriptions must close up together with the panels: after b is removed, a and c
        // stand at 0 and 1.
        QCOMPARE(f.jysm[0] + f.jysm[1], QStringLiteral("ac"));
        QVERIFY(f.photoPanel(1) && !f.photoPanel(2));
        f.selectPhotoAt(10 * ThyxxsForm::kSlotWidth); // right of the last one
        QCOMPARE(f.zpxh, 1);
        // Removing the last photo moves the selection down to index 0, so it never points past the
        // end of the strip.
        f.removeSelectedPhoto();
        QCOMPARE(f.zpxh, 0);
        f.BitBtn6Click();
        // One row with number 0 and text a shows that removed photos are not stored.
        QCOMPARE(rows(QStringLiteral("select [序号]||[简要说明] from [会员照片]")), QStringList{"0a"});
    }

    // The page buttons open the care-plan, photo and body-condition dialogs,
    // and what those leave in the window is what the save stores.
    void pageDialogsFeedTheSave() {
        // The items end up in the care-plan dialog's list in this order, so index 1 chosen below
        // is 肩颈护理, the name expected in the saved row.
        tdb->exec(QStringLiteral("insert into [护理项目] ([项目名称]) values ('面部护理'),('肩颈护理');"));
        hljhForm = new ThljhForm;
        xzzpForm = new TxzzpForm;
        pfzkForm = new TpfzkForm;
        const QString photo = picture(QStringLiteral("side.png"));
        ThyxxsForm& f = newMember();
        // Each handler fills its dialog and clicks its own BitBtn1; the Rejected it returns does
        // not matter, since the click has already passed the data to the member window.
        seam->dialogs[QStringLiteral("hljhForm")] = [](QDialog*) {
            hljhForm->ComboBox1->setCurrentIndex(1);
            hljhForm->Memo1->setPlainText(QStringLiteral("每月两次"));
            hljhForm->BitBtn1->click();
            return int(QDialog::Rejected);
        };
        seam->dialogs[QStringLiteral("xzzpForm")] = [&](QDialog*) {
            // The picture path is put straight into the field, so no file chooser has to be
            // opened.
            xzzpForm->zpwj = photo;
            xzzpForm->Edit1->setText(QStringLiteral("侧面"));
            xzzpForm->BitBtn1->click();
            return int(QDialog::Rejected);
        };
        seam->dialogs[QStringLiteral("pfzkForm")] = [](QDialog*) {
            pfzkForm->BitBtn1->click();
            return int(QDialog::Rejected);
        };
        f.BitBtn3->click();
        f.BitBtn8->click();
        f.BitBtn1->click();
        QCOMPARE(f.zpsl, 1);
        QVERIFY(f.Memo1->toPlainText().startsWith(QStringLiteral("体质类型：")));
        f.BitBtn6Click();
        QCOMPARE(seam->texts(), QStringList());
        QCOMPARE(rows(QStringLiteral("select [护理项目名称]||'|'||[护理内容] from [会员护理计划]")), QStringList{"肩颈护理|每月两次"});
        QCOMPARE(rows(QStringLiteral("select [序号]||'|'||[照片路径]||'|'||[简要说明] from [会员照片]")), QStringList{"0|" + photo + "|侧面"});
        // The save trims the text of Memo1, so the comparison trims the window's text as well.
        QCOMPARE(row(QStringLiteral("select [皮肤状况] from [会员信息] where [会员卡号]='0013'")), f.Memo1->toPlainText().trimmed());
        // These three forms are created by this test and are unknown to cleanup(), so they are
        // released here.
        testsupport::freeGlobal(pfzkForm);
        testsupport::freeGlobal(xzzpForm);
        testsupport::freeGlobal(hljhForm);
    }

    // "添加会员卡" needs the card-type right; a type made there is chosen at once.
    void addCardTypeFromTheWindow() {
        ThyxxsForm& f = newMember();
        // The handler is registered under ThykxxForm, unlike the others, whose names start without
        // the T. The key must match the name under which the dialog is looked up.
        seam->dialogs[QStringLiteral("ThykxxForm")] = [](QDialog*) {
            hykxxForm->Edit1->setText(QStringLiteral("钻石卡"));
            hykxxForm->CurrencyEdit1->setValue(2000);
            hykxxForm->CurrencyEdit2->setValue(1500);
            hykxxForm->Edit2->setText(QStringLiteral("0.8"));
            hykxxForm->BitBtn1->click();
            return int(QDialog::Rejected);
        };
        // The right is checked against the operator's name held in LoginForm. 小李 lacks it, so the
        // message appears, the dialog does not open and the list keeps its two types.
        LoginForm->dlczry = QStringLiteral("小李");
        f.SpeedButton1->click();
        QCOMPARE(seam->texts(), QStringList{"对不起，您无权进行会员卡设置操作！"});
        QCOMPARE(f.ComboBox3->count(), 2);

        LoginForm->dlczry = kSuper;
        seam->clear();
        f.SpeedButton1->click();
        QCOMPARE(seam->texts(), QStringList());
        // The new type is not just added but selected, so value, price and discount must already
        // show its 2000, 1500 and 0.8.
        QCOMPARE(f.ComboBox3->currentText(), QStringLiteral("钻石卡"));
        QCOMPARE(f.CurrencyEdit1->value(), 2000.0);
        QCOMPARE(f.CurrencyEdit2->value(), 1500.0);
        QCOMPARE(f.Label23->text(), QStringLiteral("0.8"));
    }
};

// QTEST_MAIN creates the application object that the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMemberSave)
#include "tst_membersave.moc"
