/*
 * Drives the stock-in, stock-out, picker, line editor and set-component windows by script and
 * checks what the operator sees and what reaches the database. The windows run as dialogs, so a
 * test registers a script under a dialog's object name before the click that opens it; scripts
 * nest as the windows do, from document window to picker to line editor. Picked lines gather in a
 * temporary set, move to the document's set when the picker saves, and become stored rows when the
 * document is saved. The seam answers questions and records message texts, so clearing it first
 * isolates the messages of one step.
 */
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/main.h"
#include "shared/documentnumber.h"
#include "shared/lineset.h"
#include "stock/cpck.h"
#include "stock/cprk.h"
#include "stock/cprkxx.h"
#include "stock/stockdocuments.h"
#include "stock/xgcpsl.h"
#include "stock/xzhd.h"
#include "stockdoc_fixture.h"

namespace {

// What the operator enters in the line editor; an empty price keeps the one shown.
struct Entry {
    // Typed into the editor unchanged, so a test can enter text that is no number, such as 1.2.3.
    QString quantity;
    QString price;
    QString remark;
};

// The document number expected today: prefix, day, then the serial padded to four digits, so
// serial 1 ends in 0001.
QString number(const QString& prefix, int serial) {
    return prefix + stockfixture::today() + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

} // namespace

// Many assertions sit inside lambdas, and QVERIFY and QCOMPARE return just from the function they
// stand in. A failure in a script is recorded against the test but ends that script alone; the
// code after the opening click still runs, so later failures may be consequences of the first.
class TestStockDocuments : public fixture::SettingsTest {
    Q_OBJECT

    db::DataSet* lines() const { return qmsvkrDMForm->ADODS_tmphd; }
    // The picker's choice list, narrowed by its search box. Its current record is the product the
    // picker's add button takes, which is why scripts locate a code before they click.
    db::DataSet* products() const { return qmsvkrDMForm->ADODS_cpjckxx; }
    // Lines chosen in the picker that have not yet been handed to the document.
    db::DataSet* picked() const { return qmsvkrDMForm->ADODS_tmpxzhd; }

    // Opens the window the way its opener does and runs the body in it.
    void inWindow(StockDocumentForm* w, std::function<void()> body) {
        // Set by the script and checked at the end. The test's assertions live in the body, so
        // without this flag a window that never opened would count as a pass.
        bool ran = false;
        seam->dialogs[w->objectName()] = fixture::script([&] {
            ran = true;
            body();
        });
        if (w == cprkForm)
            TcprkForm::openFromMain();
        else
            TcpckForm::openFromMain();
        QVERIFY(ran);
    }
    // The line editor's answers, one per showing, in order.
    void answerEditor(const QList<Entry>& entries) {
        // The lambda outlives this call and may be copied when it is stored, so the queue is held
        // by a shared pointer: copies of the lambda then consume one and the same list.
        auto queue = std::make_shared<QList<Entry>>(entries);
        seam->dialogs[QStringLiteral("cprkxxForm")] = [queue](QDialog*) {
            // A showing beyond the prepared entries is cancelled, so it adds no line.
            if (queue->isEmpty())
                return int(QDialog::Rejected);
            const Entry e = queue->takeFirst();
            if (!e.price.isEmpty())
                cprkxxForm->CurrencyEdit1->setValue(e.price.toDouble());
            cprkxxForm->Edit1->setText(e.quantity);
            cprkxxForm->Edit2->setText(e.remark);
            // The click runs the editor's own checks on what was just entered; a refused entry is
            // used up all the same, and the next showing takes the next one.
            cprkxxForm->BitBtn1->click();
            return int(QDialog::Rejected);
        };
    }
    // In the open window: 添加, each product chosen by its code in the list
    // with its entry, then the picker's 保存.
    void pick(StockDocumentForm* w, const QList<std::pair<QString, Entry>>& picks) {
        // The editor is shown once for each product added, so the entries are queued in the order
        // of the picks. Both dialog scripts are replaced here; a test that wants its own must
        // register them after calling pick.
        QList<Entry> entries;
        for (const auto& p : picks)
            entries << p.second;
        answerEditor(entries);
        seam->dialogs[QStringLiteral("xzhdForm")] = fixture::script([&] {
            for (const auto& p : picks) {
                QVERIFY(products()->locate(QStringLiteral("产品编号"), p.first));
                xzhdForm->BitBtn1->click();
            }
            xzhdForm->BitBtn2->click();
        });
        // Opens the picker, which runs the script above before the click returns. The document's
        // lines and total can therefore be checked straight after pick.
        w->BitBtn1->click();
    }
    // Returns one column, so queries that check several fields join them with a bar in SQL.
    QStringList documentRows(const QString& sql) { return db::loadColumn(db->tdb.conn(), sql); }
    // Row counts in the order stock-in numbers, stock-out numbers, document headers, document
    // lines. One saved stock-out of a single line gives 0/1/1/1, and a refused or cancelled
    // document on an empty database gives 0/0/0/0.
    QString writtenCounts() {
        QStringList out;
        for (const char* t : {"入库单号", "出库单号", "单据汇总", "单据明细"})
            out << QString::number(db->count(QString::fromUtf8(t)));
        return out.join(u'/');
    }

private slots:
    // QtTest calls this before each test function and again before each data row. The forms are
    // globals that open one another, so the picker and the line editor have to exist before a
    // document window is used. The login supplies the operator name that saved documents carry.
    void init() {
        setUp(stockfixture::kProducts);
        create(cprkForm);
        create(cpckForm);
        create(xzhdForm);
        create(cprkxxForm);
        create(xgcpslForm);
        fixture::loginAs(QStringLiteral("超级用户"));
    }
    void cleanup() { tearDown(); }

    // Two products picked, one from the list and one by its barcode, saved
    // as a stock-in document; the window is ready for the next.
    void stockInOfTwoLines() {
        TcprkForm* w = cprkForm;
        inWindow(w, [&] {
            QCOMPARE(w->windowTitle(), QStringLiteral("库存增加"));
            QCOMPARE(w->Label2->text(), number(QStringLiteral("RK"), 1));
            QCOMPARE(w->Label3->text(), QStringLiteral("入库类型："));
            QCOMPARE(w->Label4->text(), QStringLiteral("实收金额："));
            QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("产品进货"));
            QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("0.00"));

            // The second entry has no price, so the line keeps the purchase price the editor
            // offers for P002.
            answerEditor({{QStringLiteral("5"), QStringLiteral("12"), QStringLiteral(" 整箱 ")},
                          {QStringLiteral("3"), QString(), QString()}});
            seam->dialogs[QStringLiteral("xzhdForm")] = fixture::script([&] {
                QCOMPARE(xzhdForm->windowTitle(), QStringLiteral("添加入库产品"));
                QCOMPARE(xzhdForm->dkfs, 1);
                // No sets, nothing disabled; the search finds code or name anywhere.
                QCOMPARE(fixture::column(products(), QStringLiteral("产品编号")),
                         QStringList({QStringLiteral("P001"), QStringLiteral("P002")}));
                // The text stands in the middle of the name 护发素 and the next one at the end of the
                // code P001, so a search matching just the beginning would fail on both.
                xzhdForm->Edit1->setText(QStringLiteral("发素"));
                QCOMPARE(fixture::column(products(), QStringLiteral("产品编号")), QStringList{QStringLiteral("P002")});
                xzhdForm->Edit1->setText(QStringLiteral("001"));
                QCOMPARE(fixture::column(products(), QStringLiteral("产品编号")), QStringList{QStringLiteral("P001")});
                // Emptying the box has to bring back both products.
                xzhdForm->Edit1->clear();
                QCOMPARE(products()->recordCount(), 2);

                QVERIFY(products()->locate(QStringLiteral("产品编号"), QStringLiteral("P001")));
                xzhdForm->BitBtn1->click();
                QCOMPARE(cprkxxForm->windowTitle(), QStringLiteral("添加入库产品"));
                QCOMPARE(cprkxxForm->Label5->text() + cprkxxForm->Label6->text() + cprkxxForm->Label7->text() +
                             cprkxxForm->Label8->text(),
                         QStringLiteral("P001洗发水瓶500ml"));
                // The blanks around the barcode must not prevent the match. Return in this field
                // adds the product directly, without a selection in the list.
                xzhdForm->Edit2->setText(QStringLiteral(" 690002 "));
                QTest::keyClick(xzhdForm->Edit2, Qt::Key_Return);
                // The purchase price of the product was offered.
                QCOMPARE(cprkxxForm->CurrencyEdit1->value(), 0.25);
                QVERIFY(xzhdForm->Edit2->text().isEmpty());
                // The fields are line number, code, name, unit, specification, price, quantity,
                // amount and remark: 12 × 5 = 60 and 0.25 × 3 = 0.75. The first remark lost its
                // outer blanks; the second is empty, which leaves the trailing space.
                QCOMPARE(fixture::rowTexts(*picked()),
                         QStringList({QStringLiteral("1 P001 洗发水 瓶 500ml 12 5 60 整箱"),
                                      QStringLiteral("2 P002 护发素 瓶 250ml 0.25 3 0.75 ")}));
                xzhdForm->BitBtn2->click();
            });
            w->BitBtn1->click();
            QCOMPARE(lines()->recordCount(), 2);
            QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("60.75"));

            w->ComboBox1->setCurrentIndex(1);
            w->Edit1->setText(QStringLiteral(" 春季进货 "));
            seam->clear();
            // No answer is queued for the confirmation, yet the success message is expected next:
            // the seam agrees by default, and a test that wants a refusal has to queue false.
            w->BitBtn4->click();
            QCOMPARE(seam->texts(), QStringList({QStringLiteral("单据保存后不能再修改，确认保存吗？"),
                                                 QStringLiteral("数据保存成功！")}));
            QCOMPARE(seam->shown.last().icon, ui::Icon::Warning);
            // Ready for the next document; the kind stays chosen.
            QCOMPARE(w->Label2->text(), number(QStringLiteral("RK"), 2));
            QVERIFY(lines()->isOpen());
            QCOMPARE(lines()->recordCount(), 0);
            QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("0.00"));
            QVERIFY(w->Edit1->text().isEmpty());
            QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("产品报溢"));
        });
        const QString first = number(QStringLiteral("RK"), 1);
        QCOMPARE(documentRows(QStringLiteral("select [单据号]||'|'||[应付金额]||'|'||[实付金额]||'|'||[出入类型]||'|'||"
                                             "[业务类型]||'|'||[操作员]||'|'||[备注] from [单据汇总]")),
                 QStringList{first + QStringLiteral("|60.75|60.75|产品报溢|产品入库|超级用户|春季进货")});
        // SQLite does the joining and writes real numbers with a decimal point, hence 5.0 and
        // 10.0. Joining with NULL would give NULL for the whole row, so the expected text also
        // shows that the empty remark is stored as an empty string. The last field is the stock
        // before the line: 10 for P001, none for P002.
        QCOMPARE(documentRows(QStringLiteral("select [产品编号]||'|'||[数量]||'|'||[金额]||'|'||[备注]||'|'||[变动前库存] "
                                             "from [单据明细] where [单据号]='") + first + QStringLiteral("' order by [编号]")),
                 QStringList({QStringLiteral("P001|5.0|60.0|整箱|10.0"), QStringLiteral("P002|3.0|0.75||0.0")}));
        QCOMPARE(db->count(QStringLiteral("入库单号")), 1);
        // Quantity, value and unit cost: 10 + 5 = 15, 100 + 60 = 160, and 160 / 15 = 10.667.
        QCOMPARE(stockfixture::stockOf(*db, QStringLiteral("P001")), QStringLiteral("15 160 10.667"));
        QCOMPARE(stockfixture::stockOf(*db, QStringLiteral("P002")), QStringLiteral("3 0.75 0.25"));
        // Closing the window closed the lines.
        QVERIFY(!lines()->isOpen());
    }

    // 修改 rewrites the current line and moves the total by the difference;
    // 删除 asks and takes the line's amount off.
    void modifyAndDelete() {
        TcprkForm* w = cprkForm;
        inWindow(w, [&] {
            // The amounts are 2 × 10 = 20 and 0.5 × 0.25 = 0.125. The second is an exact tie and
            // rounds to the even fen, 0.12, so the total is 20.12.
            pick(w, {{QStringLiteral("P001"), {QStringLiteral("2"), QStringLiteral("10"), QString()}},
                     {QStringLiteral("P002"), {QStringLiteral("0.5"), QString(), QString()}}});
            QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("20.12"));
            // The modify button works on the current line, so the test moves to P001 first.
            lines()->first();
            seam->dialogs[QStringLiteral("cprkxxForm")] = fixture::script([&] {
                QCOMPARE(cprkxxForm->windowTitle(), QStringLiteral("修改产品"));
                QCOMPARE(cprkxxForm->dkfs, 2);
                // The line's amount before the change, 2 × 10. The window's total moves by the new
                // amount less this one.
                QCOMPARE(cprkxxForm->yje, 20.0);
                QCOMPARE(cprkxxForm->Edit1->text(), QStringLiteral("2"));
                QCOMPARE(cprkxxForm->CurrencyEdit1->value(), 10.0);
                // A line changed to nothing is refused and stays as it was.
                for (const char* none : {"0", "", "0.0000001"}) {
                    seam->clear();
                    cprkxxForm->Edit1->setText(QString::fromLatin1(none));
                    cprkxxForm->BitBtn1->click();
                    QCOMPARE(seam->texts(), QStringList{QStringLiteral("数量不能为0，请输入产品的数量！")});
                    QVERIFY(fixture::stillOpen(cprkxxForm));
                }
                cprkxxForm->Edit1->setText(QStringLiteral("3"));
                cprkxxForm->Edit2->setText(QStringLiteral(" 补货 "));
                cprkxxForm->BitBtn1->click();
            });
            w->BitBtn2->click();
            // 20.12 − 20 + 30 = 30.12; the untouched line still contributes its 0.12.
            QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("30.12"));
            QCOMPARE(fixture::rowTexts(*lines()).first(), QStringLiteral("1 P001 洗发水 瓶 500ml 10 3 30 补货"));

            lines()->last();
            // The refusal comes first, while both lines exist, to show that answering no keeps the
            // line; the same click is then repeated with yes.
            seam->answers = {false};
            w->BitBtn3->click();
            QCOMPARE(lines()->recordCount(), 2);
            seam->answers = {true};
            seam->clear();
            w->BitBtn3->click();
            QCOMPARE(seam->texts(), QStringList{QStringLiteral("是否要删除该产品？")});
            QCOMPARE(lines()->recordCount(), 1);
            // Removing the last line takes off the rounded 0.12, not 0.125, and leaves exactly
            // 30.00.
            QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("30.00"));
        });
        // With no lines, 修改 and 删除 do nothing.
        inWindow(w, [&] {
            seam->clear();
            bool edited = false;
            // The flag would reveal an editor opened without a current line; the empty message
            // list shows that deleting does not even ask.
            seam->dialogs[QStringLiteral("cprkxxForm")] = fixture::script([&] { edited = true; });
            w->BitBtn2->click();
            w->BitBtn3->click();
            QVERIFY(!edited);
            QVERIFY(seam->shown.isEmpty());
        });
    }

    // 取消 with lines asks first; closing by the frame does not; either way
    // the lines are gone when a window opens next.
    void cancelAndClose() {
        TcprkForm* w = cprkForm;
        inWindow(w, [&] {
            seam->clear();
            w->BitBtn5->click(); // no lines: closes without asking
            QVERIFY(seam->shown.isEmpty());
            QVERIFY(!w->isVisible());
        });
        inWindow(w, [&] {
            pick(w, {{QStringLiteral("P001"), {QStringLiteral("1"), QString(), QString()}}});
            seam->clear();
            seam->answers = {false};
            w->BitBtn5->click();
            QCOMPARE(seam->texts(), QStringList{QStringLiteral("列表中有入库明细，退出将删除明细，确定吗？")});
            QVERIFY(fixture::stillOpen(w));
            seam->answers = {true};
            w->BitBtn5->click();
            QVERIFY(!w->isVisible());
            QVERIFY(!lines()->isOpen());
        });
        // Both document windows work on the same temporary line set. Opening the other kind right
        // after a cancelled stock-in shows that no line is carried over.
        inWindow(cpckForm, [&] {
            QCOMPARE(lines()->recordCount(), 0);
            pick(cpckForm, {{QStringLiteral("P001"), {QStringLiteral("1"), QString(), QString()}}});
            seam->clear();
            // Calls reject directly, a different path from the cancel button, so no question may
            // appear although a line exists.
            cpckForm->reject(); // the frame's close box
            QVERIFY(seam->shown.isEmpty());
        });
        inWindow(w, [&] { QCOMPARE(lines()->recordCount(), 0); });
        QCOMPARE(writtenCounts(), QStringLiteral("0/0/0/0"));
    }

    void emptyDocumentIsRefused() {
        inWindow(cpckForm, [&] {
            seam->clear();
            cpckForm->BitBtn4->click();
            QCOMPARE(seam->texts(), QStringList{QStringLiteral("单据中没有业务发生不能保存！")});
            QCOMPARE(seam->shown.first().icon, ui::Icon::Warning);
        });
        QCOMPARE(writtenCounts(), QStringLiteral("0/0/0/0"));
    }

    // A stock-out beyond the stock is refused while negative stock is not
    // allowed, and saved when it is.
    void stockOutBeyondTheStock_data() {
        // Each row sets the negative stock option before the window opens; the document itself is
        // the same in both.
        QTest::addColumn<bool>("allowed");
        QTest::newRow("not allowed") << false;
        QTest::newRow("allowed") << true;
    }
    void stockOutBeyondTheStock() {
        QFETCH(bool, allowed);
        stockfixture::allowNegativeStock(*db, allowed);
        TcpckForm* w = cpckForm;
        inWindow(w, [&] {
            QCOMPARE(w->windowTitle(), QStringLiteral("库存减少"));
            QCOMPARE(w->Label2->text(), number(QStringLiteral("CK"), 1));
            QCOMPARE(w->Label4->text(), QStringLiteral("实付金额："));
            QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("产品退货"));
            answerEditor({{QStringLiteral("12"), QString(), QString()}});
            seam->dialogs[QStringLiteral("xzhdForm")] = fixture::script([&] {
                QCOMPARE(xzhdForm->windowTitle(), QStringLiteral("添加出库产品"));
                QVERIFY(products()->locate(QStringLiteral("产品编号"), QStringLiteral("P001")));
                xzhdForm->BitBtn1->click();
                QCOMPARE(cprkxxForm->windowTitle(), QStringLiteral("添加出库产品"));
                // The purchase price, for a stock-out too.
                QCOMPARE(cprkxxForm->CurrencyEdit1->value(), 10.0);
                xzhdForm->BitBtn2->click();
            });
            w->BitBtn1->click();
            seam->clear();
            w->BitBtn4->click();
            if (allowed) {
                QCOMPARE(seam->lastText(), QStringLiteral("数据保存成功！"));
            } else {
                // The message names the 10 in stock and the 12 asked for.
                QCOMPARE(seam->lastText(), stock::ShortStockText(QStringLiteral("P001"), QStringLiteral("洗发水"), 10, 12));
                // The document stays as it was, to be corrected.
                QCOMPARE(lines()->recordCount(), 1);
                // The refused save used up no number.
                QCOMPARE(w->Label2->text(), number(QStringLiteral("CK"), 1));
            }
        });
        // A stock-out fills its own number table, so the first count stays 0 even when the save
        // succeeds.
        QCOMPARE(writtenCounts(), allowed ? QStringLiteral("0/1/1/1") : QStringLiteral("0/0/0/0"));
        // 10 − 12 = −2 and 100 − 12 × 10 = −20; dividing the two keeps the cost at 10.
        QCOMPARE(stockfixture::stockOf(*db, QStringLiteral("P001")),
                 allowed ? QStringLiteral("-2 -20 10") : QStringLiteral("10 100 10"));
    }

    // The picker's barcode, numbering, refusals and cancel.
    void picker() {
        TcprkForm* w = cprkForm;
        inWindow(w, [&] {
            pick(w, {{QStringLiteral("P001"), {QStringLiteral("1"), QString(), QString()}},
                     {QStringLiteral("P002"), {QStringLiteral("1"), QString(), QString()}}});
            // One entry for each refusal below: text that is no number, then 999999999 × 10, which
            // exceeds the amount limit.
            answerEditor({{QStringLiteral("1.2.3"), QString(), QString()},
                          {QStringLiteral("999999999"), QStringLiteral("10"), QString()}});
            seam->dialogs[QStringLiteral("xzhdForm")] = fixture::script([&] {
                // A barcode that matches nothing: a warning, the lists unchanged.
                seam->clear();
                xzhdForm->Edit2->setText(QStringLiteral("999"));
                QTest::keyClick(xzhdForm->Edit2, Qt::Key_Return);
                QCOMPARE(seam->texts(), QStringList{QStringLiteral("没有找到与该条码相匹配的产品，请检查！")});
                QVERIFY(xzhdForm->Edit2->text().isEmpty());
                // The field is emptied and keeps the focus, so the next barcode can be entered at
                // once.
                QCOMPARE(xzhdForm->focusWidget(), xzhdForm->Edit2);
                QCOMPARE(picked()->recordCount(), 0);
                QCOMPARE(products()->recordCount(), 2);
                // An empty barcode does nothing.
                seam->clear();
                xzhdForm->Edit2->setText(QStringLiteral("  "));
                QTest::keyClick(xzhdForm->Edit2, Qt::Key_Return);
                QVERIFY(seam->shown.isEmpty());
                // A quantity that is not a number stores nothing.
                xzhdForm->BitBtn1->click();
                QCOMPARE(seam->texts(), QStringList{QStringLiteral("数量“1.2.3”不是有效的数字，请重新输入！")});
                // Nor one whose amount no money field holds.
                xzhdForm->BitBtn1->click();
                QCOMPARE(seam->lastText(), QStringLiteral("金额太大了，不能超过999999999！"));
                QCOMPARE(picked()->recordCount(), 0);
                // A set is reached by its barcode only; three lines in all.
                answerEditor({{QStringLiteral("1"), QString(), QString()},
                              {QStringLiteral(""), QString(), QString()},
                              {QStringLiteral("2"), QString(), QString()}});
                // The codes consume the entries in order: P004 with 1, P001 with the empty
                // quantity, P002 with 2.
                for (const char* code : {"690004", "690001", "690002"}) {
                    xzhdForm->Edit2->setText(QString::fromLatin1(code));
                    QTest::keyClick(xzhdForm->Edit2, Qt::Key_Return);
                }
                // The empty quantity, read as 0, is no line.
                QCOMPARE(seam->lastText(), QStringLiteral("数量不能为0，请输入产品的数量！"));
                QCOMPARE(fixture::column(picked(), QStringLiteral("行号")),
                         QStringList({QStringLiteral("1"), QStringLiteral("2")}));
                xzhdForm->BitBtn2->click();
            });
            w->BitBtn1->click();
            // The picker counts from 1 again, but its lines are renumbered on joining the
            // document, 1 and 2 becoming 3 and 4.
            QCOMPARE(fixture::column(lines(), QStringLiteral("行号")),
                     QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
            QCOMPARE(fixture::column(lines(), QStringLiteral("产品编号")).mid(2),
                     QStringList({QStringLiteral("P004"), QStringLiteral("P002")}));
            // The first pick gave 10 + 0.25. The second adds 30 for the set and 2 × 0.25 = 0.50,
            // together 40.75.
            QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("40.75"));

            // Cancelling the picker after picking asks; the document keeps its lines.
            answerEditor({{QStringLiteral("1"), QString(), QString()}});
            seam->dialogs[QStringLiteral("xzhdForm")] = fixture::script([&] {
                xzhdForm->Edit1->setText(QStringLiteral("洗"));
                // Confirms that a search is active now; otherwise the check after closing, that it
                // is off, would prove nothing.
                QVERIFY(products()->filtered());
                xzhdForm->BitBtn1->click();
                seam->clear();
                seam->answers = {false};
                xzhdForm->BitBtn3->click();
                QCOMPARE(seam->texts(), QStringList{QStringLiteral("取消后您添加的商品将删除，确定吗？")});
                QVERIFY(fixture::stillOpen(xzhdForm));
                seam->answers = {true};
                xzhdForm->BitBtn3->click();
            });
            w->BitBtn1->click();
            QCOMPARE(lines()->recordCount(), 4);
            QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("40.75"));
            // Closing the picker switched the search off and closed its lists.
            QVERIFY(!products()->isOpen());
            QVERIFY(!products()->filtered());
            QVERIFY(!picked()->isOpen());
        });
    }

    void gridLayouts() {
        inWindow(cprkForm, [&] {
            seam->dialogs[QStringLiteral("xzhdForm")] = fixture::script([&] {
                // Each entry is a column title and its width, in display order. The picker's grids
                // are checked inside its script, while it is open.
                QCOMPARE(fixture::shownColumns(xzhdForm->DBGrid1),
                         QStringList({"产品编号:60", "产品名称:90", "进价:50", "单位:50", "规格:50", "库存:50"}));
                QCOMPARE(fixture::shownColumns(xzhdForm->DBGrid2),
                         QStringList({"产品编号:60", "产品名称:90", "单位:50", "单价:50", "数量:50", "金额:50"}));
            });
            cprkForm->BitBtn1->click();
            QCOMPARE(fixture::shownColumns(cprkForm->DBGrid1),
                     QStringList({"产品编号:70", "产品名称:100", "单位:50", "单价:55", "数量:55", "金额:60", "备注:150"}));
        });
    }

    // The main window's commands check their rights, then open the windows.
    void mainWindowCommands_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        // The row name is more than a label: the test puts it into the expected refusal text, so
        // it has to match the operation's name there.
        QTest::newRow("产品入库") << "cprk" << "cprkForm";
        QTest::newRow("产品出库") << "cpck" << "cpckForm";
    }
    void mainWindowCommands() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        // The settings path lies in the test database's own directory.
        mainForm = new TmainForm(nullptr, db->tdb.dir() + QStringLiteral("/qmsvkr.INI"), db->tdb.dir());
        bool shown = false;
        seam->dialogs[window] = fixture::script([&] { shown = true; });
        QVERIFY(mainForm->commandEnabled(key));
        fixture::loginAs(QStringLiteral("小王"));
        // The command is run directly as a user without the right, so the refusal must come from
        // runCommand itself.
        mainForm->runCommand(key);
        QVERIFY(!shown);
        QCOMPARE(seam->texts(), QStringList{QStringLiteral("对不起，您无权进行%1操作！").arg(QString::fromUtf8(QTest::currentDataTag()))});
        fixture::loginAs(QStringLiteral("超级用户"));
        mainForm->runCommand(key);
        QVERIFY(shown);
        testsupport::freeGlobal(mainForm);
    }

    // The quantity of a set's component: the row's value follows the
    // product's price, and the set's totals follow the row.
    void setComponentQuantity() {
        // One component row: 2 units worth 25, which is 12.5 a unit.
        db->exec(QStringLiteral("insert into [临时套装产品] ([产品编号],[产品名称],[数量],[价值]) values ('P002','护发素',2,25);"));
        db::DataSet* rows = qmsvkrDMForm->ADODS_tmptzcp;
        // The rows must be open before prepare is called; the last check of this test shows it
        // returning false once they are closed.
        rows->open();
        QVERIFY(xgcpslForm->prepare());
        QCOMPARE(xgcpslForm->Label5->text() + xgcpslForm->Label6->text() + xgcpslForm->Label7->text() +
                     xgcpslForm->Label8->text(),
                 QStringLiteral("P002护发素洗护瓶"));
        QCOMPARE(xgcpslForm->Edit1->text(), QStringLiteral("2"));
        QCOMPARE(xgcpslForm->cpsj, 12.5);
        // The set's totals before the change. They equal the row's figures because the set has a
        // single component.
        double cpsl = 2, zjz = 25;
        seam->dialogs[QStringLiteral("xgcpslForm")] = fixture::script([&] {
            xgcpslForm->Edit1->setText(QStringLiteral("3..5"));
            xgcpslForm->BitBtn1->click();
            QCOMPARE(seam->lastText(), QStringLiteral("数量“3..5”不是有效的数字，请重新输入！"));
            // Refused text leaves the row at its old quantity, and the dialog can be used again in
            // the same showing.
            QCOMPARE(rows->asDouble(QStringLiteral("数量")), 2.0);
            xgcpslForm->Edit1->setText(QStringLiteral("3"));
            xgcpslForm->BitBtn1->click();
        });
        QCOMPARE(ui::execDialog(xgcpslForm), int(QDialog::Accepted));
        // Called after the dialog was accepted; the totals go from 2 to 3 and from 25 to 3 × 12.5
        // = 37.5.
        xgcpslForm->applyToTotals(cpsl, zjz);
        QCOMPARE(rows->asDouble(QStringLiteral("价值")), 37.5);
        QCOMPARE(db->scalar(QStringLiteral("select [数量]||'|'||[价值] from [临时套装产品]")), QStringLiteral("3.0|37.5"));
        QCOMPARE(cpsl, 3.0);
        QCOMPARE(zjz, 37.5);
        rows->close();
        QVERIFY(!xgcpslForm->prepare());
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it.
QTEST_MAIN(TestStockDocuments)
#include "tst_stockdocuments.moc"
