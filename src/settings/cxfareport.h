#pragma once
#include <QDateTime>
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "促销方案报表": the saved schemes of the promotions window's query tab, as
// its grid shows them (filter included). QRLabel2 is the period, QRLabel3
// the print time, QRLabel4 the record count.
class TcxfareportForm : public QWidget {
    Q_OBJECT
public:
    explicit TcxfareportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    // "统计时间：first 至 last", "打印时间：yyyy-MM-dd HH:mm" and "记录数：rows".
    void setCaptions(const QString& firstDay, const QString& lastDay, const QDateTime& printedAt, int rows);
    // Previews the report as filled now, in a new preview window.
    TVaspPreview* preview() const;
};

extern TcxfareportForm* cxfareportForm;
