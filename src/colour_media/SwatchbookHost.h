#pragma once

class QString;
class QWidget;

// The window a gel picker hands its colour to: the channel-set dialog. The picker
// floats over it, closes with it, and does nothing once it has gone, so a gel click
// after the dialog was cancelled never reaches a fresh, unprepared dialog.
class SwatchbookHost {
public:
    virtual ~SwatchbookHost() = default;

    // The dialog window the picker floats over.
    virtual QWidget* swatchbookOwner() = 0;
    // A gel was clicked: the dialog's mRed, mGreen and mBlue take its components
    // (decimal texts).
    virtual void setMediaComponents(const QString& red, const QString& green, const QString& blue) = 0;
    // Right after the components: the name the gel gives the slot it becomes the medium
    // of, the name a wizard frame of the same gel gets.
    virtual void setMediaName(const QString& name) = 0;
    // Fills the dialog's colour rectangle from its mRed, mGreen and mBlue.
    virtual void paintMediaRectangle() = 0;
};
