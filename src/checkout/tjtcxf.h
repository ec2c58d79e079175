#pragma once
#include "checkout/lineeditor.h"

// The package-session line editor "修改套餐消费": how many sessions of one
// package item this visit draws, the bed and the staff. It only changes lines
// that the checkout listed; sessions carry no money.
class TtjtcxfForm : public StaffLineEditor {
    Q_OBJECT
public:
    explicit TtjtcxfForm(QWidget* parent = nullptr);

    // --- public fields (set by the checkout) -------------------------------------
    int kncs = 0;       // sessions left on the card for the item
    int ycs = 0;        // the sessions the line drew before editing
    qint64 mxbh = 0;    // the line key
    double yhdj = 0;    // the session's unit price, the base of the commission

    // --- controls ------------------------------------------------------------------
    QLabel* Label4;  // 卡内次数：
    QLabel* Label8;
    QLabel* Label10; // 剩余次数：
    QLabel* Label9;
    QLabel* Label11; // 本次消费次数：
    QLineEdit* Edit1;
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消

public slots:
    void confirmClicked();
    // What leaving the count does: empty becomes "0"; the sessions left follow.
    void countLeft();

signals:
    // 确定 wrote the line: the sessions drawn grew by delta.
    void sessionsChanged(int delta);

protected:
    QString ruleKind() const override;
    QString ruleCode() const override;
    double commissionBase() const override;

private:
    void showLeft();
    DefaultOnExit* m_countExit = nullptr;
};

extern TtjtcxfForm* tjtcxfForm;
