#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "意向会员转正": makes the prospect dqhykh a member with a card type, a
// consultant and a card password, under his number or a new one; his rows in
// other tables follow a new number, and his deposit stays on the card as
// stored value.
class TyxhyzzForm : public QDialog {
    Q_OBJECT
public:
    explicit TyxhyzzForm(QWidget* parent = nullptr);

    // The prospect's present number, set by the opener.
    QString dqhykh;

    // From the prospect list's "转正": nothing when the list is closed or
    // empty; otherwise the dialog for its current prospect.
    static void openForCurrentProspect();

    QLabel* Label1;
    QLineEdit* Edit1;     // 会员卡号
    QLabel* Label2;
    QComboBox* ComboBox1; // 会员类型
    QLabel* Label3;
    QLabel* Label7;       // the deposit that becomes stored value
    QLabel* Label4;
    QComboBox* ComboBox2; // 跟踪顾问
    QLabel* Label8;       // the dotted separator
    QLabel* Label5;
    QLineEdit* Edit2;     // 会员密码
    QLabel* Label6;
    QLineEdit* Edit3;     // 确认密码
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消

signals:
    // The prospect oldNumber is now the member of card.
    void converted(const QString& oldNumber, const QString& card);

public slots:
    void BitBtn1Click();
};

extern TyxhyzzForm* yxhyzzForm;
