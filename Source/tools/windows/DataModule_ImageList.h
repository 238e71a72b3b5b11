// The shared image lists of the tool windows and tool bars: the basic-symbol list (notes
// of every octave, rest, barline, accidental, right line and dot, underline) and the
// buttons list (durations, arc, backspace, the rhythm-pattern toggle, the four arrows).
// Signs of the music font come through KvIcons; notes and lines are drawn here. An index
// nobody draws yet gives a null icon.
//
// The program makes the module first, before any window; a window asks for it through
// DataModule_ImageList() and does without pictures when there is none.
#pragma once

#include <QIcon>
#include <QObject>

#include <vector>

class TDataModule_ImageList : public QObject
{
public:
    // Indexes of the basic-symbol list.
    static constexpr int BasicNoteLow = 0; // 0..6: low 1..7; 7..13 middle; 14..20 high
    static constexpr int BasicRest = 21;
    static constexpr int BasicBarline = 25;
    static constexpr int BasicAccidental = 29;
    static constexpr int BasicRightLine = 41;
    static constexpr int BasicRightDot = 42;
    static constexpr int BasicUnderline = 43;
    static constexpr int BasicNoteLowLow = 46;   // 46..52: two dots below
    static constexpr int BasicNoteHighHigh = 53; // 53..59: two dots above
    static constexpr int BasicCount = 60;
    // Indexes of the buttons list.
    static constexpr int ButtonArc = 1;
    static constexpr int ButtonBackspace = 13;
    static constexpr int ButtonUp = 14;
    static constexpr int ButtonDown = 15;
    static constexpr int ButtonRight = 16;
    static constexpr int ButtonLeft = 17;
    static constexpr int ButtonDuration4th = 24; // 24..32: 4th, 2th, 2thDot, 1th, 4thDot, 8th, 16th, 32th, 8thDot
    static constexpr int ButtonToggleDVGroup = 46;
    static constexpr int ButtonCount = 47;

    // Becomes the module DataModule_ImageList() gives until it is destroyed.
    explicit TDataModule_ImageList(QObject *AOwner = nullptr);
    ~TDataModule_ImageList() override;

    // A null icon outside the list.
    QIcon BasicSymbol(int AIndex) const;
    QIcon Button(int AIndex) const;

    std::vector<QIcon> ImageList_BasicSymbols;
    std::vector<QIcon> ImageList_Buttons;
};

// The module made last and still alive; nullptr when none is.
TDataModule_ImageList *DataModule_ImageList();
