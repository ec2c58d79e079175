#pragma once
#include "shared/catalogue.h"
#include "stock/productrules.h"

class DataGrid;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "产品信息": adds a product or modifies one; a product ticked "套装组合" is
// a set whose components are collected in [临时套装产品] (the component
// picker adds them, the quantity dialog changes one) and written to
// [套装产品] only by the save, together with the product.
class TcpxxForm : public catalogue::EditDialog {
    Q_OBJECT
public:
    explicit TcpxxForm(QWidget* parent = nullptr);

    static constexpr int kHeightWithoutSet = 312;
    static constexpr int kHeightWithSet = 474;

    QGroupBox* GroupBox1;          // 产品基本信息
    QLineEdit* Edit1;              // 产品编号
    QLineEdit* Edit2;              // 产品名称
    QLineEdit* Edit3;              // 产品条码
    QComboBox* ComboBox1;          // 产品类别
    QToolButton* SpeedButton1;     // opens the product categories
    QComboBox* ComboBox2;          // 产品单位
    QToolButton* SpeedButton2;     // opens the units
    QLineEdit* Edit4;              // 产品规格
    QDoubleSpinBox* CurrencyEdit1; // 进货价格
    QDoubleSpinBox* CurrencyEdit2; // 销售价格
    QDoubleSpinBox* CurrencyEdit3; // 底价
    QLineEdit* Edit5;              // 备注信息
    QCheckBox* CheckBox1;          // 套装组合
    QCheckBox* CheckBox2;          // 保存后继续添加
    QGroupBox* GroupBox2;          // 套装组合产品列表
    QPushButton* BitBtn3;          // 添加 a component
    QPushButton* BitBtn4;          // 修改 its quantity
    QPushButton* BitBtn5;          // 删除 it
    DataGrid* DBGrid1;             // [临时套装产品]
    QLabel* Label12;               // the set's summary line

    // Total units and value of the components in [临时套装产品].
    double cpsl = 0;
    double zjz = 0;
    SetTotals totals() const { return {cpsl, zjz}; }
    void setTotals(const SetTotals& t);

    // 添加 of the product list: the proposed code, empty fields, no components.
    void prepareAdd();
    // 修改 of the product list, on its current row (a product of [产品信息]).
    void prepareModify(const db::DataSet& product);

    // Refills the category and unit lists; none selected.
    void fillLists();
    // The component group shown or hidden with the dialog's height.
    void showComponents(bool on);
    // The summary line from cpsl and zjz.
    void writeSummary();
    // [临时套装产品] emptied and opened again with its grid layout.
    void resetComponents();
    void layoutComponents();
    // The trimmed code of the product being edited.
    QString code() const;

public slots:
    void save() override;
    void categoriesClicked();
    void unitsClicked();
    void addComponentClicked();
    void modifyComponentClicked();
    void deleteComponentClicked();

signals:
    // The product list was closed for a save, whether the save went through
    // or not; the window that shows it opens it again.
    void productListClosed();

protected:
    // Every way of closing closes the component list.
    void done(int r) override;

private:
    bool refuseBadPrices();
    ProductRecord record() const;
    void clearForNext(const QString& savedCode);
};

extern TcpxxForm* cpxxForm;
