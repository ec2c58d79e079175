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

// "新增货单": the product picker of the stock documents. The products that
// can be stocked (no sets, none disabled) with a search box and a barcode
// box; every product chosen passes through the line editor into the
// picker's own list [临时新增货单]. 保存 hands the list to the document
// ([临时货单]); the document window then shows its new total.
class TxzhdForm : public QDialog {
    Q_OBJECT
public:
    enum Mode { StockIn = 1, StockOut = 2 };

    explicit TxzhdForm(QWidget* parent = nullptr);

    // The document window's 添加: the product list opened, the picker's list
    // emptied, the boxes cleared, the mode and its caption set.
    void prepare(int mode);

    int dkfs = 0; // Mode; 0 until prepared

    QLabel* Label1;       // 搜索产品：
    QLineEdit* Edit1;     // the search text
    QPushButton* BitBtn1; // 添加
    QLabel* Label2;       // 条码：
    QLineEdit* Edit2;     // the barcode; Enter looks it up
    DataGrid* DBGrid1;    // the products (ADODS_cpjckxx)
    DataGrid* DBGrid2;    // the picker's list (ADODS_tmpxzhd)
    QPushButton* BitBtn2; // 保存
    QPushButton* BitBtn3; // 取消

    static const QString kNoBarcodeMatch;

public slots:
    void searchChanged(const QString& text);
    // 添加 and a double click on the products: the line editor on the current product.
    void addClicked();
    void barcodeEntered();
    void saveClicked();
    void cancelClicked();

protected:
    // Closing by any means: the products' filter off, both lists closed.
    void done(int r) override;

private:
    // The line editor on the product of the dataset's current row.
    void editProduct(const db::DataSet& product);
    void layoutProducts();
    void layoutPicked();
};

extern TxzhdForm* xzhdForm;
