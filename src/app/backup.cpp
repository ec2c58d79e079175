/*
 * Copies the database file into a folder the operator chooses, and holds the file and member panel
 * helpers that maintenance steps share. A backup keeps a fixed order: the folder is checked, the
 * log is written into the database file, and the file is copied beside the target and renamed over
 * it. The data module and the member panel are reached through globals that may be null, so the
 * helpers test them first.
 */
#include "app/backup.h"
#include "shared/session.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <system_error>

#include "app/install.h"
#include "app/memberpanel.h"
#include "shared/session.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "app/selctdirectory.h"
#include "app/startup.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"

TbackupForm* backupForm = nullptr;

namespace maintenance {

namespace {
QString g_iniFile;

// Goes through UTF-16, so that Chinese path names do not depend on the system's narrow encoding.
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

bool logWrittenIn() {
    // Without an open connection no checkpoint can be made here. A missing log and an empty one
    // both give size 0 and count as written in.
    if (!qmsvkrDMForm || !qmsvkrDMForm->mainADOC.isOpen())
        return !QFileInfo(databaseFile() + QStringLiteral("-wal")).size();
    try {
        qmsvkrDMForm->mainADOC.checkpoint();
    } catch (const db::Error&) {
        return false;
    }
    return true;
}

bool renameOver(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    return !ec;
}

bool copyFileOver(const QString& source, const QString& target) {
    const QFileInfo from(source);
    if (!from.isFile())
        return false;
    // The checks below stop at the first failure, so the target is touched only by the rename at
    // their end. For a source of 5000 bytes, a copy of 4096 bytes fails the size check and is
    // removed.
    const QString partial = target + QStringLiteral(".part");
    // QFile::copy() does not overwrite, so a .part file left by an interrupted run would make this
    // copy fail.
    QFile::remove(partial);
    // A copy of the database is as private as the database should be.
    if (!QFile::copy(source, partial) || QFileInfo(partial).size() != from.size() ||
        !install::restrictToOwner(partial) || !renameOver(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

void resetMemberPanel() {
    auto* panel = dynamic_cast<MemberPanel*>(memberPanel());
    if (!panel)
        return;
    MemberPanel& f = *panel;
    f.clearMember();
    for (QPushButton* b : {f.BitBtn9, f.BitBtn10, f.BitBtn13, f.BitBtn14})
        b->setVisible(true);
    f.CheckBox1->setChecked(false);
    // Called directly, because unticking a box that is already unticked emits no signal.
    f.exchangesOnlyClick();
}

void reloadMemberPanel() {
    auto* panel = dynamic_cast<MemberPanel*>(memberPanel());
    if (!panel)
        return;
    MemberPanel& f = *panel;
    // The label is the record of who is current. A card that no longer loads empties the panel, so
    // no stale data stays.
    const QString card = f.Label11->text();
    if (card == WalkInCard)
        f.showWalkIn();
    else if (card.isEmpty() || !f.loadMember(card))
        f.clearMember();
}

} // namespace maintenance

TbackupForm::TbackupForm(QWidget* parent)
    : TpathDialog(parent, QStringLiteral("backupForm"), QStringLiteral("数据备份"), QStringLiteral("备份路径"),
                  QStringLiteral("选择路径"), QStringLiteral("备份")) {
    connect(BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TbackupForm::BitBtn2Click);
}

void TbackupForm::openFromMain() {
    if (!backupForm)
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
    // The log must be written in before the copy starts, or the copy could lack committed rows.
    const bool copied = QFileInfo(folder).isDir() && maintenance::logWrittenIn() &&
                        maintenance::copyFileOver(maintenance::databaseFile(),
                                                  QDir(folder).filePath(maintenance::kBackupFileName));
    if (!copied) {
        ui::error(QStringLiteral("备份失败，请确认备份路径存在并且可以写入！"), this);
        // The window stays open, so another folder can be tried.
        return;
    }
    ui::warn(QStringLiteral("恭喜，您已经备份数据成功！"), this);
    accept();
}
