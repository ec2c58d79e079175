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

bool RunCommand(const QString& key) { return g_runner && g_runner(key); }
void setCommandRunner(CommandRunner runner) { g_runner = runner; }
