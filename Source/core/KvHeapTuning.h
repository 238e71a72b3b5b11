// How the C library's heap treats the large blocks of a compile. Every keystroke frees
// the score model and builds it again, and a long score's arrays (the symbol lists, the
// parsed records, the text itself) are each hundreds of kilobytes: by default such a
// block is mapped afresh from the system when made and unmapped when freed, and a large
// free run at the heap's top is given back, so every compile pays a page fault for each
// 4 KiB it touches again. Kept in the heap instead, the next compile finds them there.
#pragma once

// Blocks of any size come from the heap (none is mapped on its own), and the heap keeps
// up to 96 MiB of free room at its top. Once per process (later calls do nothing); only
// where the C library has these settings.
void KvHeapTuning_KeepCompileBlocks();
