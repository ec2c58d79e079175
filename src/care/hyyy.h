#pragma once
#include <QDialog>
#include <QString>
#include <memory>

#include "care/boards.h"

class DataGrid;
class MaskTimeEdit;
class QAction;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class SlotBoard;

namespace db {
class DataSet;
}

// "会员预约": the desk for appointments. The operator looks a member up,
// sees his appointments and packages, adds, changes and deletes appointments
// (ThyyysForm), and watches the technician and bed boards of a day and a
// time window: each tab shows the board at a glance (a cell per half hour)
// over the board table's grid, whose pop-up menu marks the row's appointment
// occupied or frees it.
class ThyyyForm : public QDialog {
    Q_OBJECT
public:
    enum Board { Technicians = 0, Beds = 1 };

    explicit ThyyyForm(QWidget* parent = nullptr);
    ~ThyyyForm() override;

    // The main window's "会员预约" (its command checks the right first).
    static void openFromMain();
    // No member, empty lists, both boards over the whole of today, no state filter.
    void prepare();
    // The member's appointments again (ADOQ_hyyyxx for Label11, or for
    // NoMatchKey when no member is shown), laid out.
    void reopenMemberList();
    // Both boards again, each over the period its tab shows.
    void refreshBoards();
    // An appointment was added, changed or deleted: the member's list and both boards again.
    void appointmentsChanged();
    void rebuildBoard(Board board);

    // The appointments of the board's rows in the period last built.
    const care::BoardBookings& bookings(Board board) const;
    SlotBoard* slotBoard(Board board) const;

    // --- controls -------------------------------------------------------------------
    QLabel* Label1;             // 请输入会员卡号：
    QLineEdit* Edit1;           // the search text
    QPushButton* BitBtn1;       // 查询
    QPushButton* BitBtn2;       // 退出
    QPushButton* BitBtn3;       // 预约提醒
    QGroupBox* GroupBox1;       // 会员基本信息
    QLabel* Label2;             // 会员卡号：
    QLabel* Label3;             // 会员姓名：
    QLabel* Label4;             // 会员类型：
    QLabel* Label5;             // 联系电话：
    QLabel* Label6;             // 备注信息：
    QLabel* Label11;            // card number; empty: no member chosen
    QLabel* Label12;            // name
    QLabel* Label13;            // card type
    QLabel* Label14;            // phone
    QLabel* Label15;            // remark
    QGroupBox* GroupBox2;       // 会员预约信息
    DataGrid* DBGrid1;          // ADOQ_hyyyxx
    QToolButton* SpeedButton1;  // 添加预约
    QToolButton* SpeedButton2;  // 修改预约
    QToolButton* SpeedButton3;  // 删除预约
    QGroupBox* GroupBox3;       // 会员使用的服务项目
    DataGrid* DBGrid2;          // ADOQ_hytcxx
    QTabWidget* PageControl1;
    QWidget* TabSheet1;         // 预约技师
    QLabel* Label7;             // 预约时间：
    QDateEdit* DateEdit1;
    MaskTimeEdit* MaskEdit1;
    QLabel* Label8;             // 至
    MaskTimeEdit* MaskEdit2;
    QPushButton* BitBtn4;       // 查询
    QRadioButton* RadioButton1; // 所有状态
    QRadioButton* RadioButton2; // 空闲状态
    QRadioButton* RadioButton3; // 预约状态
    QRadioButton* RadioButton4; // 占用状态
    SlotBoard* SlotBoard1;
    DataGrid* DBGrid3;          // ADODS_tmpyyjs
    QWidget* TabSheet2;         // 预约床位
    QLabel* Label9;             // 预约时间：
    QDateEdit* DateEdit2;
    MaskTimeEdit* MaskEdit3;
    QLabel* Label10;            // 至
    MaskTimeEdit* MaskEdit4;
    QPushButton* BitBtn5;       // 查询
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QRadioButton* RadioButton7;
    QRadioButton* RadioButton8;
    SlotBoard* SlotBoard2;
    DataGrid* DBGrid4;          // ADODS_tmpyycw
    // The grids' pop-up menus, on the row's appointment.
    QMenu* PopupMenu1;
    QAction* N1;                // 占用
    QAction* N2;                // 空闲
    QMenu* PopupMenu2;
    QAction* N3;                // 占用
    QAction* N4;                // 空闲
    // The boards' pop-up menus, on the appointment under the pointer.
    QMenu* PopupMenu3;
    QAction* N5;                // 占用
    QAction* N6;                // 空闲
    QMenu* PopupMenu4;
    QAction* N7;                // 占用
    QAction* N8;                // 空闲
    // The member picker, over ADODS_xfhy.
    QWidget* Panel11;
    DataGrid* DBGrid5;
    QToolButton* SpeedButton4;  // 选中
    QToolButton* SpeedButton5;  // 取消

public slots:
    void BitBtn1Click();        // 查询 (member search)
    void SpeedButton4Click();   // 选中
    void SpeedButton5Click();   // 取消
    void SpeedButton1Click();   // 添加预约
    void SpeedButton2Click();   // 修改预约
    void SpeedButton3Click();   // 删除预约
    void BitBtn3Click();        // 预约提醒
    void BitBtn4Click();        // 查询 of 预约技师
    void BitBtn5Click();        // 查询 of 预约床位
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    // 占用 of an appointment on a board: only a booked one.
    void occupyBooking(ThyyyForm::Board board, qint64 id);
    // 空闲 of an appointment on a board: asked first, then deleted and the
    // board built again.
    void releaseBooking(ThyyyForm::Board board, qint64 id);

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct BoardTab;
    BoardTab& tab(Board board) const;
    QWidget* buildBoardTab(Board board);
    void queryBoard(Board board);
    void occupyRow(Board board);
    void releaseRow(Board board);
    void setStateFilter(Board board, const QString& state);
    void syncSlotBoard(Board board);
    void syncCurrentLine(Board board);
    void layoutBoardGrid(Board board);
    void layoutMemberList();
    void layoutPackages();
    void openMemberLists(const QString& card);
    void closeMemberPicker();
    void placeMemberPicker();
    // The appointment editor, prepared by the caller.
    void showEditor();

    std::unique_ptr<BoardTab[]> m_tabs;
    QSplitter* m_upper = nullptr;
};

extern ThyyyForm* hyyyForm;
