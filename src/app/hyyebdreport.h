#pragma once
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "会员余额变动": the current member's balance journal.
// Captions: QRLabel2 card, QRLabel3 name, QRLabel4 print date, QRLabel14 record count.
class ThyyebdreportForm : public QWidget {
    Q_OBJECT
public:
    explicit ThyyebdreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    TVaspPreview* preview() const;
};

extern ThyyebdreportForm* hyyebdreportForm;
