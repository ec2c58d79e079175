/*
 * Builds the member rows and runs the search lists for the appointment windows. showPicker() fills
 * and filters a list and brings its panel to the front; closePicker() undoes this, so the two
 * calls belong together.
 */
#include "care/appointmentparts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "platform/db/dataset.h"
#include "platform/grid/datagrid.h"
#include "platform/input/inputrules.h"
#include "platform/ui/widgets.h"

namespace care {

// values must hold at least five labels, in the order of the captions. With first = 10 the
// captions are named Label10 to Label14.
std::tuple<QLabel*, QLabel*, QLabel*, QLabel*, QLabel*> memberRows(QGridLayout* grid, QGroupBox* group,
                                                                    const QList<QLabel*>& values, int first) {
    static const QStringList captions = {QStringLiteral("会员卡号："), QStringLiteral("会员姓名："),
                                         QStringLiteral("会员类型："), QStringLiteral("联系电话："),
                                         QStringLiteral("备注信息：")};
    grid->setVerticalSpacing(8);
    QLabel* made[5];
    for (int r = 0; r < 5; ++r)
        made[r] = ui::captionRow(grid, r, 0, captions[r], values[r], QStringLiteral("Label%1").arg(first + r), group);
    return {made[0], made[1], made[2], made[3], made[4]};
}

void showPicker(QWidget* panel, DataGrid* grid, db::DataSet& rows, const QStringList& searched, const QString& text,
                const QList<catalogue::Column>& columns, const std::function<void()>& place) {
    grid->setDataSet(&rows);
    // Rows already open are kept and only get a new filter, so a changed search text does not run
    // the query again.
    if (!rows.isOpen())
        rows.open();
    applyFilter(rows, orFilter(searched, text));
    catalogue::layoutColumns(grid, columns);
    place();
    panel->show();
    panel->raise();
}

void closePicker(QWidget* panel, db::DataSet* rows) {
    panel->hide();
    if (!rows)
        return;
    // The filter comes off before closing, so an old search text is not left on the data set for
    // its next use.
    applyFilter(*rows, QString());
    rows->close();
}

} // namespace care
