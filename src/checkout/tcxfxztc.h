#pragma once
#include <QDialog>
#include <QString>
#include <functional>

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

    // The package picked: its code, name and price.
    using Picked = std::function<void(const QString& code, const QString& name, double price)>;

    // Opens the list and shows the chooser; a package picked goes to picked
    // while the chooser is still open.
    void choose(Picked picked);
    void Edit1Change();
    void BitBtn1Click();
    void done(int r) override;

private:
    Picked onPicked;
};

extern TtcxfxztcForm* tcxfxztcForm;
