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

struct Values {
    qint32 from = 0;
    qint32 to = 100;
    qint32 physFrom = 0;
    qint32 physTo = 1;
};

// lastColourButton: the colour shortcut of the DMX channel dialog that chose the
// attribute ("Cyan", "Mag", "Yellow" run a colour mix the other way), else empty.
Values forSubattribute(const QString& subAttribute, const QString& lastColourButton = {});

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
