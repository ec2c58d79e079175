#pragma once
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// --- what a package may be sold as ----------------------------------------------
// A package's lines ([套餐明细]) name service items by code. The windows that
// sell or renew a package read its lines together with their items; a line
// whose item has been deleted since would drop out of the sale while the
// package's full price is still charged.

// The codes of the package's lines whose service item no longer exists, in
// the order of the codes.
QStringList MissingPackageItems(db::Connection& conn, const QString& packageCode);

// Why the package cannot be sold or renewed as it stands ("" when it can):
// it names the package and the missing items, and asks for the package to be
// edited first.
QString PackageSaleRefusal(db::Connection& conn, const QString& packageCode, const QString& packageName);
