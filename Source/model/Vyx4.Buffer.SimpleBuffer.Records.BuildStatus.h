// Which products of the score model's build exist.
#pragma once

// ---------------------------------------------------------------------------------
// Which products of the build exist. A step sets its flag once it is part of the program
// and has run; readers (the dump tool, tests) tell "not built yet" from "built and
// empty" with it.
struct TrecVyx4SimpleBufferBuildStatus
{
    bool bArcs = false;            // arcs, ties and tuplets (voice step 3)
    bool bDV = false;              // every symbol's duration value (voice step 4)
    bool bMeasures = false;        // measures and positions within them (voice step 5)
    bool bSongs = false;           // songs with their basic and measure ranges (voice step 7)
    bool bAccompMarkerRanges = false; // accompaniment ranges (voice step 8)
    bool bAttachments = false;     // attach symbols of the attachments section (step 6)
    bool bLayout = false;          // the whole layout, vertical places and pages included (step 8)
    bool bDVPosWithinSong = false; // positions within the song (step 18)
    bool bChangeEvents = false;    // meter, key, tempo, voice changes of each song (step 19)
    bool bMidiNotes = false;       // MIDI note numbers of the notes (step 20)
    bool bRulesCheck = false;      // the on-line rules and each measure's error type (step 22)
    bool bHorzSpacing = false;     // total bounds and advance-width coefficients (layout steps 1, 2)
    bool bParagraphs = false;      // paragraph ranges and options (layout step 4)
    bool bLyrics = false;          // lyric symbols and the verses' links to them (step 5)
    bool bLines = false;           // lines, justification and X positions (layout steps 5 to 9)
    bool bArcGeometry = false;     // arc and volta symbols (layout step 10)
    bool bPages = false;           // baselines, pages and vertical justification (layout step 13)
    bool bSystemLines = false;     // system lines and the meters of system measures (step 13)
    bool bHighlightedMode = false; // the highlighted display mode's colouring (step 21)
};
