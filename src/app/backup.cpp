#include "app/backup.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "app/dialoglook.h"
#include "app/main.h"
#include "app/qmsvkrDM.h"
#include "app/rights.h"
#include "app/selctdirectory.h"
#include "app/startup.h"
#include "platform/ui/messages.h"

TbackupForm* backupForm = nullptr;

namespace maintenance {

namespace {
QString g_iniFile;

std::filesystem::path fsPath(const QString& p) { return std::filesystem::path(p.toStdU16String()); }
} // namespace

QString databaseFile() {
    if (qmsvkrDMForm && !qmsvkrDMForm->mainADOC.path().isEmpty())
        return qmsvkrDMForm->mainADOC.path();
    return startup::databasePath();
}

QString databaseKey() { return startup::readDbKey(g_iniFile.isEmpty() ? startup::iniPath() : g_iniFile); }

void setIniFile(const QString& iniFile) { g_iniFile = iniFile; }

QString defaultBackupFolder() { return startup::programFolder() + QStringLiteral("backup"); }

bool renameOver(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    return !ec;
}

bool copyFileOver(const QString& source, const QString& target) {
    const QFileInfo from(source);
    if (!from.isFile())
        return false;
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(source, partial) || QFileInfo(partial).size() != from.size() || !renameOver(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

void resetMemberPanel() {
    if (!mainForm)
        return;
    TmainForm& f = *mainForm;
    f.clearMember();
    for (QPushButton* b : {f.BitBtn9, f.BitBtn10, f.BitBtn13, f.BitBtn14})
        b->setVisible(true);
    f.CheckBox1->setChecked(false);
    f.exchangesOnlyClick();
}

void reloadMemberPanel() {
    if (!mainForm)
        return;
    TmainForm& f = *mainForm;
    const QString card = f.Label11->text();
    if (card == TmainForm::WalkInCard)
        f.showWalkIn();
    else if (card.isEmpty() || !f.loadMember(card))
        f.clearMember();
}

} // namespace maintenance

TbackupForm::TbackupForm(QWidget* parent) : QDialog(parent) {
    makeFixedDialog(this);
    setObjectName(QStringLiteral("backupForm"));
    setWindowTitle(QStringLiteral("数据备份"));

    Label1 = new QLabel(QStringLiteral("数据备份"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setPointSize(heading.pointSize() + 8);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    Label1->setAlignment(Qt::AlignCenter);

    Label2 = new QLabel(QStringLiteral("备份路径"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(300);
    Label2->setBuddy(Edit1);

    BitBtn1 = new QPushButton(QStringLiteral("选择路径"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("备份"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);

    auto* path = new QHBoxLayout;
    path->addWidget(Label2);
    path->addWidget(Edit1, 1);
    path->addWidget(BitBtn1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addSpacing(24);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(Label1);
    layout->addSpacing(12);
    layout->addLayout(path);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    fixSizeAndCentre(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TbackupForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TbackupForm::openFromMain() {
    if (!backupForm || !CheckOperatorRight(QStringLiteral("数据备份")))
        return;
    backupForm->Edit1->setText(maintenance::defaultBackupFolder());
    ui::execDialog(backupForm);
}

void TbackupForm::BitBtn1Click() {
    if (selctdirectoryForm)
        selctdirectoryForm->chooseFor(Edit1);
}

void TbackupForm::BitBtn2Click() {
    // The folder as typed; it must exist already.
    const QString folder = Edit1->text();
    const bool copied = QFileInfo(folder).isDir() &&
                        maintenance::copyFileOver(maintenance::databaseFile(),
                                                  QDir(folder).filePath(maintenance::kBackupFileName));
    if (!copied) {
        ui::error(QStringLiteral("备份失败，请确认备份路径存在并且可以写入！"), this);
        return;
    }
    ui::warn(QStringLiteral("恭喜，您已经备份数据成功！"), this);
    accept();
}
