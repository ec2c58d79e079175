#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// "更换卡类型": gives the member list's current member another card type;
// nothing else of his card changes.
class TghklxForm : public QDialog {
    Q_OBJECT
public:
    explicit TghklxForm(QWidget* parent = nullptr);

    // From the member list's "更换卡类型": nothing when the list is closed or
    // empty; otherwise the dialog for the current member.
    static void openForCurrentMember();

    QLabel* Label1;
    QLabel* Label3;       // the present card type
    QLabel* Label2;
    QComboBox* ComboBox1; // the new card type
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消

public slots:
    void BitBtn1Click();
};

extern TghklxForm* ghklxForm;
