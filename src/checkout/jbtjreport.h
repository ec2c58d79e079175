#pragma once
#include <QString>
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

// "交班小票": the totals of a period by way of payment on one band of
// labels (QRLabel1 … QRLabel22). The caller sets every caption, the title
// included, and previews it.
class TjbtjreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TjbtjreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    void setCaption(const QString& label, const QString& text);
    QString caption(const QString& label) const;
    // A new preview of the receipt as it stands (non-blocking).
    TVaspPreview* preview() const;
};

extern TjbtjreportForm* jbtjreportForm;
