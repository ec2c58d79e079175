#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QLineEdit>
#include <QMainWindow>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "platform/report/vasppreview.h"
#include "platform/report/pageview.h"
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

// One page of a report, drawn alone on a PDF of its own.
QString pageAlone(const Report& r, int index, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(r.pageLayout());
    QPainter painter(&writer);
    const Report::Pagination pages = r.paginate(writer.pageLayout());
    r.renderPage(painter, pages, index);
    painter.end();
    return pdfPages(path).value(0);
}

// The page numbers ("第 n 页") of a PDF's pages, in order.
QList<int> printedPageNumbers(const QString& path) {
    QList<int> out;
    static const QRegularExpression number(QStringLiteral("第\\s*(\\d+)\\s*页\\s*/"));
    for (const QString& page : pdfPages(path))
        out << number.match(page).captured(1).toInt();
    return out;
}

// A click on a control through the window system, where modality applies.
void clickThroughWindow(QWidget* control) {
    QWidget* window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->mapTo(window, control->rect().center()));
}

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

    // A preview asked for from a window takes the input: from a modal list,
    // from a modal window opened over another, and from the main window. Its
    // buttons and Esc answer through the window system (where a modal opener
    // would block a window of its own), and the opener has the focus again
    // and answers afterwards.
    void previewTakesInputFromItsOpener_data() {
        QTest::addColumn<int>("depth"); // modal windows over the main window
        QTest::newRow("main window") << 0;
        QTest::newRow("modal list") << 1;
        QTest::newRow("modal window over a modal window") << 2;
    }
    void previewTakesInputFromItsOpener() {
        QFETCH(int, depth);
        testsupport::ScriptedSeam seam;
        Report r = paymentsReport();
        r.setData(payments(70));
        QMainWindow main;
        main.setObjectName(QStringLiteral("main"));
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        struct Seen {
            bool modalOverOpener = false, active = false, pageButton = false, escClosed = false;
            bool openerActive = false, openerAnswers = false;
        } seen;
        // Runs in the opener's own event loop, as a print button does.
        auto tryPreview = [&](QWidget* opener) {
            QPointer<TVaspPreview> preview = ShowReport(r);
            seen.modalOverOpener = !opener->isModal() ? preview->windowModality() == Qt::NonModal
                                                      : QApplication::activeModalWidget() == preview;
            seen.active = QTest::qWaitForWindowActive(preview);
            clickThroughWindow(button(preview, "ToolButton6")); // 后一页
            seen.pageButton = preview->currentPage() == 2;
            QTest::keyClick(preview->windowHandle(), Qt::Key_Escape);
            seen.escClosed = QTest::qWaitFor([&] { return preview.isNull(); }, 2000);
            seen.openerActive = QTest::qWaitFor([&] { return QApplication::activeWindow() == opener; }, 2000);
        };
        std::function<void(QWidget*, int)> open = [&](QWidget* parent, int level) {
            if (level == depth) {
                tryPreview(parent);
                if (depth == 0)
                    seen.openerAnswers = main.isVisible();
                return;
            }
            auto* d = new QDialog(parent); // freed with the main window
            d->setObjectName(QStringLiteral("opener%1").arg(level));
            QTimer::singleShot(0, d, [&, d, level] {
                open(d, level + 1);
                if (level + 1 == depth) {
                    // Still open, and Esc through the window system now reaches it.
                    const bool open = d->isVisible();
                    QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
                    seen.openerAnswers = open && QTest::qWaitFor([d] { return !d->isVisible(); }, 2000);
                    if (d->isVisible())
                        d->reject();
                } else {
                    d->reject();
                }
            });
            d->exec();
        };
        bool done = false;
        QTimer::singleShot(0, &main, [&] {
            open(&main, 0);
            done = true;
        });
        QTRY_VERIFY(done);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(seen.active);
        QVERIFY(seen.pageButton);
        QVERIFY(seen.escClosed);
        QVERIFY(seen.openerActive);
        QVERIFY(seen.openerAnswers);
        QVERIFY(seen.modalOverOpener);
    }

    // A long report's preview draws the pages it shows and no others; the
    // page drawn alone is the page of a full render, to its page number.
    void previewDrawsOnlyThePagesInView() {
        testsupport::ScriptedSeam seam;
        Report r = paymentsReport();
        r.setData(payments(3000));
        const int pages = r.pageCount();
        QVERIFY(pages > 50);
        QPointer<TVaspPreview> preview = ShowReport(r);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        ReportPageView* view = preview->pageView();
        QCOMPARE(view->objectName(), QStringLiteral("QRPreview1"));
        view->viewport()->repaint();
        QCOMPARE(preview->pageCount(), pages);
        QVERIFY(!view->drawnPages().empty());
        QVERIFY(*view->drawnPages().rbegin() <= 1);

        view->resetDrawnPages();
        preview->lastPage();
        view->viewport()->repaint();
        QCOMPARE(view->drawnPages(), std::set<int>{pages - 1});
        QCOMPARE(preview->currentPage(), pages);
        QVERIFY(preview->findChild<QLabel*>(QStringLiteral("Label1"))->text().contains(QStringLiteral("共 %1 页").arg(pages)));
        delete preview;

        const QString full = file(QStringLiteral("full.pdf"));
        QVERIFY(r.exportPdf(full));
        const QStringList all = pdfPages(full);
        QCOMPARE(all.size(), pages);
        for (int index : {pages / 2, pages - 1}) {
            const QString alone = pageAlone(r, index, file(QStringLiteral("page%1.pdf").arg(index)));
            QCOMPARE(alone, all[index]);
            QVERIFY(alone.contains(QRegularExpression(QStringLiteral("第\\s*%1\\s*页\\s*/\\s*共\\s*%2\\s*页").arg(index + 1).arg(pages))));
        }
        QVERIFY(all.last().contains(QStringLiteral("记录数：3000")));
    }

    // The print dialog's range, its current page and its copies: each page
    // asked for goes out as many times as asked, no more.
    void printHonoursRangeAndCopies_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("pages"); // as typed in the dialog
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QList<int>>("printed");
        QTest::newRow("all") << int(QPrinter::AllPages) << "" << 1 << false << QList<int>{1, 2, 3, 4};
        QTest::newRow("pages 2-3") << int(QPrinter::PageRange) << "2-3" << 1 << false << QList<int>{2, 3};
        QTest::newRow("range past the end") << int(QPrinter::PageRange) << "3-9" << 1 << false << QList<int>{3, 4};
        QTest::newRow("several ranges") << int(QPrinter::PageRange) << "1,3-4" << 1 << false << QList<int>{1, 3, 4};
        QTest::newRow("current page") << int(QPrinter::CurrentPage) << "" << 1 << false << QList<int>{3};
        QTest::newRow("two collated copies") << int(QPrinter::PageRange) << "2-3" << 2 << true << QList<int>{2, 3, 2, 3};
        QTest::newRow("two copies uncollated") << int(QPrinter::PageRange) << "2-3" << 2 << false << QList<int>{2, 2, 3, 3};
    }
    void printHonoursRangeAndCopies() {
        QFETCH(int, range);
        QFETCH(QString, pages);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QList<int>, printed);
        testsupport::ScriptedSeam seam;
        Report r = paymentsReport();
        r.setData(payments(115));
        QPointer<TVaspPreview> preview = ShowReport(r);
        QCOMPARE(preview->pageCount(), 4);
        preview->goToPage(3);
        QPrinter& printer = preview->printer();
        const QString pdf = file(QStringLiteral("range-%1.pdf").arg(QTest::currentDataTag()));
        printer.setOutputFileName(pdf);
        printer.setPrintRange(QPrinter::PrintRange(range));
        printer.setPageRanges(QPageRanges::fromString(pages));
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        button(preview, "ToolButton9")->click(); // 打印
        QVERIFY(seam.shown.isEmpty());
        QCOMPARE(printedPageNumbers(pdf), printed);
        delete preview;
    }

    // A print that cannot happen says so: a printer that is not there (gone
    // or renamed while the preview was open) is never a silent success.
    // Cancelled from its progress box, a long print or export stops at the
    // page it was on: no failure to tell, and no half-written file left.
    void cancellingStopsAtThePage() {
        Report r = paymentsReport();
        r.setData(payments(115));
        QPrinter toFile(QPrinter::HighResolution);
        toFile.setOutputFileName(file(QStringLiteral("cancelled.pdf")));
        int calls = 0;
        const Report::PrintResult stopped = r.print(toFile, 1, [&](int done, int) { ++calls; return done < 2; });
        QCOMPARE(stopped.status, Report::PrintResult::Cancelled);
        QCOMPARE(calls, 3);

        const QString pdf = file(QStringLiteral("export-cancelled.pdf"));
        bool cancelled = false;
        QList<int> seen;
        QVERIFY(!r.exportPdf(pdf, [&](int done, int total) { seen << done << total; return done < 1; }, &cancelled));
        QVERIFY(cancelled);
        QCOMPARE(seen, (QList<int>{0, 4, 1, 4}));
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(r.exportPdf(pdf, {}, &cancelled));
        QVERIFY(!cancelled);
    }

    void printToAMissingPrinterFails() {
        testsupport::ScriptedSeam seam;
        Report r = paymentsReport();
        r.setData(payments(115));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QStringLiteral("no-such-queue"));
        // Where a spooler runs, the toolkit puts its default printer in place
        // of a name it does not know: that one is there and takes the job.
        if (!printer.printerName().isEmpty() && printer.printerName() != QStringLiteral("no-such-queue"))
            QSKIP("the toolkit chose the default printer for the unknown name");
        const Report::PrintResult result = r.print(printer);
        QCOMPARE(result.status, Report::PrintResult::Failed);
        QVERIFY(result.message.startsWith(QStringLiteral("打印失败")));

        QPointer<TVaspPreview> preview = ShowReport(r);
        preview->printer().setOutputFormat(QPrinter::NativeFormat);
        preview->printer().setPrinterName(QStringLiteral("no-such-queue"));
        button(preview, "ToolButton9")->click();
        QCOMPARE(seam.shown.size(), 1);
        QCOMPARE(seam.shown[0].icon, ui::Icon::Error);
        QVERIFY(seam.lastText().startsWith(QStringLiteral("打印失败")));
        delete preview;
    }

    // 打印机和页面设置 only keeps the settings: its accept button says so, and
    // offers the report's pages for a range.
    void printerSetupKeepsSettings() {
        testsupport::ScriptedSeam seam;
        Report r = paymentsReport();
        r.setData(payments(115));
        QPointer<TVaspPreview> preview = ShowReport(r);
        QString accept;
        int maxPage = 0;
        seam.dialogs[QStringLiteral("PrintDialog")] = [&](QDialog* d) {
            auto* buttons = d->findChild<QDialogButtonBox*>();
            accept = buttons && buttons->button(QDialogButtonBox::Ok) ? buttons->button(QDialogButtonBox::Ok)->text() : QString();
            maxPage = static_cast<QPrintDialog*>(d)->maxPage();
            return int(QDialog::Rejected);
        };
        button(preview, "ToolButton8")->click();
        QCOMPARE(accept, QStringLiteral("确定"));
        QCOMPARE(maxPage, 4);
        delete preview;
    }

    // Lists and receipts print in one family whatever family their design names.
    void everyFamilyPrintsAsTheDefault() {
        if (!QFontDatabase::hasFamily(report::kDefaultFamily))
            QSKIP("the default family is not installed");
        for (const QString& family : {QString(), QStringLiteral("宋体"), QStringLiteral("华文中宋"), QStringLiteral("Arial")})
            QCOMPARE(report::printedFamily(family), report::kDefaultFamily);
        Report r(QStringLiteral("会员消费单据"));
        r.rollPaper(80).margins(3);
        r.title().label(QStringLiteral("QRLabel2"), QStringLiteral("操作员：张三")).at(0, 40).family(QStringLiteral("宋体"));
        r.title().label(QStringLiteral("QRLabel3"), QStringLiteral("合计：12.00元")).at(0, 60).family(QStringLiteral("华文中宋")).bold();
        const QString pdf = file(QStringLiteral("fonts.pdf"));
        QVERIFY(r.exportPdf(pdf));
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {pdf});
        if (!fonts.waitForFinished(10000) || fonts.exitCode() != 0)
            QSKIP("pdffonts is not available");
        const QStringList lines = QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines)
            QVERIFY2(line.contains(QStringLiteral("WenQuanYiMicroHei")), qPrintable(line));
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
