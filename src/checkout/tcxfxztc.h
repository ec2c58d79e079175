#pragma once
#include <QDialog>

class DataGrid;
class QLineEdit;
class QPushButton;

// "选择套餐": the packages not disabled, searched by code or name.
class TtcxfxztcForm : public QDialog {
    Q_OBJECT
public:
    explicit TtcxfxztcForm(QWidget* parent = nullptr);

    DataGrid* DBGrid1;
    QLineEdit* Edit1; // 查询项目
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Opens the list and shows the chooser.
    void choose();
    void Edit1Change();
    void BitBtn1Click();
    void done(int r) override;
};

extern TtcxfxztcForm* tcxfxztcForm;
