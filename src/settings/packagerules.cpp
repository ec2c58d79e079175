/*
 * Decides whether a package can be sold or renewed by looking for lines whose service item no
 * longer exists, and words the refusal. An empty text means there is no such line.
 */
#include "settings/packagerules.h"

#include "platform/db/dataset.h"

// The left join keeps every line of the package; those with no matching service item have a null
// code there and are returned.
QStringList MissingPackageItems(db::Connection& conn, const QString& packageCode) {
    db::DataSet lines(&conn, QStringLiteral("missingPackageItems"),
                      QStringLiteral("select [套餐明细].[项目编号] from [套餐明细] left join [服务项目] "
                                     "on [套餐明细].[项目编号]=[服务项目].[项目编号] "
                                     "where [套餐明细].[套餐编号]=:tcbh and [服务项目].[项目编号] is null "
                                     "order by [套餐明细].[项目编号]"));
    lines.setParam(QStringLiteral("tcbh"), packageCode);
    lines.open();
    QStringList codes;
    for (int r = 0; r < lines.recordCount(); ++r)
        codes << lines.valueAt(r, 0).toString();
    return codes;
}

QString PackageSaleRefusal(db::Connection& conn, const QString& packageCode, const QString& packageName) {
    const QStringList missing = MissingPackageItems(conn, packageCode);
    if (missing.isEmpty())
        return QString();
    QStringList quoted;
    for (const QString& code : missing)
        quoted << QStringLiteral("“") + code + QStringLiteral("”");
    // Both texts go in with one arg call, so a "%2" inside a package name is not replaced. Codes
    // A1 and A2 appear as “A1”、“A2”.
    return QStringLiteral("套餐“%1”中的服务项目%2已被删除，请先修改该套餐，再销售或续费！")
        .arg(packageName, quoted.join(QStringLiteral("、")));
}
