#pragma once
#include <QDialog>
#include <QString>

class DataGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QToolButton;

namespace db {
class DataSet;
}

// "会员信息": the formal members (never the prospects, never the walk-in
// row "00000") over the data module's ADODS_hyxx, narrowed by card type,
// name and the disabled flag, with the packages of the clicked member below.
// From here members are added, modified, deleted, disabled, given a new card
// number or card type, and the list is printed. The current row of
// ADODS_hyxx is the selected member of every operation.
class ThyxxForm : public QDialog {
    Q_OBJECT
public:
    // The condition every filter of the window starts with.
    static inline const QString kBaseFilter = QStringLiteral("[会员类型]<>'意向会员' and [会员卡号]<>'00000'");
    static inline const QString kAllMembers = QStringLiteral("所有会员");

    explicit ThyxxForm(QWidget* parent = nullptr);

    // The main menu's "会员信息" (its command checks the right): the preparation, the window.
    static void openFromMain();
    // Opens the list on the enabled members of every type, shows the first
    // member's packages and resets the filter bar.
    void prepare();

    // Lays the list's columns out (after every open of ADODS_hyxx).
    void layoutList();
    // The member window saved a member opened from this list.
    void memberSaved();

    QToolButton* SpeedButton1;  // 添加会员
    QToolButton* SpeedButton2;  // 修改
    QToolButton* SpeedButton3;  // 删除
    QToolButton* SpeedButton4;  // 充值
    QToolButton* SpeedButton9;  // 套餐续费
    QToolButton* SpeedButton10; // 退套餐
    QToolButton* SpeedButton11; // 退款
    QToolButton* SpeedButton6;  // 其它操作
    QToolButton* SpeedButton5;  // 打印
    QToolButton* SpeedButton7;  // 退出
    QLabel* Label1;
    QComboBox* ComboBox1;       // 会员类型
    QLabel* Label3;
    QLineEdit* Edit1;           // 会员姓名
    QPushButton* BitBtn1;       // 查询
    QCheckBox* CheckBox1;       // 显示禁用会员
    QSplitter* Splitter1;
    DataGrid* DBGrid1;          // the members
    QLabel* Label2;             // title of the package panel
    DataGrid* DBGrid2;          // packages of the clicked member

    QMenu* PopupMenu1;          // the list's right-click menu
    QAction* N1;                // 添加会员
    QAction* N2;                // 修改会员
    QAction* N3;                // 删除会员
    QAction* N5;                // 会员充值
    QAction* N6;                // 套餐续费
    QAction* N8;                // 禁用会员
    QMenu* PopupMenu2;          // the menu of 其它操作
    QAction* N9;                // 更换卡号
    QAction* N10;               // 更换卡类型

public slots:
    // "查询": type, name and the disabled members.
    void BitBtn1Click();
    // A change of the type list or a click on "显示禁用会员": the name is left out.
    void refilter();
    // A click on the list: the packages of the current member.
    void showPackages();
    void addClick();
    void modifyClick();
    void deleteClick();
    // "禁用会员": flips [禁用] of the current member.
    void disableClick();
    void changeCardNumberClick();
    void changeCardTypeClick();
    void printClick();

protected:
    void done(int r) override;

private:
    void followMemberWindow();
    void buildToolBar(QWidget* host);
    QWidget* buildFilterBar();
    QWidget* buildPackagePanel();
    void buildMenus();
    void applyFilterBar(bool withName);
    bool hasRows() const;
    db::DataSet& list() const;
};

extern ThyxxForm* hyxxForm;
