/*
 * Shared support for the data-access controller tests. FakeWindows stands in for the three window
 * links and records what the controller asks of them. storeChannel writes channel rows through
 * CommitToDB, and selectRows and countRows read the working database directly. WorkingDatabaseTest
 * gives each test a fresh working database, reset module globals and a reset scripted interaction,
 * so messages() holds only what the test body caused. The links point at a FakeWindows only while
 * it lives, because its destructor sets all three to null.
 */
#pragma once

#include "store/DBAccessController.h"
#include "support/QtPrinters.h"
#include "store/Module1.h"
#include "store/WindowLinks.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkingDatabase.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// Readable failure output for texts.

// The windows the data-access class reaches, faked and registered for one test.
class FakeWindows : public MainWindowListsLink, public SubAttributePanelLink, public InstanceAttributeListLink {
public:
    // One row of the faked DMX channel list. startsAddress is the row's start-address mark;
    // beingAdded marks the empty row that stands in the list while a channel is being added.
    struct DmxRow {
        QString uid;
        bool startsAddress = false;
        bool beingAdded = false; // the row a dialog is adding
    };
    // One line appended to the instance attribute list, kept in call order so tests can compare
    // the whole sequence.
    struct InstanceRow {
        QString patch, startAddress, attribute;
    };

    // Registering in the constructor makes a member or local FakeWindows enough for the controller
    // to reach it; the destructor clears every link again so no test leaves a pointer to a dead
    // object.
    FakeWindows() {
        WindowLinks::setMainWindowLists(this);
        WindowLinks::setSubAttributePanel(this);
        WindowLinks::setInstanceAttributeList(this);
    }
    ~FakeWindows() override {
        WindowLinks::setMainWindowLists(nullptr);
        WindowLinks::setSubAttributePanel(nullptr);
        WindowLinks::setInstanceAttributeList(nullptr);
    }

    // The row accessors use at(), so a row index must lie in 0..dmxChannelRowCount()-1.
    QString currentChannelUid() const override { return uidCurrent; }
    int dmxChannelRowCount() const override { return int(dmxRows.size()); }
    QString dmxChannelUid(int row) const override { return dmxRows.at(row).uid; }
    bool dmxChannelStartsAddress(int row) const override { return dmxRows.at(row).startsAddress; }
    bool dmxChannelIsBeingAdded(int row) const override { return dmxRows.at(row).beingAdded; }
    // The emptying calls only log to events, so tests can check which were made and in what order;
    // only the DMX list also drops its rows, which tests read back after DeleteAllDBRows.
    void removeAllChannelSetRows() override { events << "channel sets emptied"; }
    void removeAllDmxChannelRows() override {
        events << "DMX channels emptied";
        dmxRows.clear();
    }
    void clearRangeFields() override { events << "range fields emptied"; }
    void appendInstanceAttribute(const QString& patch, const QString& startAddress,
                                 const QString& attribute) override {
        instanceRows.append({patch, startAddress, attribute});
    }

    // Tests set these fields directly: uidCurrent is what currentChannelUid answers, as
    // PreFlushDelete asks it.
    QString uidCurrent;
    QList<DmxRow> dmxRows;
    QStringList events;
    QList<InstanceRow> instanceRows;
};

// One channel set of a channel, as a row of the channel-set list holds it.
struct SetRow {
    // subAttribute fills CHANNELFUNCTION_SUBATTRIBUTE; from and to are the set's DMX values, kept
    // as text.
    QString subAttribute;
    QString name;
    QString from;
    QString to;
};

// Writes a channel's rows as the main window does, one CommitToDB per set.
inline void storeChannel(const QString& uid, const QString& attribute, const QString& coarse,
                         const QString& fine, const QList<SetRow>& sets) {
    // Each set gets a new controller, so no property of one set carries into the next; the
    // function range is fixed at 0..100, 0..16777215 at 24 bits and physical 0..1, with slot index
    // "-". An empty sets list writes no row.
    for (const SetRow& s : sets) {
        DBAccessController c;
        c.ACTUAL_UID = uid;
        c.CHANNELTYPE_ATTRIBUTE_NAME = attribute;
        c.CHANNELTYPE_COARSE_VALUE = coarse;
        c.CHANNELTYPE_FINE_VALUE = fine;
        c.CHANNELFUNCTION_FROM = "0";
        c.CHANNELFUNCTION_TO = "100";
        c.CHANNELFUNCTION_MIN_DMX_24 = "0";
        c.CHANNELFUNCTION_MAX_DMX_24 = "16777215";
        c.CHANNELFUNCTION_PHYSFROM = "0";
        c.CHANNELFUNCTION_PHYSTO = "1";
        c.CHANNELFUNCTION_SUBATTRIBUTE = s.subAttribute;
        c.CHANNELSET_NAME = s.name;
        c.CHANNELSET_FROM_DMX = s.from;
        c.CHANNELSET_TO_DMX = s.to;
        c.CHANNELSET_SLOT_INDEX = "-";
        c.CommitToDB();
    }
}

// Dereferences Module1::myDB without a check, so a database must be in place, as
// useFreshWorkingDatabase or FeatureDatabase leaves it.
inline store::Database& workingDb() { return *Module1::myDB; }

inline store::Rows selectRows(const char* sql, const store::SqlParams& params = {}) {
    return workingDb().query(sql, params);
}

// Answers the first column of the first row as an integer, or -1 when no row comes back; a plain
// one-value SELECT can be read with it as well as a COUNT(*).
inline qint64 countRows(const char* sql, const store::SqlParams& params = {}) {
    const store::Rows rows = selectRows(sql, params);
    return rows.empty() ? -1 : rows.front().at(0).toInteger();
}

// Every test starts from empty fixture-type tables and quiet windows.
class WorkingDatabaseTest : public ::testing::Test {
protected:
    // scripted() is reset last, so messages() starts empty for the test body.
    void SetUp() override {
        useFreshWorkingDatabase();
        resetModuleGlobals();
        scripted().reset();
    }
    // Messages shown since the test began.
    const QStringList& messages() const { return scripted().messages; }
};
