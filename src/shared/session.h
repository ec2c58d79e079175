#pragma once
#include <QFlags>
#include <QString>

class QWidget;

// What every window shares with the frame around it: the fixed keys, the
// logged-in operator, the current member of the main window's panel and the
// way to open a window that lives on a higher floor. The frame (src/app)
// fills these in; windows only read and call them.

// The walk-in customer's card and the key that matches no row.
inline const QString WalkInCard = QStringLiteral("00000");
inline const QString NoMatchKey = QStringLiteral("XXXYYYZZZ");
// The statistics windows' key that matches no row.
inline const QString StatsNoMatchKey = QStringLiteral("XXXYYYYZZZ");

// The built-in operator that passes every rights gate.
inline const QString kSuperOperator = QStringLiteral("超级用户");

// The logged-in operator's name (the login window's dlczry refers to it).
QString& OperatorName();
inline QString CurrentOperator() { return OperatorName(); }

// The current member: what the main window's member panel shows.
class MemberPanelHost {
public:
    // What RefreshMemberPanel rewrites.
    enum class PanelPart {
        TotalPaid = 0x1,      // Label15
        Balance = 0x2,        // Label16
        Points = 0x4,         // Label18
        Consumed = 0x8,       // Label20
        Debt = 0x10,          // Label22
        Bills = 0x20,         // bills and the newest bill's lines
        Payments = 0x40,
        Packages = 0x80,
        PointsJournal = 0x100,
        BalanceJournal = 0x200,
    };
    Q_DECLARE_FLAGS(PanelParts, PanelPart)
    static constexpr PanelParts AllParts = PanelParts(0x3ff);

    // The panel's texts of the current member.
    enum class Field { Card, Name, Type, Birthday, TotalPaid, Balance, Phone, Points, Consultant, Consumed, Debt };

    virtual ~MemberPanelHost() = default;
    virtual QString memberText(Field field) const = 0;
    // Tells a screen reader what just changed on the panel (a new balance)
    // where the keyboard focus of the panel's window is, without moving it.
    virtual void announce(const QString& text) {}
    QString currentCard() const { return memberText(Field::Card); }
    // Loads the member of the card; false (panel unchanged) when there is none.
    virtual bool loadMember(const QString& card) = 0;
    virtual void clearMember() = 0;
    // After a window changed the current member's money, points, packages or
    // debt: rewrites the named labels and grids.
    virtual void RefreshMemberPanel(PanelParts parts) = 0;
    // Path of the current member's first photo, or empty.
    virtual QString memberPhotoPath() const = 0;
    // The window the panel lives in (a parent for boxes).
    virtual QWidget* panelWindow() = 0;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(MemberPanelHost::PanelParts)

// The main window's member panel, or null (before start-up, in tests).
MemberPanelHost* memberPanel();
void setMemberPanel(MemberPanelHost* panel);

// After a booking changed the money, points or packages of the member of the
// card, from whichever window: the panel rewrites the parts when it shows
// that member, so that nothing opened from it starts from old figures.
void MemberBooked(const QString& card, MemberPanelHost::PanelParts parts);

// Runs a command of the main window by its key (its right, its member checks,
// then its opener), for a window that must open one of a higher floor.
// Returns false when there is no such command or it is disabled.
using CommandRunner = bool (*)(const QString& key);
bool RunCommand(const QString& key);
void setCommandRunner(CommandRunner runner);
