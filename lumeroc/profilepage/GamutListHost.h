#pragma once

#include <QList>
#include <QString>

class GamutDescription;
class GamutWindow;
class QAbstractButton;

// What the gamut profile list dialog needs of the page that owns the compared shells: the page keeps
// the shells (row r at index r), its four colour buttons (one per slot) and its gamut window.
class GamutListHost
{
public:
    virtual ~GamutListHost() = default;

    // Loads the profile into the comparison; false when it was not added.
    virtual bool loadGamutProfile(const QString& path, bool replaceAll) = 0;
    // Why the last loadGamutProfile answered false, in words for the user; empty when not known.
    virtual QString gamutRefusal() const { return QString(); }
    // Enables colour button i exactly when slot i is taken.
    virtual void updateColorButtonsEnabled() = 0;
    // The colour button of a slot (0-3), or null.
    virtual QAbstractButton* colorButton(int slot) const = 0;
    virtual QList<GamutDescription*>& gamutDescriptions() = 0;
    virtual GamutWindow* gamutWindow() const = 0;
};
