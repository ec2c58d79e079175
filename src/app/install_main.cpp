// qmsvkr-install DIR [--db-key KEY] [--admin-password PIN]
// Creates a new installation in DIR: DIR/data/qmsv.qxd and DIR/qmsvkr.INI.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTextStream>
#include <exception>

#include "app/install.h"
#include "platform/db/dberror.h"

namespace {

// Returns the exit code itself, so each failing check in main can report and leave in one
// statement. Messages go to stderr and leave stdout to the help text and the success report.
int fail(const QString& message) {
    QTextStream(stderr) << message << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qmsvkr-install"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("创建溪檀保健养生馆管理系统的数据库与配置文件。"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("安装文件夹（程序所在的文件夹）"));
    const QCommandLineOption keyOption(QStringLiteral("db-key"),
                                       QStringLiteral("数据库密码；不给出时随机生成 12 位小写字母和数字"),
                                       QStringLiteral("KEY"));
    const QCommandLineOption pinOption(QStringLiteral("admin-password"),
                                       QStringLiteral("超级用户的初始密码，四位数字；不给出时用默认密码"),
                                       QStringLiteral("PIN"));
    parser.addOption(keyOption);
    parser.addOption(pinOption);

    // parse() only reports a bad command line, where process() would print and exit by itself.
    // That is why --help is answered by hand below, before the folder is demanded, so that --help
    // alone succeeds.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    const QStringList dirs = parser.positionalArguments();
    if (dirs.size() != 1)
        return fail(QStringLiteral("请给出一个安装文件夹。用法：qmsvkr-install DIR [--db-key KEY] [--admin-password PIN]"));

    // Kept until the end, because the report words a given key and a random one differently. An
    // explicit but empty --db-key counts as given and is refused by the next check.
    const bool keyGiven = parser.isSet(keyOption);
    const QString key = keyGiven ? parser.value(keyOption) : install::randomKey();
    if (key.isEmpty())
        return fail(QStringLiteral("数据库密码不能为空。"));

    const bool pinGiven = parser.isSet(pinOption);
    const QString pin = pinGiven ? parser.value(pinOption) : install::kDefaultAdminPassword;
    // Only ASCII digits count: 0427 passes, while 427 and 04271 are refused. The default password
    // goes through the same check.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(pin).hasMatch())
        return fail(QStringLiteral("超级用户的初始密码必须是四位数字。"));

    // Made absolute so that a relative DIR such as "." is reported with its full path.
    const QString dir = QDir(dirs.first()).absolutePath();
    try {
        install::createInstallation(dir, key, pin);
    } catch (const db::Error& e) {
        return fail(e.message());
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }

    QTextStream out(stdout);
    out << QStringLiteral("已创建数据库：%1").arg(QDir::toNativeSeparators(install::databasePath(dir))) << Qt::endl;
    // Both values go into one arg() call, which replaces %1 and %2 in a single pass, so a percent
    // sign in the path cannot be taken for a placeholder. The key itself is not printed.
    out << QStringLiteral("数据库密码（%1）已写入：%2，节 qmsvkr，键 DbKey（只有文件所有者可读写）")
               .arg(keyGiven ? QStringLiteral("按 --db-key 给出") : QStringLiteral("随机生成"),
                    QDir::toNativeSeparators(install::iniPath(dir)))
        << Qt::endl;
    out << QStringLiteral("已创建操作人员“超级用户”，初始密码%1；请登录后及时更改。")
               .arg(pinGiven ? QStringLiteral("按 --admin-password 给出") : QStringLiteral("为默认密码"))
        << Qt::endl;
    return 0;
}
