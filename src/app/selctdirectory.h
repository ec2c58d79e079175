#pragma once
#include <QDialog>

class QFileSystemModel;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeView;

// "硬盘备份路径选择": a tree of the folders of the computer; 确定 hands the
// selected folder to the backup window's folder edit.
class TselctdirectoryForm : public QDialog {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;         // 选择路径
    QTreeView* ShellTreeView1;    // folders only
    QFileSystemModel* folders;
    QPushButton* BitBtn1;         // 确定
    QPushButton* BitBtn2;         // 取消

    // Shown modally on the folder of the edit (or the home folder); 确定
    // writes the chosen folder into the edit.
    void chooseFor(QLineEdit* folderEdit);
    // The folder selected in the tree ("" when none).
    QString selectedFolder() const;
    void selectFolder(const QString& folder);

    void BitBtn1Click();

private:
    QLineEdit* m_target = nullptr;
};

extern TselctdirectoryForm* selctdirectoryForm;
