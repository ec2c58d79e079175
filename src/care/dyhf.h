#pragma once
#include <QDialog>
#include <QString>

class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "自定义回访": a free follow-up note about a member, chosen by an exact
// card number or from the active members that match a search.
class TdyhfForm : public QDialog {
    Q_OBJECT
public:
    explicit TdyhfForm(QWidget* parent = nullptr);

    // The chosen member's card; empty until one is chosen.
    QString hfkh;

    QLabel* Label1;
    QLineEdit* Edit1;        // 会员卡号 (Enter searches)
    QLabel* Label2;
    QLabel* Label5;          // 会员姓名
    QLabel* Label3;
    QLabel* Label6;          // 电话
    QLabel* Label4;
    QComboBox* ComboBox1;    // 回访员工
    QLabel* Label7;
    QPlainTextEdit* Memo1;   // 回访内容
    DataGrid* DBGrid1;       // active members, hidden until a search shows it
    QPushButton* BitBtn1;    // 确定
    QPushButton* BitBtn2;    // 取消

    // What "添加回访" does before showing: the staff on its first name,
    // every field empty, no member, the grid hidden.
    void prepare();
    void Edit1Enter();
    void DBGrid1DblClick();
    void BitBtn1Click();
    // Every way of closing lets go of the member list.
    void done(int r) override;

signals:
    // A note was added: the notes list shows it.
    void noteAdded();
};

extern TdyhfForm* dyhfForm;
