#pragma once
#include <QDateTime>
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "寄存商品单": the deposit note of the goods being deposited. QRLabel2 is
// the head (number, card, customer), QRLabel3 the time, QRLabel4 the count.
class TtjjcreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TtjjcreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;
    void setCaptions(const QString& number, const QString& card, const QString& name, const QString& phone,
                     const QDateTime& printed, int lines);
    TVaspPreview* preview() const;
};

extern TtjjcreportForm* tjjcreportForm;
