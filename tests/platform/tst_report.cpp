#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "platform/report/vasppreview.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/ui/widgets.h"
#include "pdftext.h"
#include "testsupport.h"

using report::Align;
using report::Report;
using report::ReportData;

namespace {

const QStringList kPaymentColumns = {"交费日期", "交费类型", "实付金额", "现金"};

// A member's payments: row i paid 90 + i, in cash 10 * i.
ReportData payments(int rows) {
    ReportData d;
    d.columns = kPaymentColumns;
    for (int i = 0; i < rows; ++i)
        d.rows.push_back({QStringLiteral("2024-05-%1 10:00:00").arg(1 + i % 28, 2, 10, QChar(u'0')),
                          i % 2 ? QStringLiteral("储值卡交费") : QStringLiteral("套餐续费"), 90.0 + i, 10.0 * i});
    return d;
}

Report paymentsReport() {
    Report r(QStringLiteral("会员交费记录"));
    r.titleLine(QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3"), QStringLiteral("QRLabel4"));
    r.columns({{QStringLiteral("交费日期"), 140},
               {QStringLiteral("交费类型"), 100},
               {QStringLiteral("实付金额"), 90, Align::Right, QStringLiteral("0.00")},
               {QStringLiteral("现款"), 90, Align::Right, QStringLiteral("0.00"), QStringLiteral("现金")}});
    r.summary().count(QStringLiteral("记录数：")).under(QStringLiteral("交费日期"));
    r.summary().text(QStringLiteral("--------")).under(QStringLiteral("交费类型")).align(Align::Center);
    r.summary().sum(QStringLiteral("实付金额")).align(Align::Right);
    r.summary().sum(QStringLiteral("现金")).align(Align::Right);
    r.label(QStringLiteral("QRLabel2"))->setText(QStringLiteral("会员卡号：000123"));
    r.label(QStringLiteral("QRLabel3"))->setText(QStringLiteral("会员姓名：张三"));
    r.label(QStringLiteral("QRLabel4"))->setText(QStringLiteral("打印日期：2024-06-01"));
    return r;
}

// The text of each page of a PDF.
QStringList pdfPages(const QString& path) {
    QString text = testsupport::pdfToText(path);
    if (text.isEmpty())
        return {};
    if (text.endsWith(u'\f'))
        text.chop(1);
    return text.split(u'\f');
}

QToolButton* button(QWidget* w, const char* name) {
    auto* b = w->findChild<QToolButton*>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The real seam for dialogs: each one runs its own event loop, as for the user.
class RunningDialogs : public testsupport::ScriptedSeam {
public:
    int execDialog(QDialog* dialog) override { return dialog->exec(); }
    // A box on its parent, as the program shows one.
    bool message(QWidget* parent, ui::Icon icon, const QString& title, const QString& text, ui::Buttons b) override {
        ScriptedSeam::message(parent, icon, title, text, b);
        QMessageBox box(parent);
        box.setText(text);
        return box.exec() == QMessageBox::Ok;
    }
};

} // namespace

class TestReport : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }

private slots:
    void formatNumber_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("money") << "0.00" << 1234.5 << "1234.50";
        QTest::newRow("half rounds up on the decimal value") << "0.00" << 2.675 << "2.68";
        QTest::newRow("carry through nines") << "0.00" << 9.995 << "10.00";
        QTest::newRow("negative") << "0.00" << -80.0 << "-80.00";
        QTest::newRow("no minus zero") << "0.00" << -0.001 << "0.00";
        QTest::newRow("thousands") << "#,##0.00" << 1234567.891 << "1,234,567.89";
        QTest::newRow("whole") << "0" << 2.5 << "3";
        QTest::newRow("optional decimals") << "0.##" << 1.5 << "1.5";
        QTest::newRow("text after digits") << "0.00元" << 12.0 << "12.00元";
    }
    void formatNumber() {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(report::formatNumber(value, format), text);
    }

    // A list over several pages: title and captions on the first page only,
    // the column captions on every page, the sums and count at the end, and
    // page numbers that know the page count.
    void multiPageListPrintsToPdf() {
        Report r = paymentsReport();
        r.setData(payments(70));
        const QString pdf = file(QStringLiteral("list.pdf"));
        QVERIFY(r.exportPdf(pdf));
        const QStringList pages = pdfPages(pdf);
        QVERIFY(r.pageCount() > 1);
        QCOMPARE(pages.size(), r.pageCount());

        const QString& first = pages.first();
        const QString& last = pages.last();
        QVERIFY(first.contains(QStringLiteral("会员交费记录")));
        QVERIFY(first.contains(QStringLiteral("会员卡号：000123")));
        QVERIFY(first.contains(QStringLiteral("打印日期：2024-06-01")));
        QVERIFY(first.contains(QStringLiteral("现款")));
        QVERIFY(first.contains(QRegularExpression(QStringLiteral("2024-05-01 10:00:00\\s+套餐续费\\s+90.00\\s+0.00"))));
        const QString pageNumber = QStringLiteral("第\\s*%1\\s*页\\s*/\\s*共\\s*%2\\s*页");
        QVERIFY(first.contains(QRegularExpression(pageNumber.arg(1).arg(pages.size()))));
        QVERIFY(!last.contains(QStringLiteral("会员交费记录")));
        QVERIFY(last.contains(QStringLiteral("交费日期")));
        // 90+91+…+159 and 10·(0+1+…+69)
        QVERIFY(last.contains(QRegularExpression(QStringLiteral("记录数：70\\s+--------\\s+8715.00\\s+24150.00"))));
        QVERIFY(last.contains(QRegularExpression(pageNumber.arg(pages.size()).arg(pages.size()))));
        QCOMPARE(pages.filter(QStringLiteral("记录数：")).size(), 1);
    }

    // An empty list still prints its title, captions and a zero summary, on one
    // page without a page number.
    void emptyListPrintsHeaderAndZeroSummary() {
        Report r = paymentsReport();
        ReportData empty;
        empty.columns = kPaymentColumns;
        r.setData(empty);
        QCOMPARE(r.pageCount(), 1);
        const QString pdf = file(QStringLiteral("empty.pdf"));
        QVERIFY(r.exportPdf(pdf));
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains(QStringLiteral("会员交费记录")));
        QVERIFY(pages[0].contains(QStringLiteral("交费类型")));
        QVERIFY(pages[0].contains(QRegularExpression(QStringLiteral("记录数：0\\s+--------\\s+0.00\\s+0.00"))));
        QVERIFY(!pages[0].contains(QStringLiteral("共")));
    }

    // Group footers sum their own rows, the summary all rows; money kept as
    // decimal text (scratch tables) sums too, an empty text counting nothing.
    void groupsSumTheirOwnRows() {
        Report r(QStringLiteral("员工提成明细表"));
        r.columns({{QStringLiteral("员工"), 120}, {QStringLiteral("项目"), 160}, {QStringLiteral("金额"), 100, Align::Right, QStringLiteral("0.00")}});
        r.groupHeader(QStringLiteral("员工")).field(QStringLiteral("员工")).at(0, 4);
        r.groupFooter(QStringLiteral("员工")).sum(QStringLiteral("金额")).setText(QStringLiteral("小计："));
        r.summary().sum(QStringLiteral("金额")).setText(QStringLiteral("合计："));
        ReportData d;
        d.columns = QStringList{QStringLiteral("员工"), QStringLiteral("项目"), QStringLiteral("金额")};
        d.rows = {{"A01", "足浴", 10.0}, {"A01", "推拿", 20.0}, {"B02", "足浴", "5.5"}, {"B02", "刮痧", ""}};
        r.setData(d);
        const QString pdf = file(QStringLiteral("groups.pdf"));
        QVERIFY(r.exportPdf(pdf));
        const QString text = pdfPages(pdf).join(QString());
        const QStringList order = {QStringLiteral("推拿"), QStringLiteral("小计：30.00"), QStringLiteral("B02"),
                                   QStringLiteral("5.50"), QStringLiteral("小计：5.50"), QStringLiteral("合计：35.50")};
        qsizetype at = 0;
        for (const QString& piece : order) {
            const qsizetype found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece));
            at = found + piece.size();
        }
    }

    // A long text in a column wraps and its row grows, rather than being cut off.
    void longTextsWrapAndRowsGrow() {
        Report r(QStringLiteral("会员套餐明细"));
        r.columns({{QStringLiteral("项目名称"), 200}, {QStringLiteral("备注"), 150}});
        ReportData d;
        d.columns = QStringList{QStringLiteral("项目名称"), QStringLiteral("备注")};
        for (int i = 0; i < 30; ++i)
            d.rows.push_back({QStringLiteral("全身精油推拿"), QStringLiteral("短")});
        r.setData(d);
        QCOMPARE(r.pageCount(), 1);
        for (auto& row : d.rows)
            row[1] = QStringLiteral("这是一段很长的备注，写满了顾客的特殊要求，一行放不下，要分成好几行打印出来");
        r.setData(d);
        QVERIFY(r.pageCount() >= 2);
    }

    // Roll paper is one page as long as its content.
    void rollPaperGrowsWithRows() {
        Report r = paymentsReport();
        r.rollPaper(80).margins(3);
        r.setData(payments(3));
        const double shortLength = r.pageLayout().fullRect(QPageLayout::Millimeter).height();
        r.setData(payments(120));
        QCOMPARE(r.pageCount(), 1);
        QCOMPARE(r.pageLayout().fullRect(QPageLayout::Millimeter).width(), 80.0);
        QVERIFY(r.pageLayout().fullRect(QPageLayout::Millimeter).height() > shortLength + 100);
    }

    // The preview prints what the report held when it opened: neither the
    // dataset nor the report's captions reach it afterwards.
    void previewKeepsItsSnapshot() {
        testsupport::ScriptedSeam seam;
        db::Connection conn;
        conn.create(file(QStringLiteral("s.qxd")), QStringLiteral("k3y"));
        conn.execScript(QStringLiteral(
            "create table [交费] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [交费日期] TEXT, [交费类型] TEXT, [实付金额] DOUBLE, [现金] DOUBLE);"
            "insert into [交费] ([交费日期],[交费类型],[实付金额],[现金]) values"
            " ('2024-05-01 09:00:00','套餐续费',100,100),('2024-05-02 09:00:00','储值卡交费',50,0),"
            " ('2024-05-03 09:00:00','套餐续费',30,30);"));
        db::DataSet ds(&conn, QStringLiteral("ADOQ_mainhyjf"), QStringLiteral("select * from [交费] order by [交费日期]"));
        ds.open();
        ds.setFilter(QStringLiteral("[交费类型]='套餐续费'"));
        ds.setFiltered(true);

        Report r = paymentsReport();
        r.setDataSet(&ds);
        QPointer<TVaspPreview> preview = ShowReport(r);
        const ReportData shown = preview->report().currentData();
        QCOMPARE(shown.rowCount(), 2);
        QCOMPARE(shown.value(1, shown.columnIndex(QStringLiteral("实付金额"))).toDouble(), 30.0);

        conn.execScript(QStringLiteral("update [交费] set [实付金额]=999; delete from [交费] where [编号]=1;"));
        ds.reopen();
        ds.setFiltered(false);
        r.label(QStringLiteral("QRLabel2"))->setText(QStringLiteral("会员卡号：999999"));

        const ReportData after = preview->report().currentData();
        QCOMPARE(after.rowCount(), 2);
        QCOMPARE(after.value(0, after.columnIndex(QStringLiteral("实付金额"))).toDouble(), 100.0);
        QCOMPARE(preview->report().label(QStringLiteral("QRLabel2"))->text(), QStringLiteral("会员卡号：000123"));
        QCOMPARE(r.currentData().rowCount(), 2); // the report itself follows the dataset
        QCOMPARE(r.currentData().value(0, 3).toDouble(), 999.0);

        // A field the rows lack is a design fault, told at once rather than printed blank.
        Report wrong = paymentsReport();
        wrong.summary().sum(QStringLiteral("储值卡")).at(0, 0);
        wrong.setDataSet(&ds);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ShowReport(wrong));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, r.label(QStringLiteral("QRLabel99")));
        delete preview;
    }

    // Previews open without blocking, one window each, freed when closed (by
    // 关闭 or Esc); the track bar and page buttons keep zoom and page inside
    // their bounds.
    void previewWindowsAreIndependent() {
        testsupport::ScriptedSeam seam;
        Report r = paymentsReport();
        r.setData(payments(70));
        QPointer<TVaspPreview> a = ShowReport(r);
        QPointer<TVaspPreview> b = ShowReport(r);
        QVERIFY(a && b && a != b);
        QVERIFY(a->isVisible() && b->isVisible());
        QCOMPARE(a->windowTitle(), QStringLiteral("打印预览"));
        QCOMPARE(a->windowModality(), Qt::NonModal);
        QVERIFY(a->isMaximized());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(a->testAttribute(Qt::WA_DeleteOnClose));

        QCOMPARE(a->zoom(), 1.0);
        auto* track = a->findChild<QSlider*>(QStringLiteral("TrackBar1"));
        QVERIFY(track);
        QCOMPARE(track->toolTip(), QStringLiteral("任意比例调节"));
        QCOMPARE(track->value(), 50);
        track->setValue(0);
        QCOMPARE(a->zoom(), 1.0);
        track->setValue(100);
        QCOMPARE(a->zoom(), 2.0);
        button(a, "ToolButton3")->click(); // 按实际大小显示
        QCOMPARE(a->zoom(), 1.0);
        button(a, "ToolButton1")->click(); // 按页面高度显示: the whole page fits
        QVERIFY(a->zoom() > 0.02 && a->zoom() < 1.0);

        QCOMPARE(a->pageCount(), r.pageCount());
        QCOMPARE(a->currentPage(), 1);
        button(a, "ToolButton5")->click(); // 前一页 on the first page
        QCOMPARE(a->currentPage(), 1);
        button(a, "ToolButton7")->click(); // 最后一页
        QCOMPARE(a->currentPage(), a->pageCount());
        button(a, "ToolButton6")->click(); // 后一页 on the last page
        QCOMPARE(a->currentPage(), a->pageCount());
        a->goToPage(a->pageCount() + 1);
        QCOMPARE(a->currentPage(), a->pageCount());
        button(a, "ToolButton4")->click(); // 第一页
        QCOMPARE(a->currentPage(), 1);

        button(a, "ToolButton11")->click(); // 关闭
        flushDeletes();
        QVERIFY(a.isNull());
        QVERIFY(b && b->isVisible());
        button(b, "ToolButton6")->click();
        QCOMPARE(b->currentPage(), 2);
        // Esc closes it like every other window, wherever the focus is in it.
        b->activateWindow();
        QTest::keyClick(b->focusWidget() ? b->focusWidget() : b.data(), Qt::Key_Escape);
        flushDeletes();
        QVERIFY(b.isNull());
        QVERIFY(seam.shown.isEmpty());
    }

    // 打印 prints on the preview's printer; 导出PDF writes the chosen file and
    // says whether it could.
    void previewPrintsAndExports() {
        testsupport::ScriptedSeam seam;
        Report r = paymentsReport();
        r.setData(payments(5));
        QPointer<TVaspPreview> preview = ShowReport(r);

        const QString printed = file(QStringLiteral("printed.pdf"));
        preview->printer().setOutputFileName(printed);
        button(preview, "ToolButton9")->click();
        QVERIFY(seam.shown.isEmpty());
        QVERIFY(pdfPages(printed).value(0).contains(QStringLiteral("会员交费记录")));

        QString target = file(QStringLiteral("exported.pdf"));
        seam.dialogs[QStringLiteral("PdfFileDialog")] = [&](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(target); // typed by the user
            return int(QDialog::Accepted);
        };
        button(preview, "ToolButton10")->click();
        QCOMPARE(seam.lastText(), QStringLiteral("PDF文件导出成功！"));
        QVERIFY(pdfPages(target).value(0).contains(QStringLiteral("记录数：5")));

        seam.clear();
        target = file(QStringLiteral("no/such/folder/x.pdf"));
        button(preview, "ToolButton10")->click();
        QCOMPARE(seam.shown.size(), 1);
        QCOMPARE(seam.shown[0].icon, ui::Icon::Error);
        QVERIFY(seam.lastText().startsWith(QStringLiteral("PDF文件导出失败")));

        seam.clear();
        seam.dialogs.clear(); // a cancelled file chooser does nothing
        button(preview, "ToolButton10")->click();
        QVERIFY(seam.shown.isEmpty());
        delete preview;
    }

    // Characters whose glyph the CJK fonts share with a radical of the same
    // look come out of the PDF as the characters that were printed.
    void pdfTextIsTheCharactersPrinted() {
        Report r(QStringLiteral("金卡会员日期"));
        r.columns({{QStringLiteral("名称"), 300}});
        ReportData d;
        d.columns = {QStringLiteral("名称")};
        d.rows.push_back({QStringLiteral("金日女户用方")});
        d.rows.push_back({QStringLiteral("页长见言走足身车金长门雨风飞食首马骨高鬼黄黑")});
        r.setData(d);
        r.summary().label(QStringLiteral("QRLabel9"), QStringLiteral("户名：女士（金卡）")).bold();
        const QString pdf = file(QStringLiteral("chars.pdf"));
        QVERIFY(r.exportPdf(pdf));
        const QString text = pdfPages(pdf).join(u'\n');
        for (const QString& expected : {QStringLiteral("金卡会员日期"), QStringLiteral("金日女户用方"),
                                        QStringLiteral("页长见言走足身车金长门雨风飞食首马骨高鬼黄黑"),
                                        QStringLiteral("户名：女士（金卡）")})
            QVERIFY2(text.contains(expected), qPrintable(text));
        for (QChar c : text)
            QVERIFY2(c.unicode() < 0x2E80 || c.unicode() > 0x2FDF, qPrintable(text));
    }

    // At its first size every command of the tool bar is on the bar, none
    // behind the overflow arrow, and the page opens at a size that reads.
    void toolBarFitsAndTheFirstZoomReads() {
        testsupport::ScriptedSeam seam;
        const QFont before = QApplication::font();
        QApplication::setFont(ui::programFont());
        const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
        Report r = paymentsReport();
        r.setData(payments(5));
        TVaspPreview preview(r.snapshot());
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.width(), 1000);
        auto* bar = preview.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        QVERIFY(bar);
        QVERIFY(bar->sizeHint().width() <= preview.width());
        const auto buttons = bar->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^ToolButton\\d+$")));
        QCOMPARE(buttons.size(), 11);
        for (QToolButton* b : buttons) {
            QVERIFY2(b->isVisible(), qPrintable(b->text()));
            QVERIFY2(bar->rect().contains(b->geometry()), qPrintable(b->text()));
            // The whole caption shows.
            QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()), qPrintable(b->text()));
        }
        if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            QVERIFY(!more->isVisible());
        // The report's 9-point type at the first zoom, in pixels on the screen.
        const double pixels = 9.0 / 72.0 * preview.logicalDpiY() * preview.zoom();
        QVERIFY2(pixels >= 12, qPrintable(QString::number(pixels)));
    }

    // Closed while its file dialog or a box of it is open, a preview waits
    // for them to close and then goes; the program goes on.
    void closingWithADialogOpen_data() {
        QTest::addColumn<QString>("open");
        QTest::newRow("file dialog") << "file";
        QTest::newRow("success box") << "box";
    }
    void closingWithADialogOpen() {
        QFETCH(QString, open);
        RunningDialogs seam;
        const QString target = file(QStringLiteral("closing-%1.pdf").arg(open));
        seam.dialogs[QStringLiteral("PdfFileDialog")] = [&](QDialog*) { return int(QDialog::Accepted); };
        Report r = paymentsReport();
        r.setData(payments(5));
        QPointer<TVaspPreview> preview = ShowReport(r);
        // Whatever is modal when the timer fires is the preview's dialog.
        QTimer closer;
        closer.setInterval(50);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (open == u"box" && modal->objectName() == QStringLiteral("PdfFileDialog")) {
                modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(target);
                static_cast<QDialog*>(modal)->accept();
                return;
            }
            if (preview)
                preview->close();
            // A dialog that stayed open would leave the test waiting.
            QTimer::singleShot(2000, modal, [modal] { static_cast<QDialog*>(modal)->reject(); });
        });
        closer.start();
        button(preview, "ToolButton10")->click();
        closer.stop();
        QTRY_VERIFY(preview.isNull());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(QFileInfo::exists(target), open == u"box");
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
