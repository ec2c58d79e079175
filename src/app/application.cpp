/*
 * Puts an exception barrier around Qt's event delivery, so that whatever a handler throws is
 * caught here and does not unwind through the event loop.
 */
#include "app/application.h"

#include <exception>

#include "platform/db/dberror.h"
#include "platform/ui/accessibleinterfaces.h"
#include "platform/ui/messages.h"

QmsvApplication::QmsvApplication(int& argc, char** argv) : QApplication(argc, argv) {
    ui::installAccessibleInterfaces();
}

bool QmsvApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::Error& e) {
        ui::error(e.message());
    } catch (const std::exception& e) {
        ui::error(QString::fromUtf8(e.what()));
    } catch (...) {
        ui::error(QStringLiteral("发生未知错误，操作没有完成。"));
    }
    // An event whose handler threw counts as not handled.
    return false;
}
