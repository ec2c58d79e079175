#pragma once
#include <QString>
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "欠款还款单": the receipt of a debt repaid, one band of nine captions
// (QRLabel2 … QRLabel10) that the caller fills and previews.
class TqkfkreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TqkfkreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    void setCaption(const QString& label, const QString& text);
    QString caption(const QString& label) const;
    TVaspPreview* preview() const;
};

extern TqkfkreportForm* qkfkreportForm;
