#pragma once
#include <QDateTime>
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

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

// The captions both deposit lists print: "打印时间：" + the time and
// "记录数：" + the rows.
void setDepositListCaptions(report::Report& r, const QDateTime& printed, int rows);

extern TspjcreportForm* spjcreportForm;
