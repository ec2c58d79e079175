#pragma once
#include <QDateTime>
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

namespace db {
class DataSet;
}

// "商品寄存记录": the deposit lines as the window's list shows them
// (filtered). QRLabel2 is the print time, QRLabel3 the record count.
class TspjcreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TspjcreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    void setCaptions(const QDateTime& printed, int rows);
    TVaspPreview* preview() const;
};

// The shape both deposit lists print: A4, the print time under the title,
// the columns over the dataset, the record count under the first two.
void layOutDepositList(report::Report& r, std::vector<report::Column> columns, db::DataSet* rows);
// Their captions: "打印时间：" + the time and "记录数：" + the rows.
void setDepositListCaptions(report::Report& r, const QDateTime& printed, int rows);

extern TspjcreportForm* spjcreportForm;
