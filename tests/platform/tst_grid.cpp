#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/grid/datasetmodel.h"

namespace {

// 11 columns: [欠款金额] is the tenth, [状态] drives the board colours.
const char* const kFixture =
    "create table [看板] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [状态] TEXT COLLATE NOCASE,"
    " [名称] TEXT COLLATE NOCASE, [c3] TEXT, [c4] TEXT, [c5] TEXT, [c6] TEXT, [c7] TEXT, [c8] TEXT,"
    " [欠款金额] DOUBLE, [禁用] BOOLEAN NOT NULL DEFAULT 0);"
    "insert into [看板] ([状态],[名称],[欠款金额],[禁用]) values"
    " ('预约','HHHH',1111,1), ('占用','HHHH',1111,0), ('空闲','HHHH',1111,1), ('预约','HHHH',30.299999999999997,0);";

struct Ink {
    QColor color;   // the pixel farthest from the background
    int leftmost = -1; // of the inked pixels, relative to the cell
    int count = 0;
};

// The text pixels of a cell, inside its 2-pixel margins and lines.
Ink inkOf(const QImage& img, const QRect& cell, const QColor& background) {
    Ink ink;
    int best = 0;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const int d = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                          + std::abs(c.blue() - background.blue());
            if (d < 60)
                continue;
            ++ink.count;
            if (ink.leftmost < 0 || x - cell.left() < ink.leftmost)
                ink.leftmost = x - cell.left();
            if (d > best) {
                best = d;
                ink.color = c;
            }
        }
    return ink;
}

bool near(const QColor& a, const QColor& b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The standard cell drawing, counting what it is asked to do.
class CountingDelegate : public PaintGridCell {
public:
    using PaintGridCell::PaintGridCell;
    mutable int painted = 0;
    mutable int measured = 0;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        ++painted;
        PaintGridCell::paint(p, o, i);
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        ++measured;
        return PaintGridCell::sizeHint(o, i);
    }
};

QString rgb(const QColor& c) { return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()); }

} // namespace

class TestGrid : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    db::Connection conn;

    // The grid as painted, with the cell rectangles in image coordinates.
    QImage render(DataGrid& grid) { return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect cellRect(DataGrid& grid, int row, int col) {
        const QRect r = grid.visualRect(grid.model()->index(row, col));
        return QRect(r.topLeft() * grid.viewport()->devicePixelRatio(), r.size() * grid.viewport()->devicePixelRatio());
    }

private slots:
    void initTestCase() {
        conn.create(dir.path() + QStringLiteral("/g.qxd"), QStringLiteral("k"));
        conn.execScript(QString::fromUtf8(kFixture));
    }

    // --- the model -------------------------------------------------------------
    void emptyDataSetShowsOnlyTheCentredTitles() {
        db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [看板] where [名称]=:k"));
        ds.setParam(QStringLiteral("k"), QStringLiteral("XXXYYYZZZ"));
        ds.open();
        DataGrid grid;
        grid.setDataSet(&ds);
        QCOMPARE(grid.model()->rowCount(), 0);
        QCOMPARE(grid.model()->columnCount(), 11);
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("状态"));
        QCOMPARE(grid.model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("欠款金额"));
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
        QVERIFY(grid.horizontalHeader()->isVisibleTo(&grid));
        QVERIFY(!grid.currentIndex().isValid());
    }

    void modelOverRows() {
        // Columns in the order of the SQL, titled with the field names (aliases too).
        db::DataSet ds(&conn, QStringLiteral("ds"),
                       QStringLiteral("select [名称], [欠款金额] as [欠款], [禁用], [编号] from [看板] order by [编号]"));
        ds.open();
        db::DataSetModel m(&ds);
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(m.columnCount(), 4);
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("欠款"));
        QCOMPARE(m.index(3, 1).data().toString(), QStringLiteral("30.3"));
        QCOMPARE(m.index(0, 2).data().toString(), QStringLiteral("True"));
        QCOMPARE(m.index(1, 2).data().toString(), QStringLiteral("False"));
        QVERIFY(!m.index(0, 2).data(Qt::CheckStateRole).isValid());
        QCOMPARE(m.index(0, 3).data().toString(), QStringLiteral("1"));
        // Numbers stand right, texts left.
        QVERIFY(m.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
        QVERIFY(m.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));

        // The check-box grids read Yes/No as a check state and no text.
        m.setYesNoAsCheckBoxes(true);
        QCOMPARE(m.index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m.index(1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(m.index(0, 2).data().toString().isEmpty());
        QCOMPARE(m.index(0, 0).data().toString(), QStringLiteral("HHHH"));

        // A posted edit shows at once.
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        ds.setRecNo(2);
        ds.edit();
        ds.setValue(QStringLiteral("名称"), QStringLiteral("改名"));
        ds.post();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m.index(2, 0).data().toString(), QStringLiteral("改名"));
        ds.edit();
        ds.setValue(QStringLiteral("名称"), QStringLiteral("HHHH"));
        ds.post();

        // Closing leaves no columns.
        ds.close();
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(m.columnCount(), 0);
    }

    // --- the grid ----------------------------------------------------------------
    void currentRowMovesBothWays() {
        db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [看板] order by [编号]"));
        ds.open();
        DataGrid grid;
        grid.resize(900, 300);
        grid.setDataSet(&ds);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.currentIndex().row(), 0);

        // The dataset moves: the grid selects the row.
        ds.setRecNo(2);
        QCOMPARE(grid.currentIndex().row(), 2);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grid.selectionModel()->selectedRows().first().row(), 2);
        QVERIFY(ds.locate(QStringLiteral("状态"), QStringLiteral("占用")));
        QCOMPARE(grid.currentIndex().row(), 1);

        // The row indicator marks the current row only.
        QHeaderView* indicator = grid.verticalHeader();
        const QImage marks = indicator->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        auto marked = [&](int row) {
            const int y = indicator->sectionViewportPosition(row);
            const QRect inner(3, y + 3, indicator->width() - 6, indicator->sectionSize(row) - 6);
            return inkOf(marks, inner, marks.pixelColor(inner.topLeft())).count > 0;
        };
        QVERIFY(marked(1));
        QVERIFY(!marked(0));
        QVERIFY(!marked(2));

        // A click in the grid makes its row current in the dataset.
        const QRect r = grid.visualRect(grid.model()->index(3, 2));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QCOMPARE(ds.recNo(), 3);
        QCOMPARE(ds.asString(QStringLiteral("编号")), QStringLiteral("4"));
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(ds.recNo(), 2);

        // A filter shows its first row selected.
        ds.setFilter(QStringLiteral("[状态]='预约'"));
        ds.setFiltered(true);
        QCOMPARE(grid.model()->rowCount(), 2);
        QCOMPARE(grid.currentIndex().row(), 0);
        QCOMPARE(ds.recNo(), 0);
    }

    // Tab and Shift+Tab leave the grid for the window's next and previous
    // controls, from any cell; the arrows move inside it.
    void tabLeavesTheGridArrowsMoveInIt() {
        db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [看板] order by [编号]"));
        ds.open();
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* grid = new DataGrid(&window);
        auto* after = new QLineEdit(&window);
        auto* column = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{before, grid, after})
            column->addWidget(w);
        grid->setDataSet(&ds);
        window.resize(900, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWindow* keys = window.windowHandle();
        for (int col : {1, 5}) {
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(1, col));
            QTest::keyClick(keys, Qt::Key_Down);
            QCOMPARE(ds.recNo(), 2);
            QCOMPARE(QApplication::focusWidget(), grid);
            QTest::keyClick(keys, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), after);
            QTest::keyClick(keys, Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), grid);
            QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), before);
        }
        QCOMPARE(ds.recNo(), 2); // Tab moved no row
    }

    void layoutSurvivesAFilterAndIsRedoneAfterOpening() {
        db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [看板] order by [编号]"));
        ds.open();
        DataGrid grid;
        grid.setDataSet(&ds);
        grid.layout({0, 40, 120, 50});
        grid.hideColumns({0, 10});
        QCOMPARE(grid.columnWidth(2), 120);

        ds.setFilter(QStringLiteral("[名称] like '*H*' and [状态]='预约'"));
        ds.setFiltered(true);
        QCOMPARE(grid.model()->rowCount(), 2);
        QCOMPARE(grid.columnWidth(2), 120);
        QCOMPARE(grid.columnWidth(3), 50);
        QVERIFY(grid.isColumnHidden(0));
        QVERIFY(grid.isColumnHidden(10));
        QVERIFY(!grid.isColumnHidden(1));
        ds.setFiltered(false);
        QCOMPARE(grid.model()->rowCount(), 4);
        QCOMPARE(grid.columnWidth(2), 120);

        // A new open starts the columns afresh; the window lays them out again.
        ds.setSql(QStringLiteral("select [名称], [状态] from [看板]"));
        ds.open();
        QCOMPARE(grid.model()->columnCount(), 2);
        QVERIFY(!grid.isColumnHidden(0));
    }

    // What the grid hides is not on the accessibility bus at all: its table
    // counts, titles, numbers and reads only the shown columns, through
    // filters and a reopen, and a column shown again is a column again.
    void hiddenColumnIsNotOnTheBus() {
        db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [看板] order by [编号]"));
        ds.open();
        DataGrid grid;
        grid.setDataSet(&ds);
        grid.layout({0, 40, 120});
        grid.hideColumns({0, 2});
        grid.show();
        auto check = [&](int rows, const QList<int>& hidden) {
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
            QAccessibleTableInterface* t = table->tableInterface();
            QVERIFY(t);
            QCOMPARE(t->rowCount(), rows);
            QCOMPARE(t->columnCount(), ds.fieldCount() - int(hidden.size()));
            QCOMPARE(table->childCount(), (rows + 1) * t->columnCount());
            int c = 0;
            for (int field = 0; field < ds.fieldCount(); ++field) {
                if (hidden.contains(field))
                    continue;
                QCOMPARE(t->columnDescription(c), ds.fieldName(field));
                QAccessibleInterface* first = t->cellAt(0, c);
                QVERIFY(first);
                const auto titles = first->tableCellInterface()->columnHeaderCells();
                QCOMPARE(titles.size(), 1);
                QCOMPARE(titles[0]->text(QAccessible::Name), ds.fieldName(field));
                for (int r = 0; r < rows; ++r) {
                    QAccessibleInterface* cell = t->cellAt(r, c);
                    QCOMPARE(cell->text(QAccessible::Name), grid.model()->index(r, field).data().toString());
                    QCOMPARE(table->child(table->indexOfChild(cell)), cell);
                    QCOMPARE(cell->tableCellInterface()->columnIndex(), c);
                }
                ++c;
            }
            QVERIFY(!t->cellAt(0, c));
            // No title of a hidden column among the children.
            for (int i = 0; i < t->columnCount(); ++i)
                for (int field : hidden)
                    QVERIFY(table->child(i)->text(QAccessible::Name) != ds.fieldName(field));
        };
        check(4, {0, 2});
        ds.setFilter(QStringLiteral("[状态]='预约'"));
        ds.setFiltered(true);
        check(2, {0, 2});
        ds.setFiltered(false);
        grid.reopen({0, 40, 120}, {0, 2});
        check(4, {0, 2});
        grid.reopen({0, 40, 120}, {0});
        check(4, {0});
    }

    // The bus finds the grid's current cell among the table's cells by the
    // shown columns: the focused child is the current cell, never a hidden one.
    void currentCellIsToldByItsShownColumn() {
        db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [看板] order by [编号]"));
        ds.open();
        DataGrid grid;
        grid.setDataSet(&ds);
        grid.hideColumns({0});
        grid.show();
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(2, 1));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
        QAccessibleInterface* focused = table->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("空闲"));
        QCOMPARE(focused->tableCellInterface()->columnIndex(), 0);
        QCOMPARE(focused->tableCellInterface()->rowIndex(), 2);
        QVERIFY(focused->state().focused);
        QVERIFY(focused->tableCellInterface()->isSelected());
        QCOMPARE(table->tableInterface()->selectedRows(), QList<int>{2});
        // Choosing a row from the bus moves the grid and its dataset.
        QVERIFY(table->tableInterface()->selectRow(1));
        QCOMPARE(ds.recNo(), 1);
    }

    void gridOutlivesItsDataSet() {
        DataGrid grid;
        {
            db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [看板]"));
            ds.open();
            grid.setDataSet(&ds);
            QCOMPARE(grid.model()->rowCount(), 4);
        }
        QCOMPARE(grid.model()->rowCount(), 0);
        QCOMPARE(grid.model()->columnCount(), 0);
        QVERIFY(!grid.currentIndex().isValid());
    }

    // --- the paint rule ----------------------------------------------------------
    void paintRule_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QColor>("text");
        const QColor black(0, 0, 0);
        QTest::newRow("standard, text") << int(GridVariant::Standard) << 1 << 2 << black;
        QTest::newRow("standard, number") << int(GridVariant::Standard) << 1 << 9 << black;
        QTest::newRow("debt column red") << int(GridVariant::DebtInRed) << 1 << 9 << QColor(255, 0, 0);
        QTest::newRow("debt variant, other column") << int(GridVariant::DebtInRed) << 1 << 2 << black;
        QTest::newRow("board booked blue") << int(GridVariant::BoardStates) << 3 << 2 << QColor(0, 0, 255);
        QTest::newRow("board occupied red") << int(GridVariant::BoardStates) << 1 << 2 << QColor(255, 0, 0);
        QTest::newRow("board free black") << int(GridVariant::BoardStates) << 2 << 2 << black;
    }
    void paintRule() {
        QFETCH(int, variant);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QColor, text);
        db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [看板] order by [编号]"));
        ds.open();
        DataGrid grid;
        grid.setVariant(GridVariant(variant));
        grid.resize(1000, 300);
        grid.setDataSet(&ds);
        grid.layout({40, 50, 80, 30, 30, 30, 30, 30, 30, 90, 50});
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        ds.setRecNo(0);
        const QImage img = render(grid);
        const QColor white = grid.palette().color(QPalette::Base);

        // The current row: green, red text, no lines; numbers right-aligned as
        // in every other row, texts left.
        const QRect sel = cellRect(grid, 0, column);
        QCOMPARE(img.pixelColor(sel.left() + 1, sel.bottom()), QColor(50, 255, 50));
        QCOMPARE(img.pixelColor(sel.right(), sel.top() + 1), QColor(50, 255, 50));
        const Ink selInk = inkOf(img, sel, QColor(50, 255, 50));
        QVERIFY(selInk.count > 0);
        QVERIFY2(near(selInk.color, QColor(255, 50, 50)), qPrintable(rgb(selInk.color)));
        if (column == 9)
            QVERIFY2(selInk.leftmost > sel.width() / 2, qPrintable(QString::number(selInk.leftmost)));
        else
            QVERIFY2(selInk.leftmost >= 2 && selInk.leftmost <= 4, qPrintable(QString::number(selInk.leftmost)));

        // Any other row: normal drawing with the orange bottom and right lines.
        const QRect cell = cellRect(grid, row, column);
        QCOMPARE(img.pixelColor(cell.left() + 1, cell.bottom()), QColor(255, 150, 50));
        QCOMPARE(img.pixelColor(cell.center().x(), cell.bottom()), QColor(255, 150, 50));
        QCOMPARE(img.pixelColor(cell.right(), cell.top()), QColor(255, 150, 50));
        QCOMPARE(img.pixelColor(cell.right(), cell.center().y()), QColor(255, 150, 50));
        QCOMPARE(img.pixelColor(cell.left() + 1, cell.top() + 1), white);
        const Ink ink = inkOf(img, cell, white);
        QVERIFY(ink.count > 0);
        QVERIFY2(near(ink.color, text), qPrintable(rgb(ink.color)));
        // Numbers keep their right alignment outside the current row.
        if (column == 9)
            QVERIFY2(ink.leftmost > cell.width() / 2, qPrintable(QString::number(ink.leftmost)));
    }

    void checkBoxesInEveryRow() {
        db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [看板] order by [编号]"));
        ds.open();
        DataGrid grid;
        grid.setVariant(GridVariant::CheckBoxes);
        grid.resize(1000, 300);
        grid.setDataSet(&ds);
        grid.layout({40, 50, 80, 30, 30, 30, 30, 30, 30, 90, 50});
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        ds.setRecNo(0);
        const QImage img = render(grid);
        auto box = [&](int row) {
            const QRect r = cellRect(grid, row, 10);
            const int s = 10;
            return img.copy(QRect(r.center() - QPoint(s / 2, s / 2), QSize(s, s)));
        };
        const QRect selected = cellRect(grid, 0, 10);
        // The selected row keeps its green fill around the box and writes no text.
        QCOMPARE(img.pixelColor(selected.left() + 1, selected.top() + 1), QColor(50, 255, 50));
        QCOMPARE(inkOf(img, QRect(selected.left(), selected.top(), 8, selected.height()), QColor(50, 255, 50)).count, 0);
        // Rows 0 and 2 are ticked, 1 and 3 not: the box shows the value in every row.
        QCOMPARE(box(2), box(0)); // same look inside the frame, selected or not
        QVERIFY(box(1) != box(2));
        QCOMPARE(box(1), box(3));
        // The other columns keep the standard drawing.
        const QRect other = cellRect(grid, 1, 2);
        QCOMPARE(img.pixelColor(other.left() + 1, other.bottom()), QColor(255, 150, 50));
    }

    // A grid over many rows does its work for the rows on screen only: nothing
    // is measured row by row, and a move of the dataset neither makes the
    // model announce new titles nor the header measure itself again.
    void manyRowsStayCheap() {
        conn.execScript(QStringLiteral(
            "create table [大表] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT, [金额] DOUBLE);"
            "with recursive n(i) as (select 1 union all select i+1 from n where i<100000)"
            " insert into [大表] ([名称],[金额]) select 'row'||i, i*0.5 from n;"));
        db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [大表]"));
        ds.open();
        DataGrid grid;
        CountingDelegate cells(&grid);
        grid.setItemDelegate(&cells);
        grid.resize(600, 400);
        grid.setDataSet(&ds);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        ds.last();
        QCOMPARE(grid.currentIndex().row(), 99999);
        ds.setFilter(QStringLiteral("[名称] like '*9999*'"));
        ds.setFiltered(true);
        QCOMPARE(grid.model()->rowCount(), 19); // 9999, x9999 and 99990..99998
        ds.setFiltered(false);
        cells.painted = 0;
        grid.viewport()->grab();
        QCOMPARE(grid.model()->index(99999, 1).data().toString(), QStringLiteral("row100000"));
        // One screen of cells, and no cell measured for its size.
        const int onScreen = (grid.viewport()->height() / grid.verticalHeader()->defaultSectionSize() + 2) * 3;
        QVERIFY2(cells.painted > 0 && cells.painted <= onScreen, qPrintable(QString::number(cells.painted)));
        QCOMPARE(cells.measured, 0);

        // Reports walk a bound dataset row by row; the grid follows each move
        // without titles announced again or the header measured.
        QSignalSpy titles(grid.model(), &QAbstractItemModel::headerDataChanged);
        QSignalSpy layouts(grid.model(), &QAbstractItemModel::layoutChanged);
        QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
        QSignalSpy resized(grid.verticalHeader(), &QHeaderView::sectionResized);
        QSignalSpy counted(grid.verticalHeader(), &QHeaderView::sectionCountChanged);
        double sum = 0;
        for (ds.first(); !ds.eof(); ds.next())
            sum += ds.asDouble(QStringLiteral("金额"));
        QCOMPARE(sum, 0.5 * 100000 * 100001 / 2);
        QCOMPARE(grid.currentIndex().row(), 99999);
        QCOMPARE(titles.count(), 0);
        QCOMPARE(layouts.count(), 0);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(resized.count(), 0);
        QCOMPARE(counted.count(), 0);
        QCOMPARE(cells.measured, 0);
    }

    // Inside a walk the grid stays on its row; afterwards the dataset is back
    // on the row it started from and the grid shows it.
    void walkLeavesTheGridAlone() {
        db::DataSet ds(&conn, QStringLiteral("ds"), QStringLiteral("select * from [看板] order by [编号]"));
        ds.open();
        DataGrid grid;
        grid.resize(900, 300);
        grid.setDataSet(&ds);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        ds.setRecNo(1);
        QSignalSpy moves(&ds, &db::DataSet::currentChanged);
        QStringList names;
        {
            db::DataSet::Walk walk(ds);
            for (ds.first(); !ds.eof(); ds.next()) {
                names << ds.asString(QStringLiteral("状态"));
                QCOMPARE(grid.currentIndex().row(), 1);
            }
            {
                db::DataSet::Walk inner(ds); // nested walks end with the outermost
                ds.first();
            }
            QCOMPARE(moves.count(), 0);
            QVERIFY(ds.walking());
        }
        QCOMPARE(names, (QStringList{"预约", "占用", "空闲", "预约"}));
        QVERIFY(!ds.walking());
        QCOMPARE(ds.recNo(), 1);
        QVERIFY(!ds.eof());
        QCOMPARE(moves.count(), 1);
        QCOMPARE(grid.currentIndex().row(), 1);
        // A filter that leaves fewer rows than the start: the last row that is left.
        ds.setRecNo(3);
        {
            db::DataSet::Walk walk(ds);
            ds.setFilter(QStringLiteral("[状态]='占用'"));
            ds.setFiltered(true);
        }
        QCOMPARE(ds.recNo(), 0);
        QCOMPARE(grid.currentIndex().row(), 0);
        ds.setFiltered(false);
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
