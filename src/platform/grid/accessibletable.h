#pragma once
#include <QAccessibleWidget>
#include <QHash>
#include <QRect>
#include <QString>

// A table on the accessibility bus over a widget that draws rows and columns:
// the table, its column titles, its row titles where it has them, and its
// cells, each read as the text it shows. A subclass tells what the widget
// shows; this class hands out the cells and numbers them.
//
// Children are numbered row by row, the title row first; where there are row
// titles each row starts with its title, and child 0 is the corner. The widget
// reports its current cell with focusEvent() so that a screen reader follows
// the cell and not just the widget.
class AccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleTable(QWidget* widget);
    ~AccessibleTable() override;

    // --- what the widget shows --------------------------------------------------------
    virtual int rows() const = 0;
    virtual int columns() const = 0;
    virtual QString cellText(int row, int column) const = 0;
    virtual QString columnTitle(int column) const = 0;
    virtual bool hasRowTitles() const { return false; }
    virtual QString rowTitle(int row) const { return QString(); }
    // Where each part is drawn, in the widget's coordinates (empty when not at all).
    virtual QRect cellArea(int row, int column) const = 0;
    virtual QRect columnTitleArea(int column) const { return QRect(); }
    virtual QRect rowTitleArea(int row) const { return QRect(); }
    // -1 for a cell without a check box, else 0 or 1.
    virtual int cellCheck(int row, int column) const { return -1; }
    virtual bool isCellSelected(int row, int column) const { return false; }
    virtual bool isRowChosen(int row) const { return false; }
    // Makes the row current as a click on it would; false when the widget cannot.
    virtual bool chooseRow(int row) { return false; }
    // The current cell (row -1 for none) and the cell at a point of the widget.
    virtual QPoint currentCell() const { return QPoint(-1, -1); }
    virtual QPoint cellAtPoint(const QPoint& widgetPos) const { return QPoint(-1, -1); }

    // The cell as a child (null when out of range) and its number.
    QAccessibleInterface* cell(int row, int column) const;
    int cellIndex(int row, int column) const;
    // Drops the cells handed out: the rows or columns changed under them.
    void forgetCells();

    // Tells the bus that the cell became current (focus on it when the widget has
    // the focus), for the widget of any table of this kind.
    static void cellBecameCurrent(QWidget* widget, int row, int column);
    static AccessibleTable* of(QWidget* widget);

    // --- QAccessibleInterface -----------------------------------------------------------
    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // --- QAccessibleTableInterface ------------------------------------------------------
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return cell(row, column); }
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override { return columns(); }
    int rowCount() const override { return rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return isRowChosen(row); }
    bool selectRow(int row) override { return chooseRow(row); }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    enum class Part { Cell, ColumnTitle, RowTitle, Corner };
    // A part of the table as a child, made once and kept until forgetCells().
    QAccessibleInterface* part(Part kind, int row, int column) const;
    int partIndex(Part kind, int row, int column) const;

private:
    int width() const { return columns() + (hasRowTitles() ? 1 : 0); }
    mutable QHash<quint64, QAccessible::Id> m_parts;
};
