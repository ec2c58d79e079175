/*
 * Sets up the shared stock document form for stock-out: the document kind, its texts and the modes
 * for TxzhdForm and TcprkxxForm go to the base class, and openFromMain shows it.
 */
#include "stock/cpck.h"

#include "shared/opening.h"
#include "stock/cprkxx.h"
#include "stock/xzhd.h"

TcpckForm* cpckForm = nullptr;

TcpckForm::TcpckForm(QWidget* parent)
    : StockDocumentForm(stock::DocumentKind::stockOut(),
                        {QStringLiteral("库存减少"), QStringLiteral("cpckForm"), QStringLiteral("出库类型："),
                         QStringLiteral("实付金额："),
                         QStringLiteral("列表中有出库明细，退出将删除明细，确定吗？"), TxzhdForm::StockOut,
                         TcprkxxForm::ChangeStockOut},
                        parent) {}

void TcpckForm::openFromMain() { showPrepared(cpckForm); }
