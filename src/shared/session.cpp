/*
 * Holds the process-wide operator name, member panel and command runner, and passes bookings and
 * commands on to the latter two when they are set.
 */
#include "shared/session.h"

namespace {
MemberPanelHost* g_panel = nullptr;
CommandRunner g_runner = nullptr;
} // namespace

QString& OperatorName() {
    static QString name;
    return name;
}

MemberPanelHost* memberPanel() { return g_panel; }
void setMemberPanel(MemberPanelHost* panel) { g_panel = panel; }

// An empty card is turned away before the comparison, since it would equal an empty card text on
// the panel.
void MemberBooked(const QString& card, MemberPanelHost::PanelParts parts) {
    // Cards compare as the database compares them: without regard to case.
    if (g_panel && !card.isEmpty() && g_panel->currentCard().compare(card, Qt::CaseInsensitive) == 0)
        g_panel->RefreshMemberPanel(parts);
}

bool RunCommand(const QString& key) { return g_runner && g_runner(key); }
void setCommandRunner(CommandRunner runner) { g_runner = runner; }
