#pragma once
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "会员交费记录": the current member's payments as the panel shows them.
// Captions: QRLabel2 card, QRLabel3 name, QRLabel4 print date, QRLabel15 record count.
class ThyjfhzreportForm : public QWidget {
    Q_OBJECT
public:
    explicit ThyjfhzreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    // Previews the report as filled now, in a new preview window.
    TVaspPreview* preview() const;
};

extern ThyjfhzreportForm* hyjfhzreportForm;
