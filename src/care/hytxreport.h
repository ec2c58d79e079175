#pragma once
#include <QDateTime>
#include <QWidget>

#include "platform/report/report.h"

class TVaspPreview;

namespace db {
class DataSet;
}

// "会员提醒查询": one reminder list as the window shows it (the custom list
// with its filter). The fourth column, titled "提醒时间" for every list,
// prints the list's date field. QRLabel2 is the print date, QRLabel8 the
// record count.
class ThytxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit ThytxreportForm(QWidget* parent = nullptr);
    report::Report QuickRep1;

    // Binds the report to a list and the name of its date field.
    void setList(const db::DataSet* list, const QString& dateField);
    void setCaptions(const QDateTime& printed, int rows);
    TVaspPreview* preview() const;
};

extern ThytxreportForm* hytxreportForm;
