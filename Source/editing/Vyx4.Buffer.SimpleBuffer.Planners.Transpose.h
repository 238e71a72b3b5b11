// Edit planner of the score model: transposing a range (or the whole document) by a number
// of semitones while every note keeps the pitch it sounds: the digits move, the key moves
// the other way (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

enum TVyx4KeepSoundTranspose : uint8_t {
    kstOK,
    kstNoNote,         // the range holds no note
    kstNothingToMove,  // a whole number of octaves: the keys and the notes stay as they are
    kstOutOfRange,     // a note would go past the highest or lowest digit written (Where)
    kstTitleKeyFull,   // the title's key-and-meters text has no room for the new key
    kstKeyMarkRefused, // a key-change text cannot be attached where it belongs
    kstKeyTextFixed,   // a key change whose text cannot be rewritten (Where)
};

struct TrecVyx4KeepSoundTransposePlan
{
    TVyx4KeepSoundTranspose Result = kstNoNote;
    TVyx4ABCTextReplaceItems Items;
    int32_t Where = -1; // the basic index a refusal names
    // What the notation cannot keep, though the plan is written (the command asks first):
    // notes whose trill or mordent will take another upper note, because no spelling of
    // their pitch in the new key has that step above it; and the first notes of arcs that
    // will play otherwise (a slur over two notes turned into a tie or back, or two notes
    // under a slur one of which will no longer be held into the other).
    std::vector<int32_t> OrnamentsChanged;
    std::vector<int32_t> ArcsChanged;
};

// The notes of ARange written AOffset semitones higher (lower when negative), each sounding
// as before; the key moves the other way. A range holding every note of the document moves
// the title's key and every key change by the same interval; any other range moves the key
// changes inside it, gets a key-change text on its first note (unless one is there) and one
// back to the key before on the first note after it. A range that starts or ends inside a
// tie takes the whole tie. The keys are read back as the player reads them from the score
// the new key texts make, and every note whose key changed is spelled anew from the pitch it
// sounded: its accidentals counted with those carried through its measure, both ends of a
// tie written alike, grace notes (on either side, and those of attached texts) and the branch
// attachments its measure plays moved with it. A range that cuts an arc whose notes would
// then play otherwise (two written alike read as a tie, or a note under a slur no longer held
// into the next one written alike) takes the whole arc, so a slur stays a slur and a tie a tie. A note with a trill or mordent is spelled so that
// the step to its upper note stays what it was (a semitone above 3 and 7, else a whole tone).
TrecVyx4KeepSoundTransposePlan PlanTranspose_KeepSound(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                                       int32_t AOffset);

// Where a key-change text ("转 {1=D}") goes from its note: above the line, where a reader
// looks for a key change, clear of the notes.
TGPPointF KeyChangeText_OffsetCoef();
