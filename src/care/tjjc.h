#pragma once
#include <QDialog>
#include <QString>

class DataGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "添加寄存": a new deposit: the customer (a member from the list, the
// walk-in customer with his own name and phone, or any typed card, name and
// phone), the goods with their quantities and expiries, saved under one new
// "JC" number, with an optional deposit note.
class TtjjcForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjjcForm(QWidget* parent = nullptr);

    // What "寄存" of the deposit list does before showing: the next number,
    // an empty goods list, the customer fields empty and open.
    void prepare();

    QLabel* Label1;             // 单    号：
    QLabel* Label2;             // the number
    QLabel* Label3;
    QLineEdit* Edit1;           // 会员卡号
    QToolButton* SpeedButton1;  // the member look-up
    QLabel* Label4;
    QLineEdit* Edit2;           // 姓名
    QLabel* Label5;
    QLineEdit* Edit3;           // 电话
    QPushButton* BitBtn1;       // 新寄存
    QLabel* Label6;             // the hint
    QLabel* Label7;
    QLineEdit* Edit4;           // 商品搜索
    DataGrid* DBGrid1;          // products
    QToolButton* SpeedButton2;  // 添加到寄存商品清单
    QToolButton* SpeedButton3;  // 从寄存商品清单中删除
    DataGrid* DBGrid2;          // the goods of this deposit
    QLabel* Label8;
    QLineEdit* Edit5;           // 备注
    QCheckBox* CheckBox1;       // 打印寄存单
    QPushButton* BitBtn2;       // 保存
    QPushButton* BitBtn3;       // 取消
    QFrame* Panel1;             // the member pop-up
    DataGrid* DBGrid3;
    QPushButton* BitBtn4;       // 确定
    QPushButton* BitBtn5;       // 取消

    void SpeedButton1Click();
    void pickMember();
    void closeMemberPopup();
    void BitBtn1Click();
    void productSearch();
    void addGood();
    void removeGood();
    void BitBtn2Click();

    // Every way of closing: the product and member lists and the goods list
    // closed (the goods stay in their table until the next opening).
    void done(int r) override;

signals:
    // The deposit was saved: the deposit list shows it.
    void saved();

private:
    void setCustomerOpen(bool open);
};

extern TtjjcForm* tjjcForm;
