#pragma once
#include "stats/listwindow.h"

class QLineEdit;
class QPushButton;

// "会员积分兑换统计": the points redemptions of a period, narrowed to a
// card number or a member's name.
class TjfdhtjForm : public StatsListWindow {
    Q_OBJECT
public:
    explicit TjfdhtjForm(QWidget* parent = nullptr);
    // The main window's "积分兑换统计" (its right checked there).
    static void openFromMain();
    void prepare();

    QLineEdit* Edit1; // 会员卡号或姓名：
    QPushButton* BitBtn1;

public slots:
    void runQuery(const periodquery::Period& p);
};

extern TjfdhtjForm* jfdhtjForm;
