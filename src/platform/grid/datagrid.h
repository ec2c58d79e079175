#pragma once
#include <QHash>
#include <QPointer>
#include <QTableView>

class ReadBar;
#include <initializer_list>
#include <vector>

#include "platform/grid/paintgridcell.h"

namespace db {
class DataSet;
class DataSetModel;
}

// The data grid of every window: read-only, whole-row selection, a row
// indicator, grid lines, resizable columns and the title row; its columns are
// the dataset's fields. The grid's current row and the dataset's current row
// move together: a click makes that row current in the dataset, and a move of
// the dataset selects its row in the grid. Tab leaves the grid for the
// window's next control; the arrows move inside it.
//
// After opening the dataset (every time), the window lays the columns out:
//   DBGrid1->layout({0, 80, 120, 60});
//   DBGrid1->hideColumns({0});
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSet(db::DataSet* ds);
    db::DataSet* dataSet() const;
    db::DataSetModel* dataSetModel() const { return m_model; }

    void setVariant(GridVariant v);
    GridVariant variant() const { return m_delegate->variant(); }

    // Column widths in pixels by position, from the first column on. A width
    // is the least the column gets: a column is never narrower than its title
    // and the texts of its first rows at the grid's font, also of rows added
    // or changed later. 0 leaves a column closed (one the window hides).
    void layout(std::initializer_list<int> widths) { setColumnWidths(QList<int>(widths)); }
    void setColumnWidths(const QList<int>& widths);
    void fitColumn(int column, int minimumWidth);
    // The width the column's title and the texts of its first rows take.
    int neededWidth(int column) const;
    // The least width the window's layout asked for (-1 when it set none).
    int columnMinimum(int column) const { return m_minimum.value(column, -1); }
    // Rows whose texts a layout measures.
    static constexpr int kMeasuredRows = 200;
    void hideColumns(std::initializer_list<int> columns) { hideColumns(QList<int>(columns)); }
    void hideColumns(const QList<int>& columns);
    // Opens the dataset again (new parameters) and lays the columns out: the
    // same as open(), setColumnWidths(widths) and hideColumns(hidden) on fresh
    // columns. Fields that stay the same keep the grid's columns, so only the
    // rows are swapped and only texts not seen before are measured.
    void reopen(const QList<int>& widths, const QList<int>& hidden = {});

    // While the dataset reads in steps for long (ReadBar), the grid shows a
    // busy cursor and a bar with the rows read so far and "取消", which stops
    // the read and leaves the rows shown before it.
    QWidget* readBar() const;

protected:
    void changeEvent(QEvent* event) override;
    // The bus hears of the current cell as the grid's table numbers it (shown columns only).
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int cellWidth(int row, int column) const;
    void forgetWidths();
    void widenForRows(int first, int last);
    void selectDataSetRow(int row);
    void showDataSetRow();
    void onGridRowChanged(const QModelIndex& current);

    db::DataSetModel* m_model = nullptr;
    PaintGridCell* m_delegate;
    bool m_syncing = false;
    QHash<int, int> m_minimum;
    // Measured widths of the texts of the current columns, by column.
    // Measuring a text is costly and a grid shows the same texts again and
    // again; the font, the style and the columns decide the widths.
    mutable std::vector<QHash<QString, int>> m_textWidths;
    ReadBar* m_readBar = nullptr;
};
