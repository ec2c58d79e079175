/*
 * Tests the dialog that adds and modifies a product, with the components of a set, and checks the
 * rows it leaves in the database. init() prepares cpglForm first, because the dialog modifies the
 * current row of its list and shows a saved product there at once. A test fills the fields through
 * fillNew() or modify(), gathers components with pick() into a scratch list, and calls save(),
 * which writes product and components together or not at all. When adding, CheckBox2 decides what
 * follows: checked, the dialog stays for the next product; unchecked, it closes as accepted.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/db/dberror.h"
#include "settings/fwlbsz.h"
#include "settings/fwlbszs.h"
#include "stock/cpgl.h"
#include "stock/cpxx.h"
#include "stock/kcbdmx.h"
#include "stock/productrules.h"
#include "stock/tzzhcp.h"
#include "stock_fixture.h"

namespace {

// The tables a save writes; counts() reads them before and after to show that a refused or failed
// save added and removed nothing.
const QStringList kWritten = {QStringLiteral("产品信息"), QStringLiteral("套装产品")};

// Every column of a product, "|"-joined.
const char* const kProductRow =
    "select [产品编号]||'|'||[产品名称]||'|'||[类别]||'|'||[条码]||'|'||[单位]||'|'||[规格]||'|'||[进价]||'|'||[售价]||'|'||"
    "[成本价]||'|'||[底价]||'|'||[库存数量]||'|'||[库存总价]||'|'||[禁用]||'|'||[套装组合]||'|'||[备注]||'|'||[启用积分]||'|'||"
    "[积分] from [产品信息] where [产品编号]='%1'";

} // namespace

class TestProductRecord : public fixture::SettingsTest {
    Q_OBJECT

    TcpxxForm& dialog() { return *cpxxForm; }
    // SQL's || gives NULL as soon as one part is NULL, so a full text also shows that the save
    // left no column unset. Prices and stock read as 39.0 and 0.0, flags as 0 or 1.
    QString product(const QString& code) { return db->scalar(QString::fromUtf8(kProductRow).arg(code)); }
    QStringList components(const QString& set) {
        return db::loadColumn(db->tdb.conn(),
                              QStringLiteral("select [产品编号]||' '||[产品名称]||' '||[数量]||' '||[价值] from [套装产品] "
                                             "where [套装编号]='%1' order by [产品编号]")
                                  .arg(set));
    }
    QStringList scratchRows() {
        return fixture::rowTexts(*qmsvkrDMForm->ADODS_tmptzcp);
    }
    QMap<QString, int> counts() {
        QMap<QString, int> c;
        for (const QString& t : kWritten)
            c[t] = db->count(t);
        return c;
    }
    // The product management list on the product, the dialog ready to modify it.
    void modify(const QString& code) {
        // prepareModify() reads the row the list stands on, so the product must be found under the
        // current filter; a failed check returns from this helper alone.
        QVERIFY(qmsvkrDMForm->ADODS_cpxx->locate(QStringLiteral("产品编号"), code));
        dialog().prepareModify(*qmsvkrDMForm->ADODS_cpxx);
    }
    void fillNew(const QString& code, const QString& name) {
        dialog().prepareAdd();
        // -1 is neither Accepted nor Rejected: a test that still finds it knows that the dialog
        // was not closed by the save.
        dialog().setResult(-1);
        dialog().Edit1->setText(code);
        dialog().Edit2->setText(name);
    }
    // Picks the product into the set with the quantity typed.
    void pick(const QString& code, const QString& quantity) {
        // The code and quantity are captured by copy because the handler stays registered in the
        // seam and must not refer to this call's arguments.
        seam->dialogs[QStringLiteral("tzzhcpForm")] = [code, quantity](QDialog*) {
            // A code missing from the offer ends the program: inside the handler there is no test
            // function to return from, and going on would pick the wrong product.
            if (!qmsvkrDMForm->ADOQ_tzzhcp->locate(QStringLiteral("产品编号"), code))
                qFatal("no product to pick");
            tzzhcpForm->Edit2->setText(quantity);
            tzzhcpForm->BitBtn1->click();
            return tzzhcpForm->result();
        };
        dialog().BitBtn3->click();
    }

private slots:
    void init() {
        setUp(QString::fromUtf8(stockfixture::kProducts));
        create(cpglForm);
        create(cpxxForm);
        create(tzzhcpForm);
        create(fwlbszForm);
        create(fwlbszsForm);
        cpglForm->prepare();
    }
    void cleanup() { tearDown(); }

    // The code proposal of 添加 follows the product added last.
    void proposal_data() {
        QTest::addColumn<bool>("numbering");
        QTest::addColumn<QString>("lastCode"); // "-": an empty table
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("afterSave");
        // Counted on with its width kept: 00123 gives 00124, and the save moves the field on to
        // 00125.
        QTest::newRow("counts on") << true << "00123" << "00124" << "00125";
        QTest::newRow("letters: none") << true << "A100" << "" << "";
        // With no product to follow, the count starts at 1, padded to the 产品长度 of 5 that
        // proposal() sets.
        QTest::newRow("empty table") << true << "-" << "00001" << "00002";
        QTest::newRow("switched off") << false << "00123" << "" << "";
        // A barcode used as the code is counted on whole, as every code is.
        QTest::newRow("13 digits") << true << "6901234567890" << "6901234567891" << "6901234567892";
    }
    void proposal() {
        QFETCH(bool, numbering);
        QFETCH(QString, lastCode);
        QFETCH(QString, proposal);
        QFETCH(QString, afterSave);
        db->exec(QStringLiteral("update [系统参数] set [产品编号]=%1,[产品长度]=5;").arg(numbering ? 1 : 0));
        // When a product is inserted, T001 and Q001 stay in the table beside it, so the proposal
        // comes from the row added last and not from the highest code.
        if (lastCode == QLatin1String("-"))
            db->exec(QStringLiteral("delete from [产品信息];"));
        else
            db->exec(QStringLiteral("insert into [产品信息] ([产品编号],[产品名称]) values ('%1','最后');").arg(lastCode));
        cpglForm->prepare();
        dialog().prepareAdd();
        QCOMPARE(dialog().Edit1->text(), proposal);
        if (proposal.isEmpty())
            return;
        dialog().Edit2->setText(QStringLiteral("新品"));
        dialog().save();
        QCOMPARE(dialog().Edit1->text(), afterSave);
        // The field already shows the next code; the product is looked up under the one proposed
        // first.
        QVERIFY(!product(proposal).isEmpty());
    }

    void addsWithoutStock() {
        // The blanks around code, name, barcode and remark must be gone in the stored row.
        fillNew(QStringLiteral(" N01 "), QStringLiteral(" 护手霜 "));
        QCOMPARE(dialog().windowTitle(), QStringLiteral("添加产品"));
        QCOMPARE(stockfixture::items(dialog().ComboBox1), QStringList({"护肤", "彩妆"}));
        QCOMPARE(dialog().ComboBox1->currentText(), QStringLiteral("护肤"));
        QCOMPARE(dialog().ComboBox2->currentText(), QStringLiteral("瓶"));
        QCOMPARE(dialog().height(), TcpxxForm::kHeightWithoutSet);
        QVERIFY(dialog().CheckBox2->isChecked());
        dialog().ComboBox2->setCurrentIndex(1);
        dialog().Edit3->setText(QStringLiteral(" 690777 "));
        dialog().Edit4->setText(QStringLiteral("75g"));
        dialog().CurrencyEdit1->setValue(18.5);
        dialog().CurrencyEdit2->setValue(39);
        dialog().CurrencyEdit3->setValue(30);
        dialog().Edit5->setText(QStringLiteral(" 冬季 "));
        // Without this the save would clear the dialog for the next product instead of closing it.
        dialog().CheckBox2->setChecked(false);
        dialog().save();
        QVERIFY(seam->shown.isEmpty());
        QCOMPARE(dialog().result(), int(QDialog::Accepted));
        // The cost price of a new product is its purchase price, 18.5, and its stock is 0 in
        // quantity and value; the sale price 39 and the 底价 of 30 go in as typed.
        QCOMPARE(product(QStringLiteral("N01")), QStringLiteral("N01|护手霜|护肤|690777|盒|75g|18.5|39.0|18.5|30.0|0.0|0.0|0|0|冬季|0|0"));
        // The list behind the dialog shows it at once, in its filter and layout.
        QVERIFY(qmsvkrDMForm->ADODS_cpxx->isOpen());
        QVERIFY(fixture::column(qmsvkrDMForm->ADODS_cpxx, QStringLiteral("产品编号")).contains(QStringLiteral("N01")));
        QCOMPARE(fixture::shownColumns(cpglForm->DBGrid1).size(), 14);
    }

    void continuesAdding() {
        db->exec(QStringLiteral("update [系统参数] set [产品编号]=1,[产品长度]=3;"));
        fillNew(QStringLiteral("010"), QStringLiteral("甲"));
        dialog().ComboBox1->setCurrentIndex(1);
        dialog().Edit3->setText(QStringLiteral("1"));
        dialog().CurrencyEdit2->setValue(5);
        dialog().save();
        QCOMPARE(dialog().result(), -1);
        QCOMPARE(dialog().Edit1->text(), QStringLiteral("011"));
        // What belongs to one product is cleared; the category below is kept for the next one.
        QCOMPARE(dialog().Edit2->text() + dialog().Edit3->text(), QString());
        QCOMPARE(dialog().CurrencyEdit2->value(), 0.0);
        QCOMPARE(dialog().ComboBox1->currentText(), QStringLiteral("彩妆"));
        QVERIFY(fixture::column(qmsvkrDMForm->ADODS_cpxx, QStringLiteral("产品编号")).contains(QStringLiteral("010")));
    }

    // Refused input leaves the dialog open and the tables as they were.
    void refusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price"); // the 进货价格 text, "-" untouched
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no code") << "  " << "甲" << "-" << false << "产品编号不能为空！" << "Edit1";
        QTest::newRow("no name") << "N9" << " " << "-" << false << "产品名称不能为空！" << "Edit2";
        QTest::newRow("set without components") << "N9" << "甲" << "-" << true << "您勾选了套装组合，请添加套装组合产品！" << "";
        QTest::newRow("code used") << "P001" << "甲" << "-" << false << "重复的产品编号！" << "Edit1";
        // T001 exists, so the comparison of codes ignores case.
        QTest::newRow("code used, other case") << "t001" << "甲" << "-" << false << "重复的产品编号！" << "Edit1";
        QTest::newRow("empty price") << "N9" << "甲" << "" << false << "请输入正确的进货价格！" << "CurrencyEdit1";
        QTest::newRow("letters in the price") << "N9" << "甲" << "abc" << false << "请输入正确的进货价格！" << "CurrencyEdit1";
    }
    void refusals() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(bool, set);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const QMap<QString, int> before = counts();
        fillNew(code, name);
        // The focus is checked later, and a widget can hold it only in an active window.
        dialog().show();
        dialog().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog()));
        dialog().CheckBox1->setChecked(set);
        if (price != QLatin1String("-")) {
            // Typed key by key, since setValue() cannot leave an empty or unreadable text in the
            // field.
            dialog().CurrencyEdit1->clear();
            QTest::keyClicks(dialog().CurrencyEdit1, price);
        }
        dialog().save();
        QCOMPARE(seam->texts(), QStringList{message});
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(dialog().result(), -1);
        QVERIFY(dialog().isVisible());
        QCOMPARE(counts(), before);
        dialog().hide();
    }

    // A set's components: picked with a quantity, changed, removed; the
    // summary follows.
    void components() {
        fillNew(QStringLiteral("S01"), QStringLiteral("新套装"));
        dialog().CheckBox1->setChecked(true);
        QCOMPARE(dialog().height(), TcpxxForm::kHeightWithSet);
        QVERIFY(!dialog().GroupBox2->isHidden());
        QCOMPARE(dialog().Label12->text(), QStringLiteral("  由 0 件产品组成套装，总价值 0 元"));
        // Adding offers every product, sets and disabled ones too.
        seam->dialogs[QStringLiteral("tzzhcpForm")] = fixture::script([] {
            QCOMPARE(fixture::column(qmsvkrDMForm->ADOQ_tzzhcp, QStringLiteral("产品编号")),
                     QStringList({"P001", "P002", "P003", "Q001", "T001"}));
            QCOMPARE(tzzhcpForm->Edit2->text(), QStringLiteral("1"));
            QCOMPARE(fixture::shownColumns(tzzhcpForm->DBGrid1),
                     QStringList({"产品编号:70", "产品名称:90", "类别:70", "条码:90", "单位:40", "规格:60", "进价:60",
                                  "售价:60", "备注:200"}));
            // The search matches code or name anywhere.
            tzzhcpForm->Edit1->setText(QStringLiteral("00"));
            // All five codes contain 00; 面 below occurs in one name, P002's.
            QCOMPARE(fixture::column(qmsvkrDMForm->ADOQ_tzzhcp, QStringLiteral("产品编号")).size(), 5);
            tzzhcpForm->Edit1->setText(QStringLiteral("面"));
            QCOMPARE(fixture::column(qmsvkrDMForm->ADOQ_tzzhcp, QStringLiteral("产品编号")), QStringList({"P002"}));
        });
        dialog().BitBtn3->click();
        // The dialog was closed without a pick, so nothing was taken over. Its data set must be
        // closed and unfiltered, or the search for 面 would still narrow the next offer.
        QVERIFY(scratchRows().isEmpty());
        QVERIFY(!qmsvkrDMForm->ADOQ_tzzhcp->isOpen());
        QCOMPARE(qmsvkrDMForm->ADOQ_tzzhcp->filter(), QString());

        pick(QStringLiteral("P002"), QStringLiteral("2"));
        // The value is quantity times sale price: 2 × 12.5 = 25.
        QCOMPARE(scratchRows(), QStringList({"P002 面膜 2 25"}));
        QCOMPARE(dialog().Label12->text(), QStringLiteral("  由 2 件产品组成套装，总价值 25 元"));
        QCOMPARE(fixture::shownColumns(dialog().DBGrid1), QStringList({"产品编号:70", "产品名称:90", "数量:64", "价值:64"}));
        // A product may stand in a set once: a second pick is refused and the first row keeps its
        // quantity 2.
        pick(QStringLiteral("P002"), QStringLiteral("1"));
        QCOMPARE(seam->texts(), QStringList{"该产品已存在！"});
        seam->clear();
        // A quantity left empty is 0; a quantity that is no number is refused.
        pick(QStringLiteral("P003"), QString());
        // None of these may leave a row behind: the pick of T001 after the loop would otherwise be
        // refused as a duplicate.
        for (const QString& bad : {QStringLiteral("1.2.3"), QStringLiteral("1e309"), QStringLiteral("两")}) {
            pick(QStringLiteral("T001"), bad);
            QCOMPARE(seam->lastText(), kBadQuantityText);
        }
        // 0.5 × 170 = 85. The summary adds quantities, not rows: 2 + 0 + 0.5 = 2.5 pieces, and 25
        // + 0 + 85 = 110.
        pick(QStringLiteral("T001"), QStringLiteral("0.5"));
        QCOMPARE(scratchRows(), QStringList({"P002 面膜 2 25", "P003 旧品 0 0", "T001 美容套装 0.5 85"}));
        QCOMPARE(dialog().Label12->text(), QStringLiteral("  由 2.5 件产品组成套装，总价值 110 元"));

        // Removing one asks first.
        QVERIFY(qmsvkrDMForm->ADODS_tmptzcp->locate(QStringLiteral("产品编号"), QStringLiteral("T001")));
        seam->answers = {false};
        dialog().BitBtn5->click();
        QCOMPARE(scratchRows().size(), 3);
        // Found again, so that the removal does not depend on where the refused one left the list.
        // No answer is queued now, which counts as yes.
        QVERIFY(qmsvkrDMForm->ADODS_tmptzcp->locate(QStringLiteral("产品编号"), QStringLiteral("T001")));
        dialog().BitBtn5->click();
        QCOMPARE(seam->texts().last(), QStringLiteral("是否要从套装组合中删除该产品？"));
        QCOMPARE(dialog().Label12->text(), QStringLiteral("  由 2 件产品组成套装，总价值 25 元"));

        dialog().CheckBox2->setChecked(false);
        dialog().save();
        // A component with quantity 0 is stored like the others.
        QCOMPARE(components(QStringLiteral("S01")), QStringList({"P002 面膜 2.0 25.0", "P003 旧品 0.0 0.0"}));
        // The other flags of this product are 0 and it has no points, so |1| can come just from
        // 套装组合.
        QVERIFY(product(QStringLiteral("S01")).contains(QStringLiteral("|1|")));
    }

    void readsQuantities_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("quantity");
        QTest::newRow("decimal") << "1.5" << true << 1.5;
        QTest::newRow("empty is 0") << " " << true << 0.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        // Beyond the range of a double, whose largest value is about 1.8e308.
        QTest::newRow("overflow") << "1e309" << false << 0.0;
    }
    void readsQuantities() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, quantity);
        // Starts at a value no row expects, so that the empty text has to write its 0.
        double q = -1;
        QCOMPARE(ReadQuantity(text, q), ok);
        if (ok)
            QCOMPARE(q, quantity);
    }

    // Modifying a set: its components come into the scratch list; the save
    // rewrites data and components, never stock, cost price, 禁用 or points.
    void modifiesASet() {
        // Gives the set stock, a cost price and points that differ from what a new product gets,
        // so a save that rewrote them would show in the row compared below.
        db->exec(QStringLiteral("update [产品信息] set [库存数量]=3,[库存总价]=33.3,[成本价]=11.1,[启用积分]=1,[积分]=7 "
                                "where [产品编号]='T001';"));
        modify(QStringLiteral("T001"));
        QCOMPARE(dialog().windowTitle(), QStringLiteral("修改产品"));
        QVERIFY(!dialog().Edit1->isEnabled());
        QVERIFY(!dialog().CheckBox2->isVisible());
        QVERIFY(dialog().CheckBox1->isChecked());
        QCOMPARE(dialog().height(), TcpxxForm::kHeightWithSet);
        QCOMPARE(scratchRows(), QStringList({"P001 精油 2 160", "P002 面膜 1 12.5"}));
        QCOMPARE(dialog().Label12->text(), QStringLiteral("  由 3 件产品组成套装，总价值 172.5 元"));
        QCOMPARE(dialog().ComboBox2->currentText(), QStringLiteral("盒"));
        // The set itself is not offered.
        seam->dialogs[QStringLiteral("tzzhcpForm")] = fixture::script([] {
            QVERIFY(!fixture::column(qmsvkrDMForm->ADOQ_tzzhcp, QStringLiteral("产品编号")).contains(QStringLiteral("T001")));
        });
        dialog().BitBtn3->click();
        pick(QStringLiteral("Q001"), QStringLiteral("1"));
        dialog().Edit2->setText(QStringLiteral("美容套装二代"));
        dialog().CurrencyEdit2->setValue(199);
        dialog().save();
        QCOMPARE(dialog().result(), int(QDialog::Accepted));
        // The name and 售价 are new; cost price 11.1, stock 3.0 worth 33.3, 启用积分 1 and 积分 7 are as
        // they were, although the purchase price is 0.
        QCOMPARE(product(QStringLiteral("T001")),
                 QStringLiteral("T001|美容套装二代|护肤|6904|盒||0.0|199.0|11.1|150.0|3.0|33.3|0|1||1|7"));
        // The two old components are there unchanged and Q001 is added at 1 × 95.
        QCOMPARE(components(QStringLiteral("T001")),
                 QStringList({"P001 精油 2.0 160.0", "P002 面膜 1.0 12.5", "Q001 精油 1.0 95.0"}));
        QVERIFY(!qmsvkrDMForm->ADODS_tmptzcp->isOpen());

        // No longer a set: its components go.
        modify(QStringLiteral("T001"));
        dialog().CheckBox1->setChecked(false);
        QCOMPARE(dialog().height(), TcpxxForm::kHeightWithoutSet);
        dialog().save();
        QVERIFY(components(QStringLiteral("T001")).isEmpty());
        // Reads as 套装组合 0, an empty remark, 启用积分 1 and 积分 7.
        QVERIFY(product(QStringLiteral("T001")).contains(QStringLiteral("|0||1|7")));
    }

    // A category no longer in the list is saved empty unless one is chosen.
    void lostCategory() {
        db->exec(QStringLiteral("update [产品信息] set [类别]='停用类' where [产品编号]='P002';"));
        cpglForm->prepare();
        modify(QStringLiteral("P002"));
        // 停用类 is not among the two categories, so no entry is selected and the text saved is
        // empty.
        QCOMPARE(dialog().ComboBox1->currentIndex(), -1);
        dialog().save();
        QCOMPARE(db->scalar(QStringLiteral("select [类别] from [产品信息] where [产品编号]='P002'")), QString());
    }

    // A statement failing half way leaves nothing of the save, adding or modifying.
    void failureWritesNothing() {
        // The trigger refuses P002 alone, so with P001 picked first the save breaks off between
        // the two components. Neither a product row nor P001's component may remain.
        db->exec(QStringLiteral("create trigger [refuse] before insert on [套装产品] when new.[产品编号]='P002' "
                                "begin select raise(abort, 'disk full'); end;"));
        const QString setBefore = product(QStringLiteral("T001"));
        const QMap<QString, int> before = counts();
        fillNew(QStringLiteral("S02"), QStringLiteral("坏套装"));
        dialog().CheckBox1->setChecked(true);
        pick(QStringLiteral("P001"), QStringLiteral("1"));
        pick(QStringLiteral("P002"), QStringLiteral("1"));
        QVERIFY_THROWS_EXCEPTION(db::Error, dialog().save());
        QCOMPARE(counts(), before);
        QCOMPARE(dialog().result(), -1);
        // The list behind the dialog is open again over its filter.
        QVERIFY(qmsvkrDMForm->ADODS_cpxx->isOpen());
        QCOMPARE(qmsvkrDMForm->ADODS_cpxx->filter(), QStringLiteral("[禁用]=0"));

        modify(QStringLiteral("T001"));
        dialog().Edit2->setText(QStringLiteral("改名"));
        QVERIFY_THROWS_EXCEPTION(db::Error, dialog().save());
        // Undone as one: the old name is back and both old components are there, though a save
        // rewrites the component rows.
        QCOMPARE(product(QStringLiteral("T001")), setBefore);
        QCOMPARE(components(QStringLiteral("T001")), QStringList({"P001 精油 2.0 160.0", "P002 面膜 1.0 12.5"}));
        // Nothing stays open: the next save goes through.
        db->exec(QStringLiteral("drop trigger [refuse];"));
        dialog().save();
        QCOMPARE(db->scalar(QStringLiteral("select [产品名称] from [产品信息] where [产品编号]='T001'")), QStringLiteral("改名"));
        QCOMPARE(components(QStringLiteral("T001")).size(), 2);
    }

    // The small buttons open the lookup lists; 确定 there refills the list.
    void lookupLists() {
        fillNew(QStringLiteral("N1"), QStringLiteral("甲"));
        // One window serves both lookup lists, so the handler tells them apart by the title.
        seam->dialogs[QStringLiteral("fwlbszForm")] = [](QDialog*) {
            if (fwlbszForm->windowTitle() == QStringLiteral("单位信息")) {
                // The row the lookup stands on when it is confirmed becomes the choice: here 盒,
                // the last unit, and in the other branch the new category 香氛.
                qmsvkrDMForm->ADODS_dw->last();
            } else {
                qmsvkrDMForm->ADODS_cplb->append();
                qmsvkrDMForm->ADODS_cplb->setValue(1, QStringLiteral("香氛"));
                qmsvkrDMForm->ADODS_cplb->post();
            }
            fwlbszForm->BitBtn3->click();
            return fwlbszForm->result();
        };
        dialog().SpeedButton1->click();
        QCOMPARE(stockfixture::items(dialog().ComboBox1), QStringList({"护肤", "彩妆", "香氛"}));
        QCOMPARE(dialog().ComboBox1->currentText(), QStringLiteral("香氛"));
        dialog().SpeedButton2->click();
        QCOMPARE(dialog().ComboBox2->currentText(), QStringLiteral("盒"));
        dialog().save();
        // No barcode was entered, hence the two bars between category and unit.
        QVERIFY(product(QStringLiteral("N1")).startsWith(QStringLiteral("N1|甲|香氛||盒|")));
    }

    void tabOrder() {
        QStringList order = fixture::tabOrder(dialog().Edit1);
        // The focus chain is a ring, so it is followed from Edit1 and cut behind BitBtn2. Were
        // BitBtn2 not in it, indexOf() would give -1, the cut would be empty and the comparison
        // would fail.
        order = order.mid(0, order.indexOf(QStringLiteral("BitBtn2")) + 1);
        QCOMPARE(order, QStringList({"Edit1", "Edit2", "Edit3", "ComboBox1", "SpeedButton1", "ComboBox2", "SpeedButton2", "Edit4", "CurrencyEdit1",
                                     "CurrencyEdit2", "CurrencyEdit3", "CheckBox1", "Edit5", "CheckBox2", "BitBtn3",
                                     "BitBtn4", "BitBtn5", "DBGrid1", "BitBtn1", "BitBtn2"}));
    }
};

QTEST_MAIN(TestProductRecord)
#include "tst_cpxx.moc"
