#pragma once
#include "stock/stockdocumentform.h"

// "库存增加": the stock-in document.
class TcprkForm : public StockDocumentForm {
    Q_OBJECT
public:
    explicit TcprkForm(QWidget* parent = nullptr);
    // The main window's 产品入库 (its right checked there): prepared and shown.
    static void openFromMain();
};

extern TcprkForm* cprkForm;
