/*
 * Shows a tree of folders in a modal dialog and writes the chosen one into the line edit given to
 * chooseFor. That edit is remembered only while the dialog runs; the confirm button's handler
 * reads the tree's current index and fills the edit before closing.
 */
#include "app/selctdirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/ui/dialoglook.h"
#include "platform/ui/messages.h"

TselctdirectoryForm* selctdirectoryForm = nullptr;

TselctdirectoryForm::TselctdirectoryForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("selctdirectoryForm"));
    setWindowTitle(QStringLiteral("硬盘备份路径选择"));

    GroupBox1 = new QGroupBox(QStringLiteral("选择路径"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    folders = new QFileSystemModel(this);
    folders->setObjectName(QStringLiteral("folders"));
    // Folders and drives only, so a file can never be picked; the "." and ".." entries are left
    // out.
    folders->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    // An empty root path makes the model start above the drives instead of inside one folder.
    folders->setRootPath(QString());
    ShellTreeView1 = new QTreeView(GroupBox1);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setModel(folders);
    // The name column alone, as a shell folder tree shows it.
    for (int c = 1; c < folders->columnCount(); ++c)
        ShellTreeView1->hideColumn(c);
    ShellTreeView1->header()->hide();
    ShellTreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ShellTreeView1->setMinimumSize(300, 320);
    auto* box = new QVBoxLayout(GroupBox1);
    box->addWidget(ShellTreeView1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(okCancelButtons(this, BitBtn1, BitBtn2));
    fixSizeAndCentre(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn1Click);
}

// A null edit is allowed: the tree then starts at the home folder and confirming writes nothing.
// Text that names no existing folder also leads to the home folder.
void TselctdirectoryForm::chooseFor(QLineEdit* folderEdit) {
    m_target = folderEdit;
    const QString typed = folderEdit ? folderEdit->text() : QString();
    selectFolder(QFileInfo(typed).isDir() ? typed : QDir::homePath());
    ui::execDialog(this);
    // The dialog outlives this call, so it must not keep a pointer to an edit that may be gone by
    // the next use.
    m_target = nullptr;
}

QString TselctdirectoryForm::selectedFolder() const {
    const QModelIndex current = ShellTreeView1->currentIndex();
    return current.isValid() ? QDir::toNativeSeparators(folders->filePath(current)) : QString();
}

// The path is made absolute because the model looks folders up by full path. One it does not know
// leaves the former selection in place.
void TselctdirectoryForm::selectFolder(const QString& folder) {
    const QModelIndex index = folders->index(QFileInfo(folder).absoluteFilePath());
    if (!index.isValid())
        return;
    ShellTreeView1->setCurrentIndex(index);
    ShellTreeView1->scrollTo(index);
}

void TselctdirectoryForm::BitBtn1Click() {
    const QString folder = selectedFolder();
    // With nothing selected the edit keeps its text, though the dialog still closes as accepted.
    if (m_target && !folder.isEmpty())
        m_target->setText(folder);
    accept();
}
