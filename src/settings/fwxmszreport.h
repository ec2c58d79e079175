#pragma once
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "服务项目列表": the service items as the window's grid shows them (filtered,
// in code order). Caption QRLabel10 is the record count.
class TfwxmszreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TfwxmszreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    // "记录数：" + the number of rows printed.
    void setRecordCount(int rows);
    // Previews the report as filled now, in a new preview window.
    TVaspPreview* preview() const;
};

extern TfwxmszreportForm* fwxmszreportForm;
