#pragma once
#include "shared/catalogue.h"

class QComboBox;
class QLabel;

// "服务项目设置": the service items with a filter bar (category, name,
// disabled ones), add, modify, delete, disable and print.
class TfwxmszForm : public catalogue::SearchListWindow {
    Q_OBJECT
public:
    explicit TfwxmszForm(QWidget* parent = nullptr);

    // The preparation and the window (the main menu's command checks the right).
    static void prepareAndShow();

    db::DataSet* dataSet() const override;
    // Fills the category list, resets the filter bar, opens the list with "[禁用]=0".
    void prepare() override;

    QLabel* Label1;
    QComboBox* ComboBox1; // 项目类别
    QLabel* Label2;       // 项目名称：

public slots:
    void addClicked() override;
    void modifyClicked() override;
    void printClicked() override;

protected:
    // The category ahead of the name; a change of the list refilters
    // without the name, as "显示禁用项目" does.
    void addOwnConditions(FilterBuilder& f) const override;
};

extern TfwxmszForm* fwxmszForm;
