#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// The option-list editor: one of the six option lists of the body-condition
// dialog as plain text, one option per line. "确定" checks every option's
// length and the number of options, replaces the list's table and gives the
// dialog's group its new options at once.
//
// Opened by the "编辑" button of each group of TpfzkForm: TpflxForm::editList(lbbh).
class TpflxForm : public QDialog {
    Q_OBJECT
public:
    explicit TpflxForm(QWidget* parent = nullptr);

    // Fills the memo from the list's table, sets the caption and the three
    // fields and shows the editor modally. Nothing for a list outside 1..6.
    static void editList(int lbbh);
    // The same without showing.
    void prepare(int lbbh);

    // An option's length as the list counts it: the bytes of the text in the
    // GBK code page, where a Chinese character takes two bytes and an ASCII
    // character one.
    static int gbkLength(const QString& text);

    // --- public fields (0 when the window is created) ----------------------------
    int lbbh = 0; // which list: 1..6 in the order of bodyoptions::optionLists()
    int zdzl = 0; // the most options the list may hold
    int zdzs = 0; // the most double-byte characters of an option (2 * zdzs bytes)

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1; // 确定
    QPushButton* BitBtn2; // 取消

public slots:
    // "确定": refuses an option longer than 2 * zdzs bytes (that line selected)
    // and more than zdzl options; otherwise saves and closes.
    void save();

signals:
    // The list's table now holds these options.
    void listSaved(int lbbh, const QStringList& options);

private:
    void selectLine(int line);
};

extern TpflxForm* pflxForm;
