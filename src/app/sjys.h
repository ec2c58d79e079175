#pragma once
#include <QString>

#include "app/maintenancedialogs.h"

namespace maintenance {

enum class CompactResult {
    Compacted,   // the compact copy is the database now
    Failed,      // no copy could be made (the file is in use, ...): the database is untouched
    NotSwapped,  // the copy was made but could not take the old name: it stays beside it
};

// The compact copy beside the database: data/qmsv1.qxd.
QString compactCopyPath(const QString& dbFile);
// Writes a compact copy of the closed database file (same password, every
// row checked to be there) and renames it over the file in one step. A
// leftover copy of an earlier run is deleted first.
CompactResult compactDatabaseFile(const QString& dbFile, const QString& key);

} // namespace maintenance

// "数据压缩": rewrites the database file compactly.
// BitBtn1: 开始压缩.
class TsjysForm : public TnoteDialog {
    Q_OBJECT
public:
    explicit TsjysForm(QWidget* parent = nullptr);

    // Menu 数据压缩: rights check, shown modally.
    static void openFromMain();

    void BitBtn1Click();
};

extern TsjysForm* sjysForm;
