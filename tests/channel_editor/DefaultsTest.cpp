/*
 * Tests how the dialog derives default channel sets and subattribute defaults from the main
 * window's current channel: its attribute, its fine channel and the colour shortcut last clicked.
 * prepare() sets those window fields, rebuilds the dialog on the COLOR tab and clicks the matching
 * button. generatedSets() then reads each set row for comparison. Further tests cover an attribute
 * the catalogue lacks and the static ForOpenDialog entry points, with and without a dialog open.
 */
#include "DmxDialogFixture.h"

namespace {

class DefaultsTest : public DmxDialogTest {
protected:
    // The channel the main window holds, and the shortcut clicked in a dialog open on
    // the "Colour" tab (none: no click).
    WindowDmxAdd* prepare(const QString& attribute, const QString& fine, const QString& shortcut = {}) {
        // These window fields feed the generators; the UID reappears in column 8 of every
        // generated row.
        window->mAttributeNameDmxChannels = attribute;
        window->mAttributeFineDmxChannels = fine;
        window->mUIDCurrent = QStringLiteral("1007");
        Module1::persitantTabDmxAdd = QStringLiteral("COLOR");
        delete WindowDmxAdd::existing();
        WindowDmxAdd* d = WindowDmxAdd::instance();
        // Buttons are matched by caption. The EXPECT below confirms which caption the dialog
        // recorded, an empty one when no button was meant to be clicked.
        for (QPushButton* b : d->ContainerControlAttributePicker1->findChildren<QPushButton*>()) {
            if (b->text() == shortcut)
                click(b);
        }
        EXPECT_EQ(d->mLastColourButtonPressed, shortcut);
        return d;
    }

    // Name, from, to and default of each generated row.
    QStringList generatedSets() const {
        QStringList sets;
        for (int r = 0; r < setList()->rowCount(); ++r) {
            const QStringList row = setRow(r);
            sets.append(row[1] + ' ' + row[2] + ' ' + row[3] + ' ' + row[7]);
        }
        return sets;
    }
};

TEST_F(DefaultsTest, DefaultSetsByAttributeResolutionAndShortcut) {
    struct Case {
        const char* attribute;
        const char* fine;
        const char* shortcut;
        const char* subAttribute;
        QStringList sets;
    };
    // A fine channel other than empty or "0" switches to 16-bit values, so DIM open goes from 255
    // to 65535 and PAN/TILT home moves from 128 to 32768. Red gives COLORRGB1 a max default of 255
    // where Cyan gives 0, and with no shortcut a 16-bit COLORRGB1 defaults to 65535. SCROLLER with
    // the Scroller shortcut writes its sets under SCROLLERSELECT.
    const Case cases[] = {
        {"DIM", "", "", "DIM", {"closed 0 0 0", "open 255 255 0"}},
        {"DIM", "2", "", "DIM", {"closed 0 0 0", "open 65535 65535 0"}},
        {"DIM", "0", "", "DIM", {"closed 0 0 0", "open 255 255 0"}},
        {"PAN", "", "", "PAN", {"min 0 0 128", "home 128 128 128", "max 255 255 128"}},
        {"TILT", "4", "", "TILT", {"min 0 0 32768", "home 32768 32768 32768", "max 65535 65535 32768"}},
        {"COLORRGB1", "", "Cyan", "COLORRGB1", {"min 0 0 0", "max 255 255 0"}},
        {"COLORRGB1", "", "Red", "COLORRGB1", {"min 0 0 255", "max 255 255 255"}},
        {"COLORRGB1", "9", "", "COLORRGB1", {"min 0 0 65535", "max 65535 65535 65535"}},
        {"COLORRGB3", "", "Yellow", "COLORRGB3", {"min 0 0 0", "max 255 255 0"}},
        {"COLORRGB4", "", "Amber", "COLORRGB4", {"min 0 0 0", "max 255 255 0"}},
        {"COLORRGB5", "", "White", "COLORRGB5", {"min 0 0 0", "max 255 255 0"}},
        {"SCROLLER", "2", "Scroller", "SCROLLERSELECT", {"min 0 0 0", "max 65535 65535 0"}},
        {"ZOOM", "", "", "ZOOM", {"min 0 0 0", "max 255 255 0"}},
    };
    for (const Case& c : cases) {
        WindowDmxAdd* d = prepare(QString::fromLatin1(c.attribute), QString::fromLatin1(c.fine),
                                  QString::fromLatin1(c.shortcut));
        // The left-over row must disappear, because the expected lists hold only generated rows.
        setList()->addRow({"OLD", "left over"});
        d->generateMaxMinChannelsets();
        const QString label = QStringLiteral("%1/%2/%3").arg(c.attribute, c.fine, c.shortcut);
        EXPECT_EQ(generatedSets(), c.sets) << label.toStdString();
        EXPECT_EQ(window->mSubAttributeChannelSets, QString::fromLatin1(c.subAttribute)) << label.toStdString();
        for (int r = 0; r < setList()->rowCount(); ++r) {
            const QStringList row = setRow(r);
            EXPECT_EQ(row[0], QString::fromLatin1(c.subAttribute));
            EXPECT_EQ(row[4], "-");
            EXPECT_EQ(row[5], "ticked") << "Auto-Create";
            EXPECT_EQ(row[6], "clear") << "Default";
            EXPECT_EQ(row[8], "1007");
            EXPECT_EQ(setList()->cellTag(r, 2), "") << "no slot range";
        }
    }
    EXPECT_TRUE(scripted().messages.isEmpty());
}

// An attribute the catalogue lacks leaves the existing row, mSubAttributeChannelSets and the
// message record untouched.
TEST_F(DefaultsTest, AnAttributeOutsideTheCatalogueGetsNoSetsAndKeepsTheList) {
    WindowDmxAdd* d = prepare(QStringLiteral("IMPORTED_THING"), QString());
    window->mSubAttributeChannelSets = QStringLiteral("IMPORTED_SUB");
    setList()->addRow({"IMPORTED_SUB", "kept", "0", "9", "-"});
    d->generateMaxMinChannelsets();
    EXPECT_EQ(setList()->rowCount(), 1);
    EXPECT_EQ(setList()->cell(0, 1), "kept");
    EXPECT_EQ(window->mSubAttributeChannelSets, "IMPORTED_SUB");
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(DefaultsTest, ChannelFunctionDefaultsBySubattributeRangesAndShortcut) {
    struct Case {
        const char* attribute; // its first subattribute bears the same name
        const char* shortcut;
        double pan, tilt, zoomMin, zoomMax;
        QStringList stored; // from, to, physical from, physical to, DMX min, DMX max
    };
    // The pan range is halved around zero: 360 gives -180..180, and 0 falls back to 540. The
    // encoder bounds keep whole degrees toward zero, so 541 gives 270 and 270.5, and 359.5 gives
    // 179 and 179.75. Tilt uses 270 when its range is 0 or 0.5 and ignores the pan range. Zoom
    // keeps 0..100, stores the angles, swaps the ends when min exceeds max and fills a missing
    // angle with 14 or 55. Mag and Cyan give 100..0, physical 1..0.
    const Case cases[] = {
        {"PAN", "", 540, 0, 0, 0, {"-270", "270", "-270", "270", "0", "16777215"}},
        {"PAN", "", 0, 0, 0, 0, {"-270", "270", "-270", "270", "0", "16777215"}},
        {"PAN", "", 360, 0, 0, 0, {"-180", "180", "-180", "180", "0", "16777215"}},
        // The encoder counts whole degrees; the physical range keeps the half degree.
        {"PAN", "", 541, 0, 0, 0, {"-270", "270", "-270.5", "270.5", "0", "16777215"}},
        {"PAN", "", 359.5, 0, 0, 0, {"-179", "179", "-179.75", "179.75", "0", "16777215"}},
        {"TILT", "", 0, 270, 0, 0, {"-135", "135", "-135", "135", "0", "16777215"}},
        {"TILT", "", 0, 265, 0, 0, {"-132", "132", "-132.5", "132.5", "0", "16777215"}},
        {"TILT", "", 0, 0.5, 0, 0, {"-135", "135", "-135", "135", "0", "16777215"}},
        {"TILT", "", 540, 0, 0, 0, {"-135", "135", "-135", "135", "0", "16777215"}},
        {"ZOOM", "", 0, 0, 10, 40, {"0", "100", "10", "40", "0", "16777215"}},
        {"ZOOM", "", 0, 0, 10.5, 40.25, {"0", "100", "10.5", "40.25", "0", "16777215"}},
        {"ZOOM", "", 0, 0, 40, 10, {"100", "0", "40", "10", "0", "16777215"}},
        {"ZOOM", "", 0, 0, 0, 0, {"0", "100", "14", "55", "0", "16777215"}},
        {"ZOOM", "", 0, 0, 0, 30, {"0", "100", "14", "30", "0", "16777215"}},
        {"COLORRGB2", "Mag", 0, 0, 0, 0, {"100", "0", "1", "0", "0", "16777215"}},
        {"COLORRGB2", "Green", 0, 0, 0, 0, {"0", "100", "0", "1", "0", "16777215"}},
        {"COLORRGB1", "Cyan", 0, 0, 0, 0, {"100", "0", "1", "0", "0", "16777215"}},
        {"COLORRGB4", "Amber", 0, 0, 0, 0, {"0", "100", "0", "1", "0", "16777215"}},
        {"DIM", "", 0, 0, 0, 0, {"0", "100", "0", "1", "0", "16777215"}},
    };
    for (const Case& c : cases) {
        const QString attribute = QString::fromLatin1(c.attribute);
        WindowDmxAdd* d = prepare(attribute, QString(), QString::fromLatin1(c.shortcut));
        window->mSubAttributeChannelSets = attribute;
        // The physical ranges are Module1 globals, so each case sets all four to keep values from
        // an earlier case out.
        Module1::PhysicalPanRange = c.pan;
        Module1::PhysicalTiltRange = c.tilt;
        Module1::PhysicalZoomRangeMin = c.zoomMin;
        Module1::PhysicalZoomRangeMax = c.zoomMax;
        d->UpdateSubattributeDefaults();
        EXPECT_EQ(rememberedValues(attribute, attribute), c.stored)
            << c.attribute << " " << c.shortcut << " " << c.pan << "/" << c.tilt << "/" << c.zoomMin << "/"
            << c.zoomMax;
        EXPECT_EQ(d->mLastColourButtonPressed, "") << "the shortcut is forgotten";
        EXPECT_FALSE(picker()->RectangleColorDisplay->isVisible());
    }
    EXPECT_TRUE(scripted().messages.isEmpty());
}

// With no dialog open, the static entry points write sets and defaults for the window's channel
// without opening one. COLORRGB3 then gets max default 255 and 0..100. With a dialog open, its
// Yellow shortcut turns both around.
TEST_F(DefaultsTest, WithoutAnOpenDialogNoneIsOpenedAndTheOrdinaryDefaultsApply) {
    window->mAttributeNameDmxChannels = QStringLiteral("COLORRGB3");
    window->mAttributeFineDmxChannels = QString();
    window->mUIDCurrent = QStringLiteral("1002");
    WindowDmxAdd::generateMaxMinChannelsetsForOpenDialog();
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_EQ(generatedSets(), (QStringList{"min 0 0 255", "max 255 255 255"}));
    WindowDmxAdd::UpdateSubattributeDefaultsForOpenDialog();
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_EQ(rememberedValues("COLORRGB3", "COLORRGB3"), (QStringList{"0", "100", "0", "1", "0", "16777215"}));
    EXPECT_FALSE(window->isOpenOtherWindow);

    // With a dialog open, its shortcut counts.
    WindowDmxAdd* d = prepare(QStringLiteral("COLORRGB3"), QString(), QStringLiteral("Yellow"));
    window->mSubAttributeChannelSets = QStringLiteral("COLORRGB3");
    WindowDmxAdd::generateMaxMinChannelsetsForOpenDialog();
    EXPECT_EQ(generatedSets(), (QStringList{"min 0 0 0", "max 255 255 0"}));
    WindowDmxAdd::UpdateSubattributeDefaultsForOpenDialog();
    EXPECT_EQ(rememberedValues("COLORRGB3", "COLORRGB3"), (QStringList{"100", "0", "1", "0", "0", "16777215"}));
    EXPECT_EQ(d->mLastColourButtonPressed, "");
}

} // namespace
