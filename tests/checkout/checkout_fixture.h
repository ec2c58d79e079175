#pragma once
// Shared set-up of the checkout tests: members with a discount card and
// packages, services and products with promotions and commission rules, staff,
// beds; the real main window (its member panel opens the checkout) and the
// checkout's windows as their globals.
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "../settings/catalogue_fixture.h"
#include "app/main.h"
#include "checkout/tjcpxf.h"
#include "checkout/tjfwxf.h"
#include "checkout/tjtcxf.h"
#include "checkout/tjxf.h"
#include "checkout/tjygtc.h"
#include "shared/session.h"

namespace checkoutfixture {

inline QString day(int offset) {
    return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}

// 1001 holds 金卡 (services 0.9, products 0.85), 300.00 stored, the package
// 养生套餐 with 5 sessions of 足疗 and none of 刮痧 left; 1002 holds 金卡 with
// nothing stored and no package. 足疗 is promoted for 金卡 (20 off) and pays
// 技师 10 % (轮单) or 15 % (点单); 精油 pays 美容师 a fixed 5; 面膜 and the
// disabled 眼霜 (floor price above the card's price) have no rule; 手霜 is
// out of stock.
inline QString seed() {
    return QStringLiteral(
               "insert into [会员卡信息] ([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用]) values"
               " ('金卡',1000,800,0.9,0.85,0);"
               "insert into [会员信息] ([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],"
               "[会员生日],[禁用],[联系电话],[套餐编号],[余额累计],[累计交费]) values"
               " ('1001','张三','女','金卡',300,120,35,'01-02',0,'138','TC01',0,0),"
               " ('1002','李四','男','金卡',0,0,0,'00-00',0,'','无',0,0);"
               "insert into [套餐信息] ([套餐编号],[套餐名称],[售价]) values ('TC01','养生套餐',500);"
               "insert into [会员套餐] values ('1001','001',5,7,''),('1001','003',0,7,'');"
               "insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[底价],[服务时间(分钟)],[禁用],"
               "[几天后回访],[几天护理一次],[启用积分],[积分]) values"
               " ('001','足疗','足部',100,60,60,0,7,14,1,2),"
               " ('002','推拿','按摩',80,0,45,0,0,0,0,0),"
               " ('003','刮痧','理疗',50,0,30,0,0,0,0,0),"
               " ('004','拔罐','理疗',99.5,0,0,0,0,0,0,0);"
               "insert into [促销设置] ([类别],[编号],[会员类型],[优惠方式],[优惠折扣],[优惠金额],[启用促销],"
               "[促销日期起],[促销日期止]) values ('服务项目','001','金卡','按固定金额优惠',0.8,20,1,'%1','%2');"
               "insert into [产品信息] ([产品编号],[产品名称],[条码],[单位],[规格],[售价],[底价],[库存数量],[禁用],"
               "[套装组合],[启用积分],[积分]) values"
               " ('C01','精油','6901','瓶','50ml',50,30,10,0,0,1,1),"
               " ('C02','面膜','6902','片','1片',20,0,5,0,0,0,0),"
               " ('C03','眼霜','6903','支','20g',60,55,3,1,0,0,0),"
               " ('C04','手霜','6904','支','30g',30,0,0,0,0,0,0);"
               "insert into [员工类型] ([类型名称]) values ('技师'),('美容师'),('前台');"
               "insert into [员工信息] values ('E01','王芳','技师','',0,''),('E02','李娜','美容师','',0,''),"
               " ('E03','赵敏','前台','',0,''),('E04','周杰','技师','',0,'');"
               "insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额],"
               "[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],[其它提成金额]) values"
               " ('服务项目','001','技师','按比例提成(%)',10,10,15,15,0,0),"
               " ('服务项目','001','美容师','按固定金额提成',20,20,0,0,0,0),"
               " ('产品','C01','美容师','按固定金额提成',10,5,10,5,10,5);"
               "insert into [床位信息] values ('A01',''),('A02','');")
        .arg(day(-1), day(1));
}

class CheckoutTest : public fixture::SettingsTest {
protected:
    void start(const QString& extra = QString()) {
        setUp(seed() + extra);
        create(tjygtcForm);
        create(tjfwxfForm);
        create(tjcpxfForm);
        create(tjtcxfForm);
        create(tjxfForm);
        fixture::loginAs(kSuperOperator);
        mainForm = new TmainForm(nullptr, db->tdb.dir() + QStringLiteral("/qmsvkr.INI"), db->tdb.dir());
    }
    void stop() {
        testsupport::freeGlobal(mainForm);
        tearDown();
    }

    // 添加消费 on the main window's member panel for the card; the body runs
    // inside the checkout.
    void inCheckout(const QString& card, std::function<void()> body) {
        bool ran = false;
        seam->dialogs[QStringLiteral("tjxfForm")] = fixture::script([&] {
            ran = true;
            body();
        });
        if (card == WalkInCard)
            mainForm->showWalkIn();
        else
            QVERIFY(mainForm->loadMember(card));
        mainForm->runCommand(QStringLiteral("tjxf"));
        QVERIFY(ran);
    }
    // The body runs inside the dialog when it opens.
    void onDialog(const QString& name, std::function<void()> body) {
        seam->dialogs[name] = fixture::script(std::move(body));
    }

    void pickService(const QString& code) {
        tjxfForm->SpeedButton1->click();
        QVERIFY(tjxfForm->Panel1->isVisible());
        QVERIFY(qmsvkrDMForm->ADODS_fwxmxz->locate(QStringLiteral("项目编号"), code));
        tjxfForm->BitBtn9->click();
    }
    void pickProduct(const QString& code) {
        tjxfForm->PageControl1->setCurrentIndex(1);
        tjxfForm->SpeedButton2->click();
        QVERIFY(tjxfForm->Panel2->isVisible());
        QVERIFY(qmsvkrDMForm->ADODS_xscpxz->locate(QStringLiteral("产品编号"), code));
        tjxfForm->BitBtn11->click();
    }
    // In the picker: the employee chosen through the chooser.
    void chooseEmployee(const QString& number) {
        tjygtcForm->SpeedButton1->click();
        QVERIFY(tjygtcForm->Panel1->isVisible());
        QVERIFY(qmsvkrDMForm->ADODS_xzjs->locate(QStringLiteral("技师编号"), number));
        tjygtcForm->BitBtn3->click();
        QVERIFY(!tjygtcForm->Panel1->isVisible());
    }
    // Picker script: the employee, a way (0 轮单, 1 点单, 2 其它), 确定.
    void staffScript(const QString& number, int way = 0) {
        onDialog(QStringLiteral("tjygtcForm"), [this, number, way] {
            chooseEmployee(number);
            QRadioButton* ways[] = {tjygtcForm->RadioButton1, tjygtcForm->RadioButton2, tjygtcForm->RadioButton3};
            if (way != 0)
                ways[way]->click();
            tjygtcForm->BitBtn1->click();
        });
    }

    // Types the text into the edit as the operator would (any characters).
    static void typeText(QWidget* edit, const QString& text) {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Rows of a select, fields joined by spaces.
    QStringList rows(const QString& sql) {
        db::DataSet& ds = qmsvkrDMForm->openChange(sql);
        const QStringList out = fixture::rowTexts(ds);
        ds.close();
        return out;
    }
    QStringList staffRows() {
        return rows(QStringLiteral("select [类别],[编号],[员工编号],[员工姓名],[员工类型],[提成方式],[点单方式],"
                                   "[提成比例(%)],[提成金额] from [临时员工提成2] order by [类别],[编号],[员工编号]"));
    }
    QString totals() const {
        return QStringList{tjxfForm->Label21->text(), tjxfForm->Label22->text(), tjxfForm->Label23->text(),
                           tjxfForm->Label24->text(), tjxfForm->Edit3->text(), tjxfForm->Label31->text()}
            .join(u' ');
    }
};

} // namespace checkoutfixture
