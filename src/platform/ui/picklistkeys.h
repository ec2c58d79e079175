#pragma once
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QTableView;
class QWidget;

// The keys of a pick list laid over a window (a panel with its list and the
// buttons 选中 and 取消) and of the search field that opens it:
// - the list and its two buttons follow the search field in the Tab order,
//   and Tab leaves the list rather than walking its cells;
// - Down in the search field moves into the open list;
// - Enter in the list takes its current entry (选中); Enter on either button
//   presses it;
// - Esc closes the list only (取消), never the window under it;
// - a list opened while its search field has the focus leaves the focus there
//   (typing goes on); opened otherwise (its "…" or search button) it takes the
//   focus; a list closed with the focus inside hands it back to the field.
// While its panel is shown the keys are looked at before the window's own
// key rules (NextFieldOnEnter) do.
class PickListKeys : public QObject {
    Q_OBJECT
public:
    static PickListKeys* install(QWidget* panel, QTableView* list, QAbstractButton* pick,
                                 QAbstractButton* cancel, QWidget* search);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PickListKeys(QWidget* panel, QTableView* list, QAbstractButton* pick, QAbstractButton* cancel,
                 QWidget* search);
    bool keyPressed(QWidget* target, int key);
    void shown();
    void hidden();
    void focusList();

    QWidget* m_panel;
    QTableView* m_list;
    QAbstractButton* m_pick;
    QAbstractButton* m_cancel;
    QPointer<QWidget> m_search;
    bool m_watching = false;
};
