#pragma once
// The products the stock document tests work on, and how they read back.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/format/numbers.h"

#include "../settings/catalogue_fixture.h"

namespace stockfixture {

// P001 with stock 10 worth 100 at cost 10; P002 without stock; P003
// disabled; P004 a product set; the barcodes 690001, 690002, 690003, 690004.
inline const QString kProducts = QStringLiteral(
    "insert into [产品信息] ([产品编号],[产品名称],[类别],[条码],[单位],[规格],[进价],[售价],[成本价],[底价],"
    "[库存数量],[库存总价],[禁用],[套装组合],[备注],[启用积分],[积分]) values"
    " ('P001','洗发水','洗护','690001','瓶','500ml',10,25,10,20,10,100,0,0,'',0,0),"
    " ('P002','护发素','洗护','690002','瓶','250ml',0.25,12.5,0,10,0,0,0,0,'',0,0),"
    " ('P003','停用面膜','面膜','690003','片','',5,15,0,10,0,0,1,0,'',0,0),"
    " ('P004','洗护套装','套装','690004','套','',30,35,0,30,0,0,0,1,'',0,0);");

inline QString today() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }

// "quantity value cost" of a product as stored, each as the general number text.
inline QString stockOf(fixture::Database& db, const QString& code) {
    QStringList out;
    for (const char* column : {"库存数量", "库存总价", "成本价"})
        out << formatNumber(db.scalar(QStringLiteral("select [%1] from [产品信息] where [产品编号]='%2'")
                                          .arg(QString::fromUtf8(column), code))
                                .toDouble());
    return out.join(u' ');
}

inline void allowNegativeStock(fixture::Database& db, bool on) {
    db.exec(QStringLiteral("update [系统参数] set [允许负库存]=%1;").arg(int(on)));
}

} // namespace stockfixture
