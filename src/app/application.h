#pragma once
#include <QApplication>

// The application object. Errors that no handler checks (a database error,
// any other exception) end only the handler that raised them: the message is
// shown in an error box and the program goes on.
class QmsvApplication : public QApplication {
    Q_OBJECT
public:
    QmsvApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
