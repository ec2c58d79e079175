#pragma once
#include "stock/documentquery.h"

// "出库查询": the stock-out documents of a period and their lines.
class TckcxForm : public DocumentQueryWindow {
    Q_OBJECT
public:
    explicit TckcxForm(QWidget* parent = nullptr);
    // The main window's "出库统计" (its right checked there): prepared and shown.
    static void prepareAndShow();
};

extern TckcxForm* ckcxForm;
