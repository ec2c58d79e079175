#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <tuple>

#include "shared/catalogue.h"

class DataGrid;
class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace db {
class DataSet;
}

// What the two appointment windows build alike: the member's rows and the
// search lists they lay over themselves while a member, an item or a
// technician is being chosen.
namespace care {

// The member's rows 会员卡号 … 备注信息 in the group's grid, each caption
// the buddy of its value; the captions are named "Label<first>" onwards.
std::tuple<QLabel*, QLabel*, QLabel*, QLabel*, QLabel*> memberRows(QGridLayout* grid, QGroupBox* group,
                                                                    const QList<QLabel*>& values, int first);

// Shows the rows (opened when closed) whose searched columns hold the text,
// the grid laid out with the columns; `place` puts the panel where it
// belongs before it comes up on top.
void showPicker(QWidget* panel, DataGrid* grid, db::DataSet& rows, const QStringList& searched, const QString& text,
                const QList<catalogue::Column>& columns, const std::function<void()>& place);
// Hides the panel and lets go of its rows, their filter off; no rows (the
// data module is gone) only hides it.
void closePicker(QWidget* panel, db::DataSet* rows);

} // namespace care
