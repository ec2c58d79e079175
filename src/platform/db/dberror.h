#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A database or dataset failure. Handlers do not catch it: it climbs to the
// application's event filter, which shows the message and ends the handler,
// the way an unhandled database error behaves everywhere in this program.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace db
