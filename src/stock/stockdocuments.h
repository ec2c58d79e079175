#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "shared/lineset.h"

// The rules of the stock documents: the amount of a line, the quantities and
// the moving average cost of a product, the number of a document and the
// save that turns the collected lines into a document.
namespace stock {

enum class Direction { In, Out };

// What sets the stock-in and the stock-out apart.
struct DocumentKind {
    Direction direction;
    QString prefix;       // "RK" / "CK"
    QString registerName; // [入库单号] / [出库单号]
    QString businessType; // [业务类型]: "产品入库" / "产品出库"
    QStringList movements; // the kinds of movement, in list order

    static const DocumentKind& stockIn();
    static const DocumentKind& stockOut();
};

// The lines of the document being built, [临时货单] (ADODS_tmphd), shared by
// the stock-in and the stock-out window; and the product picker's own list,
// [临时新增货单] (ADODS_tmpxzhd). Both number their lines in 行号.
LineSet DocumentLines();
LineSet PickedLines();

// --- quantities and amounts ------------------------------------------------------

// Quantities are held to millionths: every quantity entered and every stock
// after a change is rounded so, which makes 0.1 + 0.2 − 0.3 exactly 0 instead
// of a hair beside it. Ties to even; −0 becomes 0.
constexpr double kQuantityScale = 1e6;
double RoundQuantity(double q);

// The amount of a line, Round(quantity × (price × 100)) / 100, ties to even.
double LineAmount(double quantity, double price);

// The largest quantity, price or amount a line takes: money fields hold no
// more, and sums of such amounts stay exact to the fen.
constexpr double kMaxLineNumber = 999999999.0;
// The refusal of a line whose amount is larger; empty when it is not.
QString AmountRefusal(double amount);

// A quantity or price as typed, read as a number. The refusals say what is
// wrong with the text in the operator's words.
struct NumberInput {
    std::optional<double> value; // set when the text is good
    QString refusal;             // the message otherwise
};
// The field is named in the message ("数量", "单价"). Refused: an empty text,
// anything that is not a plain decimal number (letters, two points, an
// exponent such as "1e309"), a negative number and one above kMaxLineNumber.
// A good quantity is rounded to millionths.
NumberInput ReadQuantity(const QString& text);
NumberInput ReadPrice(const QString& text);
// The quantity of a document line: as ReadQuantity, and a line of nothing is
// refused too, since it moves no stock.
NumberInput ReadLineQuantity(const QString& text);
inline const QString kZeroQuantityText = QStringLiteral("数量不能为0，请输入产品的数量！");

// --- the stock of one product ----------------------------------------------------

struct StockState {
    double quantity = 0; // [库存数量]
    double value = 0;    // [库存总价]
    double cost = 0;     // [成本价]
};

// One line applied to the stock: quantity ± q (to millionths), value ± a (to
// the fen), and the average cost Round(1000 × value / quantity) / 1000 (to
// thousandths); while the quantity is 0 the cost stays as it was.
StockState ApplyLine(const StockState& before, Direction direction, double quantity, double amount);

// --- documents ---------------------------------------------------------------------

// One line of a document as collected in [临时货单].
struct DocumentLine {
    QString code, name, unit, spec;
    double price = 0;
    double quantity = 0;
    double amount = 0;
    QString remark;
};
// The lines of the line set, first to last.
QList<DocumentLine> LinesOf(const LineSet& lines);

struct DocumentHeader {
    QString movement;     // [出入类型]
    QString remark;       // trimmed by the save
    double total = 0;     // [应付金额] = [实付金额]
    QString operatorName; // [操作员]
    QDateTime when;       // [日期]; the register holds its day
};

struct SaveResult {
    bool saved = false;
    QString number;  // the document's number when saved
    QString refusal; // why nothing was written
};

// Saves the lines as one document, all in one db::Transaction: the number
// (DocumentNumber of the kind's prefix, registered at once), the header, one
// [单据明细] row per line with the stock before it, and the product's new
// stock, value and cost after each line (a product on two lines is applied
// twice). Refused, writing nothing: no lines; the day's numbers are used up;
// a stock-out that leaves a product below zero while negative stock is not
// allowed. A database error half way rolls everything back and climbs on.
SaveResult SaveDocument(const DocumentKind& kind, const DocumentHeader& header, const QList<DocumentLine>& lines,
                        bool allowNegativeStock);

// [系统参数].[允许负库存], read afresh.
bool NegativeStockAllowed();

// The messages of the save.
inline const QString kNoLines = QStringLiteral("单据中没有业务发生不能保存！");
QString ShortStockText(const QString& code, const QString& name, double stock, double wanted);

} // namespace stock
