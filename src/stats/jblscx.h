#pragma once
#include "stats/listwindow.h"

class QComboBox;
class QPushButton;

// "交班历史查询": the handed-over shifts that started within a period, of
// all operators or one.
class TjblscxForm : public StatsListWindow {
    Q_OBJECT
public:
    explicit TjblscxForm(QWidget* parent = nullptr);
    // The main window's "交班历史查询" (its right checked there).
    static void openFromMain();
    void prepare();

    QComboBox* ComboBox1; // 操作员：
    QPushButton* BitBtn1;

public slots:
    void runQuery(const periodquery::Period& p);
    // The chosen operator on the rows already fetched.
    void operatorChanged();
};

extern TjblscxForm* jblscxForm;
