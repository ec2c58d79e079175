#include <exception>
#include <memory>

#include "app/application.h"
#include "app/forms.h"
#include "app/login.h"
#include "shared/qmsvkrDM.h"
#include "app/splash.h"
#include "app/startup.h"
#include "platform/db/dberror.h"
#include "platform/input/inputmethods.h"

namespace {

void dropSplash() {
    delete splashForm;
    splashForm = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QmsvApplication app(argc, argv);
    QCoreApplication::setApplicationName(startup::kAppTitle);
    // Only the login window's closing ends the program (not the last visible window).
    app.setQuitOnLastWindowClosed(false);
    startup::applyLookAndFeel(app);
    startup::loadToolkitTranslation();

    splashForm = new TsplashForm;
    splashForm->showAndPaint();

    auto dataModule = std::make_unique<TqmsvkrDMForm>();
    const QString dbFile = startup::databasePath();
    const QString iniFile = startup::iniPath();
    const QString failure = startup::connectMainDatabase(*dataModule, dbFile, iniFile);
    if (!failure.isEmpty()) {
        startup::reportFatal(failure);
        dropSplash();
        return startup::ExitDatabase;
    }

    startup::InstanceLock lock(dbFile);
    const QString refusal = lock.acquire();
    if (!refusal.isEmpty()) {
        startup::reportFatal(refusal);
        dropSplash();
        return startup::ExitAlreadyRunning;
    }

    try {
        createAllForms();
    } catch (const std::exception& e) {
        // A window could not read what it needs: no half-built program is left running.
        const auto* dbError = dynamic_cast<const db::Error*>(&e);
        startup::reportFatal(dbError ? dbError->message() : QString::fromUtf8(e.what()));
        destroyAllForms();
        dropSplash();
        return startup::ExitDatabase;
    }

    // Read once: a change in the input-method window applies from the next start.
    input::ApplyInputMethod(startup::readInputMethod(iniFile));

    splashForm->giveWayTo(LoginForm);
    LoginForm->show();
    LoginForm->raise();
    LoginForm->activateWindow();
    const int status = app.exec();

    destroyAllForms();
    dropSplash();
    return status;
}
