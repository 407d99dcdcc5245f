#include "support/WorkingDatabase.h"

void useFreshWorkingDatabase() {
    if (!Module1::myDB) {
        Module1::initialiseDBEncrypt(QStringLiteral("DoEncryption=True"), QStringLiteral("DoInMemory=True"));
    }
    auto& db = *Module1::myDB;
    db.write("DELETE FROM channeltype_table");
    db.write("DELETE FROM channelfunction_table");
    db.write("DELETE FROM wheel_table");
    db.write("DELETE FROM macro_table");
}

void resetModuleGlobals() {
    Module1::actualUID = 1000;
    Module1::editModeStatus = false;
    Module1::persitantTabDmxAdd = QStringLiteral("DIMMER");
    Module1::DmxMapWindowLocationLeft = 400;
    Module1::DmxMapWindowLocationTop = 400;
    Module1::PhysicalPanRange = 0;
    Module1::PhysicalTiltRange = 0;
    Module1::PhysicalZoomRangeMin = 0;
    Module1::PhysicalZoomRangeMax = 0;
    Module1::UpdateIndexFlag = true;
    Module1::chosenFolder.reset();
}
