#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "更换卡号": gives the member list's current member a new card number and
// carries every row of his old number in the other member tables over to it.
class TghkhForm : public QDialog {
    Q_OBJECT
public:
    explicit TghkhForm(QWidget* parent = nullptr);

    // From the member list's "更换卡号": nothing when the list is closed or
    // empty; otherwise the dialog for the current member.
    static void openForCurrentMember();

    QLabel* Label1;
    QLabel* Label3;       // the present card number
    QLabel* Label2;
    QLabel* Label4;       // the member's name
    QLabel* Label5;
    QLineEdit* Edit1;     // the new number
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消

public slots:
    void BitBtn1Click();
};

extern TghkhForm* ghkhForm;
