#pragma once
#include <QDateTime>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "shared/session.h"

class DataGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace db {
class DataSet;
}

// The member panel of the main window: looking a member up, the walk-in
// customer, clearing, the search popup, and the history tabs with their
// filters, the points-exchange deletion, the remark and the prints. It is the
// program's MemberPanelHost: the windows of every floor reach the current
// member through it (shared/session.h).
//
// The current member is exactly what the panel's labels hold: Label11 card
// number (empty = none, "00000" = the walk-in customer), Label12 name,
// Label13 card type, Label14 birthday, Label15 total paid, Label16 stored
// value, Label17 phone, Label18 points, Label19 consultant, Label20 total
// consumed, Label22 debt, Memo1 remark.
//
// The buttons that open windows (BitBtn3 添加会员, BitBtn6 添加消费, ...) and
// a double click on the photo run the main window's commands; the main
// window wires them.
class MemberPanel : public QWidget, public MemberPanelHost {
    Q_OBJECT
public:
    explicit MemberPanel(QWidget* parent = nullptr);
    ~MemberPanel() override;

    // Loads the member of the card into the panel with his history; false
    // (and the panel unchanged) when no member has that card.
    bool loadMember(const QString& card) override;
    // "散客": the walk-in customer with fixed texts.
    void showWalkIn();
    // "清除会员": no current member.
    void clearMember() override;
    // After a window changed the current member's money, points, packages or
    // debt: re-reads the member of Label11 and rewrites the named labels and
    // grids. Nothing happens without a current member.
    void RefreshMemberPanel(PanelParts parts) override;
    QString memberText(Field field) const override;
    void announce(const QString& text) override;
    QString memberPhotoPath() const override { return hyzplj; }
    QWidget* panelWindow() override { return window(); }
    // The member-only buttons (修改会员, the photo) shown or hidden.
    void setMemberButtonsVisible(bool on);

    // Path of the current member's first photo, or empty.
    QString hyzplj;

    // --- controls ------------------------------------------------------------------
    QLineEdit* Edit1;        // card number
    QPushButton* BitBtn1;    // 查询
    QPushButton* BitBtn2;    // 散客
    QPushButton* BitBtn3;    // 添加会员
    QPushButton* BitBtn4;    // 修改会员
    QPushButton* BitBtn5;    // 清除会员
    QLabel *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18, *Label19;
    QLabel* Image1;          // the photo frame
    QTabWidget* PageControl1;
    // 会员消费
    QPushButton* BitBtn6;    // 添加消费
    QPushButton* BitBtn7;    // 解挂
    QPushButton* BitBtn8;    // 还款
    QLabel *Label20, *Label22;
    DataGrid *DBGrid1, *DBGrid2;
    QMenu* PopupMenu1;
    QAction* N47;            // 本单还款
    QAction* N48;            // 补打小票
    // 会员交费
    QComboBox* ComboBox1;    // 交费类型
    QPushButton* BitBtn9;    // 会员交费
    QPushButton* BitBtn10;   // 套餐续费
    QPushButton* BitBtn11;   // 打印
    DataGrid* DBGrid3;
    // 我的套餐
    QPushButton* BitBtn12;   // 打印
    DataGrid* DBGrid6;
    // 积分管理
    QCheckBox* CheckBox1;    // 只显示兑换积分记录
    QPushButton* BitBtn13;   // 增加兑换积分
    QPushButton* BitBtn14;   // 删除兑换积分
    DataGrid* DBGrid4;
    // 余额变动
    QPushButton* BitBtn15;   // 打印
    DataGrid* DBGrid5;
    // 备注提醒
    QPushButton* BitBtn16;   // 保存
    QPushButton* BitBtn17;   // 打印
    QPlainTextEdit* Memo1;
    // The search popup.
    QFrame* Panel1;
    DataGrid* DBGrid7;
    QLineEdit* Edit2;
    QPushButton* BitBtn18;   // 选中
    QPushButton* BitBtn19;   // 取消


    // --- handlers (public so that the program and tests can run them) -------------
    void Edit1Return();            // Enter in the card edit
    void searchClick();            // 查询
    void searchTextChanged();      // typing in the search edit
    void pickClick();              // 选中, double click in the search grid
    void cancelSearchClick();      // 取消
    void billRowClick();           // click on a bill row
    void feeTypeChanged();         // 交费类型
    void exchangesOnlyClick();     // 只显示兑换积分记录
    void deleteExchangeClick();    // 删除兑换积分
    void saveRemarkClick();        // 保存
    void printPaymentsClick();
    void printPackagesClick();
    void printBalanceClick();
    void printRemarkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A history grid with its dataset, the parameter it opens by and its layout.
    struct HistoryGrid {
        DataGrid* grid;
        db::DataSet* ds;
        QString param;
        QList<int> widths;
        bool hideFirst;
    };

    QWidget* buildPanelHead();
    QWidget* buildHistoryTabs();
    void buildSearchPopup();

    void fillMemberLabels(db::DataSet& member);
    double debtSum(const QString& card);
    void showDebt(const QString& card);
    void showRemark(const QString& text);
    void showPhoto(const QString& card);
    void showDefaultPhoto();
    void showPicture(const QPixmap& picture);
    QPixmap photoFile(const QString& path);
    void openHistory(const QString& card);
    void openGrid(const HistoryGrid& g, const QString& key);
    void openBillLines();
    const HistoryGrid& historyGrid(DataGrid* grid) const;
    void closeSearch();
    void announceLoaded();

    std::vector<HistoryGrid> m_grids;
    // The debt sum, owned by the data module (it dies with its connection).
    QPointer<db::DataSet> m_debt;
    // The photo file shown last, decoded.
    struct PhotoFile {
        QString path;
        QDateTime changed;
        qint64 size = -1;
        QPixmap picture;
    } m_photo;
};
