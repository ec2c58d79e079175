/*
 * Specialises the shared priced line editor for services by supplying captions, the scratch table
 * and its column names. Unlike the product editor it sets the service flag and has no stock check
 * of its own.
 */
#include "checkout/tjfwxf.h"

#include "shared/qmsvkrDM.h"

TtjfwxfForm* tjfwxfForm = nullptr;

TtjfwxfForm::TtjfwxfForm(QWidget* parent)
    : PricedLineEditor({.caption = QStringLiteral("添加服务消费"),
                        .objectName = QStringLiteral("tjfwxfForm"),
                        .itemGroup = QStringLiteral("服务项目"),
                        .codeCaption = QStringLiteral("项目编号："),
                        .nameCaption = QStringLiteral("项目名称："),
                        .countCaption = QStringLiteral("次数："),
                        .staffGroup = QStringLiteral("座位及服务员工"),
                        .service = true},
                       parent) {}

// Gives null while the data module does not exist, so whoever uses the result has to allow for
// that.
db::DataSet* TtjfwxfForm::lines() const { return qmsvkrDMForm ? qmsvkrDMForm->ADODS_tmpxffw : nullptr; }
QString TtjfwxfForm::table() const { return QStringLiteral("临时消费服务"); }
QString TtjfwxfForm::countColumn() const { return QStringLiteral("次数"); }
QString TtjfwxfForm::unitPointsColumn() const { return QStringLiteral("项目积分"); }
