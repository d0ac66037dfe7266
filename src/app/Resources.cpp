/*
 * Registers the compiled-in Qt resources on the first call only.
 */
#include "app/Resources.h"

#include <QtGlobal>

static void InitResourcesOnce() {
    Q_INIT_RESOURCE(quenda);
}

void InitQuendaResources() {
    static bool done = false;
    if (done) return;
    done = true;
    InitResourcesOnce();
}
