#pragma once
#include <QString>

#include "shared/reminderrules.h"

// The custom reminders that operators keep per member ([事件提醒]).
namespace customreminder {

struct Reminder {
    int kind = reminders::Once; // index of reminders::kKinds
    reminders::ReminderTime time;
    QString content;            // trimmed by the caller
};

inline const QString kEmptyContent = QStringLiteral("提醒内容不能为空！");

// Why the reminder cannot be stored ("" when it can): an empty content, a
// time of day that does not exist, a day or month that no calendar has.
QString refusal(const Reminder& r);

// Inserts a reminder for the card; changes one (its card stays). Both refuse
// like refusal() and then write nothing; they return the refusal.
QString AddReminder(const QString& card, const Reminder& r);
QString ChangeReminder(qint64 id, const Reminder& r);
void DeleteReminder(qint64 id);

} // namespace customreminder
