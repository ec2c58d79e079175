#pragma once
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "套餐信息": the packages as the list window shows them (filtered, in code
// order). Caption QRLabel8 is the record count.
class TtcxxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TtcxxreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    // "记录数：" + the number of rows printed.
    void setRecordCount(int rows);
    // Previews the report as filled now, in a new preview window.
    TVaspPreview* preview() const;
};

extern TtcxxreportForm* tcxxreportForm;
