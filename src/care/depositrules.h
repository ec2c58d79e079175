#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// Goods that customers leave at the centre: a deposit saves its lines under
// one "JC" number; take-outs lower a line's remaining quantity, each leaving
// one [商品取出] row; a deposit line goes with its take-outs. Every save is
// one unit: a failure half way leaves nothing written.
namespace deposit {

// 有效期 of a line kept without expiry.
inline const QString kNoExpiry = QStringLiteral("无");

struct Head {
    QString card;
    QString name;
    QString phone;
    QString remark;
};

struct Line {
    QString product;
    QString unit;
    int quantity = 0;
    QString expiry; // 'yyyy-MM-dd' or kNoExpiry
};

// The number the deposit was saved under, or the refusal (nothing written).
struct Saved {
    QString number;
    QString refusal;
};
// One [商品寄存] row per line, in order, each stamped with the moment it is
// written; 剩余数量 starts at the quantity. Refuses a day without a number
// left and a line whose quantity is not above 0.
Saved SaveDeposit(const Head& head, const QList<Line>& lines, const QString& operatorName);

enum class TakenOut {
    Done,
    NothingLeft,  // 剩余数量 is 0
    MoreThanLeft, // more than the remaining quantity (as it stands in the table)
    Missing,      // the deposit line is gone
};
// Takes the quantity (above 0) out of the deposit line [编号] = id.
TakenOut TakeOut(qint64 id, int quantity, const QString& remark, const QString& operatorName,
                 const QDateTime& at = QDateTime::currentDateTime());

// Deletes the deposit line and exactly its take-outs (by 原编号).
void DeleteDeposit(qint64 id);

// A count typed into a quantity edit (digits only); 0 for an empty text,
// -1 for one too large to be a quantity.
int readQuantity(const QString& text);

} // namespace deposit
