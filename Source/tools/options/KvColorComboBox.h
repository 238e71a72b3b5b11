// A colour box of the option dialogs: the sixteen standard colours and four extended ones,
// each with its swatch; a colour outside them is shown as one more item, "自定义", so a
// colour set elsewhere (the picker, a hexadecimal edit, the options file) survives being
// shown and read back.
#pragma once

#include "platform/gp/GpTypes.h"

#include <QComboBox>
#include <QIcon>

class KvColorComboBox : public QComboBox
{
public:
    KvColorComboBox(const QString &AName, QWidget *AParent);

    // Shows the colour (its alpha ignored) without running the change handlers.
    void SetColorSilently(TGPColor AColor);
    // The colour shown, opaque; opaque black when nothing is.
    TGPColor Color() const;

    // A small picture of the colour, for list items.
    static QIcon Swatch(TGPColor AColor);
    // How many fixed items come before a "自定义" one.
    static int StandardCount();
};
