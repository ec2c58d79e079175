#pragma once
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "会员回访记录": the consumption follow-ups as the window's list shows them
// (filtered). Caption QRLabel9 is the record count.
class ThyxfhfreportForm : public QWidget {
    Q_OBJECT
public:
    explicit ThyxfhfreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    // "记录数：" + the number of rows printed.
    void setRecordCount(int rows);
    TVaspPreview* preview() const;
};

extern ThyxfhfreportForm* hyxfhfreportForm;
