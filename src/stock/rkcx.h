#pragma once
#include "stock/documentquery.h"

// "入库查询": the stock-in documents of a period and their lines.
class TrkcxForm : public DocumentQueryWindow {
    Q_OBJECT
public:
    explicit TrkcxForm(QWidget* parent = nullptr);
    // The main window's "入库统计" (its right checked there): prepared and shown.
    static void prepareAndShow();
};

extern TrkcxForm* rkcxForm;
