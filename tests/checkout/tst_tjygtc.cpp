// The staff commission picker: who may be chosen, how rate and amount follow
// each other, and what its refusals keep.
#include <QtTest>

#include "checkout_fixture.h"
#include "platform/ui/messages.h"

using checkoutfixture::CheckoutTest;

class TestStaffPicker : public CheckoutTest {
    Q_OBJECT

    db::DataSet& list() { return *qmsvkrDMForm->ADODS_tmpygtc1; }
    // The line editor's staff list of a new line, then the picker over it.
    void inPicker(const QString& code, double base, std::function<void()> body) {
        tjfwxfForm->loadStaff(checkout::KindService, -1);
        tjygtcForm->setUpAdd(checkout::KindService, code, base);
        onDialog(QStringLiteral("tjygtcForm"), std::move(body));
        ui::execDialog(tjygtcForm);
    }
    QStringList listRows() {
        return fixture::rowTexts(list());
    }

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // 添加 opens the picker only for an item with a rule that pays something.
    void onlyItemsWithARule() {
        db->exec(QStringLiteral(
            "insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成金额],[点单提成金额],[其它提成金额]) values"
            " ('服务项目','002','技师','按固定金额提成',0,5,0),"
            " ('服务项目','003','技师','按比例提成(%)',0,0,0);"));
        inCheckout(QStringLiteral("1001"), [&] {
            bool opened = false;
            onDialog(QStringLiteral("tjygtcForm"), [&] { opened = true; });
            auto tryService = [&](const QString& code) {
                onDialog(QStringLiteral("tjfwxfForm"), [] { tjfwxfForm->SpeedButton1->click(); });
                pickService(code);
            };
            tryService(QStringLiteral("003"));
            QCOMPARE(seam->texts(), QStringList{"该服务项目没有提成策略，不参与提成！"});
            QVERIFY(!opened);
            tryService(QStringLiteral("002"));
            QVERIFY(opened);
            seam->clear();
            onDialog(QStringLiteral("tjcpxfForm"), [] { tjcpxfForm->SpeedButton1->click(); });
            pickProduct(QStringLiteral("C02"));
            QCOMPARE(seam->texts(), QStringList{"该产品没有提成策略，不参与提成！"});
            // A package line of an item without a rule.
            seam->clear();
            db->exec(QStringLiteral("delete from [销售提成设置] where [编号]='001'"));
            tjxfForm->PageControl1->setCurrentIndex(2);
            onDialog(QStringLiteral("tjtcxfForm"), [] { tjtcxfForm->SpeedButton1->click(); });
            tjxfForm->BitBtn5->click();
            QCOMPARE(seam->texts(), QStringList{"该服务项目没有提成策略，不参与提成！"});
        });
    }

    void refusals() {
        inPicker(QStringLiteral("001"), 80, [&] {
            TtjygtcForm* p = tjygtcForm;
            p->BitBtn1->click();
            QCOMPARE(seam->lastText(), QStringLiteral("请选择提成员工！"));
            // A type without a rule: nothing to edit, and refused.
            chooseEmployee(QStringLiteral("E03"));
            QCOMPARE(p->Label8->text(), QStringLiteral("不参与提成"));
            QCOMPARE(p->Edit2->text(), QStringLiteral("0.00"));
            QCOMPARE(p->CurrencyEdit1->value(), 0.0);
            QVERIFY(!p->Edit2->isEnabled() && !p->CurrencyEdit1->isEnabled());
            p->BitBtn1->click();
            QCOMPARE(seam->lastText(), QStringLiteral("所选员工类型不参与提成，请重新选择！"));
            QVERIFY(fixture::stillOpen(p));
            chooseEmployee(QStringLiteral("E01"));
            p->Edit2->setText(QStringLiteral("1.2.3"));
            p->BitBtn1->click();
            QCOMPARE(seam->lastText(), QStringLiteral("'1.2.3' 不是有效的浮点数"));
            QVERIFY(fixture::stillOpen(p));
            p->Edit2->setText(QStringLiteral("10"));
            p->BitBtn1->click();
            QVERIFY(!p->isVisible());
        });
        QCOMPARE(listRows(), QStringList{"E01 王芳 技师 按比例提成(%) 轮单 10 8"});
        // The same employee twice on one line.
        tjygtcForm->setUpAdd(checkout::KindService, QStringLiteral("001"), 80);
        onDialog(QStringLiteral("tjygtcForm"), [&] {
            chooseEmployee(QStringLiteral("E01"));
            tjygtcForm->BitBtn1->click();
            QCOMPARE(seam->lastText(), QStringLiteral("所选员工已存在提成！"));
            QVERIFY(fixture::stillOpen(tjygtcForm));
        });
        ui::execDialog(tjygtcForm);
        QCOMPARE(list().recordCount(), 1);
        QVERIFY(!qmsvkrDMForm->ADODS_tmpxstc3->isOpen());
        QVERIFY(!qmsvkrDMForm->ADODS_xzjs->isOpen());
    }

    // The rate shown is always the one recomputed from the amount to the cent.
    void rateAndAmount() {
        inPicker(QStringLiteral("001"), 33.33, [&] {
            TtjygtcForm* p = tjygtcForm;
            chooseEmployee(QStringLiteral("E01"));
            QCOMPARE(p->CurrencyEdit1->value(), 3.33);
            QCOMPARE(p->Edit2->text(), QStringLiteral("9.99"));
            p->Edit2->setText(QStringLiteral("7"));
            p->rateLeft();
            QCOMPARE(p->CurrencyEdit1->value(), 2.33);
            QCOMPARE(p->Edit2->text(), QStringLiteral("6.99"));
            p->Edit2->clear();
            p->rateLeft();
            QCOMPARE(p->Edit2->text(), QStringLiteral("0.00"));
            QCOMPARE(p->CurrencyEdit1->value(), 0.0);
            p->RadioButton3->click();
            QCOMPARE(p->Edit2->text(), QStringLiteral("0.00"));
            p->RadioButton2->click();
            QCOMPARE(p->CurrencyEdit1->value(), 5.0);
            QCOMPARE(p->Edit2->text(), QStringLiteral("15.00"));
        });
        inPicker(QStringLiteral("001"), 100, [&] {
            TtjygtcForm* p = tjygtcForm;
            chooseEmployee(QStringLiteral("E02"));
            QCOMPARE(p->Edit2->text(), QStringLiteral("20.00"));
            p->CurrencyEdit1->setValue(33.33);
            QCOMPARE(p->Edit2->text(), QStringLiteral("33.33"));
            p->RadioButton2->click();
            QCOMPARE(p->CurrencyEdit1->value(), 0.0);
            p->RadioButton1->click();
            QCOMPARE(p->CurrencyEdit1->value(), 20.0);
        });
        inPicker(QStringLiteral("001"), 0, [&] {
            chooseEmployee(QStringLiteral("E02"));
            QCOMPARE(tjygtcForm->Edit2->text(), QStringLiteral("0.00"));
            QCOMPARE(tjygtcForm->CurrencyEdit1->value(), 20.0);
        });
    }

    // Changing a staff row keeps the employee and shows what the row holds.
    void modifyRow() {
        tjfwxfForm->loadStaff(checkout::KindService, -1);
        QVERIFY(!tjygtcForm->setUpModify(checkout::KindService, QStringLiteral("001"), 80) && list().isEmpty());
        db->exec(QStringLiteral("insert into [临时员工提成1] values ('E01','王芳','技师','按比例提成(%)','点单',12.5,99);"));
        list().reopen();
        QVERIFY(tjygtcForm->setUpModify(checkout::KindService, QStringLiteral("001"), 80));
        onDialog(QStringLiteral("tjygtcForm"), [&] {
            TtjygtcForm* p = tjygtcForm;
            QVERIFY(!p->tjbz);
            QCOMPARE(p->xzygbh, QStringLiteral("E01"));
            QVERIFY(p->Label5->isVisible() && !p->Edit1->isVisible() && !p->SpeedButton1->isVisible());
            QCOMPARE(p->Label5->text(), QStringLiteral("E01"));
            QCOMPARE(p->Edit2->text(), QStringLiteral("12.50"));
            QCOMPARE(p->CurrencyEdit1->value(), 99.0);
            QVERIFY(p->RadioButton2->isChecked());
            QVERIFY(p->Edit2->isEnabled() && !p->CurrencyEdit1->isEnabled());
            p->RadioButton1->click();
            QCOMPARE(p->Edit2->text(), QStringLiteral("10.00"));
            QCOMPARE(p->CurrencyEdit1->value(), 8.0);
            p->BitBtn1->click();
        });
        ui::execDialog(tjygtcForm);
        QCOMPARE(listRows(), QStringList{"E01 王芳 技师 按比例提成(%) 轮单 10 8"});
        // Cancelling leaves the row as it is.
        QVERIFY(tjygtcForm->setUpModify(checkout::KindService, QStringLiteral("001"), 80));
        onDialog(QStringLiteral("tjygtcForm"), [&] {
            tjygtcForm->RadioButton2->click();
            tjygtcForm->BitBtn2->click();
        });
        ui::execDialog(tjygtcForm);
        QCOMPARE(listRows(), QStringList{"E01 王芳 技师 按比例提成(%) 轮单 10 8"});
    }

    // Typing searches the enabled employees by number or name.
    void chooserSearch() {
        db->exec(QStringLiteral("insert into [员工信息] values ('E05','O''Neil','技师','',0,''),('E06','王五','技师','',1,'');"));
        inPicker(QStringLiteral("001"), 80, [&] {
            TtjygtcForm* p = tjygtcForm;
            typeText(p->Edit1, QStringLiteral("王"));
            QVERIFY(p->Panel1->isVisible());
            QCOMPARE(fixture::column(qmsvkrDMForm->ADODS_xzjs, QStringLiteral("技师姓名")), QStringList{"王芳"});
            typeText(p->Edit1, QStringLiteral("'"));
            QCOMPARE(fixture::column(qmsvkrDMForm->ADODS_xzjs, QStringLiteral("技师姓名")), QStringList());
            p->Edit1->clear();
            typeText(p->Edit1, QStringLiteral("'N"));
            QCOMPARE(fixture::column(qmsvkrDMForm->ADODS_xzjs, QStringLiteral("技师姓名")), QStringList{"O'Neil"});
            p->BitBtn3->click();
            QCOMPARE(p->Label6->text(), QStringLiteral("O'Neil"));
            QCOMPARE(p->Edit1->text(), QStringLiteral("E05"));
            QVERIFY(!p->Panel1->isVisible());
            QVERIFY(qmsvkrDMForm->ADODS_xzjs->filter().isEmpty());
            p->SpeedButton1->click();
            QCOMPARE(qmsvkrDMForm->ADODS_xzjs->recordCount(), 5);
            p->BitBtn4->click();
            QVERIFY(!p->Panel1->isVisible());
        });
    }
};

QTEST_MAIN(TestStaffPicker)
#include "tst_tjygtc.moc"
