// How the C library's heap treats the large blocks of a compile. Every keystroke frees
// the score model and builds it again, and a long score's arrays (the symbol lists, the
// parsed records, the text itself) are each hundreds of kilobytes: by default such a
// block is mapped afresh from the system when made and unmapped when freed, and a large
// free run at the heap's top is given back, so every compile pays a page fault for each
// 4 KiB it touches again. Kept in the heap instead, the next compile finds them there.
//
// What a compile still touches for the first time (the first open of a long score, or
// one larger than the room the heap keeps) costs a page fault per 4 KiB: two fifths of
// such a compile's time went to them. The heap grows in steps of several megabytes, and
// each step is marked for huge pages before it is touched, so that where the system
// offers them (transparent huge pages on request) one fault brings in 2 MiB. It is what
// the C library does itself when told to from the environment before the program starts,
// done here for the heap the compiles fill: the system's own setting still decides (with
// huge pages turned off nothing changes), and the memory taken grows at most by the
// unused rest of the last 2 MiB of each step.
#pragma once

// Blocks of any size come from the heap (none is mapped on its own), and the heap keeps
// up to 96 MiB of free room at its top. Applied once per process, only where the C
// library has these settings: the heap is then grown at once by room for a long score's
// compile, untouched (only address space) and ending on a 2 MiB boundary, so that the
// compile writes into room already marked. Every call then looks at the heap as
// KvHeapTuning_AdviseHeapGrowth does (called where a compile starts).
void KvHeapTuning_KeepCompileBlocks();

// Marks the room the heap has grown by since the last call for huge pages, first growing
// it to the next 2 MiB boundary so that its last window can take a huge page too. Cheap when the
// heap has not grown (no system call): called where a compile takes new memory in bulk
// (a new run of the symbol arena, a parse record no released block serves), so that a
// step is marked before most of it is written. Does nothing before
// KvHeapTuning_KeepCompileBlocks or where the system has no such advice.
void KvHeapTuning_AdviseHeapGrowth();
