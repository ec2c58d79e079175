#pragma once
#include <QDialog>
#include <QString>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}

// "挂单": the current member's pending bills with their lines; one is resumed
// into the checkout ("解挂") or deleted ("删除单据"). Either is done only
// while the bill is still pending, as the database holds it at that moment.
class TgdForm : public QDialog {
    Q_OBJECT
public:
    explicit TgdForm(QWidget* parent = nullptr);

    QString dqhykh; // the card whose pending bills are listed

    QLabel* Label1;
    QLineEdit* Edit1;     // 账单号 or remark searched
    QPushButton* BitBtn1; // 查询
    QPushButton* BitBtn2; // 解挂
    QPushButton* BitBtn3; // 删除单据
    QPushButton* BitBtn4; // 关闭
    DataGrid* DBGrid1;    // ADOQ_gd, the pending bills
    DataGrid* DBGrid2;    // ADOQ_gdmx, the lines of the current one

    // The member panel's "解挂" (after its right): the panel's card, or a box
    // when the member has no pending bill.
    static void openFromMain();
    // Lists the card's pending bills; false when there is none.
    bool prepare(const QString& card);
    // The bill list read again for dqhykh (a search filter in force stays)
    // and the line grid for the now current bill.
    void reopenLists();

    void BitBtn1Click(); // 查询
    void BitBtn2Click(); // 解挂
    void BitBtn3Click(); // 删除单据
    void billClick();    // a cell of the bill grid

protected:
    void done(int r) override;

private:
    db::DataSet& bills() const;
    db::DataSet& lines() const;
    bool hasBill() const;
    void openLines();
    void layoutBills();
};

extern TgdForm* gdForm;
