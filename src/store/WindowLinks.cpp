/*
 * Keeps one pointer per window link at file scope; each setter overwrites it and the matching
 * getter returns it unchanged, with no locking or ownership.
 */
#include "store/WindowLinks.h"

namespace WindowLinks {

namespace {
// Plain storage: a window left registered after it is destroyed would hand readers a dangling
// pointer.
MainWindowListsLink* g_mainWindowLists = nullptr;
SubAttributePanelLink* g_subAttributePanel = nullptr;
InstanceAttributeListLink* g_instanceAttributeList = nullptr;
} // namespace

MainWindowListsLink* mainWindowLists() { return g_mainWindowLists; }
void setMainWindowLists(MainWindowListsLink* link) { g_mainWindowLists = link; }

SubAttributePanelLink* subAttributePanel() { return g_subAttributePanel; }
void setSubAttributePanel(SubAttributePanelLink* link) { g_subAttributePanel = link; }

InstanceAttributeListLink* instanceAttributeList() { return g_instanceAttributeList; }
void setInstanceAttributeList(InstanceAttributeListLink* link) { g_instanceAttributeList = link; }

} // namespace WindowLinks
