#pragma once
#include <QDialog>
#include <QString>

class DataGrid;
class DefaultOnExit;
class LineSet;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace db {
class DataSet;
}

// What the three line editors of the checkout share: the staff of the line in
// [临时员工提成1] with the buttons 添加, 修改, 删除 that open the staff
// commission picker, and the bed list of service and package lines.
class StaffLineEditor : public QDialog {
    Q_OBJECT
public:
    // The staff list of the line: emptied, then refilled with the line's rows
    // of [临时员工提成2] (kind and line key) unless key is negative (a new line).
    void loadStaff(const QString& kind, qint64 key);
    // The bed list from [床位信息] with the bed selected (none when it is not listed).
    void fillBeds(const QString& bed);

    DataGrid* DBGrid1 = nullptr;          // the staff list
    QToolButton* SpeedButton1 = nullptr;  // 添加
    QToolButton* SpeedButton2 = nullptr;  // 修改
    QToolButton* SpeedButton3 = nullptr;  // 删除
    QComboBox* ComboBox1 = nullptr;       // the bed; none on product lines
    QLabel* Label13 = nullptr;            // the service time; none on product lines
    // The item group.
    QLabel* Label1 = nullptr;  // 项目编号： / 产品编号：
    QLabel* Label5 = nullptr;  // the code
    QLabel* Label2 = nullptr;  // 项目名称： / 产品名称：
    QLabel* Label6 = nullptr;  // the name
    QLabel* Label3 = nullptr;  // 促销方案： / 优惠单价：
    QLabel* Label7 = nullptr;  // the promotion text / the unit price

public slots:
    void addStaffClicked();
    void modifyStaffClicked();
    void deleteStaffClicked();

protected:
    // A fixed dialog with its object name and caption.
    StaffLineEditor(const QString& objectName, const QString& caption, QWidget* parent);

    // The item group (Label1 to Label7): the code (red) and the name in a row,
    // a third value under them; a third value without a width wraps across the row.
    QGroupBox* makeItemGroup(const QString& title, const QString& codeCaption, const QString& nameCaption,
                             const QString& thirdCaption, int thirdWidth);
    // The window: the item, figures and staff groups over 确定 and 取消, sized and centred.
    void layOut(QGroupBox* item, QGroupBox* figures, QGroupBox* staff, QPushButton*& ok, QPushButton*& cancel);

    // The commission rules looked up for the line's staff: kind and item code.
    virtual QString ruleKind() const = 0;
    virtual QString ruleCode() const = 0;
    // The base of the commission: the unit price of one count.
    virtual double commissionBase() const = 0;

    // The staff group: the grid and its three buttons, with the bed list
    // (captioned bedCaption) and the service time above them when there is a caption.
    QGroupBox* makeStaffGroup(const QString& title, const QString& bedCaption);
    // Replaces the line's rows of [临时员工提成2] by the staff list and returns
    // the staff text: each employee number followed by one space. Runs inside
    // the caller's transaction.
    QString storeStaff(const QString& kind, qint64 key);
    void closeStaff();
    void done(int r) override;
};

// The service and product line editors: discount, unit price after discount,
// count and staff of one line of the checkout, written back on 确定.
class PricedLineEditor : public StaffLineEditor {
    Q_OBJECT
public:
    // --- public fields (set by the checkout before it shows the editor) ------
    bool tjbz = false;  // true: the line was just appended; false: an existing line
    qint64 mxbh = 0;    // the line key
    bool qdbz = false;  // set by 确定
    double yhjje = 0;   // the line's 合计 before editing
    double bpdj = 0;    // the item's floor price

    // --- controls ------------------------------------------------------------------
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QLabel* Label4;  // 原价：
    QDoubleSpinBox* CurrencyEdit1;
    QLabel* Label8;  // 折扣：
    QLineEdit* Edit1;
    QLabel* Label9;  // 优惠价：
    QDoubleSpinBox* CurrencyEdit2;
    QLabel* Label10; // 次数： / 数量：
    QLineEdit* Edit2;
    QLabel* Label11; // 总金额：
    QDoubleSpinBox* CurrencyEdit3;
    QGroupBox* GroupBox3;
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消

    // The list price, factor, count, unit price and total as the checkout
    // places them: the factor in shortest decimal text, then the prices, and
    // the rules of a changed price run once.
    void setPrices(double listPrice, double factor, const QString& count, double unitPrice, double total);

    // One line as the checkout hands it over.
    struct Line {
        QString code, name, promotion;
        double listPrice = 0, factor = 1;
        QString count;
        double unitPrice = 0, total = 0;
        qint64 key = 0;
        bool appended = false;  // just appended: no staff yet, and no line unless confirmed
        double totalBefore = 0; // the line's 合计 before editing
        double floorPrice = 0;
    };
    // The item, prices, staff and fields of the line.
    void setLine(const Line& line);

public slots:
    void confirmClicked();
    // What leaving 折扣 does: empty or above 1 becomes "1"; 优惠价 follows.
    void discountLeft();
    // Any change of 优惠价: 折扣 and 总金额 follow.
    void priceChanged();
    // What leaving the count does: empty becomes "1"; 总金额 follows.
    void countLeft();

signals:
    // 确定 wrote the line: its total grew by delta (the checkout's subtotal follows).
    void totalChanged(double delta);

protected:
    struct Shape {
        QString caption;
        QString objectName;
        QString itemGroup, codeCaption, nameCaption;
        QString countCaption;
        QString staffGroup;
        bool service;
    };
    PricedLineEditor(const Shape& shape, QWidget* parent);

    // The bill's lines the editor works on, its line the current one.
    virtual LineSet lines() const = 0;
    virtual QString countColumn() const = 0;
    virtual QString unitPointsColumn() const = 0;
    // The product editor's stock check; true when the line may be written.
    virtual bool stockAllows(qint64 count) { return true; }
    QString ruleKind() const override;
    QString ruleCode() const override;
    double commissionBase() const override;
    void done(int r) override;

private:
    qint64 countValue() const;
    void showFactor(const QString& text);
    void discountChanged();
    void countChanged();
    bool m_service;
    // The factor as the editor last showed it: leaving 折扣 reprices the line
    // only when the operator changed it, so a promotion's own price stands.
    QString m_shownFactor;
    DefaultOnExit* m_discountExit = nullptr;
    DefaultOnExit* m_countExit = nullptr;
};
