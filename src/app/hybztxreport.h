#pragma once
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "会员备注提醒": the current member's remark on a half-A4 page.
// Captions: QRLabel2 card, QRLabel3 name, QRLabel4 print date, QRLabel6 the remark.
class ThybztxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit ThybztxreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    TVaspPreview* preview() const;
};

extern ThybztxreportForm* hybztxreportForm;
