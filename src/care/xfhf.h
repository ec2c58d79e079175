#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "消费回访": records the follow-up of one consumption (the row hfbh of the
// follow-up list) with its employee and content.
class TxfhfForm : public QDialog {
    Q_OBJECT
public:
    explicit TxfhfForm(QWidget* parent = nullptr);

    // [会员回访].[编号] of the follow-up being recorded.
    qint64 hfbh = 0;

    // Before showing: the follow-up id, the staff on its first name, no content.
    void prepare(qint64 followUpId);

    QLabel* Label1;
    QComboBox* ComboBox1;   // 回访员工
    QLabel* Label2;
    QPlainTextEdit* Memo1;  // 回访内容
    QPushButton* BitBtn1;   // 确定
    QPushButton* BitBtn2;   // 取消

    void BitBtn1Click();

signals:
    // The follow-up was written (or had been already): the list shows it.
    void recorded();
};

extern TxfhfForm* xfhfForm;
