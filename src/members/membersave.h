#pragma once
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The save of the member window, apart from the window: the window reads its
// fields into a MemberRecord, asks CheckNewMember and, when nothing stops
// the save, hands the record to SaveMember.
namespace membersave {

struct CarePlanLine {
    QString item;     // [护理项目名称]
    QString content;  // [护理内容]
};

struct Photo {
    QString path, caption, description;
};

// A member as the window gives it, already read and checked as texts.
struct MemberRecord {
    bool adding = true;          // false: modify the member of card
    QString card, name, gender, birthday, phone, address, remark, bodyCondition, habits, source;
    QString consultant;          // empty: none
    int height = 0, age = 0;
    double weight = 0;
    bool permanent = true;
    QString expiry;              // yyyy-MM-dd when not permanent
    std::array<double, 14> girths{}; // the page's order: start row, then end row
    // Written on add only.
    QString cardType;
    double cardValue = 0;        // the card's stored value V
    double paid = 0;             // what the member paid for it F
    QString packageCode;         // "无": no package
    QString packageName;
    double packagePrice = 0;
    // The card password as typed ("" none). A modify writes it only when
    // passwordEdited; it is stored as an Argon2id hash, never as typed.
    QString password;
    bool passwordEdited = false;
    QList<CarePlanLine> carePlan;
    QList<Photo> photos;
};

inline const QString kNoPackage = QStringLiteral("无");

// What stops the save of a new member before anything is written, and the
// field the window puts the focus in.
struct Refusal {
    enum class Field { Card, Paid, Package };
    QString message;
    Field field;
    bool error;  // shown as an error (else as a warning)
};

// A reserved card number, a card number that is taken, a payment above the
// card's value, a package that names a deleted item.
std::optional<Refusal> CheckNewMember(const MemberRecord& m);

// Writes the member in one transaction: on add his row, the package's
// sessions, the card's payment with its journal row and the consultant's
// card commission, the package's payment and commission, the points; on
// modify his personal data (and the password when edited). Both write the
// care plan and the photos anew. A failure half way leaves nothing.
void SaveMember(const MemberRecord& m);

} // namespace membersave
