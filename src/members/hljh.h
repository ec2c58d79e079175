#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

// "护理计划": one line of the care plan being edited in the member window: a
// care item from [护理项目] and what to do. The plan is worked on in the
// scratch table [临时护理计划] (the data module's ADODS_tmphljh, which the
// member window opens when it is prepared); the member save copies it.
//
// The member window's page "护理计划" runs its buttons through the statics:
//   BitBtn3 "新增"                      -> ThljhForm::addLine();
//   BitBtn4 "修改", double click DBGrid2 -> ThljhForm::modifyLine();
//   BitBtn5 "删除"                      -> ThljhForm::deleteLine(this);
class ThljhForm : public QDialog {
    Q_OBJECT
public:
    explicit ThljhForm(QWidget* parent = nullptr);

    // "新增": the care items with the first selected, Memo1 empty; "保存"
    // appends a line.
    static void addLine();
    // "修改": nothing when the scratch plan is closed or empty; otherwise the
    // current line's item (none when no longer a care item) and content;
    // "保存" changes that line.
    static void modifyLine();
    // "删除": nothing when the scratch plan is closed or empty; otherwise
    // "是否要删除该计划？" and, on OK, the current line goes.
    static void deleteLine(QWidget* parent = nullptr);

    // ComboBox1 := the care items in the order read; none selected.
    void fillItems();

    // true: "保存" appends a line; false: it changes the current line.
    bool tjbz = false;

    QLabel* Label1;             // 项目名称：
    QComboBox* ComboBox1;
    QToolButton* SpeedButton1;  // 设置护理项目
    QLabel* Label2;             // 项目内容：
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;       // 保存
    QPushButton* BitBtn2;       // 取消

public slots:
    // "项目名称不能为空！" without an item; otherwise the line is written to
    // the scratch plan and the dialog closes.
    void save();
    // The lookup-list window on the care items; it refills ComboBox1.
    void editCareItems();
};

extern ThljhForm* hljhForm;
