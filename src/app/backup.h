#pragma once
#include <QString>

#include "app/maintenancedialogs.h"

// What backup, restore, compaction and cleaning share: the database file and
// its password, safe file replacement and the empty member panel afterwards.
namespace maintenance {

inline const QString kBackupFileName = QStringLiteral("qmsv.qxb");

// The file the data module works on (also while it is disconnected), else
// the installed one beside the program.
QString databaseFile();
// The database password of the program's INI file.
QString databaseKey();
// Points databaseKey() at another INI file; empty: the program's own.
void setIniFile(const QString& iniFile);
// The program folder + "backup": where both windows start.
QString defaultBackupFolder();

// Writes the database's log into its file, so that a copy of the file alone
// holds every committed row: through the data module's connection (its
// reads in steps end first) or, with it closed, by finding no log left.
// False when that cannot be done.
bool logWrittenIn();

// Renames from over to in one step (an existing target is replaced).
bool renameOver(const QString& from, const QString& to);
// Copies source over target. The copy is made beside the target and takes
// its name only when complete, so a failed copy leaves the old target.
bool copyFileOver(const QString& source, const QString& target);

// After the database under the program was replaced or emptied: no current
// member (as 清除会员), the member-only buttons shown, the exchanges-only
// box unticked, every history grid laid out anew. The selected tab stays.
void resetMemberPanel();
// After a maintenance step that failed with the connection closed and opened
// again: the current member is shown afresh (his history grids were closed).
void reloadMemberPanel();

} // namespace maintenance

// "数据备份": a copy of the database file into a folder as qmsv.qxb.
// Label2 备份路径, Edit1 the folder, BitBtn1 选择路径, BitBtn2 备份, BitBtn3 取消.
class TbackupForm : public TpathDialog {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget* parent = nullptr);

    // Menu 数据备份: rights check, the default folder, shown modally.
    static void openFromMain();

    void BitBtn1Click();
    void BitBtn2Click();
};

extern TbackupForm* backupForm;
