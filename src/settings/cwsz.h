#pragma once
#include "shared/catalogue.h"

// "床位设置": the beds (seats) of the centre.
class TcwszForm : public catalogue::ListWindow {
    Q_OBJECT
public:
    explicit TcwszForm(QWidget* parent = nullptr);

    // The preparation and the window (the main menu's command checks the right).
    static void prepareAndShow();

    db::DataSet* dataSet() const override;
    void prepare() override;

public slots:
    void addClicked() override;
    void modifyClicked() override;
};

extern TcwszForm* cwszForm;
