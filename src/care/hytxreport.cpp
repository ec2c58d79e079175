/*
 * Builds the printed reminder list: a fixed A4 layout whose fourth column takes its values from
 * whichever date field the caller names. setList comes first, since it replaces the whole report;
 * setCaptions then fills the two labels, and preview shows the result.
 */
#include "care/hytxreport.h"

#include "platform/db/dataset.h"
#include "platform/report/vasppreview.h"

ThytxreportForm* hytxreportForm = nullptr;

namespace {

report::Report makeReport(const QString& dateField) {
    report::Report r(QStringLiteral("会员提醒查询"));
    r.paper(QPageSize::A4);
    r.title().label(QStringLiteral("QRLabel2")).at(0, 44).width(-1).align(report::Align::Right);
    r.columns({{QStringLiteral("会员卡号"), 100},
               {QStringLiteral("会员姓名"), 100},
               {QStringLiteral("联系电话"), 100},
               {QStringLiteral("提醒时间"), 130, report::Align::Left, QString(), dateField},
               {QStringLiteral("提醒内容"), 280}});
    r.summary().label(QStringLiteral("QRLabel8")).under(QStringLiteral("会员卡号"), QStringLiteral("会员姓名"));
    return r;
}

} // namespace

ThytxreportForm::ThytxreportForm(QWidget* parent)
    : QWidget(parent), QuickRep1(makeReport(QStringLiteral("会员生日"))) {
    setObjectName(QStringLiteral("hytxreportForm"));
    setWindowTitle(QStringLiteral("会员提醒查询"));
}

void ThytxreportForm::setList(const db::DataSet* list, const QString& dateField) {
    // The date field is fixed inside the column definitions, so another list needs a new layout.
    // The old report's label texts go with it, which is why setCaptions has to follow each
    // setList.
    QuickRep1 = makeReport(dateField);
    QuickRep1.setDataSet(list);
}

void ThytxreportForm::setCaptions(const QDateTime& printed, int rows) {
    QuickRep1.label(QStringLiteral("QRLabel2"))
        ->setText(QStringLiteral("打印日期：") + printed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                  QStringLiteral("    "));
    QuickRep1.label(QStringLiteral("QRLabel8"))->setText(QStringLiteral("记录数：") + QString::number(rows));
}

TVaspPreview* ThytxreportForm::preview() const { return ShowReport(QuickRep1); }
