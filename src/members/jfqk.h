#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// "编辑个人习惯": composes the member's habits text from fixed options and
// three notes. "保存" replaces the whole text of the memo it was opened for
// (the member window's Memo2); the dialog always starts empty.
//
// The member window's "编辑个人习惯" (BitBtn2) runs TjfqkForm::openFor(Memo2).
class TjfqkForm : public QDialog {
    Q_OBJECT
public:
    explicit TjfqkForm(QWidget* parent = nullptr);

    // Prepares the dialog (prepare()) and shows it modally; "保存" writes into memo.
    static void openFor(QPlainTextEdit* memo);
    // All 16 check boxes unticked, the three memos empty.
    void prepare();
    // Five lines, written whether empty or not: the ticked options of the
    // two groups, each followed by "；", then the three trimmed notes.
    QString composedText() const;

    // The memo that "保存" replaces.
    QPointer<QPlainTextEdit> target;

    std::array<QCheckBox*, 16> CheckBox{}; // CheckBox1..10 bad habits, 11..16 treatment
    std::array<QGroupBox*, 5> GroupBox{};  // GroupBox1..5
    QPlainTextEdit* Memo1; // 减肥史综述
    QPlainTextEdit* Memo2; // 保健品及口服品记录
    QPlainTextEdit* Memo3; // 生活习惯及饮食习惯
    QPushButton* BitBtn1;  // 保存
    QPushButton* BitBtn2;  // 取消

public slots:
    void save();
};

extern TjfqkForm* jfqkForm;
