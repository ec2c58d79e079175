/*
 * Sets up the shared stock document window for stock-in by giving the base class its captions, its
 * exit question and the modes its picker and line editor run in.
 */
#include "stock/cprk.h"

#include "shared/opening.h"
#include "stock/cprkxx.h"
#include "stock/xzhd.h"

TcprkForm* cprkForm = nullptr;

TcprkForm::TcprkForm(QWidget* parent)
    : StockDocumentForm(stock::DocumentKind::stockIn(),
                        {QStringLiteral("库存增加"), QStringLiteral("cprkForm"), QStringLiteral("入库类型："),
                         QStringLiteral("实收金额："),
                         QStringLiteral("列表中有入库明细，退出将删除明细，确定吗？"), TxzhdForm::StockIn,
                         TcprkxxForm::ChangeStockIn},
                        parent) {}

void TcprkForm::openFromMain() { showPrepared(cprkForm); }
