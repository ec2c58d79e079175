#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "platform/report/vasppreview.h"
#include "catalogue_fixture.h"
#include "settings/cxfagl.h"
#include "settings/cxfareport.h"
#include "shared/datepresetstrip.h"
#include "settings/promotionrules.h"
#include "settings/szfa.h"
#include "settings/xgyh.h"
#include "platform/db/dberror.h"

namespace {

// Card types in table order: the seeded 意向会员, 金卡 and the disabled 银卡.
// Services, products and a package, some disabled and some priced 0.
const char* const kCatalogue =
    "insert into [会员卡信息] ([会员卡名称],[售价],[服务折扣],[产品折扣],[禁用],[备注]) values"
    " ('金卡',1000,0.9,0.9,0,''), ('银卡',500,1,1,1,'');"
    "insert into [服务项目] ([项目编号],[项目名称],[单价],[禁用],[备注]) values"
    " ('0002','推拿',99,0,''), ('0001','足疗',128,0,'招牌'), ('0003','拔罐',0,0,''), ('0004','刮痧',90,1,'');"
    "insert into [产品信息] ([产品编号],[产品名称],[售价],[禁用],[备注]) values"
    " ('P01','精华液',30,0,''), ('P02','精华霜',8,0,''), ('P03','精华乳',0,0,''), ('P04','旧精华',50,1,''),"
    " ('P05','面膜',20,0,'');"
    "insert into [套餐信息] ([套餐编号],[套餐名称],[售价],[禁用],[备注]) values ('T01','养生套餐',300,0,'');";

const QString kDiscount = promotion::ModeDiscount;
const QString kFixed = promotion::ModeFixed;
const QString kNone = promotion::ModeNone;

} // namespace

// The promotions window, its scheme dialog and the member-type dialog: what
// a promotion per item and card type stores, how it is changed, switched off
// and queried.
class TestPromotions : public fixture::ItemRulesTest {
    Q_OBJECT

    db::DataSet* detail() const { return qmsvkrDMForm->ADODS_tmpcxsz1; }
    db::DataSet* schemes() const { return qmsvkrDMForm->ADOQ_cxfacx; }

    // The detail grid: "type price mode factor off final" per line.
    QStringList detailLines() const { return fixture::rowTexts(*detail(), 1); }

    // The stored rows of one item: "type price mode factor off final | on form position value".
    QStringList rules(const QString& kind, const QString& code) {
        return storedRows(
            QStringLiteral("select [会员类型],[单价],[优惠方式],[优惠折扣],[优惠金额],[最终售价],[启用促销],[促销形式],"
                           "[优惠形式],[优惠值] from [促销设置] where [类别]=:lb and [编号]=:bh order by rowid"),
            kind, code, 0, 6);
    }

    // One column of the stored rows of an item, distinct values.
    QStringList distinctOf(const QString& column, const QString& kind, const QString& code) {
        return storedRows(
            QStringLiteral("select distinct [%1] from [促销设置] where [类别]=:lb and [编号]=:bh").arg(column), kind,
            code, 0, -1);
    }

    // Opens 设置方案 on the named item and runs the script inside the dialog.
    void openScheme(const QString& name, std::function<void()> body) {
        inRulesDialog(name, cxfaglForm->BitBtn2, QStringLiteral("szfaForm"), body);
    }

    // Ticks the promotion on with a period.
    void switchOn(const QString& first = "2026-03-01", const QString& last = "2026-03-31") {
        szfaForm->CheckBox1->setChecked(true);
        szfaForm->DateEdit1->setDate(QDate::fromString(first, "yyyy-MM-dd"));
        szfaForm->DateEdit2->setDate(QDate::fromString(last, "yyyy-MM-dd"));
    }

    void setAllMembers(const QString& mode, const QString& value) {
        szfaForm->RadioButton1->click();
        szfaForm->ComboBox1->setCurrentText(mode);
        szfaForm->Edit1->setText(value);
    }

    // Edits one card type's line through 修改优惠.
    void editTypeLine(const QString& type, const QString& mode, const QString& value, bool save = true) {
        QVERIFY(qmsvkrDMForm->ADODS_tmpcxsz2->locate(QStringLiteral("会员类型"), type));
        seam->dialogs["xgyhForm"] = fixture::script([=] {
            xgyhForm->ComboBox1->setCurrentText(mode);
            xgyhForm->Edit1->setText(value);
            (save ? xgyhForm->BitBtn1 : xgyhForm->BitBtn2)->click();
        });
        szfaForm->RadioButton2->click();
        szfaForm->SpeedButton1->click();
    }

    // A saved discount for every card type on one item.
    void saveDiscount(const QString& name, const QString& mode, const QString& value) {
        openScheme(name, [&] {
            switchOn();
            setAllMembers(mode, value);
            szfaForm->BitBtn1->click();
        });
    }

private slots:
    void init() {
        // One reading of the day for the whole test, so a run across midnight sees one day.
        dateperiod::setClock([day = QDate::currentDate()] { return day; });
        setUp(QString::fromUtf8(kCatalogue));
        create(cxfaglForm);
        create(cxfareportForm);
        create(szfaForm);
        create(xgyhForm);
        cxfaglForm->prepare();
    }
    void cleanup() {
        tearDown();
        dateperiod::setClock(nullptr);
    }

    // --- the window -------------------------------------------------------

    void openerChecksTheRight() {
        bool shown = false;
        seam->dialogs["cxfaglForm"] = [&](QDialog*) {
            shown = true;
            return int(QDialog::Rejected);
        };
        fixture::loginAs(QStringLiteral("张三"));
        fixture::runCommand(QStringLiteral("cxfa"));
        QVERIFY(!shown);
        QCOMPARE(seam->lastText(), QStringLiteral("对不起，您无权进行促销方案操作！"));

        fixture::loginAs(QStringLiteral("超级用户"));
        cxfaglForm->ComboBox1->setCurrentIndex(2);
        cxfaglForm->PageControl1->setCurrentIndex(1);
        fixture::runCommand(QStringLiteral("cxfa"));
        QVERIFY(shown);
    }

    void openerLoadsEnabledItemsAndFirstDetail() {
        QCOMPARE(shownNames(), (QStringList{"足疗", "推拿", "拔罐", "精华液", "精华霜", "精华乳", "面膜", "养生套餐"}));
        QCOMPARE(fixture::shownColumns(cxfaglForm->DBGrid1),
                 (QStringList{"编号:120", "名称:160", "单价:100", "备注:336"}));
        QCOMPARE(cxfaglForm->Label2->text(), QStringLiteral("足疗"));
        QCOMPARE(detailLines(), (QStringList{"意向会员 128 无优惠 1 0 128", "金卡 128 无优惠 1 0 128",
                                             "银卡 128 无优惠 1 0 128"}));
        QCOMPARE(fixture::shownColumns(cxfaglForm->DBGrid2),
                 (QStringList{"会员类型:130", "单价:120", "优惠方式:120", "优惠折扣:92", "优惠金额:126", "最终售价:126"}));
        const QString today = dateperiod::dayText(dateperiod::today());
        QCOMPARE(cxfaglForm->ksrq, today);
        QCOMPARE(cxfaglForm->jsrq, today);
        QVERIFY(schemes()->isOpen());
        QCOMPARE(cxfaglForm->ComboBox1->currentIndex(), 0);
        QCOMPARE(cxfaglForm->PageControl1->currentIndex(), 0);
    }

    void kindAndNameFilters_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("products named 精华") << 2 << "精华" << true << QStringList{"精华液", "精华霜", "精华乳"};
        QTest::newRow("kind change ignores the name") << 3 << "精华" << false << QStringList{"养生套餐"};
        QTest::newRow("name alone") << 0 << "拿" << true << QStringList{"推拿"};
        QTest::newRow("a quote in the name") << 0 << "足'疗" << true << QStringList{};
        QTest::newRow("back to all") << 0 << "精华" << false
                                     << QStringList{"足疗", "推拿", "拔罐", "精华液", "精华霜", "精华乳", "面膜", "养生套餐"};
    }
    void kindAndNameFilters() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(bool, search);
        QFETCH(QStringList, expected);
        if (kind == 0) // start from another kind, so that 所有类型 is a change
            cxfaglForm->ComboBox1->setCurrentIndex(1);
        cxfaglForm->Edit1->setText(name);
        cxfaglForm->ComboBox1->setCurrentIndex(kind);
        if (search)
            cxfaglForm->BitBtn1->click();
        QCOMPARE(shownNames(), expected);
        QCOMPARE(cxfaglForm->Label2->text(), expected.value(0));
        // The detail belongs to the first item shown, or lists every card type at price 0.
        const QString price = expected.isEmpty() ? QStringLiteral("0") : items()->asString(QStringLiteral("单价"));
        QCOMPARE(detailLines().value(1), QStringLiteral("金卡 %1 无优惠 1 0 %1").arg(price));
    }

    void detailFollowsTheCurrentItem() {
        saveDiscount(QStringLiteral("推拿"), kDiscount, QStringLiteral("0.88"));
        items()->first();
        QCOMPARE(cxfaglForm->Label2->text(), QStringLiteral("足疗"));
        items()->next(); // the arrow key or a click
        QCOMPARE(cxfaglForm->Label2->text(), QStringLiteral("推拿"));
        QCOMPARE(detailLines().value(1), QStringLiteral("金卡 99 按折扣优惠 0.88 11.88 87.12"));
    }

    void detailShowsStoredRowsAsSaved() {
        // Out of its period and switched off, saved on an older price, and a
        // card type without a row.
        db->exec(QStringLiteral(
            "insert into [促销设置] ([类别],[编号],[名称],[会员类型],[单价],[优惠方式],[优惠折扣],[优惠金额],[最终售价],"
            "[启用促销],[促销日期起],[促销日期止]) values"
            " ('服务项目','0001','足疗','意向会员',120,'按折扣优惠',0.5,60,60,0,'2020-01-01','2020-01-31'),"
            " ('服务项目','0001','足疗','金卡',120,'按固定金额优惠',0.83,20,100,1,'2020-01-01','2020-01-31');"));
        items()->next();
        items()->first();
        QCOMPARE(detailLines(), (QStringList{"意向会员 120 按折扣优惠 0.5 60 60", "金卡 120 按固定金额优惠 0.83 20 100",
                                             "银卡 128 无优惠 1 0 128"}));
    }

    void itemPricedZeroIsRefused() {
        selectItem(QStringLiteral("拔罐"));
        bool shown = false;
        seam->dialogs["szfaForm"] = [&](QDialog*) {
            shown = true;
            return int(QDialog::Rejected);
        };
        cxfaglForm->BitBtn2->click();
        QVERIFY(!shown);
        QCOMPARE(seam->lastText(), QStringLiteral("设置促销时价格不能为零！"));
    }

    void closingDropsFiltersAndDatasets() {
        cxfaglForm->ComboBox1->setCurrentIndex(2);
        cxfaglForm->Edit2->setText(QStringLiteral("x"));
        cxfaglForm->runStoredQuery();
        cxfaglForm->BitBtn5->click();
        QVERIFY(!items()->isOpen() && !items()->filtered());
        QVERIFY(!detail()->isOpen());
        QVERIFY(!schemes()->isOpen() && !schemes()->filtered());
    }

    // The item list is shared with the commission strategy window: once this
    // window is closed, moves on the list leave its detail alone.
    void closedWindowIgnoresMovesOnTheSharedList() {
        cxfaglForm->BitBtn3->click();
        items()->open();
        items()->next();
        QVERIFY(!detail()->isOpen());
        QCOMPARE(cxfaglForm->Label2->text(), QStringLiteral("足疗"));
    }

    // --- the scheme dialog --------------------------------------------------

    void openingShowsTheItemAndANewScheme() {
        openScheme(QStringLiteral("精华液"), [&] {
            QCOMPARE(szfaForm->GroupBox1->title(), QStringLiteral("产品信息"));
            QCOMPARE(szfaForm->Label1->text(), QStringLiteral("产品编号："));
            QCOMPARE(szfaForm->CheckBox2->text(), QStringLiteral("所有产品都启用此方案"));
            QCOMPARE(szfaForm->Label5->text(), QStringLiteral("P01"));
            QCOMPARE(szfaForm->Label7->text(), QStringLiteral("30"));
            QCOMPARE(szfaForm->cxlb, QStringLiteral("产品"));
            QVERIFY(!szfaForm->yqycx);
            QVERIFY(!szfaForm->CheckBox1->isChecked());
            QVERIFY(!szfaForm->DateEdit1->isEnabled() && !szfaForm->RadioButton1->isEnabled());
            QVERIFY(!szfaForm->ComboBox1->isEnabled() && !szfaForm->SpeedButton1->isEnabled());
            QCOMPARE(szfaForm->Edit1->text(), QStringLiteral("1"));
            QCOMPARE(qmsvkrDMForm->ADODS_tmpcxsz2->recordCount(), 3);
            // Ticking and the radio buttons switch the controls.
            szfaForm->CheckBox1->setChecked(true);
            QVERIFY(szfaForm->DateEdit1->isEnabled() && szfaForm->ComboBox1->isEnabled());
            QVERIFY(!szfaForm->SpeedButton1->isEnabled());
            szfaForm->RadioButton2->click();
            QVERIFY(!szfaForm->ComboBox1->isEnabled() && !szfaForm->Edit1->isEnabled());
            QVERIFY(szfaForm->SpeedButton1->isEnabled());
            szfaForm->BitBtn2->click();
        });
        QCOMPARE(db->count(QStringLiteral("促销设置")), 0);
        QVERIFY(!qmsvkrDMForm->ADODS_tmpcxsz2->isOpen());
    }

    void saveForAllMembers_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("values");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<double>("linePrice");
        QTest::newRow("discount 0.85") << kDiscount << "0.85" << "0.85 19.2 108.8" << 0
                                       << "所有会员享有优惠  优惠方式：按折扣优惠；优惠折扣：0.85" << 108.8;
        QTest::newRow("fixed 28") << kFixed << "28" << "0.78 28 100" << 1
                                  << "所有会员享有优惠  优惠方式：按固定金额优惠；优惠金额：28" << 100.0;
    }
    void saveForAllMembers() {
        QFETCH(QString, mode);
        QFETCH(QString, value);
        QFETCH(QString, values);
        QFETCH(int, position);
        QFETCH(QString, scheme);
        QFETCH(double, linePrice);
        saveDiscount(QStringLiteral("足疗"), mode, value);
        const QString row = QStringLiteral("128 %1 %2 | True 1 %3 %4").arg(mode, values).arg(position).arg(value);
        QCOMPARE(rules("服务项目", "0001"), (QStringList{"意向会员 " + row, "金卡 " + row, "银卡 " + row}));
        QCOMPARE(distinctOf("促销方案", "服务项目", "0001"), QStringList{scheme});
        QCOMPARE(distinctOf("促销时间", "服务项目", "0001"), QStringList{"2026-03-01 至 2026-03-31"});
        QCOMPARE(distinctOf("促销日期起", "服务项目", "0001"), QStringList{"2026-03-01"});
        QCOMPARE(distinctOf("促销日期止", "服务项目", "0001"), QStringList{"2026-03-31"});
        QCOMPARE(distinctOf("名称", "服务项目", "0001"), QStringList{"足疗"});
        QCOMPARE(distinctOf("日期", "服务项目", "0001").size(), 1);
        // The window's detail shows the saved item at once.
        QCOMPARE(detailLines().value(1), QStringLiteral("金卡 128 %1 %2").arg(mode, values));
        // The checkout reads the row through ADOQ_cxsz and prices the line from it.
        db::DataSet& q = *qmsvkrDMForm->ADOQ_cxsz;
        q.close();
        q.setParam("lb", promotion::KindService);
        q.setParam("bh", "0001");
        q.setParam("hylx", "金卡");
        q.open();
        QVERIFY(PromotionInForce(q.asBool("启用促销"), q.asString("促销日期起"), q.asString("促销日期止"),
                                 QDate(2026, 3, 31)));
        QCOMPARE(PromotedLinePrice(q.asString("优惠方式"), q.asDouble("优惠折扣"), q.asDouble("优惠金额"), 128).unitPrice,
                 linePrice);
        q.close();
    }

    void savePerCardType() {
        openScheme(QStringLiteral("足疗"), [&] {
            switchOn();
            editTypeLine(QStringLiteral("金卡"), kDiscount, QStringLiteral("0.9"));
            QCOMPARE(qmsvkrDMForm->ADODS_tmpcxsz2->asString(QStringLiteral("最终售价")), QStringLiteral("115.2"));
            // A cancelled edit changes nothing.
            editTypeLine(QStringLiteral("银卡"), kFixed, QStringLiteral("5"), false);
            szfaForm->BitBtn1->click();
        });
        QCOMPARE(rules("服务项目", "0001"), (QStringList{"意向会员 128 无优惠 1 0 128 | True 2 0 1",
                                                         "金卡 128 按折扣优惠 0.9 12.8 115.2 | True 2 0 1",
                                                         "银卡 128 无优惠 1 0 128 | True 2 0 1"}));
        QCOMPARE(distinctOf("促销方案", "服务项目", "0001"), QStringList{"指定会员享有优惠"});
    }

    void reopeningRestoresTheLastSave() {
        openScheme(QStringLiteral("足疗"), [&] {
            switchOn(QStringLiteral("2026-04-01"), QStringLiteral("2026-04-15"));
            editTypeLine(QStringLiteral("金卡"), kFixed, QStringLiteral("10"));
            szfaForm->BitBtn1->click();
        });
        openScheme(QStringLiteral("足疗"), [&] {
            QVERIFY(szfaForm->yqycx);
            QVERIFY(szfaForm->CheckBox1->isChecked());
            QVERIFY(szfaForm->RadioButton2->isChecked());
            QVERIFY(szfaForm->SpeedButton1->isEnabled() && !szfaForm->ComboBox1->isEnabled());
            QCOMPARE(szfaForm->DateEdit1->text(), QStringLiteral("2026-04-01"));
            QCOMPARE(szfaForm->DateEdit2->text(), QStringLiteral("2026-04-15"));
            // The member-type dialog opens on the line's mode and value.
            QVERIFY(qmsvkrDMForm->ADODS_tmpcxsz2->locate(QStringLiteral("会员类型"), QStringLiteral("金卡")));
            seam->dialogs["xgyhForm"] = fixture::script([] {
                QCOMPARE(xgyhForm->Label3->text(), QStringLiteral("金卡"));
                QCOMPARE(xgyhForm->Label4->text(), QStringLiteral("128"));
                QCOMPARE(xgyhForm->ComboBox1->currentText(), QStringLiteral("按固定金额优惠"));
                QCOMPARE(xgyhForm->Edit1->text(), QStringLiteral("10"));
                xgyhForm->ComboBox1->setCurrentText(QStringLiteral("无优惠"));
                QVERIFY(!xgyhForm->Edit1->isEnabled());
                xgyhForm->BitBtn2->click();
            });
            szfaForm->SpeedButton1->click();
            szfaForm->BitBtn2->click();
        });
        saveDiscount(QStringLiteral("推拿"), kFixed, QStringLiteral("9"));
        openScheme(QStringLiteral("推拿"), [&] {
            QVERIFY(szfaForm->RadioButton1->isChecked());
            QCOMPARE(szfaForm->ComboBox1->currentText(), kFixed);
            QCOMPARE(szfaForm->Edit1->text(), QStringLiteral("9"));
            szfaForm->BitBtn2->click();
        });
    }

    // Nothing is deleted or written when a value or the period is refused,
    // and the dialog stays open.
    void refusals_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("message");
        QTest::newRow("factor above 1") << kDiscount << "1.5" << "2026-03-31" << "优惠折扣必须在0到1之间！";
        QTest::newRow("amount above the price") << kFixed << "200" << "2026-03-31" << "优惠金额不能大于单价！";
        QTest::newRow("not a number") << kDiscount << "0.8.5" << "2026-03-31" << "";
        QTest::newRow("period reversed") << kDiscount << "0.8" << "2026-02-01"
                                         << "促销方案有效期的开始日期不能晚于结束日期！";
    }
    void refusals() {
        QFETCH(QString, mode);
        QFETCH(QString, value);
        QFETCH(QString, last);
        QFETCH(QString, message);
        saveDiscount(QStringLiteral("足疗"), kDiscount, QStringLiteral("0.85"));
        const QStringList before = rules("服务项目", "0001");
        seam->clear();
        openScheme(QStringLiteral("足疗"), [&] {
            switchOn(QStringLiteral("2026-03-01"), last);
            setAllMembers(mode, value);
            szfaForm->BitBtn1->click();
            QVERIFY(fixture::stillOpen(szfaForm));
            szfaForm->BitBtn2->click();
        });
        QCOMPARE(seam->shown.size(), 1);
        if (!message.isEmpty())
            QCOMPARE(seam->lastText(), message);
        QCOMPARE(rules("服务项目", "0001"), before);
    }

    void memberTypeDialogRefusals_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("factor above 1") << kDiscount << "1.5" << "优惠折扣必须在0到1之间！";
        QTest::newRow("amount above the price") << kFixed << "128.01" << "优惠金额不能大于单价！";
    }
    void memberTypeDialogRefusals() {
        QFETCH(QString, mode);
        QFETCH(QString, value);
        QFETCH(QString, message);
        openScheme(QStringLiteral("足疗"), [&] {
            switchOn();
            QVERIFY(qmsvkrDMForm->ADODS_tmpcxsz2->locate(QStringLiteral("会员类型"), QStringLiteral("金卡")));
            seam->dialogs["xgyhForm"] = fixture::script([&] {
                xgyhForm->ComboBox1->setCurrentText(mode);
                xgyhForm->Edit1->setText(value);
                xgyhForm->BitBtn1->click();
                QVERIFY(fixture::stillOpen(xgyhForm));
                xgyhForm->BitBtn2->click();
            });
            szfaForm->RadioButton2->click();
            szfaForm->SpeedButton1->click();
            QCOMPARE(qmsvkrDMForm->ADODS_tmpcxsz2->asString(QStringLiteral("优惠方式")), kNone);
            szfaForm->BitBtn2->click();
        });
        QCOMPARE(seam->lastText(), message);
    }

    void wholeKindReplacesTheKind() {
        // Old rows of a disabled product and of a product priced 0 go too; a service keeps its rows.
        db->exec(QStringLiteral(
            "insert into [促销设置] ([类别],[编号],[名称],[会员类型],[优惠方式],[启用促销]) values"
            " ('产品','P04','旧精华','金卡','按折扣优惠',1), ('产品','P03','精华乳','金卡','按折扣优惠',1);"));
        saveDiscount(QStringLiteral("推拿"), kDiscount, QStringLiteral("0.9"));
        openScheme(QStringLiteral("精华液"), [&] {
            switchOn();
            editTypeLine(QStringLiteral("金卡"), kDiscount, QStringLiteral("0.5"));
            szfaForm->CheckBox2->setChecked(true);
            szfaForm->BitBtn1->click();
        });
        QCOMPARE(rules("产品", "P03"), QStringList{});
        QCOMPARE(rules("产品", "P04"), QStringList{});
        // The factor carries over; the amounts follow each product's price.
        QCOMPARE(rules("产品", "P02"), (QStringList{"意向会员 8 无优惠 1 0 8 | True 2 0 1",
                                                    "金卡 8 按折扣优惠 0.5 4 4 | True 2 0 1",
                                                    "银卡 8 无优惠 1 0 8 | True 2 0 1"}));
        QCOMPARE(rules("产品", "P05").value(1), QStringLiteral("金卡 20 按折扣优惠 0.5 10 10 | True 2 0 1"));
        QCOMPARE(rules("产品", "P01").size(), 3);
        QCOMPARE(rules("服务项目", "0002").size(), 3);
        QCOMPARE(distinctOf("名称", "产品", "P05"), QStringList{"面膜"});

        // The query tab: one line per item and save, the kind's lines sharing one time.
        cxfaglForm->runStoredQuery();
        QCOMPARE(fixture::column(schemes(), QStringLiteral("编号")), (QStringList{"0002", "P01", "P02", "P05"}));
        const QStringList times = fixture::column(schemes(), QStringLiteral("日期"));
        QCOMPARE(QSet<QString>(times.begin() + 1, times.end()).size(), 1);
        QCOMPARE(fixture::shownColumns(cxfaglForm->DBGrid3),
                 (QStringList{"日期:130", "编号:80", "名称:100", "促销时间:150", "促销方案:360"}));
    }

    // A whole-kind save that fails half way keeps every old row of the kind.
    void failedWholeKindSaveKeepsTheOldRows() {
        saveDiscount(QStringLiteral("精华液"), kDiscount, QStringLiteral("0.9"));
        saveDiscount(QStringLiteral("面膜"), kFixed, QStringLiteral("5"));
        const QStringList before = storedRows(
            QStringLiteral("select [编号],[会员类型],[优惠方式],[优惠折扣],[优惠金额],[最终售价] from [促销设置] "
                           "where [类别]=:lb and :bh='' order by [编号],[会员类型]"),
            QStringLiteral("产品"), QString(), 0, -1);
        QCOMPARE(before.size(), 6);
        // The last product's rows cannot be written.
        db->exec(QStringLiteral("create trigger [refuse P05] before insert on [促销设置] when new.[编号]='P05' "
                                "begin select raise(abort, 'disk full'); end;"));
        bool threw = false;
        openScheme(QStringLiteral("精华液"), [&] {
            switchOn();
            setAllMembers(kDiscount, QStringLiteral("0.5"));
            szfaForm->CheckBox2->setChecked(true);
            try {
                szfaForm->save();
            } catch (const ::db::Error&) {
                threw = true;
            }
            szfaForm->BitBtn2->click();
        });
        QVERIFY(threw);
        QCOMPARE(storedRows(QStringLiteral("select [编号],[会员类型],[优惠方式],[优惠折扣],[优惠金额],[最终售价] from [促销设置] "
                                           "where [类别]=:lb and :bh='' order by [编号],[会员类型]"),
                            QStringLiteral("产品"), QString(), 0, -1),
                 before);
    }

    void wholeKindRefusesAnAmountAboveAnItemsPrice() {
        saveDiscount(QStringLiteral("精华液"), kDiscount, QStringLiteral("0.9"));
        const QStringList before = rules("产品", "P01");
        openScheme(QStringLiteral("精华液"), [&] {
            editTypeLine(QStringLiteral("金卡"), kFixed, QStringLiteral("10"));
            szfaForm->CheckBox2->setChecked(true);
            szfaForm->BitBtn1->click();
            QVERIFY(fixture::stillOpen(szfaForm));
            szfaForm->BitBtn2->click();
        });
        QCOMPARE(seam->lastText(), QStringLiteral("金卡：优惠金额10元大于“精华霜”的单价8元，不能设置此方案！"));
        QCOMPARE(rules("产品", "P01"), before);
    }

    void switchingOff_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cancel keeps everything") << false;
        QTest::newRow("ok switches off") << true;
    }
    void switchingOff() {
        QFETCH(bool, confirm);
        saveDiscount(QStringLiteral("足疗"), kFixed, QStringLiteral("28"));
        const QStringList before = rules("服务项目", "0001");
        db->exec(QStringLiteral("update [服务项目] set [单价]=150 where [项目编号]='0001'"));
        cxfaglForm->prepare();
        seam->clear();
        seam->answers = {confirm};
        openScheme(QStringLiteral("足疗"), [&] {
            szfaForm->CheckBox1->setChecked(false);
            szfaForm->BitBtn1->click();
            QCOMPARE(fixture::stillOpen(szfaForm), !confirm);
            if (!confirm)
                szfaForm->BitBtn2->click();
        });
        QCOMPARE(seam->texts(), QStringList{"确认要取消该促销方案吗？"});
        if (!confirm) {
            QCOMPARE(rules("服务项目", "0001"), before);
            return;
        }
        // The rows stay, switched off, with the price of the moment; the texts of the last save stay.
        const QString off = QStringLiteral("128 无优惠 1 0 150 | False 1 0 1");
        QCOMPARE(rules("服务项目", "0001"), (QStringList{"意向会员 " + off, "金卡 " + off, "银卡 " + off}));
        QCOMPARE(distinctOf("促销方案", "服务项目", "0001"),
                 QStringList{"所有会员享有优惠  优惠方式：按固定金额优惠；优惠金额：28"});
        QCOMPARE(detailLines().value(1), QStringLiteral("金卡 128 无优惠 1 0 150"));
        // Switched off, it still has its line in the query tab; opening it again asks nothing.
        cxfaglForm->runStoredQuery();
        QCOMPARE(fixture::column(schemes(), QStringLiteral("编号")), QStringList{"0001"});
        seam->clear();
        openScheme(QStringLiteral("足疗"), [&] {
            QVERIFY(!szfaForm->yqycx);
            szfaForm->BitBtn1->click();
        });
        QCOMPARE(seam->shown.size(), 0);
    }

    void switchingOffTheWholeKindTouchesOnlyItemsWithRows() {
        saveDiscount(QStringLiteral("精华液"), kDiscount, QStringLiteral("0.8"));
        seam->answers = {true};
        openScheme(QStringLiteral("精华液"), [&] {
            szfaForm->CheckBox1->setChecked(false);
            szfaForm->CheckBox2->setChecked(true);
            szfaForm->BitBtn1->click();
        });
        QCOMPARE(distinctOf("启用促销", "产品", "P01"), QStringList{"False"});
        QCOMPARE(db->count(QStringLiteral("促销设置")), 3);
    }

    // --- the query tab and its report ---------------------------------------

    void queryTabFiltersByCodeOrName() {
        saveDiscount(QStringLiteral("足疗"), kDiscount, QStringLiteral("0.8"));
        saveDiscount(QStringLiteral("推拿"), kDiscount, QStringLiteral("0.8"));
        saveDiscount(QStringLiteral("面膜"), kDiscount, QStringLiteral("0.8"));
        cxfaglForm->Edit2->setText(QStringLiteral("0001"));
        cxfaglForm->BitBtn6->click();
        QCOMPARE(fixture::column(schemes(), QStringLiteral("名称")), QStringList{"足疗"});
        cxfaglForm->Edit2->setText(QStringLiteral("面"));
        cxfaglForm->runStoredQuery();
        QCOMPARE(fixture::column(schemes(), QStringLiteral("名称")), QStringList{"面膜"});
        // A period before today finds nothing.
        cxfaglForm->Strip1->clickAt(265); // 昨天
        QCOMPARE(schemes()->recordCount(), 0);
    }

    void printFillsTheCaptions() {
        saveDiscount(QStringLiteral("足疗"), kDiscount, QStringLiteral("0.8"));
        saveDiscount(QStringLiteral("推拿"), kDiscount, QStringLiteral("0.8"));
        cxfaglForm->Edit2->setText(QStringLiteral("拿"));
        cxfaglForm->runStoredQuery();
        const QString today = dateperiod::dayText(dateperiod::today());
        const QString printedFrom = dateperiod::dayText(QDate::currentDate());
        cxfaglForm->BitBtn4->click();
        const QString printedTo = dateperiod::dayText(QDate::currentDate());
        report::Report& r = cxfareportForm->QuickRep1;
        QCOMPARE(r.titleText(), QStringLiteral("促销方案查询"));
        QCOMPARE(r.label("QRLabel2")->text(), QStringLiteral("统计时间：%1 至 %1").arg(today));
        // The print time is the clock's: the day read just before or just after printing.
        const QString printed = r.label("QRLabel3")->text();
        QVERIFY(printed.startsWith(QStringLiteral("打印时间：") + printedFrom) ||
                printed.startsWith(QStringLiteral("打印时间：") + printedTo));
        QVERIFY(r.label("QRLabel3")->text().endsWith(QStringLiteral("    ")));
        QCOMPARE(r.label("QRLabel4")->text(), QStringLiteral("记录数：1"));
        QCOMPARE(r.currentData().rowCount(), 1);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TVaspPreview*>(w))
                delete preview;
    }
};

QTEST_MAIN(TestPromotions)
#include "tst_cxfagl.moc"
