/*
 * Drives the card-type list window and its add/modify dialog against a freshly seeded database,
 * then checks both the widgets and the stored rows. Each test starts from the same three types,
 * because the setup seeds the tables, creates both forms and loads the list before it. A dialog's
 * script has to be registered in the seam before the click or call that opens the dialog; the seam
 * also collects the messages shown and supplies the answers to questions. The forms are globals
 * shared with the code under test, so text left in a field is still there when the dialog opens
 * next.
 */
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "catalogue_fixture.h"
#include "platform/format/numbers.h"
#include "settings/hyksz.h"
#include "settings/hykxx.h"

namespace {

// Leaving an edit for the next field.
void leave(QLineEdit* edit) {
    // The event is delivered directly, so its handlers have run when this function returns, and no
    // active window is needed. The Tab reason matters: QLineEdit does not report finished editing
    // when focus goes to a popup or another window.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

} // namespace

class TestCardTypes : public fixture::SettingsTest {
    Q_OBJECT

    db::DataSet* list() const { return qmsvkrDMForm->ADODS_hykxx; }
    QStringList shownTypes() const { return fixture::column(list(), QStringLiteral("会员卡名称")); }
    // Moves the list's current record, which is the row that the modify, delete and disable
    // commands act on.
    bool select(const QString& name) { return list()->locate(QStringLiteral("会员卡名称"), name); }
    QString row(const QString& name) {
        // The columns are joined into one string so that a single comparison covers the whole row.
        // Real columns keep their decimal point, so a discount stored as 1 reads 1.0, while the
        // flag reads 0 or 1. A name without a row gives an empty string.
        return db->scalar(QStringLiteral("select [卡内金额]||'|'||[售价]||'|'||[服务折扣]||'|'||[产品折扣]||'|'||[禁用]"
                                         "||'|'||[备注] from [会员卡信息] where [会员卡名称]='%1'")
                              .arg(name));
    }
    // Fills the fields by code, which passes by both the key filter and the exit check of the
    // discount edits. The texts therefore reach the save exactly as given, spaces and bad numbers
    // included.
    void enter(const QString& name, const QString& service, const QString& product, double stored = 0,
               double price = 0, const QString& remark = {}) {
        hykxxForm->Edit1->setText(name);
        hykxxForm->Edit2->setText(service);
        hykxxForm->Edit3->setText(product);
        hykxxForm->CurrencyEdit1->setValue(stored);
        hykxxForm->CurrencyEdit2->setValue(price);
        hykxxForm->Edit4->setText(remark);
    }
    // Opens the dialog by itself, as its modal run would leave it.
    void showDialog() {
        hykxxForm->show();
        // -1 is neither Rejected (0) nor Accepted (1), so a later close shows as a changed result.
        hykxxForm->setResult(-1);
    }

private slots:
    // Qt Test runs this before each test and again before each data row, so no test sees the rows
    // written by another.
    void init() {
        // 金卡 is disabled and held only by a disabled member, VIP卡 is held by nobody, and the
        // system type 意向会员 is already in the table and has a member too. Both inserted types have
        // one promotion rule, so a delete can be seen to remove one rule and spare the other.
        setUp(QStringLiteral(
            "insert into [会员卡信息] ([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) values"
            " ('VIP卡',500,450,0.85,0.9,0,'贵宾'), ('金卡',1000,900,0.8,0.8,1,'');"
            "insert into [会员信息] ([会员卡号],[会员姓名],[会员类型],[禁用]) values ('0009','老李','金卡',1),"
            " ('0010','小张','意向会员',0);"
            "insert into [促销设置] ([类别],[编号],[会员类型]) values ('服务项目','001','VIP卡'),"
            " ('服务项目','001','金卡');"));
        create(hykszForm);
        create(hykxxForm);
        // Loads the list, so the tests can use the window's buttons and menu items without opening
        // it through its command.
        hykszForm->prepare();
    }
    void cleanup() { tearDown(); }

    void openerChecksTheRightAndListsEveryType() {
        // Set only inside the script. Without the check after the command, a window that did not
        // open would skip the script's comparisons and the test would still pass.
        bool shown = false;
        expectDenied(QStringLiteral("hykszForm"), QStringLiteral("hyksz"), QStringLiteral("对不起，您无权进行会员卡设置操作！"),
                     shown);

        // Only the login changes between the refused call and this one, so the right alone decides
        // whether the window opens.
        fixture::loginAs(kSuperOperator);
        seam->dialogs["hykszForm"] = fixture::script([&] {
            shown = true;
            QCOMPARE(hykszForm->windowTitle(), QStringLiteral("设置会员卡信息"));
            // Disabled types and the system type are listed too.
            QCOMPARE(shownTypes(), QStringList({"意向会员", "VIP卡", "金卡"}));
            QCOMPARE(fixture::shownColumns(hykszForm->DBGrid1),
                     QStringList({"会员卡名称:80", "卡内金额:70", "售价:60", "服务折扣:70", "产品折扣:70", "禁用:50",
                                  "备注:200"}));
            QCOMPARE(hykszForm->DBGrid1->variant(), GridVariant::CheckBoxes);
            QCOMPARE(hykszForm->N1->text() + hykszForm->N2->text() + hykszForm->N3->text() + hykszForm->N5->text(),
                     QStringLiteral("添加会员卡修改会员卡删除会员卡禁用"));
            hykszForm->exitButton->click();
        });
        fixture::runCommand(QStringLiteral("hyksz"));
        QVERIFY(shown);
        // Leaving the window must close its dataset as well.
        QVERIFY(!list()->isOpen());
    }

    // "增加": an empty dialog; the refusals keep it open; a name with spaces is
    // stored trimmed, an empty discount as 1, 0 as free of charge.
    void addRefusesThenStoresTrimmed() {
        // A leftover value from an earlier use: opening the dialog for an add has to replace it
        // with 1.
        hykxxForm->Edit2->setText(QStringLiteral("0.5"));
        seam->dialogs["hykxxForm"] = fixture::script([&] {
            QCOMPARE(hykxxForm->windowTitle(), QStringLiteral("添加会员卡"));
            QVERIFY(hykxxForm->tjbz && hykxxForm->dkfs == 1 && hykxxForm->Edit1->isEnabled());
            QVERIFY(hykxxForm->Edit1->text().isEmpty() && hykxxForm->Edit4->text().isEmpty());
            // The two texts are joined, so this means 1 in each discount field and not eleven.
            QCOMPARE(hykxxForm->Edit2->text() + hykxxForm->Edit3->text(), QStringLiteral("11"));
            QCOMPARE(hykxxForm->CurrencyEdit1->value() + hykxxForm->CurrencyEdit2->value(), 0.0);
            // Blanks alone count as empty. The other two names both match the stored VIP卡, because
            // the duplicate check ignores case and surrounding spaces.
            for (const QString& refused : {QStringLiteral("  "), QStringLiteral("vip卡"), QStringLiteral(" VIP卡 ")}) {
                enter(refused, QStringLiteral("0.9"), QStringLiteral("0.9"));
                hykxxForm->BitBtn1->click();
                QVERIFY(fixture::stillOpen(hykxxForm));
            }
            // The seam keeps the messages in the order shown, so this also proves one message for
            // each refused click.
            QCOMPARE(seam->texts(), QStringList({"会员卡名称不能为空！", "重复的会员卡名称！", "重复的会员卡名称！"}));
            QCOMPARE(seam->shown.first().icon, ui::Icon::Error);
            enter(QStringLiteral(" 银卡 "), QString(), QStringLiteral("0"), 300, 280.5, QStringLiteral(" 新客 "));
            hykxxForm->BitBtn1->click();
            QCOMPARE(hykxxForm->result(), int(QDialog::Accepted));
        });
        hykszForm->ToolButton1->click();
        QCOMPARE(row(QStringLiteral("银卡")), QStringLiteral("300.0|280.5|1.0|0.0|0|新客"));
        // The list was loaded again after the save, with the new type last.
        QCOMPARE(shownTypes(), QStringList({"意向会员", "VIP卡", "金卡", "银卡"}));
        // Loading again must not lose the column layout set when the window was prepared.
        QCOMPARE(fixture::shownColumns(hykszForm->DBGrid1).size(), 7);
    }

    // "修改": filled from the row, the name locked, no duplicate check; 禁用 stays.
    void modifyKeepsNameAndDisabledFlag() {
        QVERIFY(select(QStringLiteral("金卡")));
        // The name in the dialog is by nature equal to that of its own stored row, so the add's
        // duplicate check would refuse each save made here.
        seam->dialogs["hykxxForm"] = fixture::script([&] {
            QCOMPARE(hykxxForm->windowTitle(), QStringLiteral("修改会员卡"));
            QVERIFY(!hykxxForm->tjbz && hykxxForm->dkfs == 1 && !hykxxForm->Edit1->isEnabled());
            QCOMPARE(hykxxForm->Edit1->text(), QStringLiteral("金卡"));
            QCOMPARE(hykxxForm->Edit2->text(), QStringLiteral("0.8"));
            QCOMPARE(hykxxForm->CurrencyEdit1->value(), 1000.0);
            QCOMPARE(hykxxForm->CurrencyEdit2->value(), 900.0);
            // Only the service discount and the remark change. The amounts, the product discount
            // and the disabled flag, which the dialog does not show, must come through the update
            // untouched.
            hykxxForm->Edit2->setText(QStringLiteral("0.75"));
            hykxxForm->Edit4->setText(QStringLiteral("改"));
            hykxxForm->BitBtn1->click();
            QCOMPARE(hykxxForm->result(), int(QDialog::Accepted));
        });
        hykszForm->N2->trigger();
        QVERIFY(seam->shown.isEmpty());
        QCOMPARE(row(QStringLiteral("金卡")), QStringLiteral("1000.0|900.0|0.75|0.8|1|改"));
        // Still three rows: the save updated the existing one and did not insert a second.
        QCOMPARE(db->count(QStringLiteral("会员卡信息")), 3);

        // Discounts show in general format with up to 15 significant digits.
        QVERIFY(select(QStringLiteral("VIP卡")));
        seam->dialogs["hykxxForm"] = fixture::script([&] {
            QCOMPARE(hykxxForm->Edit2->text() + "|" + hykxxForm->Edit3->text(), QStringLiteral("0.85|0.9"));
        });
        // A double click on the grid is another way into the modify dialog. The signal is emitted
        // directly, so no cell position has to be worked out.
        emit hykszForm->DBGrid1->doubleClicked(hykszForm->DBGrid1->currentIndex());
    }

    void discountLeftEmptyOrAboveOne_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        // A discount is the factor applied to the price, so 1 means full price and is the value
        // for a field left empty.
        QTest::newRow("empty") << "" << "1";
        QTest::newRow("above one") << "1.5" << "1";
        QTest::newRow("one") << "1" << "1";
        // 0 is a valid factor and must not be treated like an empty field, which would turn free
        // of charge into full price.
        QTest::newRow("free") << "0" << "0";
        QTest::newRow("fraction") << "0.85" << "0.85";
    }
    void discountLeftEmptyOrAboveOne() {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        showDialog();
        // Both discount edits must follow the same rule.
        for (QLineEdit* e : {hykxxForm->Edit2, hykxxForm->Edit3}) {
            e->setText(typed);
            leave(e);
            QCOMPARE(e->text(), left);
        }
        // The correction is made silently, without a message.
        QVERIFY(seam->shown.isEmpty());
    }

    // What reaches the save without an exit check obeys the same limit, and a
    // text that is not a number stops the save with nothing written.
    void saveGuardsTheDiscounts() {
        showDialog();
        // 1 is the value dkfs has when the card-type window opens the dialog; the member edit
        // window uses 2.
        hykxxForm->prepareAdd(1);
        enter(QStringLiteral("铜卡"), QStringLiteral("2"), QStringLiteral("0.95"));
        hykxxForm->save();
        // The service discount 2 was cut to 1.0 and 0.95 stayed. The trailing bar is the empty
        // remark.
        QCOMPARE(row(QStringLiteral("铜卡")), QStringLiteral("0.0|0.0|1.0|0.95|0|"));

        // Shown again with the result set back, so the check for a still open dialog judges the
        // second save alone.
        showDialog();
        hykxxForm->prepareAdd(1);
        // The service discount is valid, so only the product discount can stop this save. Its
        // second point gets in because the text is set by code and not typed.
        enter(QStringLiteral("铁卡"), QStringLiteral("0.9"), QStringLiteral("0.8.5"));
        QVERIFY_THROWS_EXCEPTION(ConversionError, hykxxForm->save());
        QVERIFY(fixture::stillOpen(hykxxForm));
        QCOMPARE(row(QStringLiteral("铁卡")), QString());
    }

    // The discounts take one point as typed; a lone point is told by the
    // field's own name, when left and when saved.
    void discountFieldsTakeOnePoint() {
        showDialog();
        hykxxForm->prepareAdd(1);
        hykxxForm->Edit1->setText(QStringLiteral("锡卡"));
        QLineEdit* service = hykxxForm->Edit2;
        QLineEdit* product = hykxxForm->Edit3;
        service->clear();
        service->setFocus();
        // The second point is dropped while the 8 after it is accepted, which leaves 0.8.
        QTest::keyClicks(service, QStringLiteral("0..8"));
        QCOMPARE(service->text(), QStringLiteral("0.8"));
        product->clear();
        product->setFocus();
        // A lone point passes the key filter, so it has to be caught later, on leaving the field
        // and on saving.
        QTest::keyClicks(product, QStringLiteral("."));
        QCOMPARE(product->text(), QStringLiteral("."));
        leave(product);
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("产品折扣不是有效的数字！")});
        // Written out instead of using the throw macro because the text of the exception is
        // compared too. Leaving the field shows the message, while the save throws it.
        try {
            hykxxForm->save();
            QFAIL("a lone point was saved");
        } catch (const ConversionError& e) {
            QCOMPARE(e.message(), QStringLiteral("产品折扣不是有效的数字！"));
        }
        QCOMPARE(row(QStringLiteral("锡卡")), QString());
    }

    void fieldsInTabOrder() {
        QStringList order = fixture::tabOrder(hykxxForm->Edit1);
        // Qt's focus chain is a ring, so it is cut after BitBtn2. If that button were not in it,
        // indexOf would give -1, the list would be empty and the comparison would fail.
        order = order.mid(0, order.indexOf(QStringLiteral("BitBtn2")) + 1);
        QCOMPARE(order, QStringList({"Edit1", "CurrencyEdit1", "CurrencyEdit2", "Edit2", "Edit3", "Edit4", "BitBtn1",
                                     "BitBtn2"}));
        QCOMPARE(hykxxForm->Label5->text(), QStringLiteral("(0.8为八折)"));
        QCOMPARE(hykxxForm->Label4->buddy(), hykxxForm->Edit2);
        QCOMPARE(hykxxForm->Edit1->width(), 180);
    }

    // The refusals come in order: the system type before any member check.
    void deleteRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        // 意向会员 also has a member, 小张, so both refusals would apply to it and the first one must
        // win.
        QTest::newRow("system type") << "意向会员" << "此类型是系统类型，不能删除！";
        // 老李 is disabled but still counts as a holder.
        QTest::newRow("held by a disabled member") << "金卡" << "有会员使用该会员卡，请先处理这些会员后进行删除！";
    }
    void deleteRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        QVERIFY(select(name));
        hykszForm->ToolButton3->click();
        QCOMPARE(seam->texts(), QStringList{refusal});
        QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
        // Neither refusal may remove a row.
        QCOMPARE(db->count(QStringLiteral("会员卡信息")), 3);
    }

    // A type that no member holds goes after the question, and its rules go
    // with it; the rules of other types stay.
    void deleteTakesTheTypesRules() {
        // Commission rules refer to a card type by its number, while promotion rules refer to it
        // by name, so the delete has to match each table differently.
        const QString counter = db->scalar(QStringLiteral("select [编号] from [会员卡信息] where [会员卡名称]='VIP卡'"));
        // Both rules carry the same number under different kinds. Deleting by number alone would
        // also take the service rule.
        db->exec(QStringLiteral("insert into [销售提成设置] ([类别],[编号],[员工类型]) values ('会员卡','%1','技师'),"
                                " ('服务项目','%1','技师');")
                     .arg(counter));
        QVERIFY(select(QStringLiteral("VIP卡")));
        // The answers are used in order: the menu item is answered no and must delete nothing,
        // then the button is answered yes.
        seam->answers = {false, true};
        hykszForm->N3->trigger();
        QCOMPARE(db->count(QStringLiteral("会员卡信息")), 3);
        QCOMPARE(db->count(QStringLiteral("促销设置")), 2);
        hykszForm->ToolButton3->click();
        QCOMPARE(seam->texts(), QStringList({"是否要删除该会员卡？", "是否要删除该会员卡？"}));
        QCOMPARE(seam->shown.first().icon, ui::Icon::Question);
        QCOMPARE(shownTypes(), QStringList({"意向会员", "金卡"}));
        QCOMPARE(db->scalar(QStringLiteral("select group_concat([会员类型]) from [促销设置]")), QStringLiteral("金卡"));
        QCOMPARE(db->scalar(QStringLiteral("select group_concat([类别]) from [销售提成设置]")), QStringLiteral("服务项目"));

        // A new type of the same name inherits nothing.
        hykxxForm->show();
        // Promotion rules are found by name, so one left behind by the delete would apply to this
        // new VIP卡 at once.
        hykxxForm->prepareAdd(1);
        enter(QStringLiteral("VIP卡"), QStringLiteral("1"), QStringLiteral("1"));
        hykxxForm->save();
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from [促销设置] where [会员类型]='VIP卡'")), QStringLiteral("0"));
    }

    void disableFlipsAndKeepsTheRow() {
        QVERIFY(select(QStringLiteral("VIP卡")));
        hykszForm->N5->trigger();
        QCOMPARE(db->scalar(QStringLiteral("select [禁用] from [会员卡信息] where [会员卡名称]='VIP卡'")), QStringLiteral("1"));
        // Reads the current record, so the list must show the new flag and still stand on VIP卡.
        QVERIFY(list()->asBool(QStringLiteral("禁用")));
        QCOMPARE(shownTypes().size(), 3);
        // The type is not selected again: the second flip reaches the same row only because the
        // first kept the position.
        hykszForm->N5->trigger();
        QCOMPARE(db->scalar(QStringLiteral("select [禁用] from [会员卡信息] where [会员卡名称]='VIP卡'")), QStringLiteral("0"));
    }

    void emptyListDoesNothing() {
        db->exec(QStringLiteral("delete from [会员卡信息];"));
        // The rows were deleted behind the list's back, so it has to be loaded again to become
        // empty.
        hykszForm->prepare();
        bool opened = false;
        seam->dialogs["hykxxForm"] = fixture::script([&] { opened = true; });
        hykszForm->ToolButton2->click();
        hykszForm->ToolButton3->click();
        hykszForm->N5->trigger();
        // With no current row, modify opens no dialog, and delete and disable show neither a
        // refusal nor a question.
        QVERIFY(!opened && seam->shown.isEmpty());
    }

    // From the member edit window: the new type is handed back to its fields
    // and the card-type list is not refreshed.
    void addFromMemberEditHandsTheTypeBack() {
        // Declared before its children so that it is destroyed after them. In the other order it
        // would delete widgets that live on the stack.
        QWidget member;
        QComboBox types(&member);
        types.addItems({"VIP卡", "金卡"});
        QDoubleSpinBox stored(&member), paid(&member);
        // The default maximum of a QDoubleSpinBox is 99.99, which would cut the 2000 and 1800
        // handed back below.
        stored.setRange(0, 1e6);
        paid.setRange(0, 1e6);
        QLabel service(&member), product(&member), remark(&member);
        const int listed = list()->recordCount();

        seam->dialogs["hykxxForm"] = fixture::script([&] {
            QVERIFY(hykxxForm->tjbz && hykxxForm->dkfs == 2);
            QCOMPARE(hykxxForm->windowTitle(), QStringLiteral("添加会员卡"));
            QCOMPARE(hykxxForm->Edit2->text(), QStringLiteral("1"));
            // The surrounding spaces must be gone both from the stored row and from what is handed
            // back, the discounts included.
            enter(QStringLiteral(" 钻石卡 "), QStringLiteral(" 0.7"), QStringLiteral("0.75 "), 2000, 1800,
                  QStringLiteral(" 限量 "));
            hykxxForm->BitBtn1->click();
        });
        hykxxForm->addForMemberEdit({&types, &stored, &paid, &service, &product, &remark});
        // The new type was appended to the two already in the box and is made the current one.
        QCOMPARE(types.count(), 3);
        QCOMPARE(types.currentText(), QStringLiteral("钻石卡"));
        QCOMPARE(stored.value(), 2000.0);
        QCOMPARE(paid.value(), 1800.0);
        QCOMPARE(service.text() + "|" + product.text() + "|" + remark.text(), QStringLiteral("0.7|0.75|限量"));
        QCOMPARE(row(QStringLiteral("钻石卡")), QStringLiteral("2000.0|1800.0|0.7|0.75|0|限量"));
        // The row is in the table, yet the list still counts what it did before.
        QCOMPARE(list()->recordCount(), listed);

        // A later add from the card-type window hands nothing back.
        seam->dialogs["hykxxForm"] = fixture::script([&] {
            enter(QStringLiteral("普卡"), QStringLiteral("1"), QStringLiteral("1"));
            hykxxForm->BitBtn1->click();
        });
        hykszForm->ToolButton1->click();
        QCOMPARE(types.count(), 3);
        // This add does load the list again, so it gains 普卡 and also the 钻石卡 stored earlier: 3 + 2
        // = 5.
        QCOMPARE(list()->recordCount(), listed + 2);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestCardTypes)
#include "tst_hyksz.moc"
