#pragma once
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "会员基本信息": the member list as the list window shows it (filtered, in
// card order); it prints even when no row is listed. QRLabel10 in the
// summary band is the caller's record count.
class ThyxxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit ThyxxreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    // "记录数：" + the number of rows printed.
    void setRecordCount(int rows);
    // Previews the list's rows as they stand now, in a new preview window.
    TVaspPreview* preview();
};

extern ThyxxreportForm* hyxxreportForm;
