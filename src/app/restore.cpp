#include "app/restore.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <system_error>

#include "app/backup.h"
#include "app/install.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "app/startup.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"

TrestoreForm* restoreForm = nullptr;

namespace maintenance {

namespace {

// Tables every database of this program holds.
const char* const kCoreTables[] = {"会员信息", "会员消费", "会员交费", "操作人员", "工作人员操作权限", "系统参数", "提醒设置"};

// Files the engine keeps beside a database: its rollback journal and its
// write-ahead log belong to that file alone; the log's index is rebuilt
// from the log.
const QStringList kSideFiles = {QStringLiteral("-journal"), QStringLiteral("-wal")};
const QString kLogIndex = QStringLiteral("-shm");

// A second name for the file (a hard link where the file system has them,
// else a copy), so that it survives being renamed over.
bool keepAside(const QString& file, const QString& kept) {
    QFile::remove(kept);
    std::error_code ec;
    std::filesystem::create_hard_link(std::filesystem::path(file.toStdU16String()),
                                      std::filesystem::path(kept.toStdU16String()), ec);
    return !ec || QFile::copy(file, kept);
}

} // namespace

QString restoreProblem(const QString& file, const QString& key) {
    const QString notOurs = QStringLiteral("所选文件不是本系统的数据备份文件，或者文件已经损坏，不能恢复！");
    if (!QFileInfo(file).isFile())
        return QStringLiteral("恢复文件不存在，请重新选择！");
    try {
        db::Connection c;
        c.open(file, key);
        if (db::loadColumn(c, QStringLiteral("pragma integrity_check")) != QStringList{QStringLiteral("ok")})
            return notOurs;
        const QStringList tables =
            db::loadColumn(c, QStringLiteral("select [name] from sqlite_master where [type]='table'"));
        for (const char* t : kCoreTables)
            if (!tables.contains(QString::fromUtf8(t)))
                return notOurs;
    } catch (const db::Error&) {
        return notOurs;
    }
    return QString();
}

RestoreResult restoreDatabase(TqmsvkrDMForm& dm, const QString& backupFile, const QString& dbFile, const QString& key) {
    const QString incoming = dbFile + QStringLiteral(".restore");
    const QString kept = dbFile + QStringLiteral(".old");
    dm.disconnectDatabase();
    auto giveUp = [&](RestoreResult why) {
        QFile::remove(incoming);
        for (const QString& side : kSideFiles)
            if (QFileInfo::exists(kept + side))
                renameOver(kept + side, dbFile + side);
        dm.connectDatabase(dbFile, key);
        return why;
    };
    QFile::remove(incoming);
    // A copy takes the backup's mode; the database is private whatever that was.
    if (!QFile::copy(backupFile, incoming) || QFileInfo(incoming).size() != QFileInfo(backupFile).size() ||
        !install::restrictToOwner(incoming))
        return giveUp(RestoreResult::CopyFailed);
    const bool hadOld = QFileInfo::exists(dbFile);
    if (hadOld && !keepAside(dbFile, kept))
        return giveUp(RestoreResult::CopyFailed);
    // A journal or log left beside the old file belongs to it, never to the
    // restored one: the engine would play it into the restored file.
    for (const QString& side : kSideFiles)
        if (QFileInfo::exists(dbFile + side))
            renameOver(dbFile + side, kept + side);
    QFile::remove(dbFile + kLogIndex);
    if (!renameOver(incoming, dbFile)) {
        QFile::remove(kept);
        return giveUp(RestoreResult::CopyFailed);
    }
    try {
        dm.connectDatabase(dbFile, key);
    } catch (const db::Error&) {
        if (hadOld)
            renameOver(kept, dbFile);
        return giveUp(RestoreResult::OpenFailed);
    }
    QFile::remove(kept);
    for (const QString& side : kSideFiles)
        QFile::remove(kept + side);
    return RestoreResult::Restored;
}

} // namespace maintenance

TrestoreForm::TrestoreForm(QWidget* parent)
    : TpathDialog(parent, QStringLiteral("restoreForm"), QStringLiteral("数据恢复"), QStringLiteral("恢复文件"),
                  QStringLiteral("选择文件"), QStringLiteral("恢复")) {
    connect(BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TrestoreForm::BitBtn2Click);
}

void TrestoreForm::openFromMain() {
    if (!restoreForm)
        return;
    restoreForm->Edit1->setText(maintenance::defaultBackupFolder());
    ui::execDialog(restoreForm);
}

void TrestoreForm::BitBtn1Click() {
    // A folder that is not there would be taken for a file name.
    const QString start = maintenance::defaultBackupFolder();
    QFileDialog dialog(this, QString(), QFileInfo(start).isDir() ? start : startup::programFolder(), QStringLiteral("*.qxb"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (ui::execDialog(&dialog) != QDialog::Accepted)
        return;
    const QString chosen = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty())
        Edit1->setText(QDir::toNativeSeparators(chosen));
}

void TrestoreForm::BitBtn2Click() {
    if (Edit1->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("恢复文件名称不能为空！"), this);
        Edit1->setFocus();
        return;
    }
    // Checked before anything is touched: a file that is no backup of ours changes nothing.
    const QString file = Edit1->text();
    const QString key = maintenance::databaseKey();
    if (const QString problem = maintenance::restoreProblem(file, key); !problem.isEmpty()) {
        ui::error(problem, this);
        return;
    }
    switch (maintenance::restoreDatabase(*qmsvkrDMForm, file, maintenance::databaseFile(), key)) {
    case maintenance::RestoreResult::Restored:
        break;
    case maintenance::RestoreResult::CopyFailed:
        maintenance::reloadMemberPanel();
        ui::error(QStringLiteral("恢复失败，无法复制恢复文件，原有数据没有改变！"), this);
        return;
    case maintenance::RestoreResult::OpenFailed:
        maintenance::reloadMemberPanel();
        ui::error(QStringLiteral("恢复失败，恢复后的数据库无法打开，已改回原有数据！"), this);
        return;
    }
    maintenance::resetMemberPanel();
    ui::warn(QStringLiteral("恭喜，您已经恢复数据成功！"), this);
    accept();
}
