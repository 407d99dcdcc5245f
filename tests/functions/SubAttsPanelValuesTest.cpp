// What the subattribute range panel lets into the store, on a fixture type read from
// a file: a value its field's rule refuses is not stored and the field shows the stored
// value again, a DMX range never runs backwards, a field the user left alone is never
// written back, and a physical value keeps its decimal through export and import.

#include "ImportedFileFixture.h"

#include "functions/ContainerControlSubAtts.h"
#include "store/Module1.h"

#include <QApplication>
#include <QClipboard>

namespace {

// Rows of the DMX list in fixture_roundtrip.xml.
enum RoundTripRow { Dim16Bit = 0, Color1 = 1 };

class SubAttsPanelValues : public ImportedFilePanelTest {
protected:
    // The channel's set of that name clicked, "Allow Editing" ticked.
    void showFunctionOf(int channelRow, const QString& setName) {
        ASSERT_NO_FATAL_FAILURE(showSet(channelRow, setName));
        if (!panel->CheckBox1->isChecked())
            QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
        ASSERT_TRUE(panel->TextFieldFeatureFrom->isEnabled());
    }

    QLineEdit* field(const char* name) const {
        auto* f = panel->findChild<QLineEdit*>(QLatin1StringView(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }

    // The field's text replaced by a paste, and the field left for the name field, as a
    // click there leaves it.
    void pasteInto(QLineEdit* f, const QString& text) {
        f->setFocus();
        f->selectAll();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(f->text(), text) << "the paste reached the field";
        window->TextFieldFixTypeName->setFocus();
    }

    // Every range value of the channel rows and the remembered functions, as stored.
    static QStringList storedRanges() {
        QStringList rows;
        for (const store::Row& r : Module1::myDB->query(
                 "SELECT ACTUAL_UID, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELFUNCTION_FROM, CHANNELFUNCTION_TO, "
                 "CHANNELFUNCTION_PHYSFROM, CHANNELFUNCTION_PHYSTO, CHANNELFUNCTION_MIN_DMX_24, "
                 "CHANNELFUNCTION_MAX_DMX_24 FROM channeltype_table ORDER BY P_KEY"))
            rows << r.at(0).toText() + ' ' + r.at(1).toText() + ' ' + r.at(2).toText() + ' ' + r.at(3).toText() +
                        ' ' + r.at(4).toText() + ' ' + r.at(5).toText() + ' ' + r.at(6).toText() + ' ' +
                        r.at(7).toText();
        for (const store::Row& r : Module1::myDB->query(
                 "SELECT CFT_CHANNELFUNCTION_SUBATTRIBUTE, CFT_CHANNELFUNCTION_ATTRIBUTE_NAME, "
                 "CFT_CHANNELFUNCTION_FROM, CFT_CHANNELFUNCTION_TO, CFT_CHANNELFUNCTION_PHYSFROM, "
                 "CFT_CHANNELFUNCTION_PHYSTO, CFT_CHANNELFUNCTION_MIN_DMX_24, CFT_CHANNELFUNCTION_MAX_DMX_24 "
                 "FROM channelfunction_table ORDER BY P_KEY"))
            rows << r.at(0).toText() + ' ' + r.at(1).toText() + ' ' + r.at(2).toText() + ' ' + r.at(3).toText() +
                        ' ' + r.at(4).toText() + ' ' + r.at(5).toText() + ' ' + r.at(6).toText() + ' ' +
                        r.at(7).toText();
        return rows;
    }

    // The opening tag of the exported function of that subattribute.
    static QString functionTag(const QByteArray& xml, const QString& subAttribute) {
        for (const QString& tag : openingTags(xml, "ChannelFunction")) {
            if (tag.contains(QStringLiteral("subattribute=\"%1\"").arg(subAttribute)))
                return tag;
        }
        return {};
    }

};

TEST_F(SubAttsPanelValues, ARefusedValueNamesItsFieldStoresNothingAndTheStoredValueComesBack) {
    importData("fixture_roundtrip.xml");
    const QByteArray before = exportFixtureType();
    ASSERT_FALSE(before.isEmpty());
    const QStringList storedBefore = storedRanges();
    scripted().reset();

    const struct {
        int channel;
        const char* set;
        const char* field;
        const char* text;
        bool pasted;
        const char* message;
    } cases[] = {
        {Color1, "none defined", "TextFieldFeatureFrom", "--", false, "Encoder Readout Minumum must be a whole number."},
        {Color1, "none defined", "TextFieldFeatureTo", "5-5", false, "Encoder Readout Maximum must be a whole number."},
        {Color1, "none defined", "TextFieldFeatureTo", "", false, "Encoder Readout Maximum must be a whole number."},
        {Color1, "none defined", "TextFieldFeatureFrom", "2.5", true, "Encoder Readout Minumum must be a whole number."},
        {Color1, "none defined", "TextFieldFeaturePhysicalFrom", "1.2.3", true,
         "Physical Minumum must be a number, with at most one decimal point."},
        {Color1, "none defined", "TextFieldFeaturePhysicalTo", "2,5", true,
         "Physical Maximum must be a number, with at most one decimal point."},
        {Color1, "none defined", "TextFieldFeaturePhysicalTo", "-", false,
         "Physical Maximum must be a number, with at most one decimal point."},
        // Numbers the working database would give back as "1e+20" and "1e-05".
        {Color1, "none defined", "TextFieldFeatureFrom", "99999999999999999999", true,
         "Encoder Readout Minumum must be a whole number from -2147483648 to 2147483647."},
        {Color1, "none defined", "TextFieldFeaturePhysicalTo", "99999999999999999999", true,
         "Physical Maximum must be a number of at most 15 digits, at most 4 of them after the decimal point."},
        {Color1, "none defined", "TextFieldFeaturePhysicalFrom", "0.00001", false,
         "Physical Minumum must be a number of at most 15 digits, at most 4 of them after the decimal point."},
        {Color1, "none defined", "TextFieldFeatureDmxRangeTo", "300", false,
         "Dmx Range Maximum must be a whole number from 0 to 255."},
        {Color1, "none defined", "TextFieldFeatureDmxRangeFrom", "-5", true,
         "Dmx Range Minumum must be a whole number from 0 to 255."},
        {Color1, "none defined", "TextFieldFeatureDmxRangeFrom", "", false,
         "Dmx Range Minumum must be a whole number from 0 to 255."},
        {Dim16Bit, "Closed", "TextFieldFeatureDmxRangeTo", "65536", false,
         "Dmx Range Maximum must be a whole number from 0 to 65535."},
        // Shown 127 to 255: the maximum below the minimum.
        {Color1, "none defined", "TextFieldFeatureDmxRangeTo", "100", false,
         "Dmx Range Minumum (127) lies above Dmx Range Maximum (100): a DMX range runs from its minimum up to its "
         "maximum."},
        // Shown 0 to 127: the minimum above the maximum.
        {Color1, "Open", "TextFieldFeatureDmxRangeFrom", "200", false,
         "Dmx Range Minumum (200) lies above Dmx Range Maximum (127): a DMX range runs from its minimum up to its "
         "maximum."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.text + "\"");
        showFunctionOf(c.channel, c.set);
        const QStringList wasShown = shown();
        scripted().reset();
        QLineEdit* f = field(c.field);
        if (c.pasted)
            pasteInto(f, c.text);
        else
            typeInto(f, c.text);
        EXPECT_EQ(scripted().messages, QStringList({c.message}));
        EXPECT_EQ(shown(), wasShown) << "the stored value is shown again";
        EXPECT_EQ(storedRanges(), storedBefore) << "nothing stored";

        // Left once more, and with the rest when "Allow Editing" is unticked: nothing
        // left to store, nothing to say.
        scripted().reset();
        f->setFocus();
        window->TextFieldFixTypeName->setFocus();
        QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(storedRanges(), storedBefore);
    }
    EXPECT_EQ(exportFixtureType(), before);
}

TEST_F(SubAttsPanelValues, AnEditChangesOnlyTheFieldsEditedAndAnUntouchedRangeStaysExact) {
    importData("fixture_roundtrip.xml");
    const QByteArray before = exportFixtureType();
    const QString functionBefore = functionTag(before, "NOT_IN_ANY_CATALOGUE");
    ASSERT_TRUE(functionBefore.contains("from=\"-100\" to=\"100\" physfrom=\"-2.5\" physto=\"2.5\" "
                                        "min_dmx_24=\"8388608\" max_dmx_24=\"16777215\""))
        << functionBefore.toStdString();
    const QStringList storedBefore = storedRanges();
    scripted().reset();

    // The second function of COLOR1 starts halfway through a step of 8 bits: 127.5.
    showFunctionOf(Color1, "none defined");
    EXPECT_EQ(shown(), (QStringList{"-100", "100", "-2.5", "2.5", "127", "255"}));
    EXPECT_EQ(storedRanges(), storedBefore) << "ticking \"Allow Editing\" writes nothing";

    typeInto(panel->TextFieldFeatureTo, "90");
    typeInto(panel->TextFieldFeaturePhysicalFrom, "-2.7");
    QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();

    QByteArray expected = before;
    QString functionAfter = functionBefore;
    functionAfter.replace("to=\"100\"", "to=\"90\"").replace("physfrom=\"-2.5\"", "physfrom=\"-2.7\"");
    expected.replace(functionBefore.toUtf8(), functionAfter.toUtf8());
    const QByteArray edited = exportFixtureType();
    EXPECT_EQ(QString::fromUtf8(edited).toStdString(), QString::fromUtf8(expected).toStdString());
    EXPECT_TRUE(functionTag(edited, "NOT_IN_ANY_CATALOGUE").contains("min_dmx_24=\"8388608\""));

    // The decimal comes back with the file, and goes out again as it came.
    scripted().reset();
    importPath(lastExport);
    showFunctionOf(Color1, "none defined");
    EXPECT_EQ(shown(), (QStringList{"-100", "90", "-2.7", "2.5", "127", "255"}));
    EXPECT_EQ(exportFixtureType(), edited);
}

TEST_F(SubAttsPanelValues, AcceptedValuesAreStoredAndBackwardsEncoderAndPhysicalRangesKept) {
    const struct {
        int channel;
        const char* set;
        const char* field;
        const char* typed;
        const char* exported; // the attribute as the export writes it
    } cases[] = {
        {Color1, "none defined", "TextFieldFeaturePhysicalFrom", "-132.5", "physfrom=\"-132.5\""},
        {Color1, "none defined", "TextFieldFeaturePhysicalTo", "-3", "physto=\"-3\""}, // runs backwards
        {Color1, "none defined", "TextFieldFeatureFrom", "250", "from=\"250\""},         // above its maximum
        {Color1, "none defined", "TextFieldFeatureTo", "-120", "to=\"-120\""},
        {Color1, "none defined", "TextFieldFeatureDmxRangeFrom", "128", "min_dmx_24=\"8421504\""},
        // A maximum stands for the whole of its step, at 8 bits and at 16.
        {Color1, "none defined", "TextFieldFeatureDmxRangeTo", "200", "max_dmx_24=\"13224392\""},
        // The minimum lies halfway through the step shown as 127, which the maximum
        // typed as 127 holds whole.
        {Color1, "none defined", "TextFieldFeatureDmxRangeTo", "127", "max_dmx_24=\"8421503\""},
        {Dim16Bit, "Closed", "TextFieldFeatureDmxRangeTo", "100", "max_dmx_24=\"25855\""},
        {Dim16Bit, "Closed", "TextFieldFeatureDmxRangeFrom", "1", "min_dmx_24=\"256\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
        importData("fixture_roundtrip.xml");
        showFunctionOf(c.channel, c.set);
        typeInto(field(c.field), c.typed);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(field(c.field)->text(), c.typed);
        scripted().reset();
        const QString subAttribute = c.channel == Color1 ? "NOT_IN_ANY_CATALOGUE" : "RTDIM";
        const QString tag = functionTag(exportFixtureType(), subAttribute);
        EXPECT_TRUE(tag.contains(c.exported)) << tag.toStdString();
        scripted().reset();
    }
}

} // namespace
