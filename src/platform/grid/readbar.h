#pragma once
#include <QFrame>
#include <QPointer>

class QLabel;
class QPushButton;
class QTimer;

namespace db {
class DataSet;
}

// The sign of a long read in steps over the view that shows its rows (a
// grid, a chart, a sheet of figures): while the dataset reads for longer
// than kReadSignMs, a busy cursor over the view and a bar at its foot with
// what is read so far and "取消", which stops the read and leaves what was
// shown before it.
class ReadBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int kReadSignMs = 500;

    // The bar is a child of host; the cursor goes on area (host itself, or
    // a part of it such as a grid's viewport), and the bar to area's foot.
    explicit ReadBar(QWidget* host, QWidget* area = nullptr);

    // The dataset whose reads the bar follows (nullptr: none).
    void setDataSet(db::DataSet* ds);
    db::DataSet* dataSet() const { return m_ds; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onReading(bool reading);
    void showSign();
    void updateText();
    void place();

    QWidget* m_host;
    QWidget* m_area;
    QPointer<db::DataSet> m_ds;
    QTimer* m_timer;
    QLabel* m_label;
    QPushButton* m_cancel;
};
