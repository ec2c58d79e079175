/*
 * Specialises the shared priced line editor for products: it supplies the captions, the scratch
 * table and its column names, and adds a stock check. The caller sets cpkc along with the line,
 * because stockAllows compares the count with that figure and does not look the stock up.
 */
#include "checkout/tjcpxf.h"

#include "platform/db/dataset.h"
#include "platform/ui/messages.h"
#include "shared/qmsvkrDM.h"

TtjcpxfForm* tjcpxfForm = nullptr;

TtjcpxfForm::TtjcpxfForm(QWidget* parent)
    : PricedLineEditor({.caption = QStringLiteral("添加产品消费"),
                        .objectName = QStringLiteral("tjcpxfForm"),
                        .itemGroup = QStringLiteral("产品信息"),
                        .codeCaption = QStringLiteral("产品编号："),
                        .nameCaption = QStringLiteral("产品名称："),
                        .countCaption = QStringLiteral("数量："),
                        .staffGroup = QStringLiteral("经手员工"),
                        .service = false},
                       parent) {}

db::DataSet* TtjcpxfForm::lines() const { return qmsvkrDMForm ? qmsvkrDMForm->ADODS_tmpxfcp : nullptr; }
QString TtjcpxfForm::table() const { return QStringLiteral("临时消费产品"); }
QString TtjcpxfForm::countColumn() const { return QStringLiteral("数量"); }
QString TtjcpxfForm::unitPointsColumn() const { return QStringLiteral("产品积分"); }

bool TtjcpxfForm::stockAllows(qint64 count) {
    db::DataSet& settings = *qmsvkrDMForm->ADODS_xtcs;
    // The setting is read afresh on each check, so a change made meanwhile counts. An empty
    // settings table means negative stock is not allowed.
    settings.close();
    settings.open();
    const bool negativeAllowed = !settings.isEmpty() && settings.asBool(QStringLiteral("允许负库存"));
    settings.close();
    // With cpkc at 3 a count of 3 passes and 4 is refused, unless negative stock is allowed.
    if (negativeAllowed || double(count) <= cpkc)
        return true;
    ui::warn(QStringLiteral("产品库存不足！"), this);
    return false;
}
