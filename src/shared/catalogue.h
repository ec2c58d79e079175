#pragma once
#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "platform/grid/paintgridcell.h"

class DataGrid;
class FilterBuilder;
class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;

namespace db {
class DataSet;
}

// The common shape of the catalogue and staff windows: a list window over a
// data-module dataset (tool bar, the same commands in a pop-up menu, a flag
// toggle where the table has [禁用]) and a modal edit dialog whose `tjbz`
// says add or modify. Each window declares its columns, texts and rules; the
// shared behaviour lives here once.
namespace catalogue {

// A shown column of a list grid and its width in pixels.
struct Column {
    QString field;
    int width;
};

// After the grid's dataset has been opened (every time): the listed fields
// get their widths, every other column is hidden. The grid centres titles.
void layoutColumns(DataGrid* grid, const QList<Column>& columns);

// Posts the row being edited; a failed post leaves the dataset as it was
// (the edit cancelled) before the error goes on.
void postOrCancel(db::DataSet& ds);

// A fixed-item drop-down list refilled with the items; none selected.
void fillList(QComboBox* list, const QStringList& items);
// Selects the item equal to the text, compared without case as the database
// compares names; no item is selected when the text is not in the list.
void selectItem(QComboBox* list, const QString& text);

// A money edit: two decimals, no arrows, no negative amounts.
QDoubleSpinBox* makeMoneyEdit(QWidget* parent, const QString& objectName);

// The edit dialogs' refusals, each an error box, the focus on the edit, and
// true so that the save stops.
// The trimmed text is empty.
bool refuseEmpty(QLineEdit* edit, const QString& message);
// A look-up "... where [key]=:param" finds a row for the value (duplicate key).
bool refuseExisting(db::DataSet* lookup, const QString& param, const QString& value, QLineEdit* edit,
                    const QString& message);

// What a list window shows and says.
struct ListShape {
    QString caption;
    // The first tool button: "添加" or "增加".
    QString addText = QStringLiteral("添加");
    bool printButton = false;
    // Pop-up items for add, modify and delete ("添加项目", "修改项目", "删除项目").
    QStringList menuTexts;
    // A separator and "禁用", which flips [禁用] of the current row.
    bool disableItem = false;
    QString deleteQuestion;
    GridVariant variant = GridVariant::Standard;
    QList<Column> columns;
    QSize size{720, 480};
};

// The filter of the rows that are not disabled.
inline const QString EnabledOnly = QStringLiteral("[禁用]=0");

// The list window. Tool buttons ToolButton1.. in the order 添加/增加, 修改, 删除,
// [打印,] 退出; pop-up PopupMenu1 with N1 add, N2 modify, N3 delete and, where
// the table has [禁用], the separator N4 and N5 "禁用"; the grid DBGrid1. A
// double click on the grid does what "修改" does. Closing the window by any
// means closes its dataset (and clears its filter).
class EditDialog;

class ListWindow : public QDialog {
    Q_OBJECT
public:
    ListWindow(const ListShape& shape, QWidget* parent = nullptr);

    QToolBar* ToolBar1;
    QToolButton* ToolButton1;
    QToolButton* ToolButton2;
    QToolButton* ToolButton3;
    QToolButton* printButton = nullptr; // ToolButton4 where the window prints
    QToolButton* exitButton;            // the last tool button
    // Holds a window's filter controls; hidden when it has none.
    QWidget* Panel1;
    QHBoxLayout* filterBar;
    DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    QAction* N5 = nullptr;

    // The list's dataset of the data module.
    virtual db::DataSet* dataSet() const = 0;
    // Resets the window's controls and opens its list (see settings/opening.h).
    virtual void prepare() = 0;
    // Open with rows: the commands on the current row may run.
    bool hasRows() const;
    // The column layout of the shape.
    void applyLayout();
    // Binds the grid, opens the dataset with the window's starting filter
    // (empty: none) and lays the grid out.
    void openList(const QString& filter = QString());
    // After a save: the dataset opened again (its filter stays in force) and
    // the grid laid out again.
    void reopenList();
    // Shows what the edit dialog saves from now on: an open list is opened
    // again after each of its saves.
    void follow(EditDialog* editor);

public slots:
    // The followed edit dialog saved: an open list shows the change.
    void editorSaved();
    virtual void addClicked() = 0;
    virtual void modifyClicked() = 0;
    // Asks the shape's question, then deleteCurrent().
    void deleteClicked();
    // Flips [禁用] of the current row and posts it.
    void toggleDisabled();
    virtual void printClicked() {}
    void exitClicked();

protected:
    // A last check before the delete question (false: stop quietly or with a message).
    virtual bool mayDelete() { return true; }
    // The delete itself once confirmed: the current row through the dataset.
    // A window whose delete takes more rows with it overrides this (in one
    // db::Transaction).
    virtual void deleteCurrent();
    void done(int r) override;

    ListShape m_shape;
};

// The search row of a list whose table has [禁用].
struct SearchTexts {
    QString caption;     // "请输入员工姓名："
    QString captionName; // the caption's objectName
    int editWidth = 140;
    QString showDisabled; // "显示禁用员工"
    QString nameColumn;   // the column the name is searched in, "[员工姓名]"
};

// A list window whose table has [禁用], with a search row in its filter bar:
// a captioned name edit, "查询" and a box that shows the disabled rows too.
// Unticked, the list shows the enabled rows only.
class SearchListWindow : public ListWindow {
    Q_OBJECT
public:
    QLineEdit* Edit1 = nullptr;    // the name
    QPushButton* Button1 = nullptr; // 查询
    QCheckBox* CheckBox1 = nullptr; // shows the disabled rows

public slots:
    // "查询": the window's own conditions, the name, and the enabled rows
    // only unless the disabled ones are shown.
    void queryClicked();
    // The same without the name: the show-disabled box or one of the
    // window's own filter controls changed.
    void refilter();

protected:
    using ListWindow::ListWindow;
    // Puts the search row into the filter bar, after what the window put
    // there itself, and shows the bar; returns the caption.
    QLabel* addSearchBar(const SearchTexts& texts);
    // The conditions of the window's own filter controls, ahead of the name.
    virtual void addOwnConditions(FilterBuilder&) const {}

private:
    void applySearch(bool withName);

    QString m_nameColumn;
};

// The edit dialog: "保存" (BitBtn1) and "取消" (BitBtn2); Enter moves to the
// next field. The dialog writes the database itself and announces it
// (saved()); the list that opened it shows the change.
class EditDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditDialog(const QString& caption, QWidget* parent = nullptr);

    // true = adding, false = modifying.
    bool tjbz = false;

    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    // "保存后继续添加" where the dialog has it (starts ticked, keeps the operator's choice).
    QCheckBox* continueBox = nullptr;

    // After a successful add with "保存后继续添加" ticked the dialog stays open.
    bool continuesAdding() const;

public slots:
    virtual void save() = 0;

signals:
    // A save reached the database.
    void saved();

protected:
    // Runs the save's statement through ADOQ_change and announces it.
    void write(const QString& sql, const QVariantMap& params);
    // The check box, created with its objectName; the subclass places it.
    QCheckBox* makeContinueBox(const QString& objectName);
    // The buttons row (and the check box when there is one).
    QHBoxLayout* buttonRow();
    // NextFieldOnEnter, once the fields exist in their tab order.
    void finishLayout();
};

} // namespace catalogue
