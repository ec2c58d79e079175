#pragma once
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

#include "members/bodyoptions.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "编辑身体状况": composes the member's body-condition text from ticked options
// of six lists and a typed note. "保存" replaces the whole text of the memo it
// was opened for (the member window's Memo1); the dialog never reads that
// text and always starts with nothing ticked.
//
// The member window's "编辑身体状况" (BitBtn1) runs TpfzkForm::openFor(Memo1).
class TpfzkForm : public QDialog {
    Q_OBJECT
public:
    using OptionList = bodyoptions::OptionList;

    explicit TpfzkForm(QWidget* parent = nullptr);

    // Prepares the dialog (prepare()) and shows it modally; "保存" writes into memo.
    static void openFor(QPlainTextEdit* memo);
    // Every control hidden and unticked, each list read from its table and
    // given to its group, the note emptied.
    void prepare();
    // The group of the list takes the options, one per control from its first;
    // its other controls are hidden. Every control of the group is unticked.
    // Options beyond the group's controls are left out.
    void showOptions(int lbbh, const QStringList& options);

    // The group's controls in order (the radio buttons for list 1).
    QList<QAbstractButton*> groupControls(int lbbh) const;
    // Six lines, prefix + every ticked option followed by "；", and
    // "其它说明：" + the note when the trimmed note is not empty.
    QString composedText() const;

    // The memo that "保存" replaces.
    QPointer<QPlainTextEdit> target;

    std::array<QRadioButton*, 7> RadioButton{};  // RadioButton1..7
    std::array<QCheckBox*, 45> CheckBox{};       // CheckBox1..45
    std::array<QGroupBox*, 6> GroupBox{};        // GroupBox1..6, one a list
    std::array<QPushButton*, 6> EditButton{};    // "编辑" of each group: Button1..6
    QLabel* Label1;    // 其它说明：
    QLineEdit* Edit1;
    QPushButton* BitBtn1; // 保存
    QPushButton* BitBtn2; // 取消

public slots:
    void save();

private:
    QGroupBox* buildGroup(const OptionList& list, int columns);
};

extern TpfzkForm* pfzkForm;
