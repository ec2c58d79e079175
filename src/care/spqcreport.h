#pragma once
#include <QDateTime>
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "商品取出记录": the take-outs as the window's list shows them (filtered).
// QRLabel2 is the print time, QRLabel3 the record count.
class TspqcreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TspqcreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    void setCaptions(const QDateTime& printed, int rows);
    TVaspPreview* preview() const;
};

extern TspqcreportForm* spqcreportForm;
