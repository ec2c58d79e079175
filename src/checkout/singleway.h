#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

// What the settlement dialogs that only confirm have in common: "本次消费"
// with the amount in Label4, the sentences below it, and 确定 / 取消.
class TSingleWayForm : public QDialog {
    Q_OBJECT
public:
    bool qdbz = false; // confirmed

    QLabel* Label4;       // the amount, "<n> 元"
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消

    // Label4 := the amount in shortest decimal text + " 元".
    void prepare(double amount);

    virtual void BitBtn1Click();

protected:
    TSingleWayForm(const QString& objectName, const QString& caption, QWidget* parent);
    // The lines under the amount, then the hint; lays the dialog out.
    void finishLayout(const QList<QWidget*>& lines, const QString& hint);
    QVBoxLayout* m_body;
};

// "<n> 元": the shortest decimal text of the amount, a space, 元.
QString amountWithYuan(double amount);
