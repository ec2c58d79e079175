#pragma once
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "会员套餐明细": the current member's packages.
// Captions: QRLabel2 card, QRLabel3 name, QRLabel4 print date, QRLabel10 record count.
class ThytcmxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit ThytcmxreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    TVaspPreview* preview() const;
};

extern ThytcmxreportForm* hytcmxreportForm;
