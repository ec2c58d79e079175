#pragma once
#include <QString>

#include "app/maintenancedialogs.h"

class TqmsvkrDMForm;

namespace maintenance {

// Why a file cannot replace the database ("" when it can): it must open with
// the database password, pass the integrity check and hold the tables of this
// program.
QString restoreProblem(const QString& file, const QString& key);

enum class RestoreResult { Restored, CopyFailed, OpenFailed };
// Replaces dbFile by a copy of backupFile, with the connection closed
// meanwhile and open again afterwards. The replaced file is kept until the
// restored one has opened; on any failure it is the database again.
RestoreResult restoreDatabase(TqmsvkrDMForm& dm, const QString& backupFile, const QString& dbFile, const QString& key);

} // namespace maintenance

// "数据恢复": a backup copied back over the database file.
// Label2 恢复文件, Edit1 the file, BitBtn1 选择文件, BitBtn2 恢复, BitBtn3 取消.
class TrestoreForm : public TpathDialog {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget* parent = nullptr);

    // Menu 数据恢复: rights check, the default folder in the edit, shown modally.
    static void openFromMain();

    void BitBtn1Click();
    void BitBtn2Click();
};

extern TrestoreForm* restoreForm;
