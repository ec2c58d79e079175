/*
 * Walks the commission-strategy window and its three dialogs through a seeded catalogue and reads
 * the results back from the database. The main list holds the priced items and a detail grid holds
 * one line per employee type for the current item. The set-commission dialog copies that detail
 * into a working list, which a further dialog edits line by line, and its save replaces the stored
 * rules of one item or of a whole kind. A second tab keeps recharge schemes and amount ranges.
 * Dialogs are modal, so what happens inside one is given to the seam as a script before the click
 * that opens it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "catalogue_fixture.h"
#include "platform/db/dberror.h"
#include "settings/cztc.h"
#include "settings/sztc.h"
#include "settings/tccl.h"
#include "settings/xgtc.h"

namespace {

// Three employee types; services, products, card types and a package, some
// disabled and some priced 0. The seed already holds the card type 意向会员
// ([编号] 1, priced 0).
const char* const kCatalogue =
    "insert into [员工类型] ([类型名称]) values ('技师'), ('顾问'), ('前台');"
    "insert into [服务项目] ([项目编号],[项目名称],[单价],[禁用],[备注]) values"
    " ('S02','按摩',200,0,''), ('S01','足疗',128,0,'招牌'), ('S03','拔罐',0,0,''), ('S04','刮痧',90,1,'');"
    "insert into [产品信息] ([产品编号],[产品名称],[售价],[禁用],[备注]) values"
    " ('P01','精油',58.5,0,''), ('P02','面膜',30,1,'');"
    "insert into [会员卡信息] ([会员卡名称],[售价],[禁用],[备注]) values ('金卡',1000,0,''), ('银卡',500,1,'');"
    "insert into [套餐信息] ([套餐编号],[套餐名称],[售价],[禁用],[备注]) values ('T01','养生套餐',300,0,'');";

// These are the texts stored as the method of a rule. In the dialogs' combo boxes they stand at
// index 0, 1 and 2 in this order, which is what the method arguments below mean.
const QString kNone = QStringLiteral("不参与提成");
const QString kPercent = QStringLiteral("按比例提成(%)");
const QString kFixed = QStringLiteral("按固定金额提成");

} // namespace

// The windows and data sets are globals shared by all cases, so init() builds them afresh and
// cleanup() tears them down each time. The helpers follow a user's path: select an item, open the
// dialog, fill it in and save.
class TestCommissionStrategy : public fixture::ItemRulesTest {
    Q_OBJECT

    db::DataSet* detail() const { return qmsvkrDMForm->ADODS_tmpxstc1; }

    // The detail grid, one "type method v1 .. v6" text per line.
    QStringList detailLines() const { return fixture::rowTexts(*detail(), 1); }

    // The stored rules of one item, "type method v1 .. v6 | form result t1 t2 t3" per row.
    QStringList rules(const QString& kind, const QString& code) {
        // Ordering by rowid returns the rows in the order the save inserted them, so the expected
        // lists can follow the employee types: 技师, 顾问, 前台.
        return storedRows(QStringLiteral("select * from [销售提成设置] where [类别]=:lb and [编号]=:bh order by rowid"),
                          kind, code, 2, 10);
    }

    // Opens 设置提成 on the named item and runs the script inside the dialog.
    void setCommission(const QString& name, std::function<void()> body) {
        // Returns once the dialog has ended, so checks on widgets of the open dialog belong in the
        // body and checks on stored rules after the call.
        inRulesDialog(name, tcclForm->BitBtn2, QStringLiteral("sztcForm"), body);
    }

    // Sets the unified method and the three numbers, then saves.
    void saveUnified(int method, const QString& e1, const QString& e2, const QString& e3) {
        sztcForm->RadioButton1->click();
        sztcForm->ComboBox1->setCurrentIndex(method);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so it is emitted by hand to run the handler. The numbers go in after it, as they
        // would when typed.
        emit sztcForm->ComboBox1->activated(method);
        sztcForm->Edit1->setText(e1);
        sztcForm->Edit2->setText(e2);
        sztcForm->Edit3->setText(e3);
        sztcForm->BitBtn1->click();
    }

    // Edits the current per-type line through 修改提成.
    void editTypeLine(const QString& type, int method, const QString& e1, const QString& e2 = "0",
                      const QString& e3 = "0", bool save = true) {
        db::DataSet* list = qmsvkrDMForm->ADODS_tmpxstc2;
        // The dialog edits the current line of the working list, so the list has to stand on the
        // wanted type before the button is clicked.
        QVERIFY(list->locate(QStringLiteral("员工类型"), type));
        // The script is registered first because the click below does not return until the dialog
        // has closed.
        seam->dialogs["xgtcForm"] = fixture::script([=] {
            xgtcForm->ComboBox1->setCurrentIndex(method);
            emit xgtcForm->ComboBox1->activated(method);
            xgtcForm->Edit1->setText(e1);
            xgtcForm->Edit2->setText(e2);
            xgtcForm->Edit3->setText(e3);
            (save ? xgtcForm->BitBtn1 : xgtcForm->BitBtn2)->click();
        });
        // The edit button is disabled while the unified form is chosen, and click() on a disabled
        // button does nothing, so the per-type form is selected first.
        sztcForm->RadioButton2->click();
        sztcForm->SpeedButton1->click();
    }

private slots:
    void init() {
        setUp(QString::fromUtf8(kCatalogue));
        create(tcclForm);
        create(sztcForm);
        create(xgtcForm);
        create(cztcForm);
        // Opens the item list and fills the detail. Cases that change rules or employee types in
        // the database afterwards call it again when the window has to show them.
        tcclForm->prepare();
    }
    void cleanup() { tearDown(); }

    // --- the window ------------------------------------------------------

    void openerNeedsTheRight() {
        // prepare() in init() has opened the list. Closing it gives the later check its meaning: a
        // refused user must not cause it to be opened.
        items()->close();
        bool shown = false;
        expectDenied(QStringLiteral("tcclForm"), QStringLiteral("tccl"), QStringLiteral("对不起，您无权进行提成策略操作！"),
                     shown);
        QVERIFY(!items()->isOpen());

        fixture::loginAs(QStringLiteral("超级用户"));
        // Drops the refusal recorded so far, so that the empty list at the end speaks for the
        // permitted opening alone.
        seam->clear();
        fixture::runCommand(QStringLiteral("tccl"));
        QVERIFY(shown);
        QVERIFY(seam->shown.isEmpty());
    }

    // Enabled items of the four kinds in this order, items priced 0 included.
    void openingListsEnabledItems() {
        // Three seeded items are disabled, S04, P02 and 银卡, which leaves seven of the ten.
        QCOMPARE(fixture::column(items(), QStringLiteral("类别")),
                 QStringList({"服务项目", "服务项目", "服务项目", "产品", "会员卡", "会员卡", "套餐"}));
        // S02 is inserted before S01 but listed after it, so items within a kind are sorted by
        // code. The card codes 1 and 2 are the numbers of the seeded 意向会员 and of 金卡.
        QCOMPARE(fixture::column(items(), QStringLiteral("编号")), QStringList({"S01", "S02", "S03", "P01", "1", "2", "T01"}));
        QCOMPARE(shownNames(), QStringList({"足疗", "按摩", "拔罐", "精油", "意向会员", "金卡", "养生套餐"}));
        QCOMPARE(fixture::column(items(), QStringLiteral("单价")), QStringList({"128", "200", "0", "58.5", "0", "1000", "300"}));
        QCOMPARE(fixture::shownColumns(tcclForm->DBGrid1),
                 QStringList({"编号:120", "名称:160", "单价:100", "备注:336"}));
        QCOMPARE(fixture::shownColumns(tcclForm->DBGrid2),
                 QStringList({"员工类型:72", "提成方式:90", "轮单提成比例(%):95", "轮单提成金额:88", "点单提成比例(%):95",
                              "点单提成金额:88", "其它提成比例(%):95", "其它提成金额:88"}));
        QCOMPARE(tcclForm->Label2->text(), QStringLiteral("足疗"));
        // No rules yet: every type, also without a rule.
        QCOMPARE(detailLines(), QStringList({"技师 不参与提成 0 0 0 0 0 0", "顾问 不参与提成 0 0 0 0 0 0",
                                             "前台 不参与提成 0 0 0 0 0 0"}));
        QCOMPARE(tcclForm->ComboBox1->currentIndex(), 0);
        QCOMPARE(tcclForm->PageControl1->currentIndex(), 0);
    }

    void filters_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all kinds, no name") << 0 << "" << QStringList{"足疗", "按摩", "拔罐", "精油", "意向会员", "金卡", "养生套餐"};
        QTest::newRow("services") << 1 << "" << QStringList{"足疗", "按摩", "拔罐"};
        QTest::newRow("products with a name") << 2 << "精" << QStringList{"精油"};
        QTest::newRow("products, name of a service") << 2 << "足" << QStringList{};
        // A name of one blank counts as no name; searched for literally it would find neither card
        // type.
        QTest::newRow("card types") << 3 << " " << QStringList{"意向会员", "金卡"};
        QTest::newRow("packages") << 4 << "" << QStringList{"养生套餐"};
        // 意向会员 belongs to the kind 会员卡 but has no 卡 in its own name, so its absence shows that the
        // name is searched and not the kind.
        QTest::newRow("name alone over all kinds") << 0 << "卡" << QStringList{"金卡"};
        // A quote would end a text inside a filter expression, so it must be treated as an
        // ordinary character, and no item name contains one.
        QTest::newRow("a quote matches nothing") << 0 << "'" << QStringList{};
    }
    void filters() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QStringList, names);
        tcclForm->ComboBox1->setCurrentIndex(kind);
        tcclForm->Edit1->setText(name);
        tcclForm->BitBtn1->click();
        QCOMPARE(shownNames(), names);
        // value(0) on an empty list gives an empty string, so the row that finds nothing also
        // expects an empty name label.
        QCOMPARE(tcclForm->Label2->text(), names.value(0));
    }

    // A search that finds nothing: no name, every type without a rule, and
    // 设置提成 does nothing.
    void emptySearchShowsNoItem() {
        // S01 was the current item and now has a rule. If the search left the old item in use, the
        // detail would show its 5 instead of zeros.
        db->exec(QStringLiteral("insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成金额]) values"
                                " ('服务项目','S01','技师','按固定金额提成',5)"));
        tcclForm->Edit1->setText(QStringLiteral("没有"));
        tcclForm->BitBtn1->click();
        QVERIFY(items()->isEmpty());
        QCOMPARE(tcclForm->Label2->text(), QString());
        QCOMPARE(detailLines().size(), 3);
        QVERIFY(detailLines().first().startsWith(QStringLiteral("技师 不参与提成 0")));
        // A failure inside the script ends only the script, but it is recorded and fails the case.
        seam->dialogs["sztcForm"] = fixture::script([] { QFAIL("opened"); });
        tcclForm->BitBtn2->click();
        QVERIFY(seam->shown.isEmpty());
    }

    // The kind list applies at once and drops the typed name until 查询.
    void changingTheKindDropsTheName() {
        tcclForm->Edit1->setText(QStringLiteral("足"));
        tcclForm->BitBtn1->click();
        QCOMPARE(shownNames(), QStringList{"足疗"});
        // Setting the index alone is enough here: the list reacts to the change itself, without 查询
        // and without an emitted activated().
        tcclForm->ComboBox1->setCurrentIndex(1);
        QCOMPARE(shownNames(), QStringList({"足疗", "按摩", "拔罐"}));
        QCOMPARE(tcclForm->Edit1->text(), QStringLiteral("足"));
        // No package has 足 in its name, so the list would be empty if the text still standing in
        // the edit were applied.
        tcclForm->ComboBox1->setCurrentIndex(4);
        QCOMPARE(shownNames(), QStringList{"养生套餐"});
        QCOMPARE(tcclForm->Label2->text(), QStringLiteral("养生套餐"));
    }

    // Moving through the list (keys or clicks) shows each item's rules.
    void detailFollowsTheCurrentItem() {
        // The rule sits on the second item and on the second employee type, so the first step must
        // bring it in and the next step must clear it from the same line.
        db->exec(QStringLiteral("insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],"
                                "[轮单提成比例(%)],[轮单提成金额],[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],"
                                "[其它提成金额]) values ('服务项目','S02','顾问','按比例提成(%)',10,20,5,10,0,0)"));
        // The window is shown and the grid given the focus, so that the key presses act on it as
        // they would for a user.
        tcclForm->show();
        tcclForm->DBGrid1->setFocus();
        QTest::keyClick(tcclForm->DBGrid1, Qt::Key_Down);
        QCOMPARE(tcclForm->Label2->text(), QStringLiteral("按摩"));
        QCOMPARE(detailLines().at(1), QStringLiteral("顾问 按比例提成(%) 10 20 5 10 0 0"));
        QTest::keyClick(tcclForm->DBGrid1, Qt::Key_Down);
        QCOMPARE(tcclForm->Label2->text(), QStringLiteral("拔罐"));
        QCOMPARE(detailLines().at(1), QStringLiteral("顾问 不参与提成 0 0 0 0 0 0"));
        tcclForm->hide();
    }

    void itemsPricedZeroAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("service") << "拔罐";
        QTest::newRow("card type") << "意向会员";
    }
    void itemsPricedZeroAreRefused() {
        QFETCH(QString, name);
        selectItem(name);
        // A price of 0 is refused before the dialog opens, for a percentage of it is 0 and an
        // amount cannot be expressed as a share of it.
        seam->dialogs["sztcForm"] = fixture::script([] { QFAIL("opened"); });
        tcclForm->BitBtn2->click();
        QCOMPARE(seam->texts(), QStringList{"设置提成时价格不能为零！"});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
    }

    void exitClosesTheLists() {
        // Sets a kind filter first, so that the check on filtered() has something to find cleared
        // after closing.
        tcclForm->ComboBox1->setCurrentIndex(1);
        tcclForm->BitBtn3->click();
        QVERIFY(!items()->isOpen());
        QVERIFY(!items()->filtered());
        QVERIFY(!detail()->isOpen());
        QVERIFY(!qmsvkrDMForm->ADODS_czkcztcsz->isOpen());
        QVERIFY(!qmsvkrDMForm->ADODS_tcxftcsz->isOpen());
    }

    // --- the set-commission dialog ---------------------------------------

    void dialogCaptionsFollowTheKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("codeCaption");
        QTest::addColumn<QString>("applyToAll");
        QTest::addColumn<QString>("firstEdit");
        QTest::addColumn<bool>("threePairs");
        QTest::newRow("service") << "足疗" << "服务项目信息" << "项目编号：" << "所有服务项目都按照该策略提成" << "轮单提成：" << true;
        QTest::newRow("product") << "精油" << "产品信息" << "产品编号：" << "所有产品都按照该策略提成" << "轮单提成：" << true;
        // Card types and packages have a single sales value in place of the three separate ones,
        // so the second edit and its label are hidden.
        QTest::newRow("card type") << "金卡" << "会员卡信息" << "卡 编 号：" << "所有会员卡都按照该策略提成" << "销售提成："
                                   << false;
        QTest::newRow("package") << "养生套餐" << "套餐信息" << "套餐编号：" << "所有套餐都按照该策略提成" << "销售提成："
                                 << false;
    }
    void dialogCaptionsFollowTheKind() {
        QFETCH(QString, name);
        QFETCH(QString, box);
        QFETCH(QString, codeCaption);
        QFETCH(QString, applyToAll);
        QFETCH(QString, firstEdit);
        QFETCH(bool, threePairs);
        setCommission(name, [&] {
            QCOMPARE(sztcForm->GroupBox1->title(), box);
            QCOMPARE(sztcForm->Label1->text(), codeCaption);
            QCOMPARE(sztcForm->Label6->text(), name);
            QCOMPARE(sztcForm->CheckBox1->text(), applyToAll);
            QCOMPARE(sztcForm->Label10->text(), firstEdit);
            // isVisible() is true only while the dialog is on screen, so this has to be read
            // inside the script.
            QCOMPARE(sztcForm->Edit2->isVisible(), threePairs);
            QCOMPARE(sztcForm->Label12->isVisible(), threePairs);
            // A fresh item: unified, no commission, zeros.
            QVERIFY(sztcForm->RadioButton1->isChecked());
            QCOMPARE(sztcForm->ComboBox1->currentIndex(), 0);
            QCOMPARE(sztcForm->Edit1->text(), QStringLiteral("0"));
            QVERIFY(!sztcForm->SpeedButton1->isEnabled());
            QVERIFY(!sztcForm->CheckBox1->isChecked());
            // The working list has one line per employee type even when nothing is stored for the
            // item.
            QCOMPARE(qmsvkrDMForm->ADODS_tmpxstc2->recordCount(), 3);
        });
    }

    void unifiedPercentageOnAService() {
        setCommission(QStringLiteral("足疗"), [&] {
            QCOMPARE(sztcForm->Label7->text(), QStringLiteral("128"));
            QCOMPARE(sztcForm->Label8->text(), QStringLiteral("招牌"));
            // The third number is left empty and is stored as 0.
            saveUnified(1, "10", "5", "");
        });
        // On 128, 10 % is 12.8 and 5 % is 6.4. After the bar come the form, 1 for unified, the
        // method index, 1 for a percentage, and the numbers as entered, from which the dialog is
        // refilled when it is opened again.
        const QString rule = QStringLiteral("按比例提成(%) 10 12.8 5 6.4 0 0 | 1 1 10 5 0");
        QCOMPARE(rules("服务项目", "S01"), QStringList({"技师 " + rule, "顾问 " + rule, "前台 " + rule}));
        QVERIFY(seam->shown.isEmpty());
        // The window shows the saved item's rules at once.
        QCOMPARE(detailLines().first(), QStringLiteral("技师 按比例提成(%) 10 12.8 5 6.4 0 0"));
        // Reopening restores the setting.
        setCommission(QStringLiteral("足疗"), [&] {
            QVERIFY(sztcForm->RadioButton1->isChecked());
            QCOMPARE(sztcForm->ComboBox1->currentText(), kPercent);
            QCOMPARE(QStringList({sztcForm->Edit1->text(), sztcForm->Edit2->text(), sztcForm->Edit3->text()}),
                     QStringList({"10", "5", "0"}));
        });
    }

    // A card type has one value for all three pairs.
    void unifiedFixedAmountOnACardType() {
        // The 7 and the 9 go into edits that are hidden for a card type, so they must not count.
        // The 50 fills all three pairs, and on a price of 1000 it makes 5 %.
        setCommission(QStringLiteral("金卡"), [&] { saveUnified(2, "50", "7", "9"); });
        const QString rule = QStringLiteral("按固定金额提成 5 50 5 50 5 50 | 1 2 50 50 50");
        QCOMPARE(rules("会员卡", "2"), QStringList({"技师 " + rule, "顾问 " + rule, "前台 " + rule}));
    }

    void unifiedNoCommissionClearsTheNumbers() {
        // The entered numbers are dropped both from the pairs and from the three stored entries,
        // so they cannot come back when the dialog is opened again.
        setCommission(QStringLiteral("按摩"), [&] { saveUnified(0, "10", "5", "3"); });
        QCOMPARE(rules("服务项目", "S02").first(), QStringLiteral("技师 不参与提成 0 0 0 0 0 0 | 1 0 0 0 0"));
    }

    // Apply to all: the enabled services with a price, each on its own price;
    // the old rules of the kind go, also those of disabled or unpriced ones.
    void applyToAllServices() {
        // Three rules to tell apart: S04 is disabled and S03 costs 0, so their rules go without
        // being replaced, while P01 belongs to another kind and has to keep its own.
        db->exec(QStringLiteral("insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成金额]) values"
                                " ('服务项目','S04','技师','按固定金额提成',9), ('服务项目','S03','技师','按固定金额提成',9),"
                                " ('产品','P01','技师','按固定金额提成',9)"));
        setCommission(QStringLiteral("足疗"), [&] {
            sztcForm->CheckBox1->setChecked(true);
            saveUnified(1, "10", "0", "0");
        });
        // The same 10 % gives 12.8 on the price of 128 and 20 on the price of 200.
        QCOMPARE(rules("服务项目", "S01").first(), QStringLiteral("技师 按比例提成(%) 10 12.8 0 0 0 0 | 1 1 10 0 0"));
        QCOMPARE(rules("服务项目", "S02").first(), QStringLiteral("技师 按比例提成(%) 10 20 0 0 0 0 | 1 1 10 0 0"));
        QCOMPARE(rules("服务项目", "S02").size(), 3);
        QVERIFY(rules("服务项目", "S03").isEmpty());
        QVERIFY(rules("服务项目", "S04").isEmpty());
        QCOMPARE(rules("产品", "P01").size(), 1);
    }

    // Per type, apply to all: the fixed amount carries over, the percentage
    // follows each item's price.
    void perTypeApplyToAllCarriesTheOwnHalf() {
        setCommission(QStringLiteral("足疗"), [&] {
            editTypeLine(QStringLiteral("技师"), 2, "20", "0", "0");
            // 20 of 128 is 15.625 %, a tie that goes to the even hundredth, 15.62. Field 3 is the
            // first percentage and field 4 the amount belonging to it.
            QCOMPARE(qmsvkrDMForm->ADODS_tmpxstc2->asString(3), QStringLiteral("15.62"));
            editTypeLine(QStringLiteral("顾问"), 1, "10", "5", "0");
            sztcForm->CheckBox1->setChecked(true);
            sztcForm->BitBtn1->click();
        });
        // On 按摩 at 200 the fixed 20 stays and its percentage becomes 10. The 10 % and 5 % stay and
        // their amounts become 20 and 10. Copying both halves from 足疗 would give 15.62 and 12.8
        // here.
        QCOMPARE(rules("服务项目", "S02"),
                 QStringList({"技师 按固定金额提成 10 20 0 0 0 0 | 2 0 0 0 0", "顾问 按比例提成(%) 10 20 5 10 0 0 | 2 0 0 0 0",
                              "前台 不参与提成 0 0 0 0 0 0 | 2 0 0 0 0"}));
        QCOMPARE(rules("服务项目", "S01").first(), QStringLiteral("技师 按固定金额提成 15.62 20 0 0 0 0 | 2 0 0 0 0"));
    }

    // Per type on one item: a type not edited keeps its stored rule; the
    // reopened dialog shows the per-type form.
    void perTypeOnOneItem() {
        // The stored form is 2, per type, which makes the dialog open on the second radio button.
        // 3.84 is 3 % of 128.
        db->exec(QStringLiteral("insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],"
                                "[轮单提成比例(%)],[轮单提成金额],[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],"
                                "[其它提成金额],[提成形式],[提成结果],[轮单提成],[点单提成],[其它提成]) values"
                                " ('服务项目','S01','前台','按比例提成(%)',3,3.84,0,0,0,0,2,0,0,0,0)"));
        // Loads again, because the detail was filled before this row was inserted and the dialog
        // takes its lines from the detail.
        tcclForm->prepare();
        setCommission(QStringLiteral("足疗"), [&] {
            QVERIFY(sztcForm->RadioButton2->isChecked());
            editTypeLine(QStringLiteral("技师"), 1, "10", "20", "30");
            sztcForm->BitBtn1->click();
        });
        // Saving writes all three types again: the edited one, an explicit no-commission row for
        // 顾问, which had no rule, and the untouched 前台 with its old numbers. The entries after the
        // form are 0, since no unified setting exists.
        QCOMPARE(rules("服务项目", "S01"),
                 QStringList({"技师 按比例提成(%) 10 12.8 20 25.6 30 38.4 | 2 0 0 0 0",
                              "顾问 不参与提成 0 0 0 0 0 0 | 2 0 0 0 0",
                              "前台 按比例提成(%) 3 3.84 0 0 0 0 | 2 0 0 0 0"}));
        setCommission(QStringLiteral("足疗"), [&] {
            QVERIFY(sztcForm->RadioButton2->isChecked());
            QVERIFY(!sztcForm->RadioButton1->isChecked());
            // A per-type rule has no unified setting to show, so those controls go back to their
            // empty state and are disabled.
            QCOMPARE(sztcForm->ComboBox1->currentIndex(), 0);
            QCOMPARE(sztcForm->Edit1->text(), QStringLiteral("0"));
            QVERIFY(!sztcForm->Edit1->isEnabled());
            QVERIFY(!sztcForm->ComboBox1->isEnabled());
            QVERIFY(sztcForm->SpeedButton1->isEnabled());
            // Field 2 is the method. The list stands on its first line, 技师, which was saved as a
            // percentage.
            QCOMPARE(qmsvkrDMForm->ADODS_tmpxstc2->asString(2), kPercent);
        });
    }

    void typeDialogOfAPackage() {
        setCommission(QStringLiteral("养生套餐"), [&] {
            db::DataSet* list = qmsvkrDMForm->ADODS_tmpxstc2;
            // Uses the second line, so that showing the first one by mistake would be noticed.
            QVERIFY(list->locate(QStringLiteral("员工类型"), QStringLiteral("顾问")));
            seam->dialogs["xgtcForm"] = fixture::script([&] {
                QCOMPARE(xgtcForm->Label3->text(), QStringLiteral("顾问"));
                QCOMPARE(xgtcForm->Label4->text(), QStringLiteral("300"));
                QCOMPARE(xgtcForm->Label10->text(), QStringLiteral("销售提成："));
                QVERIFY(xgtcForm->xsbz);
                QVERIFY(!xgtcForm->Edit2->isVisible());
                QCOMPARE(xgtcForm->Edit1->width(), 120);
                // Without a commission method there is nothing to enter. The edit is enabled once
                // a method is chosen and activated().
                QVERIFY(!xgtcForm->Edit1->isEnabled());
                xgtcForm->ComboBox1->setCurrentIndex(1);
                emit xgtcForm->ComboBox1->activated(1);
                QVERIFY(xgtcForm->Edit1->isEnabled());
                xgtcForm->Edit1->setText(QStringLiteral("8"));
                xgtcForm->BitBtn1->click();
            });
            sztcForm->RadioButton2->click();
            sztcForm->SpeedButton1->click();
            QCOMPARE(list->asString(2), kPercent);
            // 8 % of 300 is 24. The single sales value is written to all three pairs, the same
            // rule as in the unified form.
            QCOMPARE(QStringList({list->asString(3), list->asString(4), list->asString(5), list->asString(6),
                                  list->asString(7), list->asString(8)}),
                     QStringList({"8", "24", "8", "24", "8", "24"}));
        });
    }

    // 不参与提成 zeroes a line; 取消 leaves it as it was.
    void typeDialogNoCommissionAndCancel() {
        setCommission(QStringLiteral("足疗"), [&] {
            db::DataSet* list = qmsvkrDMForm->ADODS_tmpxstc2;
            editTypeLine(QStringLiteral("技师"), 1, "10", "10", "10");
            // The last argument makes the script click 取消 in place of the save button, so the line
            // must keep the 10 % and the 12.8 from the edit before.
            editTypeLine(QStringLiteral("技师"), 2, "99", "99", "99", false);
            QCOMPARE(list->asString(2), kPercent);
            QCOMPARE(list->asString(4), QStringLiteral("12.8"));
            // Opens the dialog once more just to read it: it must start from the line's saved
            // method and numbers and not from what was typed before the cancel.
            seam->dialogs["xgtcForm"] = fixture::script([&] {
                QCOMPARE(xgtcForm->ComboBox1->currentIndex(), 1);
                QCOMPARE(xgtcForm->Edit3->text(), QStringLiteral("10"));
            });
            sztcForm->SpeedButton1->click();
            // The 5s are typed after the method is set to none, so it is the save that has to
            // discard them.
            editTypeLine(QStringLiteral("技师"), 0, "5", "5", "5");
            QCOMPARE(list->asString(2), kNone);
            QCOMPARE(list->asString(4), QStringLiteral("0"));
        });
    }

    void cancelWritesNothing() {
        db->exec(QStringLiteral("insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成金额]) values"
                                " ('服务项目','S01','技师','按固定金额提成',9)"));
        const QStringList before = rules("服务项目", "S01");
        setCommission(QStringLiteral("足疗"), [&] {
            // This edit is saved in the inner dialog and so reaches the working list. Cancelling
            // the outer dialog must keep it from the stored rules and close the list.
            editTypeLine(QStringLiteral("顾问"), 1, "10");
            sztcForm->BitBtn2->click();
        });
        QCOMPARE(rules("服务项目", "S01"), before);
        QVERIFY(!qmsvkrDMForm->ADODS_tmpxstc2->isOpen());
    }

    void noEmployeeTypesOnlyDeletes() {
        // The new rules are one per employee type. With no types the save removes the old rule and
        // has nothing to put in its place.
        db->exec(QStringLiteral("insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成金额]) values"
                                " ('服务项目','S01','技师','按固定金额提成',9);"
                                "delete from [员工类型]"));
        tcclForm->prepare();
        QVERIFY(detailLines().isEmpty());
        setCommission(QStringLiteral("足疗"), [&] { saveUnified(1, "10", "0", "0"); });
        QVERIFY(rules("服务项目", "S01").isEmpty());
    }

    // A text that is no number stops the save before the old rules go.
    void badNumbersAreRefusedBeforeAnyWrite_data() {
        QTest::addColumn<bool>("typeDialog");
        QTest::newRow("set-commission dialog") << false;
        QTest::newRow("type dialog") << true;
    }
    void badNumbersAreRefusedBeforeAnyWrite() {
        QFETCH(bool, typeDialog);
        db->exec(QStringLiteral("insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成金额]) values"
                                " ('服务项目','S01','技师','按固定金额提成',9)"));
        // Shows the stored rule in the detail, from which the working list gets the fixed method
        // checked below.
        tcclForm->prepare();
        const QStringList before = rules("服务项目", "S01");
        bool stayed = false;
        setCommission(QStringLiteral("足疗"), [&] {
            if (typeDialog) {
                // The bad number is entered in the inner dialog. Its save must fail before the
                // line is changed, so the line still has the fixed method, and the outer dialog
                // stays open.
                editTypeLine(QStringLiteral("技师"), 1, "1.2.3");
                stayed = fixture::stillOpen(sztcForm);
                QCOMPARE(qmsvkrDMForm->ADODS_tmpxstc2->asString(2), kFixed);
            } else {
                // The first number is good and the second is not. All of them have to be converted
                // before anything is deleted, otherwise the old rule would be lost by the time the
                // error appears.
                saveUnified(1, "10", "1..5", "0");
                // Noted inside the script, because the dialog is gone once setCommission()
                // returns.
                stayed = fixture::stillOpen(sztcForm);
            }
        });
        QVERIFY(stayed);
        QCOMPARE(seam->shown.size(), 1);
        QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
        QCOMPARE(rules("服务项目", "S01"), before);
    }

    // A failure half way through the save leaves the old rules in place.
    void failedSaveKeepsTheOldRules() {
        // The trigger refuses only 前台, the last of the three types, so the old rule is already
        // deleted and two new rows are in when the insert fails. Finding the old rule again means
        // that delete and inserts are undone together.
        db->exec(QStringLiteral("insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成金额]) values"
                                " ('服务项目','S01','技师','按固定金额提成',9);"
                                "create trigger [refuse_front_desk] before insert on [销售提成设置]"
                                " when new.[员工类型]='前台' begin select raise(abort, 'refused'); end;"));
        tcclForm->prepare();
        const QStringList before = rules("服务项目", "S01");
        setCommission(QStringLiteral("足疗"), [&] {
            sztcForm->ComboBox1->setCurrentIndex(1);
            sztcForm->Edit1->setText(QStringLiteral("10"));
            bool thrown = false;
            try {
                // Calls save() directly so that the exception can be caught here; thrown from a
                // click it would have to pass through Qt's signal handling.
                sztcForm->save();
            } catch (const ::db::Error&) {
                thrown = true;
            }
            // Checked after the catch, since a save that throws nothing has to fail the case as
            // well.
            QVERIFY(thrown);
        });
        QCOMPARE(rules("服务项目", "S01"), before);
    }

    // The per-type list is copied from the detail in one go: a copy that
    // fails keeps the previous list.
    void failedCopyKeepsTheWorkingList() {
        selectItem(QStringLiteral("足疗"));
        // The first copy succeeds and leaves three lines. The trigger is created after it, so the
        // second copy fails on a list that has contents to lose.
        sztcForm->prepare(*items());
        QCOMPARE(db->count(QStringLiteral("临时销售提成2")), 3);
        db->exec(QStringLiteral("create trigger [refuse_copy] before insert on [临时销售提成2]"
                                " begin select raise(abort, 'refused'); end;"));
        QVERIFY_THROWS_EXCEPTION(db::Error, sztcForm->prepare(*items()));
        // Three rows again means that emptying the list and filling it are undone together. Done
        // as separate steps, the failure would leave 0.
        QCOMPARE(db->count(QStringLiteral("临时销售提成2")), 3);
    }

    // --- the recharge tab ------------------------------------------------

    void rechargeTabLoads_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("schemeOne");
        QTest::newRow("scheme 1") << 1 << true;
        QTest::newRow("scheme 2") << 2 << false;
        // A stored scheme other than 1 selects the second button, so one of the two is set even
        // for the value 0.
        QTest::newRow("scheme 0 shows as two") << 0 << false;
    }
    void rechargeTabLoads() {
        QFETCH(int, scheme);
        QFETCH(bool, schemeOne);
        db->exec(QStringLiteral("update [充值提成设置] set [充值方案]=%1,[充值提成]=2.5,[套餐提成]=3,[套餐储值提成]=1;"
                                "insert into [储值卡充值提成设置] ([起始金额],[结束金额],[提成比率]) values (0,1000,0.02);")
                     .arg(scheme));
        tcclForm->prepare();
        QCOMPARE(tcclForm->RadioButton1->isChecked(), schemeOne);
        QCOMPARE(tcclForm->RadioButton2->isChecked(), !schemeOne);
        QCOMPARE(tcclForm->Edit2->text(), QStringLiteral("2.5"));
        QCOMPARE(tcclForm->Edit3->text(), QStringLiteral("3"));
        QVERIFY(tcclForm->CheckBox1->isChecked());
        QCOMPARE(fixture::shownColumns(tcclForm->DBGrid3), QStringList({"起始金额:110", "结束金额:110", "提成比率:100"}));
        QCOMPARE(qmsvkrDMForm->ADODS_czkcztcsz->recordCount(), 1);
        QVERIFY(qmsvkrDMForm->ADODS_tcxftcsz->isOpen());
    }

    void schemeSave() {
        tcclForm->RadioButton2->setChecked(true);
        tcclForm->Edit2->setText(QStringLiteral("2"));
        // An emptied percentage is saved as 0. The stored text reads 2.0 and 0.0 because SQLite
        // writes real numbers with a decimal.
        tcclForm->Edit3->clear();
        tcclForm->CheckBox1->setChecked(true);
        tcclForm->BitBtn10->click();
        QCOMPARE(seam->texts(), QStringList{"设置保存成功！"});
        QCOMPARE(db->scalar(QStringLiteral("select [充值方案]||' '||[充值提成]||' '||[套餐提成]||' '||[套餐储值提成]"
                                           " from [充值提成设置]")),
                 QStringLiteral("2 2.0 0.0 1"));
        // The other scheme is chosen together with a bad number. The scheme must still be 2
        // afterwards, so the numbers are converted before any column is written.
        tcclForm->RadioButton1->setChecked(true);
        tcclForm->Edit3->setText(QStringLiteral("1.5.0"));
        seam->clear();
        tcclForm->BitBtn10->click();
        QCOMPARE(seam->shown.size(), 1);
        QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
        QCOMPARE(db->scalar(QStringLiteral("select [充值方案] from [充值提成设置]")), QStringLiteral("2"));
    }

    void ranges_data() {
        QTest::addColumn<int>("czlx");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // Existing: 0–1000 at 0.02 and 2000–3000 at 0.05 in both tables.
        const QString before = QStringLiteral("0.0-1000.0@0.02 2000.0-3000.0@0.05");
        const QString overlap = QStringLiteral("起始结束金额范围和已添加提成规则的范围有重复，请仔细检查！");
        const QString badRate = QStringLiteral("提成比率必须大于0且小于1！");
        // Both ends belong to a range, so 1000 cannot close one range and open the next. The
        // following row fits because it starts at 1000.01 and ends at 1999.99.
        QTest::newRow("shares the end 1000") << 1 << false << 1000.0 << 1500.0 << "0.03" << overlap << before;
        QTest::newRow("just after the end") << 1 << false << 1000.01 << 1999.99 << "0.03" << ""
                                            << before + " 1000.01-1999.99@0.03";
        // Neither 1500 nor 5000 lies inside an existing range, yet 2000 to 3000 lies between them,
        // so checking only the new ends for being inside would miss the overlap.
        QTest::newRow("encloses a range") << 2 << false << 1500.0 << 5000.0 << "0.03" << overlap << before;
        QTest::newRow("inside a range") << 1 << false << 2100.0 << 2200.0 << "0.03" << overlap << before;
        QTest::newRow("start equals end, free") << 2 << false << 1500.0 << 1500.0 << "0.5" << ""
                                                << before + " 1500.0-1500.0@0.5";
        QTest::newRow("start above end") << 1 << false << 1600.0 << 1500.0 << "0.03" << "起始金额不能大于结束金额！"
                                         << before;
        // The range being changed is left out of the comparison; otherwise 0 to 1000 would collide
        // with itself and its rate could not be changed.
        QTest::newRow("modify keeps its own amounts") << 1 << true << 0.0 << 1000.0 << "0.04" << ""
                                                      << "0.0-1000.0@0.04 2000.0-3000.0@0.05";
        QTest::newRow("modify into the other range") << 1 << true << 0.0 << 2000.0 << "0.04" << overlap << before;
        // The rate is a fraction strictly between 0 and 1, so 5 % has to be entered as 0.05.
        QTest::newRow("rate 5 meant as 5 %") << 1 << false << 4000.0 << 5000.0 << "5" << badRate << before;
        QTest::newRow("rate 1") << 1 << false << 4000.0 << 5000.0 << "1" << badRate << before;
        QTest::newRow("rate 0") << 1 << false << 4000.0 << 5000.0 << "0" << badRate << before;
        QTest::newRow("empty rate is 0") << 1 << false << 4000.0 << 5000.0 << "" << badRate << before;
    }
    void ranges() {
        QFETCH(int, czlx);
        QFETCH(bool, modify);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        // Both tables get the same two ranges, so the expected texts hold whichever one a row
        // uses: czlx 1 means the first table and 2 the second.
        db->exec(QStringLiteral("insert into [储值卡充值提成设置] ([起始金额],[结束金额],[提成比率]) values"
                                " (0,1000,0.02), (2000,3000,0.05);"
                                "insert into [套餐续费提成设置] ([起始金额],[结束金额],[提成比率]) values"
                                " (0,1000,0.02), (2000,3000,0.05);"));
        tcclForm->prepare();
        const QString table = czlx == 1 ? QStringLiteral("储值卡充值提成设置") : QStringLiteral("套餐续费提成设置");
        bool stayed = false;
        seam->dialogs["cztcForm"] = fixture::script([&] {
            // The caller sets these before the dialog appears. A new range starts with xgbh 0 and
            // zero values, a change with the number and the values of the row concerned.
            QCOMPARE(cztcForm->czlx, czlx);
            QCOMPARE(cztcForm->tjbz, !modify);
            QCOMPARE(cztcForm->xgbh, modify ? 1 : 0);
            QCOMPARE(cztcForm->CurrencyEdit2->value(), modify ? 1000.0 : 0.0);
            QCOMPARE(cztcForm->Edit1->text(), modify ? QStringLiteral("0.02") : QStringLiteral("0"));
            cztcForm->CurrencyEdit1->setValue(start);
            cztcForm->CurrencyEdit2->setValue(end);
            cztcForm->Edit1->setText(rate);
            cztcForm->BitBtn1->click();
            stayed = fixture::stillOpen(cztcForm);
        });
        if (modify) {
            // The double click below carries an empty index, so the current row of the data set
            // decides what is edited. first() puts it on the range 0 to 1000.
            qmsvkrDMForm->ADODS_czkcztcsz->first();
            emit tcclForm->DBGrid3->doubleClicked(QModelIndex());
        } else {
            (czlx == 1 ? tcclForm->BitBtn4 : tcclForm->BitBtn7)->click();
        }
        QCOMPARE(seam->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // A refused entry leaves the dialog open for correction and an accepted one closes it, so
        // staying open goes together with a message.
        QCOMPARE(stayed, !message.isEmpty());
        // The inner query sorts by number before the rows are joined, so a new range comes last
        // and a changed one keeps its place.
        QCOMPARE(db->scalar(QStringLiteral("select group_concat([起始金额]||'-'||[结束金额]||'@'||[提成比率], ' ')"
                                           " from (select * from [%1] order by [编号])")
                                .arg(table)),
                 stored);
        // The window's grid is over its open table again, laid out.
        DataGrid* grid = czlx == 1 ? tcclForm->DBGrid3 : tcclForm->DBGrid4;
        QVERIFY(grid->dataSet()->isOpen());
        // Every stored range contributes one @ to the text, so counting them gives the number of
        // rows the grid should have.
        QCOMPARE(grid->dataSet()->recordCount(), stored.count(u'@'));
        QCOMPARE(fixture::shownColumns(grid).size(), 3);
    }

    // The grid stands on the range that is in the way.
    void overlapShowsTheConflictingRange() {
        db->exec(QStringLiteral("insert into [储值卡充值提成设置] ([起始金额],[结束金额],[提成比率]) values"
                                " (0,1000,0.02), (2000,3000,0.05);"));
        tcclForm->prepare();
        seam->dialogs["cztcForm"] = fixture::script([&] {
            // 2500 to 2600 lies inside the second range. The list must therefore be left on the
            // row starting at 2000 and not on the first row.
            cztcForm->CurrencyEdit1->setValue(2500);
            cztcForm->CurrencyEdit2->setValue(2600);
            cztcForm->Edit1->setText(QStringLiteral("0.1"));
            cztcForm->BitBtn1->click();
        });
        tcclForm->BitBtn4->click();
        QCOMPARE(qmsvkrDMForm->ADODS_czkcztcsz->asDouble(QStringLiteral("起始金额")), 2000.0);
    }

    void deleteRangeAsksFirst() {
        db->exec(QStringLiteral("insert into [套餐续费提成设置] ([起始金额],[结束金额],[提成比率]) values (0,1000,0.02);"));
        tcclForm->prepare();
        // The seam gives these answers in place of a user. With no the row has to stay, and with
        // yes it goes.
        seam->answers = {false};
        tcclForm->BitBtn9->click();
        QCOMPARE(seam->texts(), QStringList{"是否要删除这个提成规则？"});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Question);
        QCOMPARE(db->count(QStringLiteral("套餐续费提成设置")), 1);
        seam->answers = {true};
        tcclForm->BitBtn9->click();
        QCOMPARE(db->count(QStringLiteral("套餐续费提成设置")), 0);
        // Nothing left: nothing is asked.
        seam->clear();
        // With an empty table there is no current row, so both buttons have to return before
        // asking or opening anything.
        tcclForm->BitBtn9->click();
        tcclForm->BitBtn8->click();
        QVERIFY(seam->shown.isEmpty());
    }
};

QTEST_MAIN(TestCommissionStrategy)
#include "tst_tccl.moc"
