#pragma once

class DataGrid;
class QModelIndex;

// The data grid on the accessibility bus: a table of the columns it shows. A
// hidden column (a card number, a password's hash) is no column there at all:
// the table counts, numbers and titles only the shown ones.
namespace gridaccess {

// Installs the grid's table for every DataGrid (once; each grid calls it).
void install();
// The grid's current cell moved: the bus hears of the cell, numbered as the table numbers it.
void currentMoved(DataGrid* grid, const QModelIndex& current);
// Columns were hidden or shown: the cells handed out number other columns now.
void columnsChanged(DataGrid* grid);

} // namespace gridaccess
