// The catalogue of extend symbols: the music font's private-use characters a user may
// place as extend attachments, in twelve groups (general marks, note shapes, numbers,
// letters, figures, folk-instrument signs, staff symbols, others), each in the order of
// its buttons. The table is made once, on first use, and is read-only afterwards.
//
// TVyx4PageControlCoreSymbol shows the groups as twelve pages of 40 x 40 buttons with the
// characters' glyphs; the floating tool window and the extend-symbol picker both use it.
// A click calls the owner's callback when it gave one, else posts WM_USER+210 (group id,
// (button index shl 16) or the character code) to the dialog host's message target.
#pragma once

#include <QImage>
#include <QString>
#include <QTabWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

enum TVyx4ExtendSymbolGroupID : uint8_t {
    esgiGeneral1,
    esgiGeneral2,
    esgiGeneral3,
    esgiNote1,
    esgiNote2,
    esgiNumber,
    esgiASCII,
    esgiFigure,
    esgiFolkSong1,
    esgiFolkSong2,
    esgiStaff,
    esgiOther
};
constexpr int Vyx4ExtendSymbolGroupCount = 12;

struct TrecVyx4ExtendSymbolGroupItem
{
    uint16_t Unicode = 0; // the character in the music font
    QString Hint;         // the button's tooltip

    void Initialize(uint16_t AUnicode, const QString &AHint)
    {
        Unicode = AUnicode;
        Hint = AHint;
    }
};
using TVyx4ExtendSymbolGroup = std::vector<TrecVyx4ExtendSymbolGroupItem>;
using TVyx4ExtendSymbolGroups = std::array<TVyx4ExtendSymbolGroup, Vyx4ExtendSymbolGroupCount>;

class TVyx4ExtendSymbols
{
public:
    // The twelve groups, indexed by group id.
    static const TVyx4ExtendSymbolGroups &Groups();
    static const TVyx4ExtendSymbolGroup &Group(TVyx4ExtendSymbolGroupID AGroupID)
    {
        return Groups()[AGroupID];
    }
    // "<AHint> Unicode = xF190(61840)": four upper-case hexadecimal digits, five decimal ones.
    static QString MakeHint(const QString &AHint, uint16_t AUnicode);

    // Appending to a table being filled (the table of Groups() is filled by these).
    static void ExtendSymbolGroup_AddItem(TVyx4ExtendSymbolGroups &AGroups, TVyx4ExtendSymbolGroupID AGroupID,
                                          uint16_t AUnicode, const QString &AHint);
    static void ExtendSymbolGroup_AddItem(TVyx4ExtendSymbolGroups &AGroups, TVyx4ExtendSymbolGroupID AGroupID,
                                          const TrecVyx4ExtendSymbolGroupItem &AItem);
};

// A character as a 32 x 32 button picture: drawn in black, centred on white, at the scale
// that gives the digit "6" of the font 0.4 of the picture's width. A character that cannot
// be drawn gives a black square.
class TVyx4ExtendSymbolGlyphs
{
public:
    static constexpr int ImageSize = 32;
    // The scale of the font usage's characters (1 when the "6" has no width).
    static float GlyphScale(int AFontUsage);
    static QImage Glyph(int AFontUsage, uint16_t AUnicode, float AScale);
};

// Called with the character code of the clicked button.
using TVyx4PageControlCoreSymbolButtonClickedProc = std::function<void(QObject *Sender, uint16_t AUnicode)>;

class TVyx4PageControlCoreSymbol : public QTabWidget
{
public:
    static constexpr int ButtonSize = 40;

    explicit TVyx4PageControlCoreSymbol(QWidget *AParent,
                                        TVyx4PageControlCoreSymbolButtonClickedProc AButtonClickedProc = {});

    // The captions of the twelve pages, in group order.
    static QString PageCaption(TVyx4ExtendSymbolGroupID AGroupID);
    // What a click on button AIndex of the group does.
    void ButtonClick(TVyx4ExtendSymbolGroupID AGroupID, int AIndex);

private:
    TVyx4PageControlCoreSymbolButtonClickedProc FButtonClickedProc;
};
