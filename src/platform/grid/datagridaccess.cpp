/*
 * Presents a DataGrid to Qt's accessibility bus as a table of its shown columns, numbered from 0
 * left to right. A factory hands out the interface when Qt asks for one. Its overrides turn a bus
 * column into the model's logical column on the way in and back again on the way out, both through
 * a freshly read list of shown columns. When that list changes, the cells handed out earlier are
 * dropped. The free functions register the factory and report a moved current cell or changed
 * columns.
 */
#include "platform/grid/datagridaccess.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include "platform/grid/accessibletable.h"
#include "platform/grid/datagrid.h"

namespace {

// Bus numbers and logical numbers part as soon as a column is hidden or moved. With four fields
// and field 0 hidden, shown() gives {1, 2, 3}: bus column 0 is field 1, and shownColumn(0) gives
// -1.
class AccessibleDataGrid : public AccessibleTable {
public:
    explicit AccessibleDataGrid(DataGrid* grid) : AccessibleTable(grid) {}

    DataGrid* grid() const { return static_cast<DataGrid*>(widget()); }
    const QAbstractItemModel* model() const { return grid()->model(); }

    // The logical columns the grid shows, left to right.
    QList<int> shown() const {
        QList<int> out;
        const QHeaderView* header = grid()->horizontalHeader();
        if (!model())
            return out;
        // Goes by visual position, so that moved sections count in the order they are seen.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (logical >= 0 && !grid()->isColumnHidden(logical))
                out << logical;
        }
        // Cells handed out for other columns would read the wrong ones.
        if (out != m_shown) {
            m_shown = out;
            const_cast<AccessibleDataGrid*>(this)->forgetCells();
        }
        return out;
    }
    // A row or column out of range gives an invalid index. Its data() is an empty QVariant, so
    // cellText() and cellCheck() need no range test of their own.
    QModelIndex at(int row, int column) const {
        const QList<int> columns = shown();
        if (!model() || column < 0 || column >= columns.size())
            return QModelIndex();
        return model()->index(row, columns[column]);
    }
    int shownColumn(int logical) const { return int(shown().indexOf(logical)); }

    int rows() const override { return model() ? model()->rowCount() : 0; }
    int columns() const override { return int(shown().size()); }
    QString cellText(int row, int column) const override { return at(row, column).data().toString(); }
    QString columnTitle(int column) const override {
        const QList<int> columns = shown();
        return column >= 0 && column < columns.size()
                   ? model()->headerData(columns[column], Qt::Horizontal).toString()
                   : QString();
    }
    // visualRect() counts from the viewport, which starts below the titles; adding the viewport's
    // position makes the area relative to the grid.
    QRect cellArea(int row, int column) const override {
        const QModelIndex i = at(row, column);
        return i.isValid() ? grid()->visualRect(i).translated(grid()->viewport()->pos()) : QRect();
    }
    QRect columnTitleArea(int column) const override {
        const QList<int> columns = shown();
        const QHeaderView* header = grid()->horizontalHeader();
        if (column < 0 || column >= columns.size() || header->isHidden())
            return QRect();
        const int logical = columns[column];
        return QRect(header->sectionViewportPosition(logical), 0, header->sectionSize(logical), header->height())
            .translated(header->pos());
    }
    // 1 is checked, 0 unchecked, and -1 a cell that has no check box at all.
    int cellCheck(int row, int column) const override {
        const QVariant check = at(row, column).data(Qt::CheckStateRole);
        return check.isValid() ? (check.toInt() == Qt::Checked ? 1 : 0) : -1;
    }
    bool isCellSelected(int row, int column) const override {
        const QModelIndex i = at(row, column);
        return i.isValid() && grid()->selectionModel() && grid()->selectionModel()->isSelected(i);
    }
    bool isRowChosen(int row) const override {
        return grid()->selectionModel() && grid()->selectionModel()->isRowSelected(row, QModelIndex());
    }
    bool chooseRow(int row) override {
        if (!model() || row < 0 || row >= rows())
            return false;
        grid()->selectRow(row);
        return true;
    }
    // The point holds the column in x and the row in y; (-1, -1) means no current cell, or one in
    // a hidden column.
    QPoint currentCell() const override {
        const QModelIndex i = grid()->currentIndex();
        const int column = i.isValid() ? shownColumn(i.column()) : -1;
        return column >= 0 ? QPoint(column, i.row()) : QPoint(-1, -1);
    }
    QPoint cellAtPoint(const QPoint& p) const override {
        const QModelIndex i = grid()->indexAt(grid()->viewport()->mapFrom(grid(), p));
        const int column = i.isValid() ? shownColumn(i.column()) : -1;
        return column >= 0 ? QPoint(column, i.row()) : QPoint(-1, -1);
    }

private:
    mutable QList<int> m_shown;
};

// nullptr for another class lets Qt go on to its other factories. Qt also asks with the names of
// base classes, so a class derived from DataGrid gets this table too.
QAccessibleInterface* gridFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("DataGrid") && object && object->isWidgetType())
        return new AccessibleDataGrid(static_cast<DataGrid*>(object));
    return nullptr;
}

} // namespace

namespace gridaccess {

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    (void)installed;
}

// Without an active assistive client nothing is built or sent. A hidden column, or an interface of
// another type, ends as -1 and sends no event.
void currentMoved(DataGrid* grid, const QModelIndex& current) {
    if (!QAccessible::isActive() || !current.isValid())
        return;
    auto* table = dynamic_cast<AccessibleDataGrid*>(AccessibleTable::of(grid));
    const int column = table ? table->shownColumn(current.column()) : -1;
    if (column >= 0)
        AccessibleTable::cellBecameCurrent(grid, current.row(), column);
}

void columnsChanged(DataGrid* grid) {
    if (!QAccessible::isActive())
        return;
    // Sent as a model reset because hiding one column renumbers those after it: with field 0
    // hidden, field 3 goes from bus column 3 to 2.
    QAccessibleTableModelChangeEvent changed(grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&changed);
}

} // namespace gridaccess
