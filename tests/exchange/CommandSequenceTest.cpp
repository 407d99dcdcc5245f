#include "MainWindowState.h"
#include "WheelWizardDriver.h"

#include "colour_media/WindowScollerWizard.h"
#include "colour_media/WindowSwatchbook.h"
#include "functions/ContainerControlSubAtts.h"
#include "functions/WheelSlotClass.h"
#include "macros/WindowMacros.h"
#include "store/ColourText.h"
#include "support/ConsoleFileCheck.h"
#include "ui/HighlightWays.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// Seeded sequences of ordinary commands through the real windows, the list, the
// tables and the file checked after every one, the file also against the rules a
// console relies on. Between the commands, now and then, a value is typed or pasted
// into a field, as users mistype them: refused, with a message naming the field, it
// leaves the tables, the lists and the file as they were; taken, it changes only what
// the field stands for. New FixtureType and Import come now and then with a window left
// open, as it opened or typed into (the DMX channel dialog, the channel-set dialog with
// its gel picker, the macro editor, the wheel wizard), and now and then closing the
// main window is asked for with typing in one: the question comes exactly when stored
// work or typing would be lost, and "Cancel" keeps the window with what was typed. A
// failure names the seed and the command, so the sequence can be replayed.
//
// More seeds than the suite's run outside it: with QUORVANE_MORE_SEEDS=FIRST-LAST in
// the environment the program adds the seeds FIRST to LAST, each starting from the
// start files in turn (seed modulo their number), as tests named moreSeedN:
//   QUORVANE_MORE_SEEDS=1000-1599 build/sanitize/tests/test_exchange
//       --gtest_filter='Seeds/CommandSequence.*/more*'
// (one command line).
// (GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX spread them over several processes).

namespace {

const QString kFifth = QStringLiteral(
    "It is not possible to add a fifth start address (Dmx Break).  4 is the highest amount permitted.");
const QString kFramesOverAnotherSet = QStringLiteral("The frames would take the DMX values ");
// The wizard's refusal of more frames than its function has DMX values, which a range
// typed into the panel may have narrowed.
const QRegularExpression kTooFewDmxValues(QStringLiteral("^.* has .*DMX values.*, so it cannot hold \\d+ frames\\.$"));
const QString kMacroStepsRefused =
    QStringLiteral("The fixture type was not exported: a console cannot run these macro steps.");
const QRegularExpression kOnlyAmongItsFunctionsSets(
    QStringLiteral("^The set \".*\" can only be moved among the sets of its own function, .*\\.$"));

// Files of other programs that File > "Import..." brings in over the work.
const char* const kImported[] = {"fixture_names_quotes.xml", "wheel_unused_color3.xml",
                                 "sets_out_of_order.xml", "wheel_two_functions.xml", "fixture_macros.xml"};

// Attributes the catalogue knows; DUMMY may repeat.
const char* const kAttributes[] = {"DIM",   "PAN",   "TILT",   "ZOOM",   "IRIS",  "FOCUS",      "SHUTTER",
                                   "FROST", "GOBO1", "COLOR1", "COLOR3", "DUMMY", "LAMPCONTROL"};

using highlight::goneRow;
using highlight::rowText;

// How often, in percent, a value is typed into a field between two commands.
constexpr int kTypingPercent = 10;
// How often, in percent, New or Import comes with a window left open.
constexpr int kWindowLeftOpenPercent = 60;

// What a window answers a value it refuses: the field named, with what it takes or
// where the value lies against the other end of its range.
QList<QRegularExpression> refusalsNaming(const QString& field) {
    const QString f = QRegularExpression::escape(field);
    const auto pattern = [](const QString& p) {
        return QRegularExpression(p, QRegularExpression::CaseInsensitiveOption);
    };
    return {pattern("^" + f + " must be a (whole )?number[^\\n]*\\.$"),
            pattern("^(" + f + " \\(.*\\) lies above .*|.* lies above " + f +
                    " \\(.*\\)): a DMX range runs from its minimum up to its maximum\\.( At 24 bits .*)?$"),
            // The other side of another channel of the pair, which takes the value too.
            pattern("^" + f + " \\(.*\\) would lie (above|below) the (maximum|minimum) \\(.*\\) of the .* channel "
                              "at coarse channel .*: a DMX range runs from its minimum up to its maximum\\.$")};
}

// The DMX channel dialog's refusals of a coarse and fine channel that do not go
// together.
const QStringList kChannelPairRefusals = {QStringLiteral("The Fine Channel cannot be the same as the Coarse Channel."),
                                          QStringLiteral("A Coarse Channel is required."),
                                          // A coarse channel emptied under a ticked 16-Bit box empties the fine one.
                                          QStringLiteral("The 16-Bit box is ticked, so the channel needs a fine channel: "
                                                         "Fine channel must be a whole number from 1 to 512. Untick "
                                                         "the box for an 8-bit channel.")};

// The DMX channel dialog's refusal of a change between 8 and 16 bits that two sets of a
// function would not survive apart.
const QRegularExpression kResolutionRefusal(
    QStringLiteral("^The channel .+ cannot be made (8|16)-bit: its (sets \".*\" \\(\\d+\u2013\\d+\\) and "
                   "\".*\" \\(\\d+\u2013\\d+\\) of .+ (lie within one step of 8 bits, so at 8 bits they "
                   "would share a value|would share a value at 16 bits)|set \".*\" \\(\\d+\u2013\\d+\\) would "
                   "leave the range of its function .+)\\. .*$"));

const QString kZoomHint = QStringLiteral(
    "The Physical From To values of the ZOOM subattribtue will determine the beam angle, please enter '1' in this "
    "field.");

// Values as users type or paste them: usable ones, and ones a console cannot use.
const char* const kTypedValues[] = {"12",  "0",   "255", "256", "600",  "65535",    "70000", "-5",
                                    "1.5", "2,5", "1O",  "abc", "", " 7 ", "1e3", "99999999999999999999"};

// Every attribute of a file: by its place ("path@attribute"), what it is
// ("Element@attribute") and its value. Along the path each element stands with its
// place among like siblings, a channel function by its subattribute: the export orders
// a channel's functions by their DMX ranges, which a value typed may move.
struct FileAttribute {
    QString what;
    QString value;
    bool operator==(const FileAttribute&) const = default;
};
QMap<QString, FileAttribute> fileAttributes(const QByteArray& xml) {
    QMap<QString, FileAttribute> found;
    QXmlStreamReader r(xml);
    QList<QHash<QString, int>> counts{{}};
    QStringList paths{QString()};
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (token == QXmlStreamReader::EndElement) {
            counts.removeLast();
            paths.removeLast();
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = r.attributes();
        const QString name = r.name().toString();
        QString step = name;
        if (name == QLatin1StringView("ChannelFunction"))
            step += u'{' + attributes.value(QLatin1StringView("subattribute")).toString() + u'}';
        const QString path = paths.last() + u'/' + step + QStringLiteral("[%1]").arg(++counts.last()[step]);
        counts.append(QHash<QString, int>());
        paths.append(path);
        for (const QXmlStreamAttribute& a : attributes)
            found.insert(path + u'@' + a.name().toString(), {name + u'@' + a.name().toString(), a.value().toString()});
    }
    return found;
}

// What differs between two files, as "Element@attribute", an attribute added or gone
// with its element included.
QSet<QString> changedAttributes(const QByteArray& before, const QByteArray& after) {
    const QMap<QString, FileAttribute> a = fileAttributes(before);
    const QMap<QString, FileAttribute> b = fileAttributes(after);
    QSet<QString> changed;
    for (auto i = a.cbegin(); i != a.cend(); ++i) {
        if (!b.contains(i.key()) || b.value(i.key()) != i.value())
            changed.insert(i.value().what);
    }
    for (auto i = b.cbegin(); i != b.cend(); ++i) {
        if (!a.contains(i.key()))
            changed.insert(i.value().what);
    }
    return changed;
}

// Where a sequence starts: its seed, and the file it imports first (none: an empty
// fixture type).
struct Start {
    unsigned seed;
    const char* file;
    bool more = false; // asked for outside the suite
};

void PrintTo(const Start& start, std::ostream* os) {
    *os << "seed " << start.seed << " from " << (start.file ? start.file : "nothing");
}

class CommandSequence : public WheelWizardDriver, public testing::WithParamInterface<Start> {
protected:
    // A number below n from the seeded generator (the same on every platform, which
    // the standard distributions are not): the commands' own, or while a value is
    // typed into a field the typing's, so that the commands draw what they always drew.
    static int below(std::mt19937& generator, int n) { return n <= 1 ? 0 : int(generator() % std::uint32_t(n)); }
    int below(int n) { return below(*draws, n); }
    bool chance(int percent) { return below(100) < percent; }
    // The same from a generator of its own for the roads added later (gels picked, slot
    // sets deleted, the wizard on any wheel channel), so that the earlier roads draw
    // what they always drew.
    int laterBelow(int n) { return n <= 1 ? 0 : int(laterRng() % std::uint32_t(n)); }
    bool laterChance(int percent) { return laterBelow(100) < percent; }

    QString unusedAttribute() {
        QStringList free;
        for (const char* name : kAttributes) {
            if (QLatin1StringView(name) == QLatin1StringView("DUMMY") || !attributes().contains(name))
                free.append(name);
        }
        return free.value(below(int(free.size())));
    }

    ChannelEntry randomEntry(const QString& attribute) {
        ChannelEntry e{attribute, QString::number(1 + below(6)), chance(25)};
        if (chance(15))
            e.fine = QString::number(e.coarse.toInt() + 1);
        return e;
    }

    // The channel-set dialog's save, or its Cancel when the save was refused.
    void saveSetDialog(bool cancel) {
        WindowChannelsetAdd* d = setDialog();
        if (!d)
            return;
        if (!cancel) {
            int item = below(d->PopupMenu1->count());
            // On a wheel channel, often the function that owns the wheel.
            const QString attribute = main->mAttributeNameDmxChannels;
            if (WheelSlotClass::isWheelAttribute(attribute) && chance(50)) {
                const QString owned = " : " + WheelSlotClass::wheelSubAttributeOf(attribute, {});
                for (int i = 0; i < d->PopupMenu1->count(); ++i)
                    item = d->PopupMenu1->itemText(i).endsWith(owned, Qt::CaseInsensitive) ? i : item;
            }
            d->PopupMenu1->setCurrentIndex(item);
            d->TextFieldName->setText(QString("Set %1").arg(below(1000)));
            const int from = below(200);
            d->TextFieldDmxFrom->setText(QString::number(from));
            d->TextFieldDmxTo->setText(QString::number(from + below(56)));
            // A slot, where the function chosen has a wheel, and often a gel for it.
            SlotSave slot;
            if (d->TextFieldSlotNumber->isVisible() && chance(60)) {
                slot.number = 1 + below(4);
                d->TextFieldSlotNumber->setText(QString::number(slot.number));
                slot.subAttribute = d->chosenSubAttribute();
                slot.setName = d->TextFieldName->text();
                if (laterChance(50))
                    pickAGel(&slot);
            }
            slot.wheel = slot.number > 0 && WheelSlotClass::isWheelAttribute(attribute);
            if (slot.wheel)
                noteSlotBefore(&slot);
            click(d->PushButtonUpdate);
            if (slot.wheel && !setDialog() && scripted().messages.isEmpty())
                checkSlotMedium(slot);
        }
        if (WindowChannelsetAdd* open = setDialog())
            click(open->PushButtonCancel);
    }

    // A set saved with a slot: the slot's medium before, and the gel picked for it.
    struct SlotSave {
        int number = 0;
        bool wheel = false; // the channel has a wheel the save writes
        QString subAttribute;
        QString setName;
        bool heldBefore = false;
        WheelSlotClass::SlotMedium before;
        bool othersOnSlot = false; // another listed set of the function carries the slot
        bool gel = false;
        QString gelName;
        QString gelColour;
    };

    // The colour box clicked, a gel clicked in the picker (after a search now and then),
    // "Select" or a double-click.
    void pickAGel(SlotSave* slot) {
        QTest::mouseClick(setDialog()->RectangleColorMedia, Qt::LeftButton);
        WindowSwatchbook* picker = WindowSwatchbook::existing();
        if (!picker) {
            fault("a click on the colour box opened no gel picker");
            return;
        }
        if (laterChance(30))
            QTest::keyClicks(picker->genericSearch1->cuelistSearchBox, QString::number(laterBelow(10)));
        ListBox* gels = picker->ListboxColourPicker;
        if (gels->rowCount() == 0) {
            picker->close();
            return;
        }
        const int row = laterBelow(std::min(gels->rowCount(), 40));
        gels->scrollToItem(gels->item(row, 2));
        const QPoint at = centreOf(gels, row, 2);
        QTest::mouseClick(gels->viewport(), Qt::LeftButton, {}, at);
        slot->gel = true;
        // The name a wizard frame of the same gel gets.
        slot->gelName =
            WindowScollerWizard::shortMediaName(gels->cell(row, 0), gels->cell(row, 1), gels->cell(row, 2));
        slot->gelColour = gels->cell(row, 3);
        if (laterChance(50))
            QTest::mouseDClick(gels->viewport(), Qt::LeftButton, {}, at);
        else
            click(picker->PushButton1);
        if (setDialog()->LabelWheelMediaName->text() != slot->gelName)
            fault(QString("the dialog shows the medium \"%1\" for the gel picked, \"%2\"")
                      .arg(setDialog()->LabelWheelMediaName->text(), slot->gelName));
    }

    void noteSlotBefore(SlotSave* slot) {
        slot->heldBefore =
            WheelSlotClass::heldSlotMedium(main->mUIDCurrent, main->mAttributeNameDmxChannels,
                                           slot->subAttribute, slot->number - 1, &slot->before);
        for (int r = 0; r < sets()->rowCount(); ++r)
            slot->othersOnSlot = slot->othersOnSlot || (sets()->cell(r, 0) == slot->subAttribute &&
                                                        sets()->cell(r, 4) == QString::number(slot->number));
    }

    // After the save: a gel picked is the slot's medium; without one a slot the wheel
    // held keeps its medium and a new one is named after its set. Every listed set on
    // the slot shows the slot's colour.
    void checkSlotMedium(const SlotSave& slot) {
        WheelSlotClass::SlotMedium after;
        if (!WheelSlotClass::heldSlotMedium(main->mUIDCurrent, main->mAttributeNameDmxChannels,
                                            slot.subAttribute, slot.number - 1, &after)) {
            fault(QString("slot %1 of %2 is not on the wheel after the save")
                      .arg(slot.number)
                      .arg(slot.subAttribute));
            return;
        }
        // A medium as its name and its colour, the colour read as the windows paint it.
        const auto text = [](const QString& name, const QString& colour) {
            const QColor c = colourtext::colour(colour);
            return QStringLiteral("%1 / %2 %3 %4").arg(name).arg(c.red()).arg(c.green()).arg(c.blue());
        };
        const QString now = text(after.name, after.colour);
        QString wanted;
        if (slot.gel)
            wanted = text(slot.gelName, slot.gelColour);
        else if (slot.heldBefore)
            wanted = text(slot.before.name, slot.before.colour);
        else if (!slot.othersOnSlot)
            wanted = text(slot.setName, QStringLiteral("0 0 0"));
        if (!wanted.isEmpty() && now != wanted)
            fault(QString("slot %1 of %2 holds \"%3\" after the save, not \"%4\"%5")
                      .arg(slot.number)
                      .arg(slot.subAttribute, now, wanted, slot.gel ? " (a gel picked)" : ""));
        for (int r = 0; r < sets()->rowCount(); ++r) {
            if (sets()->cell(r, 0) == slot.subAttribute &&
                sets()->cell(r, 4) == QString::number(slot.number) &&
                colourtext::colour(sets()->cellTag(r, 4)) != colourtext::colour(after.colour))
                fault(QString("the set \"%1\" on slot %2 shows %3, the slot holds %4")
                          .arg(sets()->cell(r, 1))
                          .arg(slot.number)
                          .arg(sets()->cellTag(r, 4), after.colour));
        }
    }

    void macroStep() {
        app->menuBar().item("ToolsMacros")->trigger();
        WindowMacros* w = WindowMacros::existing();
        ASSERT_NE(w, nullptr);
        ListBox* steps = w->ListboxMacroActions;
        click(w->PushButtonAddRowChannelset);
        const int row = steps->rowCount() - 1;
        ASSERT_GE(row, 0);
        clickCell(steps, row, 0);
        ListBox* chooser = w->AttributePopupBox;
        if (chooser->isVisible() && chooser->rowCount() > 0)
            clickCell(chooser, below(chooser->rowCount()), 0);
        for (const auto& [column, text] : {std::pair{1, QString::number(below(256))}, {2, QString::number(below(10))}}) {
            clickCell(steps, row, column);
            if (QLineEdit* editor = steps->cellEditor())
                QTest::keyClicks(editor, text);
        }
        click(w->PushButtonDone);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A value typed, or pasted (which no key filter stops), into a field. Answers what
    // the field then holds: a key filter may have swallowed some of what was typed.
    QString typeOrPaste(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        if (chance(50)) {
            QTest::keyClicks(field, text);
        } else {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        return field->text();
    }
    // The same, then the focus moved on, as a user leaves a field.
    QString enter(QLineEdit* field, const QString& text, QWidget* next) {
        const QString entered = typeOrPaste(field, text);
        next->setFocus();
        return entered;
    }

    // A value typed into a field: where, what the field held then, what the windows may
    // answer and change, and how things stood before.
    struct Typing {
        QString what;            // for the failure report
        QStringList names;       // the names a refusal of the value may give
        QStringList otherAnswers; // messages besides refusals that the field may give
        QString entered;
        QStringList fileAttributes; // "Element@attribute" an accepted value may change
        int dmxRow = -1;            // the DMX row whose columns below it may change
        QList<int> dmxColumns;
        bool setRangesMayChange = false; // the DMX values of the channel's sets
        bool setOrderMayChange = false;
        bool refused = false;
        QStringList tables, macros, dmxRows, setRows;
        QByteArray file; // the export before, empty when there was none
    };

    QStringList macroRows() const {
        return rowsAsText("SELECT MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME, MACRO_FIXTUREMACROSTEP_INDEX, "
                          "MACRO_FIXTUREMACROSTEP_DMX_VALUE, MACRO_FIXTUREMACROSTEP_DURATION, "
                          "MACRO_FIXTUREMACROSTEP_ATTRIBUTE FROM macro_table ORDER BY 1, 3, P_KEY");
    }

    // How things stand before a value is typed into the field.
    Typing typingInto(const QString& what, const QString& name, const QStringList& fileAttributes) {
        return {what, {name}, {}, {}, fileAttributes, -1, {}, false, false, false,
                fixtureTypeTables(), macroRows(), highlight::allRows(dmx()), setRowsShown(), lastFile};
    }

    // Whether a message is an answer the field may give to the value; notes a refusal.
    bool answersTyping(Typing& t, const QString& message) {
        if (t.otherAnswers.contains(message))
            return true;
        for (const QString& line : message.split(u'\n')) {
            bool named = kChannelPairRefusals.contains(line) && t.names.contains("Coarse channel");
            // A channel whose sets a step of 8 bits cannot keep apart stays 16-bit.
            named = named || (t.setRangesMayChange && kResolutionRefusal.match(line).hasMatch());
            for (const QString& name : t.names) {
                for (const QRegularExpression& refusal : refusalsNaming(name))
                    named = named || refusal.match(line).hasMatch();
            }
            if (!named)
                return false;
        }
        t.refused = true;
        return true;
    }

    // The main window active, as the user who types into it has made it.
    void activateMain() {
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main))
            fault("the main window did not become active");
    }

    // A value typed into one of the subattribute panel's six fields, the DMX channel
    // dialog's coarse, fine or highlight field, a macro step's value or hold cell, or
    // the header's beam angle, bad values included. Answers what it did; `typing`
    // holds what the checks after it need.
    QString typeIntoFields() {
        struct Draws {
            Draws(CommandSequence* t) : test(t) { test->draws = &test->typingRng; }
            ~Draws() { test->draws = &test->rng; }
            CommandSequence* test;
        } typingDraws(this);
        const QString text = QString::fromLatin1(kTypedValues[below(int(std::size(kTypedValues)))]);
        const int rows = dmx()->rowCount();
        // Without channels only the header takes a value: the panel shows nothing and
        // the macro editor opens only on a fixture type with attributes.
        const int where = rows == 0 ? 3 : below(4);
        if (where == 0) {
            const int row = below(rows);
            clickCell(dmx(), row, 2);
            main->WarningTimer_Action();
            ContainerControlSubAtts* panel = main->ContainerControlSubAtts1;
            if (!panel->CheckBox1->isChecked())
                click(panel->CheckBox1);
            struct Field {
                QLineEdit* field;
                const char* name;
                const char* attribute;
            };
            const Field fields[] = {
                {panel->TextFieldFeatureFrom, "Encoder Readout Minumum", "from"},
                {panel->TextFieldFeatureTo, "Encoder Readout Maximum", "to"},
                {panel->TextFieldFeatureDmxRangeFrom, "Dmx Range Minumum", "min_dmx_24"},
                {panel->TextFieldFeatureDmxRangeTo, "Dmx Range Maximum", "max_dmx_24"},
                {panel->TextFieldFeaturePhysicalFrom, "Physical Minumum", "physfrom"},
                {panel->TextFieldFeaturePhysicalTo, "Physical Maximum", "physto"}};
            const Field& f = fields[below(int(std::size(fields)))];
            const QString what = QString("\"%1\" into the panel's %2 of row %3").arg(text, f.name).arg(row);
            if (!f.field->isEnabled())
                return what + " (not editable)";
            activateMain();
            typing = typingInto(what, f.name, {QString("ChannelFunction@") + f.attribute});
            // A DMX range moved may move its function among the channel's others.
            typing->setOrderMayChange = QByteArray(f.attribute).endsWith("_dmx_24");
            if (typing->setOrderMayChange)
                typing->fileAttributes.append("ChannelFunction@index");
            const QString shown = f.field->text();
            typing->entered = enter(f.field, text, main->TextFieldFixTypeName);
            checkFieldAfterTyping(f.field, shown);
            return what;
        }
        if (where == 1) {
            const int row = below(rows);
            clickCell(dmx(), row, 2);
            const int which = below(3);
            QString what = QString("\"%1\" into the DMX dialog's %2 of row %3")
                               .arg(text, QStringList{"coarse", "fine", "highlight"}[which])
                               .arg(row);
            if (!press(main->PushButtonEditRow) || !dmxDialog())
                return what + ", which did not open";
            ContainerControlAttributePicker* p = dmxDialog()->ContainerControlAttributePicker1;
            QLineEdit* const field = QList<QLineEdit*>{p->TextFieldDmxCoarse, p->TextFieldDmxFine,
                                                       p->TextFieldHighlight}[which];
            if (which == 2) {
                typing = typingInto(what, "Highlight", {"ChannelType@highlight_value"});
            } else {
                // A coarse channel typed on a 16-bit channel proposes the fine channel
                // after it.
                typing = typingInto(what, which == 0 ? "Coarse channel" : "Fine channel",
                                    {"ChannelType@coarse", "ChannelType@fine"});
                typing->names.append(which == 0 ? "Fine channel" : "Coarse channel");
            }
            if (which == 1) {
                // A fine channel given or taken makes the channel 16-bit or 8-bit: its
                // sets, its default and its highlight follow, at the same level.
                typing->names.append("Highlight");
                typing->fileAttributes << "ChannelType@default" << "ChannelType@highlight_value"
                                       << "ChannelSet@from_dmx" << "ChannelSet@to_dmx";
                typing->setRangesMayChange = true;
            }
            typing->dmxRow = row;
            typing->dmxColumns = which == 2 ? QList<int>{5} : which == 1 ? QList<int>{0, 1, 5} : QList<int>{0, 1};
            typing->entered = enter(field, text, p->ComboBox1);
            click(dmxDialog()->PushButtonUpdate);
            if (dmxDialog())
                what += ", not saved";
            cancelDmxDialog();
            return what;
        }
        if (where == 2) {
            app->menuBar().item("ToolsMacros")->trigger();
            WindowMacros* w = WindowMacros::existing();
            if (!w)
                return "the macro editor did not open";
            ListBox* steps = w->ListboxMacroActions;
            if (steps->rowCount() == 0 || chance(20)) {
                // A step to type into later, made as every step is.
                click(w->PushButtonDone);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                macroStep();
                return "macro step";
            }
            const int row = below(steps->rowCount());
            const int column = 1 + below(2);
            const QString name = column == 1 ? "Value (0-255)" : "Hold Duration (sec)";
            const QString what = QString("\"%1\" into macro step %2, %3").arg(text).arg(row).arg(name);
            typing = typingInto(what, name, {column == 1 ? "FixtureMacroStep@dmx_value" : "FixtureMacroStep@duration"});
            clickCell(steps, row, column);
            if (QLineEdit* editor = steps->cellEditor()) {
                typing->entered = typeOrPaste(editor, text);
                QTest::keyClick(editor, Qt::Key_Return);
            }
            // Told of a refusal, the user presses "Done" once more, the old value back.
            for (int tries = 0; tries < 2 && WindowMacros::existing(); ++tries) {
                click(WindowMacros::existing()->PushButtonDone);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            if (WindowMacros::existing())
                fault("the macro editor stayed open after \"Done\"");
            return what;
        }
        const QString what = QString("\"%1\" into the header's beam angle").arg(text);
        activateMain();
        typing = typingInto(what, "Beam angle", {"Module@beam_angle"});
        // Shown on every change while a ZOOM channel exists.
        typing->otherAnswers = {kZoomHint};
        const QString shown = main->TextFieldFixTypeBeamAngle->text();
        typing->entered = enter(main->TextFieldFixTypeBeamAngle, text, main->TextFieldFixTypeName);
        checkFieldAfterTyping(main->TextFieldFixTypeBeamAngle, shown);
        return what;
    }

    // A field left shows what was typed, without the blanks around it, or, refused
    // with a message, what it showed before.
    void checkFieldAfterTyping(const QLineEdit* field, const QString& shown) {
        bool refused = false;
        for (const QString& message : scripted().messages)
            refused = refused || (message != kZoomHint && !message.isEmpty());
        const QString now = field->text();
        if (refused ? now != shown : now.trimmed() != typing->entered.trimmed())
            fault(QString("%1: the field shows \"%2\" after \"%3\" %4 (\"%5\" before)")
                      .arg(typing->what, now, typing->entered, refused ? "was refused" : "was taken", shown));
    }

    // After a refused value the tables and the lists are as before; after an accepted
    // one, only what the field stands for changed. (Before the export that follows: the
    // first one numbers the rows of an imported file anew.)
    void checkTypedValue(const Typing& t) {
        const QStringList dmxRows = highlight::allRows(dmx());
        const QStringList setRows = setRowsShown();
        if (t.refused) {
            if (fixtureTypeTables() != t.tables)
                fault("a refused value changed the tables");
            if (macroRows() != t.macros)
                fault("a refused value changed the macros");
            if (dmxRows != t.dmxRows)
                fault(QString("a refused value changed the DMX list from \"%1\" to \"%2\"")
                          .arg(t.dmxRows.join(", "), dmxRows.join(", ")));
            if (setRows != t.setRows)
                fault(QString("a refused value changed the set list from \"%1\" to \"%2\"")
                          .arg(t.setRows.join(", "), setRows.join(", ")));
            return;
        }
        // The DMX list: only the field's column of its row.
        if (dmxRows.size() != t.dmxRows.size()) {
            fault(QString("the DMX list went from %1 rows to %2").arg(t.dmxRows.size()).arg(dmxRows.size()));
        } else {
            for (int r = 0; r < dmxRows.size(); ++r) {
                const QStringList before = t.dmxRows[r].split(u'|');
                const QStringList after = dmxRows[r].split(u'|');
                for (int c = 0; c < std::max(before.size(), after.size()); ++c) {
                    if (before.value(c) != after.value(c) && !(r == t.dmxRow && t.dmxColumns.contains(c)))
                        fault(QString("DMX row %1, column %2 went from \"%3\" to \"%4\"")
                                  .arg(r)
                                  .arg(c)
                                  .arg(before.value(c), after.value(c)));
                }
            }
        }
        // The set list: the same sets, their DMX values rescaled with the channel's
        // resolution, their order with the functions' ranges.
        const auto comparable = [&t](QStringList rows) {
            for (QString& row : rows)
                row = t.setRangesMayChange ? row.section(u'|', 0, 1) : row;
            if (t.setOrderMayChange)
                rows.sort();
            return rows;
        };
        if (comparable(setRows) != comparable(t.setRows))
            fault(QString("the set list went from \"%1\" to \"%2\"").arg(t.setRows.join(", "), setRows.join(", ")));
    }

    // The export after a refused value is the one before; after an accepted value, it
    // differs only where the field's value is written.
    void checkTypedFile(const Typing& t) {
        if (t.file.isEmpty() || lastFile.isEmpty() || stepsRemoved)
            return;
        if (t.refused) {
            if (lastFile != t.file)
                fault(QString("a refused value changed the export: %1")
                          .arg(QStringList(changedAttributes(t.file, lastFile).values()).join(", ")));
            return;
        }
        QStringList beyond;
        for (const QString& attribute : changedAttributes(t.file, lastFile)) {
            if (!t.fileAttributes.contains(attribute))
                beyond.append(attribute);
        }
        beyond.sort();
        if (!beyond.isEmpty())
            fault(QString("the export changed %1 besides %2").arg(beyond.join(", "), t.fileAttributes.join(", ")));
    }

    // The export names the macro steps left on a channel that was deleted since; the
    // user removes them in the editor, each macro picked, each step clicked, "-".
    // Answers false, removing nothing, when the refusal names anything else.
    bool removeStepsOnGoneChannels(const QString& refusal) {
        static const QRegularExpression named(QStringLiteral(
            "^Macro \"(.*)\", step (\\d+) \\((.*)\\): no channel of the fixture type has the attribute (.*)\\.$"));
        QMap<QString, QList<int>> steps;
        for (const QString& line : refusal.split(u'\n').mid(1)) {
            const QRegularExpressionMatch m = named.match(line);
            if (!m.hasMatch() || m.captured(3) != m.captured(4) || attributes().contains(m.captured(3)))
                return false;
            steps[m.captured(1)].prepend(m.captured(2).toInt() - 1);
        }
        app->menuBar().item("ToolsMacros")->trigger();
        WindowMacros* w = WindowMacros::existing();
        if (!w)
            return false;
        QComboBox* macros = w->PopupMenuMacroList;
        for (int i = 0; i < macros->count(); ++i) {
            if (!steps.contains(macros->itemText(i)))
                continue;
            if (macros->currentIndex() != i) {
                macros->setCurrentIndex(i);
                emit macros->activated(i);
            }
            // From the last, so that the numbers of the others hold.
            for (int row : steps.value(macros->itemText(i))) {
                clickCell(w->ListboxMacroActions, row, 1);
                click(w->PushButtonDeleteRowChannelset);
            }
        }
        click(w->PushButtonDone);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !WindowMacros::existing();
    }

    // What a command did that it must not, noted where it happened and reported with
    // the sequence that led to it.
    void fault(const QString& what) { faults.append(what); }

    // A console loads the exported file: every value usable, but for those the file
    // the sequence started from brings on purpose and those of a fault being mended.
    void checkConsoleFile(const QByteArray& file, const QString& where) {
        if (file.isEmpty())
            return;
        for (const QString& v : consolefile::unallowed(file, allowed))
            fault(QString("%1: %2").arg(where, v));
    }

    // Every function whose sets carry a slot names a wheel of its attribute holding it,
    // in the file the export writes now (while no warning refuses the export).
    void checkWheelLinks(const QString& where) {
        exported = false;
        lastFile.clear();
        stepsRemoved = false;
        if (main->WarningDuplicateAttribute || main->WarningDuplicateChannel)
            return;
        scripted().reset();
        QByteArray file = exportNow();
        if (file.isEmpty() && scripted().messages.size() == 1 &&
            scripted().messages.front().startsWith(kMacroStepsRefused) &&
            removeStepsOnGoneChannels(scripted().messages.front())) {
            stepsRemoved = true;
            scripted().reset();
            file = exportNow();
        }
        exported = !file.isEmpty();
        lastFile = file;
        if (file.isEmpty())
            fault(QString("%1: the export wrote nothing: %2").arg(where, scripted().messages.join(" | ")));
        for (const QString& f : wheelLinkFaults(file))
            fault(QString("%1: %2").arg(where, f));
        checkConsoleFile(file, where);
        scripted().reset();
    }

    // The row every list remembers is the row it shows highlighted: both lists of the
    // main window, and the wizard's frames while it is open.
    void checkHighlightIsRemembered(const QString& where) {
        if (dmx()->highlightedRow() != main->mRowDmxChannels)
            fault(QString("%1: DMX row %2 highlighted, %3 remembered")
                      .arg(where)
                      .arg(dmx()->highlightedRow())
                      .arg(main->mRowDmxChannels));
        if (sets()->highlightedRow() != main->mRowChannelset)
            fault(QString("%1: set row %2 highlighted, %3 remembered")
                      .arg(where)
                      .arg(sets()->highlightedRow())
                      .arg(main->mRowChannelset));
        if (WindowScollerWizard* w = wizard(); w && w->ListboxSlots->highlightedRow() != w->mRowSlotList)
            fault(QString("%1: frame %2 highlighted, %3 remembered")
                      .arg(where)
                      .arg(w->ListboxSlots->highlightedRow())
                      .arg(w->mRowSlotList));
    }

    // A key that moves the highlight of a list, as a keyboard user reaches the row "-"
    // and "…" will act on: the list focused as Tab leaves it, then the key. Answers the
    // key's name.
    QString keyMove(ListBox* list) {
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_PageUp, {}},
            {Qt::Key_PageDown, {}}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}}, {Qt::Key_Home, {}}, {Qt::Key_End, {}}};
        focusList(list);
        const auto& [key, modifiers] = keys[below(int(std::size(keys)))];
        QTest::keyClick(list, key, modifiers);
        return QKeySequence(QKeyCombination(modifiers, key)).toString();
    }

    // "…" under a list: the dialog opens on the highlighted row, or none opens.
    bool editHighlighted(ListBox* list) {
        const int row = list->highlightedRow();
        const std::optional<QString> shown = pressEdit(list);
        if (!shown) {
            if (row >= 0)
                fault("\"…\" opened no dialog for the highlighted row");
            return false;
        }
        if (*shown != list->cell(row, editedColumn(list)))
            fault(QString("\"…\" opened \"%1\", row %2 is highlighted").arg(*shown).arg(row));
        return true;
    }

    // "-" under a list (of more than one set): the highlighted row goes, or none.
    void deleteHighlighted(ListBox* list) {
        const int row = list->highlightedRow();
        const QString seen = rowText(list, row);
        const QString gone = pressMinus(list);
        if (gone != seen)
            fault(QString("\"-\" deleted \"%1\", \"%2\" (row %3) was highlighted").arg(gone, seen).arg(row));
    }

    // A wheel the file brought that no function names, of an attribute the wizard
    // serves and no channel has: a channel made for it may take it. Empty for none.
    QString unusedWheelAttribute() const {
        for (const store::Row& row : Module1::myDB->query(
                 "SELECT w.WHEEL_ATTRIBUTE_NAME FROM wheel_table AS w WHERE NOT EXISTS (SELECT 1 FROM "
                 "channeltype_table AS c WHERE c.CHANNELFUNCTION_WHEEL_NUMBER = w.WHEEL_INDEX + 1) "
                 "ORDER BY w.P_KEY")) {
            const QString attribute = row.text("WHEEL_ATTRIBUTE_NAME").toUpper();
            if (QStringList{"SCROLLER", "COLOR1", "COLOR2", "COLOR3"}.contains(attribute) &&
                !attributes().contains(attribute, Qt::CaseInsensitive))
                return attribute;
        }
        return {};
    }

    // "-" on each set of the current channel that carries a slot, until none does; the
    // only set left goes through the dialog "-" opens, by a set without a slot.
    QString deleteSlotSets() {
        int deleted = 0;
        for (int guard = 0; guard < 64; ++guard) {
            int row = -1;
            for (int r = 0; r < sets()->rowCount() && row < 0; ++r)
                row = sets()->cell(r, 4).toLongLong() > 0 ? r : -1;
            if (row < 0)
                break;
            clickCell(sets(), row, 1);
            if (sets()->rowCount() > 1) {
                deleteHighlighted(sets());
            } else if (press(main->PushButtonDeleteRowChannelset)) {
                if (WindowChannelsetAdd* d = setDialog()) {
                    const QString owned =
                        " : " + WheelSlotClass::wheelSubAttributeOf(main->mAttributeNameDmxChannels, {});
                    for (int i = 0; i < d->PopupMenu1->count(); ++i) {
                        if (d->PopupMenu1->itemText(i).endsWith(owned, Qt::CaseInsensitive))
                            d->PopupMenu1->setCurrentIndex(i);
                    }
                    d->TextFieldName->setText("open");
                    d->TextFieldDmxFrom->setText("0");
                    d->TextFieldDmxTo->setText("255");
                    d->TextFieldSlotNumber->setText(QString());
                    click(d->PushButtonUpdate);
                }
                if (WindowChannelsetAdd* open = setDialog()) {
                    click(open->PushButtonCancel);
                    break;
                }
            }
            ++deleted;
        }
        return QString("%1 slot sets deleted").arg(deleted);
    }

    // The wheel wizard on a COLOR1 channel (one is added when there is none), or on a
    // channel just made beside a wheel no function names: frames added, renamed,
    // removed and dragged, then "Done" or "Cancel".
    QString wizardSession() {
        // A channel just made holds only the dialog's "min" and "max": "Done" makes its
        // wheel function's sets exactly the frames, without a question.
        QString justMade;
        int channel = -1;
        if (const QString attribute = unusedWheelAttribute(); !attribute.isEmpty()) {
            addChannel(randomEntry(attribute));
            cancelDmxDialog();
            channel = rowWith(dmx(), 2, attribute);
            if (channel >= 0)
                justMade = attribute;
        }
        // Any channel the wizard serves, now and then.
        if (channel < 0 && laterChance(40)) {
            QList<int> wheelChannels;
            for (int r = 0; r < dmx()->rowCount(); ++r) {
                if (QStringList{"SCROLLER", "COLOR1", "COLOR2", "COLOR3"}.contains(dmx()->cell(r, 2),
                                                                                   Qt::CaseInsensitive))
                    wheelChannels.append(r);
            }
            if (!wheelChannels.isEmpty())
                channel = wheelChannels[laterBelow(int(wheelChannels.size()))];
        }
        if (channel < 0)
            channel = rowWith(dmx(), 2, "COLOR1");
        if (channel < 0) {
            addChannel(randomEntry("COLOR1"));
            cancelDmxDialog();
            channel = rowWith(dmx(), 2, "COLOR1");
            if (channel < 0)
                return "wizard: no COLOR1 channel";
        }
        // A click on the channel's row unless it is the current one already, whose
        // highlighted set stays.
        if (dmx()->highlightedRow() != channel)
            clickCell(dmx(), channel, 2);
        QStringList steps{QString("wizard on row %1").arg(channel)};
        // Now and then the sets with a slot go first, with "-": the wheel stays with the
        // function while none of its sets carries a slot.
        if (justMade.isEmpty() && laterChance(30))
            steps.append(deleteSlotSets());
        // The channel's wheel and whether a set of its function carries one of its slots.
        const QString attribute = main->mAttributeNameDmxChannels;
        const QString wheelFunction = WheelSlotClass::storedWheelSubAttribute(main->mUIDCurrent, attribute);
        bool carried = false;
        for (int r = 0; r < sets()->rowCount(); ++r) {
            WheelSlotClass::SlotMedium held;
            const qint64 slot = sets()->cell(r, 4).toLongLong();
            carried = carried || (sets()->cell(r, 0) == wheelFunction && slot > 0 &&
                                  WheelSlotClass::heldSlotMedium(main->mUIDCurrent, attribute, wheelFunction,
                                                                 slot - 1, &held));
        }
        // The wheel function's sets as names and slots.
        QStringList wheelSetsBefore;
        for (int r = 0; r < sets()->rowCount(); ++r) {
            if (sets()->cell(r, 0) == wheelFunction)
                wheelSetsBefore.append(sets()->cell(r, 1) + u' ' + sets()->cell(r, 4));
        }
        if (!openWizard()) {
            fault("the wizard did not open");
            return "wizard";
        }
        if (!justMade.isEmpty())
            steps.append(QString("a %1 channel just made beside an unused wheel").arg(justMade));
        checkHighlightIsRemembered(steps.join(", "));
        ListBox* frames = wizard()->ListboxSlots;
        const QStringList loaded = highlight::allRows(frames);
        for (int i = 1 + below(5); i > 0; --i) {
            const int n = frames->rowCount();
            const int what = n == 0 ? 0 : below(4);
            const int row = below(n);
            if (what == 0) {
                doubleClickGel(below(8));
                steps.append("add");
            } else if (what == 1) {
                clickCell(frames, row, 1);
                if (QLineEdit* editor = frames->cellEditor()) {
                    editor->selectAll();
                    QTest::keyClicks(editor, QString("Frame %1").arg(below(100)));
                    QTest::keyClick(editor, Qt::Key_Return);
                } else {
                    fault("a click on a frame's name opened no editor");
                }
                steps.append(QString("rename %1").arg(row));
            } else if (what == 2) {
                clickCell(frames, row, 0);
                const QString highlighted = rowText(frames, frames->highlightedRow()).section(u'|', 1);
                const QStringList before = columnTexts(frames, 1);
                click(wizard()->PushButtonRemove);
                const QStringList after = columnTexts(frames, 1);
                if (before.size() == after.size() || goneRow(before, after) != highlighted.section(u'|', 0, 0))
                    fault(QString("\"Remove Frame\" took another frame than %1").arg(highlighted));
                steps.append(QString("remove %1").arg(row));
            } else if (n > 1) {
                const int to = below(n);
                dragAbove(frames, row, to);
                steps.append(QString("drag %1 above %2").arg(row).arg(to));
            }
            checkHighlightIsRemembered(steps.join(", "));
        }
        // A set of the channel clicked in the main window meanwhile: "Done" rewrites the
        // rows around it.
        if (sets()->rowCount() > 0 && chance(50)) {
            const int set = below(sets()->rowCount());
            clickCell(sets(), set, 1);
            steps.append(QString("set %1 clicked").arg(set));
        }
        if (chance(75) && frames->rowCount() > 0) {
            // Where a set that is not a frame would go, the user agrees or goes back.
            const bool agree = chance(50);
            scripted().answers = {agree ? "actionPressed" : "cancelPressed"};
            const qsizetype questionsBefore = scripted().questions.size();
            const QStringList tablesBefore = fixtureTypeTables();
            const QStringList framesAtDone = columnTexts(frames, 1);
            const bool edited = highlight::allRows(frames) != loaded;
            if (!edited)
                steps.append("frames as loaded");
            click(wizard()->PushButton1);
            const bool asked = scripted().questions.size() > questionsBefore;
            scripted().answers.clear();
            steps.append(asked ? (agree ? "Done, Replace" : "Done, Go Back") : "Done");
            const auto setsOf = [this](const QString& function) {
                QStringList names;
                for (int r = 0; r < sets()->rowCount(); ++r) {
                    if (sets()->cell(r, 0) == function)
                        names.append(sets()->cell(r, 1));
                }
                return names;
            };
            if (!justMade.isEmpty()) {
                const QString function = WheelSlotClass::wheelSubAttributeOf(justMade, {});
                const QStringList setsOfWheel = setsOf(function);
                if (asked)
                    fault("\"Done\" asked before the sets of a channel just made went");
                if (wizard() || setsOfWheel != framesAtDone)
                    fault(QString("\"Done\" on a channel just made left %1 as \"%2\", the frames were \"%3\"")
                              .arg(function, setsOfWheel.join(", "), framesAtDone.join(", ")));
            } else if (!edited) {
                // Frames as loaded write nothing and ask nothing; only a channel just made
                // (its wheel function holding the DMX dialog's "min" and "max") takes them.
                if (asked || wizard())
                    fault("\"Done\" on the frames as loaded asked or stayed open");
                else if (fixtureTypeTables() != tablesBefore &&
                         (wheelSetsBefore != QStringList{"min -", "max -"} ||
                          setsOf(wheelFunction) != framesAtDone))
                    fault(QString("\"Done\" on the frames as loaded wrote; %1 held \"%2\"")
                              .arg(wheelFunction, wheelSetsBefore.join(", ")));
            } else if (!carried && !wizard()) {
                // No set carried a slot of the wheel: the frames are the function's sets.
                const QStringList setsOfWheel = setsOf(wheelFunction);
                if (setsOfWheel != framesAtDone)
                    fault(QString(
                              "\"Done\" on a wheel no set of %1 carried left its sets as \"%2\", the frames "
                              "were \"%3\"")
                              .arg(wheelFunction, setsOfWheel.join(", "), framesAtDone.join(", ")));
            }
            if (wizard()) {
                // Frames over a set of another of the channel's functions are refused,
                // saying so, and "Go Back" returns to the frames with nothing written;
                // anything else that keeps the wizard open is a fault.
                if (asked && !agree) {
                    if (fixtureTypeTables() != tablesBefore)
                        fault("\"Go Back\" wrote");
                } else if (scripted().messages.filter(kFramesOverAnotherSet).isEmpty() &&
                           scripted().messages.filter(kTooFewDmxValues).isEmpty()) {
                    fault("\"Done\" left the wizard open");
                }
                click(wizard()->PushButton2);
            }
        } else {
            click(wizard()->PushButton2);
            steps.append("Cancel");
        }
        return steps.join(", ");
    }

    // A window the user left open when New, Import or closing comes: what it is and
    // whether what it shows was typed, picked or moved by the user; what it shows of
    // that (empty once it has gone), whether it is still open, and its own way out
    // without saving (its Cancel, or its close box where it has no Cancel).
    struct WindowLeftOpen {
        QString what;
        bool typed = false;
        std::function<QString()> shows;
        std::function<bool()> open;
        std::function<void()> cancel;
    };

    // The windows a sequence leaves open before New, Import or closing: the DMX channel
    // dialog, the channel-set dialog (the gel picker with it), the macro editor or the
    // wheel wizard, drawn from the generator of New and Import like all their choices.
    enum class WindowKind { DmxDialog, SetDialog, MacroEditor, WheelWizard };

    // One window opened where the work allows it (the kind drawn first, else the next
    // that the work allows), as it opened or typed into. None when the work allows none.
    std::optional<WindowLeftOpen> leaveAWindowOpen(bool type) {
        const int first = below(replacing, 4);
        const qsizetype messagesBefore = scripted().messages.size();
        std::optional<WindowLeftOpen> window;
        for (int k = 0; k < 4 && !window; ++k) {
            switch (WindowKind((first + k) % 4)) {
            case WindowKind::DmxDialog:
                window = dmxDialogLeftOpen(type);
                break;
            case WindowKind::SetDialog:
                window = setDialogLeftOpen(type);
                break;
            case WindowKind::MacroEditor:
                window = macroEditorLeftOpen(type);
                break;
            case WindowKind::WheelWizard:
                window = wizardLeftOpen(type);
                break;
            }
        }
        // Opening and typing say nothing: nothing is stored or checked yet.
        if (scripted().messages.size() > messagesBefore)
            fault(QString("%1 said \"%2\"")
                      .arg(window ? window->what : QStringLiteral("opening a window"),
                           scripted().messages.mid(messagesBefore).join(" | ")));
        return window;
    }

    // The DMX channel dialog of the highlighted channel ("…"), its highlight typed;
    // or of a new channel ("+"), its start box clicked.
    std::optional<WindowLeftOpen> dmxDialogLeftOpen(bool type) {
        const bool add = below(replacing, 2) == 0;
        WindowLeftOpen w;
        if (add) {
            if (!press(main->PushButtonAddRow) || !dmxDialog()) {
                fault("\"+\" under the DMX list opened no dialog");
                return std::nullopt;
            }
            w.what = "the DMX dialog of \"+\"";
            w.shows = [] {
                const WindowDmxAdd* d = dmxDialog();
                return d ? QString("start %1, coarse %2")
                               .arg(d->CheckBoxDmxBreak->isChecked())
                               .arg(d->ContainerControlAttributePicker1->TextFieldDmxCoarse->text())
                         : QString();
            };
        } else {
            const int row = dmx()->highlightedRow();
            if (!editHighlighted(dmx()))
                return std::nullopt;
            w.what = QString("the DMX dialog of row %1").arg(row);
            w.shows = [] {
                return dmxDialog() ? dmxDialog()->ContainerControlAttributePicker1->TextFieldHighlight->text()
                                   : QString();
            };
        }
        w.open = [] { return dmxDialog() != nullptr; };
        w.cancel = [this] { cancelDmxDialog(); };
        if (!type)
            return w;
        const QString shown = w.shows();
        if (add) {
            click(dmxDialog()->CheckBoxDmxBreak);
            w.what += ", its start box clicked";
        } else {
            QLineEdit* highlight = dmxDialog()->ContainerControlAttributePicker1->TextFieldHighlight;
            QString value = QString::number(below(replacing, 256));
            if (value == shown)
                value = QString::number((value.toInt() + 1) % 256);
            highlight->selectAll();
            QTest::keyClicks(highlight, value);
            w.what += QString(", highlight %1 typed").arg(value);
        }
        w.typed = w.shows() != shown;
        return w;
    }

    // The channel-set dialog ("…") on a set of the highlighted channel, its name
    // retyped; or on a set with a slot, a gel clicked in the picker its colour box
    // opens, neither "Select" nor "Save". For a gel a wheel channel is clicked first,
    // where the highlighted one is none.
    std::optional<WindowLeftOpen> setDialogLeftOpen(bool type) {
        const bool wantGel = type && below(replacing, 2) == 0;
        if (wantGel && !WheelSlotClass::isWheelAttribute(main->mAttributeNameDmxChannels)) {
            QList<int> wheelChannels;
            for (int r = 0; r < dmx()->rowCount(); ++r) {
                if (WheelSlotClass::isWheelAttribute(dmx()->cell(r, 2)))
                    wheelChannels.append(r);
            }
            if (!wheelChannels.isEmpty())
                clickCell(dmx(), wheelChannels[below(replacing, int(wheelChannels.size()))], 2);
        }
        const int rows = sets()->rowCount();
        if (rows == 0)
            return std::nullopt;
        QList<int> slotSets;
        for (int r = 0; r < rows; ++r) {
            if (sets()->cell(r, 4).toLongLong() > 0)
                slotSets.append(r);
        }
        const bool gel = wantGel && !slotSets.isEmpty();
        const int row = gel ? slotSets[below(replacing, int(slotSets.size()))] : below(replacing, rows);
        clickCell(sets(), row, 1);
        if (!editHighlighted(sets()))
            return std::nullopt;
        WindowLeftOpen w;
        w.what = QString("the set dialog on set %1 of row %2").arg(row).arg(dmx()->highlightedRow());
        w.shows = [] { return setDialog() ? setDialog()->TextFieldName->text() : QString(); };
        w.open = [] { return setDialog() != nullptr; };
        w.cancel = [] {
            if (WindowChannelsetAdd* d = setDialog())
                click(d->PushButtonCancel);
        };
        if (!type)
            return w;
        if (gel && setDialog()->RectangleColorMedia->isVisible()) {
            QTest::mouseClick(setDialog()->RectangleColorMedia, Qt::LeftButton);
            WindowSwatchbook* picker = WindowSwatchbook::existing();
            if (!picker || picker->ListboxColourPicker->rowCount() == 0) {
                fault(w.what + ": a click on the colour box of a slot set opened no gel picker with gels");
                return w;
            }
            ListBox* gels = picker->ListboxColourPicker;
            const int g = below(replacing, std::min(gels->rowCount(), 40));
            gels->scrollToItem(gels->item(g, 2));
            clickCell(gels, g, 2);
            w.what += QString(", gel %1 clicked in the picker").arg(gels->cell(g, 1));
            // The medium the dialog shows for it, with the picker still open.
            w.shows = [] {
                return setDialog() && WindowSwatchbook::existing() ? setDialog()->LabelWheelMediaName->text()
                                                                   : QString();
            };
            w.open = [] { return setDialog() != nullptr || WindowSwatchbook::existing() != nullptr; };
            // A gel picked is input even where it is the slot's medium already.
            w.typed = true;
            return w;
        }
        QLineEdit* name = setDialog()->TextFieldName;
        const QString shown = name->text();
        QString typed = QString("Renamed %1").arg(below(replacing, 1000));
        if (typed == shown)
            typed += u'!';
        name->selectAll();
        QTest::keyClicks(name, typed);
        w.what += ", its name retyped";
        w.typed = name->text() != shown;
        return w;
    }

    // The macro editor: a step added, an attribute picked for it, a value typed into
    // it, with Return or still being typed, no "Done".
    std::optional<WindowLeftOpen> macroEditorLeftOpen(bool type) {
        trigger("ToolsMacros");
        WindowMacros* editor = WindowMacros::existing();
        if (!editor) {
            // The editor opens on any fixture type with channels, which New and Import
            // are reached with.
            fault("the macro editor did not open");
            return std::nullopt;
        }
        WindowLeftOpen w;
        w.what = "the macro editor";
        w.shows = [] {
            const WindowMacros* m = WindowMacros::existing();
            if (!m)
                return QString();
            const ListBox* list = m->ListboxMacroActions;
            QStringList steps;
            for (int r = 0; r < list->rowCount(); ++r)
                steps.append(list->shownCell(r, 0) + u'/' + list->shownCell(r, 1) + u'/' + list->shownCell(r, 2));
            return m->PopupMenuMacroList->currentText() + ": " + steps.join(", ");
        };
        w.open = [] { return WindowMacros::existing() != nullptr; };
        // The editor has no Cancel: its close box lets the steps go unsaved.
        w.cancel = [] {
            if (WindowMacros* m = WindowMacros::existing())
                m->close();
        };
        if (!type)
            return w;
        const QString shown = w.shows();
        ListBox* steps = editor->ListboxMacroActions;
        click(editor->PushButtonAddRowChannelset);
        const int row = steps->rowCount() - 1;
        w.what += ", a step added";
        if (row >= 0) {
            clickCell(steps, row, 0);
            ListBox* chooser = editor->AttributePopupBox;
            if (chooser->isVisible() && chooser->rowCount() > 0) {
                clickCell(chooser, below(replacing, chooser->rowCount()), 0);
                w.what += ", its attribute picked";
            }
            clickCell(steps, row, 1);
            if (QLineEdit* cell = steps->cellEditor()) {
                const QString value = QString::number(below(replacing, 256));
                QTest::keyClicks(cell, value);
                const bool enter = below(replacing, 2) == 0;
                if (enter)
                    QTest::keyClick(cell, Qt::Key_Return);
                w.what += QString(", value %1 typed%2").arg(value, enter ? " and Return" : "");
            }
        }
        w.typed = w.shows() != shown;
        return w;
    }

    // The wheel wizard on a wheel channel (the highlighted one when it is one): a frame
    // renamed with Return, or its name still being typed; a frame added where the wheel
    // has none.
    std::optional<WindowLeftOpen> wizardLeftOpen(bool type) {
        const auto servedByWizard = [this](int row) {
            return QStringList{"SCROLLER", "COLOR1", "COLOR2", "COLOR3"}.contains(dmx()->cell(row, 2),
                                                                                  Qt::CaseInsensitive);
        };
        int channel = dmx()->highlightedRow();
        if (channel < 0 || !servedByWizard(channel)) {
            QList<int> wheelChannels;
            for (int r = 0; r < dmx()->rowCount(); ++r) {
                if (servedByWizard(r))
                    wheelChannels.append(r);
            }
            if (wheelChannels.isEmpty())
                return std::nullopt;
            channel = wheelChannels[below(replacing, int(wheelChannels.size()))];
            clickCell(dmx(), channel, 2);
        }
        main->WarningTimer_Action();
        if (!main->PushButtonScrollerGelstring->isVisible()) {
            fault(QString("no \"Wheel Wizard...\" for the %1 channel of row %2")
                      .arg(dmx()->cell(channel, 2))
                      .arg(channel));
            return std::nullopt;
        }
        click(main->PushButtonScrollerGelstring);
        if (!wizard()) {
            fault(QString("the wizard did not open on row %1").arg(channel));
            return std::nullopt;
        }
        WindowLeftOpen w;
        w.what = QString("the wizard on row %1").arg(channel);
        w.shows = [] {
            const WindowScollerWizard* z = wizard();
            if (!z)
                return QString();
            QStringList frames;
            for (int r = 0; r < z->ListboxSlots->rowCount(); ++r)
                frames.append(z->ListboxSlots->shownCell(r, 1) + u'/' + z->ListboxSlots->shownCell(r, 2));
            return frames.join(", ");
        };
        w.open = [] { return wizard() != nullptr; };
        w.cancel = [] {
            if (WindowScollerWizard* z = wizard())
                click(z->PushButton2);
        };
        if (!type)
            return w;
        const QString shown = w.shows();
        ListBox* frames = wizard()->ListboxSlots;
        if (frames->rowCount() == 0) {
            doubleClickGel(below(replacing, 8));
            w.what += ", a frame added";
        } else {
            const int row = below(replacing, frames->rowCount());
            const bool enter = below(replacing, 2) == 0;
            clickCell(frames, row, 1);
            if (QLineEdit* editor = frames->cellEditor()) {
                QString name = QString("Frame %1").arg(below(replacing, 100));
                if (name == editor->text())
                    name += u'!';
                editor->selectAll();
                QTest::keyClicks(editor, name);
                if (enter)
                    QTest::keyClick(editor, Qt::Key_Return);
                w.what += QString(enter ? ", frame %1 renamed" : ", frame %1's name being typed").arg(row);
            } else {
                fault(w.what + QString(": a click on the name of frame %1 opened no editor").arg(row));
            }
        }
        w.typed = w.shows() != shown;
        return w;
    }

    // The window's own way out taken, and the deferred deletes done; a fault when it
    // stays.
    void closeByItsOwnCancel(const WindowLeftOpen& window, const QString& what) {
        window.cancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (window.open()) {
            fault(what + ", the window's own Cancel: the window stayed open");
            window.cancel();
        }
    }

    // Closing the main window asked for while a window holds typing: one question,
    // captioned "Close"; "Cancel" keeps the main window, the window with its typing and
    // everything else as it was. The user then lets the typing go by the window's own
    // Cancel, and goes on.
    QString closeRefused(const WindowLeftOpen& window, QString what) {
        what += ", closing the main window";
        const QStringList before = finalState(main, {});
        const QString shown = window.shows();
        scripted().reset();
        scripted().answers = {"cancelPressed"};
        const bool closed = main->close();
        scripted().answers.clear();
        what += ", Cancel";
        if (scripted().questions.size() != 1) {
            fault(QString("%1: asked %2 times").arg(what).arg(scripted().questions.size()));
        } else {
            const ScriptedInteraction::Question& q = scripted().questions.front();
            if (q.message != exchangedwork::kChangesLost || q.action != "Close" || q.cancel != "Cancel")
                fault(QString("%1: asked \"%2\" with \"%3\" and \"%4\"").arg(what, q.message, q.action, q.cancel));
        }
        if (closed || !main->isVisible()) {
            fault(what + ": the main window closed");
            // Nothing more of this sequence can be judged against a window that is gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (main.isNull())
                main = startMainWindow();
            main->show();
            return what;
        }
        if (!window.open())
            fault(what + ": the window closed");
        else if (window.shows() != shown)
            fault(QString("%1: the window shows \"%2\", not \"%3\"").arg(what, window.shows(), shown));
        if (finalState(main, scripted().messages) != before)
            fault(what + " changed the work");
        scripted().reset();
        closeByItsOwnCancel(window, what);
        return what + ", the window's own Cancel";
    }

    // File > "New FixtureType" or File > "Import..." of a file of tests/data, often after
    // a header field typed, now and then with a window left open before it (see
    // leaveAWindowOpen), as it opened or typed into. Where the work differs from the
    // export the checks of the last command wrote, or the window holds typing, the
    // question comes: "Cancel" must leave everything as it was, the window open with
    // what was typed, and open no file dialog; then the command is agreed to. Where
    // neither (nothing typed), the command goes through unasked. Either way the work is
    // then the command's, empty or the file's, and the window has gone with it. Now and
    // then, with typing in a window, closing the main window is asked for instead (see
    // closeRefused), and the sequence goes on. The choices come from a generator of
    // their own, so that the other commands of a seed stay the same.
    QString replaceWork() {
        const bool import = replacing() % 2 == 0;
        const char* item = import ? "FileImport" : "FileNewFixtureType";
        const char* file = kImported[replacing() % std::size(kImported)];
        const bool headerDrawn = replacing() % 4 != 0;
        const bool windowLeftOpen = below(replacing, 100) < kWindowLeftOpenPercent;
        const bool typeIntoWindow = windowLeftOpen && below(replacing, 4) != 0;
        // Typing in a window is asked about on its own about as often as with the header.
        const bool typed = headerDrawn && !(typeIntoWindow && below(replacing, 2) == 0);
        QString what = import ? QString("Import %1").arg(file) : QString("New FixtureType");
        QString leadIn;
        if (typed) {
            QTest::keyClicks(main->TextFieldShortManufacturer, "x");
            leadIn = "short manufacturer typed, ";
        }
        std::optional<WindowLeftOpen> window;
        if (windowLeftOpen)
            window = leaveAWindowOpen(typeIntoWindow);
        const bool held = window && window->typed;
        if (window)
            leadIn += window->what + (window->typed ? QString() : QStringLiteral(" as it opened")) + ", ";
        if (held && below(replacing, 3) == 0)
            return closeRefused(*window, leadIn.chopped(2));
        what = leadIn + what;
        // Unknown after an export that wrote nothing.
        const std::optional<bool> lost = exported ? std::optional<bool>(typed) : std::nullopt;
        const QString shown = window ? window->shows() : QString();
        const QStringList before = finalState(main, {});

        scripted().reset();
        scripted().answers = {"cancelPressed"};
        scripted().openFiles = {dataFile(file)};
        trigger(item);
        const bool asked = !scripted().questions.isEmpty();
        if (held && !asked)
            fault(what + " did not ask about the typing in the window");
        else if (!held && lost && asked != *lost)
            fault(QString("%1 %2 about work the last export %3")
                      .arg(what, asked ? "asked" : "did not ask", *lost ? "did not write" : "wrote"));
        if (asked) {
            what += ", Cancel";
            const ScriptedInteraction::Question& q = scripted().questions[0];
            if (q.message != exchangedwork::kChangesLost)
                fault("the question was \"" + q.message + "\"");
            if (q.action != (import ? "Import" : "New") || scripted().questions.size() != 1)
                fault(QString("%1: asked %2 times, first with \"%3\"")
                          .arg(what)
                          .arg(scripted().questions.size())
                          .arg(q.action));
            if (!scripted().fileDialogTitles.isEmpty())
                fault(what + " opened the file dialog");
            if (finalState(main, scripted().messages) != before)
                fault(what + " changed the work");
            if (window && !window->open())
                fault(what + ": the window closed");
            else if (window && window->shows() != shown)
                fault(QString("%1: the window shows \"%2\", not \"%3\"").arg(what, window->shows(), shown));
            scripted().reset();
            scripted().answers = {"actionPressed"};
            scripted().openFiles = {dataFile(file)};
            trigger(item);
            what += ", then agreed";
            if (scripted().questions.size() != 1)
                fault(what + ": the command did not ask again after Cancel");
        }
        scripted().answers.clear();
        scripted().openFiles.clear();
        if (window) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (window->open()) {
                fault(what + ": the window stayed open");
                closeByItsOwnCancel(*window, what);
            }
        }

        QStringList expected;
        // What the work now holds on purpose is what its file brings, or nothing.
        allowed = import ? consolefile::unusableOnPurpose(QString::fromLatin1(file)) : QList<consolefile::Allowance>{};
        if (import) {
            const QByteArray bytes = readFile(dataFile(file));
            for (int i = 0; i < elementCount(bytes, "ChannelType"); ++i)
                expected.append(elementAttributes(bytes, "ChannelType", i)->value("attribute"));
            if (main->TextFieldFixTypeName->text() != elementAttributes(bytes, "FixtureType")->value("name"))
                fault(what + ": the name is not the file's");
        } else if (countRows("channeltype_table") + countRows("macro_table") + countRows("wheel_table") > 0 ||
                   !main->TextFieldFixTypeName->text().isEmpty()) {
            fault(what + ": the fixture type was not emptied");
        }
        if (attributes() != expected)
            fault(QString("%1: the list shows %2").arg(what, attributes().join(", ")));
        // The header the exports are named by.
        main->TextFieldManufacturer->setText("Maker");
        main->TextFieldFixTypeName->setText("Sequence");
        main->TextFieldFixTypeMode->setText(QString());
        return what;
    }

    // One command chosen by the generator; answers its name for the failure report.
    QString runOne() {
        const int rows = dmx()->rowCount();
        const int pick = below(100);
        if (pick < 22 || rows == 0) {
            const bool saveAndAdd = chance(30);
            addChannel(randomEntry(unusedAttribute()), saveAndAdd);
            // Another channel in the dialog "Save and Add" opened, or none.
            if (saveAndAdd && dmxDialog() && chance(50))
                addChannel(randomEntry(unusedAttribute()));
            cancelDmxDialog();
            return saveAndAdd ? "add (Save and Add)" : "add";
        }
        if (pick < 34 && chance(40)) {
            const QString key = keyMove(dmx());
            if (editHighlighted(dmx())) {
                const int row = dmx()->highlightedRow();
                const int coarse = 1 + below(6);
                // A fine channel stays one, above the coarse channel.
                fillDmxDialog({{}, QString::number(coarse), dmx()->cellCheck(row, 4),
                               dmx()->cell(row, 1).isEmpty() ? QString() : QString::number(coarse + 1)});
                click(dmxDialog()->PushButtonUpdate);
            }
            cancelDmxDialog();
            return QString("%1 then \"…\"").arg(key);
        }
        if (pick < 34) {
            const int row = below(rows);
            ChannelEntry e{{}, chance(70) ? QString::number(1 + below(6)) : QString(), dmx()->cellCheck(row, 4)};
            if (chance(40))
                e.start = !e.start;
            // A fine channel stays one, above the coarse channel.
            const int coarse = (e.coarse.isEmpty() ? dmx()->cell(row, 0) : e.coarse).toInt();
            if (!dmx()->cell(row, 1).isEmpty())
                e.fine = QString::number(coarse + 1);
            editChannel(row, e);
            cancelDmxDialog();
            return QString("edit row %1").arg(row);
        }
        if (pick < 46) {
            const int row = below(rows);
            clickBox(dmx(), row, 4);
            return QString("tick row %1").arg(row);
        }
        if (pick < 58 && rows > 1) {
            const int from = below(rows);
            int to = below(rows - 1);
            if (to >= from)
                ++to;
            drag(from, to);
            return QString("drag %1 to %2").arg(from).arg(to);
        }
        if (pick < 64) {
            if (chance(40)) {
                const QString key = keyMove(dmx());
                deleteHighlighted(dmx());
                return QString("%1 then \"-\"").arg(key);
            }
            const int row = below(rows);
            deleteChannel(row);
            return QString("delete row %1").arg(row);
        }
        if (pick < 70)
            return wizardSession();
        // The channel-set commands act on a channel the user clicked.
        int channel = below(rows);
        // Often a wheel channel, whose sets may take slots.
        QList<int> wheelChannels;
        for (int r = 0; r < rows; ++r) {
            if (WheelSlotClass::isWheelAttribute(dmx()->cell(r, 2)))
                wheelChannels.append(r);
        }
        if (!wheelChannels.isEmpty() && chance(40))
            channel = wheelChannels[below(int(wheelChannels.size()))];
        clickCell(dmx(), channel, 2);
        const int setRows = sets()->rowCount();
        if (pick < 74) {
            if (setRows > 0)
                clickCell(sets(), below(setRows), 1);
            if (press(main->PushButtonAddRowChannelset))
                saveSetDialog(chance(10));
            return QString("add set to row %1").arg(channel);
        }
        if (pick < 80 && setRows > 0 && chance(40)) {
            const QString key = keyMove(sets());
            if (editHighlighted(sets())) {
                setDialog()->TextFieldName->setText(QString("Edited %1").arg(below(1000)));
                click(setDialog()->PushButtonUpdate);
            }
            saveSetDialog(true);
            return QString("%1 then \"…\" on the sets of row %2").arg(key).arg(channel);
        }
        if (pick < 80 && setRows > 0) {
            clickCell(sets(), below(setRows), 1);
            if (press(main->PushButtonEditRowChannelset)) {
                if (WindowChannelsetAdd* d = setDialog()) {
                    d->TextFieldName->setText(QString("Edited %1").arg(below(1000)));
                    click(d->PushButtonUpdate);
                }
                saveSetDialog(true);
            }
            return QString("edit set of row %1").arg(channel);
        }
        if (pick < 88 && setRows > 1 && chance(40)) {
            const QString key = keyMove(sets());
            deleteHighlighted(sets());
            return QString("%1 then \"-\" on the sets of row %2").arg(key).arg(channel);
        }
        if (pick < 88 && setRows > 0) {
            clickCell(sets(), below(setRows), 1);
            // The only set: the dialog opens to replace it; Cancel brings defaults back.
            if (press(main->PushButtonDeleteRowChannelset))
                saveSetDialog(chance(50));
            return QString("delete set of row %1 (of %2)").arg(channel).arg(setRows);
        }
        if (pick < 92 && setRows > 1 && chance(50)) {
            // A set dragged by the mouse: among its own function's sets it moves and is
            // stored; among another function's it stays, and the user is told.
            const int from = below(setRows);
            const int to = below(setRows);
            clickCell(sets(), from, 1);
            dragAbove(sets(), from, to);
            return QString("drag set %1 above %2 on the sets of row %3").arg(from).arg(to).arg(channel);
        }
        if (pick < 92) {
            macroStep();
            return "macro step";
        }
        if (replacing() % 2 == 0)
            return replaceWork();
        checkConsoleFile(expectRoundTrip(), "the export before New FixtureType");
        return "export, New FixtureType, import";
    }

    std::mt19937 rng;
    std::mt19937 laterRng;
    // The choices of New and Import.
    std::mt19937 replacing;
    // Whether the checks after the last command exported the work.
    bool exported = false;
    std::mt19937 typingRng;
    std::mt19937* draws = &rng;
    // The value typed by the step running, if it typed one.
    std::optional<Typing> typing;
    // The file the last check exported, empty when it exported none, and whether the
    // macro steps on deleted channels went first.
    QByteArray lastFile;
    bool stepsRemoved = false;
    QStringList faults;
    QList<consolefile::Allowance> allowed;
};

TEST_P(CommandSequence, RandomCommandsKeepTheListTheTablesAndTheFileInStep) {
    const unsigned seed = GetParam().seed;
    const char* const file = GetParam().file;
    constexpr int kCommands = 40;
    rng.seed(seed);
    laterRng.seed(seed ^ 0x5bd1e995u);
    replacing.seed(seed + 7919);
    typingRng.seed(seed ^ 0x27d4eb2fu);
    if (file) {
        QFile f(QStringLiteral(QUORVANE_TEST_DATA "/") + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        newAndImport(f.readAll());
        main->TextFieldFixTypeMode->setText(QString());
        allowed += consolefile::unusableOnPurpose(QString::fromLatin1(file));
    }
    scripted().reset();
    QStringList done;
    // Now and then a value typed into a field besides the commands, drawn from a
    // generator of its own.
    for (int i = 0, commands = 0; commands < kCommands; ++i) {
        const bool typed = below(typingRng, 100) < kTypingPercent;
        const QString command = typed ? typeIntoFields() : runOne();
        commands += typed ? 0 : 1;
        done.append(command);
        SCOPED_TRACE(testing::Message() << "seed " << seed << " from " << (file ? file : "nothing") << ", command "
                                        << i << ": " << done.join(" / ").toStdString());
        for (const QString& message : scripted().messages) {
            // Refusals a user can meet on the way; anything else is a fault.
            const bool expected = message == kFifth || message.startsWith(kFramesOverAnotherSet) ||
                                  kTooFewDmxValues.match(message).hasMatch() ||
                                  kOnlyAmongItsFunctionsSets.match(message).hasMatch() ||
                                  message == "Please fix warnings before trying to create a fixturetype" ||
                                  message.startsWith("Your fixture file ") ||
                                  (typing && answersTyping(*typing, message));
            EXPECT_TRUE(expected) << message.toStdString();
        }
        scripted().reset();
        checkHighlightIsRemembered(QStringLiteral("after the command"));
        expectSetListIsItsRebuild(QStringLiteral("after the command"));
        if (typing)
            checkTypedValue(*typing);
        checkWheelLinks(QStringLiteral("after the command"));
        if (typing)
            checkTypedFile(*typing);
        typing.reset();
        expectSetListIsItsRebuild(QStringLiteral("after the export that followed it"));
        checkHighlightIsRemembered(QStringLiteral("after the export that followed it"));
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        faults.clear();
        expectListMatchesStore();
        if (HasFailure())
            return;
    }
    checkConsoleFile(expectRoundTrip(), "the last export");
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Each seed starts from an empty fixture type or from a file; most files bring a wheel
// that no function names yet, which the wheel channels added may take, and which the
// wizard shows on a channel made for it; then come channels of a wheel function and a
// spin function, their sets filed out of DMX order, two heads whose channels share
// attributes and differ in their function ranges, and last wheels whose function's
// sets carry none of their slots, or not all. Each sequence is a test of its own, so
// that the runner spreads them.
const Start kStarts[] = {{1, nullptr},
                         {2, nullptr},
                         {3, nullptr},
                         {5, nullptr},
                         {8, nullptr},
                         {13, nullptr},
                         {21, nullptr},
                         {34, nullptr},
                         {55, "fixture_names_quotes.xml"},
                         {89, "wheel_unused_color3.xml"},
                         {315, "fixture_names_quotes.xml"},
                         {326, "wheel_unused_color3.xml"},
                         {360, "wheel_unused_color3.xml"},
                         {144, "wheel_unused_scroller.xml"},
                         {233, "wheel_unused_color2.xml"},
                         {1065, "sets_out_of_order.xml"},
                         {1145, "sets_out_of_order.xml"},
                         {1226, "wheel_two_functions.xml"},
                         {1597, "fixture_heads_two_shutter_splits.xml"},
                         {2331, nullptr},
                         {2077, "wheel_sets_without_slots.xml"},
                         {2042, "wheel_red_green.xml"}};

// The suite's seeds, and those QUORVANE_MORE_SEEDS asks for outside it (see the top).
std::vector<Start> seeds() {
    std::vector<Start> all(std::begin(kStarts), std::end(kStarts));
    const QStringList range = QString::fromLocal8Bit(qgetenv("QUORVANE_MORE_SEEDS")).split(u'-');
    bool firstOk = false, lastOk = false;
    const unsigned first = range.value(0).toUInt(&firstOk);
    const unsigned last = range.value(1).toUInt(&lastOk);
    if (range.size() != 2 || !firstOk || !lastOk)
        return all;
    std::vector<const char*> files;
    for (const Start& start : kStarts) {
        const bool listed = std::find_if(files.begin(), files.end(), [&](const char* f) {
                                return f == start.file || (f && start.file && std::strcmp(f, start.file) == 0);
                            }) != files.end();
        if (!listed)
            files.push_back(start.file);
    }
    for (unsigned seed = first; seed <= last && seed >= first; ++seed)
        all.push_back({seed, files[seed % files.size()], true});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Seeds, CommandSequence, testing::ValuesIn(seeds()),
                         [](const testing::TestParamInfo<Start>& info) {
                             return (info.param.more ? "moreSeed" : "seed") + std::to_string(info.param.seed);
                         });


} // namespace
