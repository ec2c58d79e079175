#pragma once
#include <QDialog>

class DataGrid;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class DataSet;
}

// "意向会员": the prospective members registered in a period (by
// [办理时间]), narrowed by name, over the data module's ADOQ_yxhy. From here
// prospects are added, modified, deleted and converted into members.
class TyxhyForm : public QDialog {
    Q_OBJECT
public:
    explicit TyxhyForm(QWidget* parent = nullptr);

    // The main menu's "意向会员" (its command checks the right): the preparation, the window.
    static void openFromMain();
    // The prospects of the last 30 days and today, the name edit emptied.
    void prepare();
    // Runs the list again for the period of the date edits; a name filter
    // stays as it was. The prospect dialog and the conversion call it.
    void reopenList();

    QToolButton* SpeedButton1; // 添加
    QToolButton* SpeedButton2; // 修改
    QToolButton* SpeedButton3; // 删除
    QToolButton* SpeedButton4; // 转正
    QToolButton* SpeedButton5; // 退出
    QLabel* Label1;
    QDateEdit* DateEdit1;
    QLabel* Label2;
    QDateEdit* DateEdit2;
    QLabel* Label3;
    QLineEdit* Edit1;          // 会员姓名
    QPushButton* BitBtn1;      // 查询
    DataGrid* DBGrid1;

public slots:
    void BitBtn1Click();       // 查询
    void addClick();
    void modifyClick();
    void deleteClick();
    void convertClick();       // 转正

protected:
    void done(int r) override;

private:
    // Shows what the add, modify and convert dialogs save.
    void followDialogs();
    void openForPeriod(const QString& from, const QString& to);
    void layoutList();
    bool hasRows() const;
    db::DataSet& list() const;
};

extern TyxhyForm* yxhyForm;
