#pragma once
#include "shared/catalogue.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace db {
class DataSet;
}

// The member edit window's card fields that a card type created from there
// fills when it is saved.
struct MemberCardFields {
    QComboBox* cardTypes = nullptr;      // the card-type list: the new name is added last and selected
    QDoubleSpinBox* storedValue = nullptr; // 卡内金额
    QDoubleSpinBox* payment = nullptr;   // 交费金额, takes the type's 售价
    QLabel* serviceDiscount = nullptr;
    QLabel* productDiscount = nullptr;
    QLabel* remark = nullptr;
};

// "会员卡信息": one card type, its stored value, price and the two discounts
// the checkout applies to its holders.
class ThykxxForm : public catalogue::EditDialog {
    Q_OBJECT
public:
    explicit ThykxxForm(QWidget* parent = nullptr);

    // 1 = opened from the card-type window, 2 = from the member edit window.
    int dkfs = 0;

    QLabel* Label1;
    QLineEdit* Edit1;              // 会员卡名称
    QLabel* Label2;
    QDoubleSpinBox* CurrencyEdit1; // 卡内金额
    QLabel* Label3;
    QDoubleSpinBox* CurrencyEdit2; // 售价
    QLabel* Label4;
    QLineEdit* Edit2;              // 服务折扣
    QLabel* Label5;                // "(0.8为八折)"
    QLabel* Label6;
    QLineEdit* Edit3;              // 产品折扣
    QLabel* Label7;                // "(0.8为八折)"
    QLabel* Label8;
    QLineEdit* Edit4;              // 备注

    // The dialog emptied for a new type ("增加"), with the caller's dkfs.
    void prepareAdd(int openedFrom);
    // The dialog filled from the current row of a card-type list ("修改").
    void prepareModify(const db::DataSet& row);
    // The member edit window's "添加会员卡": a new type that is handed back
    // to those fields when it is saved.
    void addForMemberEdit(const MemberCardFields& fields);

public slots:
    void save() override;

private:
    void handBackToMemberEdit(const QString& name, double storedValue, double price);

    MemberCardFields m_member;
};

extern ThykxxForm* hykxxForm;
