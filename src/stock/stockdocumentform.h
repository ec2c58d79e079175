#pragma once
#include <QDialog>
#include <QString>

#include "stock/stockdocuments.h"

class DataGrid;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The stock-in and the stock-out window are one design: the lines of a
// document collected in [临时货单] through the product picker and the line
// editor, a kind of movement, a remark and 保存. Each twin gives its texts.
class StockDocumentForm : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString caption;        // "库存增加"
        QString objectName;     // "cprkForm"
        QString movementLabel;  // "入库类型："
        QString totalLabel;     // "实收金额："
        QString cancelQuestion; // asked when 取消 would drop lines
        int pickerMode;         // the picker's dkfs
        int editorMode;         // the line editor's dkfs when a line is modified
    };

    StockDocumentForm(const stock::DocumentKind& kind, const Texts& texts, QWidget* parent = nullptr);

    const stock::DocumentKind& kind() const { return m_kind; }
    const Texts& texts() const { return m_texts; }

    // The opener's work after the rights check: the next number shown, the
    // first kind chosen, remark and total cleared, the lines emptied.
    void prepare();
    // The total shown, the sum of the lines.
    double total() const;
    void showTotal();

    QGroupBox* GroupBox1;
    QLabel* Label1;       // 单号：
    QLabel* Label2;       // the next number (red, bold)
    QLabel* Label3;       // 入库类型： / 出库类型：
    QComboBox* ComboBox1; // the kinds of movement
    QPushButton* BitBtn1; // 添加
    QPushButton* BitBtn2; // 修改
    QPushButton* BitBtn3; // 删除
    DataGrid* DBGrid1;    // the lines
    QLabel* Label4;       // 实收金额： / 实付金额：
    QDoubleSpinBox* CurrencyEdit1; // the total (read-only, red, bold)
    QLabel* Label5;       // 备注信息：
    QLineEdit* Edit1;     // the remark
    QPushButton* BitBtn4; // 保存
    QPushButton* BitBtn5; // 取消

public slots:
    void addClicked();
    void modifyClicked();
    void deleteClicked();
    void saveClicked();
    void cancelClicked();

protected:
    // Closing by any means closes the lines' dataset; the lines stay in the
    // table until either window is opened next.
    void done(int r) override;

private:
    void showNextNumber();
    // Empties [临时货单], reopens it and lays the grid out.
    void emptyLines();
    void layoutLines();

    const stock::DocumentKind& m_kind;
    Texts m_texts;
};
