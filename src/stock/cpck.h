#pragma once
#include "stock/stockdocumentform.h"

// "库存减少": the stock-out document.
class TcpckForm : public StockDocumentForm {
    Q_OBJECT
public:
    explicit TcpckForm(QWidget* parent = nullptr);
    // The main window's 产品出库 (its right checked there): prepared and shown.
    static void openFromMain();
};

extern TcpckForm* cpckForm;
