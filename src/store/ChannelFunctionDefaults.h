#pragma once

#include <QString>
#include <QStringList>

// The values a channel function starts with before the user changes them: its feature
// range and physical range by its subattribute, the whole DMX range. One place, so the
// DMX channel dialog, the channel-set commands and the export remember the same.
namespace channelfunctiondefaults {

// Whether the subattribute mixes a colour (COLORRGB1-3), and whether the colour shortcut
// chosen in the DMX channel dialog mixes by taking colour away (cyan, magenta, yellow),
// so that its value range runs the other way. Letter case is ignored.
bool isColourMix(const QString& subAttribute);
bool subtractive(const QString& lastColourButton);

// The encoder readout is whole; the physical values keep the decimal of the ranges
// entered (half of a tilt range of 265 is 132.5 degrees).
struct Values {
    qint32 from = 0;
    qint32 to = 100;
    double physFrom = 0;
    double physTo = 1;
};

// lastColourButton: the colour shortcut of the DMX channel dialog that chose the
// attribute ("Cyan", "Mag", "Yellow" run a colour mix the other way), else empty.
Values forSubattribute(const QString& subAttribute, const QString& lastColourButton = {});

// A physical value as the store and the file hold it: whole values without a point
// ("135"), others with their decimals ("-132.5").
QString physicalText(double value);

// The values of forSubattribute as the remembered row holds them: from, to, physical
// from, physical to, DMX minimum and maximum at 24 bits.
QStringList rememberedTexts(const QString& subAttribute, const QString& lastColourButton = {});

// The attribute's first subattribute in the catalogue: the function a new channel of
// the attribute gets. Empty when the catalogue lacks the attribute, or could not be
// read (the message has been shown).
QString firstSubattribute(const QString& attribute);

// One set the DMX channel dialog gives a new channel, as the channel-set list shows it:
// its name, its DMX range and the channel's default value, at the channel's resolution.
struct DefaultSet {
    QString name;
    QString from;
    QString to;
    QString defaultValue;
};

// The sets, in list order, of a new channel whose attribute's first subattribute is
// given: "closed" and "open" for a dimmer, "min", "home" and "max" for pan and tilt,
// "min" and "max" for the rest; each set a single value. A colour mix picked with a
// subtractive shortcut starts at 0, one picked otherwise at full.
QList<DefaultSet> defaultSets(const QString& subAttribute, bool sixteenBit, const QString& lastColourButton = {});

// Whether a function's sets, as name, from and to in list order, are the default sets
// of that subattribute at that resolution, untouched: same names, same ranges, nothing
// added or taken away. The defaults' values are not compared (a colour mix has two).
bool areDefaultSets(const QList<DefaultSet>& sets, const QString& subAttribute, bool sixteenBit);

// Remembers the starting values for the pair (a new row of channelfunction_table), as
// the DMX channel dialog's save stores them; the main window's selected channel takes
// them too, and the other channels of the pair keep their own ranges.
void remember(const QString& subAttribute, const QString& attribute, const QString& lastColourButton = {});
// The same, only when no remembered row has the pair yet: a function that reaches the
// table without the DMX channel dialog (its sets made elsewhere) gets a new one's values,
// and so do the pair's channel rows.
void rememberIfMissing(const QString& subAttribute, const QString& attribute);

// Remembers the starting values for every pair that stored channel rows carry and no
// remembered row has, in one frame (inside the caller's when there is one). Answers
// whether every pair has remembered values afterwards. When not, stillMissing names
// the pairs that lack them ("ATTRIBUTE : SUBATTRIBUTE (channel UID)"), or stays empty
// when a failing query has shown its message already.
bool rememberMissing(QStringList* stillMissing = nullptr);

// The pairs without remembered values, named as above; empty when every pair has them
// or the query failed (after its message).
QStringList pairsWithoutRememberedValues();

} // namespace channelfunctiondefaults
