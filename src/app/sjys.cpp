#include "app/sjys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include "app/backup.h"
#include "app/install.h"
#include "shared/qmsvkrDM.h"
#include "shared/rights.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"

TsjysForm* sjysForm = nullptr;

namespace maintenance {

namespace {

QString firstValue(db::Connection& c, const QString& sql) {
    const QStringList v = db::loadColumn(c, sql);
    return v.isEmpty() ? QString() : v.first();
}

// Every table of the attached copy holds as many rows as the original.
void requireSameRows(db::Connection& c) {
    const QStringList tables =
        db::loadColumn(c, QStringLiteral("select [name] from main.sqlite_master where [type]='table'"));
    for (const QString& t : tables) {
        const QString original = firstValue(c, QStringLiteral("select count(*) from main.[%1]").arg(t));
        const QString copied = firstValue(c, QStringLiteral("select count(*) from compact.[%1]").arg(t));
        if (original != copied)
            throw db::Error(QStringLiteral("压缩后的表 [%1] 行数不对").arg(t));
    }
}

} // namespace

QString compactCopyPath(const QString& dbFile) {
    return QFileInfo(dbFile).dir().filePath(QStringLiteral("qmsv1.qxd"));
}

CompactResult compactDatabaseFile(const QString& dbFile, const QString& key) {
    const QString copy = compactCopyPath(dbFile);
    auto removeCopy = [&copy] {
        for (const QString& side : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(copy + side);
    };
    removeCopy();
    if (QFileInfo::exists(copy))
        return CompactResult::Failed;
    // The connection may open existing files only: the copy starts as an
    // empty file, which is an empty database.
    if (QFile empty(copy); !empty.open(QIODevice::WriteOnly))
        return CompactResult::Failed;
    // Private before any row is copied into it: it becomes the database.
    if (!install::restrictToOwner(copy)) {
        removeCopy();
        return CompactResult::Failed;
    }
    try {
        db::Connection source;
        source.open(dbFile, key);
        // Only the one handle on the file can take it off the write-ahead
        // log: this fails while any other program (or handle) has it open,
        // which would go on with the old file once the copy takes its name.
        // The rollback journal then makes the exclusive lock below exclusive
        // for readers too.
        if (firstValue(source, QStringLiteral("pragma journal_mode=delete")).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw db::Error(QStringLiteral("数据库文件正被其他程序使用"));
        {
            db::DataSet attach(&source, QStringLiteral("attach"),
                               QStringLiteral("attach database :file as compact key :key"));
            attach.setParam(QStringLiteral("file"), copy);
            attach.setParam(QStringLiteral("key"), key);
            attach.exec();
        }
        // Exclusive: nobody else may hold the file while it is copied.
        source.execScript(QStringLiteral("begin exclusive"));
        source.execScript(QStringLiteral("select sqlcipher_export('compact')"));
        requireSameRows(source);
        source.execScript(QStringLiteral("commit"));
        source.execScript(QStringLiteral("detach database compact"));
        source.close();
        // A log still beside the file (another program holds it open) has
        // rows the copy may lack, and would be played into the copy.
        if (QFileInfo(dbFile + QStringLiteral("-wal")).size() > 0)
            throw db::Error(QStringLiteral("数据库文件正被其他程序使用"));

        db::Connection check;
        check.open(copy, key);
        if (firstValue(check, QStringLiteral("pragma integrity_check")) != QStringLiteral("ok"))
            throw db::Error(QStringLiteral("压缩后的数据库文件没有通过完整性检查"));
    } catch (const db::Error&) {
        removeCopy();
        return CompactResult::Failed;
    }
    if (!renameOver(copy, dbFile))
        return CompactResult::NotSwapped;
    return CompactResult::Compacted;
}

} // namespace maintenance

TsjysForm::TsjysForm(QWidget* parent)
    : TnoteDialog(parent, QStringLiteral("sjysForm"), QStringLiteral("数据压缩"),
                  {QStringLiteral("    "), QStringLiteral("    随着输入数据的增多，数据库文件"),
                   QStringLiteral("自然会相应加大。本系统具有数据压缩"), QStringLiteral("功能，以便于更快地搜索数据。用户在"),
                   QStringLiteral("使用本功能前必须关闭主窗口以外的其"), QStringLiteral("它所有窗口。")},
                  170, QStringLiteral("开始压缩")) {
    connect(BitBtn1, &QPushButton::clicked, this, &TsjysForm::BitBtn1Click);
}

void TsjysForm::openFromMain() {
    if (!sjysForm)
        return;
    ui::execDialog(sjysForm);
}

void TsjysForm::BitBtn1Click() {
    using maintenance::CompactResult;
    TqmsvkrDMForm& dm = *qmsvkrDMForm;
    const QString dbFile = maintenance::databaseFile();
    const QString key = maintenance::databaseKey();
    dm.disconnectDatabase();
    const CompactResult result =
        maintenance::withProgress(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"),
                                  [&] { return maintenance::compactDatabaseFile(dbFile, key); });
    // Whatever happened, the program goes on with the file now under the name.
    dm.connectDatabase(dbFile, key);
    switch (result) {
    case CompactResult::Compacted:
        break;
    case CompactResult::Failed:
        maintenance::reloadMemberPanel();
        ui::warn(QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。"), this);
        return;
    case CompactResult::NotSwapped:
        maintenance::reloadMemberPanel();
        ui::warn(QStringLiteral("压缩后的数据库文件不能替换原来的文件，系统继续使用原来的数据库文件。"), this);
        return;
    }
    maintenance::resetMemberPanel();
    ui::warn(QStringLiteral("恭喜，您已经压缩数据成功！"), this);
    accept();
}
