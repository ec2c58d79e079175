#pragma once
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "回访信息": the free follow-up notes as the window's list shows them
// (filtered). Caption QRLabel8 is the record count.
class ThyhfreportForm : public QWidget {
    Q_OBJECT
public:
    explicit ThyhfreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    // "记录数：" + the number of rows printed.
    void setRecordCount(int rows);
    TVaspPreview* preview() const;
};

extern ThyhfreportForm* hyhfreportForm;
